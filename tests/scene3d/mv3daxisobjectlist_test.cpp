// The 3D page's object lists: picking along the ray, the selection copy,
// the equations' colours and the list records.
#include "scene3d/mv3daxisobjectlist.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "platform/owl/TPoint.h"
#include "scene3d/mv3dequationlist.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "tests/platform/d3d9/mvd3dtesting.h"
#include "tests/scene3d/mv3dtestnode.h"

namespace {

// The node answers a pick with the distance given here, so the tests decide hits and misses
// without any geometry. The list takes the node; the pointer returned is for checking only.
mv3dtestnode* Append(mv3daxisobjectlist& list, double pickDistance, int32_t typeId = 506) {
    auto* node = new mv3dtestnode("N", typeId);
    node->SetPickDistance(pickDistance);
    list.GetInstance()->Append(node);
    return node;
}

} // namespace

using Pick3d = mvd3dtest;

TEST_F(Pick3d, NearestShownObjectWinsAndEqualDistancesGoToTheLater) {
    SetPageCamera();
    mv3daxisobjectlist list;
    Append(list, 2.0);
    mv3dtestnode* earlier = Append(list, 1.0);
    mv3dtestnode* later = Append(list, 1.0);
    mv3dtestnode* hidden = Append(list, 0.5);
    hidden->SetFlags(mvaxisobject::FLAG_HIDDEN);
    Append(list, -1.0); // a miss
    // The cursor stands on the earlier object, not on the winner, so a pick that moved it would be
    // noticed.
    list.GetInstance()->MoveTo(1);
    const TPoint centre(Width / 2, Height / 2);
    double distance = 0;
    EXPECT_EQ(list.Pick(device, &centre, 10.0, mv3daxisobjectlist::PICK_ONLY, &distance), later);
    EXPECT_EQ(distance, 1.0);
    EXPECT_EQ(earlier->IsSelected(), 0);
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    // Exactly at the limit counts; beyond it does not.
    EXPECT_EQ(list.Pick(device, &centre, 1.0, mv3daxisobjectlist::PICK_ONLY, nullptr), later);
    // The nearest shown object is at 1.0, just over 0.99. With no hit the distance is overwritten
    // with -1.0, so the 1.0 of the first pick does not survive. The call before passes null where
    // no distance is wanted.
    EXPECT_EQ(list.Pick(device, &centre, 0.99, mv3daxisobjectlist::PICK_ONLY, &distance), nullptr);
    EXPECT_EQ(distance, -1.0);
}

TEST_F(Pick3d, SelectAndToggleModes) {
    SetPageCamera();
    mv3daxisobjectlist list;
    mv3dtestnode* other = Append(list, 5.0);
    mv3dtestnode* near = Append(list, 1.0);
    // Selected beforehand, so PICK_SELECT has something to clear: it selects the hit and drops the
    // rest of the selection. PICK_TOGGLE then turns the hit, by now selected, off again.
    other->SetSelected(1);
    const TPoint centre(Width / 2, Height / 2);
    EXPECT_EQ(list.Pick(device, &centre, 10.0, mv3daxisobjectlist::PICK_SELECT, nullptr), near);
    EXPECT_EQ(near->IsSelected(), 1);
    EXPECT_EQ(other->IsSelected(), 0);
    EXPECT_EQ(list.Pick(device, &centre, 10.0, mv3daxisobjectlist::PICK_TOGGLE, nullptr), near);
    EXPECT_EQ(near->IsSelected(), 0);
}

// The copy keeps the list's order except for the object under the cursor, which moves to the end:
// a, b, c with the cursor on b become a, c, b. The copy is not bound to a grid.
TEST(List3d, CopySelectedPutsTheCursorsObjectLast) {
    mv3daxisobjectlist list;
    mv3dtestnode* a = Append(list, 0);
    mv3dtestnode* b = Append(list, 0);
    mv3dtestnode* c = Append(list, 0);
    for (mv3dtestnode* node : {a, b, c}) {
        node->SetSelected(1);
    }
    list.GetInstance()->MoveTo(1);
    std::unique_ptr<mv3daxisobjectlist> copy = list.CopySelected();
    ASSERT_EQ(copy->GetInstance()->GetCount(), 3);
    EXPECT_EQ(copy->GetInstance()->GetAt(0), a);
    EXPECT_EQ(copy->GetInstance()->GetAt(1), c);
    EXPECT_EQ(copy->GetInstance()->GetAt(2), b);
    EXPECT_EQ(copy->GetGrid(), nullptr);
    // The cursor still stands on b, but being current is not enough: an unselected object is left
    // out of the copy.
    b->SetSelected(0);
    // The assignment destroys the first copy while the list goes on using the same objects, so a
    // copy must not delete what it holds.
    copy = list.CopySelected();
    EXPECT_EQ(copy->GetInstance()->GetCount(), 2);
    EXPECT_EQ(copy->GetInstance()->IndexOf(b, 0), -1);
    EXPECT_EQ(list.GetCurrentIndex(), 1);
}

// The argument tells which state is looked for: true asks for an object that is shown, false for
// one that is hidden. With all objects in one state exactly one of the two questions is answered
// yes.
TEST(List3d, ShowAllAndAnyShown) {
    mv3daxisobjectlist list;
    Append(list, 0);
    Append(list, 0);
    EXPECT_TRUE(list.AnyShown(true));
    EXPECT_FALSE(list.AnyShown(false));
    EXPECT_EQ(list.ShowAll(false), 1);
    EXPECT_FALSE(list.AnyShown(true));
    EXPECT_TRUE(list.AnyShown(false));
}

TEST(EquationList3d, NextColourFollowsTheCountModuloEight) {
    // Nine entries for eight colours: the last equals the first, since a count of 8 gives 8 mod 8
    // = 0.
    const TColor expected[] = {TColor(255, 0, 0),   TColor(0, 0, 255),  TColor(192, 0, 192),
                               TColor(0, 192, 0),   TColor(0, 0, 192),  TColor(192, 192, 0),
                               TColor(0, 192, 192), TColor(153, 51, 0), TColor(255, 0, 0)};
    mv3dequationlist list;
    for (const TColor& colour : expected) {
        TColor next;
        // Asked before the append, so the count equals the position in the table: the empty list
        // gives red, one equation gives blue.
        list.GetNextColour(&next);
        EXPECT_EQ(next, colour) << list.GetInstance()->GetCount();
        Append(list, 0, 70);
    }
}

namespace {

// Lets the record test below make its objects again, since Append uses type 506 unless told
// otherwise.
const mv3dtypeidregistration objectType(506, []() -> mv3daxisobject* { return new mv3dtestnode("O"); });

} // namespace

TEST(List3d, RecordRoundTripsAndBindsTheGrid) {
    mvdirectx3dgrid grid;
    mv3daxisobjectlist list;
    Append(list, 0);
    Append(list, 0)->SetFlags(mvaxisobject::FLAG_HIDDEN);
    list.GetInstance()->MoveTo(0); // the user picked the first
    const std::string bytes = WriteToProgramStream(list);
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    mv3daxisobjectlist read;
    // Set before the read, so that the objects made during it are bound to this grid as they join
    // the list.
    read.SetGrid(&grid);
    ASSERT_EQ(is.readObject(read), PS_OK);
    ASSERT_EQ(read.GetInstance()->GetCount(), 2);
    EXPECT_EQ(read.GetCurrentIndex(), 0) << "the current object as it was saved";
    EXPECT_EQ(WriteToProgramStream(read), bytes) << "saved again byte for byte";
    auto* second = dynamic_cast<mv3daxisobject*>(read.GetInstance()->GetAt(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetFlags(), mvaxisobject::FLAG_HIDDEN);
    EXPECT_EQ(second->Get3dGrid(), &grid);
}

// The list writes an object of type 505 without complaint, but no function is registered to make
// one. The read reports the unknown type and leaves no entry behind.
TEST(List3d, AnEntryOfAnUnknownTypeFailsTheReadWith204) {
    mv3daxisobjectlist list;
    Append(list, 0, 505);
    const std::string bytes = WriteToProgramStream(list);
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    mv3daxisobjectlist read;
    EXPECT_EQ(is.readObject(read), MV_UNKNOWN_OBJECT_TYPE);
    EXPECT_EQ(read.GetInstance()->GetCount(), 0);
}
