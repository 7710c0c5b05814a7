/*
 * Runs a complex-numbers page by passing its base window's scene hooks on to one owned scene
 * object and by answering command ids from a fixed table. An id is looked up in the table: the
 * row's rule is put to the scene to learn whether the command applies, and the row's handler then
 * acts on the page or the scene. The page holds the angle unit and the significant figures, so
 * code that sets either must call the scene's SetAngleMode again before the scene is next used.
 * Steps that change the page end with SaveUndoState, after the scene and the constant controller
 * are up to date.
 */
#include "app/TMVantaMDIComplexNumbersChild.h"

#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvpagecommand.h"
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
// The flags are tested bit by bit, so one call can carry several changes: 0x220 asks for both the
// significant figures and the level settings.
constexpr int PreferLevelSettings = 0x20;
constexpr int StandardLevel = 0;
} // namespace

// Construction

TMVantaMDIComplexNumbersChild::TMVantaMDIComplexNumbersChild(TWindow* parent, TModule* module)
    : TMVantaMDIAxesChild(parent, module), scene_(this) {
    Attr.AccelTable = MAKEINTRESOURCEW(AcceleratorTableId);
    // The scene does not look the unit and figures up in this code: they are handed over here,
    // after a body is read and after preferences change.
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
}

// The key window is a child of this window over the scene's objects: the
// window goes before the scene does.
TMVantaMDIComplexNumbersChild::~TMVantaMDIComplexNumbersChild() {
    // Members are destroyed after this body has run, so scene_ still exists while Destroy takes
    // the window down. The qualified name states that this class's version runs, since dispatch in
    // a destructor reaches no derived class.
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
    // Both tests must hold: flag 0x20 with another level changes neither the unit nor the
    // controller, while the flag with the Standard level sets both.
    if ((flags & PreferLevelSettings) != 0 && preferences.ComplexityMode == StandardLevel) {
        angleUnit_ = 0;
        constantController_.modeWord = StandardControllerMode;
    }
    // The unit and figures go in before the scene applies the preferences and before Refresh, so
    // that neither works with the old values.
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    scene_.ApplyPreferences(preferences, flags);
    Refresh();
    // A zero recordUndo changes the page without adding an undo step. The save comes last so that
    // the snapshot holds the finished change.
    if (recordUndo != 0) {
        SaveUndoState(true);
    }
}

int TMVantaMDIComplexNumbersChild::GetPageKind() {
    return mvpagefile::ComplexNumbersPage;
}

void TMVantaMDIComplexNumbersChild::BodyRead(uint32_t) {
    // Reading a body can replace the page's unit and figures, and the scene would otherwise go on
    // with those of the page before.
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
}

// Scene hooks

// The key names the objects as they now are: made, edited, deleted or
// moved.
void TMVantaMDIComplexNumbersChild::RecomputeScene() {
    // Points are invalidated before they are prepared, and the key is refreshed last so that it
    // describes objects already brought up to date.
    scene_.InvalidatePoints();
    scene_.PreparePoints();
    scene_.RefreshKey();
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

// The menu's entries are the rows' answers.
void TMVantaMDIComplexNumbersChild::FillSceneMenu(IDispatch* menu) {
    // The menu hands over int ids and the table is keyed by UINT, hence the cast. Entries and
    // commands thus share one source for state and caption, CommandRowState.
    scene_.FillContextMenu(
        menu, [this](int id, mvstring& caption) { return CommandRowState(static_cast<UINT>(id), caption); });
}

int TMVantaMDIComplexNumbersChild::CommandRowState(UINT id, mvstring& caption) {
    // The row supplies the rule and the scene decides on it. An id without a row passes a null row
    // on. The lambda captures id and caption by reference, so it must not be kept beyond this
    // call.
    return PageCommandState(FindCommand(id), *this, id, caption, [&](mvcomplexrule rule) {
        return scene_.IsCommandAvailable(rule, static_cast<int>(id), caption);
    });
}

bool TMVantaMDIComplexNumbersChild::HasCommandRow(UINT id) const {
    // True for toolbar rows with a null handler too, so having a row does not mean that
    // RunSceneCommand can act on the id; CarriesOut tests the handler as well.
    return FindCommand(id) != nullptr;
}

int TMVantaMDIComplexNumbersChild::SelectAllInScene(TDC&) {
    return scene_.SelectAll();
}

int TMVantaMDIComplexNumbersChild::DeleteSceneSelection() {
    return scene_.DeleteSelection();
}

int TMVantaMDIComplexNumbersChild::AnimateSceneSelection() {
    return scene_.AnimateSelection(this);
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
    // An answer below 1 means no number was added, and the page is left without a repaint or an
    // undo step.
    if (scene_.AddComplexNumber(this) < 1) {
        return;
    }
    // The controller is rebuilt before the repaint and the save, so that a constant brought in by
    // the new number is part of both.
    RefreshConstantController(false);
    Refresh();
    SaveUndoState(true);
}

// The command table

template <int32_t TypeId>
int TMVantaMDIComplexNumbersChild::Construct(TMVantaMDIComplexNumbersChild& page, UINT id) {
    // CmMultiplyByScalarId gives variant 0 and the id two above it gives 2, so renumbering the
    // calculation commands changes which calculation is made. The other types pass -1.
    const int variant = TypeId == TYPE_COMPLEX_CALCULATION ? static_cast<int>(id - CmMultiplyByScalarId) : -1;
    TClientDC dc(page.HWindow);
    return page.scene_.AddObjectFromSelection(&page, dc, TypeId, variant);
}

std::span<const TMVantaMDIComplexNumbersChild::TCommand> TMVantaMDIComplexNumbersChild::Commands() {
    // The joined list is built on the first call and kept for the life of the program. The
    // returned span and the row pointers from FindCommand point into it, so it must not change
    // afterwards.
    static const std::vector<TCommand> rows = JoinCommands<TCommand>(OwnCommands());
    return rows;
}

std::span<const TMVantaMDIComplexNumbersChild::TCommand> TMVantaMDIComplexNumbersChild::OwnCommands() {
    using Page = TMVantaMDIComplexNumbersChild;
    namespace rule = mvcomplexrules;
    constexpr auto Calculation = Construct<TYPE_COMPLEX_CALCULATION>;
    // The rows are static and serve all windows of this class, so each handler receives its page
    // as an argument. Handlers that return nothing use the comma operator to answer 0.
    static const TCommand Rows[] = {
        {CmEnterComplexNumberId, rule::Always, [](Page& p, UINT) { return p.CmEnterComplexNumber(), 0; }},
        {CmEditObjectId, rule::EditObject,
         [](Page& p, UINT) {
             TClientDC dc(p.HWindow);
             return p.scene_.EditSelectedObject(&p, dc, nullptr);
         }},
        {CmEditDrawOptionsId, rule::AnySelection,
         [](Page& p, UINT) { return p.scene_.EditSelectionDrawOptions(&p, nullptr) ? 1 : 0; }},
        {CmHideObjectsId, rule::HideObjects,
         [](Page& p, UINT) { return p.scene_.SetObjectsHidden(true, false); }},
        {CmUnhideObjectsId, rule::UnhideObjects,
         [](Page& p, UINT) { return p.scene_.SetObjectsHidden(true, true); }},
        {CmUnhideAllId, rule::UnhideAll,
         [](Page& p, UINT) { return p.scene_.SetObjectsHidden(false, true); }},
        {CmSelectAllPointsId, rule::SelectAllPoints,
         [](Page& p, UINT) { return p.scene_.SelectAllPoints(); }},
        {CmSelectAllId, rule::SelectAll, [](Page& p, UINT) { return p.CmSelectAll(), 0; }},
        {CmSelectAllScribblesId, rule::SelectAllScribbles,
         [](Page& p, UINT) { return p.scene_.SelectAllScribbles(); }},
        // Display Information records its step even without a selection.
        {CmDisplayInformationId, rule::OneObjectAlone,
         [](Page& p, UINT) {
             // The results box opens only for an answer above 0, but the row answers 1 either way.
             if (p.scene_.DisplayInformation(nullptr) > 0) {
                 p.ShowResultsBox();
             }
             return 1;
         }},
        {CmFractalId, rule::Always, Construct<TYPE_FRACTAL>},
        {CmCircleRadiusId, rule::OnePointAlone, Construct<TYPE_CIRCLE>},
        {CmEllipseId, rule::Ellipse, Construct<TYPE_PARAMETRIC_ELLIPSE>},
        {CmPerpendicularBisectorId, rule::TwoPointsAlone, Construct<TYPE_PERPENDICULAR_BISECTOR>},
        {CmComplexTransformationId, rule::OneObjectAlone, Construct<TYPE_COMPLEX_TRANSFORMATION>},
        {CmMultiplyByScalarId, rule::OnePoint, Calculation},
        {CmRaiseToPowerId, rule::OnePoint, Calculation},
        {CmMultiplyByIId, rule::OnePoint, Calculation},
        {CmComplexConjugateId, rule::OnePoint, Calculation},
        {CmRealPartId, rule::OnePoint, Calculation},
        {CmImaginaryPartId, rule::OnePoint, Calculation},
        {CmAddComplexNumbersId, rule::TwoPoints, Calculation},
        {CmSubtractComplexNumbersId, rule::TwoPoints, Calculation},
        {CmMultiplyComplexNumbersId, rule::TwoPoints, Calculation},
        {CmDivideComplexNumbersId, rule::TwoPoints, Calculation},
        // The commands the axes pages share.
        {CmTextBoxId, rule::Always, RunTextBox<Page>},
        {CmInsertImageId, rule::Always, RunInsertImage<Page>},
        {CmDeleteObjectsId, rule::DeleteObjects, RunDeleteObjects<Page>},
        {CmAnimateObjectId, rule::AnimateObject, RunAnimateObject<Page>},
        {CmEqualAspectId, rule::EqualAspect, RunEqualAspect<Page>},
        {CmShowKeyId, rule::ShowKey, RunShowKey<Page>},
        {CmKeyBelowId, rule::KeyBelow, RunKeyPlace<Page>},
        {CmKeyRightId, rule::KeyRight, RunKeyPlace<Page>},
        {CmGridSnapOnesId, rule::GridSnapOnes, RunGridSnap<Page>},
        {CmGridSnapTenthsId, rule::GridSnapTenths, RunGridSnap<Page>},
        // The frame's toolbar controls.
        {CmThickLineId, rule::LineStyle, nullptr},
        {CmLineColourId, rule::LineStyle, nullptr},
        {CmFillColourId, rule::FillColour, nullptr},
        {CmLineColourSelectorId, rule::AnySelection, nullptr},
        {CmMoreLineColoursId, rule::AnySelection, nullptr},
        {CmFillColourSelectorId, rule::AnySelection, nullptr},
        {CmMoreFillColoursId, rule::AnySelection, nullptr},
    };
    return Rows;
}

const TMVantaMDIComplexNumbersChild::TCommand* TMVantaMDIComplexNumbersChild::FindCommand(UINT id) {
    return FindPageCommand(Commands(), id);
}

// The row's handler: its answer decides the after-object steps.
int TMVantaMDIComplexNumbersChild::RunSceneCommand(UINT id) {
    // Gives -1 both for an id without a row and for a row without a handler, which keeps "not run
    // here" apart from a handler's own answer of 0.
    const TCommand* command = FindCommand(id);
    return command != nullptr && command->run != nullptr ? command->run(*this, id) : -1;
}
