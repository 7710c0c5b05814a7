#include "app/TMVantaMDIGraphChild.h"

#include "expressions/mvequationlistcontrol.h"

#include "app/TMVantaApp.h"
#include "app/mvpagefile.h"
#include "core/mvcommandids.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvequationlistcontrol.h"
#include "objects2d/calculus/mvareaobject.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvappendedequation.h"
#include "ui/TApxPrintout.h"

namespace {

// Plotting mode in which the scene draws straight onto the window.
constexpr int DirectPlotting = 1;
// The constant controller's mode of the Standard level.
constexpr int32_t StandardControllerMode = 4;
// Preferences flags.
constexpr int PreferSignificantFigures = 0x200;
constexpr int PreferLevelSettings = 0x20;
constexpr int StandardLevel = 0;
constexpr int LatestPageVersionWithoutKey = 1;

// Of the types that take start points or are derived, which allow a
// command; a page without equations reports NoEquationCode.
bool AllowsIntegral(int type) {
    return type >= 0 && type <= 7 && type != 4;
}

bool AllowsGradient(int type) {
    return type != mvgraphaxis::NoEquationCode && type != 20 && type != 30 && type != 31 && type != 33;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaMDIGraphChild, TMVantaMDIAxesChild)
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

// Construction

TMVantaMDIGraphChild::TMVantaMDIGraphChild(TWindow* parent, TModule* module)
    : TMVantaMDIAxesChild(parent, module), scene_(this) {
    Attr.AccelTable = MAKEINTRESOURCEW(AcceleratorTableId);
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
}

// The key window is a child of this window over the scene's equations: the
// window goes before the scene does.
TMVantaMDIGraphChild::~TMVantaMDIGraphChild() {
    if (IsWindow()) {
        TMVantaMDIGraphChild::Destroy();
    }
    RevokeDropTarget();
}

// Class-library operations

// A repaint asked for by a locus update paints once with mode 0.
void TMVantaMDIGraphChild::Paint(TDC& dc, bool erase, TRect& rect) {
    TMVantaMDIAxesChild::Paint(dc, erase, rect);
    firstPaintFlag_ = 1;
}

// Page-window operations

void TMVantaMDIGraphChild::PreparePrintout(TPrintout& printout) {
    auto* pagePrintout = dynamic_cast<TApxPrintout*>(&printout);
    if (pagePrintout == nullptr || HWindow == nullptr) {
        return;
    }
    TClientDC dc(HWindow);
    TRect keyRect;
    pagePrintout->SetKeyRect(scene_.GetKeyRect(keyRect, dc));
}

void TMVantaMDIGraphChild::ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo,
                                            int flags) {
    if ((flags & PreferSignificantFigures) != 0) {
        SignificantFigures = preferences.GlobalAccuracy;
    }
    if ((flags & PreferLevelSettings) != 0) {
        if (preferences.ComplexityMode != StandardLevel) {
            scene_.SetSquareFormat(0);
        } else {
            angleUnit_ = mvgrid::DEGREES;
            scene_.SetSquareFormat(1);
            constantController_.modeWord = StandardControllerMode;
        }
    }
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    LayoutScene();
    scene_.ApplyPreferences(preferences, flags);
    Refresh();
    if (recordUndo != 0) {
        SaveUndoState(true);
    }
}

int TMVantaMDIGraphChild::GetPageKind() {
    return mvpagefile::GraphPage;
}

// A first-version page stored no key: the key window is made again.
void TMVantaMDIGraphChild::BodyRead(uint32_t version) {
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    if (version <= LatestPageVersionWithoutKey) {
        scene_.CreateKeyControl(this);
    }
}

// Scene hooks

void TMVantaMDIGraphChild::RecomputeScene() {
    scene_.InvalidateEquations();
    scene_.PrepareEquations();
}

void TMVantaMDIGraphChild::CollectSceneConstants(mvconstantlist& constants) {
    scene_.CollectConstants(constants);
}

void TMVantaMDIGraphChild::SceneConstantChanged(TDC* dc, const mvstring& name, int flag) {
    scene_.OnConstantChanged(dc, name, flag);
}

int TMVantaMDIGraphChild::CancelSceneTool(TDC& dc) {
    return scene_.CancelToolOrClearSelection(dc);
}

int TMVantaMDIGraphChild::ApplySceneTheme(int theme) {
    return scene_.ApplyTheme(theme);
}

bool TMVantaMDIGraphChild::DrawsDirectly() const {
    return PlottingMode() == DirectPlotting;
}

// Handlers

// Slow plotting: in direct plotting the next piece is drawn on the window;
// otherwise the window repaints at once while something is still to draw.
void TMVantaMDIGraphChild::EvTimer(UINT timerId) {
    DefaultProcessing();
    if (timerId != SlowPlotTimerId) {
        return;
    }
    if (PlottingMode() == DirectPlotting) {
        TClientDC dc(HWindow);
        scene_.SlowPlotTimerStep(dc);
    } else if (scene_.NeedsDeferredRedraw()) {
        scene_.UpdateAllLoci();
        firstPaintFlag_ = 0;
        RedrawWindow(HWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// Commands

// Adding an equation changes no other curve: they keep their samples
// and their picture unless the key's new line moved the plot, so that the
// n-th equation neither samples nor repaints the n - 1 before it.
void TMVantaMDIGraphChild::CmEnterEquation() {
    TClientDC dc(HWindow);
    const mvgrid::mapping before = scene_.grid.GetMapping();
    AfterEquationCommand(scene_.AddEquation(this, dc), true, false, &before);
}

void TMVantaMDIGraphChild::CmIntegralFunction() {
    TClientDC dc(HWindow);
    AfterEquationCommand(scene_.AddIntegralFunction(this, dc), false, false);
}

void TMVantaMDIGraphChild::CmGradientFunction() {
    TClientDC dc(HWindow);
    AfterEquationCommand(scene_.AddGradientFunction(this, dc), false, true);
}

void TMVantaMDIGraphChild::CmReflectionYEqualsX() {
    TClientDC dc(HWindow);
    AfterEquationCommand(scene_.AddReflectionInYEqualsX(this, dc), false, true);
}

void TMVantaMDIGraphChild::CmFindArea() {
    TClientDC dc(HWindow);
    PrepareDC(dc);
    if (AddObjectFromSelection(dc, mvareaobject::TypeId, -1) > 0) {
        Invalidate(true);
        SaveUndoState(true);
    }
}

void TMVantaMDIGraphChild::CmViewHistory() {
    AfterEquationCommand(scene_.ShowEquationHistory(this), false, false);
}

void TMVantaMDIGraphChild::CmManageList() {
    AfterEquationCommand(scene_.ShowEquationList(this), true, false);
}

void TMVantaMDIGraphChild::CmEditEquation() {
    AfterEquationCommand(scene_.EditCurrentEquation(this), true, false);
}

// Replotting records no undo step: the page's content is unchanged.
void TMVantaMDIGraphChild::CmReplot() {
    if (scene_.EditStartupParameters(this) > 0) {
        Refresh();
    }
}

// The integral function needs a y=f(x) kind of
// equation other than a piecewise one; the gradient function any equation
// that is no implicit relation, differential equation or integral
// function; the reflection a y=f(x) equation.
int TMVantaMDIGraphChild::EquationCommandRule(TMVantaMDIGraphChild& page, UINT id, mvstring&) {
    const int type = page.scene_.GetCurrentEquationType();
    switch (id) {
    case CmIntegralFunctionId:
        return CommandState(AllowsIntegral(type));
    case CmGradientFunctionId:
        return CommandState(page.scene_.GetEquationCount() > 0 && AllowsGradient(type));
    default:
        return CommandState(type == 0);
    }
}

// Helpers

bool TMVantaMDIGraphChild::RefreshAppended(const mvgrid::mapping& before, bool constantsChanged) {
    if (PlottingMode() == DirectPlotting || PlottingSlowly() || scene_.grid.GetMapping() != before) {
        Refresh();
        return false;
    }
    if (constantsChanged) {
        scene_.PrepareEquations();
    } else {
        scene_.PrepareAppendedEquation();
    }
    return true;
}

// The window shows the others already: the new curve is drawn over them.
void TMVantaMDIGraphChild::DrawAppendedEquation() {
    TClientDC dc(HWindow);
    if (!PaintAppendedEquation(scene_, dc, PaintMode(), 1)) {
        Invalidate(true);
    }
}

void TMVantaMDIGraphChild::AfterEquationCommand(int result, bool refreshConstants, bool selectTool,
                                                const mvgrid::mapping* appendedUnder) {
    if (result <= 0) {
        return;
    }
    // With no constant to control, the controller's rebuild changes nothing
    // drawn: an appended curve alone is drawn.
    const bool constantsChanged = refreshConstants && StepConstantController(true) > 0;
    if (constantsChanged) {
        Invalidate(true);
    }
    scene_.RefreshKey();
    LayoutScene();
    const bool appendedOnly = appendedUnder != nullptr && RefreshAppended(*appendedUnder, constantsChanged);
    if (appendedUnder == nullptr) {
        Refresh();
    }
    if (selectTool) {
        SelectTool();
    }
    SaveUndoState(true);
    // After the snapshot, which holds the new curve not yet drawn, as it
    // holds it when the page repaints later.
    if (appendedOnly) {
        DrawAppendedEquation();
    }
}
