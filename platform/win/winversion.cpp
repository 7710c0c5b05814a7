/*
 * Turns the version resource of a module into one flat block of UTF-16 units and answers queries
 * on that block. The size call and the copy call both build the block afresh through BlockOf, so
 * nothing is kept between them. A caller asks for the size, has a buffer of at least that many
 * bytes filled, then queries the buffer. VerQueryValueW walks the layout that Flatten writes, so
 * the two must change together. Its answers point into the caller's buffer and last as long as
 * that does.
 */
#include "platform/win/winversion.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/win/module.h"
#include "platform/win/resource.h"

namespace {

constexpr UINT VersionResourceId = 1;

struct mvversionvalue {
    std::u16string name;
    std::u16string text;
};

struct mvversionblock {
    WORD language = 0;
    WORD codePage = 0;
    std::vector<mvversionvalue> values;
};

// Reads the resource record (rcgen's layout); nothing when it is malformed.
std::optional<mvversionblock> ReadRecord(std::span<const BYTE> bytes) {
    size_t at = 0;
    // Low byte first: 0x09 0x04 reads as 0x0409. The cursor stays at or below bytes.size(), so the
    // unsigned subtraction cannot wrap.
    auto word = [&](WORD& out) {
        if (bytes.size() - at < 2) {
            return false;
        }
        out = static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8));
        at += 2;
        return true;
    };
    // The length counts units, not bytes. It is checked against the rest of the record before the
    // loop, which is why the loop can ignore the result of word(unit).
    auto text = [&](std::u16string& out) {
        WORD length = 0;
        if (!word(length) || (bytes.size() - at) / 2 < length) {
            return false;
        }
        for (WORD i = 0; i < length; ++i) {
            WORD unit = 0;
            word(unit);
            out.push_back(static_cast<char16_t>(unit));
        }
        return true;
    };
    mvversionblock block;
    WORD count = 0;
    if (!word(block.language) || !word(block.codePage) || !word(count)) {
        return std::nullopt;
    }
    // A record that ends inside a value is rejected whole, while bytes after the last value are
    // ignored.
    for (WORD i = 0; i < count; ++i) {
        mvversionvalue& value = block.values.emplace_back();
        if (!text(value.name) || !text(value.text)) {
            return std::nullopt;
        }
    }
    return block;
}

// The block handed out: language, code page, count, then each name and
// text with its terminator, in UTF-16 units.
std::vector<char16_t> Flatten(const mvversionblock& block) {
    // Three header units, so the first name starts at unit 3. One value "A" with text "xy" takes 3
    // + 2 + 3 = 8 units, or 16 bytes.
    std::vector<char16_t> units{static_cast<char16_t>(block.language), static_cast<char16_t>(block.codePage),
                                static_cast<char16_t>(block.values.size())};
    for (const mvversionvalue& value : block.values) {
        units.insert(units.end(), value.name.begin(), value.name.end());
        units.push_back(u'\0');
        units.insert(units.end(), value.text.begin(), value.text.end());
        units.push_back(u'\0');
    }
    return units;
}

std::optional<std::vector<char16_t>> BlockOf(LPCWSTR file) {
    HINSTANCE module = FindModuleByFileName(file);
    const std::span<const BYTE> record =
        module != nullptr ? FindResourceData(module, RT_VERSION, VersionResourceId) : std::span<const BYTE>();
    // An unknown module, an empty record and a malformed one end alike in nullopt, which callers
    // see as size 0 or FALSE.
    const std::optional<mvversionblock> block = record.empty() ? std::nullopt : ReadRecord(record);
    if (!block) {
        return std::nullopt;
    }
    return Flatten(*block);
}

} // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR file, DWORD* handle) {
    if (handle != nullptr) {
        *handle = 0;
    }
    const std::optional<std::vector<char16_t>> block = BlockOf(file);
    return block ? static_cast<DWORD>(block->size() * sizeof(char16_t)) : 0;
}

BOOL GetFileVersionInfoW(LPCWSTR file, DWORD, DWORD size, LPVOID data) {
    const std::optional<std::vector<char16_t>> block = BlockOf(file);
    // The size is in bytes; a buffer that is too short is left untouched.
    if (!block || data == nullptr || size < block->size() * sizeof(char16_t)) {
        return FALSE;
    }
    std::memcpy(data, block->data(), block->size() * sizeof(char16_t));
    return TRUE;
}

BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length) {
    if (block == nullptr || subBlock == nullptr || buffer == nullptr) {
        return FALSE;
    }
    auto* units = static_cast<char16_t*>(const_cast<void*>(block));
    const std::u16string_view query(subBlock);
    if (query == u"\\VarFileInfo\\Translation") {
        *buffer = units;
        if (length != nullptr) {
            *length = 2 * sizeof(WORD);
        }
        return TRUE;
    }
    // Language 0x0409 and code page 0x04b0 give "\StringFileInfo\040904b0\", 25 characters. The
    // hex digits are lower case and the comparison is exact.
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04x%04x\\", static_cast<unsigned>(units[0]),
                  static_cast<unsigned>(units[1]));
    const std::u16string expected(prefix, prefix + std::strlen(prefix));
    if (!query.starts_with(expected)) {
        return FALSE;
    }
    const std::u16string_view name = query.substr(expected.size());
    char16_t* at = units + 3;
    for (char16_t i = 0; i < units[2]; ++i) {
        const std::u16string_view valueName(at);
        char16_t* text = at + valueName.size() + 1;
        const std::u16string_view valueText(text);
        if (valueName == name) {
            *buffer = text;
            // Counted in units: "1.0" reports 4 with its terminator, whereas the translation's
            // length is in bytes.
            if (length != nullptr) {
                *length = static_cast<UINT>(valueText.size() + 1);
            }
            return TRUE;
        }
        at = text + valueText.size() + 1;
    }
    return FALSE;
}
