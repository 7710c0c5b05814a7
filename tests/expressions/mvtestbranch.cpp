/*
 * Gives equation tests a branch that parses and evaluates the text after its equals sign, and
 * counts its plots and draws instead of producing real curve points, together with a one-parent
 * point, the branch's factory registrations and a grid maker.
 */
#include "tests/expressions/mvtestbranch.h"

int mvtestbranch::live = 0;

int mvtestbranch::PrepareEvaluator() {
    if (mvexpression::PrepareEvaluator() != 1) {
        return 0;
    }
    // For x = f(y) the variable is the one named by GetYName. It is set before Parse so that the
    // text is parsed with that name as its variable.
    if (GetCurveKind() == CURVE_X_OF_Y) {
        evaluator.SetMainVariableName(GetYName());
    }
    const int sign = GetText().Find(mvstring(u"="), 0);
    return evaluator.Parse(GetText().Mid(sign + 1, GetText().GetLength() - 1));
}

int mvtestbranch::EvaluateY(double* out, double x) {
    return evaluator.Evaluate(out, x);
}

int mvtestbranch::Plot() {
    ++plots;
    points.reset(new mvvalidatedmathscreenvalues[1]);
    pointCount = 1;
    return 1;
}

void mvtestbranch::Draw(TDC*, int, int) {
    ++draws;
    // The test picks the state a draw ends in through stateAfterDraw.
    SetPlotState(stateAfterDraw);
}

int mvtestpoint::GetPosition(double* outX, double* outY) {
    *outX = x;
    *outY = y;
    return 1;
}

void mvtestpoint::SetParent(mvaxisobject* object, int index) {
    if (index == 0) {
        parent = object;
    }
}

mvtestbranchregistrations::mvtestbranchregistrations() {
    for (int32_t type : {100, 104, 110, 140}) {
        registrations_.push_back(std::make_unique<mvbranchregistration>(
            type, [](mvequation* equation, const mvstring& text) -> mvexpression* {
                return new mvtestbranch(equation, text);
            }));
    }
}

std::unique_ptr<mvgrid> MakeGrid(double xMin, double xMax, double yMin, double yMax) {
    auto grid = std::make_unique<mvgrid>();
    grid->xMin = xMin;
    grid->xMax = xMax;
    grid->yMin = yMin;
    grid->yMax = yMax;
    return grid;
}
