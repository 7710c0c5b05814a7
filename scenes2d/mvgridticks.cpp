// The grid's ticks and the spacing of its printed numbers.
#include <algorithm>
#include <cmath>

#include "core/mvnumericutilities.h"
#include "platform/win/numberformat.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr double SnapTolerance = 1e-8;
// The pi of the tick steps (a quarter of it).
constexpr double QuarterPi = 0.7853981635;
constexpr double AutomaticStepDivisor = 2.6;

double Snap(double value) {
    return mvnumericutilities().SnapToInteger(value, SnapTolerance);
}

// Equal to its truncation to a 32-bit int (so never beyond that range).
bool IsIntegral(double value) {
    return value > -2147483649.0 && value < 2147483648.0 && std::trunc(value) == value;
}

double Indicator(bool condition) {
    return condition ? 1.0 : 0.0;
}

// The automatic tick step of a range: a power of ten giving 3 to 26 ticks,
// 45 for ranges of degrees, a fraction of pi on a pi axis.
double AutomaticTickStep(double minimum, double maximum, bool inPi) {
    const double range = maximum - minimum;
    double step = std::pow(10.0, std::floor(std::log10(range / AutomaticStepDivisor)));
    if (range > 89 && std::fmod(minimum, 45.0) == 0 && std::fmod(maximum, 45.0) == 0) {
        step = 45;
    }
    if (inPi) {
        step =
            (1 + Indicator(range > 10) + 2 * Indicator(range > 20) - 0.5 * Indicator(range < 2)) * QuarterPi;
    }
    return step;
}

struct mvticks {
    double first = 0.0;
    int count = 0;
};

// The ticks within a range. A step that is not a positive number gives
// none; the count stops at what any device could show.
mvticks TicksOf(double minimum, double maximum, double step) {
    if (!(step > 0) || !std::isfinite(step)) {
        return {};
    }
    const double first = std::ceil(Snap(minimum / step)) * step;
    const double last = std::floor(Snap(maximum / step)) * step;
    const double count = std::trunc(Snap((last - first) / step)) + 1;
    if (!(count > 0)) {
        return {first, 0};
    }
    return {first, static_cast<int>(std::min(count, static_cast<double>(mvgrid::MaxTickCount)))};
}

// The first and last printed numbers: whole number steps from the reference
// that stay within the range.
void NumberBounds(double minimum, double maximum, double reference, double step, double& first,
                  double& last) {
    if (!(step > 0) || !std::isfinite(step)) {
        first = reference;
        last = reference;
        return;
    }
    first = reference - std::trunc(Snap((reference - minimum) / step)) * step;
    last = std::trunc(Snap((maximum - reference) / step)) * step + reference;
}

// How many numbers the grid prints from the reference by the step within
// the range: 0 is left out where the axes cross.
int PrintedNumbers(double minimum, double maximum, double reference, double step, bool zeroLeftOut) {
    double first = 0.0;
    double last = 0.0;
    NumberBounds(minimum, maximum, reference, step, first, last);
    if (!(step > 0) || !std::isfinite(step) || !(last >= first)) {
        return 0;
    }
    const double count = std::trunc(Snap((last - first) / step)) + 1;
    const bool zeroAmong = first <= 0 && last >= 0 && std::fabs(std::remainder(first, step)) < step * 1e-9;
    return static_cast<int>(std::min(count, 3.0)) - (zeroLeftOut && zeroAmong ? 1 : 0);
}

// An automatic number step that would leave one number, or none, on an
// axis of three grid lines or more gives way to two tick steps, then one:
// the rules of thumb suit the ranges they name, not every range near them
// (-20..90 by tens would print 50 alone).
double StepThatNumbers(double chosen, double minimum, double maximum, double reference, double tickStep,
                       int tickCount, bool zeroLeftOut) {
    if (tickCount < 3) {
        return chosen;
    }
    for (const double step : {chosen, 2 * tickStep, tickStep}) {
        if (step <= chosen && PrintedNumbers(minimum, maximum, reference, step, zeroLeftOut) >= 2) {
            return step;
        }
    }
    return chosen;
}

bool IsOneOf(double value, std::initializer_list<double> candidates) {
    return std::find(candidates.begin(), candidates.end(), value) != candidates.end();
}

} // namespace

void mvgrid::ComputeTicks() {
    if ((options & OPTION_AUTO_X_STEP) != 0) {
        xTickStep = AutomaticTickStep(xMin, xMax, IsXPiScale());
    }
    if ((options & OPTION_AUTO_Y_STEP) != 0) {
        yTickStep = AutomaticTickStep(yMin, yMax, IsYPiScale());
    }
    const mvticks x = TicksOf(xMin, xMax, xTickStep);
    const mvticks y = TicksOf(yMin, yMax, yTickStep);
    firstXTick_ = x.first;
    xTickCount_ = x.count;
    firstYTick_ = y.first;
    yTickCount_ = y.count;

    const double xReference =
        (rangeState_ & RANGE_X_HAS_ZERO) != 0 ? 0.0 : NumberReference(firstXTick_, xTickStep, xTickCount_);
    const double yReference =
        (rangeState_ & RANGE_Y_HAS_ZERO) != 0 ? 0.0 : NumberReference(firstYTick_, yTickStep, yTickCount_);
    const bool zeroLeftOut = IsOriginInside();
    if ((options & OPTION_AUTO_X_NUMBERS) != 0) {
        xNumberStep =
            StepThatNumbers(ComputeNumberStep(xMin, xMax, xTickCount_, xTickStep, xReference, IsXPiScale()),
                            xMin, xMax, xReference, xTickStep, xTickCount_, zeroLeftOut);
    }
    if ((options & OPTION_AUTO_Y_NUMBERS) != 0) {
        yNumberStep =
            StepThatNumbers(ComputeNumberStep(yMin, yMax, yTickCount_, yTickStep, yReference, IsYPiScale()),
                            yMin, yMax, yReference, yTickStep, yTickCount_, zeroLeftOut);
    }
    NumberBounds(xMin, xMax, xReference, xNumberStep, firstXNumber_, lastXNumber_);
    NumberBounds(yMin, yMax, yReference, yNumberStep, firstYNumber_, lastYNumber_);
}

// The first whole tick; before one is met, the last tick whose text is
// shorter than the first tick's; else the first tick.
double mvgrid::NumberReference(double firstTick, double tickStep, int tickCount) const {
    double reference = firstTick;
    const size_t firstLength = FormatDouble(firstTick, 'G', 6, u".").size();
    double tick = firstTick;
    for (int i = 0; i < tickCount; ++i, tick += tickStep) {
        if (IsIntegral(tick)) {
            return tick;
        }
        if (FormatDouble(tick, 'G', 10, u".").size() < firstLength) {
            reference = tick;
        }
    }
    return reference;
}

double mvgrid::ComputeNumberStep(double minimum, double maximum, int tickCount, double tickStep,
                                 double reference, bool inPi) const {
    return NumberStepRules(minimum, maximum, tickCount, tickStep, reference, inPi,
                           (maximum - minimum) / std::pow(10.0, precision));
}

// Rules of thumb in a fixed order, later ones overriding earlier ones: a
// multiple of the tick step that keeps the numbers apart, or a round value
// that suits common ranges (-5..5, 0..10, 0..100, 0..360 ...).
double mvgrid::NumberStepRules(double minimum, double maximum, int tickCount, double tickStep,
                               double reference, bool inPi, double limit) {
    if (inPi) {
        return 2 * tickStep;
    }
    const double range = maximum - minimum;
    const int n = tickCount;
    const double s = tickStep;
    const bool maximumIntegral = IsIntegral(maximum);

    double v = n < 6 ? s : 2 * s;
    if (n > 18 || (n > 10 && (range > 1e7 || range < 0.001))) {
        v = 5 * s;
    }
    if (maximum > 0 && maximum < 4 && n < 7 && range > 1 && range < 11 && maximumIntegral) {
        v = 1;
    }
    if (range > 1 && maximum > 1 && n > 4 && range < 500 && maximumIntegral &&
        static_cast<int>(maximum) % 5 == 0) {
        v = n == 5 ? s : 5 * s;
    }
    if ((IsIntegral(minimum) || minimum == -0.5) && maximumIntegral) {
        if (range >= 4 && range <= 10.5) {
            v = 1;
        } else if (range >= 40 && range <= 100.5) {
            v = 10;
        } else if (range >= 400 && range <= 1000) {
            v = 100;
        } else if (range >= 150 && range <= 300) {
            v = 20;
        }
    }
    if (std::fabs(10 * minimum - Snap(10 * minimum)) <= limit &&
        std::fabs(10 * maximum - Snap(10 * maximum)) <= limit && range >= 0.4 && range <= 1) {
        v = 0.1;
    }
    if (s == 45) {
        v = range > 270 ? 90 : 45;
    }
    if (maximum == 5 && range >= 5 && range <= 10) {
        v = 1;
    }
    const double common = v;

    // An axis off 0: counted from the reference, never beyond the range's reach.
    if (reference != 0) {
        double u = common;
        if (IsOneOf(maximum, {30, 300, 3000})) {
            u = maximum / 3;
        }
        if (maximum >= 1 && maximum <= 2 && range > 1 && range < 4) {
            u = 0.5;
        }
        const double reach = -minimum > maximum ? -minimum : maximum;
        return std::min(u, reach);
    }

    // An axis through 0: the same rules seen from the negative end. Five
    // steps serve an end at -5 or -10 only while they reach no further than
    // it (-10..10 by 5): on -10..70 by tens they would leave 50 alone.
    double w = common;
    if (IsOneOf(minimum, {-5, -10}) && n > 6 && 5 * s <= -minimum) {
        w = 5 * s;
    }
    if (minimum > -4 && minimum < 0 && n < 7 && range > 1 && range < 11 && IsIntegral(minimum)) {
        w = 1;
    }
    if (IsOneOf(minimum, {-30, -300, -3000})) {
        w = -minimum / 3;
    }
    if (minimum >= -2 && minimum <= -1 && range > 1 && range < 4) {
        w = 0.5;
    }
    if (minimum == -5 && range >= 5 && range <= 10) {
        return 1;
    }
    return w;
}
