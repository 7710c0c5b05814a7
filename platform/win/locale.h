// Locale information from a table of our own, keyed by locale id (LCID): the
// decimal and list separators, the three-letter language abbreviation, the
// right-to-left layout bit of the locale's font signature and the ANSI code
// page. The user's default locale is chosen from the process locale (LC_ALL,
// then LC_NUMERIC, then LANG, e.g. "de_DE.UTF-8" gives 1031); tests set it
// with mvscopedlocale. Implements GetLocaleInfoW for the LOCALE_ values
// below and GetUserDefaultLCID; not the date, time, currency or calendar
// values, nor LOCALE_RETURN_NUMBER.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/windef.h"

using LCTYPE = DWORD;

constexpr LCID LOCALE_NEUTRAL = 0x0000;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

constexpr LCTYPE LOCALE_SABBREVLANGNAME = 0x0003;
constexpr LCTYPE LOCALE_SLIST = 0x000C;
constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
constexpr LCTYPE LOCALE_IDEFAULTANSICODEPAGE = 0x1004;
constexpr LCTYPE LOCALE_FONTSIGNATURE = 0x0058;
// Accepted and ignored: there are no user overrides.
constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000;

// LOCALE_FONTSIGNATURE answers with this record as 16 UTF-16 code units; of
// its bits only the right-to-left layout bit (bit 123 of the Unicode subset
// field, i.e. 0x0800 of code unit 7) is filled.
struct LOCALESIGNATURE {
    DWORD lsUsb[4];
    DWORD lsCsbDefault[2];
    DWORD lsCsbSupported[2];
};
constexpr int LocaleSignatureRightToLeftBit = 123;

// One locale of the table.
struct mvlocaleinfo {
    LCID id = 0;
    std::string_view posixName;              // language_TERRITORY, e.g. "de_DE"
    std::u16string_view decimalSeparator;    // LOCALE_SDECIMAL, at most 3 characters
    std::u16string_view listSeparator;       // LOCALE_SLIST, at most 3 characters
    std::u16string_view abbreviatedLanguage; // LOCALE_SABBREVLANGNAME, e.g. "DEU"
    bool rightToLeft = false;                // right-to-left layout bit of the font signature
    UINT ansiCodePage = 1252;                // LOCALE_IDEFAULTANSICODEPAGE; 0 for Unicode-only locales
};

// The table entry for a locale id (LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT
// and LOCALE_NEUTRAL stand for the user's default locale); null for an id
// the table does not know.
const mvlocaleinfo* FindLocaleInfo(LCID locale);

// The locale id for a POSIX locale name ("de_DE.UTF-8@euro", "fr", "C"):
// territory first, then the language's main locale; "C", "POSIX", an empty
// or an unknown name give 1033 (English, United States).
LCID LocaleFromPosixName(std::string_view name);

// The user's default locale: an mvscopedlocale when one is active, else the
// process locale of the environment.
LCID GetUserDefaultLCID();

// Writes the value as a zero-terminated text (LOCALE_FONTSIGNATURE: 16 code
// units, no terminator) and returns the number of code units written,
// terminator included. size 0 asks for the size needed. 0 when the locale or
// value is unknown or the buffer is too small.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size);

// LOCALE_SDECIMAL of the user's default locale.
std::u16string GetUserDecimalSeparator();

// The user locale's three-letter language abbreviation (LOCALE_SABBREVLANGNAME,
// "ENU"); empty when the locale gives none. Callers make file names of it,
// so a value with anything but ASCII letters counts as none.
std::u16string GetUserLanguageAbbreviation();

// Makes a locale the user's default for the lifetime of the object. The
// second form brings a locale of the caller's own making (for separators no
// real locale has), found by its id ahead of the table; its texts must
// outlive the object.
class mvscopedlocale {
public:
    explicit mvscopedlocale(LCID locale);
    explicit mvscopedlocale(const mvlocaleinfo& custom);
    ~mvscopedlocale();
    mvscopedlocale(const mvscopedlocale&) = delete;
    mvscopedlocale& operator=(const mvscopedlocale&) = delete;

    // The innermost active scope's locale; 0 when no scope is active.
    static LCID ActiveLocale();
    // A locale of an active scope's own making with this id, or null.
    static const mvlocaleinfo* FindCustom(LCID locale);

private:
    LCID locale_;
    bool hasCustom_ = false;
    mvlocaleinfo custom_;
    const mvscopedlocale* previous_;
};
