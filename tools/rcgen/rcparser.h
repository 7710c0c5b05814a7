// The parser of the text resource format (rcsource.h): blocks found by
// keyword in one table, each block parsed into resources. The string table
// is in rcsource.cpp, the dialog block in rcdialog.cpp, the accelerator
// table in rcaccelerators.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/mvdialogtemplate.h"
#include "rcsource.h"
#include "rctokenizer.h"

namespace rcgen {

// Appends a 16-bit word little-endian, as the records of the module store them.
inline void AppendWord16(std::vector<uint8_t>& bytes, uint16_t word) {
    bytes.push_back(static_cast<uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<uint8_t>(word >> 8));
}

// Appends the text's UTF-16 code units, each a word.
inline void AppendUnits(std::vector<uint8_t>& bytes, std::u16string_view text) {
    for (const char16_t unit : text) {
        AppendWord16(bytes, unit);
    }
}

class parser {
public:
    parser(const std::string& fileName, const std::string& text, std::vector<resource>& out);
    void ParseFile();

private:
    struct controlform;

    void ParseStringTable();
    void ParseDialog();
    // The ACCELERATORS block (rcaccelerators.cpp).
    void ParseAccelerators();
    void ParseBitmap();
    void ParseIcon();
    void ParseCursor();
    void ParsePicture(uint32_t type, const std::string& what);
    // The PNG file named next, relative to the source file: its bytes.
    std::vector<uint8_t> ReadPicture(const std::string& what);
    // The VERSIONINFO block (rcversion.cpp).
    void ParseVersionInfo();
    uint16_t ParseAcceleratorKey();

    // Dialog parts (rcdialog.cpp).
    void ParseDialogOption(mvdialogtemplate& dialog);
    void ParseFont(mvdialogtemplate& dialog);
    mvdialogitem ParseControl(const controlform& form);
    void ParseControlText(mvdialogitem& item);
    void ParseControlGeometry(mvdialogitem& item, bool sizeOptional);
    void ParseTrailingStyles(mvdialogitem& item);
    // A style expression: names or numbers joined by |, NOT clearing bits;
    // the result starts from the given bits.
    uint32_t ParseStyle(uint32_t initial);
    int32_t ParseControlId();
    int16_t ParseCoordinate(const char* what);

    // Shared.
    // what is the noun with its article ("an id"), for messages.
    uint64_t ParseUnsigned(const char* what, uint64_t largest);
    uint32_t ParseId(uint32_t largest);
    std::u16string ParseJoinedStrings();
    bool IsPunctuation(std::string_view text) const;
    bool IsKeyword(std::string_view text) const;
    bool SkipComma();
    void Expect(std::string_view text);
    void ExpectComma() { Expect(","); }
    void Advance();
    [[noreturn]] void Fail(const std::string& message) const;

    tokenizer tokens_;
    std::vector<resource>& out_;
    token current_;
};

} // namespace rcgen
