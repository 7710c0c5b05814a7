// mvrichtext: the text of a rich edit control with its formats: paragraphs,
// each with an alignment, holding runs of characters that share a
// character format (face, size, bold, italic, underline, strike-out,
// colour). Adjacent runs of one format are kept merged, and every
// paragraph has at least one run (an empty one keeps the format typing
// would get there).
//
// Positions count characters with one separator between paragraphs, as
// the control's selection does. The RTF reader and writer
// (mvrtfreader.h) convert it to and from RTF.
//
// A picture kept in the text (pasted or dropped) is a run of its own: one
// object character (U+FFFC) with the picture's encoded bytes and the size
// it shows at.
//
// Not here: indents, tab stops, spacing, lists, tables and embedded
// objects other than pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/windef.h"

struct mvcharformat {
    std::u16string Face = u"Arial";
    int Size = 200; // twips (a twentieth of a point)
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool AutoColor = true; // the window text colour, else Color
    COLORREF Color = 0;

    bool operator==(const mvcharformat&) const = default;
};

enum class mvalignment : uint8_t { Left, Centre, Right };

// The character that stands for an embedded picture in the text.
constexpr char16_t ObjectCharacter = 0xFFFC;

struct mvembeddedpicture {
    std::string Type; // "png" or "jpeg": how Data is encoded
    std::string Data; // the encoded bytes
    int WidthTwips = 0;
    int HeightTwips = 0;

    bool operator==(const mvembeddedpicture&) const = default;
};

struct mvformattedrun {
    std::u16string Text;
    mvcharformat Format;
    // Set on a picture's run, whose text is the one object character. Its
    // initialiser lets text runs be written as {text, format}.
    std::optional<mvembeddedpicture> Picture{};

    bool operator==(const mvformattedrun&) const = default;
};

struct mvparagraph {
    std::vector<mvformattedrun> Runs;
    mvalignment Alignment = mvalignment::Left;

    bool operator==(const mvparagraph&) const = default;
    size_t Length() const;
    std::u16string Text() const;
};

class mvrichtext {
public:
    // One empty paragraph in the format given.
    explicit mvrichtext(const mvcharformat& format = {});

    const std::vector<mvparagraph>& Paragraphs() const { return paragraphs_; }
    // The text with "\r\n" between paragraphs.
    std::u16string PlainText() const;
    // Characters, counting one per paragraph separator.
    size_t Length() const;

    // Replaces the characters from start to end with text ("\r\n", "\r"
    // and "\n" split paragraphs) in the format given: the position after
    // the inserted text.
    size_t Replace(size_t start, size_t end, std::u16string_view text, const mvcharformat& format);
    // The format of the character at position (the one before it, at the
    // end of a paragraph that has characters).
    mvcharformat FormatAt(size_t position) const;
    // Applies a change of format to the characters from start to end.
    template <class Change> void ChangeFormat(size_t start, size_t end, Change change);
    void SetAlignment(size_t start, size_t end, mvalignment alignment);
    mvalignment AlignmentAt(size_t position) const;

    // A run that shows the picture, in the format given.
    static mvformattedrun PictureRun(mvembeddedpicture picture, const mvcharformat& format = {});

    // A text of the paragraphs given (one empty paragraph when none);
    // runs are merged.
    static mvrichtext FromParagraphs(std::vector<mvparagraph> paragraphs);
    void Clear(const mvcharformat& format = {});

    bool operator==(const mvrichtext&) const = default;

private:
    // The paragraph holding position and the offset in it.
    std::pair<size_t, size_t> Locate(size_t position) const;
    // Splits runs so that a run boundary falls at the offset of the
    // paragraph: the index of the run that starts there.
    static size_t SplitAt(mvparagraph& paragraph, size_t offset);
    static void Merge(mvparagraph& paragraph);
    void ChangeFormatBy(size_t start, size_t end, void (*change)(mvcharformat&, const void*),
                        const void* context);

    std::vector<mvparagraph> paragraphs_;
};

template <class Change> void mvrichtext::ChangeFormat(size_t start, size_t end, Change change) {
    ChangeFormatBy(
        start, end,
        [](mvcharformat& format, const void* context) { (*static_cast<const Change*>(context))(format); },
        &change);
}
