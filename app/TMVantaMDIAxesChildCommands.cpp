// The commands every axes page kind carries out the same way, and the rows
// of the page-level ones that their tables share: each calls one scene
// operation through the kind's hooks and brings the window, the constant
// controller and the undo history up to date when it reports a change.
#include "app/TMVantaApp.h"
#include "app/TMVantaMDIAxesChild.h"
#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "expressions/mvconstantlist.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvaxis.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Draw-options masks of the toolbars' controls: line colour, fill colour,
// line thickness.
constexpr int LineColourMask = mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR;
constexpr int FillColourMask = mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1;
constexpr int LineThicknessMask = mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS;
// Key places: below sets the first and clears the second; right the reverse.
constexpr int32_t KeyBelowFlags = 16;
// 40 is the two bits 32 and 8, so it shares no bit with 16. CmKeyPlace can therefore set one mask
// and clear the other in a single call without the two working against each other.
constexpr int32_t KeyRightFlags = 40;

} // namespace

// Routing

void TMVantaMDIAxesChild::RunCommandRow(UINT id) {
    // The outcome decides what follows. A negative one ends the command here, 0 reaches
    // AfterSceneCommand, which returns at once below 1, and a positive one refreshes the page and
    // records an undo step.
    const int outcome = RunSceneCommand(id);
    // An edited object may change the key's size.
    if (id == CmEditObjectId && outcome > 0) {
        // The layout has to be renewed before AfterSceneCommand repaints the page and saves its
        // state.
        LayoutScene();
    }
    if (outcome >= 0) {
        AfterSceneCommand(outcome);
    }
}

// The rows every axes page kind has: page-level commands, whose rules
// read the page.
template <class Row> std::span<const Row> TMVantaMDIAxesChild::SharedCommands() {
    using Page = typename Row::page_type;
    // Each row ties an id to the rule that gives its state and the function that runs it. The
    // comma operator drops whatever the handler gives and returns 0, so the handler does its own
    // redraw and undo step and the row reports nothing further to do. There is one static table
    // for each Row type, which keeps the returned span valid.
    static const Row Rows[] = {
        {CmEditSettingsId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmEditSettings(), 0; }},
        {CmEditAxesId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmEditAxes(), 0; }},
        {CmSnapSettingsId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmSnapSettings(), 0; }},
        {CmInstructionsWindowId, InstructionsRule<Page>,
         [](Page& p, UINT) { return static_cast<TMVantaMDIAxesChild&>(p).ShowPageInstructions(), 0; }},
        {CmEditInstructionsId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmEditInstructions(), 0; }},
        {CmCopyGraphMetafileId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmCopyGraphMetafile(), 0; }},
        {CmSaveGraphMetafileId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmSaveGraphMetafile(), 0; }},
        {CmCopyPageBitmapId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmCopyPageBitmap(), 0; }},
        {CmSavePageBitmapId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmSavePageBitmap(), 0; }},
        {CmUndoId, UndoRule<Page>, [](Page& p, UINT) { return p.CmUndoCommand(), 0; }},
        {CmRedoId, RedoRule<Page>, [](Page& p, UINT) { return p.CmRedoCommand(), 0; }},
        {CmConstructionControllerId, AlwaysRule<Page>,
         [](Page& p, UINT) { return p.CmConstructionController(), 0; }},
        {CmZoomInOnPointId, AlwaysRule<Page>, [](Page& p, UINT id) { return p.CmZoomOnPoint(id), 0; }},
        {CmZoomOutOnPointId, AlwaysRule<Page>, [](Page& p, UINT id) { return p.CmZoomOnPoint(id), 0; }},
        {CmDefaultScalesId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmDefaultScales(), 0; }},
        {CmUndoZoomId, UndoZoomRule<Page>, [](Page& p, UINT) { return p.CmUndoZoom(), 0; }},
        {CmSlowPlotId, SlowPlotRule<Page>, [](Page& p, UINT) { return p.CmSlowPlot(), 0; }},
        {CmConstantControllerId, ConstantsRule<Page>,
         [](Page& p, UINT) { return p.CmConstantController(), 0; }},
        // The tools.
        {CmZoomInId, ToolRule<Page>, RunTool<Page>},
        {CmZoomOutId, ToolRule<Page>, RunTool<Page>},
        {CmZoomInXId, ToolRule<Page>, RunTool<Page>},
        {CmZoomOutXId, ToolRule<Page>, RunTool<Page>},
        {CmZoomInYId, ToolRule<Page>, RunTool<Page>},
        {CmZoomOutYId, ToolRule<Page>, RunTool<Page>},
        {CmZoomInBoxId, ToolRule<Page>, RunTool<Page>},
        {CmZoomOutBoxId, ToolRule<Page>, RunTool<Page>},
        {CmDragId, ToolRule<Page>, RunTool<Page>},
        {CmMoveOriginId, ToolRule<Page>, RunTool<Page>},
        {CmMoveCentreId, ToolRule<Page>, RunTool<Page>},
        {CmSelectModeId, ToolRule<Page>, RunTool<Page>},
        {CmPointModeId, ToolRule<Page>, RunTool<Page>},
        {CmScribbleId, ToolRule<Page>, RunTool<Page>},
        {CmEraseId, ToolRule<Page>, RunTool<Page>},
    };
    return Rows;
}

// The template's body is in this source file, so it has to be instantiated here for every row type
// that other sources use. A further page kind with its own TCommand needs a line like these, or
// the program does not link.
template std::span<const TMVantaMDIGraphChild::TCommand>
TMVantaMDIAxesChild::SharedCommands<TMVantaMDIGraphChild::TCommand>();
template std::span<const TMVantaMDIComplexNumbersChild::TCommand>
TMVantaMDIAxesChild::SharedCommands<TMVantaMDIComplexNumbersChild::TCommand>();
template std::span<const TMVantaMDIStatisticsChild::TCommand>
TMVantaMDIAxesChild::SharedCommands<TMVantaMDIStatisticsChild::TCommand>();

// The constants are gathered afresh into a local list on each query, so the state follows the
// scene without a stored count that could go stale. No constants passes false, one or more passes
// true.
int TMVantaMDIAxesChild::ConstantControllerState() {
    mvconstantlist constants;
    CollectSceneConstants(constants);
    return CommandState(constants.GetInstance()->GetCount() > 0);
}

// Toolbar messages

LRESULT TMVantaMDIAxesChild::EvLineThicknessChanged(WPARAM wParam, LPARAM lParam) {
    // lParam carries the address of a double, not the value. The sender must keep that double
    // alive until this handler returns, which suits a sent message and not a posted one.
    const auto* thickness = reinterpret_cast<const double*>(lParam);
    if (wParam != CmLineThicknessListId || thickness == nullptr) {
        return 0;
    }
    // Only the thickness is filled in. The mask passed with the options names that one field, and
    // the others keep their defaults.
    mvaxisobjectdrawoptions options;
    options.lineThickness = *thickness;
    ApplyToolbarOptions(options, LineThicknessMask);
    return 0;
}

LRESULT TMVantaMDIAxesChild::EvColourPicked(WPARAM wParam, LPARAM lParam) {
    // The focus moves before the id is checked, so the page takes the keyboard back even when the
    // message is then ignored.
    SetFocus();
    if (wParam != CmLineColourPickerId && wParam != CmFillColourPickerId) {
        return 0;
    }
    const auto value = static_cast<COLORREF>(lParam);
    // A COLORREF holds its colour in the low 24 bits, so anything in the top byte is read as "no
    // colour". 0x000000FF becomes plain red, while 0xFFFFFFFF becomes TColor::None.
    const TColor colour = (value & 0xFF000000u) != 0 ? TColor::None : TColor(value);
    mvaxisobjectdrawoptions options;
    // Both fields get the same colour; the mask below says which of them is meant.
    options.lineColour = colour;
    options.fillColour1 = colour;
    ApplyToolbarOptions(options, wParam == CmLineColourPickerId ? LineColourMask : FillColourMask);
    return 0;
}

// Commands

// The page redraws and records a step whatever the dialog's answer.
void TMVantaMDIAxesChild::CmTextBox() {
    {
        // The inner block gives the device context back before the redraw is requested and the
        // state saved.
        TClientDC dc(HWindow);
        AddSceneTextBox(dc);
    }
    Invalidate(true);
    SaveUndoState(true);
}

void TMVantaMDIAxesChild::CmInsertImage() {
    InsertScenePicture();
    Invalidate(true);
    SaveUndoState(true);
}

// About the mouse pointer's place, or the selection's.
void TMVantaMDIAxesChild::CmZoomOnPoint(UINT id) {
    // The pointer's place passes through three systems: screen pixels, client pixels, then logical
    // units. DPtoLP needs client pixels, so ScreenToClient has to come first.
    POINT screen = {};
    GetCursorPos(&screen);
    TPoint point(screen.x, screen.y);
    ScreenToClient(point);
    {
        TClientDC dc(HWindow);
        dc.DPtoLP(&point);
    }
    // Two commands share this handler. The flag is true only for zooming out, so any other id
    // zooms in.
    ZoomSceneAboutPoint(point, id == CmZoomOutOnPointId);
    AfterViewChange();
}

void TMVantaMDIAxesChild::CmDefaultScales() {
    Axes().ResetToDefaultRanges();
    AfterViewChange();
}

int TMVantaMDIAxesChild::UndoZoomState() {
    return CommandState(Axes().CanUndoZoom());
}

void TMVantaMDIAxesChild::CmUndoZoom() {
    // Going back to the earlier view is itself saved as a step in the undo history, through
    // AfterViewChange.
    Axes().UndoZoom();
    AfterViewChange();
}

void TMVantaMDIAxesChild::CmSelectAll() {
    int result = 0;
    {
        TClientDC dc(HWindow);
        result = SelectAllInScene(dc);
    }
    // A result of 0 or less leaves the window and the history alone, so no empty undo step is
    // recorded.
    if (result > 0) {
        Invalidate(true);
        SaveUndoState(true);
    }
}

void TMVantaMDIAxesChild::CmSlowPlot() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    // FastPlotting belongs to the application, while the timer belongs to this window. Turning
    // slow plotting on clears the flag and then starts the timer.
    if (application->FastPlotting == 1) {
        application->FastPlotting = 0;
        SetTimer(SlowPlotTimerId, SlowPlotPeriod);
    } else {
        // The way back runs in the opposite order: the timer stops, the plots under way are
        // finished while the flag still says slow, and only then is fast plotting set.
        KillTimer(SlowPlotTimerId);
        {
            TClientDC dc(HWindow);
            FinishSlowPlots(dc);
        }
        application->FastPlotting = 1;
    }
    // The slider shows exactly while plotting is slow, also when the page
    // had the focus already.
    ShowCommandBar(SlowPlotToolbar, PlottingSlowly());
    Invalidate(true);
    SetFocus();
}

void TMVantaMDIAxesChild::CmAnimateObject() {
    if (AnimateSceneSelection() > 0) {
        Refresh();
        SaveUndoState(true);
    }
}

void TMVantaMDIAxesChild::CmConstantController() {
    // The controller is brought in line with the scene before its dialog opens, so the user edits
    // the constants the scene has now. Only a positive result of the dialog records a step.
    RefreshConstantController(false);
    mvstring caption;
    if (constantController_.Edit(this, caption) > 0) {
        SaveUndoState(true);
    }
}

void TMVantaMDIAxesChild::CmDeleteObjects() {
    if (DeleteSceneSelection() < 1) {
        return;
    }
    // The order counts: the controller is refreshed from what remains of the scene, the layout
    // follows, and the undo state is saved last so that it holds the finished result.
    RefreshConstantController(false);
    LayoutScene();
    Invalidate(true);
    SaveUndoState(true);
}

void TMVantaMDIAxesChild::CmShowKey() {
    mvaxis& scene = Axes();
    const bool shown = (scene.options & mvaxis::OPTION_KEY) != 0;
    // The first argument holds the bits to set and the second the bits to clear. A shown key gives
    // (0, OPTION_KEY) and a hidden one (OPTION_KEY, 0), so each call flips that one bit and no
    // other.
    scene.SetOptionFlags(shown ? 0 : mvaxis::OPTION_KEY, shown ? mvaxis::OPTION_KEY : 0);
    // With the square lock on, FitSquare has to work from the layout as it is after the key has
    // come or gone. AfterViewChange then lays the scene out once more with the fitted ranges.
    LayoutScene();
    if (scene.squareLock == 1) {
        scene.FitSquare();
    }
    AfterViewChange();
}

void TMVantaMDIAxesChild::CmKeyPlace(UINT id) {
    if (id == CmKeyBelowId) {
        Axes().SetOptionFlags(KeyBelowFlags, KeyRightFlags);
    } else {
        Axes().SetOptionFlags(KeyRightFlags, KeyBelowFlags);
    }
    AfterViewChange();
}

void TMVantaMDIAxesChild::CmGridSnap(UINT id) {
    // The step is 1.0 for the "ones" command and 0.1 for any other id. The setting goes into the
    // undo history, but no redraw is asked for.
    Axes().SetGridSnapStep(id == CmGridSnapOnesId ? 1.0 : 0.1);
    SaveUndoState(true);
}

void TMVantaMDIAxesChild::CmEqualAspectMode() {
    // Only the value 1 counts as locked; any other value is treated as off and turns the lock on.
    Axes().SetSquareLock(Axes().squareLock == 1 ? 0 : 1);
    AfterViewChange();
}

// Helpers

void TMVantaMDIAxesChild::AfterViewChange() {
    // Layout, repaint, save: the saved state is then the one the user sees.
    LayoutScene();
    Refresh();
    SaveUndoState(true);
}

void TMVantaMDIAxesChild::AfterSceneCommand(int result) {
    // Scene operations report a change with 1 or more. Anything less must not reach SaveUndoState,
    // or undo would gain steps that change nothing.
    if (result < 1) {
        return;
    }
    RefreshConstantController(false);
    Refresh();
    SelectTool();
    SaveUndoState(true);
}

void TMVantaMDIAxesChild::ApplyToolbarOptions(const mvaxisobjectdrawoptions& options, int mask) {
    // The options are applied before the layout is worked out, and the state is saved after both,
    // so undo returns to the look before this call.
    ApplyToSceneSelection(options, mask);
    LayoutScene();
    Invalidate(true);
    SaveUndoState(true);
}
