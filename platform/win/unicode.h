// UTF-16 is the text of the whole system; UTF-8 appears only at the edges
// (pango, file names, libcurl, key files). Ill-formed input never fails: an
// unpaired surrogate or a broken UTF-8 sequence becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/windef.h"

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// Length of a zero-terminated UTF-16 text; a null pointer has length 0.
size_t WideLength(const WCHAR* text);
