// The locale table and GetLocaleInfoW. The values are those the platform
// gives for each locale's defaults (no user overrides exist here).
#include "platform/win/locale.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Answers locale questions from a fixed table. FindLocaleInfo is the hub: it turns the default ids
// into a real one through GetUserDefaultLCID, looks among the active scopes' own locales and then
// in LocaleTable, and both GetLocaleInfoW and GetUserDecimalSeparator read the entry it returns.
// The default id comes from the innermost active scope, otherwise from the environment through
// ProcessLocaleName and LocaleFromPosixName. Scopes form a linked list that starts at activeScope,
// so they must end in the reverse order of their start.
constexpr LCID EnglishUnitedStates = 0x0409;

// clang-format off
constexpr std::array<mvlocaleinfo, 62> LocaleTable = {{
    // The first entry of each language is its main locale. Locale ids in
    // hexadecimal: the language in the low ten bits, the region above.
    {0x0409, "en_US", u".", u",", u"ENU", false, 1252},
    {0x0809, "en_GB", u".", u",", u"ENG", false, 1252},
    {0x0C09, "en_AU", u".", u",", u"ENA", false, 1252},
    {0x1009, "en_CA", u".", u",", u"ENC", false, 1252},
    {0x1409, "en_NZ", u".", u",", u"ENZ", false, 1252},
    {0x1809, "en_IE", u".", u",", u"ENI", false, 1252},
    {0x4009, "en_IN", u".", u",", u"ENN", false, 1252},
    {0x0407, "de_DE", u",", u";", u"DEU", false, 1252},
    {0x0C07, "de_AT", u",", u";", u"DEA", false, 1252},
    {0x0807, "de_CH", u".", u";", u"DES", false, 1252},
    {0x040C, "fr_FR", u",", u";", u"FRA", false, 1252},
    {0x080C, "fr_BE", u",", u";", u"FRB", false, 1252},
    {0x0C0C, "fr_CA", u",", u";", u"FRC", false, 1252},
    {0x100C, "fr_CH", u".", u";", u"FRS", false, 1252},
    {0x0C0A, "es_ES", u",", u";", u"ESN", false, 1252},
    {0x040A, "es_ES@traditional", u",", u";", u"ESP", false, 1252},
    {0x080A, "es_MX", u".", u",", u"ESM", false, 1252},
    {0x0410, "it_IT", u",", u";", u"ITA", false, 1252},
    {0x0810, "it_CH", u".", u";", u"ITS", false, 1252},
    {0x0413, "nl_NL", u",", u";", u"NLD", false, 1252},
    {0x0813, "nl_BE", u",", u";", u"NLB", false, 1252},
    {0x0816, "pt_PT", u",", u";", u"PTG", false, 1252},
    {0x0416, "pt_BR", u",", u";", u"PTB", false, 1252},
    {0x041D, "sv_SE", u",", u";", u"SVE", false, 1252},
    {0x0406, "da_DK", u",", u";", u"DAN", false, 1252},
    {0x0414, "nb_NO", u",", u";", u"NOR", false, 1252},
    {0x040B, "fi_FI", u",", u";", u"FIN", false, 1252},
    {0x040F, "is_IS", u",", u";", u"ISL", false, 1252},
    {0x0403, "ca_ES", u",", u";", u"CAT", false, 1252},
    {0x0421, "id_ID", u",", u";", u"IND", false, 1252},
    {0x043E, "ms_MY", u".", u",", u"MSL", false, 1252},
    {0x0415, "pl_PL", u",", u";", u"PLK", false, 1250},
    {0x0405, "cs_CZ", u",", u";", u"CSY", false, 1250},
    {0x041B, "sk_SK", u",", u";", u"SKY", false, 1250},
    {0x040E, "hu_HU", u",", u";", u"HUN", false, 1250},
    {0x0424, "sl_SI", u",", u";", u"SLV", false, 1250},
    {0x041A, "hr_HR", u",", u";", u"HRV", false, 1250},
    {0x0418, "ro_RO", u",", u";", u"ROM", false, 1250},
    {0x0419, "ru_RU", u",", u";", u"RUS", false, 1251},
    {0x0422, "uk_UA", u",", u";", u"UKR", false, 1251},
    {0x0402, "bg_BG", u",", u";", u"BGR", false, 1251},
    {0x0408, "el_GR", u",", u";", u"ELL", false, 1253},
    {0x041F, "tr_TR", u",", u";", u"TRK", false, 1254},
    {0x040D, "he_IL", u".", u",", u"HEB", true,  1255},
    {0x0401, "ar_SA", u".", u";", u"ARA", true,  1256},
    {0x0C01, "ar_EG", u".", u";", u"ARE", true,  1256},
    {0x3801, "ar_AE", u".", u";", u"ARU", true,  1256},
    {0x0420, "ur_PK", u".", u";", u"URD", true,  1256},
    {0x0425, "et_EE", u",", u";", u"ETI", false, 1257},
    {0x0426, "lv_LV", u",", u";", u"LVI", false, 1257},
    {0x0427, "lt_LT", u",", u";", u"LTH", false, 1257},
    {0x042A, "vi_VN", u",", u";", u"VIT", false, 1258},
    {0x0411, "ja_JP", u".", u",", u"JPN", false, 932},
    {0x0412, "ko_KR", u".", u",", u"KOR", false, 949},
    {0x0804, "zh_CN", u".", u",", u"CHS", false, 936},
    {0x0404, "zh_TW", u".", u",", u"CHT", false, 950},
    {0x0C04, "zh_HK", u".", u",", u"ZHH", false, 950},
    {0x041E, "th_TH", u".", u",", u"THA", false, 874},
    {0x0439, "hi_IN", u".", u",", u"HIN", false, 0},
    {0x0446, "pa_IN", u".", u",", u"PAN", false, 0},
    {0x044A, "te_IN", u".", u",", u"TEL", false, 0},
    {0x0449, "ta_IN", u".", u",", u"TAM", false, 0},
}};
// clang-format on

// The innermost active mvscopedlocale; scopes nest.
const mvscopedlocale* activeScope = nullptr;

// A walk by exact id. The result points into the constant table, so it stays valid for the life of
// the program. The default ids are not in the table, which is why FindLocaleInfo replaces them
// first.
const mvlocaleinfo* FindInTable(LCID locale) {
    auto found = std::find_if(LocaleTable.begin(), LocaleTable.end(),
                              [locale](const mvlocaleinfo& info) { return info.id == locale; });
    return found != LocaleTable.end() ? &*found : nullptr;
}

// The locale name that governs numbers, in POSIX precedence.
std::string_view ProcessLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset, so an empty LC_ALL still lets
        // LANG=de_DE.UTF-8 decide. LC_ALL=C on the other hand ends the search, and "C" then gives
        // English.
        if (value != nullptr && *value != '\0') {
            // The view points into the environment's own memory, which a later setenv may change.
            // GetUserDefaultLCID therefore keeps a copy of the name, not the view.
            return value;
        }
    }
    return {};
}

bool IsDefaultLocale(LCID locale) {
    return locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == LOCALE_NEUTRAL;
}

// Writes text with its terminator; the count written, or 0 when it does not fit.
int CopyText(std::u16string_view text, LPWSTR data, int size) {
    const int needed = static_cast<int>(text.size()) + 1;
    // Tested before data, so that a caller may pass null together with size 0 to learn the size:
    // "ENU" needs 4 units.
    if (size == 0) {
        return needed;
    }
    // All or nothing: a buffer that is too small is left untouched, not filled with a cut text.
    if (data == nullptr || size < needed) {
        return 0;
    }
    std::copy(text.begin(), text.end(), data);
    data[text.size()] = u'\0';
    return needed;
}

int CopySignature(const mvlocaleinfo& info, LPWSTR data, int size) {
    // Sizes are counted in code units, not bytes: eight DWORDs are 32 bytes, hence 16 units.
    constexpr int units = sizeof(LOCALESIGNATURE) / sizeof(WCHAR);
    if (size == 0) {
        return units;
    }
    if (data == nullptr || size < units) {
        return 0;
    }
    LOCALESIGNATURE signature = {};
    if (info.rightToLeft) {
        // Bit 123 lies in lsUsb[3] (123 / 32) at position 27 (123 % 32), which is 0x08000000. In
        // little-endian memory the upper half of that DWORD is code unit 7, which then reads
        // 0x0800.
        signature.lsUsb[LocaleSignatureRightToLeftBit / 32] |= 1u << (LocaleSignatureRightToLeftBit % 32);
    }
    std::memcpy(data, &signature, sizeof signature);
    return units;
}

} // namespace

const mvlocaleinfo* FindLocaleInfo(LCID locale) {
    if (IsDefaultLocale(locale)) {
        locale = GetUserDefaultLCID();
    }
    // Custom locales are asked before the table, so a scope whose own locale has the id 0x0407
    // hides the German entry while it lives, even from callers that pass 0x0407 outright.
    const mvlocaleinfo* custom = mvscopedlocale::FindCustom(locale);
    return custom != nullptr ? custom : FindInTable(locale);
}

// Two passes over the table, first by the whole name, then by language. "de_DE.UTF-8@euro" is cut
// to "de_DE" and gives 0x0407; "de_LU" has no entry, so its "de" finds the first German one, again
// 0x0407. "C" and the empty name match in neither pass. The comparison is case-sensitive.
LCID LocaleFromPosixName(std::string_view name) {
    // "language_TERRITORY.codeset@modifier": the codeset and modifier do not
    // change the numbers.
    std::string_view base = name.substr(0, name.find_first_of(".@"));
    std::string_view language = base.substr(0, base.find('_'));
    auto byName = std::find_if(LocaleTable.begin(), LocaleTable.end(),
                               [base](const mvlocaleinfo& info) { return info.posixName == base; });
    if (byName != LocaleTable.end()) {
        return byName->id;
    }
    // Takes the first entry of the language, so the order of the table matters: "pt" gives pt_PT
    // because that entry stands before pt_BR.
    auto byLanguage =
        std::find_if(LocaleTable.begin(), LocaleTable.end(), [language](const mvlocaleinfo& info) {
            return info.posixName.substr(0, info.posixName.find('_')) == language;
        });
    return byLanguage != LocaleTable.end() ? byLanguage->id : EnglishUnitedStates;
}

LCID GetUserDefaultLCID() {
    // Scopes are asked at every call, ahead of the cache below, so starting or ending one takes
    // effect at once and leaves the cached environment locale alone. As 0 means that no scope is
    // active, it cannot serve as a scope's own id.
    LCID scoped = mvscopedlocale::ActiveLocale();
    if (scoped != 0) {
        return scoped;
    }
    // Every character class and number the text scanners read asks for the
    // separators, so the table walk is done once per locale name.
    thread_local std::string lastName;
    // Starts as the answer for the empty name, matching the empty lastName, so a first call with
    // none of the variables set is already right.
    thread_local LCID lastLocale = LocaleFromPosixName({});
    const std::string_view name = ProcessLocaleName();
    // The environment is read at every call and only the table walk is saved, so a changed
    // variable is noticed by the next call. Each thread has its own cache, which therefore needs
    // no lock.
    if (name != lastName) {
        lastName = name;
        lastLocale = LocaleFromPosixName(name);
    }
    return lastLocale;
}

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size) {
    const mvlocaleinfo* info = FindLocaleInfo(locale);
    if (info == nullptr || size < 0) {
        return 0;
    }
    // The flag is masked off so that a value asked for with or without it reaches the same case.
    switch (type & ~LOCALE_NOUSEROVERRIDE) {
    case LOCALE_SDECIMAL:
        return CopyText(info->decimalSeparator, data, size);
    case LOCALE_SLIST:
        return CopyText(info->listSeparator, data, size);
    case LOCALE_SABBREVLANGNAME:
        return CopyText(info->abbreviatedLanguage, data, size);
    case LOCALE_IDEFAULTANSICODEPAGE: {
        // The number is answered as decimal text: 1252 becomes "1252" and needs 5 units with the
        // terminator, and a code page of 0 becomes "0". Digits are ASCII, so widening each char is
        // enough.
        std::u16string codePage;
        for (char c : std::to_string(info->ansiCodePage)) {
            codePage.push_back(static_cast<char16_t>(c));
        }
        return CopyText(codePage, data, size);
    }
    case LOCALE_FONTSIGNATURE:
        return CopySignature(*info, data, size);
    default:
        return 0;
    }
}

std::u16string GetUserDecimalSeparator() {
    const mvlocaleinfo* info = FindLocaleInfo(LOCALE_USER_DEFAULT);
    // No entry is found when a scope names an id that neither the table nor a custom locale has;
    // the point is the fallback.
    return std::u16string(info != nullptr ? info->decimalSeparator : u".");
}

std::u16string GetUserLanguageAbbreviation() {
    const int size = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, nullptr, 0);
    // 0 is a failure and 1 is the terminator alone, that is an empty text; both mean no
    // abbreviation.
    if (size <= 1) {
        return {};
    }
    // The buffer includes room for the terminator, which GetLocaleInfoW writes and the resize
    // below drops again: "DEU" asks for 4 units and ends as 3.
    std::u16string text(static_cast<size_t>(size), u'\0');
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, text.data(), size) != size) {
        return {};
    }
    text.resize(static_cast<size_t>(size - 1));
    const auto isAsciiLetter = [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    // One unfit character rejects the whole text instead of being taken out, so "D/U" from a
    // custom locale gives an empty string.
    return std::all_of(text.begin(), text.end(), isAsciiLetter) ? text : std::u16string();
}

// previous_ takes the old activeScope in the initializer list, before the body replaces it; that
// link is what the destructor restores.
mvscopedlocale::mvscopedlocale(LCID locale) : locale_(locale), previous_(activeScope) {
    activeScope = this;
}

// locale_ takes the custom id, so GetUserDefaultLCID returns it and FindCustom leads from it to
// the copy held here. Pointers that FindLocaleInfo gives for it end with this object.
mvscopedlocale::mvscopedlocale(const mvlocaleinfo& custom)
    : locale_(custom.id), hasCustom_(true), custom_(custom), previous_(activeScope) {
    activeScope = this;
}

// Scopes end in the reverse order of their start.
mvscopedlocale::~mvscopedlocale() {
    // If an outer scope ended before an inner one, the inner one would later put back a pointer to
    // a destroyed object.
    activeScope = previous_;
}

LCID mvscopedlocale::ActiveLocale() {
    return activeScope != nullptr ? activeScope->locale_ : 0;
}

const mvlocaleinfo* mvscopedlocale::FindCustom(LCID locale) {
    // Goes from the innermost scope outwards and skips those made from a plain id, so a custom
    // locale can still be found by its id while a plain scope is nested in it. Of two custom
    // locales with the same id the inner one wins.
    for (const mvscopedlocale* scope = activeScope; scope != nullptr; scope = scope->previous_) {
        if (scope->hasCustom_ && scope->custom_.id == locale) {
            return &scope->custom_;
        }
    }
    return nullptr;
}
