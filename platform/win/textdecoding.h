// Texts read from files of other programs: well-formed UTF-8 only, and the
// Windows-1252 code page for text that is not (platform/win/unicode.cpp).
#pragma once

#include <string>
#include <string_view>

// Strict: false (out unspecified) for any ill-formed sequence, overlong
// form, surrogate or value beyond U+10FFFF.
bool TryUtf8ToUtf16(std::string_view text, std::u16string& out);
// The same, appending to out; false (what was well formed appended) at
// the first ill-formed sequence.
bool AppendUtf8AsUtf16(std::string_view text, std::u16string& out);
// The UTF-16 units of a well-formed UTF-8 text; npos when it is not.
size_t Utf16LengthOfUtf8(std::string_view text);

// Windows-1252: bytes 0x80 to 0x9F are its own characters, the others are
// Latin-1's.
char16_t FromWindows1252(unsigned char byte);
std::u16string Windows1252ToUtf16(std::string_view text);
void AppendWindows1252AsUtf16(std::string_view text, std::u16string& out);
