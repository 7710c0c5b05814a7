// The 3D page's construction commands on a headless page window: lines,
// join vectors and vectors made from vectors, each built from the
// selection as a click would leave it, with their dialogs answered.
#include <gtest/gtest.h>

#include <vector>

#include "expressions/mvequationeditcontrol.h"
#include "objects3d/lines/mv3dcentroidcursor.h"
#include "objects3d/lines/mv3dcircleobject.h"
#include "objects3d/lines/mv3dclosestpointonlinecursor.h"
#include "objects3d/lines/mv3ddependentcalculatevectorobject.h"
#include "objects3d/lines/mv3ddependentjoinvectorobject.h"
#include "objects3d/lines/mv3ddependentvectorobject.h"
#include "objects3d/lines/mv3dstraightlinedialog.h"
#include "objects3d/lines/mv3dstraightlineobject.h"
#include "objects3d/lines/mv3dvectorcursor.h"
#include "platform/win/windialog.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// Each number has to match a command the page answers to; otherwise nothing is built and the
// lookup of the newest object fails.
constexpr UINT CmEnterVectorLine = 2382;
constexpr UINT CmParallelToX = 2504;
constexpr UINT CmGradient = 2316;
constexpr UINT CmStraightLine = 2331;
constexpr UINT CmCreateVector = 2338;
constexpr UINT CmAddVectors = 2339;
constexpr UINT CmCrossProduct = 2509;
constexpr UINT CmNegativeVector = 2334;
constexpr UINT CmMultiplyVector = 2335;
constexpr UINT CmMean = 2323;
constexpr UINT CmClosestPoint = 2524;
constexpr UINT CmCircleRadius = 2324;
constexpr UINT CmCircleThreePoints = 2325;

// The components are floats, so the tests use small whole numbers, which floats hold exactly and
// EXPECT_EQ can compare.
std::vector<float> Components(mv3dvectorobject& vector) {
    D3DXVECTOR3 v;
    vector.GetVector3(&v);
    return {v.x, v.y, v.z};
}

class ConstructionCommands3d : public mv3dpagetest {};

} // namespace

TEST_F(ConstructionCommands3d, LinesThroughPickedPoints) {
    mv3dcursor* a = AddPoint(1, 2, 3);
    mv3dcursor* b = AddPoint(2, 4, 5);
    Select({a, b});
    Command(CmStraightLine);
    auto* line = Last<mv3dstraightlineobject>(Scene().objects);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetConstructionVariant(), 6);
    EXPECT_EQ(line->GetParent(0), a);
    EXPECT_EQ(line->GetParent(1), b) << "the point picked last";
    // The direction is the second point minus the first: (2, 4, 5) - (1, 2, 3) = (1, 2, 2).
    EXPECT_EQ(line->GetDetailsText(0), u"Straight Line: [x, y, z] = [1, 2, 3] + \u03BB[1, 2, 2]\t");
    // The page's lines are thick: a tube built on the page's device.
    const D3DXVECTOR3 onLine(1, 2, 3);
    D3DXVECTOR3 origin;
    Scene().grid.ToScene(&origin, &onLine);
    // The ray starts 5 scene units in front of a point known to lie on the line and runs towards
    // it, so a positive distance means the tube was hit.
    origin.z -= 5;
    const D3DXVECTOR3 forward(0, 0, 1);
    EXPECT_GT(line->PickDistance(&origin, &forward), 0);

    // Picking in the opposite order makes b the first parent and turns the direction round:
    // parameter 3 is its x part, 1 - 2 = -1.
    Select({b, a});
    Command(CmGradient);
    auto* gradient = Last<mv3dstraightlineobject>(Scene().objects);
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->GetConstructionVariant(), 5);
    EXPECT_EQ(gradient->GetParent(0), b);
    EXPECT_EQ(gradient->Parameter(3).GetValue(), -1);

    Select({a});
    Command(CmParallelToX);
    auto* parallel = Last<mv3dstraightlineobject>(Scene().objects);
    ASSERT_NE(parallel, nullptr);
    EXPECT_EQ(parallel->GetConstructionVariant(), 1);
    // A line of this variant has nothing before the colon, and its direction is the unit vector of
    // the axis, whatever the point.
    EXPECT_EQ(parallel->GetDetailsText(0), u": [x, y, z] = [1, 2, 3] + \u03BB[1, 0, 0]\t");
    // Moving a point moves the lines through it.
    a->SetPosition(page_->GetDevice(), 0, 2, 3, 0, 0, mv3dcursor::POSITION_REBUILD,
                   mv3dcursor::MODE_COORDINATES);
    // The lines were not recalculated by hand. With a at x = 0, the line starts at 0 and its x
    // direction grows to 2 - 0 = 2.
    EXPECT_EQ(line->Parameter(0).GetValue(), 0);
    EXPECT_EQ(line->Parameter(3).GetValue(), 2);
}

TEST_F(ConstructionCommands3d, AVectorLineIsTypedAndACancelLeavesNothing) {
    // The script must exist before the command is sent, because the dialog opens and is answered
    // while the command runs.
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            // The first three fields are the point, the last three the direction, as the details
            // text below shows.
            const char16_t* typed[6] = {u"1", u"0", u"0", u"0", u"1", u"2"};
            for (int i = 0; i < 6; ++i) {
                SetDlgItemTextW(dialog, mv3dstraightlinedialog::EditIds[i], typed[i]);
            }
        })
        .Press(IDOK);
    Command(CmEnterVectorLine);
    auto* line = Last<mv3dstraightlineobject>(Scene().objects);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetConstructionVariant(), 0);
    EXPECT_EQ(line->GetDetailsText(2), u"[x, y, z] = [1, 0, 0] + \u03BB[0, 1, 2]\t");
    // No step left over proves that the dialog really opened and took both the typing and the
    // button.
    EXPECT_EQ(script.Unused(), 0u);

    mvscripteddialogs cancel;
    cancel.Press(IDCANCEL);
    Command(CmEnterVectorLine);
    // The one object is the line typed in the first half, so the cancelled dialog added nothing.
    EXPECT_EQ(Scene().objects.GetInstance()->GetCount(), 1);
}

TEST_F(ConstructionCommands3d, AJoinVectorRunsTowardsThePointPickedLast) {
    mv3dcursor* a = AddPoint(1, 2, 3);
    mv3dcursor* b = AddPoint(4, 6, 3);
    Select({a, b});
    Command(CmCreateVector);
    auto* join = Last<mv3ddependentjoinvectorobject>(Scene().objects);
    ASSERT_NE(join, nullptr);
    // Last picked minus first picked: (4, 6, 3) - (1, 2, 3) = (3, 4, 0). The reversed selection
    // must give the exact negative.
    EXPECT_EQ(Components(*join), std::vector<float>({3, 4, 0}));
    Select({b, a});
    Command(CmCreateVector);
    auto* back = Last<mv3ddependentjoinvectorobject>(Scene().objects);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Components(*back), std::vector<float>({-3, -4, 0}));
}

TEST_F(ConstructionCommands3d, VectorsFromVectorsGetATipPoint) {
    mv3dvectorobject* u = AddVector(1, 2, 3);
    mv3dvectorobject* v = AddVector(4, 5, 6);
    mv3dvectorobject* w = AddVector(-1, 0, 1);
    mv3dcursor* tail = AddPoint(1, 1, 1);
    // All three vectors take part: (1 + 4 - 1, 2 + 5 + 0, 3 + 6 + 1) = (4, 7, 10). The selected
    // point is the tail, so the tip has x = 1 + 4 = 5.
    Select({u, v, w, tail});
    Command(CmAddVectors);
    auto* sum = Last<mv3ddependentcalculatevectorobject>(Scene().objects);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(Components(*sum), std::vector<float>({4, 7, 10}));
    auto* tip = Last<mv3dvectorcursor>(Scene().points);
    ASSERT_NE(tip, nullptr);
    // The tip hangs on the sum itself, as its first parent.
    EXPECT_EQ(tip->GetParent(0), sum);
    EXPECT_EQ(tip->Coordinate(0).GetValue(), 5);

    // Order matters here, unlike in the sum: v x u = (5*3 - 6*2, 6*1 - 4*3, 4*2 - 5*1) = (3, -6,
    // 3), and u x v would flip every sign.
    Select({v, u, tail});
    Command(CmCrossProduct);
    auto* cross = Last<mv3ddependentcalculatevectorobject>(Scene().objects);
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->GetName(), u"Cross Product");
    EXPECT_EQ(Components(*cross), std::vector<float>({3, -6, 3})) << "v x u: u was clicked last";

    mv3dvectorobject* source = AddVector(1, 2, 2);
    Select({source, tail});
    Command(CmNegativeVector);
    auto* negative = Last<mv3ddependentvectorobject>(Scene().objects);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(Components(*negative), std::vector<float>({-1, -2, -2}));

    // The multiplier is asked for in a dialog, so the answer is prepared first: 4 times (1, 2, 2)
    // is (4, 8, 8).
    mvscripteddialogs script;
    script.Act([](HWND dialog) { SetDlgItemTextW(dialog, mventersingleparameterdialog::EditId, u"4"); })
        .Press(IDOK);
    Select({source, tail});
    Command(CmMultiplyVector);
    auto* multiple = Last<mv3ddependentvectorobject>(Scene().objects);
    ASSERT_NE(multiple, nullptr);
    EXPECT_EQ(Components(*multiple), std::vector<float>({4, 8, 8}));
    EXPECT_NE(multiple->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    EXPECT_EQ(script.Unused(), 0u);
}

TEST_F(ConstructionCommands3d, TheMidPointAndTheClosestPointJoinThePagesPoints) {
    mv3dcursor* a = AddPoint(0, 0, 0);
    mv3dcursor* b = AddPoint(2, 4, 6);
    Select({a, b});
    Command(CmMean);
    auto* middle = Last<mv3dcentroidcursor>(Scene().points);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->GetDetailsText(0), u"Mid-Point: (1, 2, 3)\t");

    mv3dcursor* c = AddPoint(1, 0, 0);
    Select({a, c});
    Command(CmStraightLine);
    auto* xAxis = Last<mv3dstraightlineobject>(Scene().objects);
    ASSERT_NE(xAxis, nullptr);
    mv3dcursor* p = AddPoint(1, 1, 1);
    // The line is picked before the point, yet the point must become parent 0 and the line parent
    // 1: the command sorts the selection by kind, not by click.
    Select({xAxis, p});
    Command(CmClosestPoint);
    auto* foot = Last<mv3dclosestpointonlinecursor>(Scene().points);
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->GetParent(0), p);
    EXPECT_EQ(foot->GetParent(1), xAxis);
    // From (1, 1, 1) to (1, 0, 0) is sqrt(2), shown rounded to 1.414.
    EXPECT_EQ(foot->GetDetailsText(0), u"Closest Point: (1, 0, 0), Distance: 1.414\t");
}

TEST_F(ConstructionCommands3d, CirclesThroughThreePointsAndAboutAVector) {
    mv3dcursor* a = AddPoint(1, 0, 0);
    mv3dcursor* b = AddPoint(0, 1, 0);
    mv3dcursor* c = AddPoint(-1, 0, 0);
    // The three points lie on the unit circle about the origin, with a and c at opposite ends of a
    // diameter, so the centre and radius are known in advance.
    Select({a, b, c});
    Command(CmCircleThreePoints);
    auto* circle = Last<mv3dcircleobject>(Scene().objects);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetConstructionVariant(), 0);
    EXPECT_EQ(circle->GetDetailsText(0), u"Circle: C(0, 0, 0)  r = 1\t");

    mv3dcursor* centre = AddPoint(1, 1, 1);
    mv3dvectorobject* up = AddVector(0, 0, 2);
    // The vector is clicked before the centre and still ends up as parent 1. No dialog is scripted
    // here; the expected radius 2 equals the length of the vector.
    Select({up, centre});
    Command(CmCircleRadius);
    auto* about = Last<mv3dcircleobject>(Scene().objects);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->GetConstructionVariant(), 4);
    EXPECT_EQ(about->GetParent(1), up);
    EXPECT_EQ(about->GetDetailsText(2), u"C(1, 1, 1)  r = 2\t");
}
