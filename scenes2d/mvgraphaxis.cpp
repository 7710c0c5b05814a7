/*
 * Sets up, copies, resets and reconfigures the scene of a 2D graph page. Equations, objects and
 * points are tied to the scene's own grid at construction, and later changes to settings are
 * applied to the base first and then passed on to the members of the lists. Clearing goes through
 * one path, which the two variants call before they put their own labels or grid flags in place.
 * The axes dialog is reached through a registered runner, so it must be registered before the
 * scene can be edited.
 */
#include "scenes2d/mvgraphaxis.h"

#include <initializer_list>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

// Entries 2 and 3 of the labels are the names that Edit passes to the equations as their
// variables.
constexpr const char16_t* DefaultVariableLabels[4] = {u"x", u"y", u"x", u"y"};
constexpr const char16_t* XTVariableLabels[4] = {u"t", u"x", u"t", u"x"};

// One runner serves every scene; the reference lets the setter replace it in place.
mvaxis::DialogRunner<mvgraphaxis>& GraphDialogRunner() {
    static mvaxis::DialogRunner<mvgraphaxis> runner = nullptr;
    return runner;
}

} // namespace

// Construction

mvgraphaxis::mvgraphaxis(TWindow* parent) : mvgraphaxis() {
    CreateKeyControl(parent);
}

mvgraphaxis::mvgraphaxis() {
    equations.SetContext(&grid);
    objects.SetContext(&grid);
    points.SetContext(&grid);
    SetDefaultLabels();
    // A new page's undo shows the page's own default view.
    KeepPreviousRanges();
    equations.deferRemovals = 1;
}

mvgraphaxis::mvgraphaxis(StreamableInit) : mvaxis(streamableInit), selectionBand(streamableInit) {
    equations.SetContext(&grid);
    objects.SetContext(&grid);
    points.SetContext(&grid);
}

// The key window belongs to the page window, which destroys it.
mvgraphaxis::~mvgraphaxis() = default;

// The private memos of contrast colours and of equations without constants are not copied.
mvgraphaxis& mvgraphaxis::Assign(const mvgraphaxis& other) {
    mvaxis::Assign(other);
    equations = other.equations;
    objects = other.objects;
    points = other.points;
    textBoxes = other.textBoxes;
    images = other.images;
    selectedObjects = other.selectedObjects;
    selectedPoints = other.selectedPoints;
    selectedTextBoxes = other.selectedTextBoxes;
    selectedImages = other.selectedImages;
    key = other.key;
    keyRows = other.keyRows;
    slowPlotIndex = other.slowPlotIndex;
    mouse = other.mouse;
    selectionBand.Assign(other.selectionBand);
    return *this;
}

// Overridden operations

// The dialog takes its simple form at the Standard level. After OK the
// equations take the page's variable names and definitions again.
int mvgraphaxis::Edit(TWindow* parent) {
    const DialogRunner<mvgraphaxis> runner = GraphDialogRunner();
    if (runner == nullptr) {
        // Any result but 1 means that nothing was accepted, so a missing runner ends like a dialog
        // that was not confirmed.
        return 2;
    }
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Without an application object the full form is shown.
    const bool simpleForm = application != nullptr && application->Preferences.ComplexityMode == 0;
    const int result = runner(*this, parent, simpleForm);
    if (result != 1) {
        return result;
    }
    // Names and definitions go in before the recalculation, which depends on them; the key and
    // status bar come last so that they show the new results.
    equations.SetVariableNames(labels[2], labels[3], true);
    equations.ApplyFunctionDefinitions();
    equations.RecalculateAll();
    RefreshKey();
    UpdateStatusText();
    return result;
}

mvaxis::DialogRunner<mvgraphaxis> mvgraphaxis::SetGraphDialogRunner(DialogRunner<mvgraphaxis> runner) {
    const DialogRunner<mvgraphaxis> previous = GraphDialogRunner();
    GraphDialogRunner() = runner;
    return previous;
}

mvaxis* mvgraphaxis::Clone() const {
    // Starts from the constructor that makes no key window, since Assign takes over the other
    // scene's key pointer.
    auto* copy = new mvgraphaxis();
    return &copy->Assign(*this);
}

int mvgraphaxis::Clear() {
    if (HasEquationsObjectsOrPoints()) {
        const mvstring question = LanguageString(ClearQuestionStringId);
        const mvstring caption = LanguageString(WarningCaptionStringId);
        // Leaves before anything has changed, so a result of 0 from here means the page is intact.
        if (MessageBox(nullptr, question.GetText(), caption.GetText(), MB_YESNO | MB_ICONQUESTION) == IDNO) {
            return 0;
        }
    }
    RemoveAllObjects();
    ResetToDefaultRanges();
    slowPlotIndex = 0;
    for (int index = 0; index < 4; ++index) {
        labels[index] = mvstring(DefaultVariableLabels[index]);
    }
    SetGridFlags(mvgrid::OPTION_AXES, mvgrid::OPTION_X_AXIS_ONLY);
    return 1;
}

void mvgraphaxis::SetAngleMode(int unit, int newPrecision) {
    // The base takes the new unit first, then the equations are prepared under it, and only then
    // are points, objects and text boxes recalculated, as they may rest on a curve.
    mvaxis::SetAngleMode(unit, newPrecision);
    ForEachMember<mvequation>(equations, [](mvequation& equation) {
        equation.PrepareBranches();
        equation.ApplyStartupOptions();
    });
    for (const mvdoublelist* list :
         std::initializer_list<const mvdoublelist*>{&points, &objects, &textBoxes}) {
        ForEachMember<mvobject>(*list, [](mvobject& object) { object.Recalculate(); });
    }
    UpdateStatusText();
}

void mvgraphaxis::SetDefaultAngleStep() {
    mvaxis::SetDefaultAngleStep();
}

// New operations

void mvgraphaxis::SetSquareFormat(int32_t lock) {
    SetSquareLock(lock);
}

int mvgraphaxis::ResetWithXTVariables() {
    const int result = Clear();
    // Has to come after Clear, which writes the x and y labels into all four places.
    for (int index = 0; index < 4; ++index) {
        labels[index] = mvstring(XTVariableLabels[index]);
    }
    return result;
}

int mvgraphaxis::ClearAndShowAxes() {
    const int result = Clear();
    // Reverses the pair of flags that Clear passes, so the x axis alone replaces the full axes.
    SetGridFlags(mvgrid::OPTION_X_AXIS_ONLY, mvgrid::OPTION_AXES);
    return result;
}

void mvgraphaxis::ApplyPreferences(const mvapplicationoptions& preferences, int flags) {
    for (const mvdoublelist* list :
         std::initializer_list<const mvdoublelist*>{&equations, &points, &objects}) {
        ForEachMember<mvaxisobject>(*list,
                                    [&](mvaxisobject& object) { object.ApplyDefaults(preferences, flags); });
    }
    // The scene's own preferences are applied here too; the answer is kept as 0 or 1 for the
    // selection mouse.
    mouse.multiSelectWithoutShift = ApplyScenePreferences(preferences, flags) ? 1 : 0;
    RefreshKey();
}

// Helpers

void mvgraphaxis::RemoveAllObjects() {
    // Selection lists are emptied before the page lists, so no selection still holds an object
    // that has left its page list. A list without an instance has nothing to remove and is
    // skipped.
    for (mvdoublelist* list : std::initializer_list<mvdoublelist*>{
             &selectedImages, &selectedTextBoxes, &selectedPoints, &selectedObjects, &images, &textBoxes,
             &points, &objects, &equations}) {
        if (mvdoublelistinstance* instance = list->GetInstance()) {
            instance->RemoveAll(mvdoublelistinstance::RemoveByFlag);
        }
    }
}

// Text boxes and images do not count, so a page holding only those is cleared without a question.
bool mvgraphaxis::HasEquationsObjectsOrPoints() const {
    for (const mvdoublelist* list :
         std::initializer_list<const mvdoublelist*>{&equations, &objects, &points}) {
        if (list->GetInstance() != nullptr && list->GetInstance()->GetCount() > 0) {
            return true;
        }
    }
    return false;
}
