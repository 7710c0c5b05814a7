// Fitting a branch's constants to a set of points ("Best Fit to Data"): a
// coordinate search that adjusts one constant at a time, each by a probe
// step and then a line search along the better direction, sweep after sweep
// until the sum of squared residuals settles.
#include <cmath>

#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvexpression.h"

namespace {

// Sums below this count as an exact fit.
constexpr double ExactFit = 1e-8;
// A line search ends when the sum falls below this or changes by less than
// SettledChange of itself.
constexpr double VanishingSum = 1e-30;
constexpr double SettledChange = 1e-8;
// Step adaptation by the relative change of the probe.
constexpr double LargeChange = 0.2;
constexpr double SmallChange = 0.05;
constexpr double TinyChange = 0.005;
constexpr double TinyChangeBoost = 20.0;
constexpr int MaxSweeps = 100;
// A line search whose sum never settles (it keeps growing, or becomes not a
// number) stops after this many steps; the constant then takes the best
// value the search met.
constexpr int MaxLineSearchSteps = 1000;

// Fits one constant from its value, given the sum there; returns the sum
// at the value it is left with.
class constantfit {
public:
    constantfit(mvexpression& branch, const mvdoublelist& points, mvconstant& constant)
        : branch_(branch), points_(points), constant_(constant) {}

    double Fit() {
        const double w = constant_.value;
        double h = std::fabs(w) / 10.0;
        if (h == 0.0) {
            h = 1.0;
        }
        const double s = SumAt(w);
        double s1 = SumAt(w + h / 10.0);
        if (s1 > s) {
            h = -h;
            s1 = SumAt(w + h / 10.0);
        }
        if (s1 > s || std::fabs(s) < ExactFit) {
            constant_.value = w;
            return s;
        }
        if (std::fabs(s1) < ExactFit) {
            return s; // an exact fit: the constant keeps w + h/10
        }
        constant_.value = w;
        const double r = std::fabs(s1 - s) / s;
        if (r > LargeChange) {
            h *= 0.5;
        } else if (r < SmallChange) {
            h *= 2.0;
        }
        if (r < TinyChange) {
            h *= TinyChangeBoost;
        }
        return LineSearch(w, s, h);
    }

private:
    double SumAt(double value) {
        constant_.value = value;
        return branch_.SumSquaredResiduals(points_);
    }

    // Steps from the value by h, reversing and halving the step whenever
    // the sum grows, until the sum settles.
    double LineSearch(double start, double startSum, double h) {
        double last = startSum;
        double best = start;
        double bestSum = startSum;
        double value = start;
        for (int step = 0; step < MaxLineSearchSteps; ++step) {
            value += h;
            const double s2 = SumAt(value);
            if (s2 < bestSum) {
                best = value;
                bestSum = s2;
            }
            const bool settled = std::fabs(s2) < VanishingSum || std::fabs(last - s2) / s2 < SettledChange;
            if (s2 > last || settled) {
                h *= -0.5;
            }
            last = s2;
            if (settled) {
                return s2;
            }
        }
        constant_.value = best;
        return bestSum;
    }

    mvexpression& branch_;
    const mvdoublelist& points_;
    mvconstant& constant_;
};

} // namespace

int mvexpression::FitConstantsToPoints(const mvdoublelist& pointList) {
    if (constants == nullptr) {
        return 1;
    }
    const mvdoublelistinstance* list = constants->GetInstance();
    const int passes = list->GetCount() + 1;
    double sum = 0.0;
    for (int sweep = 0; sweep < MaxSweeps; ++sweep) {
        const double previous = sum;
        for (int pass = 0; pass < passes; ++pass) {
            for (const mvdoublelistnode* node = list->GetHead(); node != nullptr; node = node->next) {
                if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
                    sum = constantfit(*this, pointList, *constant).Fit();
                }
            }
        }
        if (!(std::fabs(sum - previous) >= ExactFit)) {
            break;
        }
    }
    return 1;
}
