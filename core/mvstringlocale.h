// The locale services that texts depend on: whether the interface language
// and the user locale read right to left, the separator put between the
// numbers of a list, and conversion of narrow texts through a locale's ANSI
// code page.
#pragma once

#include <string>
#include <string_view>

#include "core/mvstring.h"
#include "platform/win/locale.h"
#include "platform/win/windef.h"

// True when string 17000 of the current language module reads "RTL".
bool IsRightToLeft();
// True when the right-to-left layout bit of the locale's font signature is set.
bool IsRightToLeftLocale(LCID locale);
// Both tests: the interface lays out and reads right to left.
bool IsRightToLeftInterface();

// Room GetListSeparator needs in its destination.
constexpr int ListSeparatorCapacity = 5;
// Writes the list separator of the locale into destination (at least
// ListSeparatorCapacity characters) and returns the characters written,
// terminator included. A separator equal to the decimal separator would make
// lists unreadable, so ";" (or "," when the decimal separator is ";") is
// given instead; a right-to-left interface uses the Arabic comma.
int GetListSeparator(WCHAR* destination, LCID locale);
mvstring GetListSeparator(LCID locale);

// LOCALE_SDECIMAL of a locale (empty when the locale is unknown).
mvstring GetDecimalSeparator(LCID locale);

// The ANSI code page of the user's locale: the thread's code page.
UINT GetThreadAnsiCodePage();
// Narrow text to UTF-16 and back through a Windows code page. A byte or
// character the code page cannot convert becomes "?", as the platform's
// conversion does with its default character.
std::u16string AnsiToWide(std::string_view text, UINT codePage);
std::string WideToAnsi(std::u16string_view text, UINT codePage);
