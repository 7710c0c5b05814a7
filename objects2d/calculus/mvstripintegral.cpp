/*
 * Integrates the region between two curves from samples handed over one at a time, without storing
 * them all. The caller takes the sample count and spacing from the static helpers, constructs the
 * sum with that spacing and calls Add in rising order. Add keeps unscaled sums and the last two
 * samples; Area and Centroid apply the step's factor at the end.
 */
#include "objects2d/calculus/mvstripintegral.h"

#include <cmath>

#include "core/mvpoint.h"
#include "core/mvstringlocale.h"
#include "platform/win/locale.h"

namespace {

constexpr int MeanStringId = 15034;
constexpr int InvalidStringId = 16300;

double Square(double value) {
    return std::pow(value, 2.0);
}

} // namespace

mvstripintegral::mvstripintegral(int32_t rule, int32_t divisions, double step, bool centroid)
    : rule_(rule), divisions_(divisions), step_(step), centroid_(centroid) {}

int32_t mvstripintegral::SampleCount(int32_t rule, int32_t divisions) {
    return rule == SIMPSON ? 2 * divisions : divisions;
}

double mvstripintegral::SampleStep(int32_t rule, int32_t divisions, double a, double b) {
    const double step = (b - a) / divisions;
    // Four Simpson divisions from 0 to 2 give strips of 0.5, hence nine samples 0.25 apart.
    return rule == SIMPSON ? step / 2 : step;
}

void mvstripintegral::Add(int32_t i, double t, double f, double g) {
    const double d = f - g;
    switch (rule_) {
    case RECTANGLE_LOWER:
    case RECTANGLE_UPPER: {
        const bool lower = rule_ == RECTANGLE_LOWER;
        // With 4 divisions the lower rule uses samples 0 to 3 and the upper rule 1 to 4, so both
        // sum four strips.
        if (lower ? i < divisions_ : i >= 1) {
            sum_ += d;
            if (centroid_) {
                // The bracket is twice the strip's midpoint, reached from its left or right end;
                // the h/2 in Centroid makes up for the doubling.
                alongVariable_ += d * (lower ? 2 * t + step_ : 2 * t - step_);
                ofSquares_ += Square(f) - Square(g);
            }
        }
        break;
    }
    default:
        if (i >= 1) {
            if (rule_ == TRAPEZIUM) {
                sum_ += d + dp_;
            } else if (i % 2 == 0) {
                // For differences 0, 1, 4 at t = 0, 1, 2 this adds 0 + 4 + 4 = 8, and a third of
                // the step makes it 8/3. Odd samples only wait in dp_ for their panel.
                sum_ += dpp_ + 4 * dp_ + d;
            }
            if (centroid_) {
                const double tp = t - step_;
                // The curves are taken as straight between neighbours: height 1 from 0 to 2 gives
                // 2 + 4 = 6, which h/6 turns into the moment 2, and the area 2 puts the centroid
                // at 1.
                alongVariable_ += (fp_ - gp_) * (t + 2 * tp) + d * (2 * t + tp);
                ofSquares_ += (Square(fp_) + fp_ * f + Square(f)) - (Square(gp_) + gp_ * g + Square(g));
            }
        }
        break;
    }
    fp_ = f;
    gp_ = g;
    // The older difference has to be saved before dp_ is overwritten.
    dpp_ = dp_;
    dp_ = d;
}

double mvstripintegral::Area() const {
    switch (rule_) {
    case RECTANGLE_LOWER:
    case RECTANGLE_UPPER:
        return step_ * sum_;
    case TRAPEZIUM:
        return step_ / 2 * sum_;
    default:
        return step_ / 3 * sum_;
    }
}

// The moments' factor before division by the area: h/2 for rectangles,
// h/6 for the trapezia.
bool mvstripintegral::Centroid(double& along, double& across) const {
    const double area = Area();
    if (!centroid_ || area == 0.0) {
        return false;
    }
    const bool rectangles = rule_ == RECTANGLE_LOWER || rule_ == RECTANGLE_UPPER;
    // Area and moments carry the same sign, so a region with g above f throughout still gets its
    // proper place.
    const double k = (rectangles ? step_ / 2 : step_ / 6) / area;
    along = k * alongVariable_;
    across = k * ofSquares_;
    return true;
}

mvstring mvstripintegral::DetailsText(double value, bool valid, bool showCentroid, const mvpoint& centroid,
                                      int precision) {
    const mvstring tab(u"\t");
    const mvstring mean = mvstring::LoadLanguageText(MeanStringId) + mvstring(u": ");
    if (!valid) {
        const mvstring invalid = mvstring::LoadLanguageText(InvalidStringId);
        return invalid + tab + (showCentroid ? mean + invalid + tab : mvstring());
    }
    mvstring details = mvstring(value, precision) + tab;
    if (showCentroid && value != 0.0) {
        details += mean + mvstring(centroid.x, precision) + GetListSeparator(LOCALE_USER_DEFAULT) +
                   mvstring(u" ") + mvstring(centroid.y, precision) + tab;
    }
    return details;
}
