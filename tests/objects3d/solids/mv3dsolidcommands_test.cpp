// The 3D page's solid commands on a headless page window: each solid built
// from the selection as a click would leave it, its dialog answered or
// cancelled.
#include <gtest/gtest.h>

#include "objects3d/lines/mv3dcircleobject.h"
#include "objects3d/solids/mv3dconedialog.h"
#include "objects3d/solids/mv3dconeobject.h"
#include "objects3d/solids/mv3dcylinderdialog.h"
#include "objects3d/solids/mv3dcylinderobject.h"
#include "objects3d/solids/mv3dsphereobject.h"
#include "objects3d/solids/mvparallelepipedobject.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// These tests select points, circles or vectors on a page window, send it a command and look at
// the solid that was added last to the scene's objects. What is selected decides how the solid is
// constructed and whether a dialog asks for the rest. Answers to the dialogs are queued before the
// command that opens them, and a count of unused answers at the end shows that each expected
// dialog did open.
constexpr UINT CmCylinder = 2541;
constexpr UINT CmCone = 2542;
constexpr UINT CmSphere = 2543;
constexpr UINT CmParallelepiped = 2544;

class SolidCommands3d : public mv3dpagetest {
protected:
    int ObjectCount() { return Scene().objects.GetInstance()->GetCount(); }

    // The three points lie at distance 2 from the origin in the plane z = 0, so the circle has
    // radius 2 about the origin. All three parents have to be in their slots before the
    // recalculation.
    mv3dcircleobject* AddCircle() {
        mv3dcursor* points[3] = {AddPoint(2, 0, 0), AddPoint(0, 2, 0), AddPoint(-2, 0, 0)};
        auto* circle = new mv3dcircleobject();
        circle->SetConstructionVariant(mv3dcircleobject::THROUGH_THREE_POINTS);
        circle->Set3dGrid(&Scene().grid);
        for (int index = 0; index < 3; ++index) {
            points[index]->AddChild(circle);
            circle->SetParent(points[index], index);
        }
        circle->Recalculate();
        Scene().objects.GetInstance()->Append(circle);
        return circle;
    }
};

} // namespace

TEST_F(SolidCommands3d, ASphereFromATypedRadiusOrFromPoints) {
    mv3dcursor* centre = AddPoint(1, 1, 1);
    Select({centre});
    mvscripteddialogs script;
    // The action fills in the field while the dialog is open, and the press then closes it. Both
    // are queued first because the dialog is answered while Command is still running.
    script.Act([](HWND dialog) { SetDlgItemTextW(dialog, mventersingleparameterdialog::EditId, u"2"); })
        .Press(IDOK);
    Command(CmSphere);
    auto* typed = Last<mv3dsphereobject>(Scene().objects);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetConstructionVariant(), mv3dsphereobject::TYPED_RADIUS);
    EXPECT_TRUE(typed->IsValid());
    EXPECT_EQ(typed->GetDetailsText(2), u"r = 2\t");

    const int before = ObjectCount();
    script.Press(IDCANCEL);
    Command(CmSphere);
    EXPECT_EQ(ObjectCount(), before) << "a cancelled dialog adds nothing";
    // The one child is the sphere made before. The cancelled one must not stay linked to its
    // centre.
    EXPECT_EQ(centre->GetChildren().GetInstance()->GetCount(), 1);

    mv3dcursor* surface = AddPoint(1, 1, 4);
    Select({centre, surface});
    Command(CmSphere);
    auto* through = Last<mv3dsphereobject>(Scene().objects);
    ASSERT_NE(through, nullptr);
    EXPECT_EQ(through->GetConstructionVariant(), mv3dsphereobject::THROUGH_POINT);
    // The radius is the distance from (1, 1, 1) to (1, 1, 4). No answer is queued for this
    // command, since two points leave nothing to ask.
    EXPECT_EQ(through->GetValue(0), 3);
    EXPECT_EQ(script.Unused(), 0u);
}

TEST_F(SolidCommands3d, AConeOnAPointAndACircle) {
    mv3dcircleobject* circle = AddCircle();
    mv3dcursor* apex = AddPoint(0, 0, 3);
    Select({apex, circle});
    mvscripteddialogs script;
    script.Press(IDCANCEL);
    // The cancelled run comes first, so the apex has to be left with no child at all.
    const int before = ObjectCount();
    Command(CmCone);
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(apex->GetChildren().GetInstance()->GetCount(), 0);

    script.Act([](HWND dialog) { CheckDlgButton(dialog, mv3dconedialog::CloseBaseId, BST_CHECKED); })
        .Press(IDOK);
    Command(CmCone);
    auto* cone = Last<mv3dconeobject>(Scene().objects);
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->GetConstructionVariant(), mv3dconeobject::FROM_APEX_AND_CIRCLE);
    EXPECT_EQ(cone->GetOptions(), mv3dconeobject::OPTION_CLOSE_BASE);
    EXPECT_EQ(cone->GetParent(0), apex);
    EXPECT_EQ(cone->GetParent(1), circle);
    // The radius is taken from the circle; the dialog only supplied the option to close the base.
    EXPECT_EQ(cone->GetDetailsText(2), u"r = 2\t");
    EXPECT_EQ(script.Unused(), 0u);
}

TEST_F(SolidCommands3d, CylindersByTheirSelection) {
    mv3dcursor* bottom = AddPoint(0, 0, -2);
    mv3dcursor* top = AddPoint(0, 0, 2);
    Select({bottom, top});
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            // Between two points the box for closing the top has to be available, which is checked
            // while the dialog is open.
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, mv3dcylinderdialog::CloseTopId)));
            SetDlgItemTextW(dialog, mv3dcylinderdialog::RadiusId, u"1.5");
        })
        .Press(IDOK);
    Command(CmCylinder);
    auto* between = Last<mv3dcylinderobject>(Scene().objects);
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(between->GetConstructionVariant(), mv3dcylinderobject::TWO_POINTS);
    EXPECT_TRUE(between->IsValid());
    EXPECT_EQ(between->GetValue(0), 1.5);

    mv3dcircleobject* circle = AddCircle();
    Select({circle});
    Command(CmCylinder);
    auto* onCircle = Last<mv3dcylinderobject>(Scene().objects);
    ASSERT_NE(onCircle, nullptr);
    EXPECT_EQ(onCircle->GetConstructionVariant(), mv3dcylinderobject::ON_CIRCLE);
    // The radius comes from the selected circle, so nothing is asked; the 1.5 typed for the
    // cylinder before does not carry over.
    EXPECT_EQ(onCircle->GetValue(0), 2) << "no dialog";
    EXPECT_EQ(script.Unused(), 0u);
}

TEST_F(SolidCommands3d, AParallelepipedOnAPointAndThreeVectors) {
    mv3dcursor* corner = AddPoint(1, 1, 1);
    mv3dvectorobject* a = AddVector(1, 0, 0);
    mv3dvectorobject* b = AddVector(0.5, 2, 0);
    mv3dvectorobject* c = AddVector(0.3, 0.2, 3);
    Select({corner, a, b, c});
    Command(CmParallelepiped);
    auto* solid = Last<mvparallelepipedobject>(Scene().objects);
    ASSERT_NE(solid, nullptr);
    // The volume is the triple product of the vectors: (1, 0, 0) × (0.5, 2, 0) = (0, 0, 2), and
    // its product with (0.3, 0.2, 3) is 6. The slanted parts of the second and third vector do not
    // add to it.
    EXPECT_NEAR(solid->GetVolume(), 6, 1e-6);
    EXPECT_EQ(solid->GetParent(0), corner);
}
