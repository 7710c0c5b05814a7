/*
 * Exercises the mvstring text class through its public methods: inline and shared storage,
 * building from texts and numbers, appending, searching, editing and loading from string
 * resources. Texts of up to seven UTF-16 units stay inside the object, while longer ones live in a
 * heap block that copies share until one of them changes. Tests that care about heap use install
 * mvscopedallocator, which sends block requests through the static state of mvrecordingallocator;
 * tests that depend on the decimal separator install an mvscopedlocale. Both take effect at their
 * declaration, so the place of that line decides which operations they touch.
 */
#include "core/mvstring.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "mvtestlanguagemodule.h"
#include "platform/win/locale.h"
#include "resources/mvresources.h"
#include "support/mvtestlocales.h"

namespace {

constexpr LCID EnglishUnitedStates = 1033;

// Records the size of every block asked for; fails every request while
// failing is set.
struct mvrecordingallocator {
    // Static, because SetBlockAllocator is given a plain function, which has no object to keep
    // per-test data in. Each new mvscopedallocator clears the list and sets the flag afresh.
    static inline std::vector<size_t> requests;
    static inline bool failing = false;
    static void* Allocate(size_t bytes) {
        // Recorded before the outcome is decided, so refused requests appear in the list as well.
        requests.push_back(bytes);
        return failing ? nullptr : std::malloc(bytes);
    }
};

// Installs the recording allocator for one scope. The allocator found on entry is kept and put
// back by the destructor, so scopes nested in one another unwind in reverse order.
class mvscopedallocator {
public:
    explicit mvscopedallocator(bool failing)
        : previous_(mvstring::SetBlockAllocator(&mvrecordingallocator::Allocate)) {
        mvrecordingallocator::requests.clear();
        mvrecordingallocator::failing = failing;
    }
    ~mvscopedallocator() { mvstring::SetBlockAllocator(previous_); }

private:
    mvstring::BlockAllocator previous_;
};

// What the C library's printf writes in the "C" locale (the test programs
// never change the process locale).
std::u16string CFormat(const char* format, double value, int precision = -1) {
    char buffer[512];
    // Format and precision have to agree: "%.*G" consumes an int before the double and needs a
    // precision of zero or more, while plain "%G" goes with the default of -1. A mismatch would
    // make snprintf read the wrong arguments.
    if (precision >= 0) {
        std::snprintf(buffer, sizeof buffer, format, precision, value);
    } else {
        std::snprintf(buffer, sizeof buffer, format, value);
    }
    // Widens char by char, which is correct because number texts in the "C" locale are pure ASCII.
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

TEST(MvstringStorage, SevenCharactersInlineEightInABlockOfExactSize) {
    mvscopedallocator recording(false);
    mvstring seven(u"abcdefg");
    EXPECT_TRUE(seven.IsInline());
    EXPECT_TRUE(mvrecordingallocator::requests.empty());

    mvstring eight(u"abcdefgh");
    EXPECT_FALSE(eight.IsInline());
    EXPECT_EQ(eight.GetShareCount(), 1);
    ASSERT_EQ(mvrecordingallocator::requests.size(), 1u);
    // Eight units take 16 bytes; the other 6 are what a block needs beside its text. An allocation
    // rounded up for growth would fail here.
    EXPECT_EQ(mvrecordingallocator::requests[0], 22u);
    EXPECT_EQ(eight, u"abcdefgh");
}

TEST(MvstringStorage, CopySharesTheBlockAndOutlivesNothing) {
    mvstring original(u"0123456789");
    {
        mvstring copy(original);
        // Compares the pointers, not the characters: both objects must refer to the same block.
        EXPECT_EQ(copy.GetText(), original.GetText());
        EXPECT_EQ(original.GetShareCount(), 2);
        mvstring assigned;
        assigned = original;
        // Original, copy and assigned make three holders. Leaving the scope destroys two of them,
        // and the count has to fall back to one.
        EXPECT_EQ(original.GetShareCount(), 3);
    }
    EXPECT_EQ(original.GetShareCount(), 1);
    EXPECT_EQ(original, u"0123456789");
}

// Each editing method must give the string a block of its own before it writes. The text has 11
// units, too many for the inline buffer, so every copy here begins by sharing.
TEST(MvstringStorage, ChangingACopyLeavesTheOriginalIntact) {
    const mvstring original(u"shared text");
    mvstring appended(original);
    appended += mvstring(u"!");
    mvstring replaced(original);
    replaced.Replace(u"text", u"word");
    mvstring inserted(original);
    inserted.Insert(u">", 0);
    mvstring deleted(original);
    deleted.Delete(0, 7);
    mvstring lowered(original);
    // Lowering needs a source with capitals, since on the lowercase original a write into the
    // shared block would go unnoticed.
    mvstring upper(u"SHARED TEXT");
    mvstring upperCopy(upper);
    upperCopy.MakeLowerAscii();

    EXPECT_EQ(original, u"shared text");
    EXPECT_EQ(original.GetShareCount(), 2); // only `lowered` still shares it
    EXPECT_EQ(appended, u"shared text!");
    EXPECT_EQ(replaced, u"shared word");
    EXPECT_EQ(inserted, u">shared text");
    EXPECT_EQ(deleted, u"text");
    EXPECT_EQ(upperCopy, u"shared text");
    EXPECT_EQ(upper, u"SHARED TEXT");
}

TEST(MvstringStorage, MoveTakesTheBlockAndEmptiesTheSource) {
    mvstring source(u"a text in a block");
    // Kept to show that the move hands over the block itself: the same address turns up in the new
    // owner, and the share count stays at one.
    const WCHAR* text = source.GetText();
    mvstring moved(std::move(source));
    EXPECT_EQ(moved.GetText(), text);
    EXPECT_EQ(moved.GetShareCount(), 1);
    EXPECT_TRUE(source.IsEmpty()); // NOLINT(bugprone-use-after-move): the moved-from state is defined
    mvstring target(u"short");
    target = std::move(moved);
    EXPECT_EQ(target, u"a text in a block");
}

TEST(MvstringConstruction, TextsAndCounts) {
    // A zero unit ends the text even when the count reaches past it, so four units of this array
    // give "ab".
    const WCHAR withZero[] = {u'a', u'b', u'\0', u'c'};
    EXPECT_TRUE(mvstring(static_cast<const WCHAR*>(nullptr)).IsEmpty());
    // A null pointer gives the empty text whatever count comes with it, and a negative count does
    // the same for a valid pointer.
    EXPECT_TRUE(mvstring(nullptr, 5).IsEmpty());
    EXPECT_TRUE(mvstring(u"abc", -1).IsEmpty());
    EXPECT_EQ(mvstring(u"abcdefghij", 7), u"abcdefg");
    // The storage follows the units taken, not the length of the source: 7 of 10 units still fit
    // inline.
    EXPECT_TRUE(mvstring(u"abcdefghij", 7).IsInline());
    EXPECT_EQ(mvstring(u"abcdefghij", 9), u"abcdefghi");
    EXPECT_EQ(mvstring(withZero, 4), u"ab");
    EXPECT_EQ(mvstring(std::u16string_view(withZero, 4)), u"ab");
    EXPECT_EQ(mvstring(u'x'), u"x");
    EXPECT_TRUE(mvstring(u'\0').IsEmpty());
    EXPECT_EQ(mvstring::FromUtf8("π ≤ 2"), u"π ≤ 2");
    EXPECT_EQ(mvstring(u"Größe").ToUtf8(), "Größe");
}

TEST(MvstringConstruction, IntegersAsPrintfWritesThem) {
    EXPECT_EQ(mvstring(0), u"0");
    EXPECT_EQ(mvstring(-42), u"-42");
    EXPECT_EQ(mvstring(INT_MIN), u"-2147483648");
    // The expected value presumes a 64-bit long.
    EXPECT_EQ(mvstring(LONG_MAX), u"9223372036854775807");
    EXPECT_EQ(mvstring(-7L), u"-7");
}

TEST(MvstringConstruction, DoublesMatchPrintfInTheCLocale) {
    // English writes "." as its decimal separator, as the "C" locale does, so the results can be
    // compared with snprintf unit by unit.
    mvscopedlocale english(EnglishUnitedStates);
    // The values sit around the points where %G changes its form. With the default 6 digits,
    // 100000.0 prints in full and 1000000.0 as 1E+06; likewise 0.0001 stays fixed and 0.00001
    // becomes 1E-05. Negative zero and infinity are covered too.
    const double values[] = {1e-5,     123456789.0,   1.0 / 3.0,   2.5,    0.0,     -0.0,
                             100000.0, 1000000.0,     999999.5,    0.0001, 0.00001, -2.5e-10,
                             1e300,    6.02214076e23, -123.456789, 7.0,    1e15,    HUGE_VAL};
    for (double value : values) {
        EXPECT_EQ(mvstring(value), CFormat("%G", value)) << value;
        for (int precision : {1, 3, 10, 17, 42}) {
            EXPECT_EQ(mvstring(value, precision), CFormat("%.*G", value, precision))
                << value << " with precision " << precision;
        }
    }
    EXPECT_EQ(mvstring(1e-5), u"1E-05");
    EXPECT_EQ(mvstring(123456789.0), u"1.23457E+08");
    EXPECT_EQ(mvstring(1.0 / 3.0), u"0.333333");
    EXPECT_EQ(mvstring(3.14159, 3), u"3.14");
    EXPECT_EQ(mvstring(std::numeric_limits<double>::quiet_NaN()), u"NAN");
}

// Texts longer than the 49 units a number text can hold come at the most
// digits that always fit; shorter ones keep every digit asked for.
TEST(MvstringConstruction, DoublesPrintAtMostFortyNineUnits) {
    mvscopedlocale english(EnglishUnitedStates);
    const double tiny = 6.117957731127291e-89;
    // Asking for 300 digits falls back to 42, the count that fits in the worst case: a sign, 42
    // digits, one separator and a five-unit exponent such as E-300 make 49.
    EXPECT_EQ(mvstring(tiny, 300), CFormat("%.*G", tiny, 42));
    // The fallback applies only when the text really is too long. This number has no sign and a
    // four-unit exponent, so 43 digits + 1 + 4 = 48 units.
    EXPECT_EQ(mvstring(tiny, 43), CFormat("%.*G", tiny, 43)) << "48 units fit";
    EXPECT_EQ(mvstring(1.0 / 3.0, 45), CFormat("%.*G", 1.0 / 3.0, 45)) << "47 units fit";
    // %G drops trailing zeros, so a huge precision does no harm to a short value.
    EXPECT_EQ(mvstring(0.5, 300), u"0.5");
    EXPECT_EQ(mvstring(-1.2345678901234567e-300, 1000), CFormat("%.*G", -1.2345678901234567e-300, 42));
    EXPECT_EQ(mvstring(-1.2345678901234567e-300, 42).GetLength(), 49);

    const mvlocaleinfo longSeparator{60001, "xx_XX", u"<.>", u";", u"XXX", false, 1252};
    mvscopedlocale custom(longSeparator);
    // The digits make room for the separator: 1 sign + 40 digits + 3 + 5 for the exponent = 49.
    EXPECT_EQ(mvstring(-1.2345678901234567e-300, 300).GetLength(), 49) << "40 digits, a three-unit separator";
}

TEST(MvstringConstruction, DoublesUseTheUsersDecimalSeparator) {
    mvscopedlocale german(German);
    EXPECT_EQ(mvstring(2.5), u"2,5");
    EXPECT_EQ(mvstring(1.0 / 3.0), u"0,333333");
    // With a single digit there is no separator to replace; 1.5e-5 on the next line has one.
    EXPECT_EQ(mvstring(1e-5), u"1E-05");
    EXPECT_EQ(mvstring(1.5e-5), u"1,5E-05");
    EXPECT_EQ(mvstring(123456789.0), u"1,23457E+08");
    EXPECT_EQ(mvstring(3.14159, 3), u"3,14");

    const mvlocaleinfo longSeparator{60001, "xx_XX", u"<.>", u";", u"XXX", false, 1252};
    mvscopedlocale custom(longSeparator);
    EXPECT_EQ(mvstring(2.5), u"2<.>5");
}

TEST(MvstringConstruction, HeapExhaustionGivesTheEmptyText) {
    mvscopedallocator failing(true);
    EXPECT_TRUE(mvstring(u"a text too long for the buffer").IsEmpty());
    // Written out, the number is 1.23457E+08, eleven units, so it needs a block just as a long
    // text does.
    EXPECT_TRUE(mvstring(123456789.0).IsEmpty());
    EXPECT_EQ(mvstring(u"short"), u"short");
}

TEST(MvstringAppending, InPlaceWithinTheBufferThenIntoABlock) {
    mvstring text(u"abcd");
    // Four and three units fill the buffer exactly, and the single unit appended next forces the
    // move into a block.
    text += mvstring(u"efg");
    EXPECT_EQ(text, u"abcdefg");
    EXPECT_TRUE(text.IsInline());
    text += u'h';
    EXPECT_EQ(text, u"abcdefgh");
    EXPECT_FALSE(text.IsInline());
    text += u'i';
    EXPECT_EQ(text, u"abcdefghi");
    EXPECT_EQ(text.GetShareCount(), 1);
    EXPECT_EQ((mvstring(u"ab") + mvstring(u"cd")), u"abcd");
}

// Source and target are the same object, so the old units must still be readable while the new
// text is put together.
TEST(MvstringAppending, ToItselfDoubles) {
    mvstring shortText(u"abc");
    shortText += shortText;
    EXPECT_EQ(shortText, u"abcabc");
    // The hard case: 4 + 4 units exceed the buffer, so the text being copied sits in the very
    // storage that is about to give way to a block.
    mvstring crossing(u"abcd");
    crossing += crossing;
    EXPECT_EQ(crossing, u"abcdabcd");
    mvstring longText(u"0123456789");
    longText += longText;
    EXPECT_EQ(longText, u"01234567890123456789");
    EXPECT_EQ(longText.GetShareCount(), 1);
}

TEST(MvstringAppending, SelfAssignmentChangesNothing) {
    mvstring shortText(u"abc");
    mvstring longText(u"0123456789");
    mvstring& shortAlias = shortText;
    mvstring& longAlias = longText;
    // Releasing the old block before taking the new one would free the text here, as both are the
    // same block with a share count of one.
    shortText = shortAlias;
    longText = longAlias;
    EXPECT_EQ(shortText, u"abc");
    EXPECT_EQ(longText, u"0123456789");
    EXPECT_EQ(longText.GetShareCount(), 1);
}

TEST(MvstringAppending, HeapExhaustionLeavesTheTextUnchanged) {
    mvstring text(u"abcdef");
    mvstring shared(u"0123456789");
    mvstring other(shared);
    // Installed after the strings are built; shared and other would otherwise get no block and be
    // empty.
    mvscopedallocator failing(true);
    text += mvstring(u"ghij");
    EXPECT_EQ(text, u"abcdef");
    // Needs no block, because it is the seventh unit. The eighth does need one, is refused, and
    // leaves "abcdefg" in place.
    text += u'g';
    text += u'h';
    EXPECT_EQ(text, u"abcdefg");
    // Writing into the shared block is not an option, so a private copy is needed. When that
    // fails, the string keeps its share and the count stays at two.
    shared += u'!';
    EXPECT_EQ(shared, u"0123456789");
    EXPECT_EQ(shared.GetShareCount(), 2);
}

TEST(MvstringComparison, CaseSensitiveCodeUnitByCodeUnit) {
    EXPECT_EQ(mvstring(u"abc").IsEqual(u"abc"), 1);
    EXPECT_EQ(mvstring(u"abc").IsEqual(u"ABC"), 0);
    EXPECT_EQ(mvstring(u"abc").IsEqual(u"abcd"), 0);
    EXPECT_EQ(mvstring(u"abc").IsDifferent(u"abc"), 0);
    EXPECT_EQ(mvstring(u"").IsDifferent(u"a"), 1);
    EXPECT_TRUE(mvstring(u"0123456789") == mvstring(u"0123456789"));
}

TEST(MvstringSearching, Mid) {
    struct {
        int first, last;
        // Both bounds are inclusive zero-based indexes, so 2..3 picks "cd". A bound outside the
        // text gives the empty text instead of being cut to fit, as 3..9 shows.
        std::u16string_view expected;
    } cases[] = {{0, 5, u"abcdef"}, {2, 3, u"cd"}, {5, 5, u"f"}, {2, 1, u""},
                 {6, 6, u""},       {0, 6, u""},   {-1, 2, u""}, {3, 9, u""}};
    const mvstring text(u"abcdef");
    for (const auto& c : cases) {
        EXPECT_EQ(text.Mid(c.first, c.last), c.expected) << c.first << ".." << c.last;
    }
}

TEST(MvstringSearching, FindAndCount) {
    const mvstring text(u"abcabcab");
    EXPECT_EQ(text.Find(u"ab", 0), 0);
    EXPECT_EQ(text.Find(u"ab", 1), 3);
    EXPECT_EQ(text.Find(u"ab", 7), -1);
    // A start equal to the length of 8 is accepted and finds nothing.
    EXPECT_EQ(text.Find(u"b", 8), -1);
    EXPECT_EQ(text.Find(u"x", 0), -1);
    EXPECT_EQ(text.CountOccurrences(u"ab"), 3);
    // Matches do not overlap: after the one at 0 the count goes on at 2, giving two and not three.
    EXPECT_EQ(mvstring(u"aaaa").CountOccurrences(u"aa"), 2);
    EXPECT_EQ(text.CountOccurrences(u""), 0);
}

TEST(MvstringSearching, Lines) {
    const mvstring text(u"a\r\nb\r\n");
    // Two line breaks make three lines, the last one empty. The empty string counts as one line,
    // and an index out of range gives the empty text.
    EXPECT_EQ(text.CountLines(), 3);
    EXPECT_EQ(text.GetLine(0), u"a");
    EXPECT_EQ(text.GetLine(1), u"b");
    EXPECT_EQ(text.GetLine(2), u"");
    EXPECT_EQ(text.GetLine(3), u"");
    EXPECT_EQ(text.GetLine(-1), u"");
    EXPECT_EQ(mvstring().CountLines(), 1);
    // Only "\r\n" separates lines; a lone "\n" remains part of the line.
    EXPECT_EQ(mvstring(u"one line\n").GetLine(0), u"one line\n");
    EXPECT_EQ(mvstring(u"first\r\nsecond line").GetLine(1), u"second line");
}

TEST(MvstringEditing, Replace) {
    struct {
        // The search goes on behind each replacement and never looks into it. Otherwise "a"
        // replaced by "aa" would not come to an end, and "aaaa" would shrink further than "aa".
        std::u16string_view text, find, with, expected;
    } cases[] = {
        {u"aaaa", u"aa", u"a", u"aa"},
        {u"aa", u"a", u"aa", u"aaaa"},
        {u"x+y+z", u"+", u" plus ", u"x plus y plus z"},
        {u"abc", u"d", u"e", u"abc"},
        {u"abc", u"", u"e", u"abc"},
        {u"1.5;2.5", u".", u"{#lcd#}", u"1{#lcd#}5;2{#lcd#}5"},
        {u"removed", u"removed", u"", u""},
    };
    for (const auto& c : cases) {
        mvstring text(c.text);
        text.Replace(c.find, c.with);
        EXPECT_EQ(text, c.expected) << "replacing in " << mvstring(c.text).ToUtf8();
    }
}

TEST(MvstringEditing, ReplaceGivesATextOfItsOwn) {
    mvstring original(u"nothing to find here");
    mvstring copy(original);
    // Nothing matches, yet the copy must stop sharing: both strings end with a count of one.
    copy.Replace(u"#", u"*");
    EXPECT_EQ(copy.GetShareCount(), 1);
    EXPECT_EQ(original.GetShareCount(), 1);
    EXPECT_EQ(copy, original.View());
}

TEST(MvstringEditing, InsertAndDelete) {
    mvstring text(u"abc");
    EXPECT_EQ(text.Insert(u"XY", 1), 1);
    EXPECT_EQ(text, u"aXYbc");
    // Position 5 is the length, so this appends. One past the end is refused with -1 and changes
    // nothing.
    EXPECT_EQ(text.Insert(u"!", 5), 1);
    EXPECT_EQ(text, u"aXYbc!");
    EXPECT_EQ(text.Insert(u"?", 7), -1);
    EXPECT_EQ(text.Insert(u"?", -1), -1);
    EXPECT_EQ(text, u"aXYbc!");

    mvstring deleted(u"abc");
    // A count that runs past the end is cut to what is left, whereas a start at or past the end is
    // an error.
    EXPECT_EQ(deleted.Delete(1, 100), 1);
    EXPECT_EQ(deleted, u"a");
    struct {
        int start, count;
    } refused[] = {{-1, 1}, {3, 1}, {1, -1}};
    for (const auto& c : refused) {
        mvstring unchanged(u"abc");
        EXPECT_EQ(unchanged.Delete(c.start, c.count), -1) << c.start << "," << c.count;
        EXPECT_EQ(unchanged, u"abc");
    }
    mvstring middle(u"0123456789");
    EXPECT_EQ(middle.Delete(2, 5), 1);
    EXPECT_EQ(middle, u"01789");
    // Five units remain of ten, so the text returns from its block to the buffer.
    EXPECT_TRUE(middle.IsInline());
}

TEST(MvstringEditing, MakeLowerAsciiTouchesOnlyAsciiLetters) {
    mvstring text(u"ÄBC-Déf 12 XYZ");
    EXPECT_EQ(text.MakeLowerAscii(), 1);
    EXPECT_EQ(text, u"Äbc-déf 12 xyz");
}

TEST(MvstringNumbers, IsUnsignedNumberFollowsTheDecimalSeparator) {
    {
        mvscopedlocale english(EnglishUnitedStates);
        // The test is about which characters occur, not about the form of a number: the empty text
        // passes, and so does one with two separators.
        EXPECT_EQ(mvstring().IsUnsignedNumber(), 1);
        EXPECT_EQ(mvstring(u"1.5").IsUnsignedNumber(), 1);
        EXPECT_EQ(mvstring(u"1.2.3").IsUnsignedNumber(), 1);
        EXPECT_EQ(mvstring(u"-1").IsUnsignedNumber(), 0);
        EXPECT_EQ(mvstring(u"1,5").IsUnsignedNumber(), 0);
        EXPECT_EQ(mvstring(u"1e5").IsUnsignedNumber(), 0);
    }
    mvscopedlocale german(German);
    EXPECT_EQ(mvstring(u"1,5").IsUnsignedNumber(), 1);
    EXPECT_EQ(mvstring(u"1.5").IsUnsignedNumber(), 0);
}

TEST(MvstringLoading, BuiltInStrings) {
    mvstring text(u"default");
    EXPECT_EQ(text.LoadString(65332, GetLibraryInstance()), 1);
    EXPECT_EQ(text, u"Unable to create axis object");
    // A negative id stands for its low 16 bits: 65536 - 204 = 65332, the same entry as above.
    EXPECT_EQ(text.LoadString(-204, GetLibraryInstance()), 1);
    EXPECT_EQ(text, u"Unable to create axis object");
    EXPECT_EQ(text.LoadString(4000, GetLibraryInstance()), 1);
    EXPECT_EQ(text, u"Mirovanta Error");
}

TEST(MvstringLoading, UnknownIdsLeaveTheTextUnchanged) {
    mvstring text(u"default");
    EXPECT_EQ(text.LoadString(64999, GetLibraryInstance()), mvstring::LoadFailed);
    // One past the 16-bit range on either side; neither id may wrap round to an entry.
    EXPECT_EQ(text.LoadString(65536, GetLibraryInstance()), mvstring::LoadFailed);
    EXPECT_EQ(text.LoadString(-65537, GetLibraryInstance()), mvstring::LoadFailed);
    EXPECT_EQ(text.LoadString(4000, nullptr), mvstring::LoadFailed);
    EXPECT_EQ(text, u"default");
}

TEST(MvstringLoading, NegativeIdsLoadTheirLow16Bits) {
    const std::u16string longText(1200, u'x');
    // The ids are the 16-bit images of the negative ones: -100 gives 65436, -1 gives 65535 and
    // -65536 gives 0.
    mvtestlanguagemodule module({{0, u"entry zero"}, {65436, u"code -100"}, {65535, u"last"}, {7, longText}});
    ASSERT_NE(module.Handle(), nullptr);
    mvstring text;
    EXPECT_EQ(text.LoadString(-100, module.Handle()), 1);
    EXPECT_EQ(text, u"code -100");
    EXPECT_EQ(text.LoadString(-65536, module.Handle()), 1);
    EXPECT_EQ(text, u"entry zero");
    EXPECT_EQ(text.LoadString(-1, module.Handle()), 1);
    EXPECT_EQ(text, u"last");
    EXPECT_EQ(text.LoadString(7, module.Handle()), 1);
    // Loading cuts an entry off after 999 units and still reports success.
    EXPECT_EQ(text.GetLength(), 999);
}

// A failed allocation must not cost the string its old text (nor the share
// it holds of another string's block).
TEST(MvstringLoading, AllocationFailureKeepsTheOldText) {
    mvstring text(u"the old text of the string");
    mvstring sharing(text);
    mvscopedallocator failing(true);
    EXPECT_EQ(text.LoadString(65332, GetLibraryInstance()), mvstring::LoadFailed);
    EXPECT_EQ(text, u"the old text of the string");
    EXPECT_EQ(text.GetText(), sharing.GetText());
    EXPECT_EQ(text.GetShareCount(), 2);
    // A short entry needs no block and loads.
    EXPECT_EQ(text.LoadString(17000, GetLibraryInstance()), 1);
    EXPECT_EQ(text, u"LTR");
    // Taking the short text released the share in the old block, leaving sharing as its sole
    // holder.
    EXPECT_EQ(sharing.GetShareCount(), 1);
}

TEST(MvstringObject, NameIsTheTextAndTheReferenceCountStartsAtZero) {
    mvstring text(u"a name of some length");
    EXPECT_EQ(text.GetName(), text.View());
    EXPECT_EQ(text.GetReferenceCount(), 0);
    // The reference count is separate from the share count: a copy shares the block but starts at
    // zero itself.
    EXPECT_EQ(mvstring(text).GetReferenceCount(), 0);
    mvobject plain;
    EXPECT_EQ(plain.GetName(), u"<<Unnamed object>>");
    EXPECT_EQ(plain.GetDescription(), u"<<No Description>>");
    mvstring caption;
    EXPECT_EQ(plain.Edit(nullptr, caption), 1);
}

} // namespace
