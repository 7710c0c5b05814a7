// Helpers shared by the solver objects and the iterations: their texts from
// the language module, and the snapping of a point onto the nearest result.
#pragma once

#include <cstddef>

#include "core/mvpoint.h"
#include "core/mvstring.h"

// The string of the chosen language module (empty when it has none).
mvstring LoadSolverText(int id);
// The result nearest to (x, y), the first of equally near ones; null when
// there are none.
const mvpoint* NearestResult(const mvpoint* results, size_t count, double x, double y);
