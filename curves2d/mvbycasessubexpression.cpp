/*
 * Readies one piece's evaluator: constants, angle unit and variable name are set before the parse,
 * whose result is returned.
 */
#include "curves2d/mvbycasessubexpression.h"

#include "expressions/mvconstantlist.h"
#include "scenes2d/mvgrid.h"

int mvpiecewisesubexpression::PrepareEvaluator(const mvgrid* grid, mvconstantlist* constants) {
    evaluator.SetConstantList(constants);
    if (grid != nullptr) {
        evaluator.SetAngleMode(grid->angleUnit, false);
    }
    evaluator.SetMainVariableName(mvstring(u"x"));
    return evaluator.Parse(text);
}
