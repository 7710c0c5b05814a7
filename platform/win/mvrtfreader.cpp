// The RTF reader: a tokenizer over the bytes (groups, control words with
// their optional number, control symbols, text) and a stack of group
// states, each holding the character format, the alignment, the
// destination the group's text goes to and the \uc skip count.
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "platform/win/mvrtf.h"
#include "platform/win/textdecoding.h"

namespace {

// Limits on what a file can make the reader hold.
constexpr size_t MaxTableEntries = 4096;
// A longer control word makes the whole read fail, as does a number with more than MaxNumberDigits
// digits, leading zeros included. A font name over MaxFaceLength is merely cut short.
constexpr int MaxWordLength = 32;
constexpr size_t MaxFaceLength = 256;
constexpr int MaxNumberDigits = 10;
// \fs in half points, kept to what a format can hold.
constexpr long MaxHalfPoints = 3276;

// Where the characters of a group go. Nested groups inherit it, and Word lets nothing inside a
// Skip group choose another.
enum class TDestination : uint8_t { Text, FontTable, ColourTable, Picture, Skip };

// The largest picture kept (its encoded bytes); a larger one is left out.
constexpr size_t MaxPictureBytes = 64 * 1024 * 1024;
// A picture's size in twips (\picwgoal, \pichgoal) is kept within this.
constexpr long MaxPictureTwips = 1440 * 200;
// The picture formats kept, by their RTF word.
struct TPictureKind {
    std::string_view word;
    std::string_view type;
};
constexpr TPictureKind PictureKinds[] = {{"pngblip", "png"}, {"jpegblip", "jpeg"}};

// Copied when a group opens and dropped when it closes, which is how a change made inside braces
// ends with them.
struct TGroupState {
    mvcharformat Format;
    mvalignment Alignment = mvalignment::Left;
    TDestination Destination = TDestination::Text;
    int UnicodeSkip = 1;
};

// Words that stand for one character.
struct TCharacterWord {
    std::string_view word;
    char16_t character;
};
constexpr TCharacterWord CharacterWords[] = {
    {"tab", u'\t'},        {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C},
    {"rdblquote", 0x201D}, {"bullet", 0x2022},  {"endash", 0x2013},  {"emdash", 0x2014},
    {"enspace", 0x2002},   {"emspace", 0x2003}, {"qmspace", 0x2005},
};

// Destinations whose text is not shown.
constexpr std::string_view SkippedDestinations[] = {
    "stylesheet",   "info",      "nonshppict", "object",    "header",
    "footer",       "headerl",   "headerr",    "headerf",   "footerl",
    "footerr",      "footerf",   "footnote",   "listtable", "listoverridetable",
    "revtbl",       "rsidtbl",   "fldinst",    "themedata", "colorschememapping",
    "latentstyles", "datastore", "xmlnstbl",   "generator",
};

// Read walks the bytes once: braces push and pop group states, a backslash goes to ReadControl,
// and other bytes go to Character, or to PictureText inside a picture. ReadControl hands words to
// Word, which deals with destinations and tables and passes the rest to TextWord or PictureWord.
// One object serves one read, since its stack and tables are not reset.
class TRtfReader {
public:
    explicit TRtfReader(std::string_view data) : data_(data) {}

    bool Read(mvrichtext& text);

private:
    bool ReadControl();
    void Word(std::string_view word, bool hasNumber, long number);
    void TextWord(std::string_view word, bool hasNumber, long number);
    void Character(char16_t c);
    void EndParagraph();
    void FontTableText(char16_t c);
    void ColourTableText(char16_t c);
    void PictureWord(std::string_view word, bool hasNumber, long number);
    void PictureText(char c);
    // At the end of the group that began the picture: the picture's run.
    void EndPicture();

    TGroupState& State() { return stack_.back(); }

    std::string_view data_;
    size_t at_ = 0;
    std::vector<TGroupState> stack_;
    // Set by \* and used up by the next control word, or cleared when the group closes.
    bool ignorableNext_ = false;
    int pendingSkip_ = 0;
    // Font table: number to face; the entry being read.
    std::map<long, std::u16string> fonts_;
    long fontNumber_ = 0;
    std::u16string fontName_;
    long defaultFont_ = 0;
    // Colour table: entry 0 is "auto".
    std::vector<COLORREF> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    // The paragraph being read and those done.
    mvparagraph paragraph_;
    std::vector<mvparagraph> paragraphs_;
    // Needed when the outermost group has closed and no state is left to give an empty last
    // paragraph its format.
    mvcharformat lastFormat_; // the format of the last group closed
    // The picture being read: its bytes from hex digits (a half byte
    // waiting), its size in twips and its kind (empty when not kept).
    mvembeddedpicture picture_;
    // The high half of a byte, or -1 when none is waiting.
    int halfByte_ = -1;
    bool pictureTooLarge_ = false;
};

bool TRtfReader::Read(mvrichtext& text) {
    if (data_.substr(0, 5) != "{\\rtf") {
        return false;
    }
    // The outermost group, opened by the first brace.
    stack_.push_back(TGroupState{});
    stack_.back().Format.Size = 240; // RTF's default of 12 points
    // The first brace is already accounted for by the state pushed above.
    at_ = 1;
    // Whatever follows the close of the outermost group is ignored. Data that stops early is no
    // error: what was read so far becomes the text.
    while (at_ < data_.size() && !stack_.empty()) {
        const char c = data_[at_];
        if (c == '{') {
            ++at_;
            // The outermost group counts, so the stack holds at most MaxRtfDepth states.
            if (stack_.size() >= static_cast<size_t>(MaxRtfDepth)) {
                return false;
            }
            stack_.push_back(State());
        } else if (c == '}') {
            ++at_;
            ignorableNext_ = false;
            lastFormat_ = State().Format;
            // Groups nested in a picture inherit its destination, so the picture ends at the group
            // whose parent is not a picture. EndPicture runs after the pop because it needs the
            // state of the surrounding group.
            const bool endsPicture =
                State().Destination == TDestination::Picture &&
                (stack_.size() < 2 || stack_[stack_.size() - 2].Destination != TDestination::Picture);
            stack_.pop_back();
            if (endsPicture && !stack_.empty()) {
                EndPicture();
            }
        } else if (c == '\\') {
            if (!ReadControl()) {
                return false;
            }
        } else if (c == '\r' || c == '\n') {
            // Bare line breaks only lay out the file; paragraphs come from control words.
            ++at_;
        } else if (State().Destination == TDestination::Picture) {
            ++at_;
            PictureText(c);
        } else {
            ++at_;
            Character(FromWindows1252(static_cast<unsigned char>(c)));
        }
    }
    // The last paragraph has no \par of its own and is added even when empty, so "a\par" followed
    // by the closing brace gives two paragraphs.
    if (paragraph_.Runs.empty()) {
        paragraph_.Runs.push_back(mvformattedrun{u"", stack_.empty() ? lastFormat_ : State().Format});
    }
    paragraphs_.push_back(std::move(paragraph_));
    // The caller's text is first touched here, past every return of false.
    text = mvrichtext::FromParagraphs(std::move(paragraphs_));
    return true;
}

// Reads what follows a backslash: a word with an optional number, or a single symbol. False makes
// Read refuse the whole data, while a broken or unknown symbol is passed over with true.
bool TRtfReader::ReadControl() {
    ++at_; // the backslash
    if (at_ >= data_.size()) {
        return true;
    }
    const char c = data_[at_];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        const size_t start = at_;
        while (at_ < data_.size() &&
               ((data_[at_] >= 'a' && data_[at_] <= 'z') || (data_[at_] >= 'A' && data_[at_] <= 'Z'))) {
            ++at_;
        }
        if (at_ - start > static_cast<size_t>(MaxWordLength)) {
            return false;
        }
        const std::string_view word = data_.substr(start, at_ - start);
        bool negative = false;
        if (at_ < data_.size() && data_[at_] == '-') {
            negative = true;
            ++at_;
        }
        bool hasNumber = false;
        long number = 0;
        int digits = 0;
        while (at_ < data_.size() && data_[at_] >= '0' && data_[at_] <= '9') {
            if (++digits > MaxNumberDigits) {
                return false;
            }
            number = number * 10 + (data_[at_] - '0');
            hasNumber = true;
            ++at_;
        }
        if (negative) {
            number = -number;
        }
        // One space ends the word and is not text; a second one is. For \bin this leaves at_ on
        // the first raw byte.
        if (at_ < data_.size() && data_[at_] == ' ') {
            ++at_;
        }
        Word(word, hasNumber, number);
        return true;
    }
    ++at_;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        Character(static_cast<char16_t>(c));
        break;
    case '\'': {
        // Two hex digits make one byte: \'e9 is 14 * 16 + 9 = 233. At a character that is no digit
        // at_ stays put, so that character is read again as ordinary input, while a good first
        // digit before it is lost.
        int value = 0;
        for (int i = 0; i < 2; ++i) {
            const char h = at_ < data_.size() ? data_[at_] : '\0';
            const int digit = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return true; // a broken escape is left out
            }
            value = value * 16 + digit;
            ++at_;
        }
        Character(FromWindows1252(static_cast<unsigned char>(value)));
        break;
    }
    case '*':
        ignorableNext_ = true;
        break;
    case '~':
        Character(0x00A0);
        break;
    case '_':
        Character(0x2011);
        break;
    // A backslash before a line break means \par. Of "\r\n" the "\r" is taken here and Read passes
    // over the "\n".
    case '\r':
    case '\n':
        Word("par", false, 0);
        break;
    default:
        break;
    }
    return true;
}

// The order of the tests matters. Skip comes early so that no word inside a skipped group has an
// effect, and a picture's words are taken before the table and style words are looked at. Only
// words in a Text group reach TextWord.
void TRtfReader::Word(std::string_view word, bool hasNumber, long number) {
    TGroupState& state = State();
    if (ignorableNext_) {
        ignorableNext_ = false;
        // An ignorable destination is left out, but for the group of a
        // picture that word processors write besides its older form.
        if (word != "shppict") {
            // For shppict the destination stays as it is, so a \pict group inside is read. Its
            // older twin, nonshppict, is in SkippedDestinations, which keeps the picture from
            // appearing twice.
            state.Destination = TDestination::Skip;
        }
        return;
    }
    if (state.Destination == TDestination::Skip) {
        return;
    }
    if (word == "fonttbl") {
        // The entries are usually groups of their own, which inherit this destination.
        state.Destination = TDestination::FontTable;
        return;
    }
    if (word == "pict" && state.Destination == TDestination::Text) {
        state.Destination = TDestination::Picture;
        // Starts afresh, since a picture that EndPicture turned down is still held here.
        picture_ = mvembeddedpicture();
        halfByte_ = -1;
        pictureTooLarge_ = false;
        return;
    }
    if (state.Destination == TDestination::Picture) {
        PictureWord(word, hasNumber, number);
        return;
    }
    if (word == "colortbl") {
        state.Destination = TDestination::ColourTable;
        colours_.clear();
        return;
    }
    for (std::string_view skipped : SkippedDestinations) {
        if (word == skipped) {
            state.Destination = TDestination::Skip;
            return;
        }
    }
    if (word == "uc" && hasNumber) {
        // Belongs to the group, so the earlier count returns when the group closes.
        state.UnicodeSkip = static_cast<int>(std::clamp(number, 0L, 8L));
        return;
    }
    if (word == "u" && hasNumber) {
        Character(static_cast<char16_t>(number < 0 ? number + 65536 : number));
        pendingSkip_ = state.UnicodeSkip;
        return;
    }
    if (state.Destination == TDestination::FontTable) {
        // Other words in the table, such as those for family or character set, are ignored.
        // Clearing the name drops what an entry without its semicolon left behind.
        if (word == "f" && hasNumber) {
            fontNumber_ = number;
            fontName_.clear();
        }
        return;
    }
    if (state.Destination == TDestination::ColourTable) {
        // A colour word without a number arrives as 0.
        const int value = static_cast<int>(std::clamp(number, 0L, 255L));
        if (word == "red") {
            red_ = value;
        } else if (word == "green") {
            green_ = value;
        } else if (word == "blue") {
            blue_ = value;
        }
        return;
    }
    TextWord(word, hasNumber, number);
}

void TRtfReader::TextWord(std::string_view word, bool hasNumber, long number) {
    TGroupState& state = State();
    mvcharformat& format = state.Format;
    // A bare \b or \b1 turns the format on and \b0 turns it off.
    const bool on = !hasNumber || number != 0;
    if (word == "par" || word == "line") {
        EndParagraph();
    } else if (word == "pard" || word == "ql" || word == "qj") {
        // Set in two places: for the paragraph being read, and in the state from which
        // EndParagraph takes the next one's. The last such word before \par decides. Justified
        // text becomes left-aligned, as mvalignment has no value for it.
        paragraph_.Alignment = state.Alignment = mvalignment::Left;
    } else if (word == "qc") {
        paragraph_.Alignment = state.Alignment = mvalignment::Centre;
    } else if (word == "qr") {
        paragraph_.Alignment = state.Alignment = mvalignment::Right;
    } else if (word == "plain") {
        format = mvcharformat();
        format.Size = 240;
        // \deff only notes a number, as it may come before the font table; the face is looked up
        // here. If the table lacks it, the face of a new mvcharformat stays.
        if (const auto font = fonts_.find(defaultFont_); font != fonts_.end()) {
            format.Face = font->second;
        }
    } else if (word == "deff" && hasNumber) {
        defaultFont_ = number;
    } else if (word == "f" && hasNumber) {
        // A number the table lacks leaves the face as it is.
        if (const auto font = fonts_.find(number); font != fonts_.end()) {
            format.Face = font->second;
        }
    } else if (word == "fs" && hasNumber) {
        // A half point is 10 twips, so \fs24 gives 240.
        format.Size = static_cast<int>(std::clamp(number, 1L, MaxHalfPoints)) * 10;
    } else if (word == "b") {
        format.Bold = on;
    } else if (word == "i") {
        format.Italic = on;
    } else if (word == "ul") {
        format.Underline = on;
    } else if (word == "ulnone") {
        format.Underline = false;
    } else if (word == "strike") {
        format.StrikeOut = on;
    } else if (word == "cf" && hasNumber) {
        // Entry 0 and numbers outside the table mean the window's text colour.
        if (number >= 1 && static_cast<size_t>(number) < colours_.size()) {
            format.AutoColor = false;
            format.Color = colours_[static_cast<size_t>(number)];
        } else {
            format.AutoColor = true;
            format.Color = 0;
        }
    } else {
        for (const TCharacterWord& character : CharacterWords) {
            if (word == character.word) {
                // Goes through Character so that these words are subject to the skip count and the
                // destination like typed text.
                Character(character.character);
                return;
            }
        }
    }
}

void TRtfReader::Character(char16_t c) {
    // A zero character does not use up the count.
    if (pendingSkip_ > 0 && c != 0) {
        // Characters that follow \uN for readers that cannot take it.
        --pendingSkip_;
        return;
    }
    TGroupState& state = State();
    switch (state.Destination) {
    case TDestination::Text:
        // Other control characters have no place in a run, and a line break in one would upset the
        // positions, which count breaks as paragraphs.
        if (c < 0x20 && c != u'\t') {
            return;
        }
        // A run is reused while the format stays the same. After a picture a new one is begun,
        // because a picture's run must hold just its object character.
        if (paragraph_.Runs.empty() || !(paragraph_.Runs.back().Format == state.Format) ||
            paragraph_.Runs.back().Picture) {
            paragraph_.Runs.push_back(mvformattedrun{u"", state.Format});
        }
        paragraph_.Runs.back().Text += c;
        break;
    case TDestination::FontTable:
        FontTableText(c);
        break;
    case TDestination::ColourTable:
        ColourTableText(c);
        break;
    case TDestination::Picture:
    case TDestination::Skip:
        break;
    }
}

void TRtfReader::EndParagraph() {
    // A fallback does not reach into the next paragraph, whose first characters would be lost.
    pendingSkip_ = 0;
    if (paragraph_.Runs.empty()) {
        // Keeps the format that typing in the empty paragraph would get.
        paragraph_.Runs.push_back(mvformattedrun{u"", State().Format});
    }
    paragraphs_.push_back(std::move(paragraph_));
    paragraph_ = mvparagraph{{}, State().Alignment};
}

void TRtfReader::PictureWord(std::string_view word, bool hasNumber, long number) {
    for (const TPictureKind& kind : PictureKinds) {
        if (word == kind.word) {
            picture_.Type = kind.type;
            return;
        }
    }
    // A number outside 0 to MaxPictureTwips is moved to the nearer end, and a missing one is 0.
    const int twips = static_cast<int>(std::clamp(number, 0L, MaxPictureTwips));
    if (word == "picwgoal" && hasNumber) {
        picture_.WidthTwips = twips;
    } else if (word == "pichgoal" && hasNumber) {
        picture_.HeightTwips = twips;
    } else if (word == "bin" && hasNumber) {
        // Raw bytes follow the word.
        const size_t count = std::min(static_cast<size_t>(std::max(number, 0L)), data_.size() - at_);
        // The count is already cut to the bytes that remain. Data over the limit marks the whole
        // picture as too large, since part of one would be of no use.
        if (picture_.Data.size() + count <= MaxPictureBytes) {
            picture_.Data.append(data_.substr(at_, count));
        } else {
            pictureTooLarge_ = true;
        }
        // Stepped over even when not kept, or the raw bytes would be read as braces and control
        // words.
        at_ += count;
    }
}

void TRtfReader::PictureText(char c) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    // Spaces and other characters between the digits are passed over.
    if (digit < 0) {
        return;
    }
    if (halfByte_ < 0) {
        halfByte_ = digit;
        return;
    }
    if (picture_.Data.size() < MaxPictureBytes) {
        // The digits "8" and "9" give 8 * 16 + 9 = 137. An odd digit at the end of the data is
        // dropped.
        picture_.Data += static_cast<char>(halfByte_ * 16 + digit);
    } else {
        pictureTooLarge_ = true;
    }
    halfByte_ = -1;
}

// Kinds other than PNG and JPEG (metafiles, bitmaps) are left out.
void TRtfReader::EndPicture() {
    // State is now the group around the picture, so a picture within a skipped group or a table is
    // left out here.
    if (picture_.Type.empty() || picture_.Data.empty() || pictureTooLarge_ ||
        State().Destination != TDestination::Text) {
        return;
    }
    // A skip count from before the picture must not drop text after it.
    pendingSkip_ = 0;
    paragraph_.Runs.push_back(mvrichtext::PictureRun(std::move(picture_), State().Format));
    picture_ = mvembeddedpicture();
}

void TRtfReader::FontTableText(char16_t c) {
    if (c == u';') {
        // A full table takes no new numbers but still lets a known one change its face. In "{\f0
        // Arial;}" the word sets the number, the letters gather the name and the semicolon stores
        // both.
        if (fonts_.size() < MaxTableEntries || fonts_.count(fontNumber_) != 0) {
            fonts_[fontNumber_] = fontName_;
        }
        fontName_.clear();
    } else if (c >= 0x20 && fontName_.size() < MaxFaceLength) {
        fontName_ += c;
    }
}

void TRtfReader::ColourTableText(char16_t c) {
    // Only semicolons count; the colour comes from the words before them. In
    // "{\colortbl;\red255;}" the first semicolon makes entry 0 and the second entry 1, which \cf1
    // then picks. The parts go back to 0, so a colour may leave some out.
    if (c == u';' && colours_.size() < MaxTableEntries) {
        colours_.push_back(RGB(static_cast<BYTE>(red_), static_cast<BYTE>(green_), static_cast<BYTE>(blue_)));
        red_ = green_ = blue_ = 0;
    }
}

} // namespace

bool mvReadRtf(std::string_view data, mvrichtext& text) {
    return TRtfReader(data).Read(text);
}
