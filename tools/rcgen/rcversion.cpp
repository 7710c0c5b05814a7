// VERSIONINFO id { TRANSLATION language, codepage  VALUE "name", "text" ... }:
// the version block of the module (RT_VERSION). The record, little-endian:
// word16 language, word16 code page, word16 value count, then per value
// word16 name length, the name's UTF-16 code units, word16 text length and
// the text's code units (platform/win/winversion.cpp reads it).
#include "rcparser.h"

namespace rcgen {

namespace {

constexpr uint32_t VersionType = 16; // RT_VERSION
constexpr uint32_t MaxVersionId = 0xFFFF;

void PutText(std::vector<uint8_t>& bytes, const std::u16string& text) {
    AppendWord16(bytes, static_cast<uint16_t>(text.size()));
    AppendUnits(bytes, text);
}

} // namespace

void parser::ParseVersionInfo() {
    const int line = current_.line;
    const uint32_t id = ParseId(MaxVersionId);
    Expect("{");
    if (!IsKeyword("TRANSLATION")) {
        Fail("TRANSLATION language, codepage was expected first");
    }
    Advance();
    const auto language = static_cast<uint16_t>(ParseUnsigned("a language", 0xFFFF));
    ExpectComma();
    const auto codePage = static_cast<uint16_t>(ParseUnsigned("a code page", 0xFFFF));
    std::vector<std::pair<std::u16string, std::u16string>> values;
    while (IsKeyword("VALUE")) {
        Advance();
        std::u16string name = ParseJoinedStrings();
        ExpectComma();
        std::u16string text = ParseJoinedStrings();
        if (name.size() > 0xFFFF || text.size() > 0xFFFF || values.size() == 0xFFFF) {
            Fail("a version value is too long");
        }
        values.emplace_back(std::move(name), std::move(text));
    }
    Expect("}");
    resource entry{VersionType, id, {}, tokens_.Origin(line)};
    AppendWord16(entry.bytes, language);
    AppendWord16(entry.bytes, codePage);
    AppendWord16(entry.bytes, static_cast<uint16_t>(values.size()));
    for (const auto& [name, text] : values) {
        PutText(entry.bytes, name);
        PutText(entry.bytes, text);
    }
    out_.push_back(std::move(entry));
}

} // namespace rcgen
