// Objects built from the selection of a 2D graph scene: the parents each
// type takes and in which order, a dialog that comes first and may cancel,
// the colours of the eight-colour cycle and the page's contrast, and the
// details that go to the results box.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvtypeidregistration.h"
#include "objects2d/constructions/mvanglebisectorobject.h"
#include "objects2d/constructions/mvanglemeasureobject.h"
#include "objects2d/constructions/mvcentroidcursor.h"
#include "objects2d/constructions/mvcentroidobject.h"
#include "objects2d/constructions/mvcirclecentrecursor.h"
#include "objects2d/constructions/mvcirclecentreobject.h"
#include "objects2d/constructions/mvcirclefromthreepointsobject.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvclosestpointonlinecursor.h"
#include "objects2d/constructions/mvclosestpointonlineobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvlinefromonepointobject.h"
#include "objects2d/constructions/mvlinefrompointandlineobject.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "objects2d/constructions/mvmidpointcursor.h"
#include "objects2d/constructions/mvvectorcursor.h"
#include "objects2d/constructions/mvvectorobject.h"
#include "objects2d/constructions/mvvectorobjectdialog.h"
#include "platform/owl/TWindow.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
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
    // These points and objects selected, the first point the current one.
    int BuildFrom(std::vector<mvaxisobject*> chosen, std::vector<mvaxisobject*> others, int typeId,
                  int variant) {
        scene.ClearSelection();
        for (mvaxisobject* point : chosen) {
            scene.selectedPoints.GetInstance()->Append(point);
        }
        scene.selectedPoints.GetInstance()->MoveTo(0);
        for (mvaxisobject* other : others) {
            scene.selectedObjects.GetInstance()->Append(other);
        }
        return scene.AddObjectFromSelection(page_.get(), *dc_, typeId, variant);
    }
    template <class T> T* LastOf() { return dynamic_cast<T*>(Last(scene.objects)); }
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

namespace {

// Lines, circles and angles made by the page's commands from the selection.
TEST_F(GraphConstruct, LinesCirclesAndAnglesFromTheSelection) {
    mvcursor* origin = Point(0, 0);
    mvcursor* end = Point(2, 1);
    ASSERT_EQ(Build({origin, end}, 0, mvlinefromtwopointsobject::TypeId, 1), 1);
    auto* gradient = LastOf<mvlinefromtwopointsobject>();
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->GetDetailsText(2), mvstring(u"0.5\t\u2206y=1, \u2206x=2\t"));

    mvcursor* p = Point(0, 1);
    mvcursor* q = Point(1, 3);
    ASSERT_EQ(Build({p, q}, 0, mvlinefromtwopointsobject::TypeId, 2), 1);
    mvaxisobject* given = Last(scene.objects);
    mvcursor* through = Point(1, 1);
    ASSERT_EQ(BuildFrom({through}, {given}, mvlinefrompointandlineobject::TypeId, 1), 1);
    EXPECT_EQ(Last(scene.objects)->GetDetailsText(2), mvstring(u"y=-0.5x+1.5\t"));

    mvcursor* a = Point(0, 0);
    mvcursor* b = Point(4, 0);
    mvcursor* c = Point(0, 4);
    ASSERT_EQ(Build({a, b, c}, 0, mvcirclefromthreepointsobject::TypeId, -1), 1);
    EXPECT_EQ(Last(scene.objects)->GetDetailsText(2), mvstring(u"(x-2)\u00B2+(y-2)\u00B2=8\t"));
    // The bisector takes the middle point as its vertex, either way round.
    ASSERT_EQ(Build({b, a, c}, 0, mvanglebisectorobject::TypeId, -1), 1);
    EXPECT_EQ(Last(scene.objects)->GetDetailsText(2), mvstring(u"y=x\t"));
    ASSERT_EQ(Build({c, a, b}, 0, mvanglebisectorobject::TypeId, -1), 1);
    EXPECT_EQ(Last(scene.objects)->GetDetailsText(2), mvstring(u"y=x\t"));
}

// A typed radius comes from "Enter Radius"; cancelling it adds nothing.
TEST_F(GraphConstruct, ACircleOfTypedRadius) {
    mvcursor* centre = Point(-2, 3);
    const int before = MemberCount(scene.objects);
    {
        mvscripteddialogs script;
        script.Cancel();
        EXPECT_EQ(Build({centre}, 0, mvcircleobject::TypeId, -1), 0);
    }
    EXPECT_EQ(MemberCount(scene.objects), before);
    EXPECT_EQ(MemberCount(centre->GetChildren()), 0);
    mvscripteddialogs script;
    script.Act([](HWND) { mvuserinput::TypeText(u"4"); }).Press(IDOK);
    ASSERT_EQ(Build({centre}, 0, mvcircleobject::TypeId, -1), 1);
    auto* circle = LastOf<mvcircleobject>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetConstructionVariant(), mvcircleobject::RADIUS_TYPED);
    EXPECT_EQ(circle->GetDetailsText(0), mvstring(u"Circle: (x+2)\u00B2+(y-3)\u00B2=4\u00B2\t"));
}

// An angle measure runs its dialog first; OK keeps it.
TEST_F(GraphConstruct, AnAngleMeasureFromThreePoints) {
    mvcursor* a = Point(1, 0);
    mvcursor* v = Point(0, 0);
    mvcursor* b = Point(0, 1);
    mvscripteddialogs script;
    script.Press(IDOK);
    ASSERT_EQ(Build({a, v, b}, 0, mvanglemeasureobject::TypeId, -1), 1);
    auto* angle = LastOf<mvanglemeasureobject>();
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->GetDetailsText(2), mvstring(u"90\u00B0\t"));
    EXPECT_DOUBLE_EQ(angle->GetLabelDistance(), mvanglemeasureobject::DefaultLabelDistance);
}

// Circle centres take three points in selection order, closest points
// the selected line and point; the point forms go to the points, the
// squares to the objects, and a selection that does not fit adds nothing.
TEST_F(GraphConstruct, CentresAndClosestPointsFromTheSelection) {
    mvcursor* a = Point(0, 0);
    mvcursor* b = Point(4, 0);
    mvcursor* c = Point(0, 6);
    ASSERT_EQ(Build({a, b, c}, 0, mvcirclecentrecursor::TypeId, -1), 1);
    auto* centre = dynamic_cast<mvcirclecentrecursor*>(Last(scene.points));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->GetParent(2), c);
    EXPECT_EQ(centre->GetGridSnap(), &scene.gridSnap);
    EXPECT_EQ(centre->GetDetailsText(2), mvstring(u"(2, 3)\t"));
    ASSERT_EQ(Build({a, b, c}, 0, mvcirclecentreobject::TypeId, -1), 1);
    auto* square = LastOf<mvcirclecentreobject>();
    ASSERT_NE(square, nullptr);
    EXPECT_DOUBLE_EQ(square->GetY(), 3);
    EXPECT_EQ(MemberCount(c->GetChildren()), 2);
    EXPECT_EQ(Build({a, b}, 0, mvcirclecentreobject::TypeId, -1), 0);

    ASSERT_EQ(
        Build({a, b}, 0, mvlinefromtwopointsobject::TypeId, mvlinefromtwopointsobject::KIND_STRAIGHT_LINE),
        1);
    mvaxisobject* line = Last(scene.objects);
    mvcursor* from = Point(2, 5);
    ASSERT_EQ(BuildFrom({from}, {line}, mvclosestpointonlinecursor::TypeId, -1), 1);
    auto* foot = dynamic_cast<mvclosestpointonlinecursor*>(Last(scene.points));
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->GetParent(0), line);
    EXPECT_EQ(foot->GetParent(1), from);
    EXPECT_EQ(foot->GetDetailsText(2), mvstring(u"(2, 0)   Distance = 5\t"));
    ASSERT_EQ(BuildFrom({from}, {line}, mvclosestpointonlineobject::TypeId, -1), 1);
    EXPECT_NE(LastOf<mvclosestpointonlineobject>(), nullptr);
    EXPECT_EQ(MemberCount(line->GetChildren()), 2);
    EXPECT_EQ(BuildFrom({from, a}, {line}, mvclosestpointonlineobject::TypeId, -1), 0);
}

// A vector comes from its dialog with a tip point on the page's list: at
// the tip, part of its vector, following the tail; vectors built on it
// take the point and the vector.
TEST_F(GraphConstruct, VectorsGetTheirTipPoints) {
    mvcursor* tail = Point(1, 1);
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            SetWindowTextW(GetDlgItem(dialog, mvvectorobjectdialog::EditIds[0]), u"3");
            SetWindowTextW(GetDlgItem(dialog, mvvectorobjectdialog::EditIds[1]), u"4");
        })
        .Press(IDOK);
    ASSERT_EQ(Build({tail}, 0, mvvectorobject::TypeId, -1), 1);
    auto* vector = LastOf<mvvectorobject>();
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(vector->GetParent(0), tail);
    auto* tip = dynamic_cast<mvvectorcursor*>(Last(scene.points));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetPoint(), mvpoint(4, 5, 0));
    EXPECT_EQ(tip->GetState(), mvcursor::STATE_CONSTRUCTED);
    EXPECT_EQ(tip->GetGridSnap(), &scene.gridSnap);
    EXPECT_NE(tip->GetFlags() & mvvectorcursor::FLAG_PART_OF_OBJECT, 0u);
    tail->MoveTo(dc_.get(), 0, 0, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_EQ(tip->GetPoint(), mvpoint(3, 4, 0));

    mvcursor* from = Point(-1, 0);
    ASSERT_EQ(BuildFrom({from}, {vector}, 215, 0), 1);
    EXPECT_EQ(Last(scene.objects)->GetDetailsText(0), mvstring(u"Perpendicular Vector: [-4, 3]\t"));
    EXPECT_EQ(dynamic_cast<mvcursor*>(Last(scene.points))->GetPoint(), mvpoint(-5, 3, 0));
    mvaxisobject* perpendicular = Last(scene.objects);
    ASSERT_EQ(Build({from, tip}, 0, 216, -1), 1);
    EXPECT_EQ(Last(scene.objects)->GetDetailsText(2), mvstring(u"[-4, -4]\t")) << "from the other point";
    ASSERT_EQ(BuildFrom({from}, {vector, perpendicular}, 217, 0), 1);
    EXPECT_EQ(Last(scene.objects)->GetDetailsText(0), mvstring(u"Add Vector: [-1, 7]\t"));
}

} // namespace
