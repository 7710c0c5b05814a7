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

void PutWord16(std::vector<uint8_t>& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void PutText(std::vector<uint8_t>& bytes, const std::u16string& text) {
    PutWord16(bytes, static_cast<uint32_t>(text.size()));
    for (const char16_t unit : text) {
        PutWord16(bytes, unit);
    }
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
    const uint32_t language = static_cast<uint32_t>(ParseUnsigned("a language", 0xFFFF));
    ExpectComma();
    const uint32_t codePage = static_cast<uint32_t>(ParseUnsigned("a code page", 0xFFFF));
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
    PutWord16(entry.bytes, language);
    PutWord16(entry.bytes, codePage);
    PutWord16(entry.bytes, static_cast<uint32_t>(values.size()));
    for (const auto& [name, text] : values) {
        PutText(entry.bytes, name);
        PutText(entry.bytes, text);
    }
    out_.push_back(std::move(entry));
}

} // namespace rcgen
