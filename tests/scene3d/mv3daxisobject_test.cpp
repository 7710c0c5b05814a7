// The 3D object base: forwarding of the device-object life cycle, the
// dependants walk, details, the factory and the record.
#include "scene3d/mv3daxisobject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "objects3d/equations/mv3dequation.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "tests/scene3d/mv3dtestnode.h"

namespace {

using Log = std::vector<std::string>;

// Objects owned by a page list for the length of a test.
class mv3dgraph {
public:
    // The node goes straight into page_, so the returned pointer is borrowed: tests link nodes
    // freely and delete none of them.
    mv3dtestnode* Add(const std::string& name, int32_t typeId = 506) {
        auto* node = new mv3dtestnode(name, typeId);
        page_.GetInstance()->Append(node);
        return node;
    }

private:
    mvdoublelist page_;
};

// Registered at namespace scope, so it stands for every test here. 506 is also the default type id
// of Add, which is what lets a record written from such nodes be read back: the reader makes
// parents and dependants through this function.
const mv3dtypeidregistration lineType(506, []() -> mv3daxisobject* { return new mv3dtestnode(); });

} // namespace

class Object3d : public ::testing::Test {
protected:
    // The log is static and shared by all nodes, so entries of an earlier test would otherwise
    // break the exact comparisons below.
    void SetUp() override { mv3dtestnode::Log().clear(); }
    mv3dgraph graph;
};

// With flags 0 only the object's own Render runs. With bit zero set the object renders first and
// its dependant after it, so the order in the log matters as well as its contents. An object
// without dependants accepts the flag and still returns 0.
TEST_F(Object3d, DeviceOperationsForwardOnlyWithFlagBitZero) {
    mv3dtestnode* a = graph.Add("A");
    a->AddChild(graph.Add("B"));
    EXPECT_EQ(a->Render(nullptr, 0), 0);
    EXPECT_EQ(mv3dtestnode::Log(), (Log{"A.Render"}));
    mv3dtestnode::Log().clear();
    EXPECT_EQ(a->Render(nullptr, mv3daxisobject::DEVICE_FORWARD), 0);
    EXPECT_EQ(mv3dtestnode::Log(), (Log{"A.Render", "B.Render"}));
    mv3dtestnode* alone = graph.Add("C");
    EXPECT_EQ(alone->Render(nullptr, mv3daxisobject::DEVICE_FORWARD), 0);
}

// B fails as the first of three dependants. Its E_FAIL becomes the result of A's Render, and
// neither C nor D is logged.
TEST_F(Object3d, AFailingChildStopsItsSiblingsAndTheCursorStays) {
    mv3dtestnode* a = graph.Add("A");
    mv3dtestnode* b = graph.Add("B");
    a->AddChild(b);
    a->AddChild(graph.Add("C"));
    a->AddChild(graph.Add("D"));
    b->SetRenderResult(E_FAIL);
    // Parks the cursor on D, index 2, while the walk ends early at B, index 0. A walk that used
    // the list's own cursor and left it at the failure would show in the last check.
    a->GetChildren().GetInstance()->MoveTo(2);
    EXPECT_EQ(a->Render(nullptr, mv3daxisobject::DEVICE_FORWARD), E_FAIL);
    EXPECT_EQ(mv3dtestnode::Log(), (Log{"A.Render", "B.Render"}));
    EXPECT_EQ(a->GetChildren().GetCurrentIndex(), 2);
}

// A leads to D both through B and through C. D depends on both, so recalculating it right after B
// would use a C that is still out of date; it has to wait until both are done, and then run once.
TEST_F(Object3d, ADiamondRecalculatesItsMeetingPointOnceAfterBothWays) {
    mv3dtestnode* a = graph.Add("A");
    mv3dtestnode* b = graph.Add("B");
    mv3dtestnode* c = graph.Add("C");
    mv3dtestnode* d = graph.Add("D");
    a->AddChild(b);
    a->AddChild(c);
    b->AddChild(d);
    c->AddChild(d);
    a->RecalculateDependents3d(nullptr, 0);
    const Log& log = mv3dtestnode::Log();
    ASSERT_EQ(std::count(log.begin(), log.end(), "D.Recalculate"), 1);
    // Gives the position of an entry in the log. A missing entry gives the log's size, which is
    // above any real position, so the comparisons below also fail if B or C was never
    // recalculated.
    const auto at = [&log](const char* entry) {
        return std::find(log.begin(), log.end(), entry) - log.begin();
    };
    EXPECT_LT(at("B.Recalculate"), at("D.Recalculate"));
    EXPECT_LT(at("C.Recalculate"), at("D.Recalculate"));
    // The object the walk starts from is not recalculated by it; only what hangs below it is.
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Recalculate"), 0);
}

TEST_F(Object3d, GridReachesTheWholeTreeOfDependants) {
    mvdirectx3dgrid grid;
    mv3dtestnode* a = graph.Add("A");
    mv3dtestnode* b = graph.Add("B");
    mv3dtestnode* c = graph.Add("C");
    a->AddChild(b);
    b->AddChild(c);
    // Set after the links are made, and only on the root. C is two links down, so the call has to
    // pass through B to reach it.
    a->Set3dGrid(&grid);
    EXPECT_EQ(c->Get3dGrid(), &grid);
}

// The construction passes on the details text of the dependant its cursor shows. A point is the
// exception: its text is set here, yet the construction answers with an empty one.
TEST_F(Object3d, DetailsAreThoseOfTheCurrentDependantUnlessAPoint) {
    mv3dtestnode* construction = graph.Add("A");
    mv3dtestnode* point = graph.Add("P", mv3daxisobject::TYPE_3D_POINT);
    point->SetDetails(u"a point");
    construction->AddChild(point);
    construction->GetChildren().GetInstance()->MoveTo(0);
    EXPECT_TRUE(construction->GetDetailsText(0).IsEmpty());
    mv3dtestnode* line = graph.Add("L");
    line->SetDetails(u"a line");
    construction->AddChild(line);
    // The point is still in the list at index 0. Only the cursor's move to the line changes the
    // answer.
    construction->GetChildren().GetInstance()->MoveTo(1);
    EXPECT_EQ(construction->GetDetailsText(0).View(), u"a line");
}

TEST_F(Object3d, NewObjectsSelectInWhiteAndTheBaseNeverHits) {
    mv3dtestnode* a = graph.Add("A");
    EXPECT_EQ(a->GetDrawOptions().selectedColour, TColor::White);
    // A plain base object, needing no page list. The ray runs from z = -4 through the origin, and
    // -1.0 is the distance that means a miss.
    mv3daxisobject base;
    const D3DXVECTOR3 origin(0, 0, -4);
    const D3DXVECTOR3 direction(0, 0, 1);
    EXPECT_EQ(base.PickDistance(&origin, &direction), -1.0);
    EXPECT_EQ(base.GetTypeId(), 500);
}

TEST(Object3dFactory, MakesOnlyTheIdsOfItsTable) {
    // 500 is the base's own type id, so even that one cannot be made by the factory. An id without
    // an entry gives null rather than a base object.
    for (int32_t id : {505, 199, 500, 0, 544, 704}) {
        EXPECT_EQ(Create3dObjectOfType(id), nullptr) << id;
    }
    mv3daxisobject* made = Create3dObjectOfType(506);
    ASSERT_NE(made, nullptr);
    delete made;
    {
        // A second registration for an id takes over while it lives and gives the id back when it
        // goes out of scope. The inner block sets that span: inside it 95 makes a test node, after
        // it an mv3dequation.
        const mv3dtypeidregistration equation(95,
                                              []() -> mv3daxisobject* { return new mv3dtestnode("E", 95); });
        std::unique_ptr<mv3daxisobject> equationMade(Create3dObjectOfType(95));
        ASSERT_NE(equationMade, nullptr);
        EXPECT_EQ(equationMade->GetTypeId(), 95);
    }
    // The class's own registration stands again.
    std::unique_ptr<mv3daxisobject> equation(Create3dObjectOfType(95));
    EXPECT_NE(dynamic_cast<mv3dequation*>(equation.get()), nullptr);
}

TEST_F(Object3d, RecordCarriesFieldsParentsAndDependants) {
    mvdirectx3dgrid grid;
    mv3dtestnode* parent = graph.Add("P");
    mv3dtestnode* line = graph.Add("L");
    mv3dtestnode* child = graph.Add("C");
    mv3dtestnode* later = graph.Add("D");
    // The number of parents is set before the parent itself, so that slot 0 exists when it is
    // filled.
    line->SetParentCount(1);
    line->SetParent(parent, 0);
    line->AddChild(child);
    line->AddChild(later);
    line->GetChildren().GetInstance()->MoveTo(0); // shows the first dependant
    // Sets bit 0 and bit 12, so the check after reading covers more than the lowest byte of the
    // flags.
    line->SetFlags(0x1001);
    line->SetSelected(1);
    const std::string bytes = WriteToProgramStream(*line);

    mvmemoryinstream is(new std::stringbuf(bytes), true);
    mv3dtestnode read("R");
    // Parent count and grid are prepared before the read. The parent made during the read must
    // come out bound to this grid, which is checked below.
    read.SetParentCount(1);
    read.Set3dGrid(&grid);
    ASSERT_EQ(is.readObject(read), PS_OK);
    EXPECT_EQ(read.GetFlags(), 0x1001u);
    EXPECT_EQ(read.IsSelected(), 1);
    auto* readParent = dynamic_cast<mv3dtestnode*>(read.GetParent(0));
    ASSERT_NE(readParent, nullptr);
    EXPECT_EQ(readParent->Get3dGrid(), &grid);
    EXPECT_EQ(read.GetChildren().GetInstance()->GetCount(), 2);
    EXPECT_EQ(read.GetChildren().GetInstance()->GetCurrentIndex(), 0) << "the child cursor as it was saved";
    // Comparing the two records also covers fields that have no check of their own here, among
    // them those of the parent and the dependants.
    EXPECT_EQ(WriteToProgramStream(read), bytes) << "saved again byte for byte";
    // The reader keeps what it made until it goes; then nothing is left over.
    read.GetChildren().GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
}

// Type 505 has no entry in the factory. Writing needs none, so the record is complete; only the
// read, which has to make the parent, fails. The parent slot then stays null instead of holding a
// half-read object.
TEST_F(Object3d, AParentOfAnUnknownTypeFailsTheReadWith204) {
    mv3dtestnode* parent = graph.Add("P", 505);
    mv3dtestnode* line = graph.Add("L");
    line->SetParentCount(1);
    line->SetParent(parent, 0);
    const std::string bytes = WriteToProgramStream(*line);
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    mv3dtestnode read("R");
    read.SetParentCount(1);
    EXPECT_EQ(is.readObject(read), MV_UNKNOWN_OBJECT_TYPE);
    EXPECT_EQ(read.GetParent(0), nullptr);
}
