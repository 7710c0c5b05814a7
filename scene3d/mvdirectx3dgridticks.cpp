// The axes box's tick and numbering layout: per axis the pip step and the
// pips, the value the numbering passes through (the anchor), the numbers
// step, and the first and last numbered values with their count.
//
// A stored step that is not above 0 (a version-1 record, a damaged page)
// or that would give more pips or numbers than an axis can show counts as
// automatic, so no layout divides by 0 or builds giant buffers.
#include <cmath>
#include <cstdint>

#include "core/mvnumericutilities.h"
#include "core/mvstring.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr double Pi = 3.141592654;
constexpr double SnapTolerance = 1e-8;

// The layout's view of one axis: its range and option bits, and the grid
// members it writes.
struct mvaxislayout {
    double minimum;
    double maximum;
    uint32_t originBit;
    uint32_t autoPipBit;
    uint32_t piBit;
    uint32_t autoNumbersBit;
    double& pipStep;
    double& pipStart;
    int32_t& pipCount;
    double& labelStep;
    double& firstLabel;
    double& lastLabel;
    int32_t& labelCount;
    double anchor = 0;
};

double Snap(double value) {
    return mvnumericutilities().SnapToInteger(value, SnapTolerance);
}

// Truncation toward zero to a 32-bit integer; values outside it saturate.
int32_t Truncate(double value) {
    if (!(value > -2147483648.0)) {
        return INT32_MIN;
    }
    if (!(value < 2147483647.0)) {
        return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

bool Integral(double value) {
    return value == static_cast<double>(Truncate(value));
}

bool InPiRange(double width) {
    return width >= Pi && width <= 20 * Pi;
}

bool UsesPi(uint32_t options, const mvaxislayout& axis) {
    return (options & axis.piBit) != 0 && InPiRange(axis.maximum - axis.minimum);
}

// How many values from minimum to maximum a step gives, as a double so that
// a tiny step cannot overflow the count.
double CountOfSteps(double minimum, double maximum, double step) {
    return (maximum - minimum) / step + 1;
}

bool UsableStep(double step, double minimum, double maximum, int most) {
    return step > 0 && std::isfinite(step) && CountOfSteps(minimum, maximum, step) <= most;
}

// Step 1: a power of ten near a 2.6th of the width; 45 for wide ranges of
// whole multiples of 45 (not for huge ones, where 45 would give more pips
// than an axis can show); quarter, half or whole pi on a pi axis.
double AutomaticPipStep(uint32_t options, const mvaxislayout& axis) {
    const double width = axis.maximum - axis.minimum;
    double step = std::pow(10.0, std::floor(std::log10(width / 2.6)));
    if (width > 89 && std::fmod(axis.minimum, 45.0) == 0 && std::fmod(axis.maximum, 45.0) == 0 &&
        UsableStep(45, axis.minimum, axis.maximum, mvdirectx3dgrid::MaxPipsPerAxis)) {
        step = 45;
    }
    if (UsesPi(options, axis)) {
        step = width <= 10 ? 0.7853981635 : width <= 20 ? 1.570796327 : Pi;
    }
    return step;
}

// One more than a whole number of steps, saturating rather than overflowing.
int32_t CountFromSteps(double steps) {
    const int32_t whole = Truncate(steps);
    return whole == INT32_MAX ? INT32_MAX : whole + 1;
}

// Step 2: the pips from the first multiple of the step at or above the
// minimum to the last at or below the maximum.
void LayPips(mvaxislayout& axis) {
    const double step = axis.pipStep;
    const double start = std::ceil(Snap(axis.minimum / step)) * step;
    const double end = std::floor(Snap(axis.maximum / step)) * step;
    axis.pipStart = start;
    axis.pipCount = CountFromSteps(Snap((end - start) / step));
}

// Step 3: 0 when the range holds it; else the first integral pip, or
// failing that the last pip whose text is shorter than the first pip's.
void ChooseAnchor(uint32_t originFlags, mvaxislayout& axis) {
    if ((originFlags & axis.originBit) != 0) {
        axis.anchor = 0;
        return;
    }
    axis.anchor = axis.pipStart;
    const int firstLength = mvstring(axis.pipStart).GetLength();
    for (int32_t i = 0; i < axis.pipCount; ++i) {
        const double pip = axis.pipStart + i * axis.pipStep;
        if (Integral(pip)) {
            axis.anchor = pip;
            return;
        }
        if (mvstring(pip).GetLength() < firstLength) {
            axis.anchor = pip;
        }
    }
}

// Step 4: the numbered values run from the anchor both ways by the step.
void LayNumbers(mvaxislayout& axis) {
    const double step = axis.labelStep;
    const double a = axis.anchor;
    axis.firstLabel = a - Truncate(Snap((a - axis.minimum) / step)) * step;
    axis.lastLabel = a + Truncate(Snap((axis.maximum - a) / step)) * step;
    axis.labelCount = CountFromSteps((axis.lastLabel - axis.firstLabel) / step + 0.5);
}

} // namespace

void mvdirectx3dgrid::UpdateTickLayout() {
    mvaxislayout axes[] = {
        {xMin, xMax, 1, 0x4, OPTION_X_IN_PI, 0x100, xGridStep, xGridStart, xGridCount, xLabelStep,
         xFirstLabel, xLastLabel, xLabelCount},
        {yMin, yMax, 2, 0x8, OPTION_Y_IN_PI, 0x200, yGridStep, yGridStart, yGridCount, yLabelStep,
         yFirstLabel, yLastLabel, yLabelCount},
        {zMin, zMax, 4, 0x10, OPTION_Z_IN_PI, 0x400, zGridStep, zGridStart, zGridCount, zLabelStep,
         zFirstLabel, zLastLabel, zLabelCount},
    };
    for (mvaxislayout& axis : axes) {
        if ((options & axis.autoPipBit) != 0 ||
            !UsableStep(axis.pipStep, axis.minimum, axis.maximum, MaxPipsPerAxis)) {
            axis.pipStep = AutomaticPipStep(options, axis);
        }
    }
    for (mvaxislayout& axis : axes) {
        LayPips(axis);
    }
    for (mvaxislayout& axis : axes) {
        ChooseAnchor(originFlags, axis);
    }
    for (mvaxislayout& axis : axes) {
        if ((options & axis.autoNumbersBit) != 0 ||
            !UsableStep(axis.labelStep, axis.minimum, axis.maximum, MaxNumbersPerAxis)) {
            const double step = ChooseLabelStep(axis.minimum, axis.maximum, axis.pipCount, axis.pipStep,
                                                axis.anchor, UsesPi(options, axis) ? 1 : 0);
            axis.labelStep = step > 0 && std::isfinite(step) ? step : axis.pipStep;
        }
        LayNumbers(axis);
    }
}

// The rules of thumb of the 2D grid's numbers; an end counts as a whole
// number of tenths within the range / 10^(2 x precision).
double mvdirectx3dgrid::ChooseLabelStep(double minimum, double maximum, int pipCount, double pipStep,
                                        double anchor, int pi) const {
    return mvgrid::NumberStepRules(minimum, maximum, pipCount, pipStep, anchor, pi == 1,
                                   (maximum - minimum) / std::pow(10.0, 2 * precision));
}
