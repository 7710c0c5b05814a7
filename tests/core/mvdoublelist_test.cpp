// Object lists: the shared instance with its cursor, the reference counts it
// keeps, and the operations that move, remove and sort objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mvdoublelist.h"
#include "core/mvstring.h"

namespace {

// An object with a name that counts the live instances.
class listitem : public mvobject {
public:
    explicit listitem(std::u16string name = u"") : name_(std::move(name)) { ++live; }
    ~listitem() override { --live; }
    mvstring GetName() const override { return mvstring(std::u16string_view(name_)); }

    // Raised by the constructor and lowered by the destructor. It is static, so it carries over
    // from test to test, and each test has to bring it back to zero.
    static int live;

private:
    std::u16string name_;
};
int listitem::live = 0;

class DoubleList : public ::testing::Test {
protected:
    // Runs after the test body's own lists and items are destroyed, so a count other than zero
    // here means an object was leaked or destroyed twice.
    void TearDown() override { EXPECT_EQ(listitem::live, 0); }

    // A list holding new items with the given names.
    static mvdoublelist ListOf(std::initializer_list<const char16_t*> names) {
        mvdoublelist list;
        for (const char16_t* name : names) {
            list.GetInstance()->Append(new listitem(name));
        }
        return list;
    }

    // Follows the node links from the head and so leaves the cursor where it was. Each name is
    // followed by a space: a list of a and b gives "a b ", an empty one gives "".
    static std::u16string Names(const mvdoublelist& list) {
        std::u16string names;
        for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            names += node->object->GetName().View();
            names += u' ';
        }
        return names;
    }
};

TEST_F(DoubleList, NewListHasNoCursorAndAWalkDoesNothing) {
    mvdoublelist list;
    mvdoublelistinstance* instance = list.GetInstance();
    EXPECT_EQ(instance->GetCount(), 0);
    EXPECT_EQ(instance->GetCurrentIndex(), -1);
    EXPECT_TRUE(instance->IsAtStart());
    EXPECT_TRUE(instance->IsAtEnd());
    // Moving in an empty list changes the index from -1 to 0 although there is no object to stand
    // on, so a caller has to test IsAtEnd or GetCurrent and not the index.
    list.MoveTo(0);
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    EXPECT_EQ(list.GetCurrent(), nullptr);
    EXPECT_TRUE(list.IsAtEnd());
    EXPECT_TRUE(list.GetName().IsEmpty());
}

// Records store -1 for every empty list, walked or emptied or new, so a
// page saves the same bytes however its empty lists came about.
TEST_F(DoubleList, AnEmptyListIsStoredWithoutACursor) {
    mvdoublelist walked;
    walked.MoveTo(0);
    mvdoublelist emptied;
    emptied.GetInstance()->Append(new listitem);
    emptied.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    mvdoublelist emptiedThenWalked;
    emptiedThenWalked.GetInstance()->Append(new listitem);
    emptiedThenWalked.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    emptiedThenWalked.MoveTo(0);
    for (const mvdoublelist* list : {&walked, &emptied, &emptiedThenWalked}) {
        EXPECT_EQ(list->GetStoredIndex(), -1);
    }
    EXPECT_EQ(mvdoublelist(streamableInit).GetStoredIndex(), -1);
    mvdoublelist full;
    full.GetInstance()->Append(new listitem);
    full.GetInstance()->Append(new listitem);
    full.MoveTo(0);
    EXPECT_EQ(full.GetStoredIndex(), 0);
}

TEST_F(DoubleList, AppendToAnEmptyListPutsTheCursorOnIt) {
    mvdoublelist list;
    auto* item = new listitem(u"a");
    EXPECT_EQ(list.GetInstance()->Append(item), 1);
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    EXPECT_EQ(list.GetCurrent(), item);
    EXPECT_FALSE(list.IsAtStart());
    // IsAtEnd stays false while the cursor stands on the last item and turns true once Next tries
    // to go beyond it. Were it true already, the loop below would make no visit at all.
    EXPECT_FALSE(list.IsAtEnd());
    EXPECT_EQ(item->GetReferenceCount(), 1);
    int visits = 0;
    for (list.MoveTo(0); !list.IsAtEnd(); list.Next()) {
        ++visits;
    }
    EXPECT_EQ(visits, 1);
}

TEST_F(DoubleList, MoveToPastTheEndStopsOnTheLastNode) {
    mvdoublelist list = ListOf({u"a", u"b", u"c"});
    // Index 5 of three items is brought back to 2, but the list counts as at its end, so a loop
    // started there does not visit c. A negative index is brought up to 0.
    list.MoveTo(5);
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    EXPECT_EQ(list.GetName(), mvstring(u"c"));
    EXPECT_TRUE(list.IsAtEnd());
    list.MoveTo(-3);
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    EXPECT_EQ(list.GetName(), mvstring(u"a"));
}

TEST_F(DoubleList, InsertionsPlaceTheCursorOnTheNewNode) {
    mvdoublelist list = ListOf({u"a", u"c"});
    mvdoublelistinstance* instance = list.GetInstance();
    instance->MoveTo(0);
    instance->InsertAfter(new listitem(u"b"));
    EXPECT_EQ(instance->GetCurrentIndex(), 1);
    instance->MoveTo(0);
    instance->InsertBefore(new listitem(u"first"));
    EXPECT_EQ(instance->GetCurrentIndex(), 0);
    instance->MoveLast();
    instance->InsertAfter(new listitem(u"last"));
    EXPECT_EQ(instance->GetCurrentIndex(), 4);
    instance->Prepend(new listitem(u"zero"));
    EXPECT_EQ(Names(list), u"zero first a b c last ");
    EXPECT_EQ(instance->GetAt(3)->GetName(), mvstring(u"b"));
    EXPECT_EQ(instance->GetCurrentIndex(), 0);
    // An index outside the list answers the current object, here "zero" at index 0, and not null
    // or the last one.
    EXPECT_EQ(instance->GetAt(99), instance->GetCurrent());
}

TEST_F(DoubleList, AnObjectInTwoOwningListsGoesWithTheSecond) {
    auto* shared = new listitem(u"shared");
    mvdoublelist first;
    mvdoublelist second;
    first.GetInstance()->Append(shared);
    second.GetInstance()->Append(shared);
    // Each owning list holds one reference to the object. Removal from the first takes the count
    // to 1 and deletes nothing; the second removal takes it to 0 and deletes the object.
    EXPECT_EQ(shared->GetReferenceCount(), 2);
    first.GetInstance()->RemoveObject(shared, mvdoublelistinstance::DeleteUnreferenced);
    EXPECT_EQ(listitem::live, 1);
    EXPECT_EQ(shared->GetReferenceCount(), 1);
    second.GetInstance()->RemoveObject(shared, mvdoublelistinstance::RemoveByFlag);
    EXPECT_EQ(listitem::live, 0);
}

TEST_F(DoubleList, RemovalKeepsTheCursorInPlace) {
    mvdoublelist list = ListOf({u"a", u"b", u"c"});
    mvdoublelistinstance* instance = list.GetInstance();
    instance->MoveTo(1);
    instance->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
    EXPECT_EQ(instance->GetCurrentIndex(), 1);
    EXPECT_EQ(list.GetName(), mvstring(u"c"));
    instance->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
    EXPECT_EQ(instance->GetCurrentIndex(), 0);
    // The cursor has stepped back to a, but the list counts as at its end, so a loop that removes
    // as it goes does not visit a a second time.
    EXPECT_TRUE(instance->IsAtEnd());
    EXPECT_EQ(list.GetName(), mvstring(u"a"));
    instance->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
    EXPECT_EQ(instance->GetCurrentIndex(), -1);
    EXPECT_EQ(listitem::live, 0);
    // Removing from an empty list, or an absent object, changes nothing.
    instance->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
    listitem absent;
    EXPECT_EQ(instance->RemoveObject(&absent, mvdoublelistinstance::RemoveByFlag), 1);
    EXPECT_EQ(instance->GetCount(), 0);
}

TEST_F(DoubleList, ModeZeroNeverDeletes) {
    mvdoublelist list = ListOf({u"a"});
    mvobject* item = list.GetCurrent();
    // The reference is given up but the object is left alive at a count of 0, so the test now owns
    // it and has to delete it.
    list.GetInstance()->RemoveCurrent(mvdoublelistinstance::KeepObject);
    EXPECT_EQ(item->GetReferenceCount(), 0);
    EXPECT_EQ(listitem::live, 1);
    delete item;
}

TEST_F(DoubleList, NonOwningListsLeaveCountsAlone) {
    listitem item(u"held elsewhere");
    {
        mvdoublelist list;
        list.GetInstance()->SetOwnsObjects(false);
        list.GetInstance()->Append(&item);
        EXPECT_EQ(item.GetReferenceCount(), 0);
    }
    EXPECT_EQ(listitem::live, 1);
}

TEST_F(DoubleList, HandlesShareTheirInstance) {
    mvdoublelist first;
    {
        mvdoublelist second = first;
        second.GetInstance()->Append(new listitem(u"x"));
        EXPECT_EQ(first.GetInstance()->GetCount(), 1);
        mvdoublelist third;
        third = second;
        const mvdoublelist& same = third;
        third = same;
        EXPECT_EQ(third.GetInstance(), first.GetInstance());
    }
    EXPECT_EQ(first.GetInstance()->GetCount(), 1);
    EXPECT_EQ(listitem::live, 1);
}

TEST_F(DoubleList, MoveCurrentByPlacesTheObjectAtTheNewPosition) {
    struct Case {
        int32_t from;
        int32_t offset;
        const char16_t* order;
        int32_t index;
    };
    // The target is from plus offset. Target 4, the number of items, is taken as the last place,
    // so 0 by 4 ends at index 3 just like 0 by 3. Other targets outside the list, such as 1 + 4 =
    // 5 or 2 - 3 = -1, change nothing.
    const Case cases[] = {
        {0, 1, u"b a c d ", 1}, {0, 3, u"b c d a ", 3}, {0, 4, u"b c d a ", 3},  {3, -3, u"d a b c ", 0},
        {1, 0, u"a b c d ", 1}, {1, 4, u"a b c d ", 1}, {2, -3, u"a b c d ", 2},
    };
    for (const Case& c : cases) {
        mvdoublelist list = ListOf({u"a", u"b", u"c", u"d"});
        list.MoveTo(c.from);
        list.GetInstance()->MoveCurrentBy(c.offset);
        EXPECT_EQ(Names(list), c.order) << c.from << " by " << c.offset;
        EXPECT_EQ(list.GetCurrentIndex(), c.index) << c.from << " by " << c.offset;
        for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            EXPECT_EQ(node->object->GetReferenceCount(), 1);
        }
    }
}

TEST_F(DoubleList, SortByNameIgnoresCaseAndKeepsTheCursorObject) {
    mvdoublelist list = ListOf({u"b", u"A", u"c", u"a"});
    // The cursor stands on c at index 2, and the sort puts c at index 3, so the cursor follows the
    // object and not the index. A and a compare equal and keep the order they had.
    list.MoveTo(2);
    mvobject* cursorObject = list.GetCurrent();
    list.GetInstance()->SortByName();
    EXPECT_EQ(Names(list), u"A a b c ");
    EXPECT_EQ(list.GetCurrent(), cursorObject);
}

TEST_F(DoubleList, IndexOfSearchesFromTheStartGiven) {
    auto* twice = new listitem(u"t");
    mvdoublelist list = ListOf({u"a"});
    list.GetInstance()->Append(twice);
    list.GetInstance()->Append(new listitem(u"b"));
    list.GetInstance()->Append(twice);
    list.MoveTo(0);
    // The order is a t b t, so t is at 1 and 3. A start of 4, past the last index, gives -1.
    EXPECT_EQ(list.GetInstance()->IndexOf(twice, 0), 1);
    EXPECT_EQ(list.GetInstance()->IndexOf(twice, 2), 3);
    EXPECT_EQ(list.GetInstance()->IndexOf(twice, 4), -1);
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    EXPECT_EQ(twice->GetReferenceCount(), 2);
}

TEST_F(DoubleList, MakeUniqueNameReadsTheNumberAfterThePrefix) {
    // The result is one more than the highest number after the prefix. "Point A" has no number and
    // "Pointer 7" has other letters after the prefix, so 2 counts and 3 follows. Gaps are not
    // filled: 1 and 3 give 4.
    EXPECT_EQ(ListOf({u"Point 2", u"Point A", u"Pointer 7"}).MakeUniqueName(mvstring(u"Point")),
              mvstring(u"Point 3"));
    EXPECT_EQ(ListOf({u"Equation 1", u"Equation 3"}).MakeUniqueName(mvstring(u"Equation")),
              mvstring(u"Equation 4"));
    EXPECT_EQ(mvdoublelist().MakeUniqueName(mvstring(u"Equation")), mvstring(u"Equation 1"));
}

TEST_F(DoubleList, AppendAllSharesTheObjects) {
    mvdoublelist source = ListOf({u"a", u"b"});
    source.MoveTo(1);
    mvdoublelist target;
    target.AppendAll(source);
    EXPECT_EQ(Names(target), u"a b ");
    EXPECT_EQ(source.GetCurrentIndex(), 1);
    EXPECT_EQ(source.GetCurrent()->GetReferenceCount(), 2);
    // A list appended to itself doubles once.
    target.AppendAll(target);
    // The walk has to stop at the node that was last when it began, or it would go on taking the
    // nodes it adds.
    EXPECT_EQ(Names(target), u"a b a b ");
}

TEST_F(DoubleList, AHandleWithoutAnInstanceAnswersEmpty) {
    mvdoublelist handle{streamableInit};
    EXPECT_EQ(handle.GetInstance(), nullptr);
    EXPECT_EQ(handle.GetName(), mvstring(u"<<No List>>"));
    // Being at the end at once keeps a walking loop from reaching for an object that is not there.
    EXPECT_EQ(handle.IsAtEnd(), 1);
    EXPECT_EQ(handle.GetCurrent(), nullptr);
    handle.MoveTo(3);
    handle.Next();
}

} // namespace
