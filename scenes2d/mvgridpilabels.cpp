// The range tests of the grid's pi labels: below pi there is no whole
// multiple of pi to mark, above 20 pi the labels would crowd.
#include "core/mvangles.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr double SmallestPiRange = mvangles::Pi;
constexpr double LargestPiRange = 62.83185308;

bool SpansPiLabels(double minimum, double maximum) {
    const double width = maximum - minimum;
    return width >= SmallestPiRange && width <= LargestPiRange;
}

} // namespace

bool mvgrid::UsesPiLabelsX() const {
    return (options & OPTION_X_IN_PI) != 0 && SpansPiLabels(xMin, xMax);
}

bool mvgrid::UsesPiLabelsY() const {
    return (options & OPTION_Y_IN_PI) != 0 && SpansPiLabels(yMin, yMax);
}
