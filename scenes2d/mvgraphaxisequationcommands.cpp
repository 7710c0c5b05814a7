// The scene's side of the page's equation commands (add, edit, manage,
// start-up options), of a named constant's change and of the appearance
// themes. The equation work itself is the equation list's; the scene adds
// what concerns the page as a whole: its variable names and shared colour
// cycle, start points taken from selected points, the selection and the key.
#include <algorithm>
#include <array>
#include <memory>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvdoublelistcontrol.h"
#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationlistcontrol.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TScreenDC.h"
#include "platform/owl/TWindow.h"
#include "platform/win/wingdi.h"
#include "scenes2d/mvaxistheme.h"
#include "scenes2d/mvaxisthemestate.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "ui/mvdialog.h"

namespace {

// Caption of the equation list's dialog: string + " - [" + page title + "]".
constexpr int ManageListCaptionId = 16080;

// The list's cursor goes back where it was when the walk ends.
class mvcursorkeeper {
public:
    explicit mvcursorkeeper(mvdoublelist& list) : list_(list), index_(list.GetCurrentIndex()) {}
    ~mvcursorkeeper() { list_.MoveTo(index_); }
    mvcursorkeeper(const mvcursorkeeper&) = delete;
    mvcursorkeeper& operator=(const mvcursorkeeper&) = delete;

private:
    mvdoublelist& list_;
    int32_t index_;
};

// Runs visit(equation) with each equation of the list current in turn; the
// cursor is put back afterwards.
template <class Visit> void ForEachAsCurrent(mvequationlist& equations, Visit visit) {
    const mvcursorkeeper keeper(equations);
    const int32_t count = MemberCount(equations);
    for (int32_t index = 0; index < count; ++index) {
        equations.MoveTo(index);
        if (auto* equation = dynamic_cast<mvequation*>(equations.GetCurrent())) {
            visit(*equation);
        }
    }
}

bool TakesStartPoints(int32_t typeCode) {
    return typeCode == mvequation::TYPE_FIRST_ORDER_DE || typeCode == mvequation::TYPE_SECOND_ORDER_DE ||
           typeCode == mvequation::TYPE_INTEGRAL;
}

// The stamp of all that SetDrawOptions changes on the object (an equation
// passes the options on to its branches), 0 when a part of it is untracked.
uint64_t DrawOptionsStamp(const mvaxisobject& object) {
    const auto* equation = MemberCast<const mvequation>(&object);
    return equation != nullptr ? equation->GetStampWithBranches() : object.GetRecordStamp();
}

} // namespace

int mvgraphaxis::AddEquation(TWindow* window, TDC& dc) {
    equations.SetVariableNames(labels[2], labels[3], false);
    int32_t objectCount = 0;
    ForEachMember<mvaxisobject>(
        objects, [&](mvaxisobject& object) { objectCount += object.GetTypeId() != TYPE_SCRIBBLE ? 1 : 0; });
    equations.colourOffset = objectCount;
    const int result = equations.AddEquation(window, &dc);
    if (result >= 1) {
        SetStartPointsFromSelection(dc);
        ApplyContrastColours();
    }
    return result;
}

int mvgraphaxis::AddIntegralFunction(TWindow* window, TDC& dc) {
    const int result = equations.AddIntegralFunction(window, &dc);
    if (result >= 1) {
        SetStartPointsFromSelection(dc);
        ApplyContrastColours();
    }
    return result;
}

int mvgraphaxis::EditCurrentEquation(TWindow* window) {
    mvequation* equation = GetCurrentEquation();
    if (equation == nullptr) {
        return 0;
    }
    const int result = equations.EditEquation(window, equation);
    if (result >= 1) {
        selectedObjects.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
        TDC scratch(static_cast<HDC>(nullptr));
        SetStartPointsFromSelection(scratch);
        UpdateStatusText();
    }
    return result;
}

int mvgraphaxis::ShowEquationList(TWindow* window) {
    mvstring caption = mvdialog::CaptionForPage(LanguageString(ManageListCaptionId), window);
    const int countBefore = GetEquationCount();
    if (equations.Edit(window, caption) != 1) {
        return 0;
    }
    ForEachMember<mvequation>(equations.removedEquations, [&](mvequation& equation) {
        for (int index = 0; index < equation.GetBranchCount(); ++index) {
            selectedObjects.GetInstance()->RemoveObject(equation.GetBranch(index),
                                                        mvdoublelistinstance::RemoveByFlag);
        }
        equation.RemoveDependents(&equations, &objects, &points, &textBoxes, &selectedObjects,
                                  &selectedPoints, &selectedTextBoxes);
        equation.DetachFromParents(0, -1);
        equations.GetInstance()->RemoveObject(&equation, mvdoublelistinstance::RemoveByFlag);
        selectedObjects.GetInstance()->RemoveObject(&equation, mvdoublelistinstance::RemoveByFlag);
    });
    equations.removedEquations.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    if (GetEquationCount() != countBefore) {
        slowPlotIndex = 0;
    }
    TDC scratch(static_cast<HDC>(nullptr));
    ForEachAsCurrent(equations, [&](mvequation&) { SetStartPointsFromSelection(scratch); });
    ApplyContrastColours();
    return 1;
}

int mvgraphaxis::EditStartupParameters(TWindow* window) {
    if (MemberCount(objects) > 0) {
        if (auto* selected = dynamic_cast<mvaxisobject*>(selectedObjects.GetCurrent())) {
            const TMVantaApp* application = TMVantaApp::GetApplicationObject();
            const bool slow = application != nullptr && application->FastPlotting == 0;
            selected->SetPlotState(slow ? PLOT_ALL_NOW : PLOT_START);
            return 0;
        }
    }
    if (GetCurrentEquation() == nullptr) {
        return 0;
    }
    const int result = equations.EditStartupOptions(window);
    if (result >= 1) {
        TDC scratch(static_cast<HDC>(nullptr));
        SetStartPointsFromSelection(scratch);
        UpdateStatusText();
    }
    return result;
}

int mvgraphaxis::SetStartPointsFromSelection(TDC&) {
    mvequation* equation = GetCurrentEquation();
    if (equation == nullptr || !TakesStartPoints(equation->GetTypeCode())) {
        return 0;
    }
    int result = 1;
    ForEachMember<mvaxisobject>(selectedPoints, [&](mvaxisobject& point) {
        result = equation->SetStartPointFromObject(&point);
        return result >= 1;
    });
    return result;
}

void mvgraphaxis::OnConstantChanged(TDC* dc, const mvstring& constantName, int flag) {
    TDC scratch(static_cast<HDC>(nullptr));
    ForEachAsCurrent(equations, [&](mvequation& equation) {
        equation.OnConstantChanged(dc, constantName, flag);
        if (flag != 0) {
            SetStartPointsFromSelection(scratch);
        }
    });
    for (mvdoublelist* list : {static_cast<mvdoublelist*>(&objects), static_cast<mvdoublelist*>(&points)}) {
        ForEachMember<mvaxisobject>(
            *list, [&](mvaxisobject& object) { object.OnConstantChanged(dc, constantName, 0); });
    }
    UpdateStatusText();
}

// The theme's grid and background; the key takes its background and font.
int mvgraphaxis::ApplyTheme(int theme) {
    const mvaxistheme* chosen = mvaxistheme::Get(theme);
    if (chosen == nullptr) {
        return 0;
    }
    chosen->ApplyToAxes(*this);
    keyRows = chosen->keyRows;
    if (key != nullptr) {
        chosen->ApplyToKey(*key, false);
    }
    RefreshKey();
    ApplyContrastColours();
    return 1;
}

mvaxisthemestate mvgraphaxis::GetThemeState() const {
    return mvaxisthemestate::Capture(*this, keyRows, key);
}

void mvgraphaxis::RestoreThemeState(const mvaxisthemestate& state) {
    state.Restore(*this, keyRows, key);
    RefreshKey();
    ApplyContrastColours();
}

// An object keeps the colours it was given while its record stamp (and, for
// an equation, the stamps of the branches it passes them to) stays the same:
// only new and changed objects are given them again.
void mvgraphaxis::ApplyContrastColours() {
    const TColor contrast = GetContrastColour();
    mvaxisobjectdrawoptions options;
    options.selectedColour = contrast;
    options.fifthColour = contrast;
    const int mask =
        mvaxisobjectdrawoptions::CHANGE_SELECTED_COLOUR | mvaxisobjectdrawoptions::CHANGE_FIFTH_COLOUR;
    // Only the equations appended since the last pass are looked at, while
    // the colour is the same and no other objects follow them.
    if (!(contrast == contrastOfLastPass_)) {
        contrastGiven_.ForgetPass();
    }
    const mvdoublelistinstance* instance = equations.GetInstance();
    const auto resume = contrastGiven_.BeginPass(instance);
    size_t position = resume.position;
    const auto give = [&](mvaxisobject& object) {
        const TColor* given = contrastGiven_.Find(position, &object, DrawOptionsStamp(object));
        if (given == nullptr || !(*given == contrast)) {
            object.SetDrawOptions(options, mask);
            contrastGiven_.Store(position, &object, DrawOptionsStamp(object), contrast);
        }
        ++position;
    };
    for (const mvdoublelistnode* node = resume.node; node != nullptr; node = node->next) {
        if (auto* equation = MemberCast<mvaxisobject>(node->object)) {
            give(*equation);
        }
    }
    ForEachMember<mvaxisobject>(objects, give);
    contrastGiven_.EndPass(instance, position);
    if (MemberCount(objects) > 0) {
        contrastGiven_.ForgetPass();
    }
    contrastOfLastPass_ = contrast;
}
