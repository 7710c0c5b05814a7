// The volume of revolution: its volume and centroid by each of the area's
// rules, its details in multiples of π, the animation steps, the mesh's
// layout and drawing, and its record with its tool window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/mvangles.h"
#include "expressions/mvconstant.h"
#include "objects3d/equations/mv3dvolumeanimationdialog.h"
#include "objects3d/equations/mv3dvolumeobject.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "scene3d/mv3daxisobjectlist.h"
#include "scene3d/mvscene3dresults.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"
#include "tests/objects3d/lines/mv3ddevicetesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"

namespace {

constexpr double Pi = mvangles::Pi;

// A curve drawn in the plane of the axes, an area under it and a volume
// turning the area, on the test page's grid and list.
struct mv3dvolumepage : mv3dtestconstructions {
    mv3daxisobject* Curve(const char16_t* typed) {
        mv3dequation* equation = BuiltEquation(&page.grid, typed, true).release();
        list.GetInstance()->Append(equation);
        return equation->GetExpression(-1);
    }
    mv3dareaobject* Area(const char16_t* typed, int32_t rule, int32_t n, double from = 0, double to = 1) {
        auto* area = new mv3dareaobject();
        area->SetRule(rule);
        area->SetDivisions(n);
        area->SetLimits(from, to);
        mv3daxisobject* curve = Curve(typed);
        const int32_t direction =
            curve->GetCurveKind() == 1 ? mv3dareaobject::ALONG_X : mv3dareaobject::ALONG_Y;
        return Link(area, {curve}, direction);
    }
    mv3dvolumeobject* Volume(mv3dareaobject* area, bool centroid = false) {
        auto* volume = new mv3dvolumeobject();
        volume->SetShowCentroid(centroid);
        return Link(volume, {area});
    }
};

class Volume3d : public ::testing::Test {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dvolumepage page;
};

} // namespace

// y = x about y = 0 from 0 to 1 in 4 strips: discs at the left and right
// ends, and a cone by frustums and by Simpson's rule.
TEST_F(Volume3d, EachRuleTurnsTheStripsIntoItsSolid) {
    const struct {
        int32_t rule;
        double volume;
    } cases[] = {{0, 7 * Pi / 32}, {1, 15 * Pi / 32}, {2, Pi / 3}, {3, Pi / 3}};
    for (const auto& c : cases) {
        mv3dvolumeobject* volume = page.Volume(page.Area(u"y=x", c.rule, 4), true);
        EXPECT_NEAR(volume->GetVolume(), c.volume, 1e-12) << c.rule;
        if (c.rule >= 2) {
            EXPECT_NEAR(volume->GetCentroid().x, 47.0 / 64, 1e-12) << "each strip at its middle";
            EXPECT_EQ(volume->GetCentroid().y, 0.0);
        }
    }
    mv3dvolumeobject* cone = page.Volume(page.Area(u"y=x", 2, 4));
    EXPECT_EQ(cone->GetDetailsText(0), u"Volume: \u03C0/3, Area: 0.5\t");
    cone->SetShowCentroid(true);
    EXPECT_EQ(cone->GetDetailsText(2), u"\u03C0/3, Mean (\uF112, \uF11B): 0.7344, 0, Area: 0.5\t");

    // Along y the axis is x = c, here x = -1, and the centroid (c, ȳ).
    mv3dvolumeobject* alongY = page.Volume(page.Area(u"x=y", 2, 4), true);
    alongY->SetAxisText(mvstring(u"-1"));
    alongY->Recalculate();
    EXPECT_NEAR(alongY->GetVolume(), Pi * (7.0 / 3 - 1), 1e-9) << "washers about x = -1 down to x = 0";
    EXPECT_EQ(alongY->GetCentroid().x, -1.0);
}

TEST_F(Volume3d, TheVolumeReadsInMultiplesOfPi) {
    const struct {
        const char16_t* curve;
        const char16_t* shown;
    } cases[] = {
        {u"y=1", u"\u03C0/1"},         {u"y=sqrt(2)", u"2\u03C0"}, {u"y=sqrt(3.5)", u"3.5\u03C0"},
        {u"y=sqrt(1/3)", u"\u03C0/3"}, {u"y=0", u"0\u03C0"},
    };
    for (const auto& c : cases) {
        mv3dvolumeobject* volume = page.Volume(page.Area(c.curve, 0, 1), true);
        const std::u16string details = volume->GetDetailsText(2).GetText();
        EXPECT_EQ(details.substr(0, details.find(u',')), c.shown) << mvstring(c.curve).ToUtf8();
    }
    mv3dvolumeobject* unset = new mv3dvolumeobject();
    unset->Set3dGrid(&page.page.grid);
    EXPECT_EQ(unset->GetDetailsText(0), u"Volume: Invalid\t");
    delete unset;
}

// A constant in the axis: the volume follows the constant.
TEST_F(Volume3d, TheAxisMayUseAConstant) {
    mv3dvolumeobject* volume = page.Volume(page.Area(u"y=1", 0, 1));
    volume->SetAxisText(mvstring(u"k"));
    ASSERT_NE(volume->GetAxisConstants().Find(mvstring(u"k")), nullptr);
    volume->GetAxisConstants().Find(mvstring(u"k"))->value = -1;
    volume->OnConstantChanged(nullptr, mvstring(u"k"));
    EXPECT_NEAR(volume->GetVolume(), 3 * Pi, 1e-9) << "radii 2 and 1 (the x axis) about y = -1";
}

TEST_F(Volume3d, AnimationStepsTheAngleOrTheDivisions) {
    mv3dvolumeobject* volume = page.Volume(page.Area(u"y=x", 0, 1));
    const struct {
        int mode;
        double value;
        int32_t steps;
    } cases[] = {
        {mvaxisobject::ANIMATE_SET_VALUE, Pi / 2, 30},
        {mvaxisobject::ANIMATE_SET_VALUE, 10, 120},
        {mvaxisobject::ANIMATE_STEP_UP, 0, 120},
        {mvaxisobject::ANIMATE_STEP_DOWN, 0, 119},
        {mvaxisobject::ANIMATE_SET_VALUE, -0.5, 0},
        {mvaxisobject::ANIMATE_STEP_DOWN, 0, 0},
        {mvaxisobject::ANIMATE_SET_VALUE, std::nan(""), 0},
    };
    for (const auto& c : cases) {
        volume->Animate(nullptr, c.mode, c.value);
        EXPECT_EQ(volume->GetStepsShown(), c.steps) << c.mode << " " << c.value;
    }
    volume->Animate(nullptr, mvaxisobject::ANIMATE_SET_VALUE, Pi / 2);
    EXPECT_NEAR(volume->GetValue(0), Pi / 2, 1e-9);
    volume->SetAnimatedQuantity(mv3dvolumeobject::QUANTITY_DIVISIONS);
    EXPECT_EQ(volume->GetValue(0), 1.0);
    volume->Animate(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0);
    EXPECT_EQ(volume->GetArea()->GetDivisions(), 1);
    volume->Animate(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 4);
    EXPECT_EQ(volume->GetArea()->GetDivisions(), 4);
    EXPECT_NEAR(volume->GetVolume(), 7 * Pi / 32, 1e-12) << "the area's dependants follow";
}

// Vertices of one 3-degree step: 48 a strip, or for Simpson's rule
// 12 (n + 2T + 1) with about a hundredth of the visible range a sub-strip.
TEST_F(Volume3d, TheMeshHasABlockOfVerticesPerStep) {
    mv3dvolumeobject* discs = page.Volume(page.Area(u"y=x", 0, 4));
    EXPECT_EQ(discs->VerticesPerStep(), 192);
    page.page.grid.SetRanges(-5, -5, -5, 5, 5, 5);
    int32_t k = 0;
    mv3dvolumeobject* simpson = page.Volume(page.Area(u"y=x", 3, 4));
    EXPECT_EQ(simpson->VerticesPerStep(&k), 24060);
    EXPECT_EQ(k, 250);
    mv3dvolumeobject* wide = page.Volume(page.Area(u"y=x", 3, 4, -100, 100));
    EXPECT_EQ(wide->VerticesPerStep(&k), 12 * (4 + 8 + 1)) << "strips wider than a fiftieth: k = 1";
    mv3dvolumeobject* narrow = page.Volume(page.Area(u"y=x", 3, 4, 0, 0.001));
    EXPECT_EQ(narrow->VerticesPerStep(&k), 12 * (4 + 2 * 2000 + 1)) << "held to 2000 strips";
    mv3dvolumeobject* flat = page.Volume(page.Area(u"y=x", 3, 4, 1, 1));
    EXPECT_EQ(flat->VerticesPerStep(), 0) << "equal limits make no mesh";
}

TEST_F(Volume3d, TheRecordRoundTripsWithItsToolWindow) {
    mv3dvolumeobject* volume = page.Volume(page.Area(u"y=x", 2, 4), true);
    volume->SetAxisText(mvstring(u"k/2"));
    volume->SetStepsShown(30);
    mvstring text;
    ASSERT_EQ(volume->EditAnimation3d(nullptr, nullptr, text), 1);
    mv3dvolumeanimationdialog* window = volume->GetAnimationWindow();
    ASSERT_NE(window, nullptr);
    // Read windows stay closed: a closed one gives the same bytes.
    window->Destroy();
    window->SetAngleUnit(mv3dvolumeanimationdialog::DEGREES);
    window->mode = mv3dvolumeanimationdialog::MODE_UP_DOWN | mv3dvolumeanimationdialog::MODE_ANGLE;
    window->speed = 8;

    mv3daxisobjectlist read;
    ASSERT_EQ(ReadBackList(page.list, read), PS_OK);
    EXPECT_EQ(WriteRecord(read), WriteRecord(page.list));
    auto* again =
        dynamic_cast<mv3dvolumeobject*>(read.GetInstance()->GetAt(read.GetInstance()->GetCount() - 1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetStepsShown(), 30);
    EXPECT_EQ(again->GetAxisText(), u"k/2");
    EXPECT_NE(again->GetAxisConstants().Find(mvstring(u"k")), nullptr);
    ASSERT_NE(again->GetAnimationWindow(), nullptr);
    EXPECT_EQ(again->GetAnimationWindow()->finish, 360.0);
    EXPECT_EQ(again->GetAnimationWindow()->speed, 8);
    EXPECT_EQ(again->GetAnimationWindow()->GetHandle(), nullptr) << "closed until opened";

    // Another count of steps a turn is a damaged record; steps shown are
    // held to a turn.
    mv3dvolumeobject lone;
    lone.SetStepsShown(7);
    const std::string bytes = WriteRecord(lone);
    std::string steps(4, '\0');
    steps[0] = 120;
    steps += std::string("\x07\0\0\0", 4);
    const size_t at = bytes.find(steps);
    ASSERT_NE(at, std::string::npos);
    std::string turns = bytes;
    turns[at] = 90;
    mv3dvolumeobject damaged;
    EXPECT_EQ(ReadRecord(turns, damaged), MV_BAD_VOLUME_RECORD);
    std::string shown = bytes;
    shown[at + 4] = 121;
    mv3dvolumeobject held;
    ASSERT_EQ(ReadRecord(shown, held), PS_OK);
    EXPECT_EQ(held.GetStepsShown(), 120);
}

namespace {

class Volume3dOnDevice : public mv3dobjectdevicetest<mv3dvolumepage> {};

} // namespace

// Slow plotting grows the solid a step a frame; the whole turn is 120
// blocks of the layout, and the solid covers its projected disc.
TEST_F(Volume3dOnDevice, TheSolidGrowsAndIsDrawnAndPicked) {
    mv3dvolumeobject* volume = page.Volume(page.Area(u"y=2", 0, 4, -2, 2));
    mvaxisobjectdrawoptions options;
    options.fillColour1 = TColor(0, 200, 0);
    options.transparent = false;
    volume->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1 |
                                        mvaxisobjectdrawoptions::CHANGE_TRANSPARENT);
    ASSERT_EQ(volume->RestoreDeviceObjects(device, 0), 0);
    EXPECT_EQ(volume->GetVertexCount(), 192 * 120);
    EXPECT_TRUE(volume->HasIndexBuffer());
    volume->SetStepsShown(0);
    volume->SetPlotState(1);
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_EQ(volume->Render(device, 0), 0);
    }
    EXPECT_EQ(volume->GetStepsShown(), 120);
    EXPECT_EQ(volume->GetPlotState(), 0);

    // A cylinder of radius 2 (half a scene unit) about the x axis.
    Draw(*volume);
    const D3DCOLOR inside = BackBufferPixel(PixelOf(0.2f, 0.3f, 0));
    EXPECT_GT(static_cast<int>((inside >> 8) & 0xFF), 100) << std::hex << inside;
    EXPECT_EQ(BackBufferPixel(PixelOf(0.2f, 0.7f, 0)) & 0xFFFFFF, 0u);
    const D3DXVECTOR3 origin(0.2f, 0, -3), forward(0, 0, 1);
    EXPECT_NEAR(volume->PickDistance(&origin, &forward), 2.5, 1e-3);
    volume->SetStepsShown(0);
    EXPECT_EQ(volume->PickDistance(&origin, &forward), -1.0) << "nothing shown, nothing picked";
}

namespace {

// A device whose draws take at most 300 triangles and whose indices reach
// 900: the solid must go in chunks.
class Volume3dOnSmallDevice : public Volume3dOnDevice {
protected:
    static mvd3d9limits Small() {
        mvd3d9limits limits;
        limits.maxPrimitiveCount = 300;
        limits.maxVertexIndex = 900;
        return limits;
    }
    const mvscopedd3dlimits limits_{Small()};
};

} // namespace

TEST_F(Volume3dOnSmallDevice, TheMeshIsDrawnInChunksWithinTheDeviceLimits) {
    mv3dvolumeobject* volume = page.Volume(page.Area(u"y=2", 0, 4, -2, 2));
    mvaxisobjectdrawoptions options;
    options.fillColour1 = TColor(0, 200, 0);
    options.transparent = false;
    volume->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1 |
                                        mvaxisobjectdrawoptions::CHANGE_TRANSPARENT);
    volume->SetPlotState(PLOT_ALL_NOW);
    Draw(*volume);
    EXPECT_EQ(volume->GetStepsShown(), 120) << "redrawn whole";
    EXPECT_TRUE(volume->HasIndexBuffer());
    const D3DCOLOR inside = BackBufferPixel(PixelOf(0.2f, 0.3f, 0));
    EXPECT_GT(static_cast<int>((inside >> 8) & 0xFF), 100) << std::hex << inside;
}
