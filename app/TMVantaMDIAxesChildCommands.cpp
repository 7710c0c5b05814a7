// The commands both 2D page kinds carry out the same way, and their
// enablers: each calls one scene operation through the kind's hooks and
// brings the window, the constant controller and the undo history up to
// date when it reports a change.
#include "app/TMVantaApp.h"
#include "app/TMVantaMDIAxesChild.h"
#include "expressions/mvconstantlist.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvaxis.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Captions of commands are the strings of the command id + 10000.
constexpr int CaptionOffset = 10000;
// Draw-options masks of the toolbars' controls: line colour, fill colour,
// line thickness.
constexpr int LineColourMask = mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR;
constexpr int FillColourMask = mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1;
constexpr int LineThicknessMask = mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS;
// Key places: below sets the first and clears the second; right the reverse.
constexpr int32_t KeyBelowFlags = 16;
constexpr int32_t KeyRightFlags = 40;

int CheckState(bool ticked) {
    return ticked ? TCommandEnabler::Checked : TCommandEnabler::Unchecked;
}

} // namespace

// Routing

LRESULT TMVantaMDIAxesChild::EvCommand(UINT id, HWND control, UINT notifyCode) {
    if (!SceneHasCommandRule(id) || HWindow == nullptr ||
        (control == nullptr && notifyCode == AcceleratorCode)) {
        return TMVantaMDIBaseChild::EvCommand(id, control, notifyCode);
    }
    // A command its enabling greys does nothing, whichever road (menu,
    // toolbar, context menu or key) it came by.
    if (!CommandApplies(id)) {
        return 0;
    }
    const int outcome = RunSceneCommand(id);
    // An edited object may change the key's size.
    if (id == CmEditObjectId && outcome > 0) {
        LayoutScene();
    }
    if (outcome >= 0) {
        AfterSceneCommand(outcome);
    }
    return 0;
}

// Delete Objects and Paste Image look for what they work on themselves:
// with nothing there they change nothing, and Paste Image records the step
// the page had pending, whichever road they came by.
bool TMVantaMDIAxesChild::CommandApplies(UINT id) {
    if (id == CmDeleteObjectsId || id == CmPasteImageId) {
        return true;
    }
    TCommandEnabler enabling(id);
    EvCommandEnable(enabling);
    return enabling.IsEnabled();
}

// Toolbar messages

LRESULT TMVantaMDIAxesChild::EvLineThicknessChanged(WPARAM wParam, LPARAM lParam) {
    const auto* thickness = reinterpret_cast<const double*>(lParam);
    if (wParam != CmLineThicknessListId || thickness == nullptr) {
        return 0;
    }
    mvaxisobjectdrawoptions options;
    options.lineThickness = *thickness;
    ApplyToolbarOptions(options, LineThicknessMask);
    return 0;
}

LRESULT TMVantaMDIAxesChild::EvColourPicked(WPARAM wParam, LPARAM lParam) {
    SetFocus();
    if (wParam != CmLineColourPickerId && wParam != CmFillColourPickerId) {
        return 0;
    }
    const auto value = static_cast<COLORREF>(lParam);
    const TColor colour = (value & 0xFF000000u) != 0 ? TColor::None : TColor(value);
    mvaxisobjectdrawoptions options;
    options.lineColour = colour;
    options.fillColour1 = colour;
    ApplyToolbarOptions(options, wParam == CmLineColourPickerId ? LineColourMask : FillColourMask);
    return 0;
}

// Commands

// The page redraws and records a step whatever the dialog's answer.
void TMVantaMDIAxesChild::CmTextBox() {
    {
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
    POINT screen = {};
    GetCursorPos(&screen);
    TPoint point(screen.x, screen.y);
    ScreenToClient(point);
    {
        TClientDC dc(HWindow);
        dc.DPtoLP(&point);
    }
    ZoomSceneAboutPoint(point, id == CmZoomOutOnPointId);
    AfterViewChange();
}

void TMVantaMDIAxesChild::CmDefaultScales() {
    Axes().ResetToDefaultRanges();
    AfterViewChange();
}

void TMVantaMDIAxesChild::CmUndoZoom() {
    Axes().UndoZoom();
    AfterViewChange();
}

void TMVantaMDIAxesChild::CmSelectAll() {
    int result = 0;
    {
        TClientDC dc(HWindow);
        result = SelectAllInScene(dc);
    }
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
    if (application->FastPlotting == 1) {
        application->FastPlotting = 0;
        SetTimer(SlowPlotTimerId, SlowPlotPeriod);
    } else {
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
    RefreshConstantController(false);
    LayoutScene();
    Invalidate(true);
    SaveUndoState(true);
}

void TMVantaMDIAxesChild::CmShowKey() {
    mvaxis& scene = Axes();
    const bool shown = (scene.options & mvaxis::OPTION_KEY) != 0;
    scene.SetOptionFlags(shown ? 0 : mvaxis::OPTION_KEY, shown ? mvaxis::OPTION_KEY : 0);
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
    Axes().SetGridSnapStep(id == CmGridSnapOnesId ? 1.0 : 0.1);
    SaveUndoState(true);
}

void TMVantaMDIAxesChild::CmEqualAspectMode() {
    Axes().SetSquareLock(Axes().squareLock == 1 ? 0 : 1);
    AfterViewChange();
}

// Enablers

void TMVantaMDIAxesChild::CeZoomTools(TCommandEnabler& enabler) {
    mvstring caption;
    enabler.Enable((SceneCommandState(enabler.GetId(), caption) & 1) != 0);
    enabler.SetCheck(CheckState(CurrentTool() == ToolOfCommand(enabler.GetId())));
}

void TMVantaMDIAxesChild::CeSceneCommand(TCommandEnabler& enabler) {
    ShowCommandCaption(enabler);
    mvstring caption;
    const int answer = SceneCommandState(enabler.GetId(), caption);
    enabler.Enable((answer & 1) != 0);
    enabler.SetCheck(CheckState((answer & 2) != 0));
}

void TMVantaMDIAxesChild::CeSlowPlot(TCommandEnabler& enabler) {
    ShowCommandCaption(enabler);
    enabler.Enable(true);
    enabler.SetCheck(CheckState(PlottingSlowly()));
}

void TMVantaMDIAxesChild::CeAnimateObject(TCommandEnabler& enabler) {
    enabler.Enable(CanAnimateSceneSelection());
}

void TMVantaMDIAxesChild::CeConstantController(TCommandEnabler& enabler) {
    mvconstantlist constants;
    CollectSceneConstants(constants);
    enabler.Enable(constants.GetInstance()->GetCount() > 0);
}

void TMVantaMDIAxesChild::ShowCommandCaption(TCommandEnabler& enabler) {
    const mvstring caption = mvstring::LoadLanguageText(static_cast<int>(enabler.GetId()) + CaptionOffset);
    if (!caption.IsEmpty()) {
        enabler.SetText(caption.GetText());
    }
}

// Helpers

void TMVantaMDIAxesChild::AfterViewChange() {
    LayoutScene();
    Refresh();
    SaveUndoState(true);
}

void TMVantaMDIAxesChild::AfterSceneCommand(int result) {
    if (result < 1) {
        return;
    }
    RefreshConstantController(false);
    Refresh();
    SelectTool();
    SaveUndoState(true);
}

void TMVantaMDIAxesChild::ApplyToolbarOptions(const mvaxisobjectdrawoptions& options, int mask) {
    ApplyToSceneSelection(options, mask);
    LayoutScene();
    Invalidate(true);
    SaveUndoState(true);
}
