/*
 * Puts a cursor over short texts and checks, after each read or match, the returned 1 or 0, what
 * was stored and where the cursor came to rest. Numbers are read under an English, a German and a
 * made-up locale, since the decimal separator follows the locale that a scoped object sets for the
 * test. The other tests cover words, literal matches, character classes, cursor moves and
 * assignment. A failed read or match mostly leaves the cursor where it was; ReadWord, which passes
 * over leading spaces even when no word follows, is the exception shown here.
 */
#include "core/mvparsingstring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/win/locale.h"
#include "support/mvtestlocales.h"

namespace {

// One text with the expected outcome. The consumed count includes leading spaces: "  -7" gives 4,
// two spaces and two characters. When it is 0 the value column is not looked at.
struct NumberCase {
    const char16_t* text;
    int consumed; // 0: no number
    double value;
};

// Characters consumed and value, for texts the C library's "%lf" would
// misread as well as for the ordinary forms.
const NumberCase PointNumbers[] = {
    {u"2.5x", 3, 2.5},
    {u"x", 0, 0},
    {u"  -7", 4, -7},
    {u"+3", 2, 3},
    {u".5", 2, 0.5},
    {u"5.", 2, 5},
    {u".", 0, 0},
    {u"-", 0, 0},
    {u"- 1", 0, 0},
    {u"2E5x", 3, 2e5},
    {u"1.5e-3)", 6, 1.5e-3},
    {u"2e", 1, 2},  // the e stays: the constant, not an exponent
    {u"2E+", 1, 2}, // no digits after the exponent sign
    {u"2EXP", 1, 2},
    {u"0xa", 1, 0}, // no hexadecimal numbers
    {u"inf", 0, 0},
    {u"nan", 0, 0},
    {u"1,5", 1, 1}, // a comma is not the separator here
    {u"007", 3, 7},
    {u"1e400", 5, HUGE_VAL}, // overflow reads as infinity, as strtod gives it
};

TEST(mvparsingstringTest, ReadNumberFollowsThePointLocale) {
    mvscopedlocale locale(English);
    for (const NumberCase& c : PointNumbers) {
        SCOPED_TRACE(mvstring(c.text).ToUtf8());
        mvparsingstring scan{mvstring(c.text)};
        // A value that no row expects, so a store made on a failed read would show.
        double value = -1234.0;
        EXPECT_EQ(scan.ReadNumber(&value), c.consumed > 0 ? 1 : 0);
        EXPECT_EQ(scan.GetPosition(), c.consumed);
        EXPECT_EQ(value, c.consumed > 0 ? c.value : -1234.0); // untouched when nothing is read
    }
}

TEST(mvparsingstringTest, ReadNumberFollowsTheCommaLocale) {
    mvscopedlocale locale(German);
    // Under the comma locale "2.5x" ends at the point with one character read, while "1,5E2" is
    // 1.5 times 100 over five characters.
    const NumberCase cases[] = {{u"2,5x", 3, 2.5}, {u"2.5x", 1, 2}, {u",25", 3, 0.25}, {u"1,5E2", 5, 150}};
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(mvstring(c.text).ToUtf8());
        mvparsingstring scan{mvstring(c.text)};
        double value = 0;
        EXPECT_EQ(scan.ReadNumber(&value), 1);
        EXPECT_EQ(scan.GetPosition(), c.consumed);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST(mvparsingstringTest, ReadNumberWithALongerSeparator) {
    // The decimal separator has two characters here, so a reader that compares just one would
    // fail.
    static const mvlocaleinfo custom{9999, "xx_XX", u"::", u";", u"XXX", false, 1252};
    mvscopedlocale locale(custom);
    mvparsingstring scan{mvstring(u"3::25:")};
    double value = 0;
    EXPECT_EQ(scan.ReadNumber(&value), 1);
    EXPECT_DOUBLE_EQ(value, 3.25);
    // One digit, two colons and two digits make 5; the single colon left at the end is no
    // separator and is not consumed.
    EXPECT_EQ(scan.GetPosition(), 5);
}

TEST(mvparsingstringTest, ReadWordPassesSpacesAndReadsWordCharacters) {
    mvparsingstring scan{mvstring(u"  SIN(x)")};
    mvstring word;
    EXPECT_EQ(scan.ReadWord(word), 1);
    EXPECT_EQ(word, mvstring(u"SIN"));
    // Two spaces and three letters; the bracket ends the word and stays unread.
    EXPECT_EQ(scan.GetPosition(), 5);

    mvparsingstring bracket{mvstring(u"(x)")};
    // Holds text beforehand, to show that a failed read does not clear the caller's string.
    mvstring untouched(u"keep");
    EXPECT_EQ(bracket.ReadWord(untouched), 0);
    EXPECT_EQ(untouched, mvstring(u"keep"));
    EXPECT_EQ(bracket.GetPosition(), 0);

    // Quotes count as part of a word, like the primes of a name such as y'; the digit ends it.
    mvparsingstring greek{mvstring(u"  αy'\"2")};
    EXPECT_EQ(greek.ReadWord(word), 1);
    EXPECT_EQ(word, mvstring(u"αy'\""));

    mvparsingstring spacesOnly{mvstring(u"   ")};
    EXPECT_EQ(spacesOnly.ReadWord(word), 0);
    EXPECT_EQ(spacesOnly.GetPosition(), 3); // the spaces stay passed over
}

TEST(mvparsingstringTest, MatchTextMovesOnlyOnAMatch) {
    mvparsingstring scan{mvstring(u"MODx")};
    // The literal is one character longer than the text. A match is all or nothing, so the common
    // "MOD" does not move the cursor.
    EXPECT_EQ(scan.MatchText(mvstring(u"MODxy")), 0);
    EXPECT_EQ(scan.GetPosition(), 0);
    // Empty text matches anywhere and moves by nothing.
    EXPECT_EQ(scan.MatchText(mvstring()), 1);
    EXPECT_EQ(scan.GetPosition(), 0);
    EXPECT_EQ(scan.MatchText(mvstring(u"MOD")), 1);
    EXPECT_EQ(scan.GetPosition(), 3);
    EXPECT_EQ(scan.MatchText(mvstring(u"x")), 1);
    EXPECT_EQ(scan.GetPosition(), 4);
}

TEST(mvparsingstringTest, CursorMovesStopAtTheEnds) {
    mvparsingstring scan{mvstring(u"abcdef")};
    scan.SetPosition(3);
    // Five back from 3 would be -2; the cursor stops at 0.
    scan.MoveBack(5);
    EXPECT_EQ(scan.GetPosition(), 0);
    scan.MoveForward(4);
    EXPECT_EQ(scan.GetPosition(), 4);
    scan.MoveForward(2);
    EXPECT_EQ(scan.GetPosition(), 6);
    // Positions run from 0 to the length, so 100 becomes 6, which stands behind the last
    // character.
    scan.SetPosition(100);
    EXPECT_EQ(scan.GetPosition(), 6);
    scan.MoveBack(6);
    EXPECT_EQ(scan.GetPosition(), 0);

    WCHAR c = u'?';
    scan.SetPosition(5);
    EXPECT_EQ(scan.ReadChar(&c), 1);
    EXPECT_EQ(c, u'f');
    EXPECT_EQ(scan.ReadChar(&c), 0);
    // At the end ReadChar overwrites its output with 0, unlike ReadNumber and ReadWord, which
    // leave theirs alone.
    EXPECT_EQ(c, 0);
    EXPECT_EQ(scan.GetPosition(), 6);
}

TEST(mvparsingstringTest, CharacterClasses) {
    struct ClassCase {
        WCHAR character;
        // Either a single character's own code, such as u'+' or 0x221E, or a class constant; the
        // flags are combined with ClassMark.
        uint32_t charClass;
        int matches;
    };
    const ClassCase cases[] = {
        {u'S', mvparsingstring::UpperCaseLetter, 1},
        {u'Σ', mvparsingstring::UpperCaseLetter, 1}, // wide classification
        {u's', mvparsingstring::UpperCaseLetter, 0},
        {u'\'', mvparsingstring::WordCharacter, 1},
        {u'"', mvparsingstring::WordCharacter, 1},
        {u'φ', mvparsingstring::WordCharacter, 1},
        {u'π', mvparsingstring::WordCharacter, 1}, // a lower-case letter
        {u'2', mvparsingstring::WordCharacter, 0},
        {u'(', mvparsingstring::WordCharacter, 0},
        {u'+', u'+', 1}, // a single character, compared exactly
        {u'-', u'+', 0},
        {u'\u221E', 0x221E, 1},
        {u'7', mvparsingstring::ClassMark | mvparsingstring::ClassDigit, 1},
        {u'f', mvparsingstring::ClassMark | mvparsingstring::ClassHexDigit, 1},
        {u'g', mvparsingstring::ClassMark | mvparsingstring::ClassHexDigit, 0},
        {u'\t', mvparsingstring::ClassMark | mvparsingstring::ClassSpace, 1},
        {u'\x01', mvparsingstring::ClassMark | mvparsingstring::ClassControl, 1},
        {u'é', mvparsingstring::ClassMark | mvparsingstring::ClassAscii, 0},
        {u'~', mvparsingstring::ClassMark | mvparsingstring::ClassAscii, 1},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        // The x that follows shows that a match moves by one character, not by a run.
        const WCHAR text[] = {c.character, u'x', 0};
        mvparsingstring scan{mvstring(text)};
        // IsCharClass only asks and must not move the cursor; MatchCharClass gives the same answer
        // and steps on by 1 on a match. That is why the expected position equals the expected
        // result.
        EXPECT_EQ(scan.IsCharClass(c.charClass), c.matches);
        EXPECT_EQ(scan.GetPosition(), 0);
        EXPECT_EQ(scan.MatchCharClass(c.charClass), c.matches);
        EXPECT_EQ(scan.GetPosition(), c.matches);
    }
}

TEST(mvparsingstringTest, NothingMatchesAtTheEnd) {
    mvparsingstring scan{mvstring(u"a")};
    scan.MoveForward(1);
    EXPECT_EQ(scan.MatchCharClass(mvparsingstring::ClassMark | mvparsingstring::ClassControl), 0);
    // A terminating zero would equal class 0 and count as a control character, so the end has to
    // be recognised before any comparison.
    EXPECT_EQ(scan.MatchCharClass(0), 0);
    EXPECT_EQ(scan.GetPosition(), 1);
}

TEST(mvparsingstringTest, AssignmentTakesTextAndCursorIndex) {
    mvparsingstring source{mvstring(u"a longer text")};
    source.SetPosition(4);
    mvparsingstring target{mvstring(u"x")};
    target = source;
    EXPECT_EQ(target.GetPosition(), 4);
    // Both scanners share one text after the assignment, hence the count of 2, while the view
    // still covers the whole text and not just the part behind the cursor.
    EXPECT_EQ(target.GetShareCount(), 2);
    EXPECT_EQ(target.View(), u"a longer text");
}

} // namespace
