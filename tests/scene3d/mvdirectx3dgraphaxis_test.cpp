// The 3D page's scene: defaults, colours, selection and deletion, the view
// operations, keys, results, command states, the context bar and the
// record.
#include "scene3d/mvdirectx3dgraphaxis.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "expressions/mvapplicationlink.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"
#include "platform/owl/TWindow.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "scene3d/mvlight.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"
#include "tests/platform/d3d9/mvd3dtesting.h"
#include "tests/scene3d/mv3dstatusnote.h"
#include "tests/scene3d/mv3dtestnode.h"

namespace {

// The rule the 3D page's row gives the command.
mv3drule RuleOf(int command) {
    // An unknown command has no row and gives a null rule, which GetCommandState must accept and
    // answer with 0.
    const auto* row = TMVantaMDIDirectX3dGraphChild::FindCommand(static_cast<UINT>(command));
    return row != nullptr ? row->rule.scene : nullptr;
}

// A line or vector with a direction of its own.
class mvtestline : public mv3dstraightlinebaseobject {
public:
    mvtestline(double dx, double dy, double dz, bool vector) {
        SetPointAndComponents(0, 0, 0, dx, dy, dz);
        // Flag 0x4 makes the line a vector. It changes the wording of the angle result and lets
        // the angle go beyond 90 degrees. The other flags are kept.
        SetFlags(vector ? (GetFlags() | 0x4) : GetFlags());
    }
};

std::string Written(const std::function<void(opstream&)>& write) {
    std::stringbuf buffer(std::ios::out);
    mvmemoryoutstream os(&buffer, false);
    write(os);
    return buffer.str();
}

std::string WrittenScene(mvdirectx3dgraphaxis& scene) {
    // The bytes hold the class name, the version, the body's length and the body, the same frame
    // that OlderRecordsRead builds by hand.
    return Written([&](opstream& os) { WriteEmbeddedObject(os, scene); });
}

int ReadScene(mvdirectx3dgraphaxis& scene, const std::string& image) {
    std::stringbuf buffer(image, std::ios::in);
    mvmemoryinstream is(&buffer, false);
    // The result is PS_OK or an error. The scene is read in place, so whatever the record does not
    // hold keeps its earlier value.
    return ReadEmbeddedObject(is, scene);
}

void Ranges(const mvdirectx3dgrid& grid, double out[6]) {
    // The three minimums come first and then the three maximums, so an axis has its limits at
    // out[axis] and out[axis + 3].
    grid.GetRanges(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5]);
}

class Scene3d : public ::testing::Test {
protected:
    mv3dequation& AddEquation(const char16_t* typed = u"z=x+y") {
        auto equation = BuiltEquation(&scene.grid, typed);
        // The list takes the equation over. Letting go of the smart pointer first keeps the object
        // from being deleted when this function returns, and the reference is good until the scene
        // deletes the equation.
        mv3dequation* raw = equation.release();
        scene.equations.GetInstance()->Append(raw);
        return *raw;
    }
    mv3dcursor& AddPoint(double x, double y, double z) {
        auto* point = new mv3dcursor(x, y, z);
        // The point refers to the scene's own grid, so it must not outlive the scene.
        point->Set3dGrid(&scene.grid);
        scene.points.GetInstance()->Append(point);
        return *point;
    }
    // The caller's own type is returned, so a test can go on with members that the list's base
    // type lacks.
    template <class T> T& AddObject(T* object) {
        object->Set3dGrid(&scene.grid);
        scene.objects.GetInstance()->Append(object);
        return *object;
    }

    // Declared before the scene, so the locale is set while the scene is built and until it is
    // gone. The number texts expected below, such as 1.571, need its decimal point.
    const mvscopedlocale english_{0x0409};
    mvdirectx3dgraphaxis scene;
};

// Model

TEST_F(Scene3d, ANewSceneHasItsDefaults) {
    EXPECT_EQ(scene.equations.GetInstance()->GetCount(), 0);
    EXPECT_EQ(scene.backgroundColour, TColor::Black);
    EXPECT_EQ(scene.eye, D3DXVECTOR3(0, 0, -5));
    EXPECT_FALSE(scene.transparencyEnabled);
    EXPECT_EQ(scene.transparencyPercent, 40.0);
    EXPECT_EQ(scene.viewFlags, 15) << "key shown, below the view";
    EXPECT_EQ(scene.keyRows, 3);
    EXPECT_EQ(scene.equations.GetOption(), 1);
    EXPECT_EQ(scene.GetKeyControl(), nullptr);
    ASSERT_EQ(scene.lighting.GetLightCount(), 1);
    EXPECT_EQ(scene.lighting.GetLight(0)->name, u"Light 1");
    // 12.5 percent of 255 is 31.875, cut down to 31, or 0x1F in each channel.
    EXPECT_EQ(scene.lighting.AmbientColour(), 0x1F1F1Fu) << "12.5 percent: 31 in each of red, green, blue";
    // The standard view: +z of the axes (mirrored into the view's -z, then
    // turned 90 degrees about x) points up the screen, tilted back.
    D3DXVECTOR3 up;
    const D3DXVECTOR3 zAxis(0, 0, 1);
    const D3DXMATRIX world = scene.WorldMatrix();
    D3DXVec3TransformNormal(&up, &zAxis, &world);
    // A y part above 0.9 leaves room for a backward tilt of about 25 degrees at most.
    EXPECT_GT(up.y, 0.9f);
    scene.SetXYOrientation();
    EXPECT_EQ(scene.arcball.rotationMatrix, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
}

TEST_F(Scene3d, TheNextColourCountsEquationsAndObjectsOnly) {
    TColor colour;
    scene.GetNextObjectColour(&colour);
    EXPECT_EQ(colour, TColor(255, 0, 0));
    AddEquation();
    scene.GetNextObjectColour(&colour);
    EXPECT_EQ(colour, TColor(192, 0, 192));
    AddPoint(1, 1, 1);
    scene.GetNextObjectColour(&colour);
    EXPECT_EQ(colour, TColor(192, 0, 192)) << "points do not count";
    // Seven more make eight equations. The palette has started again by then, so the ninth object
    // gets the first colour.
    for (int i = 0; i < 7; ++i) {
        AddEquation();
    }
    scene.GetNextObjectColour(&colour);
    EXPECT_EQ(colour, TColor(255, 0, 0)) << "8 equations: red again";
}

TEST_F(Scene3d, TheContrastColourFollowsTheBackgroundAndRecoloursPoints) {
    TColor contrast;
    scene.GetContrastColour(&contrast);
    EXPECT_EQ(contrast, TColor::White);
    mv3dcursor& white = AddPoint(0, 0, 0);
    mv3dcursor& red = AddPoint(1, 0, 0);
    mvaxisobjectdrawoptions options;
    options.lineColour = TColor::White;
    // The mask limits the change to the line colour, so the other fields of the options object,
    // still at their defaults, do not reach the point.
    white.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    options.lineColour = TColor(255, 0, 0);
    red.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    // Assigning the background recolours nothing by itself; the points change in
    // ApplyDefaultAppearance. White was the contrast colour on black and would vanish on white,
    // while red was chosen by hand and has to stay.
    scene.backgroundColour = TColor::White;
    scene.GetContrastColour(&contrast);
    EXPECT_EQ(contrast, TColor(128, 128, 128));
    scene.ApplyDefaultAppearance();
    EXPECT_EQ(white.GetDrawOptions().lineColour, TColor(128, 128, 128));
    EXPECT_EQ(red.GetDrawOptions().lineColour, TColor(255, 0, 0));
}

TEST_F(Scene3d, SelectAllLeavesHiddenObjectsAndUnhideWithoutSelectionOnlyDeselects) {
    mv3dequation& shown = AddEquation();
    mv3dequation& hidden = AddEquation();
    hidden.SetFlags(hidden.GetFlags() | mvaxisobject::FLAG_HIDDEN);
    mv3dcursor& point = AddPoint(1, 1, 1);
    // Two objects become selected and the result is still 1, so it says that something was
    // selected and is not a count.
    EXPECT_EQ(scene.SelectAll(), 1);
    // The selection of an equation is read from its first expression, not from the equation.
    EXPECT_NE(shown.GetExpression(0)->IsSelected(), 0);
    EXPECT_EQ(hidden.GetExpression(0)->IsSelected(), 0);
    EXPECT_NE(point.IsSelected(), 0);

    // Hiding also ends the selection. The next call therefore finds no selected object: it answers
    // 1 but leaves the point hidden, so hidden objects do not come back unasked.
    scene.SetObjectsHidden(false, false);
    EXPECT_NE(point.GetFlags() & mvaxisobject::FLAG_HIDDEN, 0u);
    EXPECT_EQ(scene.SetObjectsHidden(true, true), 1);
    EXPECT_NE(point.GetFlags() & mvaxisobject::FLAG_HIDDEN, 0u) << "nothing was selected";
    EXPECT_EQ(point.IsSelected(), 0);
}

TEST_F(Scene3d, DeletingEquationsAsksAndKeepsTheCurrentOne) {
    mvscripteddialogs script;
    // The answer has to be set before the call that asks, because the question is answered inside
    // that call.
    script.Press(IDYES);
    EXPECT_FALSE(scene.DeleteEquation(1)) << "no equation";
    script.Press(IDYES);
    AddEquation(u"z=x");
    EXPECT_TRUE(scene.DeleteEquation(1)) << "a single equation: nothing deleted, but done";
    EXPECT_EQ(scene.equations.GetInstance()->GetCount(), 1);
    AddEquation(u"z=y");
    AddEquation(u"z=2");
    // Index 1 is z=y. A middle equation is made current so that keeping simply the first or the
    // last one would fail.
    scene.equations.MoveTo(1);
    script.Press(IDNO);
    EXPECT_FALSE(scene.DeleteEquation(1));
    EXPECT_EQ(scene.equations.GetInstance()->GetCount(), 3);
    script.Press(IDYES);
    EXPECT_TRUE(scene.DeleteEquation(1));
    ASSERT_EQ(scene.equations.GetInstance()->GetCount(), 1);
    EXPECT_EQ(static_cast<mv3dequation*>(scene.equations.GetCurrent())->text, u"z=y");
    EXPECT_EQ(script.Asked().back().text, u"Delete all equations except for the current one ?");
    script.Press(IDYES);
    // Mode 2 deletes the current equation as well, where mode 1 keeps it.
    EXPECT_TRUE(scene.DeleteEquation(2));
    EXPECT_EQ(scene.equations.GetInstance()->GetCount(), 0);
}

// "No" to the dependants question deletes nothing and reports nothing done,
// so that the page records no undo step; "Yes" deletes the object with its
// dependants.
TEST_F(Scene3d, DeleteObjectsAsksAboutDependants) {
    mv3dequation& equation = AddEquation();
    auto* dependant = new mv3dtestnode("dependant");
    // The link is needed in both directions: the dependant names its parent and counts it, and the
    // equation lists the child. The count is set by hand because SetParent leaves it alone.
    dependant->SetParent(&equation, 0);
    dependant->SetParentCount(1);
    equation.AddChild(dependant);
    AddObject(dependant);
    // Only the equation is selected. The dependant is found through the link, which is why the
    // question comes up at all.
    equation.SetSelected(1);
    mvscripteddialogs script;
    script.Press(IDNO);
    EXPECT_EQ(scene.DeleteObjectsCommand(), 0);
    EXPECT_EQ(script.Asked().back().text,
              u"One or more dependent objects will also be deleted.\nDo you wish to proceed ?");
    EXPECT_EQ(scene.equations.GetInstance()->GetCount(), 1);
    EXPECT_EQ(scene.objects.GetInstance()->GetCount(), 1);
    script.Press(IDYES);
    // Both lists end up empty, although the dependant was never selected.
    EXPECT_EQ(scene.DeleteObjectsCommand(), 1);
    EXPECT_EQ(scene.equations.GetInstance()->GetCount(), 0);
    EXPECT_EQ(scene.objects.GetInstance()->GetCount(), 0);
}

// A selected point and a selected object: the status bar shows their
// details with every hyphen as a minus sign.
TEST_F(Scene3d, SelectedDetailsShowMinusSigns) {
    TMVantaApp application;
    // Made after the application, so it is destroyed first and puts back the earlier link while
    // the application still exists.
    mvstatusnote note;
    mv3dcursor& point = AddPoint(-1, 2, -3);
    point.SetSelected(1);
    scene.ShowSelectedDetails();
    EXPECT_EQ(note.status.find(u'-'), std::u16string::npos);
    // The text must hold at least one real minus sign; without this check an empty status would
    // pass the one above.
    EXPECT_NE(note.status.find(u'\u2212'), std::u16string::npos);
}

TEST_F(Scene3d, CopiedEquationsTextHasOneLinePerEquation) {
    EXPECT_TRUE(scene.CopyEquationsText().IsEmpty());
    mv3dequation& first = AddEquation(u"z=x");
    first.name = mvstring(u"Equation 1");
    mv3dequation& second = AddEquation(u"z=y");
    second.name = mvstring(u"Equation 2");
    // The last line also ends in a line break, so the text of an empty scene and that of one
    // equation differ by a whole line.
    EXPECT_EQ(scene.CopyEquationsText(), u"Equation 1: z=x\r\nEquation 2: z=y\r\n");
}

// View

TEST_F(Scene3d, ZoomsAndUndoZoom) {
    double r[6];
    // No zoom has been made yet, so there is nothing to go back to and the default range of -4 to
    // 4 stays.
    scene.UndoZoom();
    Ranges(scene.grid, r);
    EXPECT_EQ(r[0], -4) << "undo zoom on a new page changes nothing";
    EXPECT_EQ(r[3], 4);
    scene.grid.SetRanges(-6, -6, -6, 6, 6, 6);
    const D3DXVECTOR3 centre(0, 0, 0);
    // The mask picks the axes: 1 is x, 2 is y and 4 is z. Zooming in halves the range around the
    // given centre, so x and z go from -6..6 to -3..3.
    scene.ZoomInAt(&centre, 1 | 4);
    Ranges(scene.grid, r);
    EXPECT_EQ(r[0], -3);
    EXPECT_EQ(r[3], 3);
    EXPECT_EQ(r[1], -6) << "y is not zoomed";
    EXPECT_EQ(r[5], 3);
    scene.UndoZoom();
    Ranges(scene.grid, r);
    EXPECT_EQ(r[0], -6);
    const D3DXVECTOR3 one(1, 1, 1);
    // Zooming out doubles the range around the centre: y reached 6 to each side, so it now reaches
    // 12 around 1, from 1 - 12 = -11 to 1 + 12 = 13.
    scene.ZoomOutAt(&one, 2);
    Ranges(scene.grid, r);
    EXPECT_EQ(r[1], -11);
    EXPECT_EQ(r[4], 13);
}

TEST_F(Scene3d, EqualRangesTakesTheXRangeAndItsPiLabels) {
    scene.grid.SetRanges(-3.141592654, -1, -2, 3.141592654, 1, 2);
    // Only x is asked to use pi labels; y and z must get theirs from EqualRanges together with the
    // range.
    scene.grid.options |= mvdirectx3dgrid::OPTION_X_IN_PI;
    scene.EqualRanges();
    double r[6];
    Ranges(scene.grid, r);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(r[axis], -3.141592654);
        EXPECT_EQ(r[axis + 3], 3.141592654);
    }
    EXPECT_TRUE(scene.grid.UsePiLabelsY());
    EXPECT_TRUE(scene.grid.UsePiLabelsZ());
}

TEST_F(Scene3d, DefaultScalesFollowTheFirstEquation) {
    double r[6];
    AddEquation(u"z=x+y");
    // The ranges are moved off the defaults first, so that finding -4 and 4 afterwards proves they
    // were set.
    scene.grid.SetRanges(-1, -1, -1, 1, 1, 1);
    EXPECT_EQ(scene.SetDefaultScales(), 1);
    Ranges(scene.grid, r);
    EXPECT_EQ(r[0], -4) << "no inverse trigonometric function";
    EXPECT_EQ(r[5], 4);

    mvdirectx3dgraphaxis radians;
    radians.grid.angleMode = mvdirectx3dgrid::RADIANS;
    auto equation = BuiltEquation(&radians.grid, u"z=arcsin(x)+y");
    ASSERT_EQ(equation->GetCurveKind(), 7);
    radians.equations.GetInstance()->Append(equation.release());
    radians.SetDefaultScales();
    Ranges(radians.grid, r);
    // With an inverse function in radians, x runs from -pi to 2 pi and y starts at -pi, both
    // labelled in pi. The z axis gets plain numbers from -2 to 2.
    EXPECT_EQ(r[0], -3.141592654);
    EXPECT_EQ(r[3], 6.283185308);
    EXPECT_EQ(r[1], -3.141592654);
    EXPECT_EQ(r[2], -2);
    EXPECT_EQ(r[5], 2);
    EXPECT_TRUE(radians.grid.UsePiLabels());
    EXPECT_TRUE(radians.grid.UsePiLabelsY());
    EXPECT_FALSE(radians.grid.UsePiLabelsZ());
}

TEST_F(Scene3d, PiLabelsNeedARangeFromPiToTwentyPi) {
    scene.grid.options |= mvdirectx3dgrid::OPTION_Y_IN_PI;
    // The width is what counts, and the limit belongs to the range: 20 x 3.141592654 = 62.83185308
    // still has pi labels, while 63 has none.
    scene.grid.SetRanges(-1, 0, -1, 1, 62.83185308, 1);
    EXPECT_TRUE(scene.grid.UsePiLabelsY());
    scene.grid.SetRanges(-1, 0, -1, 1, 63, 1);
    EXPECT_FALSE(scene.grid.UsePiLabelsY());
}

// Keys

TEST_F(Scene3d, KeypadPlusAndMinusMoveTheEyeWithinItsLimits) {
    scene.eye = D3DXVECTOR3(0, 0, -9600);
    // A step that would pass the limit is dropped whole and not cut to 10000, so the eye stays at
    // 9600. The key still counts as handled and gives 3.
    EXPECT_EQ(scene.OnKeyDown(nullptr, VK_SUBTRACT, 1, 0), 3);
    EXPECT_EQ(scene.eye.z, -9600.0f) << "9600 x 1.05 is beyond 10000";
    scene.eye = D3DXVECTOR3(0, 0, -0.0104f);
    // One step nearer from 0.0104 would pass the lower limit, so this step is dropped too.
    EXPECT_EQ(scene.OnKeyDown(nullptr, VK_ADD, 1, 0), 3);
    EXPECT_EQ(scene.eye.z, -0.0104f);
    scene.eye = D3DXVECTOR3(0, 0, -4);
    // Well inside the limits the step is taken: 4 x 1.05 = 4.2.
    scene.OnKeyDown(nullptr, VK_SUBTRACT, 1, 0);
    EXPECT_FLOAT_EQ(scene.eye.z, -4.2f);
}

TEST_F(Scene3d, AltKeysTurnTheViewByFiveDegrees) {
    // From the identity, the rotation matrix read below is the turn of the single key.
    scene.SetXYOrientation();
    // Keys without a turn give 0 and leave the matrix alone. They are tried first, while it is
    // still the identity.
    EXPECT_EQ(scene.HandleRotationKey(nullptr, VK_NEXT, 1, 0), 0);
    EXPECT_EQ(scene.HandleRotationKey(nullptr, VK_END, 1, 0), 0);
    EXPECT_EQ(scene.arcball.rotationMatrix, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    EXPECT_EQ(scene.HandleRotationKey(nullptr, VK_LEFT, 1, 0), 3);
    D3DXVECTOR3 turned;
    const D3DXVECTOR3 x(1, 0, 0);
    D3DXVec3TransformNormal(&turned, &x, &scene.arcball.rotationMatrix);
    // The arc cosine of the turned x axis gives the size of the angle but not its direction; this
    // test does not fix the sign.
    EXPECT_NEAR(std::acos(turned.x) * 180 / 3.14159265, 5.0, 1e-3);
    EXPECT_NEAR(turned.y, 0, 1e-6) << "about y";
}

TEST_F(Scene3d, TabCyclesThePoints) {
    // The elements of a braced list are evaluated from left to right, so the array has the order
    // of the scene's list.
    mv3dcursor* points[] = {&AddPoint(0, 0, 0), &AddPoint(1, 0, 0), &AddPoint(2, 0, 0)};
    EXPECT_EQ(scene.OnKeyDown(nullptr, VK_TAB, 1, 0), 2);
    EXPECT_NE(points[0]->IsSelected(), 0) << "none selected: the first";
    EXPECT_EQ(scene.OnKeyDown(nullptr, VK_TAB, 1, 0), 2);
    EXPECT_EQ(points[0]->IsSelected(), 0);
    EXPECT_NE(points[1]->IsSelected(), 0);
    // Two more presses: from the second point to the third, then round to the first. The list's
    // current index has to follow the selection.
    scene.OnKeyDown(nullptr, VK_TAB, 1, 0);
    scene.OnKeyDown(nullptr, VK_TAB, 1, 0);
    EXPECT_NE(points[0]->IsSelected(), 0) << "the third wraps to the first";
    EXPECT_EQ(scene.points.GetCurrentIndex(), 0);
    mvdirectx3dgraphaxis empty;
    EXPECT_EQ(empty.OnKeyDown(nullptr, VK_TAB, 1, 0), 0);
}

TEST_F(Scene3d, EscapeEndsAToolThenDeselects) {
    TMVantaApp application;
    mv3dcursor& point = AddPoint(0, 0, 0);
    point.SetSelected(1);
    // Any mode other than 0 means a tool is active. The first Escape only ends the tool and gives
    // 0; the second finds no tool, clears the selection and gives 5.
    application.MouseMode = 5;
    EXPECT_EQ(scene.OnKeyDown(nullptr, VK_ESCAPE, 1, 0), 0);
    EXPECT_EQ(application.MouseMode, 0);
    EXPECT_NE(point.IsSelected(), 0);
    EXPECT_EQ(scene.OnKeyDown(nullptr, VK_ESCAPE, 1, 0), 5);
    EXPECT_EQ(point.IsSelected(), 0);
}

// Results

TEST_F(Scene3d, AnglesBetweenLinesAndVectors) {
    TMVantaApp application;
    mvstatusnote note;
    struct mvcase {
        double a[3], b[3];
        bool vectors;
        int unit;
        std::u16string shown;
    };
    // The second and third rows use the same two directions, whose cosine is -0.5. Vectors show
    // the full 120 degrees, while lines have no sense of direction and show the smaller angle, 180
    // - 120 = 60. In the fourth row a direction has length 2, so the lengths must be divided out.
    const mvcase cases[] = {
        {{1, 0, 0}, {0, 1, 0}, false, mvdirectx3dgrid::DEGREES, u"Angle between Lines: 90\u00B0"},
        {{1, 0, 0},
         {-0.5, 0.8660254037844386, 0},
         true,
         mvdirectx3dgrid::DEGREES,
         u"Angle between Vectors: 120\u00B0"},
        {{1, 0, 0},
         {-0.5, 0.8660254037844386, 0},
         false,
         mvdirectx3dgrid::DEGREES,
         u"Angle between Lines: 60\u00B0"},
        {{1, 0, 0}, {0, 0, 2}, false, mvdirectx3dgrid::RADIANS, u"Angle between Lines: 1.571"},
        // Parallel directions whose cosine rounds past 1: 0, never NaN.
        {{0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}, true, mvdirectx3dgrid::DEGREES, u"Angle between Vectors: 0\u00B0"},
    };
    for (const mvcase& c : cases) {
        SCOPED_TRACE(std::string(c.shown.begin(), c.shown.end()));
        // A new page for each row keeps exactly two lines selected.
        mvdirectx3dgraphaxis page;
        page.grid.angleMode = c.unit;
        for (const double* d : {c.a, c.b}) {
            auto* line = new mvtestline(d[0], d[1], d[2], c.vectors);
            line->SetSelected(1);
            page.objects.GetInstance()->Append(line);
        }
        EXPECT_EQ(page.ShowAngleBetween(), 1);
        EXPECT_EQ(note.status, c.shown);
    }
    // A direction of no length has no angle.
    mvdirectx3dgraphaxis page;
    for (double length : {1.0, 0.0}) {
        auto* line = new mvtestline(length, 0, 0, false);
        line->SetSelected(1);
        page.objects.GetInstance()->Append(line);
    }
    // The last row of the table left its text in the note; it is cleared so that an empty status
    // proves that nothing was shown.
    note.status.clear();
    EXPECT_EQ(page.ShowAngleBetween(), 0);
    EXPECT_TRUE(note.status.empty());
}

// Command states

TEST_F(Scene3d, CommandStatesAndCaptions) {
    TMVantaApp application;
    mvstring caption;
    EXPECT_EQ(scene.GetCommandState(RuleOf(2198), 2198, &caption), mvdirectx3dgraphaxis::STATE_CHECKED)
        << "0.1 by default";
    EXPECT_EQ(caption, u"Grid Snap Tenths");
    // Changing z alone by 0.00000000001 removes the check mark, so z counts towards the match and
    // no tolerance of that size is allowed.
    scene.gridSnap.zFactor = 0.10000000001;
    EXPECT_EQ(scene.GetCommandState(RuleOf(2198), 2198, &caption), mvdirectx3dgraphaxis::STATE_ENABLED);
    scene.SetGridSnapStep(1.0);
    EXPECT_EQ(scene.GetCommandState(RuleOf(2197), 2197, &caption), mvdirectx3dgraphaxis::STATE_CHECKED);

    // Nothing is selected yet, so there is nothing to delete. The caption then follows the
    // selection as it grows: one point, several points, and "Objects" once another kind is among
    // them.
    EXPECT_EQ(scene.GetCommandState(RuleOf(2300), 2300, &caption), mvdirectx3dgraphaxis::STATE_DISABLED);
    mv3dcursor& first = AddPoint(0, 0, 0);
    first.SetSelected(1);
    EXPECT_EQ(scene.GetCommandState(RuleOf(2300), 2300, &caption), 1);
    EXPECT_EQ(caption, u"&Delete Point");
    AddPoint(1, 0, 0).SetSelected(1);
    scene.GetCommandState(RuleOf(2300), 2300, &caption);
    EXPECT_EQ(caption, u"&Delete Points");
    AddObject(new mvtestline(1, 0, 0, false)).SetSelected(1);
    scene.GetCommandState(RuleOf(2300), 2300, &caption);
    EXPECT_EQ(caption, u"&Delete Objects");
    // FindCommand has no row for this number, so the rule passed in is null.
    EXPECT_EQ(scene.GetCommandState(RuleOf(9999), 9999, &caption), 0) << "not a command of the page";
}

TEST_F(Scene3d, SphereNeedsOneTwoOrFourPoints) {
    TMVantaApp application;
    mvstring caption;
    for (int count = 1; count <= 5; ++count) {
        // Each pass adds one selected point, so the selection holds exactly count points. They all
        // lie on the x axis, where four points fix no sphere; the state therefore goes by their
        // number and not by their positions.
        AddPoint(count, 0, 0).SetSelected(1);
        EXPECT_EQ(scene.GetCommandState(RuleOf(2543), 2543, &caption), count == 3 || count == 5 ? 0 : 1)
            << count;
    }
}

// Persistence

TEST_F(Scene3d, ASceneWrittenAndReadBackGivesTheSameBytes) {
    AddEquation(u"z=x^2-y^2");
    AddPoint(1, 2, 3);
    scene.backgroundColour = TColor(1, 2, 3);
    scene.eye = D3DXVECTOR3(0, 0, -5);
    scene.transparencyEnabled = true;
    // The flags and the key rows differ from the defaults 15 and 3, so a value that is not read
    // back cannot pass as the default.
    scene.viewFlags = 0x19;
    scene.keyRows = 5;
    D3DXVECTOR3 axis(0, 1, 0);
    scene.arcball.Rotate(&axis, 0.3f);
    // The new scene already has one light, so this is the second and takes the name Light 2.
    scene.lighting.AddDefaultLight();
    // As the page does once it holds them: every object takes the page's
    // units, and the box its layout (which reading lays out again).
    scene.RecalculateAll(scene.grid.angleMode, scene.grid.precision);
    scene.grid.UpdateTickLayout();
    const std::string image = WrittenScene(scene);
    mvdirectx3dgraphaxis read(streamableInit);
    ASSERT_EQ(ReadScene(read, image), PS_OK);
    EXPECT_EQ(read.equations.GetInstance()->GetCount(), 1);
    EXPECT_EQ(read.points.GetInstance()->GetCount(), 1);
    EXPECT_EQ(read.backgroundColour, TColor(1, 2, 3));
    EXPECT_EQ(read.eye, D3DXVECTOR3(0, 0, -5));
    EXPECT_EQ(read.arcball.rotationMatrix, scene.arcball.rotationMatrix);
    EXPECT_EQ(read.lighting.GetLightCount(), 2);
    EXPECT_EQ(read.lighting.GetLight(1)->name, u"Light 2");
    auto* point = dynamic_cast<mv3dcursor*>(read.points.GetInstance()->GetAt(0));
    ASSERT_NE(point, nullptr);
    // The point has to be tied to the snap settings of the scene it was read into; a pointer to
    // any other scene's settings would dangle once that scene is gone.
    EXPECT_EQ(point->GetGridSnap(), &read.gridSnap);
    // Equal bytes also cover the fields that are not compared above.
    EXPECT_EQ(WrittenScene(read), image);

    // Reading into a scene with objects replaces them.
    ASSERT_EQ(ReadScene(read, image), PS_OK);
    // One equation and not two: the earlier contents are dropped before the new ones are added.
    EXPECT_EQ(read.equations.GetInstance()->GetCount(), 1);
}

// Versions 1 and 2 lack the lighting and the text boxes, which keep what
// they held.
TEST_F(Scene3d, OlderRecordsRead) {
    mvdirectx3dgraphaxis source;
    source.backgroundColour = TColor(9, 8, 7);
    const auto part = [](const TStreamableBase& object) {
        return Written([&](opstream& os) { WriteEmbeddedObject(os, object); });
    };
    const auto word = [](uint32_t value) {
        return Written([value](opstream& os) { os.writeWord32(value); });
    };
    const auto real = [](double value) { return Written([value](opstream& os) { os.writeDouble(value); }); };
    // A float is stored as the bit pattern of its 32-bit word, so no rounding takes place.
    const auto single = [&](float value) { return word(std::bit_cast<uint32_t>(value)); };
    // The order of the parts is the format. The four words after the grid and its snap are the
    // view rectangle 0, 0, 10, 20; then come the background colour, the transparency switch and
    // its percentage of 25, and the eye at z = -6.
    const std::string head = word(1) + part(source.grid) + part(source.gridSnap) + word(0) + word(0) +
                             word(10) + word(20) + word(source.backgroundColour.GetValue()) + word(1) +
                             real(25) + single(0) + single(0) + single(-6);
    const std::string tail =
        part(source.arcball) + word(15) + part(source.equations) + part(source.points) + part(source.objects);
    // The first word says that no key record follows, and the second is the number of key rows.
    const std::string end = word(0) + word(4);
    for (uint32_t version : {1u, 2u}) {
        SCOPED_TRACE(version);
        const std::string body = head + (version == 2 ? part(source.lighting) : std::string()) + tail + end;
        const std::string frame = Written([&](opstream& os) {
            os.writeString("mvdirectx3dgraphaxis");
            os.writeWord32(version);
            // The length has to match the body, which differs between the two versions because
            // only version 2 carries the lighting.
            os.writeWord32(static_cast<uint32_t>(body.size()));
            os.writeBytes(body.data(), body.size());
        });
        mvdirectx3dgraphaxis read;
        // 50 differs from the 12.5 that the source's lighting holds. Version 1 must leave the 50
        // alone, and version 2 must replace it.
        read.lighting.ambient = 50;
        ASSERT_EQ(ReadScene(read, frame), PS_OK);
        EXPECT_EQ(read.backgroundColour, TColor(9, 8, 7));
        EXPECT_TRUE(read.transparencyEnabled);
        EXPECT_EQ(read.transparencyPercent, 25);
        EXPECT_EQ(read.eye.z, -6.0f);
        EXPECT_EQ(read.keyRows, 4);
        EXPECT_EQ(read.viewRect, TRect(0, 0, 10, 20));
        EXPECT_EQ(read.lighting.ambient, version == 1 ? 50 : 12.5);
    }
}

// A key-present word of 1 read into a scene without a key reads the key's
// record into a scratch control, keeping the rest of the record.
TEST_F(Scene3d, AKeyRecordWithoutAKeyIsPassedOver) {
    // The parent is declared before the scene, so it outlives the scene and its key control.
    TWindow parent(static_cast<TWindow*>(nullptr), u"page");
    mvdirectx3dgraphaxis withKey(&parent);
    ASSERT_NE(withKey.GetKeyControl(), nullptr);
    // The row count is stored after the key's record. Reading back 7 shows that exactly the key's
    // bytes were consumed; with any other length this number would come from the wrong place.
    withKey.keyRows = 7;
    const std::string image = WrittenScene(withKey);
    mvdirectx3dgraphaxis read;
    ASSERT_EQ(ReadScene(read, image), PS_OK);
    EXPECT_EQ(read.keyRows, 7);
    // The scratch control must not stay behind as the scene's own key.
    EXPECT_EQ(read.GetKeyControl(), nullptr);
}

} // namespace
