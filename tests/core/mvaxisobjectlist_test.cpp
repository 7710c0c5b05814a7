// The page's list of drawn objects: hit testing with its ranking of filled
// regions, selection, show and hide, copies of the selection, and the
// generic list records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/mvaxisobject.h"
#include "core/mvaxisobjectlist.h"
#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// An object that answers a fixed hit code.
class hitnode : public mvaxisobject {
public:
    // The flags are assigned in the body because they belong to the base class, whose members a
    // derived initialiser list cannot set.
    hitnode(const char* name, int code, uint32_t flags = 0) : name_(name), code_(code) {
        flags_ = flags;
        ++live;
    }
    ~hitnode() override { --live; }
    mvstring GetName() const override { return mvstring::FromUtf8(name_); }
    // The point is never looked at, so the tests may pass a null one.
    int HitTest(TPoint*) override { return code_; }

    // Rises in the constructor and falls in the destructor, so zero after a test means that no
    // object leaked.
    static int live;

private:
    std::string name_;
    int code_;
};
int hitnode::live = 0;

class AxisObjectList : public ::testing::Test {
protected:
    void TearDown() override {
        // Assigning an empty list lets go of the objects now; the fixture's own member would be
        // destroyed only after the count below was checked.
        list = mvaxisobjectlist();
        EXPECT_EQ(hitnode::live, 0);
    }

    // Appends objects bottom first: the last one is drawn on top.
    hitnode* Add(const char* name, int code, uint32_t flags = 0) {
        // The list keeps the node alive. The returned pointer is only for looking at it and
        // dangles once the list is replaced.
        auto* node = new hitnode(name, code, flags);
        list.GetInstance()->Append(node);
        return node;
    }

    static std::string NameOf(const mvaxisobject* object) {
        return object != nullptr ? object->GetName().ToUtf8() : "none";
    }

    mvaxisobjectlist list;
};

constexpr uint32_t FILLED = mvaxisobject::FLAG_FILLED;
constexpr uint32_t HIDDEN = mvaxisobject::FLAG_HIDDEN;

TEST_F(AxisObjectList, HitTestRanksFilledRegionsBelowOtherObjects) {
    struct Object {
        const char* name;
        int code;
        uint32_t flags;
    };
    struct Case {
        const char* name;
        std::vector<Object> bottomFirst;
        const char* found;
    };
    // Codes rank hits only where filled regions are involved. Two plain objects with codes 2 below
    // and 1 above give the upper one, but a region of code 1 gives way to a line of code 1 beneath
    // it, and a region of code 2 wins over that line. If both have code 2, the line wins again.
    const std::vector<Case> cases = {
        {"a line under a filled region", {{"line", 1, 0}, {"region", 1, FILLED}}, "line"},
        {"a filled region ranked 2 over a line", {{"line", 1, 0}, {"region", 2, FILLED}}, "region"},
        {"the topmost plain object at once", {{"lower", 2, 0}, {"upper", 1, 0}}, "upper"},
        {"a plain object ranked 2 beats a ranked region", {{"line", 2, 0}, {"region", 2, FILLED}}, "line"},
        {"the topmost of two regions", {{"lower", 1, FILLED}, {"upper", 1, FILLED}}, "upper"},
        {"hidden and missed objects are passed over",
         {{"line", 1, 0}, {"hidden", 1, HIDDEN}, {"missed", 0, 0}},
         "line"},
        {"nothing hit", {{"missed", 0, 0}}, "none"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh list, or objects of the case before would still lie
        // underneath and could be hit.
        list = mvaxisobjectlist();
        for (const Object& object : c.bottomFirst) {
            Add(object.name, object.code, object.flags);
        }
        // The cursor is parked on the bottom object so that the index check after the search shows
        // that hit testing leaves it where it was, even when the object found is another one.
        list.MoveTo(0);
        EXPECT_EQ(NameOf(list.HitTest(nullptr, 0)), c.found) << c.name;
        EXPECT_EQ(list.GetCurrentIndex(), 0) << c.name;
    }
}

TEST_F(AxisObjectList, HitTestSelectsOnlyPlainHits) {
    hitnode* line = Add("line", 1);
    hitnode* other = Add("other", 0);
    // Selected beforehand, so that the select flag has something to clear.
    other->SetSelected(1);
    // Flags exactly 1: everything else is deselected and the hit selected.
    EXPECT_EQ(list.HitTest(nullptr, mvaxisobjectlist::HIT_SELECT), line);
    EXPECT_EQ(line->IsSelected(), 1);
    EXPECT_EQ(other->IsSelected(), 0);
    // Toggling deselects a selected hit.
    EXPECT_EQ(list.HitTest(nullptr, mvaxisobjectlist::HIT_TOGGLE), line);
    EXPECT_EQ(line->IsSelected(), 0);
    // Flag 0 only finds.
    EXPECT_EQ(list.HitTest(nullptr, 0), line);
    EXPECT_EQ(line->IsSelected(), 0);
    // A hit of code 2 changes no selection.
    hitnode* handle = Add("handle", 2);
    // The handle was appended last and so lies on top of the line, which also answers a hit.
    EXPECT_EQ(list.HitTest(nullptr, mvaxisobjectlist::HIT_SELECT), handle);
    EXPECT_EQ(handle->IsSelected(), 0);
}

TEST_F(AxisObjectList, HitTestCanPassOverSelectedObjects) {
    hitnode* lower = Add("lower", 1);
    hitnode* upper = Add("upper", 1);
    upper->SetSelected(1);
    // With both flags the selected upper object is passed over although it is on top. The lower
    // one is found, becomes selected, and the upper one loses its selection.
    const int flags = mvaxisobjectlist::HIT_SELECT | mvaxisobjectlist::HIT_SKIP_SELECTED;
    EXPECT_EQ(list.HitTest(nullptr, flags), lower);
    EXPECT_EQ(lower->IsSelected(), 1);
    EXPECT_EQ(upper->IsSelected(), 0);
    // Missing everything with the select flag clears the selection.
    list = mvaxisobjectlist();
    // Replacing the list has deleted the two earlier objects, so their pointers must not be used
    // from here on.
    hitnode* missed = Add("missed", 0);
    missed->SetSelected(1);
    EXPECT_EQ(list.HitTest(nullptr, mvaxisobjectlist::HIT_SELECT | mvaxisobjectlist::HIT_TOGGLE), nullptr);
    EXPECT_EQ(missed->IsSelected(), 0);
}

TEST_F(AxisObjectList, ShowAndHideEveryObject) {
    Add("a", 0);
    Add("b", 0, HIDDEN);
    // One object is shown and one hidden, so both questions are answered yes: the argument names
    // the state that is looked for.
    EXPECT_TRUE(list.AnyShown(true));
    EXPECT_TRUE(list.AnyShown(false));
    EXPECT_EQ(list.ShowAll(false), 1);
    EXPECT_FALSE(list.AnyShown(true));
    list.ShowAll(true);
    EXPECT_FALSE(list.AnyShown(false));
}

TEST_F(AxisObjectList, CopySelectedPutsTheCursorObjectLast) {
    hitnode* a = Add("a", 0);
    hitnode* b = Add("b", 0);
    Add("c", 0);
    hitnode* d = Add("d", 0);
    // The third object stays unselected, to show that the copy closes the gap it leaves.
    for (hitnode* selected : {a, b, d}) {
        selected->SetSelected(1);
    }
    // Index 1 is b. The copy takes a and d in list order and then b, giving a, d, b.
    list.MoveTo(1);
    const auto copy = list.CopySelected();
    ASSERT_EQ(copy->GetInstance()->GetCount(), 3);
    EXPECT_EQ(copy->GetInstance()->GetAt(0), a);
    EXPECT_EQ(copy->GetInstance()->GetAt(1), d);
    EXPECT_EQ(copy->GetInstance()->GetAt(2), b);
    // One reference comes from the list and one from the copy: the copy shares the objects and
    // does not duplicate them.
    EXPECT_EQ(b->GetReferenceCount(), 2);
    EXPECT_EQ(copy->GetContext(), nullptr);
}

// A persistent object for the generic list records.
class listentry : public mvobject {
public:
    listentry() { ++live; }
    // The stream builds an object through this constructor before its fields are read, so it has
    // to count as well.
    explicit listentry(StreamableInit) { ++live; }
    ~listentry() override { --live; }
    uint32_t value = 0;
    static int live;
    DECLARE_STREAMER(listentry, 1);
};
int listentry::live = 0;

void listentry::Streamer::Write(opstream& os) const {
    os.writeWord32(GetObject()->value);
}

// The version is checked before anything is taken from the stream. Returning the stream's result
// reports a word that could not be read as a failure.
int listentry::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    GetObject()->value = is.readWord32();
    return is.result();
}

// Reading finds the class through this registration; without it the record could not be turned
// back into an object.
REGISTER_STREAMABLE(listentry);

TEST_F(AxisObjectList, GenericListRecordsShareObjectsThroughPointers) {
    std::stringbuf buffer;
    {
        mvdoublelist first;
        auto* shared = new listentry();
        shared->value = 7;
        first.GetInstance()->Append(shared);
        first.GetInstance()->Append(shared);
        // Copies the handle, not the entries: both handles refer to one list, which the reading
        // half expects to find again.
        mvdoublelist second = first;
        opstream out(&buffer);
        WriteEmbeddedObject(out, first);
        WriteEmbeddedObject(out, second);
        ASSERT_TRUE(out.good());
    }
    // The originals are gone before reading starts, so what is found below can only come from the
    // stream.
    EXPECT_EQ(listentry::live, 0);
    {
        ipstream in(&buffer);
        mvdoublelist first{streamableInit};
        mvdoublelist second{streamableInit};
        EXPECT_EQ(ReadEmbeddedObject(in, first), PS_OK);
        EXPECT_EQ(ReadEmbeddedObject(in, second), PS_OK);
        ASSERT_NE(first.GetInstance(), nullptr);
        EXPECT_EQ(first.GetInstance(), second.GetInstance());
        ASSERT_EQ(first.GetInstance()->GetCount(), 2);
        auto* entry = static_cast<listentry*>(first.GetInstance()->GetAt(0));
        EXPECT_EQ(entry, first.GetInstance()->GetAt(1));
        EXPECT_EQ(entry->value, 7u);
        // Two nodes hold the one entry. Had the second handle received a list of its own, the
        // entry would not be shared this way.
        EXPECT_EQ(entry->GetReferenceCount(), 2);
    }
    EXPECT_EQ(listentry::live, 0);
}

} // namespace
