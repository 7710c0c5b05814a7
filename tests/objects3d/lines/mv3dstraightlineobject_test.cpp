// The 3D straight line: its point and direction by variant, details texts,
// points held on it, its dialog, its drawing on the headless device (line
// list, gradient legs, tube, marker) and its record.
#include "objects3d/lines/mv3dstraightlineobject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dstraightlinedialog.h"
#include "platform/win/locale.h"
#include "platform/win/mvuserinput.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/platform/d3d9/mvd3dtesting.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Two points and a line of a variant through them, as the page links them;
// the list owns all three.
struct mv3dlinepage {
    // Builds the whole page in the order the line needs: grids and snaps on the points, then the
    // links to the parents, then the line's own grid, and Recalculate last, when all it draws on
    // is in place.
    mv3dlinepage(int32_t variant, D3DXVECTOR3 a, D3DXVECTOR3 b) {
        first = new mv3dcursor(a.x, a.y, a.z);
        second = new mv3dcursor(b.x, b.y, b.z);
        line = new mv3dstraightlineobject();
        line->SetConstructionVariant(variant);
        for (mvobject* object : std::initializer_list<mvobject*>{first, second, line}) {
            list.GetInstance()->Append(object);
        }
        for (mv3dcursor* point : {first, second}) {
            point->Set3dGrid(&page.grid);
            point->SetGridSnap(&page.snap);
        }
        // A link has two halves, the parent's list of dependants and the line's numbered parent
        // slot; both are set here. Slot 0 gives the line its point.
        first->AddChild(line);
        line->SetParent(first, 0);
        // Variants from SEGMENT up also take the second point, in slot 1, and their direction is
        // the second point less the first.
        if (variant >= mv3dstraightlineobject::SEGMENT) {
            second->AddChild(line);
            line->SetParent(second, 1);
        }
        line->Set3dGrid(&page.grid);
        line->Recalculate();
    }

    // The six parameters in order: the point's x, y, z at 0 to 2, then the direction's at 3 to 5.
    std::vector<double> Values() {
        std::vector<double> values;
        for (int index = 0; index < 6; ++index) {
            values.push_back(line->Parameter(index).GetValue());
        }
        return values;
    }

    // Declared before the list, so it is destroyed after it: the points and the line hold
    // addresses of this grid and snap and must go first.
    mv3dtestpage page;
    mvdoublelist list;
    mv3dcursor* first;
    mv3dcursor* second;
    mv3dstraightlineobject* line;
};

class StraightLine3d : public ::testing::Test {
protected:
    // Keeps one locale for the whole test, so that the expected names and number texts do not
    // depend on the machine's settings.
    const mvscopedlocale english_{0x0409};
};

} // namespace

// With the points (1, 2, 3) and (2, 4, 5), variants 4 to 6 take the difference (1, 2, 2) as
// direction. Variants 1 to 3 take a unit step along x, y or z and ignore the second point.
TEST_F(StraightLine3d, EachVariantTakesItsPointAndDirectionFromItsParents) {
    struct {
        int32_t variant;
        std::vector<double> values;
        const char16_t* name;
    } cases[] = {
        {1, {1, 2, 3, 1, 0, 0}, u""},         {2, {1, 2, 3, 0, 1, 0}, u""},
        {3, {1, 2, 3, 0, 0, 1}, u""},         {4, {1, 2, 3, 1, 2, 2}, u"Distance"},
        {5, {1, 2, 3, 1, 2, 2}, u"Gradient"}, {6, {1, 2, 3, 1, 2, 2}, u"Straight Line"},
    };
    for (const auto& c : cases) {
        mv3dlinepage page(c.variant, {1, 2, 3}, {2, 4, 5});
        EXPECT_EQ(page.Values(), c.values) << c.variant;
        EXPECT_EQ(page.line->GetName(), c.name) << c.variant;
        // The count is 2 for variants 1 to 3 as well, though the second point has no part in their
        // values. Code that walks the parents must therefore expect an empty slot.
        EXPECT_EQ(page.line->GetParentCount(), 2);
    }
    mv3dstraightlineobject typed;
    typed.SetConstructionVariant(0);
    EXPECT_EQ(typed.GetName(), u"Vector Line");
    EXPECT_EQ(typed.GetParentCount(), 0);
    // A typed line has no parents to wait for, so it computes with 1, where a line that lacks a
    // needed parent answers 0.
    EXPECT_EQ(typed.ComputeLine(), 1);
}

TEST_F(StraightLine3d, AMissingParentComputesNothingAndLeavesOnlyTheDependantsDetails) {
    mv3dlinepage page(6, {1, 2, 3}, {2, 4, 5});
    // The list deletes the point here, so page.second must not be used from now on. What is tested
    // is that the line's slot was emptied, not left pointing at the deleted point.
    page.list.GetInstance()->RemoveObject(page.second, mvdoublelistinstance::DeleteUnreferenced);
    EXPECT_EQ(page.line->GetParent(1), nullptr) << "the point that went let go of the line";
    EXPECT_EQ(page.line->ComputeLine(), 0);
    EXPECT_EQ(page.line->GetDetailsText(0), u"");
    EXPECT_EQ(page.Values(), std::vector<double>({1, 2, 3, 1, 2, 2})) << "the last values stay";
}

TEST_F(StraightLine3d, DetailsByVariantAndFlags) {
    struct {
        int32_t variant;
        // For (0, 0, 0) to (3, 4, 12) the gradient is the rise in z over the horizontal run, 12 /
        // sqrt(9 + 16) = 2.4, and the distance is sqrt(9 + 16 + 144) = 13. With no run, as from
        // (1, 1, 0) to (1, 1, -2), the gradient is the infinity sign, and the z difference is
        // shown as 2 while the direction keeps its -2.
        D3DXVECTOR3 a, b;
        // Flag 2 leaves out the name and its colon. Flag 8 writes the axes with Arabic letters and
        // puts a right-to-left mark after the lambda. The two can be combined.
        int flags;
        // Each part ends with a tab, the last one too. A variant with an empty name still gets its
        // colon, so its text starts with ": ".
        const char16_t* details;
    } cases[] = {
        {6, {1, 2, 3}, {2, 4, 5}, 0, u"Straight Line: [x, y, z] = [1, 2, 3] + \u03BB[1, 2, 2]\t"},
        {5,
         {0, 0, 0},
         {3, 4, 12},
         0,
         u"Gradient: 2.4\t\u2206x=3, \u2206y=4, \u2206z=12\t[x, y, z] = [0, 0, 0] + \u03BB[3, 4, 12]\t"},
        {5,
         {1, 1, 0},
         {1, 1, -2},
         2,
         u"\u221E\t\u2206x=0, \u2206y=0, \u2206z=2\t[x, y, z] = [1, 1, 0] + \u03BB[0, 0, -2]\t"},
        {4, {0, 0, 0}, {3, 4, 12}, 2, u"13\t[x, y, z] = [0, 0, 0] + \u03BB[3, 4, 12]\t"},
        {1, {1, 2, 3}, {0, 0, 0}, 0, u": [x, y, z] = [1, 2, 3] + \u03BB[1, 0, 0]\t"},
        {6, {1, 2, 3}, {2, 4, 5}, 2 | 8, u"[\u0633, \u0635, \u0639] = [1, 2, 3] + \u03BB\u200F[1, 2, 2]\t"},
        {5,
         {0, 0, 0},
         {3, 4, 12},
         2 | 8,
         u"2.4\t\u2206\u0633=3, \u2206\u0635=4, \u2206\u0639=12\t[\u0633, \u0635, \u0639] = [0, 0, 0] + "
         u"\u03BB\u200F[3, 4, 12]\t"},
    };
    for (const auto& c : cases) {
        mv3dlinepage page(c.variant, c.a, c.b);
        EXPECT_EQ(page.line->GetDetailsText(c.flags), c.details) << c.variant << " flags " << c.flags;
    }
}

TEST_F(StraightLine3d, AHeldPointRunsAlongTheDrivingAxisAndStaysOnASegment) {
    // From (0, 0, 0) towards (2, 4, 0): driven by x.
    mv3dlinepage line(6, {0, 0, 0}, {2, 4, 0});
    // The driving coordinate is the input and the other two are computed from it, so the 9s are
    // overwritten: x = 1.4 is 0.7 of the direction (2, 4, 0), which gives y = 2.8 and z = 0.
    double x = 1.4, y = 9, z = 9;
    EXPECT_EQ(line.line->ConstrainPoint(&line.page.snap, &x, &y, &z, nullptr, nullptr, 0), 0);
    EXPECT_DOUBLE_EQ(y, 2.8);
    EXPECT_DOUBLE_EQ(z, 0);
    x = 1.4;
    // With flag 1 the snap comes before the other coordinates are computed: x goes from 1.4 to 1
    // and y follows as 2. Snapping y by itself would have given 3 and put the point off the line.
    EXPECT_EQ(line.line->ConstrainPoint(&line.page.snap, &x, &y, &z, nullptr, nullptr, 1), 0);
    EXPECT_EQ(x, 1) << "snapped along x only";
    EXPECT_EQ(y, 2);
    // Without a grid snap the call is refused with -99, a value apart from the 0 of a placed
    // point.
    EXPECT_EQ(line.line->ConstrainPoint(nullptr, &x, &y, &z, nullptr, nullptr, 0), -99);

    // A segment also limits the driving coordinate to its two points, and the others follow the
    // limited value: 3.5 becomes 2 with y = 4, and -1 becomes 0 with y = 0.
    mv3dlinepage segment(4, {0, 0, 0}, {2, 4, 0});
    x = 3.5;
    segment.line->ConstrainPoint(&segment.page.snap, &x, &y, &z, nullptr, nullptr, 0);
    EXPECT_EQ(x, 2) << "not past the last point";
    EXPECT_EQ(y, 4);
    x = -1;
    segment.line->ConstrainPoint(&segment.page.snap, &x, &y, &z, nullptr, nullptr, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // A segment running out of the box (-4 to 4) stops where it leaves it.
    mv3dlinepage outward(5, {0, 0, 0}, {8, 0, 0});
    // 7 is still short of the second point at 8, so it is the box and not the segment's end that
    // gives 4.
    x = 7;
    outward.line->ConstrainPoint(&outward.page.snap, &x, &y, &z, nullptr, nullptr, 0);
    EXPECT_EQ(x, 4);
}

TEST_F(StraightLine3d, AHeldPointOnALineWithoutDirectionStaysWhereItIs) {
    // Two equal points give the direction (0, 0, 0), which has no driving component to solve from.
    // The call still answers 0 and leaves all three coordinates as given.
    mv3dlinepage line(6, {1, 1, 1}, {1, 1, 1});
    double x = 0.5, y = -2, z = 3;
    EXPECT_EQ(line.line->ConstrainPoint(&line.page.snap, &x, &y, &z, nullptr, nullptr, 0), 0);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, -2);
    EXPECT_EQ(z, 3);
}

TEST_F(StraightLine3d, RecordRoundTripsByteForByteAndAVersionOneHasNoConstants) {
    mv3dstraightlineobject line;
    line.SetConstructionVariant(0);
    line.GetConstantList().UpdateFromText(mvstring(u"k"), mvstring(), true);
    // The evaluator is given the line's own constants before the text is set, so that the name k
    // can be looked up when the text is taken.
    line.Parameter(0).evaluator.SetConstantList(&line.GetConstantList());
    line.Parameter(0).SetText(mvstring(u"k"));
    line.Parameter(4).SetValue(-2.5);
    const std::string bytes = WriteRecord(line);
    mv3dstraightlineobject read{streamableInit};
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(read.GetConstructionVariant(), 0);
    EXPECT_EQ(read.Parameter(0).GetText(), u"k");
    EXPECT_EQ(read.Parameter(4).GetValue(), -2.5);
    EXPECT_NE(read.GetConstantList().Find(mvstring(u"k")), nullptr);
    EXPECT_EQ(WriteRecord(read), bytes);

    std::stringbuf body;
    {
        mvmemoryoutstream os(&body, false);
        // Writes just the base class's part of the line, which is what a version 1 body holds. It
        // has no constants after it, so reading them for version 1 would run past the end.
        WriteBaseObject<mv3dstraightlinebaseobject>(&line, os);
    }
    mvmemoryinstream is(new std::stringbuf(body.str()), true);
    mv3dstraightlineobject older{streamableInit};
    // The streamer is called directly so that the test can choose the version number instead of
    // taking it from a record.
    ASSERT_EQ(mv3dstraightlineobject::Streamer(&older).Read(is, 1), PS_OK);
    EXPECT_EQ(older.Parameter(4).GetValue(), -2.5);
    EXPECT_EQ(older.GetConstantList().GetInstance()->GetCount(), 0);
    EXPECT_EQ(mv3dstraightlineobject::Streamer(&older).Read(is, 3), PS_UNKNOWN_VERSION);
}

class StraightLine3dEdit : public mvdialogtest {
protected:
    const mvscopedlocale english_{0x0409};
};

TEST_F(StraightLine3dEdit, TheDialogTakesSixTextsAndTheirConstants) {
    mv3dstraightlineobject line;
    line.SetConstructionVariant(0);
    mvstring lambda;
    mvscripteddialogs script;
    // The steps are queued before Edit is called, as Edit does not return until the dialog closes.
    // The lambda text is copied out while the dialog is open and checked afterwards.
    script
        .Act([&](HWND dialog) {
            char16_t text[16] = {};
            GetDlgItemTextW(dialog, mv3dstraightlinedialog::LambdaId, text, 16);
            lambda = mvstring(text);
            // The names a and b are not constants of the line yet. Accepting the dialog has to add
            // them, including b from inside the expression b+1.
            const char16_t* typed[6] = {u"1", u"2", u"3", u"a", u"2", u"b+1"};
            for (int i = 0; i < 6; ++i) {
                SetWindowTextW(GetDlgItem(dialog, mv3dstraightlinedialog::EditIds[i]), typed[i]);
            }
        })
        .Press(IDOK);
    mvstring caption;
    ASSERT_EQ(line.Edit(nullptr, caption), 1);
    EXPECT_EQ(lambda, u"+   \u03BB");
    EXPECT_EQ(line.Parameter(2).GetValue(), 3);
    EXPECT_EQ(line.Parameter(3).GetText(), u"a");
    ASSERT_NE(line.GetConstantList().Find(mvstring(u"a")), nullptr);
    ASSERT_NE(line.GetConstantList().Find(mvstring(u"b")), nullptr);

    mv3dstraightlineobject segment;
    segment.SetConstructionVariant(4);
    // Edit answers 2 for a line computed from points, apart from the 1 of an accepted dialog.
    EXPECT_EQ(segment.Edit(nullptr, caption), 2) << "no dialog";
}

class StraightLine3dOnDevice : public mvd3dtest {
protected:
    void SetUp() override {
        mvd3dtest::SetUp();
        SetPageCamera();
        // Direct3D multiplies the ambient light by a material's ambient colour, so white lets that
        // colour through unchanged.
        device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_XRGB(255, 255, 255));
    }

    // RestoreDeviceObjects builds what Render draws, so a line must have its point, direction and
    // options before this call, and the test pairs it with InvalidateDeviceObjects. The target is
    // cleared to black because ColourAt reads 0 as nothing drawn. A failed ASSERT leaves this
    // function but not the test that called it.
    void Draw(mv3dstraightlineobject& line) {
        ASSERT_EQ(line.RestoreDeviceObjects(device, 0), 0);
        ClearTo(D3DCOLOR_XRGB(0, 0, 0));
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        line.Render(device, 0);
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }

    // The colour at an axes value (box -4 to 4, scene -1 to 1), or at the
    // pixel above or below it.
    D3DCOLOR ColourAt(float x, float y, float z) {
        const POINT pixel = PixelOf(x / 4, y / 4, z / 4);
        // A line one pixel high may land on the row next to the computed one, so the first colour
        // found among the three rows counts. A result of 0 therefore means that all three are
        // black.
        for (LONG dy : {0, -1, 1}) {
            const D3DCOLOR colour = BackBufferPixel(POINT{pixel.x, pixel.y + dy});
            if (colour != 0) {
                return colour;
            }
        }
        return 0;
    }
};

TEST_F(StraightLine3dOnDevice, AThinLineColoursItsProjectionAcrossTheBox) {
    mv3dlinepage page(6, {0, 0, 0}, {1, 0, 0});
    page.line->SetDrawOptions(
        [] {
            mvaxisobjectdrawoptions options;
            options.lineColour = TColor(0, 255, 0);
            return options;
        }(),
        mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    Draw(*page.line);
    EXPECT_EQ(page.line->GetLineCount(), 1);
    // The two points span just x = 0 to 1; colour at -3.5 and 3.5 shows that this variant runs on
    // through the whole box.
    for (float x : {-3.5f, -1.0f, 2.0f, 3.5f}) {
        EXPECT_TRUE(ColoursNear(ColourAt(x, 0, 0), 0x00FF00)) << x;
    }
    EXPECT_EQ(ColourAt(0, 1, 0), 0u) << "beside the line";
    page.line->InvalidateDeviceObjects(device, 0);
}

TEST_F(StraightLine3dOnDevice, AGradientDrawsItsSegmentAndTheLegsInsideTheBox) {
    mv3dlinepage inside(5, {0, 0, 0}, {3, 2, 1});
    Draw(*inside.line);
    EXPECT_EQ(inside.line->GetLineCount(), 4) << "the segment and three legs";
    EXPECT_NE(ColourAt(1.5f, 0, 0), 0u) << "along x";
    EXPECT_NE(ColourAt(3, 1, 0), 0u) << "along y at x = 3";
    // The x leg runs at the first point's y of 0, not at the second point's 2, and the segment
    // itself is at y = 1 when x = 1.5.
    EXPECT_EQ(ColourAt(1.5f, 2, 0), 0u);
    inside.line->InvalidateDeviceObjects(device, 0);

    // The x leg starts inside the box and is drawn. The y and z legs would both stand at x = 6,
    // past the face at 4, so the count is the segment and one leg.
    mv3dlinepage outside(5, {0, 0, 0}, {6, 2, 1});
    Draw(*outside.line);
    EXPECT_EQ(outside.line->GetLineCount(), 2) << "the second point's x is outside: only the x leg";
    outside.line->InvalidateDeviceObjects(device, 0);
}

TEST_F(StraightLine3dOnDevice, ALineAlongZStaysPickableAndAThickLineIsATube) {
    mv3dlinepage upright(3, {0, 0, 0}, {0, 0, 0});
    Draw(*upright.line);
    // Rays across the line at z = 0.5 (scene), from either side.
    const D3DXVECTOR3 across(1, 0, 0), from(-2, 0, 0.125f), beside(-2, 0.05f, 0.125f);
    EXPECT_GT(upright.line->PickDistance(&from, &across), 0);
    EXPECT_EQ(upright.line->PickDistance(&beside, &across), -1.0) << "the thin tube is 0.015 wide";
    upright.line->InvalidateDeviceObjects(device, 0);

    mv3dlinepage thick(6, {0, 0, 0}, {0, 1, 0});
    mvaxisobjectdrawoptions options;
    options.lineThickness = 2.0; // a tube of radius 0.03
    thick.line->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
    Draw(*thick.line);
    EXPECT_EQ(thick.line->GetLineCount(), 0) << "no line list";
    EXPECT_NE(ColourAt(0, 2, 0), 0u);
    // Passes 0.02 to the side of the line: inside the radius of 0.03, but too far out for the thin
    // tube of the line above.
    const D3DXVECTOR3 sideways(-2, 0.5f, 0.02f);
    EXPECT_GT(thick.line->PickDistance(&sideways, &across), 0);
    thick.line->InvalidateDeviceObjects(device, 0);
}

TEST_F(StraightLine3dOnDevice, TheMarkerShowsOnlyInsideTheBoxAndATouchingLineBuildsNothing) {
    mv3dtestpage page;
    mv3dstraightlineobject typed;
    typed.SetConstructionVariant(0);
    typed.Set3dGrid(&page.grid);
    mvaxisobjectdrawoptions options;
    options.lineThickness = 4.0; // a tube of radius 0.06 and a cube of half size 0.12 (scene)
    typed.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
    // Along x through (0, 2, 0): 0.4 above the line (0.1 in the scene)
    // only the cube reaches.
    typed.SetPointAndComponents(0, 2, 0, 1, 0, 0);
    Draw(typed);
    EXPECT_NE(BackBufferPixel(PixelOf(0, 0.6f, 0)), 0u) << "the cube";
    EXPECT_EQ(BackBufferPixel(PixelOf(0.5f, 0.6f, 0)), 0u) << "the tube alone";
    typed.InvalidateDeviceObjects(device, 0);
    // The typed point outside the box: the line crosses the box, the cube
    // beyond it is not drawn.
    typed.SetPointAndComponents(6, 2, 0, 1, 0, 0);
    Draw(typed);
    EXPECT_NE(ColourAt(2, 2, 0), 0u) << "the line";
    EXPECT_EQ(ColourAt(6, 2, 0), 0u) << "no cube";
    typed.InvalidateDeviceObjects(device, 0);

    // Through the corner (4, 4, 4) leaning out of the box on both sides: it
    // touches the box at one point and has no second end.
    typed.SetPointAndComponents(4, 4, 4, 1, -1, 1);
    Draw(typed);
    const D3DXVECTOR3 origin(0.9f, 0.9f, -2), forward(0, 0, 1);
    EXPECT_EQ(typed.GetLineCount(), 0);
    EXPECT_EQ(typed.PickDistance(&origin, &forward), -1.0) << "no tube";
    typed.InvalidateDeviceObjects(device, 0);
}
