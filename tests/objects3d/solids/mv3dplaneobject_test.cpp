// The 3D plane: its coefficients from points by kind, solve codes, details,
// the polygon where it cuts the axes box, holding points, its record, its
// drawing on the headless device, and its commands on a page window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "objects3d/solids/mv3dplaneobject.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/locale.h"
#include "tests/objects3d/lines/mv3ddevicetesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"
#include "ui/mventertripleparametersdialog.h"

namespace {

// Returns a, b, c and d of ax + by + cz = d as stored, without asking whether the plane is valid.
// That lets the tests also look at planes that were never worked out.
std::vector<double> Coefficients(const mv3dplaneobject& plane) {
    double a, b, c, d;
    plane.GetCoefficients(&a, &b, &c, &d);
    return {a, b, c, d};
}

class Plane3d : public ::testing::Test {
protected:
    // Links the points as parents in the order given, with the kind as construction variant. Three
    // points are needed for KIND_THREE_POINTS, one for the other kinds used here.
    mv3dplaneobject* Plane(int32_t kind, std::initializer_list<mv3daxisobject*> points) {
        return page.Link(new mv3dplaneobject(), points, kind);
    }

    const mvscopedlocale english_{0x0409};
    mv3dtestconstructions page;
};

} // namespace

TEST_F(Plane3d, EachKindTakesItsCoefficientsFromItsPoints) {
    mv3dcursor* p = page.Point(1, 2, 3);
    struct {
        int32_t kind;
        std::vector<double> expected;
        int32_t solveCode;
    } const cases[] = {
        {mv3dplaneobject::KIND_PERPENDICULAR_TO_X, {1, 0, 0, 1}, mv3dplaneobject::SOLVE_X},
        {mv3dplaneobject::KIND_PERPENDICULAR_TO_Y, {0, 1, 0, 2}, mv3dplaneobject::SOLVE_Y},
        {mv3dplaneobject::KIND_PERPENDICULAR_TO_Z, {0, 0, 1, 3}, mv3dplaneobject::SOLVE_Z},
        {mv3dplaneobject::KIND_TYPED_NORMAL, {1, 0, 0, 1}, mv3dplaneobject::SOLVE_X},
    };
    for (const auto& c : cases) {
        mv3dplaneobject* plane = Plane(c.kind, {p});
        EXPECT_EQ(Coefficients(*plane), c.expected) << c.kind;
        EXPECT_EQ(plane->GetCurveKind(), c.solveCode) << c.kind;
    }

    mv3dplaneobject* typed = Plane(mv3dplaneobject::KIND_TYPED_NORMAL, {p});
    // Setting the normal does not touch d. It is worked out when the point's dependents are
    // recalculated below: 1*2 - 1*2 + 2*3 = 6.
    typed->SetNormal(1, -1, 2);
    p->Coordinate(0).SetValue(2);
    p->RecalculateDependents3d(nullptr, 0);
    EXPECT_EQ(Coefficients(*typed), std::vector<double>({1, -1, 2, 6})) << "d follows the point";

    mv3dplaneobject* three = Plane(mv3dplaneobject::KIND_THREE_POINTS,
                                   {page.Point(0, 0, 1), page.Point(1, 0, 1), page.Point(0, 1, 1)});
    // The sides from the first point are (1, 0, 0) and (0, 1, 0). Their cross product is (0, 0,
    // 1), and the first point gives d = 1.
    EXPECT_EQ(Coefficients(*three), std::vector<double>({0, 0, 1, 1}));
    EXPECT_EQ(three->GetCurveKind(), mv3dplaneobject::SOLVE_Z);
    EXPECT_EQ(three->GetName(), u"Plane");
    // Compared with the whole mask, because a test for non-zero would pass with just one of the
    // three bits set.
    EXPECT_EQ(three->GetFlags() & 0x1C00u, 0x1C00u) << "filled, no point styles, a plane";
}

TEST_F(Plane3d, AMissingPointChangesNothing) {
    auto* plane = page.Link(new mv3dplaneobject(), {page.Point(0, 0, 0), page.Point(1, 0, 0)},
                            mv3dplaneobject::KIND_THREE_POINTS);
    // The third parent is missing, so nothing is worked out and the starting values (1, 0, 0, 0)
    // remain. This differs from points in a line, which do mark the plane as having none.
    EXPECT_EQ(plane->ComputePlane(), 0);
    EXPECT_EQ(Coefficients(*plane), std::vector<double>({1, 0, 0, 0}));
    EXPECT_FALSE(plane->HasNoPlane());
}

TEST_F(Plane3d, PointsInALineGiveNoPlaneThatNothingCanRead) {
    mv3dplaneobject* plane = Plane(mv3dplaneobject::KIND_THREE_POINTS,
                                   {page.Point(0, 0, 0), page.Point(1, 1, 1), page.Point(2, 2, 2)});
    // The sides (1, 1, 1) and (2, 2, 2) point the same way, so their cross product, the normal, is
    // zero.
    EXPECT_TRUE(plane->HasNoPlane());
    EXPECT_EQ(plane->GetDetailsText(0), u"Plane: Invalid\t");
    // The 5 is a marker: EvaluateAt has to leave it untouched when it refuses, as checked below.
    double a, b, c, d, out = 5;
    EXPECT_FALSE(plane->GetPlane(&a, &b, &c, &d)) << "readers would divide by a zero normal";
    EXPECT_EQ(plane->EvaluateAt(&out, 0, 0), -99);
    EXPECT_EQ(out, 5);
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(plane->ConstrainPoint(&page.page.snap, &x, &y, &z, nullptr, nullptr, 0), -99);
    D3DXVECTOR3 corners[mv3dplaneobject::MaxPolygonVertices];
    EXPECT_EQ(plane->CutAxesBox(corners), 0);
}

// The solve code names the coordinate that is worked out from the other two, which means dividing
// by that coordinate's coefficient. It must therefore never choose one that is zero. In these rows
// z is taken wherever c is not zero, and x goes before y when both could serve.
TEST_F(Plane3d, TheSolveCodeNeverDividesByZero) {
    struct {
        double a, b, c;
        int32_t code;
    } const cases[] = {
        {0, 0, 1, mv3dplaneobject::SOLVE_Z}, {1, 1, 1, mv3dplaneobject::SOLVE_Z},
        {1, 0, 0, mv3dplaneobject::SOLVE_X}, {0, 1, 0, mv3dplaneobject::SOLVE_Y},
        {1, 1, 0, mv3dplaneobject::SOLVE_X}, // upright, across neither axis
        {0, 2, 0, mv3dplaneobject::SOLVE_Y},
    };
    mv3dcursor* origin = page.Point(0, 0, 0);
    for (const auto& c : cases) {
        EXPECT_EQ(mv3dplaneobject::SolveCodeOf(c.a, c.b, c.c), c.code) << c.a << c.b << c.c;
        mv3dplaneobject* plane = Plane(mv3dplaneobject::KIND_TYPED_NORMAL, {origin});
        plane->SetNormal(c.a, c.b, c.c);
        // SetNormal alone does not update the plane, so the solve code used by ConstrainPoint
        // would still belong to the old normal.
        plane->Recalculate();
        double x = 0.5, y = 0.25, z = -0.5;
        ASSERT_EQ(plane->ConstrainPoint(&page.page.snap, &x, &y, &z, nullptr, nullptr, 0), 0);
        // The plane goes through the origin, so d is 0. For (1, 1, 1) z becomes -(0.5 + 0.25) =
        // -0.75; for (1, 1, 0) x becomes -0.25 while y and z stay.
        EXPECT_NEAR(c.a * x + c.b * y + c.c * z, 0, 1e-12) << "held on the plane";
    }
}

TEST_F(Plane3d, DetailsAreDividedByDAndTidied) {
    mv3dcursor* origin = page.Point(0, 0, 0);
    mv3dplaneobject* plane = Plane(mv3dplaneobject::KIND_TYPED_NORMAL, {origin});
    plane->SetNormal(1, -1, 0);
    // With d = 0 the equation cannot be divided and is shown with its own coefficients; a factor
    // of 1 is left out.
    EXPECT_EQ(plane->GetDetailsText(0), u"Plane: x-y=0\t");
    EXPECT_EQ(plane->GetDetailsText(2 | 8), u"\u0633-\u0635=0\t") << "right to left, without the name";
    origin->Coordinate(0).SetValue(2);
    origin->RecalculateDependents3d(nullptr, 0);
    // The point at x = 2 makes d = 2, so each coefficient is halved for the text only.
    EXPECT_EQ(plane->GetDetailsText(2), u"0.5x-0.5y=1\t");
    EXPECT_EQ(Coefficients(*plane), std::vector<double>({1, -1, 0, 2})) << "the stored plane stays";
    // Never linked to a page, this plane has no grid, and its details are empty.
    mv3dplaneobject gridless;
    EXPECT_EQ(gridless.GetDetailsText(0), u"");
}

TEST_F(Plane3d, ThePolygonInTheBox) {
    mv3dplaneobject* flat = Plane(mv3dplaneobject::KIND_PERPENDICULAR_TO_Z, {page.Point(0, 0, 0)});
    D3DXVECTOR3 corners[mv3dplaneobject::MaxPolygonVertices];
    ASSERT_EQ(flat->CutAxesBox(corners), 4) << "each corner met on two edges, kept once";

    // Touching the box only at its corner (4, 4, 4).
    mv3dplaneobject* touching = Plane(mv3dplaneobject::KIND_TYPED_NORMAL, {page.Point(4, 4, 4)});
    // At (4, 4, 4) d is 12, and no other point of the box has coordinates that add up to 12. A
    // single point is no polygon, so the count is 0 and not 1.
    touching->SetNormal(1, 1, 1);
    touching->Recalculate();
    EXPECT_EQ(touching->CutAxesBox(corners), 0);

    page.page.grid.SetRanges(-5, -5, -5, 5, 5, 5);
    // The corners are returned in scene coordinates, so the mapping has to follow the new ranges
    // before the box is cut.
    page.page.grid.UpdateSceneMapping();
    mv3dplaneobject* slanted = Plane(mv3dplaneobject::KIND_TYPED_NORMAL, {page.Point(0, 0, 0)});
    slanted->SetNormal(1, 1, 1);
    slanted->Recalculate();
    // x + y + z = 0 crosses this cube in the middle of six edges, at points such as (5, -5, 0) and
    // (5, 0, -5). These two are (0, 5, -5) apart, which is the sqrt(50) used below.
    ASSERT_EQ(slanted->CutAxesBox(corners), 6) << "a hexagon";
    // In order round it: every fan triangle faces the same way, and
    // neighbours are one face of the box apart (sqrt(50) in
    // axes values, a fifth of that in the scene).
    D3DXVECTOR3 first, normal;
    for (int k = 1; k + 1 < 6; ++k) {
        // The fan joins corner 0 to each following pair of corners. Were the corners out of order
        // round the polygon, some triangle would turn the other way and its normal would point
        // against the first one.
        const D3DXVECTOR3 u = corners[k] - corners[0], v = corners[k + 1] - corners[0];
        D3DXVec3Cross(&normal, &u, &v);
        if (k == 1) {
            first = normal;
        }
        // For k = 1 the normal is compared with itself, which fails only if that triangle has no
        // area.
        EXPECT_GT(D3DXVec3Dot(&normal, &first), 0) << k;
    }
    for (int k = 0; k < 6; ++k) {
        // The remainder brings the last corner back to the first, so the closing side is measured
        // too.
        const D3DXVECTOR3 edge = corners[(k + 1) % 6] - corners[k];
        EXPECT_NEAR(D3DXVec3Length(&edge), std::sqrt(2.0f), 1e-5) << k;
    }
}

TEST_F(Plane3d, AHeldPointKeepsItsFreeCoordinates) {
    mv3dplaneobject* plane = Plane(mv3dplaneobject::KIND_PERPENDICULAR_TO_Y, {page.Point(0, 2, 0)});
    ASSERT_EQ(plane->GetCurveKind(), mv3dplaneobject::SOLVE_Y);
    double x = 1.3, y = -3, z = -0.6;
    // A last argument of 0 holds the point without snapping: y is set to 2, and x and z stay
    // exactly as given.
    ASSERT_EQ(plane->ConstrainPoint(&page.page.snap, &x, &y, &z, nullptr, nullptr, 0), 0);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({1.3, 2, -0.6}));
    // Starts from the values the previous call left. With 1 as the last argument the free
    // coordinates snap, 1.3 to 1 and -0.6 to -1, while y stays on the plane.
    ASSERT_EQ(plane->ConstrainPoint(&page.page.snap, &x, &y, &z, nullptr, nullptr, 1), 0);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({1, 2, -1})) << "snapped on x and z";
    EXPECT_EQ(page.page.snap.mode, 5);
    // Without a snap object the call refuses with -99, the same answer a plane without a valid
    // normal gives.
    EXPECT_EQ(plane->ConstrainPoint(nullptr, &x, &y, &z, nullptr, nullptr, 0), -99);

    // A point on the plane dragged about.
    mv3dcursor* held = page.Point(0, 2, 0, plane);
    // The point is marked as lying on an object and its own snapping is switched off, so the 1.5
    // and -2.5 asked for below come through unrounded and only y is pulled from 3.5 to 2.
    held->state = mv3dcursor::STATE_ON_OBJECT;
    held->snap = 0;
    held->SetPosition(nullptr, 1.5, 3.5, -2.5, 0, 0, 0, mv3dcursor::MODE_COORDINATES);
    EXPECT_EQ(std::vector<double>({held->Coordinate(0).GetValue(), held->Coordinate(1).GetValue(),
                                   held->Coordinate(2).GetValue()}),
              std::vector<double>({1.5, 2, -2.5}));
}

TEST_F(Plane3d, RecordsRoundTripByteForByte) {
    mv3dplaneobject* plane = Plane(mv3dplaneobject::KIND_THREE_POINTS,
                                   {page.Point(0, 0, 0), page.Point(1, 0, 2), page.Point(0, 3, 1)});
    mv3daxisobjectlist read{streamableInit};
    ASSERT_EQ(ReadBackList(page.list, read), PS_OK);
    // The three points were made first and take places 0 to 2, so the plane is the fourth entry.
    auto* again = dynamic_cast<mv3dplaneobject*>(read.GetInstance()->GetAt(3));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Coefficients(*again), Coefficients(*plane));
    EXPECT_EQ(again->GetConstructionVariant(), mv3dplaneobject::KIND_THREE_POINTS);
    // The parent has to be the point read from the record, not the one in the page's own list.
    EXPECT_EQ(again->GetParent(2), read.GetInstance()->GetAt(2));

    mv3dplaneobject invalid;
    // Variant 4 on a plane that has no parents: reading must bring the stored number back as it
    // was, or the two records would differ.
    invalid.SetConstructionVariant(4);
    const std::string bytes = WriteRecord(*plane);
    // 516 is the type number under which a plane is created, as the cast below confirms.
    std::unique_ptr<mv3daxisobject> made(Create3dObjectOfType(516));
    ASSERT_NE(dynamic_cast<mv3dplaneobject*>(made.get()), nullptr);
    ASSERT_EQ(ReadRecord(WriteRecord(invalid), *made), PS_OK);
    EXPECT_TRUE(WriteRecord(*made) == WriteRecord(invalid));
    // Cuts the record short at every seventh length, from empty on. Each piece has to be reported
    // as an error, and each is read into a fresh plane so that nothing is left over from the one
    // before.
    for (size_t length = 0; length < bytes.size(); length += 7) {
        mv3dplaneobject cut;
        EXPECT_NE(ReadRecord(bytes.substr(0, length), cut), PS_OK) << length;
    }
}

namespace {

using Plane3dOnDevice = mv3dobjectdevicetest<>;

} // namespace

TEST_F(Plane3dOnDevice, ATranslucentPlaneShowsInsideItsPolygonOnly) {
    // x = 0 runs away from the eye; z = 0 faces it, the square -1..1 of the scene.
    auto* plane =
        page.Link(new mv3dplaneobject(), {page.Point(0, 0, 0)}, mv3dplaneobject::KIND_PERPENDICULAR_TO_Z);
    mvaxisobjectdrawoptions options;
    options.fillColour1 = TColor(255, 0, 0);
    options.transparent = true;
    options.transparency = 50;
    // The flags name the options to take over; the rest of the options object is not meant to
    // count.
    plane->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1 |
                                       mvaxisobjectdrawoptions::CHANGE_TRANSPARENT |
                                       mvaxisobjectdrawoptions::CHANGE_TRANSPARENCY);
    Draw(*plane);
    // A square needs two triangles. Four fit a plane that can be seen, and picked, from both
    // sides.
    EXPECT_EQ(plane->GetMeshVertexCount(), 12u) << "4 triangles";
    const D3DCOLOR inside = BackBufferPixel(PixelOf(0.5f, 0.5f, 0));
    // Red at 50 percent over a black background comes to about half of 255. The margin of 8 leaves
    // room for the device's rounding.
    EXPECT_NEAR(static_cast<int>((inside >> 16) & 0xFF), 128, 8) << std::hex << inside;
    // The low 16 bits are green and blue, which neither the red plane nor the black background can
    // add to.
    EXPECT_EQ(inside & 0xFFFF, 0u);
    EXPECT_EQ(BackBufferPixel(PixelOf(1.3f, 0, 0)) & 0xFFFFFF, 0u) << "beyond the polygon";
    const D3DXVECTOR3 origin(0.5f, 0.5f, -3), forward(0, 0, 1), back(0, 0, -1), behind(0.5f, 0.5f, 3);
    // The ray starts 3 in front of z = 0 and runs straight at it, inside the square; the second
    // one does the same from behind.
    EXPECT_NEAR(plane->PickDistance(&origin, &forward), 3, 1e-5);
    EXPECT_NEAR(plane->PickDistance(&behind, &back), 3, 1e-5) << "both faces pick";
    plane->InvalidateDeviceObjects(device, 0);
    // Picking depends on the mesh, and once the device objects are gone it answers -1, which
    // cannot be mistaken for a distance.
    EXPECT_EQ(plane->PickDistance(&origin, &forward), -1.0);
}

namespace {

// The numbers Command sends to the page window; they have to be those the window handles.
constexpr UINT CmTypedPlane = 2512;
constexpr UINT CmPlaneX = 2513;
constexpr UINT CmPlaneThroughPoints = 2516;

class PlaneCommands3d : public mv3dpagetest {};

} // namespace

TEST_F(PlaneCommands3d, PlanesFromTheSelection) {
    mv3dcursor* a = AddPoint(1, 0, 0);
    mv3dcursor* b = AddPoint(0, 1, 0);
    mv3dcursor* c = AddPoint(0, 0, 1);
    Select({a, b, c});
    Command(CmPlaneThroughPoints);
    auto* plane = Last<mv3dplaneobject>(Scene().objects);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->GetConstructionVariant(), mv3dplaneobject::KIND_THREE_POINTS);
    // The sides (-1, 1, 0) and (-1, 0, 1) give the normal (1, 1, 1), and the point (1, 0, 0) gives
    // d = 1.
    EXPECT_EQ(plane->GetDetailsText(2), u"x+y+z=1\t");

    Select({b});
    Command(CmPlaneX);
    auto* upright = Last<mv3dplaneobject>(Scene().objects);
    ASSERT_NE(upright, nullptr);
    // The selected point has x = 0, so d is 0 although its y is 1.
    EXPECT_EQ(Coefficients(*upright), std::vector<double>({1, 0, 0, 0}));

    mvscripteddialogs script;
    std::u16string caption;
    // The script has to be ready before Command opens the dialog, because its steps run while the
    // dialog is up. The caption is captured by reference and checked only after the command has
    // returned, when this variable is still alive.
    script
        .Act([&caption](HWND dialog) {
            WCHAR text[64] = {};
            GetWindowTextW(dialog, text, 64);
            caption = text;
            // The fields take expressions, so 2*1 is read as 2. The single bracket cannot be
            // parsed, and c keeps its starting value 0.
            const char16_t* typed[3] = {u"0", u"2*1", u"("};
            for (int i = 0; i < 3; ++i) {
                SetDlgItemTextW(dialog, mventertripleparametersdialog::EditIds[i], typed[i]);
            }
        })
        .Press(IDOK);
    Select({a});
    Command(CmTypedPlane);
    auto* typed = Last<mv3dplaneobject>(Scene().objects);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(caption, u"Edit Plane");
    // The point (1, 0, 0) gives d = 0*1 + 2*0 + 0*0 = 0.
    EXPECT_EQ(Coefficients(*typed), std::vector<double>({0, 2, 0, 0}))
        << "a text that does not parse keeps c";
    EXPECT_EQ(typed->GetParent(0), a);

    const int count = Scene().objects.GetInstance()->GetCount();
    mvscripteddialogs cancel;
    cancel.Press(IDCANCEL);
    Command(CmTypedPlane);
    EXPECT_EQ(Scene().objects.GetInstance()->GetCount(), count) << "a cancel makes nothing";
    // The three-point plane and the typed plane are the two children; a cancelled plane must not
    // stay linked to its point either.
    EXPECT_EQ(a->GetChildren().GetInstance()->GetCount(), 2);
}

// A plane shows its own colour, lit by the page's light and ambient grey
// (12.5 percent): no other hue, never brighter than the colour itself, and
// brighter than the ambient share alone on the face the light reaches.
TEST_F(PlaneCommands3d, APlaneShowsItsOwnColourUnderThePageLight) {
    Select({AddPoint(1, 0, 0), AddPoint(0, 1, 0), AddPoint(0, 0, 1)});
    Command(CmPlaneThroughPoints);
    auto* plane = Last<mv3dplaneobject>(Scene().objects);
    ASSERT_NE(plane, nullptr);
    // Clears the selection, so the plane is drawn in its plain state and not as a selected object.
    Select({});
    constexpr int Green = 200;
    mvaxisobjectdrawoptions options;
    options.fillColour1 = TColor(0, Green, 0);
    // Opaque, so that no background shows through and the green read below is the plane's alone.
    options.transparent = false;
    plane->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1 |
                                       mvaxisobjectdrawoptions::CHANGE_TRANSPARENT);
    // The refresh, the pending messages and the forced paint all have to be done before pixels are
    // read, or the window might still show the picture from before the colour change.
    page_->Refresh();
    mvmessagepump::PumpPending();
    page_->UpdateWindow();
    const TRect client = page_->GetClientRect();
    int planePixels = 0;
    int brightest = 0;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = mvReadWindowPixel(page_->GetHandle(), {x, y});
            // Counts a pixel as the plane's when green leads both other channels by more than 20.
            // That leaves out white, black and grey, where the channels are about equal.
            if (GetGValue(pixel) > GetRValue(pixel) + 20 && GetGValue(pixel) > GetBValue(pixel) + 20) {
                ++planePixels;
                brightest = std::max(brightest, static_cast<int>(GetGValue(pixel)));
                EXPECT_LE(GetRValue(pixel) + GetBValue(pixel), 16) << x << "," << y;
            }
        }
    }
    // Asks for a real area, so that a few stray green pixels cannot stand in for the plane.
    EXPECT_GT(planePixels, 200);
    EXPECT_LE(brightest, Green);
    // The limit is 200*2/10 = 40, while ambient light alone would give 12.5 percent of 200, which
    // is 25. Only a face that the light reaches can get past it.
    EXPECT_GT(brightest, Green * 2 / 10)
        << "more than the ambient grey's share: the light reaches the face shown";
}
