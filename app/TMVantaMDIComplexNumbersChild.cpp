#include "app/TMVantaMDIComplexNumbersChild.h"

#include "app/TMVantaApp.h"
#include "app/mvpagefile.h"
#include "core/mvcommandids.h"
#include "core/mvtypeids.h"
#include "expressions/mvconstantlist.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/winmessages.h"

namespace {

// The constant controller's mode of the Standard level.
constexpr int32_t StandardControllerMode = 4;
// Preferences flags.
constexpr int PreferSignificantFigures = 0x200;
constexpr int PreferLevelSettings = 0x20;
constexpr int StandardLevel = 0;
} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaMDIComplexNumbersChild, TMVantaMDIAxesChild)
    EV_COMMAND(CmEnterComplexNumberId, CmEnterComplexNumber),
END_RESPONSE_TABLE;
// clang-format on

// Construction

TMVantaMDIComplexNumbersChild::TMVantaMDIComplexNumbersChild(TWindow* parent, TModule* module)
    : TMVantaMDIAxesChild(parent, module), scene_(this) {
    Attr.AccelTable = MAKEINTRESOURCEW(AcceleratorTableId);
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
}

// The key window is a child of this window over the scene's objects: the
// window goes before the scene does.
TMVantaMDIComplexNumbersChild::~TMVantaMDIComplexNumbersChild() {
    if (IsWindow()) {
        TMVantaMDIComplexNumbersChild::Destroy();
    }
}

// Page-window operations

// The Standard level works in degrees with the controller's mode 4; the
// Advanced level leaves the page's unit alone.
void TMVantaMDIComplexNumbersChild::ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo,
                                                     int flags) {
    if ((flags & PreferSignificantFigures) != 0) {
        SignificantFigures = preferences.GlobalAccuracy;
    }
    if ((flags & PreferLevelSettings) != 0 && preferences.ComplexityMode == StandardLevel) {
        angleUnit_ = 0;
        constantController_.modeWord = StandardControllerMode;
    }
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    scene_.ApplyPreferences(preferences, flags);
    Refresh();
    if (recordUndo != 0) {
        SaveUndoState(true);
    }
}

int TMVantaMDIComplexNumbersChild::GetPageKind() {
    return mvpagefile::ComplexNumbersPage;
}

void TMVantaMDIComplexNumbersChild::BodyRead(uint32_t) {
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
}

// Scene hooks

void TMVantaMDIComplexNumbersChild::RecomputeScene() {
    scene_.InvalidatePoints();
    scene_.PreparePoints();
}

void TMVantaMDIComplexNumbersChild::CollectSceneConstants(mvconstantlist& constants) {
    scene_.CollectConstants(constants);
}

void TMVantaMDIComplexNumbersChild::SceneConstantChanged(TDC* dc, const mvstring& name, int flag) {
    scene_.OnConstantChanged(dc, name, flag);
}

int TMVantaMDIComplexNumbersChild::CancelSceneTool(TDC& dc) {
    return scene_.CancelToolOrClearSelection(dc);
}

int TMVantaMDIComplexNumbersChild::ApplySceneTheme(int theme) {
    return scene_.ApplyTheme(theme);
}

void TMVantaMDIComplexNumbersChild::FillSceneMenu(IDispatch* menu) {
    scene_.FillContextMenu(menu);
}

int TMVantaMDIComplexNumbersChild::SceneCommandState(UINT id, mvstring& caption) {
    return scene_.IsCommandAvailable(static_cast<int>(id), caption);
}

bool TMVantaMDIComplexNumbersChild::SceneHasCommandRule(UINT id) const {
    return mvcomplexnumbersaxis::HasCommandRule(static_cast<int>(id));
}

int TMVantaMDIComplexNumbersChild::SelectAllInScene(TDC&) {
    return scene_.SelectAll();
}

int TMVantaMDIComplexNumbersChild::DeleteSceneSelection() {
    return scene_.DeleteSelection();
}

bool TMVantaMDIComplexNumbersChild::HasSceneSelection() {
    return scene_.GetSelectedPoint() != nullptr || scene_.GetSelectedObject() != nullptr ||
           scene_.GetSelectedTextBox() != nullptr;
}

int TMVantaMDIComplexNumbersChild::AnimateSceneSelection() {
    return scene_.AnimateSelection(this);
}

bool TMVantaMDIComplexNumbersChild::CanAnimateSceneSelection() {
    return scene_.CanAnimateSelection();
}

void TMVantaMDIComplexNumbersChild::ApplyToSceneSelection(const mvaxisobjectdrawoptions& options, int mask) {
    scene_.ApplyDrawOptionsToSelection(options, mask);
}

void TMVantaMDIComplexNumbersChild::ZoomSceneAboutPoint(TPoint& point, bool zoomOut) {
    scene_.ZoomAboutSelection(point, zoomOut);
}

int TMVantaMDIComplexNumbersChild::AddSceneTextBox(TDC& dc) {
    return scene_.AddTextBox(this, dc);
}

int TMVantaMDIComplexNumbersChild::InsertScenePicture() {
    return scene_.InsertPicture(this);
}

// Commands

void TMVantaMDIComplexNumbersChild::CmEnterComplexNumber() {
    if (scene_.AddComplexNumber(this) < 1) {
        return;
    }
    RefreshConstantController(false);
    Refresh();
    SaveUndoState(true);
}

// Commands without an entry of their own

// Display Information records its step even without a selection.
int TMVantaMDIComplexNumbersChild::RunSceneCommand(UINT id) {
    TClientDC dc(HWindow);
    if (id >= CmMultiplyByScalarId && id <= CmDivideComplexNumbersId) {
        return scene_.AddObjectFromSelection(this, dc, TYPE_COMPLEX_CALCULATION,
                                             static_cast<int>(id - CmMultiplyByScalarId));
    }
    switch (id) {
    case CmEditObjectId:
        return scene_.EditSelectedObject(this, dc, nullptr);
    case CmSelectAllPointsId:
        return scene_.SelectAllPoints();
    case CmSelectAllScribblesId:
        return scene_.SelectAllScribbles();
    case CmCircleRadiusId:
        return scene_.AddObjectFromSelection(this, dc, TYPE_CIRCLE, -1);
    case CmEllipseId:
        return scene_.AddObjectFromSelection(this, dc, TYPE_PARAMETRIC_ELLIPSE, -1);
    case CmPerpendicularBisectorId:
        return scene_.AddObjectFromSelection(this, dc, TYPE_PERPENDICULAR_BISECTOR, -1);
    case CmComplexTransformationId:
        return scene_.AddObjectFromSelection(this, dc, TYPE_COMPLEX_TRANSFORMATION, -1);
    case CmFractalId:
        return scene_.AddObjectFromSelection(this, dc, TYPE_FRACTAL, -1);
    case CmEditDrawOptionsId:
        return scene_.EditSelectionDrawOptions(this, nullptr) ? 1 : 0;
    case CmHideObjectsId:
        return scene_.SetObjectsHidden(true, false);
    case CmUnhideObjectsId:
        return scene_.SetObjectsHidden(true, true);
    case CmUnhideAllId:
        return scene_.SetObjectsHidden(false, true);
    case CmDisplayInformationId:
        if (scene_.DisplayInformation(nullptr) > 0) {
            ShowResultsBox();
        }
        return 1;
    default:
        return -1;
    }
}
