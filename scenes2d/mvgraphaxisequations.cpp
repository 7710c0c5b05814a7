// The scene's pass-throughs to its equation list and the walks over all its
// drawn objects.
#include <initializer_list>

#include "core/mvaxisobject.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvequation.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

// Runs the operation on every equation, point and object, stopping at the
// first result <= 0: the last result, 1 when there is nothing.
template <class Operation>
int RunOnAll(std::initializer_list<const mvdoublelist*> lists, Operation operation) {
    int result = 1;
    for (const mvdoublelist* list : lists) {
        const bool completed = ForEachMember<mvaxisobject>(*list, [&](mvaxisobject& object) {
            result = operation(object);
            return result > 0;
        });
        if (!completed) {
            break;
        }
    }
    return result;
}

} // namespace

int mvgraphaxis::PrepareEquations() {
    return RunOnAll({&equations, &points, &objects}, [](mvaxisobject& object) { return object.Prepare(0); });
}

// The others were prepared before and kept their samples; a page of a
// thousand equations prepared each at every one added.
int mvgraphaxis::PrepareAppendedEquation() {
    const mvdoublelistinstance* instance = equations.GetInstance();
    const mvdoublelistnode* tail = instance != nullptr ? instance->GetTail() : nullptr;
    auto* appended = tail != nullptr ? dynamic_cast<mvaxisobject*>(tail->object) : nullptr;
    if (appended == nullptr || equations.RecalculatedDependants()) {
        return PrepareEquations();
    }
    return appended->Prepare(0);
}

int mvgraphaxis::InvalidateEquations() {
    return RunOnAll({&equations, &points, &objects},
                    [](mvaxisobject& object) { return object.Invalidate(0); });
}

// Equations found without constants are passed over while their records
// stay (mvstampmemo): a page collects the constants at every equation added.
void mvgraphaxis::CollectConstants(mvconstantlist& constants) {
    const mvdoublelistinstance* instance = equations.GetInstance();
    auto [node, position] = equationsWithoutConstants_.BeginPass(instance);
    for (; node != nullptr; node = node->next) {
        auto* equation = MemberCast<mvaxisobject>(node->object);
        if (equation == nullptr) {
            continue;
        }
        const int32_t before = constants.GetInstance()->GetCount();
        equation->GetConstants(constants);
        const bool none = constants.GetInstance()->GetCount() == before;
        equationsWithoutConstants_.Store(position++, equation, none ? equation->GetRecordStamp() : 0, true);
    }
    equationsWithoutConstants_.EndPass(instance, position);
    for (const mvdoublelist* list : std::initializer_list<const mvdoublelist*>{&objects, &points}) {
        ForEachMember<mvaxisobject>(*list, [&](mvaxisobject& object) { object.GetConstants(constants); });
    }
}

int mvgraphaxis::GetEquationCount() const {
    return MemberCount(equations);
}

mvequation* mvgraphaxis::GetCurrentEquation() const {
    return dynamic_cast<mvequation*>(equations.GetCurrent());
}

int mvgraphaxis::GetCurrentEquationType() const {
    const mvequation* equation = GetCurrentEquation();
    return equation != nullptr ? equation->GetTypeId() : NoEquationCode;
}

int mvgraphaxis::GetCurrentEquationSecondCode() const {
    const mvequation* equation = GetCurrentEquation();
    return equation != nullptr ? equation->GetTrigCode() : NoEquationCode;
}

mvstring mvgraphaxis::GetEquationsText() const {
    mvstring text;
    ForEachMember<mvequation>(equations, [&](mvequation& equation) {
        text = text + equation.GetName() + mvstring(u": ") + equation.GetDescription() + mvstring(u"\r\n");
    });
    return text;
}

bool mvgraphaxis::EditFunctionDefinitions(TWindow* window) {
    return equations.EditFunctionDefinitions(window) == 1;
}

int mvgraphaxis::ShowEquationHistory(TWindow* window) {
    return equations.AddFromHistory(window);
}

// New equations contrast with the page background.
int mvgraphaxis::AddGradientFunction(TWindow* parent, TDC& dc) {
    const int result = equations.AddGradientFunction(parent, &dc);
    if (result > 0) {
        ApplyContrastColours();
    }
    return result;
}

int mvgraphaxis::AddReflectionInYEqualsX(TWindow* parent, TDC& dc) {
    const int result = equations.AddReflectionInYEqualsX(parent, &dc);
    if (result > 0) {
        ApplyContrastColours();
    }
    return result;
}

int mvgraphaxis::ReEditAndReplot(TWindow* window) {
    auto* equation = dynamic_cast<mvequation*>(equations.GetCurrent());
    if (MemberCount(equations) == 0 || equation == nullptr) {
        return 0;
    }
    return equations.EditEquation(window, equation);
}
