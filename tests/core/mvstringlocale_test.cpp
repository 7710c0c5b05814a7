/*
 * Checks how separators, writing direction and code page conversion depend on the user locale and
 * the language module. The locale is replaced with mvscopedlocale, and the module with
 * mvscopedlanguagemodule around an mvtestlanguagemodule that holds a few chosen strings.
 * Right-to-left interface behaviour needs both settings, so those tests combine the two and then
 * follow the effect into list separators and mvequationstring.
 */
#include "core/mvstringlocale.h"

#include <gtest/gtest.h>

#include "core/mvequationstring.h"
#include "mvtestlanguagemodule.h"
#include "platform/win/locale.h"
#include "platform/win/resource.h"
#include "support/mvtestlocales.h"

namespace {

struct SeparatorCase {
    const char16_t* decimal;
    const char16_t* list;
    const char16_t* expected;
};

TEST(mvstringlocaleTest, ListSeparatorAvoidsTheDecimalSeparator) {
    const SeparatorCase cases[] = {
        {u".", u",", u","},   {u",", u";", u";"}, {u",", u",", u";"}, // equal: ";"
        {u";", u";", u","},                                           // equal and ";": ","
        {u".", u"::", u"::"},
    };
    for (const SeparatorCase& c : cases) {
        const mvlocaleinfo custom{9998, "xx_XX", c.decimal, c.list, u"XXX", false, 1252};
        mvscopedlocale locale(custom);
        // Filled with "x" so that a result written without its terminator would show up in the
        // comparison.
        WCHAR separator[ListSeparatorCapacity] = {u'x', u'x', u'x', u'x', u'x'};
        const int written = GetListSeparator(separator, LOCALE_USER_DEFAULT);
        EXPECT_EQ(std::u16string_view(separator), std::u16string_view(c.expected));
        // The returned count includes the terminator: 2 for ",", 3 for "::".
        EXPECT_EQ(written, static_cast<int>(std::u16string_view(c.expected).size()) + 1);
    }
}

TEST(mvstringlocaleTest, ListSeparatorOfAnotherLocale) {
    mvscopedlocale locale(English);
    // A locale given by id is answered with its own separators, although English is the user
    // locale.
    EXPECT_EQ(GetListSeparator(German), mvstring(u";"));
    EXPECT_EQ(GetListSeparator(LOCALE_USER_DEFAULT), mvstring(u","));
    EXPECT_EQ(GetDecimalSeparator(German), mvstring(u","));
}

TEST(mvstringlocaleTest, RightToLeftNeedsTheLanguageModule) {
    EXPECT_FALSE(IsRightToLeft()); // the library's own strings say "LTR"
    EXPECT_TRUE(IsRightToLeftLocale(Arabic));
    EXPECT_FALSE(IsRightToLeftLocale(English));
    EXPECT_FALSE(IsRightToLeftLocale(0x7777)); // unknown locale

    mvtestlanguagemodule rtl({{17000, u"RTL"}});
    // Has an entry, but not 17000, the one that decides the direction; the answer must then be
    // left to right.
    mvtestlanguagemodule missing({{17001, u"RTL"}});
    ASSERT_NE(rtl.Handle(), nullptr);
    {
        mvscopedlanguagemodule language(rtl.Handle());
        EXPECT_TRUE(IsRightToLeft());
        mvscopedlocale english(English);
        // The module alone is not enough. The Arabic locale declared next takes over from the
        // English one and completes the condition.
        EXPECT_FALSE(IsRightToLeftInterface());
        mvscopedlocale arabic(Arabic);
        EXPECT_TRUE(IsRightToLeftInterface());
    }
    mvscopedlanguagemodule language(missing.Handle());
    EXPECT_FALSE(IsRightToLeft());
}

TEST(mvstringlocaleTest, RightToLeftInterfaceUsesTheArabicComma) {
    mvtestlanguagemodule rtl({{17000, u"RTL"}});
    mvscopedlanguagemodule language(rtl.Handle());
    mvscopedlocale arabic(Arabic);
    WCHAR separator[ListSeparatorCapacity] = {};
    // One unit for the Arabic comma and one for the terminator. German would have given ";".
    EXPECT_EQ(GetListSeparator(separator, German), 2); // the locale argument is not consulted
    EXPECT_EQ(std::u16string_view(separator), u"\u060C");

    // Small powers carry a right-to-left mark.
    mvequationstring text(u"y=x^2+1");
    text.TidyMathText(mvequationstring::TidyAll);
    EXPECT_EQ(text.View(), u"y=x²\u200F+1");

    // Arguments end at the Arabic comma.
    mvequationstring list(u"sin x\u060C cos x");
    // The Arabic comma has to be recognised as the end of the first argument; sin would otherwise
    // take in the rest of the text.
    list.ToInternalForm();
    EXPECT_EQ(list.GetInternalForm(), mvstring(u"SIN(x)\u060CCOS(x)"));
}

TEST(mvstringlocaleTest, AnsiCodePageConversion) {
    struct CodePageCase {
        UINT codePage;
        std::string narrow;
        std::u16string wide;
    };
    const CodePageCase cases[] = {
        {1252, "x\xA4\xC0\x80", u"x\u00A4\u00C0\u20AC"},
        {1251, "\xC0", u"\u0410"},
        {1256, "\xC7", u"\u0627"},
        {65001, "\xCF\x80", u"π"},
        {12345, "\xE9", u"é"},    // an unknown code page converts as 1252
        {932, "a\\~", u"a\\~"},   // ASCII as it is, in a double-byte code page too
        {500, "\x41", u"\u00A0"}, // but not in a code page that does not take ASCII
    };
    for (const CodePageCase& c : cases) {
        SCOPED_TRACE(c.codePage);
        // Each row is checked in both directions, so it may hold only bytes and characters that
        // map to each other one to one.
        EXPECT_EQ(AnsiToWide(c.narrow, c.codePage), c.wide);
        EXPECT_EQ(WideToAnsi(c.wide, c.codePage), c.narrow);
    }
    // What the code page cannot hold becomes "?", the rest goes on.
    EXPECT_EQ(WideToAnsi(u"aπb", 1252), "a?b");
    // Byte 81 has no character in 1252. The literal is split because "b" is a hex digit and would
    // be read as part of the escape.
    EXPECT_EQ(AnsiToWide("a\x81"
                         "b",
                         1252),
              u"a?b");
    EXPECT_EQ(AnsiToWide("", 1252), u"");

    mvscopedlocale russian(1049);
    EXPECT_EQ(GetThreadAnsiCodePage(), 1251u);
}

} // namespace
