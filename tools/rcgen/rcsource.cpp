/*
 * Parses a resource source by recursive descent with one token of lookahead, held in current_. The
 * constructor loads the first token, ParseFile picks a block parser by keyword, and that parser
 * consumes its body and leaves current_ on the token after it. The small helpers at the end test
 * current_ and move it on, and the block parsers are built from them. Finished resources are
 * appended to the caller's vector one at a time. Errors are thrown, so whatever was appended
 * before a failure stays there.
 */
#include "rcsource.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "platform/win/mvcursorrecord.h"
#include "rcparser.h"

namespace rcgen {
namespace {

constexpr uint32_t CursorType = 1; // RT_CURSOR
constexpr uint32_t BitmapType = 2; // RT_BITMAP
constexpr uint32_t IconType = 3;   // RT_ICON
constexpr uint32_t StringType = 6; // RT_STRING
// The largest 16-bit id. Despite its name it also bounds bitmap, icon and cursor ids.
constexpr uint32_t MaxStringId = 0xFFFF;

} // namespace

// The tokenizer and out_ hold references, so the file name, the text and the vector must outlive
// the parser. Loading the first token here means a malformed start of the text already throws from
// the constructor.
parser::parser(const std::string& fileName, const std::string& text, std::vector<resource>& out)
    : tokens_(fileName, text), out_(out) {
    Advance();
}

void parser::ParseFile() {
    using blockparser = void (parser::*)();
    struct block {
        std::string_view keyword;
        blockparser parse;
    };
    // The count is written by hand: raise it with each new row. Extra rows do not compile, while a
    // count set too high leaves a row with an empty keyword and a null parser.
    static constexpr std::array<block, 8> Blocks = {{
        {"STRINGTABLE", &parser::ParseStringTable},
        {"DIALOG", &parser::ParseDialog},
        {"DIALOGEX", &parser::ParseDialog},
        {"ACCELERATORS", &parser::ParseAccelerators},
        {"BITMAP", &parser::ParseBitmap},
        {"ICON", &parser::ParseIcon},
        {"CURSOR", &parser::ParseCursor},
        {"VERSIONINFO", &parser::ParseVersionInfo},
    }};
    // The end of the text is accepted only here, between blocks. Inside a block it fails one of
    // the checks for an expected token.
    while (current_.kind != tokenkind::end) {
        if (current_.kind != tokenkind::identifier) {
            Fail("a block keyword (STRINGTABLE, DIALOG, ACCELERATORS, BITMAP, ICON, CURSOR, VERSIONINFO) "
                 "was expected");
        }
        const block* found = nullptr;
        for (const block& candidate : Blocks) {
            // The scan goes on after a match, which is harmless because the keywords are distinct.
            found = candidate.keyword == current_.text ? &candidate : found;
        }
        if (found == nullptr) {
            Fail("unknown block " + current_.text);
        }
        // Block parsers expect to start on the token after their keyword. found points into the
        // static table, so replacing current_ does not disturb it.
        Advance();
        (this->*found->parse)();
    }
}

// Each entry becomes a resource of its own, its bytes being the UTF-16 units with no length and no
// terminator: "Hi" is stored as 48 00 69 00.
void parser::ParseStringTable() {
    Expect("{");
    // An unclosed table cannot loop forever: at the end of the text ParseId finds no number and
    // throws.
    while (!IsPunctuation("}")) {
        // Kept now because parsing the strings moves current_ on, possibly to a later line. The
        // error and the origin should name the line of the id.
        const int line = current_.line;
        const uint32_t id = ParseId(MaxStringId);
        SkipComma();
        std::u16string text = ParseJoinedStrings();
        if (text.empty()) {
            tokens_.FailAt(line, "string " + std::to_string(id) + " is empty (leave it out instead)");
        }
        resource entry{StringType, id, {}, tokens_.Origin(line)};
        AppendUnits(entry.bytes, text);
        out_.push_back(std::move(entry));
    }
    Advance();
}

// BITMAP id, "file" and ICON id, "file": a PNG image, named relative to
// the source file, kept as it is (icons are scaled to the size asked when
// they are loaded).
void parser::ParseBitmap() {
    ParsePicture(BitmapType, "bitmap");
}

void parser::ParseIcon() {
    ParsePicture(IconType, "icon");
}

void parser::ParsePicture(uint32_t type, const std::string& what) {
    const int line = current_.line;
    const uint32_t id = ParseId(MaxStringId);
    SkipComma();
    // ReadPicture throws before push_back runs, so a bad picture adds no resource.
    out_.push_back({type, id, ReadPicture(what), tokens_.Origin(line)});
}

// CURSOR id, "file", x, y: a PNG picture and its hot spot, stored as the
// platform's cursor record (platform/win/mvcursorrecord.h).
void parser::ParseCursor() {
    const int line = current_.line;
    const uint32_t id = ParseId(MaxStringId);
    SkipComma();
    const std::vector<uint8_t> picture = ReadPicture("cursor");
    SkipComma();
    // Hot spots count from 0, so the largest coordinate is one less than the largest side.
    const auto x = static_cast<uint16_t>(ParseUnsigned("a hot spot x", mvcursorrecord::LargestSide - 1));
    SkipComma();
    const auto y = static_cast<uint16_t>(ParseUnsigned("a hot spot y", mvcursorrecord::LargestSide - 1));
    resource entry{CursorType, id, {}, tokens_.Origin(line)};
    // Four bytes precede the picture, x then y, low byte first: 5 and 300 give 05 00 2C 01.
    for (const uint16_t word : {x, y}) {
        entry.bytes.push_back(static_cast<uint8_t>(word & 0xFF));
        entry.bytes.push_back(static_cast<uint8_t>(word >> 8));
    }
    entry.bytes.insert(entry.bytes.end(), picture.begin(), picture.end());
    out_.push_back(std::move(entry));
}

std::vector<uint8_t> parser::ReadPicture(const std::string& what) {
    // Saved because the file is checked after Advance, when current_ may already be on another
    // line.
    const int line = current_.line;
    if (current_.kind != tokenkind::string) {
        Fail("the " + what + "'s file name was expected");
    }
    std::string name;
    for (const char16_t unit : current_.value) {
        // With the units limited to 1 to 0x7E, the cast to char below loses nothing.
        if (unit == 0 || unit > 0x7E) {
            Fail("a " + what + "'s file name is plain ASCII");
        }
        name.push_back(static_cast<char>(unit));
    }
    // For a source res/app.rc, the name icons/a.png gives res/icons/a.png. An absolute name
    // replaces the directory altogether.
    const std::filesystem::path file = std::filesystem::path(tokens_.FileName()).parent_path() / name;
    Advance();
    std::ifstream stream(file, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                     std::istreambuf_iterator<char>());
    constexpr uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A file that did not open has its fail bit set without the end bit, and is caught here. An
    // empty file passes and is refused by the size check below.
    if (!stream.good() && !stream.eof()) {
        tokens_.FailAt(line, "the " + what + " " + file.string() + " cannot be read");
    }
    // The size has to be tested first, since std::equal reads eight bytes from the start of the
    // vector.
    if (bytes.size() < sizeof(PngSignature) ||
        !std::equal(std::begin(PngSignature), std::end(PngSignature), bytes.begin())) {
        tokens_.FailAt(line, "the " + what + " " + file.string() + " is not a PNG image");
    }
    return bytes;
}

uint64_t parser::ParseUnsigned(const char* what, uint64_t largest) {
    if (current_.kind != tokenkind::number) {
        Fail(std::string(what) + " was expected");
    }
    // A reference into current_, so Advance must wait until the text is no longer needed.
    const std::string& text = current_.text;
    // Anything without the 0x prefix is decimal, so 010 is ten and not octal.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    size_t used = 0;
    unsigned long long value = 0;
    try {
        value = std::stoull(text, &used, hex ? 16 : 10);
    } catch (const std::exception&) {
        // Covers values too large for stoull. A number token has at least one character, so 0 can
        // never equal its size and the check below fails.
        used = 0;
    }
    // stoull stops at the first character it cannot use: for "12ab" it uses 2 of 4, which is how
    // trailing letters are refused.
    if (used != text.size() || value > largest) {
        // what reads "a width", "an id": the message names the bare noun.
        const std::string_view noun = std::string_view(what).substr(std::string_view(what).find(' ') + 1);
        Fail(std::string(noun) + " " + text + " is not a number from 0 to " + std::to_string(largest));
    }
    Advance();
    return value;
}

uint32_t parser::ParseId(uint32_t largest) {
    return static_cast<uint32_t>(ParseUnsigned("an id", largest));
}

// Needs at least one literal, but the result can still be empty if the literals are, so callers
// that need text must check.
std::u16string parser::ParseJoinedStrings() {
    if (current_.kind != tokenkind::string) {
        Fail("a string was expected");
    }
    std::u16string joined;
    while (current_.kind == tokenkind::string) {
        joined += current_.value;
        Advance();
    }
    return joined;
}

bool parser::IsPunctuation(std::string_view text) const {
    return current_.kind == tokenkind::punctuation && current_.text == text;
}

bool parser::IsKeyword(std::string_view text) const {
    return current_.kind == tokenkind::identifier && current_.text == text;
}

// The result tells whether a comma was there. Callers that ignore it treat the comma as optional.
bool parser::SkipComma() {
    if (IsPunctuation(",")) {
        Advance();
        return true;
    }
    return false;
}

void parser::Expect(std::string_view text) {
    if (!IsPunctuation(text)) {
        Fail("\"" + std::string(text) + "\" was expected");
    }
    Advance();
}

void parser::Advance() {
    current_ = tokens_.Next();
}

// Reports the line of the current token, so it suits errors found before moving on. Afterwards use
// tokens_.FailAt with a saved line.
void parser::Fail(const std::string& message) const {
    tokens_.FailAt(current_.line,
                   current_.kind == tokenkind::end ? message + " before the end of the file" : message);
}

void ParseResourceSource(const std::string& fileName, const std::string& text, std::vector<resource>& out) {
    parser(fileName, text, out).ParseFile();
}

} // namespace rcgen
