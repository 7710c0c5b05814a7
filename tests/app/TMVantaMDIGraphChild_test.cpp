// The 2D graph page window driven as a user would: equations entered and
// edited through the command and the equation dialog (pixels probed where
// the curves must and must not be), undo, saving and reopening, tool keys
// held and released with the Alt swap, Ctrl and the wheel, and the page
// messages of a constant's change.
#include "app/TMVantaMDIGraphChild.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvapplicationoptions.h"
#include "curves2d/mvcartesianequationstartupoptions.h"
#include "curves2d/mvyfxexpression.h"
#include "expressions/mvconstant.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationlistcontrol.h"
#include "mvtestfiles.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "support/mvgraphpagetest.h"
#include "support/mvtypedequation.h"

namespace {

// Sent to the page directly as WM_COMMAND, with no menu in between.
constexpr UINT CmUndo = 2184;

// The page these tests open and reopen.
class TTestGraphPage : public mvgraphpagetest::TTopLevelPage {
public:
    TTestGraphPage() : TTopLevelPage(20, 20, 420, 320) {}
};

// Tests change the page by commands, messages or simulated input and then read pixels or the
// scene. State set by a sent message can be checked at once, while queued input and painting need
// Pump first.
class GraphPage : public mvgraphpagetest {
protected:
    // A page on the screen, painted once.
    std::unique_ptr<TTestGraphPage> OpenPage() {
        // Takes no undo snapshot, so a test that undoes or counts steps calls SaveUndoState(false)
        // itself before its first change. The focus is set so that simulated keys reach this page.
        auto page = std::make_unique<TTestGraphPage>();
        EXPECT_TRUE(page->Create());
        page->SetFocus();
        Pump();
        return page;
    }

    // A command as the frame sends it, with the equation dialog answered by
    // typing the equation (over whatever the field held) and pressing OK.
    static void EnterThroughDialog(TMVantaMDIGraphChild& page, UINT command, std::u16string_view text) {
        // The dialog opens and closes within the sent command, so the equation is in the scene on
        // return. A test that reads pixels still pumps first.
        EXPECT_EQ(AnswerEquationDialog(page.GetHandle(), command, text), 0u);
    }

    // Gives the colour of the current equation, which after another entry is the newer one. A test
    // that follows an older curve has to keep its colour beforehand.
    static COLORREF CurveColour(TMVantaMDIGraphChild& page) {
        const mvequation* equation = page.GetScene().GetCurrentEquation();
        // The cast gives both branches of the conditional the same type, COLORREF.
        return equation != nullptr ? static_cast<COLORREF>(equation->GetDrawOptions().lineColour)
                                   : CLR_INVALID;
    }

    // Returns -1 when there is no key or it has no window, which keeps that case apart from a key
    // that is shown but empty.
    static int KeyEntries(TMVantaMDIGraphChild& page) {
        const mvequationlistcontrol* key = page.GetScene().key;
        return key != nullptr && key->IsWindow() ? key->GetCount() : -1;
    }

    static int32_t SnapshotCount(TMVantaMDIGraphChild& page) {
        return page.UndoList.GetInstance()->GetCount();
    }

    static bool HasUpdateRegion(TMVantaMDIGraphChild& page) {
        // With no rectangle and no erasing this just asks the question, and the waiting region
        // stays as it is for the next Pump to paint.
        return GetUpdateRect(page.GetHandle(), nullptr, FALSE) != FALSE;
    }

    // The plot area in client pixels.
    static TRect PlotRect(TMVantaMDIGraphChild& page) {
        TRect plot = page.GetScene().grid.GetPlotRect();
        TClientDC dc(page.GetHandle());
        dc.LPtoDP(plot);
        // In a mapping where y grows upwards the converted top lies below the bottom.
        // IntersectRect and the loops of PlotPixels need the smaller value first.
        return plot.Normalized();
    }
    // Whether part of the plot waits to be repainted.
    static bool PlotWaitsForRepaint(TMVantaMDIGraphChild& page) {
        // GetUpdateRect gives the box around the waiting region, so a true answer may come from
        // the box alone. A false answer is certain, and that is the one the test relies on.
        RECT pending{};
        RECT both{};
        const RECT plot = PlotRect(page);
        return GetUpdateRect(page.GetHandle(), &pending, FALSE) != FALSE &&
               IntersectRect(&both, &pending, &plot) != FALSE;
    }
    // Reads the window row by row, so two results are equal when the plot has the same number of
    // pixels and each has the same colour. Pump first, or old pixels are read.
    static std::vector<COLORREF> PlotPixels(TMVantaMDIGraphChild& page) {
        const TRect plot = PlotRect(page);
        std::vector<COLORREF> pixels;
        for (int y = plot.top; y < plot.bottom; ++y) {
            for (int x = plot.left; x < plot.right; ++x) {
                pixels.push_back(mvReadWindowPixel(page.GetHandle(), POINT{x, y}));
            }
        }
        return pixels;
    }

    mvtestfolder folder_;
};

// Equations through the command and the dialog

TEST_F(GraphPage, EnteringEditingUndoingAndReopeningDrawTheCurve) {
    auto page = OpenPage();
    // The opening snapshot, which makes the entered equation number 2 in the count below and gives
    // undo a state before it.
    page->SaveUndoState(false);
    EnterThroughDialog(*page, CmEnterEquationId, u"y=x^2");
    Pump();
    ASSERT_EQ(page->GetScene().GetEquationCount(), 1);
    const COLORREF curve = CurveColour(*page);
    EXPECT_TRUE(ColourNear(*page, 1, 1, curve)) << "y=x² passes through (1,1)";
    EXPECT_TRUE(ColourNear(*page, -1, 1, curve));
    // The counter-check: x² is 1 at x=1, so at height 2 the curve's colour must be missing. It
    // shows that the probe does not find the colour everywhere.
    EXPECT_FALSE(ColourNear(*page, 1, 2, curve));
    EXPECT_EQ(KeyEntries(*page), 1) << "the key lists the new equation";
    EXPECT_EQ(page->Modified, 1);
    EXPECT_EQ(SnapshotCount(*page), 2);

    clock_.Advance(5000);
    EnterThroughDialog(*page, CmEditEquationId, u"y=x^3");
    Pump();
    EXPECT_EQ(page->GetScene().GetCurrentEquation()->GetText(), u"y=x^3");
    // Both curves pass through (1,1), so this cannot tell them apart. The points at x=-1 can: the
    // cube gives -1 and the square gives 1. The colour from before is used again, so the edit must
    // also keep it.
    EXPECT_TRUE(ColourNear(*page, 1, 1, curve));
    EXPECT_TRUE(ColourNear(*page, -1, -1, curve)) << "the edited curve is drawn";
    EXPECT_FALSE(ColourNear(*page, -1, 1, curve)) << "the old curve is gone";

    SendMessageW(page->GetHandle(), WM_COMMAND, CmUndo, 0);
    Pump();
    ASSERT_EQ(page->GetScene().GetEquationCount(), 1);
    EXPECT_EQ(page->GetScene().GetCurrentEquation()->GetText(), u"y=x^2");
    EXPECT_TRUE(ColourNear(*page, -1, 1, curve)) << "undo brings y=x² back";
    EXPECT_FALSE(ColourNear(*page, -1, -1, curve));

    page->PageFilePath = mvstring::FromUtf8((folder_ / "parabola.mvg").string());
    ASSERT_EQ(page->SavePageFile(), 1);
    // The first page goes before the file is read, so the second one cannot borrow its equation or
    // its window.
    page.reset();
    Pump();

    auto reopened = std::make_unique<TTestGraphPage>();
    // Read before Create, so the window and the key are built for a scene that already has its
    // equation.
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8((folder_ / "parabola.mvg").string())), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    ASSERT_EQ(reopened->GetScene().GetEquationCount(), 1);
    EXPECT_EQ(reopened->GetScene().GetCurrentEquation()->GetText(), u"y=x^2");
    EXPECT_EQ(KeyEntries(*reopened), 1);
    EXPECT_TRUE(ColourNear(*reopened, 1, 1, curve));
    EXPECT_TRUE(ColourNear(*reopened, -1, 1, curve));
    EXPECT_FALSE(ColourNear(*reopened, -1, -1, curve));
}

// The curves already on the page keep their samples when an equation is
// entered (the plot stayed where it was); a new plot area samples them
// again. The parabola is given a range that only sampling again takes.
TEST_F(GraphPage, AnEnteredEquationLeavesTheOtherCurvesAsSampled) {
    auto page = OpenPage();
    EnterThroughDialog(*page, CmEnterEquationId, u"y=x^2");
    Pump();
    const COLORREF parabolaColour = CurveColour(*page);
    mvequation* equation = page->GetScene().GetCurrentEquation();
    auto* parabola = dynamic_cast<mvyfxexpression*>(equation->GetBranch(0));
    auto* range = dynamic_cast<mvcartesianequationstartupoptions*>(equation->GetStartupOptions());
    ASSERT_NE(parabola, nullptr);
    ASSERT_NE(range, nullptr);
    ASSERT_FALSE(parabola->samples.IsEmpty());
    // Kept from the full sampling. It is compared exactly below, because samples left alone must
    // have the same value to the last bit.
    const double firstX = parabola->samples.GetIndependent(0);
    constexpr double NarrowStart = 0.5;
    // The equation and its branch each hold a range, and both are narrowed. They are set behind
    // the page's back, so the change shows up when the page next samples the curve and not before.
    for (mvcartesianequationstartupoptions* options : {range, &parabola->options}) {
        options->SetManualRange(1);
        options->SetStart(NarrowStart);
        options->SetFinish(1);
    }

    clock_.Advance(5000);
    EnterThroughDialog(*page, CmEnterEquationId, u"y=2x");
    Pump();
    ASSERT_EQ(page->GetScene().GetEquationCount(), 2);
    EXPECT_EQ(parabola->samples.GetIndependent(0), firstX) << "the parabola was not sampled again";
    // x=-1 lies outside the narrowed range of 0.5 to 1, so the curve can be here just as long as
    // its old samples are in use.
    EXPECT_TRUE(ColourNear(*page, -1, 1, parabolaColour)) << "and is drawn whole";
    EXPECT_TRUE(ColourNear(*page, 1, 2, CurveColour(*page))) << "the new line is drawn";

    // A smaller window gives the plot a new area, which is the case where the old samples no
    // longer fit and have to be taken again.
    MoveWindow(page->GetHandle(), 20, 20, 380, 300, TRUE);
    Pump();
    EXPECT_DOUBLE_EQ(parabola->samples.GetIndependent(0), NarrowStart) << "a new plot area samples it again";
    EXPECT_FALSE(ColourNear(*page, -1, 1, parabolaColour));
}

// Once the key has its place, an entered curve is drawn over the page as
// it shows, the others left as they are: no part of the plot waits to be
// repainted, and repainting it whole changes no pixel.
TEST_F(GraphPage, AnEnteredCurveIsDrawnOverThePageAsAWholeRepaintDrawsIt) {
    auto page = OpenPage();
    // The first equation is entered outside the loop because it brings up the key. From then on
    // the plot area keeps its place.
    EnterThroughDialog(*page, CmEnterEquationId, u"y=x^2");
    Pump();
    int added = 1;
    for (const char16_t* text : {u"y=2x", u"y=sin(x)", u"y=1/x"}) {
        clock_.Advance(5000);
        EnterThroughDialog(*page, CmEnterEquationId, text);
        // Has to be asked before Pump, which would paint a waiting region and so hide it.
        EXPECT_FALSE(PlotWaitsForRepaint(*page)) << "equation " << ++added;
        Pump();
        // Index 1 is the second equation entered, y=2x, in each round. At x=1 it has the height 2,
        // where the others have 1, about 0.84 and 1, so the colour there belongs to this line
        // alone.
        const auto* line = dynamic_cast<mvequation*>(page->GetScene().equations.GetInstance()->GetAt(1));
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(ColourNear(*page, 1, 2, line->GetDrawOptions().lineColour))
            << "y=2x shows, equation " << added;
    }
    ASSERT_EQ(page->GetScene().GetEquationCount(), 4);
    const std::vector<COLORREF> drawn = PlotPixels(*page);
    // Forces the whole window to be erased and painted before the call returns, for a comparison
    // with the picture built up curve by curve.
    RedrawWindow(page->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    EXPECT_EQ(PlotPixels(*page), drawn);
}

// The script has just the Cancel step, so the dialog is closed without typing. The checks look at
// the scene and its history, which need no painting.
TEST_F(GraphPage, ACancelledDialogChangesNothing) {
    auto page = OpenPage();
    page->SaveUndoState(false);
    mvscripteddialogs script;
    script.Cancel();
    SendMessageW(page->GetHandle(), WM_COMMAND, CmEnterEquationId, 0);
    EXPECT_EQ(page->GetScene().GetEquationCount(), 0);
    EXPECT_EQ(SnapshotCount(*page), 1);
    EXPECT_EQ(page->Modified, 0);
}

TEST_F(GraphPage, EquationCommandsAreEnabledByTheCurrentEquation) {
    auto page = OpenPage();
    // Asks the page through its own enabling handler with a new TCommandEnabler each time, so one
    // answer cannot affect the next.
    const auto enabled = [&](UINT id) {
        TCommandEnabler enabler(id);
        page->EvCommandEnable(enabler);
        return enabler.IsEnabled();
    };
    EXPECT_FALSE(enabled(CmEditEquationId));
    EXPECT_FALSE(enabled(CmIntegralFunctionId)) << "no equation reports type 99";
    EXPECT_FALSE(enabled(CmGradientFunctionId));
    EXPECT_FALSE(enabled(CmGradientLineId)) << "object commands follow the selection: nothing is selected";
    EnterThroughDialog(*page, CmEnterEquationId, u"y=x^2");
    EXPECT_TRUE(enabled(CmEditEquationId));
    EXPECT_TRUE(enabled(CmIntegralFunctionId));
    EXPECT_TRUE(enabled(CmReflectionYEqualsXId));
}

// Constant changes (message 0x502)

TEST_F(GraphPage, AChangedConstantRedrawsTheCurveAndRecordsItsStep) {
    auto page = OpenPage();
    page->SaveUndoState(false);
    EnterThroughDialog(*page, CmEnterEquationId, u"y=ax^2");
    Pump();
    mvequation* equation = page->GetScene().GetCurrentEquation();
    ASSERT_NE(equation, nullptr);
    auto* a = dynamic_cast<mvconstant*>(equation->GetConstantList().GetInstance()->GetAt(0));
    ASSERT_NE(a, nullptr);
    const COLORREF curve = CurveColour(*page);
    // The probe at (1,1) also fixes the starting value: ax² has height 1 at x=1 when a is 1.
    EXPECT_TRUE(ColourNear(*page, 1, 1, curve));
    const int32_t snapshots = SnapshotCount(*page);

    // While the value moves (low word 1) the curve follows without undo steps.
    clock_.Advance(5000);
    // Setting the value alone tells the page nothing. The message that follows names the constant,
    // and that makes the page rebuild the curve.
    a->value = 2.0;
    const mvstring name = a->GetName();
    // The name travels as a pointer to a local variable, so the message has to be sent and not
    // posted. In lParam the low word 1 says that the value is still moving, and the high word 1
    // that the curve is to be rebuilt.
    SendMessageW(page->GetHandle(), TMVantaMDIGraphChild::ConstantChangedMessage,
                 reinterpret_cast<WPARAM>(&name), MAKELPARAM(1, 1));
    EXPECT_TRUE(HasUpdateRegion(*page));
    Pump();
    EXPECT_EQ(SnapshotCount(*page), snapshots);
    // With a=2 the height at x=1 is 2, and (1,1) has to be clear again, which shows that the old
    // curve was erased and not drawn over.
    EXPECT_TRUE(ColourNear(*page, 1, 2, curve)) << "y=2x² passes through (1,2)";
    EXPECT_FALSE(ColourNear(*page, 1, 1, curve));

    // The final value (lParam 0) is an undo step, and the curve follows it too.
    clock_.Advance(5000);
    a->value = 3.0;
    SendMessageW(page->GetHandle(), TMVantaMDIGraphChild::ConstantChangedMessage,
                 reinterpret_cast<WPARAM>(&name), 0);
    EXPECT_TRUE(HasUpdateRegion(*page)) << "plotting mode 2 repaints";
    Pump();
    // One step for the whole change: the move to 2 added none, and the final value 3 adds this
    // one.
    EXPECT_EQ(SnapshotCount(*page), snapshots + 1);
    EXPECT_EQ(page->Modified, 1);
    EXPECT_TRUE(ColourNear(*page, 1, 3, curve)) << "y=3x² passes through (1,3)";
    EXPECT_FALSE(ColourNear(*page, 1, 2, curve));
}

// The page has no equation, so the answer depends on the plotting mode and the message alone.
// OpenPage has painted the page, so there is no waiting region at the start.
TEST_F(GraphPage, InDirectPlottingAConstantStepIsNotRepaintedByThePage) {
    auto page = OpenPage();
    application_.Preferences.PlottingMode = 1;
    const mvstring name(u"a");
    SendMessageW(page->GetHandle(), TMVantaMDIGraphChild::ConstantChangedMessage,
                 reinterpret_cast<WPARAM>(&name), 0);
    EXPECT_FALSE(HasUpdateRegion(*page));
    // The same name with the high word set. The low word is 0, so this is not a moving value, and
    // the repaint comes from the rebuild word.
    SendMessageW(page->GetHandle(), TMVantaMDIGraphChild::ConstantChangedMessage,
                 reinterpret_cast<WPARAM>(&name), MAKELPARAM(0, 1));
    EXPECT_TRUE(HasUpdateRegion(*page)) << "a rebuilt curve is repainted in every mode";
}

// Tools from held keys

TEST_F(GraphPage, AHeldToolKeyChoosesItsToolUntilReleasedAndAltSwapsIt) {
    auto page = OpenPage();
    // The key stays down over several steps, so press and release are separate calls. Pump follows
    // each one because simulated input waits in the queue until the loop runs.
    mvuserinput::KeyDown('5');
    Pump();
    EXPECT_EQ(application_.MouseMode, 5) << "zoom in while '5' is held";
    mvuserinput::KeyDown(VK_MENU);
    Pump();
    EXPECT_EQ(application_.MouseMode, 6) << "Alt swaps zoom in for zoom out";
    mvuserinput::KeyUp(VK_MENU);
    Pump();
    EXPECT_EQ(application_.MouseMode, 5);
    mvuserinput::KeyUp('5');
    Pump();
    EXPECT_EQ(application_.MouseMode, 0) << "releasing the key gives the select tool back";
}

TEST_F(GraphPage, ToolKeysWithShiftOrCtrlChooseNoTool) {
    auto page = OpenPage();
    for (UINT modifier : {VK_SHIFT, VK_CONTROL}) {
        // The modifier goes down first and up last, so the tool key is pressed and released while
        // it is held.
        mvuserinput::KeyDown(modifier);
        mvuserinput::KeyDown('5');
        Pump();
        EXPECT_EQ(application_.MouseMode, 0) << modifier;
        mvuserinput::KeyUp('5');
        mvuserinput::KeyUp(modifier);
        Pump();
    }
    struct keycase {
        UINT key;
        int tool;
    };
    // P and the full stop choose the same tool, and O reaches tool 6 directly, which the test
    // above gets from '5' with Alt. After each release the tool must be 0 again, so the cases do
    // not depend on their order.
    for (const keycase& c : {keycase{'P', 1}, keycase{VK_OEM_PERIOD, 1}, keycase{'W', 20}, keycase{'X', 21},
                             keycase{'D', 15}, keycase{'O', 6}, keycase{'R', 13}, keycase{'8', 14}}) {
        mvuserinput::KeyDown(c.key);
        Pump();
        EXPECT_EQ(application_.MouseMode, c.tool) << c.key;
        mvuserinput::KeyUp(c.key);
        Pump();
        EXPECT_EQ(application_.MouseMode, 0) << c.key;
    }
}

// The wheel

TEST_F(GraphPage, CtrlAndTheWheelZoomAboutTheMouseTheWheelAloneDoesNot) {
    auto page = OpenPage();
    // A reference to the page's own scene, so the ranges read further down are the current ones
    // after each zoom.
    const mvaxis& scene = page->GetScene();
    const double width = scene.ranges[mvaxis::X_MAX] - scene.ranges[mvaxis::X_MIN];
    // The point (2,3) is away from the middle, so a zoom about the mouse differs from one about
    // the centre of the view.
    mvuserinput::MoveMouseTo(page->GetHandle(), PixelOf(*page, 2, 3));
    // One notch of the wheel is 120. Without Ctrl it must leave the width as it was.
    mvuserinput::Wheel(-120);
    Pump();
    EXPECT_DOUBLE_EQ(scene.ranges[mvaxis::X_MAX] - scene.ranges[mvaxis::X_MIN], width);

    mvuserinput::KeyDown(VK_CONTROL);
    mvuserinput::Wheel(120);
    Pump();
    const double zoomedIn = scene.ranges[mvaxis::X_MAX] - scene.ranges[mvaxis::X_MIN];
    EXPECT_LT(zoomedIn, width) << "away from the user zooms in";
    EXPECT_LT(scene.ranges[mvaxis::X_MIN], 2.0);
    EXPECT_GT(scene.ranges[mvaxis::X_MAX], 2.0) << "about the mouse point";
    // Two notches out against one in. The result is compared with the zoomed-in width and not with
    // the width at the start.
    mvuserinput::Wheel(-120);
    mvuserinput::Wheel(-120);
    Pump();
    mvuserinput::KeyUp(VK_CONTROL);
    Pump();
    EXPECT_GT(scene.ranges[mvaxis::X_MAX] - scene.ranges[mvaxis::X_MIN], zoomedIn)
        << "towards the user zooms out";

    // The older drivers' registered message does the same.
    const double before = scene.ranges[mvaxis::X_MAX] - scene.ranges[mvaxis::X_MIN];
    POINT screen = PixelOf(*page, 0, 0);
    // The message carries its point in screen coordinates, as wheel messages do, so the client
    // point has to be converted.
    ClientToScreen(page->GetHandle(), &screen);
    mvuserinput::KeyDown(VK_CONTROL);
    // The sent message below does not pass through the queue. Without this Pump the page would get
    // it before it had seen Ctrl go down.
    Pump();
    // The whole wParam is the distance here, whereas WM_MOUSEWHEEL has it in the high word.
    SendMessageW(page->GetHandle(), TMVantaMDIGraphChild::WheelRollMessage(), static_cast<WPARAM>(120),
                 MAKELPARAM(screen.x, screen.y));
    mvuserinput::KeyUp(VK_CONTROL);
    Pump();
    EXPECT_LT(scene.ranges[mvaxis::X_MAX] - scene.ranges[mvaxis::X_MIN], before);
}

// Construction steps and the linked instructions file

TEST_F(GraphPage, AConstructionStepShowsThatSnapshot) {
    auto page = OpenPage();
    // Snapshot 0 is the empty page, 1 has y=x^2 and 2 has both equations. The wParam of the step
    // message is that index, so step 1 shows one equation and step 0 none.
    page->SaveUndoState(false);
    EnterThroughDialog(*page, CmEnterEquationId, u"y=x^2");
    clock_.Advance(5000);
    EnterThroughDialog(*page, CmEnterEquationId, u"y=2x");
    ASSERT_EQ(page->GetScene().GetEquationCount(), 2);
    SendMessageW(page->GetHandle(), TMVantaMDIGraphChild::ConstructionStepMessage, 1, 0);
    EXPECT_EQ(page->GetScene().GetEquationCount(), 1);
    SendMessageW(page->GetHandle(), TMVantaMDIGraphChild::ConstructionStepMessage, 0, 0);
    EXPECT_EQ(page->GetScene().GetEquationCount(), 0);
    // The history has three snapshots, 0 to 2. Step 7 is outside it, and the page keeps showing
    // step 0.
    SendMessageW(page->GetHandle(), TMVantaMDIGraphChild::ConstructionStepMessage, 7, 0);
    EXPECT_EQ(page->GetScene().GetEquationCount(), 0) << "a step beyond the history shows nothing new";
}

// What counts as a saved page is its PageFilePath: no page file is written here. With the page in
// the folder itself, the path folder/notes/lesson.html is shortened to notes/lesson.html.
TEST_F(GraphPage, ALinkedFileIsKeptRelativeToASavedPage) {
    auto page = OpenPage();
    const mvstring absolute = mvstring::FromUtf8((folder_ / "notes" / "lesson.html").string());
    SendMessageW(page->GetHandle(), TMVantaMDIGraphChild::LinkedFileMessage,
                 reinterpret_cast<WPARAM>(&absolute), 0);
    EXPECT_EQ(page->GetInstructionsFile(), absolute) << "an unsaved page keeps the path";
    page->PageFilePath = mvstring::FromUtf8((folder_ / "page.mvg").string());
    SendMessageW(page->GetHandle(), TMVantaMDIGraphChild::LinkedFileMessage,
                 reinterpret_cast<WPARAM>(&absolute), 0);
    EXPECT_EQ(page->GetInstructionsFile(), u"notes/lesson.html");
}

// Mouse and keys reach the scene

TEST_F(GraphPage, AClickSelectsTheCurveAndEscapeClearsItInTwoSteps) {
    auto page = OpenPage();
    page->SaveUndoState(false);
    EnterThroughDialog(*page, CmEnterEquationId, u"y=x^2");
    Pump();
    // (1,1) lies on the parabola, so the click at that pixel hits the curve and not the empty
    // plot.
    mvuserinput::Click(page->GetHandle(), PixelOf(*page, 1, 1));
    Pump();
    EXPECT_EQ(page->GetScene().selectedObjects.GetInstance()->GetCount(), 1);

    // The tool is set directly and not by a held key, so that Escape is what ends it.
    application_.MouseMode = 5;
    mvuserinput::PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(application_.MouseMode, 0) << "Escape first leaves the tool";
    EXPECT_EQ(page->GetScene().selectedObjects.GetInstance()->GetCount(), 1);
    // Taken after the first Escape, so the step counted at the end belongs to the second one,
    // which clears the selection.
    const int32_t snapshots = SnapshotCount(*page);
    clock_.Advance(5000);
    // PressKey puts the key in the queue and returns, so the selection is still there until Pump
    // runs.
    mvuserinput::PressKey(VK_ESCAPE);
    EXPECT_TRUE(page->GetScene().selectedObjects.GetInstance()->GetCount() == 1)
        << "not before the loop runs";
    Pump();
    EXPECT_EQ(page->GetScene().selectedObjects.GetInstance()->GetCount(), 0) << "then clears the selection";
    EXPECT_EQ(SnapshotCount(*page), snapshots + 1) << "a changed selection is an undo step";
}

// Select All, Delete Objects, Undo: the curve comes back selected as the
// user left it, drawn so and taken by Delete Objects.
TEST_F(GraphPage, UndoingADeletionSelectsTheCurveItDrawsSelected) {
    auto page = OpenPage();
    page->SaveUndoState(false);
    EnterThroughDialog(*page, CmEnterEquationId, u"y=x^2");
    Pump();
    // The clock moves on before each command, so that entering, selecting and deleting fall at
    // different times and a single undo goes back over the deletion alone.
    clock_.Advance(5000);
    SendMessageW(page->GetHandle(), WM_COMMAND, CmSelectAllId, 0);
    Pump();
    ASSERT_EQ(page->GetScene().selectedObjects.GetInstance()->GetCount(), 1);
    clock_.Advance(5000);
    SendMessageW(page->GetHandle(), WM_COMMAND, CmDeleteObjectsId, 0);
    Pump();
    ASSERT_EQ(page->GetScene().GetEquationCount(), 0);

    clock_.Advance(5000);
    SendMessageW(page->GetHandle(), WM_COMMAND, CmUndo, 0);
    Pump();
    ASSERT_EQ(page->GetScene().GetEquationCount(), 1);
    // Fetched from the scene after the undo and not kept from before, because the deletion had
    // taken the equation off the page.
    const mvexpression* branch = page->GetScene().GetCurrentEquation()->GetBranch(0);
    ASSERT_NE(branch, nullptr);
    TCommandEnabler deleteObjects(CmDeleteObjectsId);
    page->EvCommandEnable(deleteObjects);
    // The selection is held in two places, the mark on the branch and the scene's list of selected
    // objects. Both are checked, since a curve marked as selected but missing from the list could
    // not be deleted.
    EXPECT_NE(branch->IsSelected(), 0) << "the curve comes back as the user left it";
    EXPECT_TRUE(deleteObjects.IsEnabled()) << "Delete Objects takes the curve drawn selected";
    EXPECT_EQ(page->GetScene().selectedObjects.GetInstance()->GetCount(), 1);

    // Deleting again shows that the list holds the restored curve itself, and not just a count of
    // 1.
    SendMessageW(page->GetHandle(), WM_COMMAND, CmDeleteObjectsId, 0);
    Pump();
    EXPECT_EQ(page->GetScene().GetEquationCount(), 0) << "and deletes it again";
}

// Slow plotting

TEST_F(GraphPage, WhilePlottingSlowlyTheTimerDrawsTheCurveStepByStep) {
    // Set before the page is opened, so the equation is plotted slowly from its first drawing.
    application_.FastPlotting = 0;
    auto page = OpenPage();
    EnterThroughDialog(*page, CmEnterEquationId, u"y=x^2");
    const COLORREF curve = CurveColour(*page);
    EXPECT_TRUE(page->GetScene().NeedsDeferredRedraw());
    Pump();
    // x=1 lies right of the middle of the plot. A plot that has just begun at the left edge cannot
    // have reached it yet.
    EXPECT_FALSE(ColourNear(*page, 1, 1, curve)) << "the plot starts at the left";
    // Keeps the message loop running so that the timer can carry the plot on to the right edge. A
    // single Pump handles just what is waiting.
    mvmessagepump::RunFor(30000);
    EXPECT_FALSE(page->GetScene().NeedsDeferredRedraw()) << "the plot has finished";
    Pump();
    EXPECT_TRUE(ColourNear(*page, 1, 1, curve));
    EXPECT_TRUE(ColourNear(*page, -1, 1, curve));
    page->Destroy();
    // Put back once the window is gone. The checks above are EXPECTs and not ASSERTs, so this line
    // is reached even if one of them fails.
    application_.FastPlotting = 1;
}

// Preferences and the stored angle unit

TEST_F(GraphPage, TheStandardLevelTurnsThePageToDegreesAndTheFileKeepsThem) {
    auto page = OpenPage();
    page->SaveUndoState(false);
    // A set of options of its own, handed to the page directly. The application's preferences are
    // not changed.
    mvapplicationoptions standard;
    standard.ComplexityMode = 0;
    standard.GlobalAccuracy = 6;
    clock_.Advance(5000);
    page->ApplyPreferences(standard, 1, 0x20 | 0x200);
    // 0 stands for degrees and 1 for radians. The page and its scene each keep the unit and the
    // number of figures, so both copies are checked.
    EXPECT_EQ(page->GetAngleUnit(), 0u);
    EXPECT_EQ(page->GetScene().angleUnit, 0);
    EXPECT_EQ(page->SignificantFigures, 6);
    EXPECT_EQ(page->GetScene().precision, 6);
    EXPECT_EQ(page->GetScene().squareLock, 1);
    EXPECT_EQ(page->GetConstantController().modeWord, 4);
    // The opening snapshot and one more: applying the preferences is a single undo step, although
    // several settings change.
    EXPECT_EQ(SnapshotCount(*page), 2);

    const std::string path = (folder_ / "degrees.mvg").string();
    page->PageFilePath = mvstring::FromUtf8(path);
    ASSERT_EQ(page->SavePageFile(), 1);
    TTestGraphPage reopened;
    // Checked before reading, so that the 0 found afterwards is known to come from the file and
    // not from the default of a new page.
    EXPECT_EQ(reopened.GetAngleUnit(), 1u) << "a new page is in radians";
    ASSERT_EQ(reopened.ReadPageFile(mvstring::FromUtf8(path)), 1);
    EXPECT_EQ(reopened.GetAngleUnit(), 0u);
    EXPECT_EQ(reopened.GetScene().angleUnit, 0) << "the scene takes the stored unit";
    EXPECT_EQ(reopened.GetScene().precision, 6);
}

} // namespace
