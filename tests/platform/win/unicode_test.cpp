/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, with well-formed and
 * ill-formed input, and the length count of UTF-16 strings.
 */
#include "platform/win/unicode.h"

#include <gtest/gtest.h>

TEST(Unicode, RoundTripsAcrossTheWholeRange) {
    // U+1D465 lies above U+FFFF, so it takes a surrogate pair in UTF-16 and four bytes in UTF-8.
    const std::u16string text = u"a\u00e9\u03c0\u2264\uF10C\U0001D465z";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToUtf8(u"\u03c0"), "\xCF\x80");
}

TEST(Unicode, IllFormedInputBecomesReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToUtf16("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xC0\x80"), u"\uFFFD");     // overlong zero
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD"); // encoded surrogate
}

TEST(Unicode, WideLengthOfNullIsZero) {
    EXPECT_EQ(WideLength(nullptr), 0u);
    EXPECT_EQ(WideLength(u"abc"), 3u);
}
