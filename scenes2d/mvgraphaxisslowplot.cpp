// Slow plotting on the 2D graph scene: the page's timer draws the next
// piece of one equation at a time, and the pause, fast-forward and
// fast/slow commands change the plot states of what is being drawn.
#include "core/mvaxisobject.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationlistcontrol.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

// Plot states follow the branches' convention (mvsampledcurve).
bool WaitsToBeDrawn(int32_t state) {
    return state == PLOT_START || state == PLOT_ALL_NOW || state == PLOT_PLOTTING || state == PLOT_FINISH;
}

// The state a pending plot takes to finish at once; -1 when it has none to
// finish.
int32_t FinishedAtOnce(int32_t state) {
    switch (state) {
    case PLOT_START:
        return PLOT_ALL_NOW;
    case PLOT_PLOTTING:
    case PLOT_PAUSED:
        return PLOT_FINISH;
    default:
        return -1;
    }
}

// Objects drawn straight onto the window show their change at once; the
// others when the page next paints.
void DrawIfDirect(mvaxisobject& object, TDC& dc) {
    if (object.GetDrawOptions().drawingMode == mvsampledcurve::DirectMode) {
        object.Draw(&dc, 0, 1);
    }
}

} // namespace

// New operations

// One equation a step: those complete or paused are passed over, and an
// equation not yet seen by the page (state 3) holds the others back.
void mvgraphaxis::SlowPlotTimerStep(TDC& dc) {
    const int32_t count = GetEquationCount();
    mvdoublelistinstance* list = equations.GetInstance();
    for (int32_t pass = 0; pass < count; ++pass) {
        if (slowPlotIndex >= count) {
            return;
        }
        auto* equation = dynamic_cast<mvaxisobject*>(list->GetAt(slowPlotIndex));
        const int32_t state = equation != nullptr ? equation->GetPlotState() : PLOT_COMPLETE;
        if (state == PLOT_COMPLETE || state == PLOT_PAUSED) {
            slowPlotIndex = (slowPlotIndex + 1) % count;
            continue;
        }
        if (!WaitsToBeDrawn(state)) {
            return;
        }
        // An equation that starts plotting becomes the current one, in the
        // key as well.
        if (state == PLOT_START && equations.GetCurrentIndex() != slowPlotIndex) {
            equations.MoveTo(slowPlotIndex);
            if (key != nullptr && key->IsWindow()) {
                key->SetSelIndex(slowPlotIndex);
            }
        }
        equation->Draw(&dc, 0, 1);
        return;
    }
}

bool mvgraphaxis::NeedsDeferredRedraw() const {
    const auto waits = [](mvaxisobject& object) { return !WaitsToBeDrawn(object.GetPlotState()); };
    return !ForEachMember<mvaxisobject>(equations, waits) || !ForEachMember<mvaxisobject>(objects, waits);
}

void mvgraphaxis::UpdateAllLoci() {
    ForEachMember<mvaxisobject>(objects, [](mvaxisobject& object) { object.UpdateLocus(); });
}

int mvgraphaxis::ToggleSlowPlot(TDC& dc) {
    ForEachMember<mvaxisobject>(equations, [&](mvaxisobject& equation) {
        const int32_t finished = FinishedAtOnce(equation.GetPlotState());
        if (finished >= 0) {
            equation.SetPlotState(finished);
            DrawIfDirect(equation, dc);
        }
    });
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        const int32_t finished = FinishedAtOnce(object.GetPlotState());
        if (finished >= 0) {
            object.SetPlotState(finished);
            if (finished == PLOT_FINISH) {
                object.UpdateLocus();
            }
            DrawIfDirect(object, dc);
        }
    });
    return 1;
}

int mvgraphaxis::PausePlot() {
    mvaxisobject* target = PlotCommandTarget();
    if (target == nullptr) {
        return 1;
    }
    if (target->GetPlotState() == PLOT_PLOTTING) {
        target->SetPlotState(PLOT_PAUSED);
    } else if (target->GetPlotState() == PLOT_PAUSED) {
        target->SetPlotState(PLOT_PLOTTING);
    }
    return 1;
}

int mvgraphaxis::FastForwardPlot() {
    mvaxisobject* target = PlotCommandTarget();
    if (target != nullptr &&
        (target->GetPlotState() == PLOT_PLOTTING || target->GetPlotState() == PLOT_PAUSED)) {
        target->SetPlotState(PLOT_FINISH);
    }
    return 1;
}

// Helpers

mvaxisobject* mvgraphaxis::PlotCommandTarget() const {
    if (MemberCount(objects) > 0 && MemberCount(selectedObjects) > 0) {
        return dynamic_cast<mvaxisobject*>(selectedObjects.GetCurrent());
    }
    return dynamic_cast<mvaxisobject*>(equations.GetCurrent());
}
