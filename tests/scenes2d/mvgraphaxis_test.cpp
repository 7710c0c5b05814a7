// The 2D graph scene: construction and default ranges, the default-range
// table, the equal-scales lock, clearing, preferences, the pass-throughs to
// the equation list, and the stored record of every version.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxis.h"
#include "tests/scenes2d/mvaxistesting.h"
#include "tests/scenes2d/mvtypedequationrunner.h"

// A drawn object of a class that the page file knows, with its extent.
class mvtestshape : public mvaxisobject {
public:
    // The plain constructor serves the tests and the factories; the one taking StreamableInit is
    // the form that streaming uses to build an object before reading it.
    mvtestshape() = default;
    explicit mvtestshape(StreamableInit) : mvaxisobject(streamableInit) {}
    // The type is a field, so one class can pose as several: 238 is registered for the reload
    // test, 209 is used for fitting and 9999 is a type no reader knows.
    int GetTypeId() const override { return typeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override {
        *xFrom = extent[0];
        *xTo = extent[1];
        *yFrom = extent[2];
        *yTo = extent[3];
    }
    // Counts the calls, so the reload test can tell one recalculation after reading from none or
    // several.
    void Recalculate() override { ++recalculations; }
    int IsSelected() const override { return selected; }

    int32_t typeId = 238;
    // In the order of GetExtent's arguments: x from, x to, y from, y to.
    double extent[4] = {-1, 1, -1, 1};
    int recalculations = 0;
    int selected = 0;

    DECLARE_STREAMER(mvtestshape, 1);
};

// Two words, the type and then the selected flag, in the order Read takes them. The extent and the
// counter are not stored, so a shape read back has their defaults.
void mvtestshape::Streamer::Write(opstream& os) const {
    os.writeWord32(static_cast<uint32_t>(GetObject()->typeId));
    os.writeWord32(static_cast<uint32_t>(GetObject()->selected));
}

int mvtestshape::Streamer::Read(ipstream& is, uint32_t) const {
    GetObject()->typeId = static_cast<int32_t>(is.readWord32());
    GetObject()->selected = static_cast<int>(is.readWord32());
    // Hands on the stream's state, so a record that ends inside a shape is reported as a failure
    // and not taken for a shape of zeros.
    return is.result();
}

REGISTER_STREAMABLE(mvtestshape);

namespace {

// One scene with an application object behind it and a scripted equation dialog. Tests add
// equations by typing (Add) or by code (AddCoded) and set the view through the range texts.
class GraphScene : public ::testing::Test {
protected:
    // Adds an equation as typed in the equation dialog.
    void Add(const char16_t* text) {
        // The text is handed to the scripted dialog before AddEquation opens it. The assertion
        // ends only this helper when it fails; the test itself goes on.
        equationDialog_.Type(text);
        ASSERT_EQ(scene.equations.AddEquation(nullptr, nullptr), 1);
    }
    // A plain equation of the codes, made current.
    mvequation& AddCoded(int32_t typeCode, int32_t secondCode) {
        // Goes round the dialog and the parser, so a test can choose any pair of codes, even one
        // that no typed text would give.
        auto* equation = new mvequation(typeCode);
        equation->SetTrigCode(secondCode);
        scene.equations.GetInstance()->Append(equation);
        // Default ranges and range texts depend on the current equation, so the new one must be
        // under the cursor and not just in the list.
        scene.equations.MoveTo(scene.GetEquationCount() - 1);
        return *equation;
    }
    mvequation& Equation(int index) const {
        // The index must be valid and the entry an mvequation, as the cast is not checked.
        return *dynamic_cast<mvequation*>(scene.equations.GetInstance()->GetAt(index));
    }
    // Both axes from -low..high as typed in the axes dialog.
    void SetView(const char16_t* low, const char16_t* high) {
        // Sets the two x texts only; the y texts stay as they were.
        scene.rangeTexts[mvaxis::X_MIN] = mvequationstring(low);
        scene.rangeTexts[mvaxis::X_MAX] = mvequationstring(high);
        // Typed text has to be turned into the internal form before ApplyRangeTexts evaluates it.
        scene.rangeTexts[mvaxis::X_MIN].ToInternalForm();
        scene.rangeTexts[mvaxis::X_MAX].ToInternalForm();
        ASSERT_EQ(scene.ApplyRangeTexts(), 1);
    }

    const mvscopedlocale english{0x0409};
    // Must come before the scene: the scene takes its default ranges from the application while it
    // is being built, and without one it stays at 0 to 1, as a test below shows.
    TMVantaApp application;
    mvgraphaxis scene;

private:
    mvtypedequationrunner equationDialog_;
};

TEST_F(GraphScene, NewPageShowsTheDefaultRanges) {
    ExpectRangesNear(scene, -6, 6, -4, 4);
    EXPECT_EQ(scene.rangeTexts[mvaxis::X_MIN], u"-6");
    EXPECT_EQ(scene.rangeTexts[mvaxis::Y_MAX], u"4");
    EXPECT_EQ(scene.grid.xMin, -6);
    EXPECT_EQ(scene.keyRows, 3);
    EXPECT_EQ(scene.squareLock, 0);
    // A new scene sets this flag itself, and its equations work on the scene's own grid, so both
    // evaluate and draw in the same ranges.
    EXPECT_EQ(scene.equations.deferRemovals, 1);
    EXPECT_EQ(scene.equations.GetContext(), &scene.grid);
}

// Without an application object the axes keep 0..1.
TEST(GraphSceneWithoutApplication, KeepsTheBaseRanges) {
    // Built outside the fixture, so no application object exists. With no equation in the list the
    // type asked for is NoEquationCode.
    mvgraphaxis scene;
    EXPECT_EQ(scene.ranges[mvaxis::X_MIN], 0.0);
    EXPECT_EQ(scene.ranges[mvaxis::Y_MAX], 1.0);
    EXPECT_EQ(scene.GetCurrentEquationType(), mvgraphaxis::NoEquationCode);
}

TEST_F(GraphScene, DefaultRangeTableFollowsTheCurrentEquation) {
    struct mvcase {
        int32_t typeCode;
        int32_t secondCode;
        int32_t unit;
        double ranges[4]; // x min, x max, y min, y max
        int32_t xPi;
        int32_t yPi;
    };
    // With type 0, second code 1 puts the angle on x and code 2 puts it on y. Types 10 and 11 swap
    // the axes, so code 1 gives y the angle and 10/99 is the plain view turned round. Types 40, 41
    // and 50 get a square of -2 to 2 even with a trigonometric code. An axis is labelled in pi
    // only if it carries an angle in radians.
    const mvcase cases[] = {
        {0, 0, mvgrid::DEGREES, {-6, 6, -4, 4}, 0, 0},
        {0, 1, mvgrid::DEGREES, {-90, 360, -2, 2}, 0, 0},
        {0, 1, mvgrid::RADIANS, {-std::numbers::pi / 2, 2 * std::numbers::pi, -2, 2}, 1, 0},
        {0, 2, mvgrid::DEGREES, {-2, 2, -90, 360}, 0, 0},
        {0, 2, mvgrid::RADIANS, {-2, 2, -std::numbers::pi / 2, 2 * std::numbers::pi}, 0, 1},
        {10, 99, mvgrid::DEGREES, {-4, 4, -6, 6}, 0, 0},
        {10, 1, mvgrid::DEGREES, {-2, 2, -90, 360}, 0, 0},
        {11, 1, mvgrid::RADIANS, {-2, 2, -std::numbers::pi / 2, 2 * std::numbers::pi}, 0, 1},
        {10, 2, mvgrid::RADIANS, {-std::numbers::pi / 2, 2 * std::numbers::pi, -2, 2}, 1, 0},
        {40, 1, mvgrid::RADIANS, {-2, 2, -2, 2}, 0, 0},
        {41, 0, mvgrid::DEGREES, {-2, 2, -2, 2}, 0, 0},
        {50, 0, mvgrid::DEGREES, {-2, 2, -2, 2}, 0, 0},
    };
    for (const mvcase& c : cases) {
        // Every case starts on a new page at -6 to 6, which is why the last check can expect -6 as
        // the previous x minimum each time.
        mvgraphaxis page;
        page.angleUnit = c.unit;
        auto* equation = new mvequation(c.typeCode);
        equation->SetTrigCode(c.secondCode);
        page.equations.GetInstance()->Append(equation);
        page.equations.MoveTo(0);
        // Starts the flag at the opposite of what is expected, so the case passes only if the
        // reset really writes it: for an expected 0 it begins as 1.
        page.xPiLabels = 1 - c.xPi;
        EXPECT_EQ(page.ResetToDefaultRanges(), 1);
        const std::string label =
            std::to_string(c.typeCode) + "/" + std::to_string(c.secondCode) + "/" + std::to_string(c.unit);
        ExpectRangesNear(page, c.ranges[0], c.ranges[1], c.ranges[2], c.ranges[3]);
        EXPECT_EQ(page.xPiLabels, c.xPi) << label;
        EXPECT_EQ(page.yPiLabels, c.yPi) << label;
        // The flag is kept twice, on the page and as an option bit of the grid, and the reset must
        // bring both into line. The same goes for the ranges checked next.
        EXPECT_EQ((page.grid.options & mvgrid::OPTION_X_IN_PI) != 0, c.xPi != 0) << label;
        EXPECT_EQ(page.grid.xMax, page.ranges[mvaxis::X_MAX]) << label;
        // The view before the reset is the one undo brings back.
        EXPECT_EQ(page.previousRanges[mvaxis::X_MIN], -6) << label;
    }
}

TEST_F(GraphScene, TypedTrigonometricEquationInDegrees) {
    Add(u"y=sin(x)");
    // The reset looks at the current equation, so the cursor is put on the typed one first.
    scene.equations.MoveTo(0);
    EXPECT_EQ(scene.GetCurrentEquationSecondCode(), mvequation::TRIG_DIRECT);
    EXPECT_EQ(scene.ResetToDefaultRanges(), 1);
    // No angle unit was set, so this also shows that a new scene counts in degrees; in radians the
    // view would run from -pi/2 to 2 pi.
    ExpectRangesNear(scene, -90, 360, -2, 2);
    EXPECT_EQ(scene.rangeTexts[mvaxis::X_MAX], u"360");
}

TEST_F(GraphScene, ShapesWidenTheDefaultView) {
    auto* shape = new mvtestshape();
    shape->extent[0] = -20;
    shape->extent[1] = 3;
    shape->extent[2] = -1;
    shape->extent[3] = 9;
    // The shape covers -20 to 3 and -1 to 9. Its limits 3 and -1 lie inside the default view of -6
    // to 6 and -4 to 4, so they must not narrow it.
    scene.objects.GetInstance()->Append(shape);
    scene.ResetToDefaultRanges();
    // x: nice bound below -20 is -20; y: above 9 is 10; the rest keeps the defaults.
    ExpectRangesNear(scene, -20, 6, -4, 10);
    EXPECT_EQ(scene.grid.yMax, 10);
}

TEST_F(GraphScene, ZoomToFitTakesTheExtentsOfEverything) {
    auto* first = new mvtestshape();
    first->typeId = 209;
    first->extent[0] = 0.5;
    // Only x is set here and only y on the second shape; the other pairs keep -1 to 1. Together
    // they cover x from -1 to 2.5 and y from -7 to 1.
    first->extent[1] = 2.5;
    auto* second = new mvtestshape();
    second->typeId = 209;
    second->extent[2] = -7;
    second->extent[3] = 0;
    scene.objects.GetInstance()->Append(first);
    scene.objects.GetInstance()->Append(second);
    // Unlike the reset, fitting drops the default view. The limits are rounded outwards: 2.5
    // becomes 3 and -7 becomes -10, while -1 and 1 are round already and stay.
    scene.ZoomToFit();
    EXPECT_EQ(scene.ranges[mvaxis::X_MIN], -1);
    EXPECT_EQ(scene.ranges[mvaxis::X_MAX], 3);
    EXPECT_EQ(scene.ranges[mvaxis::Y_MIN], -10);
    EXPECT_EQ(scene.ranges[mvaxis::Y_MAX], 1);
    EXPECT_EQ(scene.rangeTexts[mvaxis::Y_MIN], u"-10");
    EXPECT_EQ(scene.rangeTexts[mvaxis::X_MAX], u"3");
    EXPECT_EQ(scene.previousRanges[mvaxis::X_MIN], -6); // not kept
}

TEST_F(GraphScene, RangeTextsOfAnEquationOfXGiveTheXAxisTheYTexts) {
    // For x given as a function of y, the y texts describe the range of the variable.
    AddCoded(mvequation::TYPE_X_OF_Y, 0);
    scene.rangeTexts[mvaxis::Y_MIN] = mvequationstring(u"-3");
    scene.rangeTexts[mvaxis::Y_MAX] = mvequationstring(u"5");
    scene.rangeTexts[mvaxis::Y_MIN].ToInternalForm();
    scene.rangeTexts[mvaxis::Y_MAX].ToInternalForm();
    EXPECT_EQ(scene.ApplyRangeTexts(), 1);
    // The x axis takes -3 to 5 as well, and its own texts are rewritten to match, so the dialog
    // would not show the old -6.
    ExpectRangesNear(scene, -3, 5, -3, 5);
    EXPECT_EQ(scene.rangeTexts[mvaxis::X_MIN], u"-3");
}

TEST_F(GraphScene, ZoomingBothAxesKeepsTheEqualScalesLock) {
    scene.squareLock = 1;
    // In and out again on both axes keeps the ratio of the scales, so the lock survives two zooms
    // in a row.
    scene.ZoomIn(TPoint(0, 0), mvaxis::ZOOM_BOTH);
    scene.ZoomOut(TPoint(0, 0), mvaxis::ZOOM_BOTH);
    EXPECT_EQ(scene.squareLock, 1);
    scene.ZoomIn(TPoint(0, 0), mvaxis::ZOOM_X);
    EXPECT_EQ(scene.squareLock, 0);
    // The step before cleared the lock, so it has to be set again for the check to mean something;
    // the same is done before zooming to the rectangle.
    scene.squareLock = 1;
    scene.ResetToDefaultRanges();
    EXPECT_EQ(scene.squareLock, 0);
    scene.squareLock = 1;
    // No rectangle was dragged here, yet the lock goes: it is cleared by the command and does not
    // depend on what the zoom changes.
    scene.ZoomToRectangle();
    EXPECT_EQ(scene.squareLock, 0);
}

TEST_F(GraphScene, ClearAsksOnlyWhenSomethingIsDrawn) {
    mvscripteddialogs dialogs;
    // A changed label and option on an empty page: Clear has to restore both although there is
    // nothing to delete.
    scene.labels[0] = mvstring(u"t");
    scene.grid.options |= mvgrid::OPTION_X_AXIS_ONLY;
    EXPECT_EQ(scene.Clear(), 1); // empty page: no question
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_EQ(scene.labels[0], u"x");
    // The mask looks at two option bits together, so the check covers the one that must be set and
    // the one that must be gone.
    EXPECT_EQ(scene.grid.options & (mvgrid::OPTION_AXES | mvgrid::OPTION_X_AXIS_ONLY), mvgrid::OPTION_AXES);

    Add(u"y=x");
    // A view other than the default, so that a declined question can be seen to leave the ranges
    // alone.
    SetView(u"-3", u"5");
    dialogs.Press(IDNO);
    EXPECT_EQ(scene.ResetWithXTVariables(), 0);
    // An assertion, since the next two lines read the first question and there must be one.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, u"Delete all objects in current page ?");
    EXPECT_EQ(dialogs.Asked()[0].caption, u"Mirovanta Warning");
    EXPECT_EQ(scene.GetEquationCount(), 1);
    EXPECT_EQ(scene.labels[0], u"t"); // relabelled though declined
    EXPECT_EQ(scene.labels[1], u"x");
    EXPECT_EQ(scene.ranges[mvaxis::X_MIN], -3);

    dialogs.Press(IDYES);
    // Once accepted, this removes the equation and restores ranges and labels as Clear does, but
    // it leaves the other of the two option bits set.
    EXPECT_EQ(scene.ClearAndShowAxes(), 1);
    EXPECT_EQ(scene.GetEquationCount(), 0);
    ExpectRangesNear(scene, -6, 6, -4, 4);
    EXPECT_EQ(scene.labels[0], u"x");
    EXPECT_EQ(scene.grid.options & (mvgrid::OPTION_AXES | mvgrid::OPTION_X_AXIS_ONLY),
              mvgrid::OPTION_X_AXIS_ONLY);
}

TEST_F(GraphScene, PreferencesSetSnapStepPlottingModeAndMultiSelect) {
    mvapplicationoptions preferences;
    preferences.ComplexityMode = 0;
    preferences.PlottingMode = 0;
    preferences.IWBMode = 1;
    preferences.IWBModeOptions = 1;
    // Set beforehand so that its removal can be seen: with complexity 0 the preferences replace
    // the polar grid by grid lines.
    scene.grid.options |= mvgrid::OPTION_POLAR_GRID;
    scene.ApplyPreferences(preferences, 0x20);
    EXPECT_EQ(scene.gridSnap.xFactor, 1.0);
    EXPECT_EQ(scene.grid.options & mvgrid::OPTION_POLAR_GRID, 0u);
    EXPECT_NE(scene.grid.options & mvgrid::OPTION_GRID_LINES, 0u);
    EXPECT_EQ(scene.grid.drawOptions.drawingMode, 0);
    EXPECT_EQ(scene.mouse.multiSelectWithoutShift, 1);

    preferences.ComplexityMode = 1;
    // IWBModeOptions stays 1, so switching the mode off is by itself enough to end selecting
    // several objects without Shift.
    preferences.IWBMode = 0;
    scene.ApplyPreferences(preferences, 0x20);
    EXPECT_EQ(scene.gridSnap.rFactor, 0.1);
    EXPECT_EQ(scene.mouse.multiSelectWithoutShift, 0);
    // A value that neither earlier call set. It survives the call with flags 0, so the snap steps
    // are taken from the preferences only when the caller asks for them with 0x20.
    scene.gridSnap.xFactor = 0.5;
    scene.ApplyPreferences(preferences, 0);
    EXPECT_EQ(scene.gridSnap.xFactor, 0.5);
}

TEST_F(GraphScene, EquationPassThroughsKeepTheCursor) {
    Add(u"y=x");
    Add(u"y=2x");
    // Adding leaves the cursor elsewhere, so it is put on the first of two equations. Calls that
    // walk the whole list must bring it back to 0.
    scene.equations.MoveTo(0);
    EXPECT_EQ(scene.GetEquationCount(), 2);
    EXPECT_EQ(scene.GetCurrentEquation(), &Equation(0));
    EXPECT_EQ(scene.GetCurrentEquationType(), Equation(0).GetTypeId());
    // Numbers count from 1, and each equation ends with a carriage return and line feed, the last
    // one too.
    EXPECT_EQ(scene.GetEquationsText(), u"Equation 1: y=x\r\nEquation 2: y=2x\r\n");
    EXPECT_EQ(scene.InvalidateEquations(), 1);
    EXPECT_EQ(scene.equations.GetCurrentIndex(), 0);
    scene.SetAngleMode(mvgrid::RADIANS, 5);
    // Compared exactly, so a step worked out with more digits would fail here.
    EXPECT_EQ(scene.gridSnap.thetaStep, 0.196349540875);
    EXPECT_EQ(scene.equations.GetCurrentIndex(), 0);
}

// The axes dialog as a user would end it: the variable names typed, then
// the button pressed; the form it was asked for is noted.
struct AxesDialogScript {
    // What the scripted dialog returns: 1 stands for OK and 2 for Cancel, the same numbers Edit
    // gives back.
    int result = 1;
    bool simpleForm = false;
};
// Shared state at file level, because the runner is a plain function and has no object in which to
// keep what it saw.
AxesDialogScript axesDialog;

int ScriptedAxesDialog(mvgraphaxis& scene, TWindow*, bool simpleForm) {
    axesDialog.simpleForm = simpleForm;
    // The names go into the scene before the result is known, so they are there after Cancel too.
    // Edit must therefore pass them on to the equations only when the result is 1.
    scene.labels[2] = mvstring(u"t");
    scene.labels[3] = mvstring(u"s");
    return axesDialog.result;
}

TEST_F(GraphScene, AxesDialogOkGivesTheEquationsTheVariableNames) {
    Add(u"y=x");
    // The runner belongs to the class and not to this scene, so the one in place is kept and put
    // back at the end; otherwise later tests would get the scripted dialog.
    const auto previous = mvgraphaxis::SetGraphDialogRunner(nullptr);
    EXPECT_EQ(scene.Edit(nullptr), 2); // no dialog registered
    mvgraphaxis::SetGraphDialogRunner(ScriptedAxesDialog);
    axesDialog = AxesDialogScript();
    axesDialog.result = 2;
    EXPECT_EQ(scene.Edit(nullptr), 2);
    // The scene's labels already read t and s at this point, but the equations still use x.
    EXPECT_EQ(scene.equations.xName, u"x");
    axesDialog.result = 1;
    // Complexity 0 is what makes Edit ask for the simple form of the dialog, which the script
    // notes.
    application.Preferences.ComplexityMode = 0;
    EXPECT_EQ(scene.Edit(nullptr), 1);
    EXPECT_TRUE(axesDialog.simpleForm);
    EXPECT_EQ(scene.equations.xName, u"t");
    EXPECT_EQ(scene.equations.yName, u"s");
    // The new name reaches equations already in the list, and not just the list's own setting for
    // later ones.
    EXPECT_EQ(Equation(0).GetXName(), u"t");
    mvgraphaxis::SetGraphDialogRunner(previous);
}

TEST_F(GraphScene, CloneSharesTheLists) {
    Add(u"y=x");
    scene.keyRows = 5;
    std::unique_ptr<mvaxis> copy(scene.Clone());
    auto* clone = dynamic_cast<mvgraphaxis*>(copy.get());
    ASSERT_NE(clone, nullptr);
    // Both scenes refer to the same lists, so an equation added through one appears in the other.
    // The ranges and key rows are values of the clone's own.
    EXPECT_EQ(clone->equations.GetInstance(), scene.equations.GetInstance());
    EXPECT_EQ(clone->objects.GetInstance(), scene.objects.GetInstance());
    EXPECT_EQ(clone->keyRows, 5);
    EXPECT_EQ(clone->ranges[mvaxis::X_MIN], -6);
}

// The scene's record as the current writer writes it, into a page stream.
std::string Written(const mvgraphaxis& scene) {
    std::stringbuf buffer;
    {
        // The inner block ends the stream before the buffer is read, so anything it does on
        // closing is in the bytes returned. The buffer is a local and is not given to the stream.
        mvmemoryoutstream os(&buffer, false);
        EXPECT_EQ(WriteEmbeddedObject(os, scene), PS_OK);
    }
    return buffer.str();
}

int ReadInto(mvgraphaxis& scene, const std::string& bytes) {
    // Here the buffer is allocated for the stream, which takes it over; the true argument says so.
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    return ReadEmbeddedObject(is, scene);
}

TEST_F(GraphScene, PageBodyWithTwoEquationsReloads) {
    // Tells the reader how to make an object of type 238. It must live until the last read of the
    // test, since an unregistered type makes the read fail.
    const mvtypeidregistration shapeType(238, []() -> mvaxisobject* { return new mvtestshape(); });
    Add(u"y=x^2");
    Add(u"y=sin(x)");
    // Selects the second equation only, so the restored selection can be told from "everything" or
    // "the first".
    Equation(1).SetSelected(1);
    auto* shape = new mvtestshape();
    shape->selected = 1;
    scene.objects.GetInstance()->Append(shape);
    SetView(u"-3", u"5");
    scene.keyRows = 4;
    scene.labels[2] = mvstring(u"t");

    mvgraphaxis read;
    ASSERT_EQ(ReadInto(read, Written(scene)), PS_OK);
    ASSERT_EQ(read.GetEquationCount(), 2);
    auto* second = dynamic_cast<mvequation*>(read.equations.GetInstance()->GetAt(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetText(), u"y=sin(x)");
    // The name follows from the place in the list, index 1 being Equation 2.
    EXPECT_EQ(second->GetName(), u"Equation 2");
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(read.ranges[index], scene.ranges[index]);
        EXPECT_EQ(read.rangeTexts[index], scene.rangeTexts[index]);
    }
    EXPECT_EQ(read.labels[2], u"t");
    EXPECT_EQ(read.keyRows, 4);
    // Selection is rebuilt from the objects' flags: the selected equation's
    // branches and the selected shape.
    ASSERT_EQ(read.objects.GetInstance()->GetCount(), 1);
    auto* readShape = dynamic_cast<mvtestshape*>(read.objects.GetInstance()->GetAt(0));
    ASSERT_NE(readShape, nullptr);
    // The shape must be tied to the grid of the scene that was read, not to that of the scene it
    // was saved from.
    EXPECT_EQ(readShape->GetGrid(), &read.grid);
    EXPECT_EQ(readShape->recalculations, 1);
    const int branches = second->GetBranchCount();
    ASSERT_GT(branches, 0);
    // A selected equation counts once for each of its branches. The branches come first, from
    // index 0, and the shape follows at index "branches".
    ASSERT_EQ(read.selectedObjects.GetInstance()->GetCount(), branches + 1);
    EXPECT_EQ(read.selectedObjects.GetInstance()->GetAt(0), second->GetBranch(0));
    EXPECT_EQ(read.selectedObjects.GetInstance()->GetAt(branches), readShape);
    // Reading again replaces what the scene held.
    ASSERT_EQ(ReadInto(read, Written(scene)), PS_OK);
    // Still 2 and 1: had the second read added to the lists, there would be 4 equations and 2
    // shapes.
    EXPECT_EQ(read.GetEquationCount(), 2);
    EXPECT_EQ(read.objects.GetInstance()->GetCount(), 1);
}

// Points, text boxes and images through the classes registered for them:
// each comes back in its list, bound to the scene and selected when it was.
int boundMembers = 0;

// Ignores the scene and the type it is given: each kind of member is the same test shape here.
mvobject* MakeMember(mvgraphaxis&, int32_t) {
    return new mvtestshape();
}

// Used when writing, to decide which entries of a list belong to it and go into the record.
bool IsTestMember(const mvobject& object) {
    return dynamic_cast<const mvtestshape*>(&object) != nullptr;
}

// Called once for every member read; three kinds with two members each give the 6 expected below.
void BindMember(mvgraphaxis&, mvobject&) {
    ++boundMembers;
}

TEST_F(GraphScene, RegisteredMemberClassesRoundTrip) {
    const mvgraphaxis::TMemberClass memberClass{MakeMember, IsTestMember, BindMember};
    mvgraphaxis::TMemberClass previous[mvgraphaxis::MemberKindCount];
    // The order must match TMemberKind, as the loops use the same index for the list and for the
    // kind.
    mvdoublelist* lists[] = {&scene.points, &scene.textBoxes, &scene.images};
    for (int kind = 0; kind < mvgraphaxis::MemberKindCount; ++kind) {
        // Member classes are shared by all graph scenes, so each one replaced is kept and put back
        // in the checking loop.
        previous[kind] =
            mvgraphaxis::SetMemberClass(static_cast<mvgraphaxis::TMemberKind>(kind), memberClass);
        auto* plain = new mvtestshape();
        auto* selected = new mvtestshape();
        selected->selected = 1;
        lists[kind]->GetInstance()->Append(plain);
        lists[kind]->GetInstance()->Append(selected);
        // Appending can leave the cursor elsewhere. The current member is part of the record, so
        // it is set to the one that is not selected, which keeps the two notions apart.
        lists[kind]->GetInstance()->MoveTo(0); // the first is the current member
    }
    boundMembers = 0;
    mvgraphaxis read;
    ASSERT_EQ(ReadInto(read, Written(scene)), PS_OK);
    EXPECT_EQ(boundMembers, 6);
    const mvdoublelist* readLists[] = {&read.points, &read.textBoxes, &read.images};
    const mvdoublelist* selections[] = {&read.selectedPoints, &read.selectedTextBoxes, &read.selectedImages};
    for (int kind = 0; kind < mvgraphaxis::MemberKindCount; ++kind) {
        ASSERT_EQ(readLists[kind]->GetInstance()->GetCount(), 2) << kind;
        ASSERT_EQ(selections[kind]->GetInstance()->GetCount(), 1) << kind;
        // The selection must hold the very object in the list, not a second copy of it; the
        // selected one was appended second, at index 1.
        EXPECT_EQ(selections[kind]->GetInstance()->GetAt(0), readLists[kind]->GetInstance()->GetAt(1))
            << kind;
        EXPECT_EQ(readLists[kind]->GetCurrentIndex(), 0) << kind << ": the current member as it was saved";
        mvgraphaxis::SetMemberClass(static_cast<mvgraphaxis::TMemberKind>(kind), previous[kind]);
    }
    auto* point = dynamic_cast<mvtestshape*>(read.points.GetInstance()->GetAt(0));
    ASSERT_NE(point, nullptr);
    // BindMember does nothing but count, so the reader itself must have tied the point to its
    // grid.
    EXPECT_EQ(point->GetGrid(), &read.grid);
}

// Members that are not of their list's class are neither written nor counted.
TEST_F(GraphScene, CountsEqualTheMembersWritten) {
    // No member class accepts a test shape in this test. If the shapes were counted but not
    // written, the reader would take the bytes that follow for members and fail.
    scene.points.GetInstance()->Append(new mvtestshape());
    scene.textBoxes.GetInstance()->Append(new mvtestshape());
    mvgraphaxis read;
    ASSERT_EQ(ReadInto(read, Written(scene)), PS_OK);
    EXPECT_EQ(read.points.GetInstance()->GetCount(), 0);
    EXPECT_EQ(read.textBoxes.GetInstance()->GetCount(), 0);
}

TEST_F(GraphScene, AnObjectOfAnUnknownTypeFailsTheRead) {
    auto* unknown = new mvtestshape();
    // Writing such an object succeeds; it is the reader that has to look the type up and stop with
    // the special error.
    unknown->typeId = 9999;
    scene.objects.GetInstance()->Append(unknown);
    mvgraphaxis read;
    EXPECT_EQ(ReadInto(read, Written(scene)), MV_UNKNOWN_OBJECT_TYPE);
}

// A record of an older version, written as those programs laid it out: the
// axes part, the equation list, empty point, object and text-box lists, then
// what the version adds.
std::string OlderRecord(uint32_t version, const mvgraphaxis& source, uint32_t keyPresent,
                        uint32_t squareLock) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        // This leading word is 3 for every version asked for; only the parts after the lists
        // differ.
        os.writeWord32(3);
        // The streamer takes a pointer to a scene that is not const, though writing leaves the
        // source as it is. Naming the base streamer writes the axes part alone.
        mvaxis::Streamer(const_cast<mvgraphaxis*>(&source)).Write(os);
        WriteEmbeddedObject(os, source.equations);
        for (int list = 0; list < 3; ++list) {
            os.writeWord32(0); // count
            os.writeWord32(0); // cursor
        }
        // Version 2 stores a key object with no flag before it, while version 3 first says whether
        // one follows. Version 1 ends after the three lists.
        if (version == 2) {
            WriteEmbeddedObject(os, mvstring(u"key window")); // passed over: no key window here
        }
        if (version == 3) {
            os.writeWord32(keyPresent);
            if (keyPresent != 0) {
                WriteEmbeddedObject(os, mvstring(u"key window"));
            }
            os.writeWord32(7); // key rows
            os.writeWord32(squareLock);
        }
    }
    return buffer.str();
}

TEST_F(GraphScene, OlderRecordsRead) {
    Add(u"y=x");
    SetView(u"-10", u"10");
    for (uint32_t version : {1u, 2u, 3u}) {
        // The flag changes the bytes of version 3 only; the first two versions are simply read
        // twice.
        for (uint32_t keyPresent : {0u, 1u}) {
            mvgraphaxis read;
            // Neither the default 3 nor the recorded 7, so it shows whether the read touched the
            // value: versions 1 and 2 leave the 2, version 3 brings 7.
            read.keyRows = 2;
            mvmemoryinstream is(new std::stringbuf(OlderRecord(version, scene, keyPresent, 0)), true);
            // The streamer is called directly because these bytes carry no version of their own in
            // front; the test passes it in.
            ASSERT_EQ(mvgraphaxis::Streamer(&read).Read(is, version), PS_OK) << version;
            // Nothing may be left over, which shows that the key object was passed over by its
            // exact length.
            EXPECT_EQ(is.bytesLeft(), 0u) << version;
            EXPECT_EQ(read.GetEquationCount(), 1) << version;
            EXPECT_EQ(read.ranges[mvaxis::X_MIN], -10) << version;
            EXPECT_EQ(read.keyRows, version == 3 ? 7 : 2) << version;
        }
    }
    // Versions 1 and 2 keep the objects the scene holds; version 3 empties the lists first.
    for (uint32_t version : {1u, 2u, 3u}) {
        mvgraphaxis read;
        read.objects.GetInstance()->Append(new mvtestshape());
        mvmemoryinstream is(new std::stringbuf(OlderRecord(version, scene, 0, 0)), true);
        ASSERT_EQ(mvgraphaxis::Streamer(&read).Read(is, version), PS_OK);
        EXPECT_EQ(read.objects.GetInstance()->GetCount(), version < 3 ? 1 : 0) << version;
    }
}

TEST_F(GraphScene, SquareLockInTheRecordFitsTheScales) {
    mvgraphaxis read;
    mvmemoryinstream is(new std::stringbuf(OlderRecord(3, scene, 0, 1)), true);
    ASSERT_EQ(mvgraphaxis::Streamer(&read).Read(is, 3), PS_OK);
    EXPECT_EQ(read.squareLock, 1);
    // The lock fits the scales to each other after reading and may change the ranges, so the
    // scene's copy and the grid's must agree afterwards.
    EXPECT_EQ(read.ranges[mvaxis::X_MIN], read.grid.xMin);
    EXPECT_EQ(read.ranges[mvaxis::X_MAX], read.grid.xMax);
}

TEST_F(GraphScene, TruncatedAndUnknownVersionsFail) {
    const std::string bytes = Written(scene);
    mvgraphaxis read;
    // Five bytes short cuts into the end of the record, so the failure must be noticed even after
    // nearly all of it was read.
    EXPECT_LT(ReadInto(read, bytes.substr(0, bytes.size() - 5)), 0);
    mvmemoryinstream is(new std::stringbuf(OlderRecord(3, scene, 0, 0)), true);
    // The bytes are a sound version 3 record; the number 5 alone must make the reader refuse it.
    EXPECT_EQ(mvgraphaxis::Streamer(&read).Read(is, 5), PS_UNKNOWN_VERSION);
}

} // namespace
