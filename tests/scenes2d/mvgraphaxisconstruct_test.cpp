// Objects built from the selection of a 2D graph scene: the parents each
// type takes and in which order, a dialog that comes first and may cancel,
// the colours of the eight-colour cycle and the page's contrast, and the
// details that go to the results box.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvtypeidregistration.h"
#include "objects2d/constructions/mvcentroidcursor.h"
#include "objects2d/constructions/mvcentroidobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvmidpointcursor.h"
#include "platform/owl/TWindow.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "tests/scenes2d/mvgriddrawtesting.h"

namespace {

// A construction with a dialog that comes first (as "Ratio" has): it keeps
// its parents by index and answers its dialog as told.
class mvtestratio : public mvaxisobject {
public:
    static constexpr int32_t TypeId = 212;
    int GetTypeId() const override { return TypeId; }
    int Edit(TWindow*, mvstring&) override {
        parentsAtDialog = static_cast<int>(parents.size());
        return answer;
    }
    void SetParent(mvaxisobject* parent, int index) override {
        parents.resize(std::max<size_t>(parents.size(), static_cast<size_t>(index) + 1), nullptr);
        parents[static_cast<size_t>(index)] = parent;
    }
    int GetParentCount() const override { return static_cast<int>(parents.size()); }
    mvaxisobject* GetParent(int index) const override { return parents[static_cast<size_t>(index)]; }

    static int answer;
    int parentsAtDialog = -1;
    std::vector<mvaxisobject*> parents;

    class TypeRegistration : public mvtypeidregistration {
    public:
        TypeRegistration()
            : mvtypeidregistration(TypeId, [] { return static_cast<mvaxisobject*>(new mvtestratio()); }) {}
    };
};
int mvtestratio::answer = IDOK;

class GraphConstruct : public mvgriddrawtest {
protected:
    void SetUp() override {
        mvgriddrawtest::SetUp();
        page_ = std::make_unique<TWindow>(window_);
        scene.Layout(*dc_, Client());
        scene.Layout(*dc_, Client());
    }
    void TearDown() override {
        page_.reset();
        mvgriddrawtest::TearDown();
    }
    mvcursor* Point(double x, double y) {
        return dynamic_cast<mvcursor*>(scene.CreatePoint(*dc_, 5, nullptr, x, y, 0));
    }
    // Exactly these points selected, the one at current the current one.
    int Build(std::vector<mvaxisobject*> chosen, int current, int typeId, int variant) {
        scene.ClearSelection();
        for (mvaxisobject* point : chosen) {
            scene.selectedPoints.GetInstance()->Append(point);
        }
        scene.selectedPoints.GetInstance()->MoveTo(current);
        return scene.AddObjectFromSelection(page_.get(), *dc_, typeId, variant);
    }
    static mvaxisobject* Last(const mvdoublelist& list) {
        return dynamic_cast<mvaxisobject*>(list.GetInstance()->GetAt(list.GetInstance()->GetCount() - 1));
    }

    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    mvgraphaxis scene;
    std::unique_ptr<TWindow> page_;
};

// "Ratio" takes the current point and then the other, after its dialog;
// a cancelled dialog leaves the page as it was.
TEST_F(GraphConstruct, ADialogFirstSeesNoParentsAndMayCancel) {
    const mvtestratio::TypeRegistration type;
    mvcursor* a = Point(1, 1);
    mvcursor* b = Point(2, 2);
    mvtestratio::answer = IDCANCEL;
    EXPECT_EQ(Build({a, b}, 1, mvtestratio::TypeId, -1), 0);
    EXPECT_EQ(MemberCount(scene.objects), 0);
    EXPECT_EQ(MemberCount(a->GetChildren()), 0);
    mvtestratio::answer = IDOK;
    ASSERT_EQ(Build({a, b}, 1, mvtestratio::TypeId, -1), 1);
    auto* ratio = dynamic_cast<mvtestratio*>(Last(scene.objects));
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(ratio->parentsAtDialog, 0);
    EXPECT_EQ(ratio->parents, (std::vector<mvaxisobject*>{b, a}));
    EXPECT_EQ(MemberCount(a->GetChildren()), 1);
    EXPECT_EQ(MemberCount(b->GetChildren()), 1);
    // A selection the type does not take adds nothing.
    EXPECT_EQ(Build({a}, 0, mvtestratio::TypeId, -1), 0);
    EXPECT_EQ(MemberCount(scene.objects), 1);
}

// Derived points go to the point list, drawn objects to the objects; the
// mean of a shape's corner takes the whole shape.
TEST_F(GraphConstruct, MeansAndMidPointsTakeTheirParentsInOrder) {
    mvcursor* a = Point(0, 0);
    mvcursor* b = Point(3, 0);
    mvcursor* c = Point(0, 3);
    ASSERT_EQ(Build({a, b, c}, 0, mvcentroidobject::TypeId, -1), 1);
    auto* square = dynamic_cast<mvcentroidobject*>(Last(scene.objects));
    ASSERT_NE(square, nullptr);
    EXPECT_DOUBLE_EQ(square->GetX(), 1);
    ASSERT_EQ(Build({a, b}, 1, mvmidpointcursor::TypeId, 0), 1);
    auto* mid = dynamic_cast<mvmidpointcursor*>(Last(scene.points));
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->GetParent(0), a);
    EXPECT_EQ(mid->GetGridSnap(), &scene.gridSnap);
    EXPECT_EQ(mid->GetConstructionVariant(), 0);

    auto* shape = new mvgroupobject();
    for (mvcursor* corner : {a, b, c}) {
        corner->SetOwningShape(shape);
        corner->AddChild(shape);
        shape->SetParent(corner, 0);
    }
    shape->SetAxis(&scene.grid);
    scene.objects.GetInstance()->Append(shape);
    mvcursor* outside = Point(4, 4);
    ASSERT_EQ(Build({b, outside}, 0, mvcentroidcursor::TypeId, -1), 1);
    auto* mean = dynamic_cast<mvcentroidcursor*>(Last(scene.points));
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(mean->GetShape(), shape);
    EXPECT_EQ(mean->GetParentCount(), 1);
    EXPECT_DOUBLE_EQ(mean->GetX(), 1);
    EXPECT_EQ(Build({b}, 0, mvcentroidcursor::TypeId, -1), 0) << "a mean needs more than one point";
}

// Each new object takes the next colour of the cycle (the objects and the
// equations counted) for its line and fill, and the page's contrast colour
// for its selected and fifth colours; its details go to the results box.
TEST_F(GraphConstruct, NewObjectsAreColouredAndReported) {
    mvcursor* a = Point(0, 0);
    mvcursor* b = Point(2, 0);
    const TColor expected[] = {TColor(255, 0, 0), TColor(0, 0, 255), TColor(192, 0, 192)};
    for (const TColor& colour : expected) {
        ASSERT_EQ(Build({a, b}, 0, mvcentroidobject::TypeId, -1), 1);
        const mvaxisobjectdrawoptions options = Last(scene.objects)->GetDrawOptions();
        EXPECT_EQ(options.lineColour, colour);
        EXPECT_EQ(options.fillColour1, colour);
        EXPECT_EQ(options.selectedColour, TColor::Black);
        EXPECT_EQ(options.fifthColour, TColor::Black);
    }
    scene.backgroundColour = TColor(20, 20, 60);
    ASSERT_EQ(Build({a, b}, 0, mvmidpointcursor::TypeId, 0), 1);
    EXPECT_EQ(Last(scene.points)->GetDrawOptions().selectedColour, TColor::White);
    EXPECT_EQ(Last(scene.points)->GetDrawOptions().lineColour, TColor(0, 192, 0)) << "points do not count";
    const mvstring results = application_.ResultsBox.ResultsText;
    EXPECT_GE(results.Find(mvstring(u"Mid-Point: (1, 0)"), 0), 0);
    EXPECT_GE(results.Find(mvstring(u"Mean (\uF112, \uF11B): 1, 0"), 0), 0);
    EXPECT_EQ(scene.DisplayInformation(nullptr), 0) << "nothing selected";
}

} // namespace
