// Rotation, enlargement, reflection in a line, translation, and shear or
// stretch of a triangle, made by the page's AddTransformation from the
// selection (dialogs answered as a user would): where the image and its
// vertex points go, what they follow, and how a typed parameter moves them.
#include <gtest/gtest.h>

#include <cmath>

#include "core/mvangles.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvaxisreflectiontransformationobject.h"
#include "objects2d/constructions/mvenlargementtransformationdialog.h"
#include "objects2d/constructions/mvenlargementtransformationobject.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "objects2d/constructions/mvreflectiontransformationobject.h"
#include "objects2d/constructions/mvrotationtransformationdialog.h"
#include "objects2d/constructions/mvrotationtransformationobject.h"
#include "objects2d/constructions/mvshearorstretchtransformationobject.h"
#include "objects2d/constructions/mvtranslationtransformationobject.h"
#include "objects2d/constructions/mvtwoparenttransformationobject.h"
#include "objects2d/constructions/mvvectorobject.h"
#include "objects2d/constructions/mvvectorobjectdialog.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "tests/scenes2d/mvtransformationtesting.h"
#include "ui/mventersingleparameterdialog.h"
#include "ui/mvparameteranimationdialog.h"

namespace {

using rotation = mvrotationtransformationobject;
using enlargement = mvenlargementtransformationobject;
using shear = mvshearorstretchtransformationobject;

class ShapeTransformations : public mvgraphtransformationtest {
protected:
    void SetUp() override {
        mvgraphtransformationtest::SetUp();
        scene.grid.xMin = scene.grid.yMin = -10;
        scene.grid.xMax = scene.grid.yMax = 10;
        scene.Layout(*dc_, Client());
    }
    // A line through two new points, as the page builds it.
    mvlinefromtwopointsobject* Line(double x0, double y0, double x1, double y1) {
        Select({Point(x0, y0), Point(x1, y1)});
        EXPECT_EQ(scene.AddObjectFromSelection(page_.get(), *dc_, mvlinefromtwopointsobject::TypeId,
                                               mvlinefromtwopointsobject::KIND_STRAIGHT_LINE),
                  1);
        return Last<mvlinefromtwopointsobject>();
    }
    // A vector typed into its dialog, drawn from a new tail point.
    mvvectorobject* Vector(double tailX, double tailY, const char16_t* x, const char16_t* y) {
        mvscripteddialogs script;
        script
            .Act([x, y](HWND dialog) {
                SetWindowTextW(GetDlgItem(dialog, mvvectorobjectdialog::EditIds[0]), x);
                SetWindowTextW(GetDlgItem(dialog, mvvectorobjectdialog::EditIds[1]), y);
            })
            .Press(IDOK);
        Select({Point(tailX, tailY)});
        EXPECT_EQ(scene.AddObjectFromSelection(page_.get(), *dc_, mvvectorobject::TypeId, -1), 1);
        return Last<mvvectorobject>();
    }
    // A transformation whose dialog comes first, answered with the text in
    // its edit and OK; null when nothing was added.
    template <class T>
    T* TransformTyped(mvgroupobject& source, int variant, int editId, const char16_t* text,
                      std::vector<mvaxisobject*> more = {}) {
        mvscripteddialogs script;
        script.Act([editId, text](HWND dialog) { SetWindowTextW(GetDlgItem(dialog, editId), text); })
            .Press(IDOK);
        return Transform(source, T::TypeId, variant, std::move(more)) == 1 ? Last<T>() : nullptr;
    }
    // Moves a point as a drag does.
    void Move(mvcursor& point, double x, double y) {
        point.SetSnapping(0);
        point.MoveTo(dc_.get(), x, y, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    }
    static void ExpectNear(const mvcorners& actual, const mvcorners& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t k = 0; k < actual.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(actual[k].first, expected[k].first, 1e-8);
            EXPECT_NEAR(actual[k].second, expected[k].second, 1e-8);
        }
    }
};

const mvcorners Triangle{{2, 0}, {1, 5}, {3, 3}};

// y = x and x = 3: (2, 0) and (1, 5) cross over, (3, 3) lies on both and
// stays; the image moves with its mirror; reflected again, the source.
TEST_F(ShapeTransformations, ReflectionInALine) {
    mvgroupobject* triangle = Shape(Triangle);
    const struct {
        double x0, y0, x1, y1;
        mvcorners image;
    } mirrors[] = {
        {0, 0, 1, 1, {{0, 2}, {5, 1}, {3, 3}}},
        {3, 0, 3, 1, {{4, 0}, {5, 5}, {3, 3}}},
    };
    for (const auto& mirror : mirrors) {
        SCOPED_TRACE(mirror.x0);
        mvlinefromtwopointsobject* line = Line(mirror.x0, mirror.y0, mirror.x1, mirror.y1);
        ASSERT_EQ(Transform(*triangle, mvreflectiontransformationobject::TypeId, -1, {}, {line}), 1);
        auto* image = Last<mvreflectiontransformationobject>();
        EXPECT_EQ(image->GetParent(1), line);
        ExpectNear(Pairs(*image), mirror.image);
        ExpectNear(Vertices(*image), mirror.image);
        ASSERT_EQ(Transform(*image, mvreflectiontransformationobject::TypeId, -1, {}, {line}), 1);
        ExpectNear(Pairs(*Last<mvgroupobject>()), Triangle);
    }
    EXPECT_EQ(Last<mvgroupobject>()->GetName(), mvstring(u"Reflection Transformation"));
    EXPECT_EQ(Last<mvgroupobject>()->GetDetailsText(1), mvstring(u"Reflection Transformation\t"));

    // The mirror x = 3 turns into y = 3 - x as its second point moves.
    auto* line = dynamic_cast<mvlinefromtwopointsobject*>(Last<mvgroupobject>()->GetParent(1));
    Move(*dynamic_cast<mvcursor*>(line->GetParent(1)), 0, 3);
    auto* first = dynamic_cast<mvgroupobject*>(Last<mvgroupobject>()->GetParent(0));
    ExpectNear(Vertices(*first), {{3, 1}, {-2, 2}, {0, 0}});
    // No mirror selected: nothing.
    EXPECT_EQ(Transform(*triangle, mvreflectiontransformationobject::TypeId, -1), 0);
}

// By a vector: its components, wherever its tail; by a line through two
// points: from the first point to the second.
TEST_F(ShapeTransformations, TranslationByAVectorOrALine) {
    mvgroupobject* triangle = Shape({{0, 0}, {1, 0}, {0, 1}});
    mvvectorobject* vector = Vector(5, 5, u"3", u"-1");
    ASSERT_EQ(Transform(*triangle, mvtranslationtransformationobject::TypeId, -1, {}, {vector}), 1);
    auto* image = Last<mvtranslationtransformationobject>();
    ExpectNear(Vertices(*image), {{3, -1}, {4, -1}, {3, 0}});
    EXPECT_EQ(image->GetName(), mvstring(u"Translation Transformation"));

    Move(*dynamic_cast<mvcursor*>(vector->GetParent(0)), -4, 2);
    ExpectNear(Vertices(*image), {{3, -1}, {4, -1}, {3, 0}});
    vector->SetColumnTexts(mvstring(u"1"), mvstring(u"2"));
    vector->Recalculate();
    vector->RecalculateDependents(dc_.get(), 0);
    ExpectNear(Vertices(*image), {{1, 2}, {2, 2}, {1, 3}});

    mvlinefromtwopointsobject* forward = Line(1, 1, 4, 5);
    mvlinefromtwopointsobject* backward = Line(4, 5, 1, 1);
    ASSERT_EQ(Transform(*triangle, mvtranslationtransformationobject::TypeId, -1, {}, {forward}), 1);
    ExpectNear(Pairs(*Last<mvgroupobject>()), {{3, 4}, {4, 4}, {3, 5}});
    ASSERT_EQ(Transform(*triangle, mvtranslationtransformationobject::TypeId, -1, {}, {backward}), 1);
    ExpectNear(Pairs(*Last<mvgroupobject>()), {{-3, -4}, {-2, -4}, {-3, -3}});
}

// A new rotation reads 90° on a degrees page and π/2 on a radians page, and
// turns the shape a quarter turn anticlockwise either way; the circles
// pass through the nearest and farthest image vertex.
TEST_F(ShapeTransformations, ANewRotationIsAQuarterTurnInThePagesUnit) {
    const struct {
        int32_t unit;
        const char16_t* details;
        const char16_t* dialogText;
        double step;
    } pages[] = {
        {mvgrid::DEGREES, u"Rotation Transformation: \u03B8=90\u00B0\t", u"90\u00B0", 22.5},
        {mvgrid::RADIANS, u"Rotation Transformation: \u03B8=\u03C0/2\t", u"\u03C0/2", rotation::DefaultStep},
    };
    mvgroupobject* triangle = Shape({{1, 0}, {2, 0}, {1, 3}});
    mvcursor* centre = Point(0, 0);
    for (const auto& page : pages) {
        SCOPED_TRACE(page.unit);
        scene.grid.angleUnit = page.unit;
        std::u16string shown;
        mvscripteddialogs script;
        script
            .Act([&shown](HWND dialog) {
                WCHAR text[64] = {};
                GetWindowTextW(GetDlgItem(dialog, mvrotationtransformationdialog::AngleId), text, 64);
                shown = text;
            })
            .Press(IDOK);
        ASSERT_EQ(Transform(*triangle, rotation::TypeId, -1, {centre}), 1);
        auto* image = Last<rotation>();
        EXPECT_EQ(shown, page.dialogText);
        EXPECT_EQ(image->GetDetailsText(0), mvstring(page.details));
        EXPECT_DOUBLE_EQ(image->GetStep(), page.step);
        EXPECT_EQ(image->GetAngleUnit(), page.unit);
        EXPECT_EQ(image->GetParent(1), centre);
        ExpectNear(Vertices(*image), {{0, 1}, {0, 2}, {-3, 1}});
        EXPECT_DOUBLE_EQ(image->GetNearest(), 1);
        EXPECT_NEAR(image->GetFarthest(), std::sqrt(10.0), 1e-12);
    }
    // The centre must be a point; a cancelled dialog adds nothing.
    const int objects = MemberCount(scene.objects);
    mvscripteddialogs cancel;
    cancel.Cancel();
    EXPECT_EQ(Transform(*triangle, rotation::TypeId, -1, {centre}), 0);
    EXPECT_EQ(MemberCount(scene.objects), objects);
}

// The rotation's and the enlargement's dialogs open with the whole text
// selected in the focused edit; the check box hides the construction
// lines.
TEST_F(ShapeTransformations, TheSettingsDialogs) {
    mvgroupobject* triangle = Shape({{1, 0}, {2, 0}, {1, 3}});
    mvcursor* centre = Point(0, 0);
    const struct {
        int typeId;
        int editId;
        int showLinesId;
    } dialogs[] = {
        {rotation::TypeId, mvrotationtransformationdialog::AngleId,
         mvrotationtransformationdialog::ShowLinesId},
        {enlargement::TypeId, mvenlargementtransformationdialog::FactorId,
         mvenlargementtransformationdialog::ShowLinesId},
    };
    for (const auto& each : dialogs) {
        SCOPED_TRACE(each.typeId);
        DWORD selection = 0;
        bool focused = false;
        LRESULT checked = 0;
        mvscripteddialogs script;
        script
            .Act([&](HWND dialog) {
                HWND edit = GetDlgItem(dialog, each.editId);
                focused = GetFocus() == edit;
                selection = static_cast<DWORD>(SendMessage(edit, EM_GETSEL, 0, 0));
                checked = SendDlgItemMessage(dialog, each.showLinesId, BM_GETCHECK, 0, 0);
                SendDlgItemMessage(dialog, each.showLinesId, BM_SETCHECK, BST_UNCHECKED, 0);
                SetWindowTextW(edit, u"3");
            })
            .Press(IDOK);
        ASSERT_EQ(Transform(*triangle, each.typeId, -1, {centre}), 1);
        EXPECT_TRUE(focused);
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), each.typeId == rotation::TypeId ? 3 : 1) << "90° or 2, all selected";
        EXPECT_EQ(checked, BST_CHECKED);
        auto* image = Last<mvtwoparenttransformationobject>();
        EXPECT_DOUBLE_EQ(image->GetValue(0), 3);
        const bool shown = each.typeId == rotation::TypeId ? Last<rotation>()->ShowsConstructionLines()
                                                           : Last<enlargement>()->ShowsConstructionLines();
        EXPECT_FALSE(shown);
    }
}

// Switching units converts a plain angle, its step and the window's range,
// and records the unit; an angle over constants is evaluated again.
TEST_F(ShapeTransformations, SwitchingTheAngleUnit) {
    mvgroupobject* triangle = Shape({{1, 0}, {2, 0}, {1, 3}});
    mvcursor* centre = Point(0, 0);
    auto* image =
        TransformTyped<rotation>(*triangle, -1, mvrotationtransformationdialog::AngleId, u"180", {centre});
    ASSERT_NE(image, nullptr);
    mvstring caption;
    ASSERT_EQ(image->EditAnimation(page_.get(), caption), 1);
    mvparameteranimationdialog* window = image->GetAnimationWindow();
    EXPECT_DOUBLE_EQ(window->range.finish, 360);
    ExpectNear(Vertices(*image), {{-1, 0}, {-2, 0}, {-1, -3}});

    scene.grid.angleUnit = mvgrid::RADIANS;
    image->Recalculate();
    EXPECT_EQ(image->GetAngleUnit(), rotation::UNIT_RADIANS);
    EXPECT_NEAR(image->GetAngle().GetValue(), mvangles::Pi, 1e-9);
    EXPECT_NEAR(image->GetStep(), 22.5 * mvangles::DegreesToRadians, 1e-12);
    EXPECT_NEAR(window->range.finish, mvangles::FullTurn, 1e-9);
    EXPECT_EQ(image->GetDetailsText(2), mvstring(u"\u03B8=\u03C0\t"));
    ExpectNear(Vertices(*image), {{-1, 0}, {-2, 0}, {-1, -3}});

    // Typed as a constant: evaluated again in degrees, so a = 90 is 90°.
    image->TakeSettings(mvstring(u"a"), true);
    mvconstantlist constants;
    image->GetConstants(constants);
    mvconstant* a = constants.Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    a->value = 90;
    scene.grid.angleUnit = mvgrid::DEGREES;
    image->Recalculate();
    EXPECT_DOUBLE_EQ(image->GetAngle().GetValue(), 90);
    ExpectNear(Vertices(*image), {{0, 1}, {0, 2}, {-3, 1}});

    // Angle 0 gives the source.
    image->TakeSettings(mvstring(u"0"), false);
    image->Recalculate();
    ExpectNear(Vertices(*image), Vertices(*triangle));
    EXPECT_EQ(scene.DeleteObject(image, false), 1); // with its window, before the page goes
}

// (1, 1) sheared along x by 2 is (3, 1); stretched along y by 0 the shape
// is flat on the x-axis; stretched along x by -1 it is the reflection in
// the y-axis.
TEST_F(ShapeTransformations, ShearsAndStretches) {
    mvgroupobject* triangle = Shape({{1, 1}, {2, 0}, {-1, 3}});
    const struct {
        int variant;
        const char16_t* factor;
        mvcorners image;
        const char16_t* name;
    } cases[] = {
        {shear::SHEAR_ALONG_X, u"2", {{3, 1}, {2, 0}, {5, 3}}, u"Shear along x-axis Transformation"},
        {shear::SHEAR_ALONG_Y, u"2", {{1, 3}, {2, 4}, {-1, 1}}, u"Shear along y-axis Transformation"},
        {shear::STRETCH_ALONG_X, u"-1", {{-1, 1}, {-2, 0}, {1, 3}}, u"Stretch along x-axis Transformation"},
        {shear::STRETCH_ALONG_Y, u"0", {{1, 0}, {2, 0}, {-1, 0}}, u"Stretch along y-axis Transformation"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.variant);
        auto* image =
            TransformTyped<shear>(*triangle, each.variant, mventersingleparameterdialog::EditId, each.factor);
        ASSERT_NE(image, nullptr);
        ExpectNear(Vertices(*image), each.image);
        EXPECT_EQ(image->GetName(), mvstring(each.name));
        EXPECT_EQ(image->GetParentCount(), 4);
        EXPECT_DOUBLE_EQ(image->GetStep(), 0.1);
    }
    ASSERT_EQ(Transform(*triangle, mvaxisreflectiontransformationobject::TypeId,
                        mvaxisreflectiontransformationobject::IN_Y_AXIS),
              1);
    ExpectNear(Pairs(*Last<mvgroupobject>()), cases[2].image);
    EXPECT_EQ(Last<mvgroupobject>()->GetDetailsText(0), mvstring(u"Reflection in y-axis Transformation\t"));
}

// About (0, 0) by 2 and about (2, 0) by 0.5; the rays pass through the
// vertices of the smallest and largest angle about the centre, a vertex
// straight above it giving x = cx.
TEST_F(ShapeTransformations, EnlargementAboutACentre) {
    mvgroupobject* triangle = Shape({{1, 1}, {4, 2}, {2, 3}});
    auto* doubled = TransformTyped<enlargement>(*triangle, -1, mvenlargementtransformationdialog::FactorId,
                                                u"2", {Point(0, 0)});
    ASSERT_NE(doubled, nullptr);
    ExpectNear(Vertices(*doubled), {{2, 2}, {8, 4}, {4, 6}});
    EXPECT_EQ(doubled->GetDetailsText(0), mvstring(u"Enlargement Transformation: Factor = 2\t"));
    EXPECT_DOUBLE_EQ(doubled->GetStep(), 0.1);

    mvcursor* centre = Point(2, 0);
    auto* halved = TransformTyped<enlargement>(*triangle, -1, mvenlargementtransformationdialog::FactorId,
                                               u"0.5", {centre});
    ASSERT_NE(halved, nullptr);
    ExpectNear(Vertices(*halved), {{1.5, 0.5}, {3, 1}, {2, 1.5}});
    // Smallest angle: (4, 2) at 45°; largest: (1, 1) at 135°. (2, 3) lies
    // straight above and gives neither.
    EXPECT_EQ(halved->GetRay(0).form, enlargement::mvray::FORM_Y_OF_X);
    EXPECT_DOUBLE_EQ(halved->GetRay(0).gradient, 1);
    EXPECT_DOUBLE_EQ(halved->GetRay(0).intercept, -2);
    EXPECT_DOUBLE_EQ(halved->GetRay(1).gradient, -1);
    EXPECT_DOUBLE_EQ(halved->GetRay(1).intercept, 2);
    // About (1, 0), (1, 1) lies straight above at the largest angle.
    Move(*centre, 1, 0);
    EXPECT_EQ(halved->GetRay(1).form, enlargement::mvray::FORM_X_OF_Y);
    EXPECT_DOUBLE_EQ(halved->GetRay(1).gradient, 0);
    EXPECT_DOUBLE_EQ(halved->GetRay(1).intercept, 1);
    EXPECT_DOUBLE_EQ(halved->GetRay(0).gradient, 2.0 / 3.0);
}

// A source vertex at the centre shows no ray of its own: the rays come
// from the others, and every drawn value stays finite.
TEST_F(ShapeTransformations, AVertexAtTheEnlargementCentreIsPassedOver) {
    mvgroupobject* triangle = Shape({{0, 0}, {2, 1}, {-1, 2}});
    auto* image = TransformTyped<enlargement>(*triangle, -1, mvenlargementtransformationdialog::FactorId,
                                              u"3", {Point(0, 0)});
    ASSERT_NE(image, nullptr);
    ExpectNear(Vertices(*image), {{0, 0}, {6, 3}, {-3, 6}});
    EXPECT_DOUBLE_EQ(image->GetRay(0).gradient, 0.5);
    EXPECT_DOUBLE_EQ(image->GetRay(1).gradient, -2);
    for (int ray = 0; ray < 2; ++ray) {
        EXPECT_TRUE(std::isfinite(image->GetRay(ray).intercept));
        mvpoint from;
        mvpoint to;
        EXPECT_TRUE(image->VisibleSegment(image->GetRay(ray), from, to));
    }
}

// The image of an image follows the first source through the chain; an
// open source gives an open image, and an invalid pair stays invalid.
TEST_F(ShapeTransformations, ImagesOfImagesFollowTheFirstSource) {
    mvgroupobject* flag = Shape({{1, 0}, {1, 2}, {2, 1}}, 1);
    mvvectorobject* vector = Vector(0, 0, u"1", u"1");
    ASSERT_EQ(Transform(*flag, mvtranslationtransformationobject::TypeId, -1, {}, {vector}), 1);
    mvgroupobject* moved = Last<mvgroupobject>();
    auto* turned =
        TransformTyped<rotation>(*moved, -1, mvrotationtransformationdialog::AngleId, u"90", {Point(0, 0)});
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(moved->GetEndIndex(), 1);
    EXPECT_EQ(turned->GetEndIndex(), 1);
    ExpectNear(Vertices(*turned), {{-1, 2}, {-3, 2}, {-2, 3}});

    auto* corner = dynamic_cast<mvcursor*>(flag->GetVertices().GetInstance()->GetAt(0));
    Move(*corner, 3, 0);
    ExpectNear(Vertices(*turned), {{-1, 4}, {-3, 2}, {-2, 3}});
    flag->SetEndIndex(0);
    Move(*corner, 3, 1);
    EXPECT_EQ(turned->GetEndIndex(), 0);

    // An invalid source pair keeps its code in the image, whose drawing
    // then passes it over.
    auto* pair = dynamic_cast<mvvalidatedpairedvalues*>(flag->GetValues().GetInstance()->GetAt(1));
    pair->firstCode = -1;
    moved->RebuildVertexValues();
    turned->RebuildVertexValues();
    moved->Recalculate();
    turned->Recalculate();
    auto* image = dynamic_cast<mvvalidatedpairedvalues*>(turned->GetValues().GetInstance()->GetAt(1));
    EXPECT_FALSE(image->IsValid());
}

// A factor typed as the constant a follows a; the tool window's steps move
// the image and its vertex points, and a rotation writes its stepped angle
// with its unit.
TEST_F(ShapeTransformations, ConstantsAndSteps) {
    mvgroupobject* triangle = Shape({{1, 0}, {0, 1}, {1, 1}});
    auto* image =
        TransformTyped<shear>(*triangle, shear::SHEAR_ALONG_X, mventersingleparameterdialog::EditId, u"a");
    ASSERT_NE(image, nullptr);
    mvconstantlist constants;
    image->GetConstants(constants);
    mvconstant* a = constants.Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    a->value = 3;
    scene.OnConstantChanged(dc_.get(), mvstring(u"a"), 0);
    ExpectNear(Vertices(*image), {{1, 0}, {3, 1}, {4, 1}});
    scene.OnConstantChanged(dc_.get(), mvstring(u"b"), 0);
    EXPECT_DOUBLE_EQ(image->GetValue(0), 3);

    image->AdjustStep(page_.get(), mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_DOUBLE_EQ(image->GetValue(0), 3.1);
    ExpectNear(Vertices(*image), {{1, 0}, {3.1, 1}, {4.1, 1}});
    image->AdjustStep(page_.get(), mvaxisobject::ANIMATE_SET_VALUE, -1, 0);
    ExpectNear(Pairs(*image), {{1, 0}, {-1, 1}, {0, 1}});

    auto* turned = TransformTyped<rotation>(*triangle, -1, mvrotationtransformationdialog::AngleId, u"90",
                                            {Point(0, 0)});
    ASSERT_NE(turned, nullptr);
    turned->AdjustStep(page_.get(), mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_EQ(turned->GetAngle().GetText(), mvstring(u"112.5\u00B0"));
    turned->AdjustStep(page_.get(), mvaxisobject::ANIMATE_SET_VALUE, 180, 0);
    ExpectNear(Vertices(*turned), {{-1, 0}, {0, -1}, {-1, -1}});
}

} // namespace
