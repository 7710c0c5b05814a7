/*
 * Checks how a locale id is found and which values it yields. The POSIX variables choose the
 * user's locale by name, a scoped locale takes precedence over them, and GetLocaleInfoW reads the
 * values of the resulting id. The environment belongs to the whole process, so the tests change it
 * only through an object that undoes the change when it is destroyed.
 */
#include "platform/win/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Sets the locale variables for one test and puts the old ones back.
class mvscopedenvironment {
public:
    mvscopedenvironment(const char* lcAll, const char* lcNumeric, const char* lang) {
        Set("LC_ALL", lcAll);
        Set("LC_NUMERIC", lcNumeric);
        Set("LANG", lang);
    }
    ~mvscopedenvironment() {
        for (auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    // Copies the old value before writing, because setenv may invalidate the pointer that getenv
    // returned. An unset variable is kept as nullopt, so that it is removed again later and not
    // left behind as an empty string.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::u16string LocaleText(LCID locale, LCTYPE type) {
    WCHAR buffer[16] = {};
    const int written = GetLocaleInfoW(locale, type, buffer, 16);
    // The count includes the terminator: "DEU" returns 4 and is cut to 3 units. The failure text
    // equals no expected value, so a failed read cannot pass for an empty one.
    return written > 0 ? std::u16string(buffer, static_cast<size_t>(written - 1)) : u"<failed>";
}

TEST(Locale, PosixNamesFindTheirLocale) {
    // The encoding and the modifier play no part in the match, as in de_AT.UTF-8@euro. The country
    // is not always decisive: fr_LU gives 1036, the same id as fr_FR. An unknown name such as
    // xx_YY ends at 1033.
    struct {
        const char* name;
        LCID expected;
    } cases[] = {
        {"de_DE.UTF-8", 1031}, {"de_AT.UTF-8@euro", 3079},
        {"fr_CA", 3084},       {"fr_LU.UTF-8", 1036},
        {"de", 1031},          {"en_GB.ISO-8859-1", 2057},
        {"ar_SA.UTF-8", 1025}, {"he_IL", 1037},
        {"C", 1033},           {"POSIX", 1033},
        {"C.UTF-8", 1033},     {"", 1033},
        {"xx_YY", 1033},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleFromPosixName(c.name), c.expected) << c.name;
    }
}

TEST(Locale, TheUserLocaleFollowsTheEnvironmentInPosixOrder) {
    {
        mvscopedenvironment environment(nullptr, nullptr, "de_DE.UTF-8");
        EXPECT_EQ(GetUserDefaultLCID(), 1031u);
        EXPECT_EQ(LocaleText(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL), u",");
    }
    {
        mvscopedenvironment environment(nullptr, "fr_FR.UTF-8", "de_DE.UTF-8");
        EXPECT_EQ(GetUserDefaultLCID(), 1036u);
    }
    {
        // LC_ALL beats LC_NUMERIC, which beats LANG, so ja_JP decides here. The scoped locale then
        // wins over all three.
        mvscopedenvironment environment("ja_JP.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8");
        EXPECT_EQ(GetUserDefaultLCID(), 1041u);
        mvscopedlocale scoped(2057);
        EXPECT_EQ(GetUserDefaultLCID(), 2057u);
    }
    mvscopedenvironment none(nullptr, nullptr, nullptr);
    EXPECT_EQ(GetUserDefaultLCID(), 1033u);
}

TEST(Locale, TableValues) {
    struct {
        LCID locale;
        std::u16string_view decimal, list, language, codePage;
    } cases[] = {
        {1033, u".", u",", u"ENU", u"1252"}, {2057, u".", u",", u"ENG", u"1252"},
        {1031, u",", u";", u"DEU", u"1252"}, {1036, u",", u";", u"FRA", u"1252"},
        {1025, u".", u";", u"ARA", u"1256"}, {1037, u".", u",", u"HEB", u"1255"},
        {1049, u",", u";", u"RUS", u"1251"}, {1041, u".", u",", u"JPN", u"932"},
        {1081, u".", u",", u"HIN", u"0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleText(c.locale, LOCALE_SDECIMAL), c.decimal) << c.locale;
        EXPECT_EQ(LocaleText(c.locale, LOCALE_SLIST), c.list) << c.locale;
        EXPECT_EQ(LocaleText(c.locale, LOCALE_SABBREVLANGNAME), c.language) << c.locale;
        // The flag shares one argument with the value's number, so the lookup must still recognise
        // the number with the flag set.
        EXPECT_EQ(LocaleText(c.locale, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_NOUSEROVERRIDE), c.codePage)
            << c.locale;
    }
}

TEST(Locale, SizesAndFailures) {
    EXPECT_EQ(GetLocaleInfoW(1031, LOCALE_SABBREVLANGNAME, nullptr, 0), 4);
    WCHAR small[3] = {u'?', u'?', u'?'};
    EXPECT_EQ(GetLocaleInfoW(1031, LOCALE_SABBREVLANGNAME, small, 3), 0);
    WCHAR exact[4] = {};
    EXPECT_EQ(GetLocaleInfoW(1031, LOCALE_SABBREVLANGNAME, exact, 4), 4);
    EXPECT_EQ(std::u16string(exact), u"DEU");
    EXPECT_EQ(GetLocaleInfoW(9999, LOCALE_SDECIMAL, exact, 4), 0);
    EXPECT_EQ(GetLocaleInfoW(1031, 0x0042 /* a calendar value */, exact, 4), 0);
    // A null buffer is accepted together with size 0, as a question for the length, but not with a
    // real size.
    EXPECT_EQ(GetLocaleInfoW(1031, LOCALE_SDECIMAL, nullptr, 4), 0);
}

// The right-to-left layout bit is bit 123 of the Unicode subset field:
// 0x0800 of the eighth 16-bit unit.
TEST(Locale, FontSignatureCarriesTheRightToLeftBit) {
    for (LCID locale : {1025u, 1037u, 1033u, 1031u}) {
        WCHAR signature[80] = {};
        // The signature is binary data: the count is 16 units with no terminator. Bit 123 is in
        // unit 123 / 16 = 7, at bit 11, and 1 << 11 is 0x0800.
        ASSERT_EQ(GetLocaleInfoW(locale, LOCALE_FONTSIGNATURE, signature, 80), 16) << locale;
        const bool rightToLeft = (signature[7] & 0x0800) != 0;
        EXPECT_EQ(rightToLeft, FindLocaleInfo(locale)->rightToLeft) << locale;
        EXPECT_EQ(rightToLeft, locale == 1025u || locale == 1037u) << locale;
    }
    WCHAR tooSmall[8];
    EXPECT_EQ(GetLocaleInfoW(1025, LOCALE_FONTSIGNATURE, tooSmall, 8), 0);
}

TEST(Locale, ScopesNestAndBringTheirOwnLocales) {
    // The two locales differ in both separators, so each read below shows which scope answered it.
    const mvlocaleinfo commas{60001, "", u",", u",", u"TST", false, 1252};
    const mvlocaleinfo semicolons{60002, "", u";", u";", u"TSU", true, 1252};
    mvscopedlocale outer(1031);
    {
        mvscopedlocale first(commas);
        EXPECT_EQ(GetUserDefaultLCID(), 60001u);
        {
            mvscopedlocale second(semicolons);
            EXPECT_EQ(LocaleText(LOCALE_USER_DEFAULT, LOCALE_SLIST), u";");
            // The outer scope's own locale stays reachable by its id.
            EXPECT_EQ(LocaleText(60001, LOCALE_SLIST), u",");
            EXPECT_EQ(GetUserDecimalSeparator(), u";");
        }
        EXPECT_EQ(GetUserDecimalSeparator(), u",");
    }
    // Leaving a scope brings back the one around it, and the id it brought along is unknown again.
    EXPECT_EQ(GetUserDefaultLCID(), 1031u);
    EXPECT_EQ(FindLocaleInfo(60001), nullptr);
}

} // namespace
