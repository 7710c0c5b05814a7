// The locale table and GetLocaleInfoW. The values are those the platform
// gives for each locale's defaults (no user overrides exist here).
#include "platform/win/locale.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

constexpr LCID EnglishUnitedStates = 1033;

// clang-format off
constexpr std::array<mvlocaleinfo, 62> LocaleTable = {{
    // The first entry of each language is its main locale.
    {1033,  "en_US", u".", u",", u"ENU", false, 1252},
    {2057,  "en_GB", u".", u",", u"ENG", false, 1252},
    {3081,  "en_AU", u".", u",", u"ENA", false, 1252},
    {4105,  "en_CA", u".", u",", u"ENC", false, 1252},
    {5129,  "en_NZ", u".", u",", u"ENZ", false, 1252},
    {6153,  "en_IE", u".", u",", u"ENI", false, 1252},
    {16393, "en_IN", u".", u",", u"ENN", false, 1252},
    {1031,  "de_DE", u",", u";", u"DEU", false, 1252},
    {3079,  "de_AT", u",", u";", u"DEA", false, 1252},
    {2055,  "de_CH", u".", u";", u"DES", false, 1252},
    {1036,  "fr_FR", u",", u";", u"FRA", false, 1252},
    {2060,  "fr_BE", u",", u";", u"FRB", false, 1252},
    {3084,  "fr_CA", u",", u";", u"FRC", false, 1252},
    {4108,  "fr_CH", u".", u";", u"FRS", false, 1252},
    {3082,  "es_ES", u",", u";", u"ESN", false, 1252},
    {1034,  "es_ES@traditional", u",", u";", u"ESP", false, 1252},
    {2058,  "es_MX", u".", u",", u"ESM", false, 1252},
    {1040,  "it_IT", u",", u";", u"ITA", false, 1252},
    {2064,  "it_CH", u".", u";", u"ITS", false, 1252},
    {1043,  "nl_NL", u",", u";", u"NLD", false, 1252},
    {2067,  "nl_BE", u",", u";", u"NLB", false, 1252},
    {2070,  "pt_PT", u",", u";", u"PTG", false, 1252},
    {1046,  "pt_BR", u",", u";", u"PTB", false, 1252},
    {1053,  "sv_SE", u",", u";", u"SVE", false, 1252},
    {1030,  "da_DK", u",", u";", u"DAN", false, 1252},
    {1044,  "nb_NO", u",", u";", u"NOR", false, 1252},
    {1035,  "fi_FI", u",", u";", u"FIN", false, 1252},
    {1039,  "is_IS", u",", u";", u"ISL", false, 1252},
    {1027,  "ca_ES", u",", u";", u"CAT", false, 1252},
    {1057,  "id_ID", u",", u";", u"IND", false, 1252},
    {1086,  "ms_MY", u".", u",", u"MSL", false, 1252},
    {1045,  "pl_PL", u",", u";", u"PLK", false, 1250},
    {1029,  "cs_CZ", u",", u";", u"CSY", false, 1250},
    {1051,  "sk_SK", u",", u";", u"SKY", false, 1250},
    {1038,  "hu_HU", u",", u";", u"HUN", false, 1250},
    {1060,  "sl_SI", u",", u";", u"SLV", false, 1250},
    {1050,  "hr_HR", u",", u";", u"HRV", false, 1250},
    {1048,  "ro_RO", u",", u";", u"ROM", false, 1250},
    {1049,  "ru_RU", u",", u";", u"RUS", false, 1251},
    {1058,  "uk_UA", u",", u";", u"UKR", false, 1251},
    {1026,  "bg_BG", u",", u";", u"BGR", false, 1251},
    {1032,  "el_GR", u",", u";", u"ELL", false, 1253},
    {1055,  "tr_TR", u",", u";", u"TRK", false, 1254},
    {1037,  "he_IL", u".", u",", u"HEB", true,  1255},
    {1025,  "ar_SA", u".", u";", u"ARA", true,  1256},
    {3073,  "ar_EG", u".", u";", u"ARE", true,  1256},
    {14337, "ar_AE", u".", u";", u"ARU", true,  1256},
    {1056,  "ur_PK", u".", u";", u"URD", true,  1256},
    {1061,  "et_EE", u",", u";", u"ETI", false, 1257},
    {1062,  "lv_LV", u",", u";", u"LVI", false, 1257},
    {1063,  "lt_LT", u",", u";", u"LTH", false, 1257},
    {1066,  "vi_VN", u",", u";", u"VIT", false, 1258},
    {1041,  "ja_JP", u".", u",", u"JPN", false, 932},
    {1042,  "ko_KR", u".", u",", u"KOR", false, 949},
    {2052,  "zh_CN", u".", u",", u"CHS", false, 936},
    {1028,  "zh_TW", u".", u",", u"CHT", false, 950},
    {3076,  "zh_HK", u".", u",", u"ZHH", false, 950},
    {1054,  "th_TH", u".", u",", u"THA", false, 874},
    {1081,  "hi_IN", u".", u",", u"HIN", false, 0},
    {1094,  "pa_IN", u".", u",", u"PAN", false, 0},
    {1098,  "te_IN", u".", u",", u"TEL", false, 0},
    {1097,  "ta_IN", u".", u",", u"TAM", false, 0},
}};
// clang-format on

// The innermost active mvscopedlocale; scopes nest.
const mvscopedlocale* activeScope = nullptr;

const mvlocaleinfo* FindInTable(LCID locale) {
    auto found = std::find_if(LocaleTable.begin(), LocaleTable.end(),
                              [locale](const mvlocaleinfo& info) { return info.id == locale; });
    return found != LocaleTable.end() ? &*found : nullptr;
}

// The locale name that governs numbers, in POSIX precedence.
std::string_view ProcessLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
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
    if (size == 0) {
        return needed;
    }
    if (data == nullptr || size < needed) {
        return 0;
    }
    std::copy(text.begin(), text.end(), data);
    data[text.size()] = u'\0';
    return needed;
}

int CopySignature(const mvlocaleinfo& info, LPWSTR data, int size) {
    constexpr int units = sizeof(LOCALESIGNATURE) / sizeof(WCHAR);
    if (size == 0) {
        return units;
    }
    if (data == nullptr || size < units) {
        return 0;
    }
    LOCALESIGNATURE signature = {};
    if (info.rightToLeft) {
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
    const mvlocaleinfo* custom = mvscopedlocale::FindCustom(locale);
    return custom != nullptr ? custom : FindInTable(locale);
}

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
    auto byLanguage =
        std::find_if(LocaleTable.begin(), LocaleTable.end(), [language](const mvlocaleinfo& info) {
            return info.posixName.substr(0, info.posixName.find('_')) == language;
        });
    return byLanguage != LocaleTable.end() ? byLanguage->id : EnglishUnitedStates;
}

LCID GetUserDefaultLCID() {
    LCID scoped = mvscopedlocale::ActiveLocale();
    if (scoped != 0) {
        return scoped;
    }
    // Every character class and number the text scanners read asks for the
    // separators, so the table walk is done once per locale name.
    thread_local std::string lastName;
    thread_local LCID lastLocale = LocaleFromPosixName({});
    const std::string_view name = ProcessLocaleName();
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
    switch (type & ~LOCALE_NOUSEROVERRIDE) {
    case LOCALE_SDECIMAL:
        return CopyText(info->decimalSeparator, data, size);
    case LOCALE_SLIST:
        return CopyText(info->listSeparator, data, size);
    case LOCALE_SABBREVLANGNAME:
        return CopyText(info->abbreviatedLanguage, data, size);
    case LOCALE_IDEFAULTANSICODEPAGE: {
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
    return std::u16string(info != nullptr ? info->decimalSeparator : u".");
}

std::u16string GetUserLanguageAbbreviation() {
    const int size = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, nullptr, 0);
    if (size <= 1) {
        return {};
    }
    std::u16string text(static_cast<size_t>(size), u'\0');
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, text.data(), size) != size) {
        return {};
    }
    text.resize(static_cast<size_t>(size - 1));
    const auto isAsciiLetter = [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    return std::all_of(text.begin(), text.end(), isAsciiLetter) ? text : std::u16string();
}

mvscopedlocale::mvscopedlocale(LCID locale) : locale_(locale), previous_(activeScope) {
    activeScope = this;
}

mvscopedlocale::mvscopedlocale(const mvlocaleinfo& custom)
    : locale_(custom.id), hasCustom_(true), custom_(custom), previous_(activeScope) {
    activeScope = this;
}

// Scopes end in the reverse order of their start.
mvscopedlocale::~mvscopedlocale() {
    activeScope = previous_;
}

LCID mvscopedlocale::ActiveLocale() {
    return activeScope != nullptr ? activeScope->locale_ : 0;
}

const mvlocaleinfo* mvscopedlocale::FindCustom(LCID locale) {
    for (const mvscopedlocale* scope = activeScope; scope != nullptr; scope = scope->previous_) {
        if (scope->hasCustom_ && scope->custom_.id == locale) {
            return &scope->custom_;
        }
    }
    return nullptr;
}
