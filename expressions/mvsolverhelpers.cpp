#include "expressions/mvsolverhelpers.h"

#include <cmath>

#include "platform/win/resource.h"

mvstring LoadSolverText(int id) {
    mvstring text;
    text.LoadString(id, GetLanguageModule());
    return text;
}

const mvpoint* NearestResult(const mvpoint* results, size_t count, double x, double y) {
    const mvpoint* nearest = nullptr;
    double nearestDistance = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double distance = std::hypot(results[i].x - x, results[i].y - y);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &results[i];
            nearestDistance = distance;
        }
    }
    return nearest;
}
