// Constant lists: rescanning owner texts, lookups, the list box items and
// the record with constants shared between lists.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvconstantlistmodel.h"
#include "platform/win/locale.h"

namespace {

// Casts each node's object to mvconstant without a check, so it suits lists that hold constants
// alone. The result keeps list order, so one comparison checks both membership and order.
std::u16string Letters(const mvconstantlist& list) {
    std::u16string letters;
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        letters += static_cast<const mvconstant*>(node->object)->letter;
    }
    return letters;
}

} // namespace

// Each case compares the return code and the letters left in a fresh list. In the first text the
// run "ax" is read letter by letter: a becomes a constant and x is passed over, which gives "abc"
// in order of first use.
TEST(ConstantList, ScansTextsForConstantLetters) {
    struct Case {
        const char16_t* text;
        const char16_t* excluded;
        int result;
        const char16_t* letters;
    };
    const Case cases[] = {
        {u"y = ax\u00B2 + bx + c", u"", mvconstantlist::NEW_CONSTANTS, u"abc"},
        {u"y=sin(x) + k", u"", mvconstantlist::NEW_CONSTANTS, u"k"}, // function names are upper case
        {u"y=e^x", u"", mvconstantlist::NO_CONSTANTS, u""},          // e is a number
        {u"A=pi*r", u"r", mvconstantlist::NO_CONSTANTS, u""},        // pi is a sign; r excluded
        {u"y=x+t", u"", mvconstantlist::NEW_CONSTANTS, u"t"},        // x and y are never constants
        {u"x=cos(t)", u"t", mvconstantlist::NO_CONSTANTS, u""},
        {u"y=\u03B8+\u03BB", u"\u03B8", mvconstantlist::NEW_CONSTANTS, u"\u03BB"},
        {u"y=\u03B8*r", u"", mvconstantlist::NEW_CONSTANTS, u"\u03B8r"},
        {u"", u"", mvconstantlist::NO_CONSTANTS, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(mvstring(c.text).ToUtf8());
        mvconstantlist list;
        EXPECT_EQ(list.UpdateFromText(mvstring(c.text), mvstring(c.excluded), true), c.result);
        EXPECT_EQ(Letters(list), c.letters);
    }
}

// Positions are zero-based indices into the text: in "y=a*x^2+b*x+a" the letter a stands at 2 and
// 12. A rescan finds the same object, leaves its value alone and appends two more positions, so
// the count goes from 2 to 4.
TEST(ConstantList, ScanningAgainKeepsTheConstantsAndRecordsPositions) {
    mvconstantlist list;
    const mvstring text(u"y=a*x^2+b*x+a");
    ASSERT_EQ(list.UpdateFromText(text, mvstring(), true), mvconstantlist::NEW_CONSTANTS);
    mvconstant* a = list.Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->positionCount, 2);
    EXPECT_EQ(a->positions[0], 2);
    EXPECT_EQ(a->positions[1], 12);
    a->value = 4;
    EXPECT_EQ(list.UpdateFromText(text, mvstring(), true), mvconstantlist::KNOWN_CONSTANTS);
    EXPECT_EQ(list.Find(mvstring(u"a")), a);
    EXPECT_EQ(a->value, 4.0);
    EXPECT_EQ(a->positionCount, 4); // positions of earlier scans stay
}

// One new letter is enough for NEW_CONSTANTS, although a was known before. With pruning on, b
// leaves the list, a keeps 3 and c starts at 1.
TEST(ConstantList, EditingAPlusBIntoAPlusCKeepsAAndAddsCWithDefaults) {
    mvconstantlist list;
    list.UpdateFromText(mvstring(u"y=a+b"), mvstring(), true);
    list.Find(mvstring(u"a"))->value = 3;
    EXPECT_EQ(list.UpdateFromText(mvstring(u"y=a+c"), mvstring(), true), mvconstantlist::NEW_CONSTANTS);
    EXPECT_EQ(Letters(list), u"ac");
    EXPECT_EQ(list.Find(mvstring(u"a"))->value, 3.0);
    EXPECT_EQ(list.Find(mvstring(u"c"))->value, 1.0);
}

TEST(ConstantList, WithoutPruningUnusedConstantsStayUnmarked) {
    mvconstantlist list;
    list.UpdateFromText(mvstring(u"y=a+b"), mvstring(), true);
    // With false as the last argument b stays in the list and its used mark drops to 0, so a
    // caller that scans this way has to read the mark to tell leftovers apart.
    list.UpdateFromText(mvstring(u"y=a"), mvstring(), false);
    EXPECT_EQ(Letters(list), u"ab");
    EXPECT_EQ(list.Find(mvstring(u"b"))->used, 0);
    EXPECT_EQ(list.Find(mvstring(u"a"))->used, 1);
}

TEST(ConstantList, PruningKeepsAConstantThatAnotherListHolds) {
    mvconstantlist list;
    list.UpdateFromText(mvstring(u"y=a+b"), mvstring(), true);
    mvconstantlist controller;
    // The second list takes the same object, not a copy, and does so before the rescan. Pruning
    // then drops b from the first list, while this hold keeps the object alive for the checks.
    controller.GetInstance()->Append(list.Find(mvstring(u"b")));
    list.UpdateFromText(mvstring(u"y=a"), mvstring(), true);
    EXPECT_EQ(Letters(list), u"a");
    ASSERT_EQ(controller.GetInstance()->GetCount(), 1);
    EXPECT_EQ(static_cast<mvconstant*>(controller.GetInstance()->GetAt(0))->GetName(), u"b");
}

// A successful lookup leaves the list's cursor on the match, here index 1 because a is at 0, so
// calling Contains changes the current position.
TEST(ConstantList, ContainsComparesWholeNames) {
    mvconstantlist list;
    list.UpdateFromText(mvstring(u"y=a*x+b"), mvstring(), true);
    EXPECT_EQ(list.Contains(mvstring(u"b")), 1);
    EXPECT_EQ(list.GetCurrentIndex(), 1); // the walk stopped on b
    EXPECT_EQ(list.Contains(mvstring(u"c")), 0);
    EXPECT_EQ(list.Contains(mvstring(u"ab")), 0);
    EXPECT_EQ(list.Contains(mvstring()), 0);
}

TEST(ConstantListModel, ItemsShowNameAndDescription) {
    const mvscopedlocale english(0x0409);
    mvconstantlist list;
    list.UpdateFromText(mvstring(u"y=a*x+b"), mvstring(), true);
    list.Find(mvstring(u"a"))->value = 2;
    list.Find(mvstring(u"b"))->familyMode = mvconstant::FAMILY_RANGE_BY_STEP;
    // The list now has three objects but MakeItems returns two items: an entry that is not a
    // constant is skipped, so item index and list index need not agree.
    list.GetInstance()->Append(new mvstring(u"not a constant"));
    const auto items = mvconstantlistmodel::MakeItems(list);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, u"a: 2");
    EXPECT_EQ(items[0].constant, list.Find(mvstring(u"a")));
    EXPECT_EQ(items[1].text, u"b: Min: 0, Max: 10, Step: 1");
    mvconstant empty(u'q');
    empty.familyMode = 9; // no description
    EXPECT_EQ(mvconstantlistmodel::ItemText(empty), u"q");
}

// Records.

TEST(ConstantListRecord, ASharedConstantIsStoredOnceAndSharedAgain) {
    std::stringbuf buffer;
    std::string bytesOfOne;
    {
        mvconstantlist first;
        first.UpdateFromText(mvstring(u"y=a+b"), mvstring(), true);
        first.Find(mvstring(u"a"))->value = 5;
        mvconstantlist second;
        second.GetInstance()->Append(first.Find(mvstring(u"a")));
        mvmemoryoutstream os(&buffer, false);
        WriteEmbeddedObject(os, first);
        const size_t afterFirst = buffer.str().size();
        WriteEmbeddedObject(os, second);
        ASSERT_TRUE(os.good());
        // The second list holds only a's id.
        EXPECT_LT(buffer.str().size() - afterFirst, 64u);
    }
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    mvconstantlist first;
    mvconstantlist second;
    // Both reads use one stream, in the order of the writes. The first record brings the constant
    // itself, and the id in the second can be resolved because of it. The pointer comparison below
    // proves sharing, which equal values would not.
    ASSERT_EQ(ReadEmbeddedObject(is, first), PS_OK);
    ASSERT_EQ(ReadEmbeddedObject(is, second), PS_OK);
    EXPECT_EQ(Letters(first), u"ab");
    ASSERT_EQ(Letters(second), u"a");
    EXPECT_EQ(second.GetInstance()->GetAt(0), first.Find(mvstring(u"a")));
    EXPECT_EQ(first.Find(mvstring(u"a"))->value, 5.0);
}

TEST(ConstantListRecord, APlainStreamKeepsOnlyTheCount) {
    std::stringbuf buffer;
    {
        mvconstantlist list;
        list.UpdateFromText(mvstring(u"y=a+b"), mvstring(), true);
        opstream os(&buffer);
        WriteEmbeddedObject(os, list);
    }
    ipstream is(&buffer);
    mvconstantlist read;
    EXPECT_EQ(ReadEmbeddedObject(is, read), PS_OK);
    EXPECT_EQ(read.GetInstance()->GetCount(), 0);
}

TEST(ConstantListRecord, ACountBeyondTheStreamFails) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        os.writeWord32(1000000);
        os.writeWord32(0);
    }
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    mvconstantlist read;
    // The buffer has eight bytes: a count of 1000000 and one zero word. The streamer is called
    // directly, with version 1, because these bytes are a bare body without an object header.
    EXPECT_LT(mvconstantlist::Streamer(&read).Read(is, 1), 0);
    EXPECT_EQ(read.GetInstance()->GetCount(), 0);
}
