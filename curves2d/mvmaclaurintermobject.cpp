#include "curves2d/mvmaclaurintermobject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/mvequationstring.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "curves2d/mvcurves2dresults.h"
#include "curves2d/mvrunpainter.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

using row = std::array<double, mvmaclaurintermobject::PowerCount>;

constexpr double Pi = 3.14159265358979323846;
constexpr double F5 = 120.0;
constexpr double F7 = 5040.0;
constexpr double F8 = 40320.0;
constexpr double F9 = 362880.0;

// The recognised functions as the internal form writes them, and their
// Maclaurin coefficients f^(k)(0)/k!.
struct recognised {
    const char16_t* text;
    row coefficients;
};
const recognised Table[mvmaclaurintermobject::RowCount] = {
    {u"y=1/(1-x)", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {u"y=COS(x)", {1, 0, -1.0 / 2, 0, 1.0 / 24, 0, -1.0 / 720, 0, 1 / F8, 0}},
    {u"y=ARCCOS(x)", {Pi / 2, -1, 0, -1.0 / 6, 0, -3.0 / 40, 0, -5.0 / 112, 0, -35.0 / 1152}},
    {u"y=COSH(x)", {1, 0, 1.0 / 2, 0, 1.0 / 24, 0, 1.0 / 720, 0, 1 / F8, 0}},
    {u"y=ARCCOT(x)", {Pi / 2, -1, 0, 1.0 / 3, 0, -1.0 / 5, 0, 1.0 / 7, 0, -1.0 / 9}},
    {u"y=(EXP(1))^x", {1, 1, 1.0 / 2, 1.0 / 6, 1.0 / 24, 1 / F5, 1.0 / 720, 1 / F7, 1 / F8, 1 / F9}},
    {u"y=LN(1+x)", {0, 1, -1.0 / 2, 1.0 / 3, -1.0 / 4, 1.0 / 5, -1.0 / 6, 1.0 / 7, -1.0 / 8, 1.0 / 9}},
    {u"y=LN((1+x)/(1-x))", {0, 2, 0, 2.0 / 3, 0, 2.0 / 5, 0, 2.0 / 7, 0, 2.0 / 9}},
    {u"y=SEC(x)", {1, 0, 1.0 / 2, 0, 5.0 / 24, 0, 61.0 / 720, 0, 277.0 / 8064, 0}},
    {u"y=SECH(x)", {1, 0, -1.0 / 2, 0, 5.0 / 24, 0, -61.0 / 720, 0, 277.0 / 8064, 0}},
    {u"y=SIN(x)", {0, 1, 0, -1.0 / 6, 0, 1 / F5, 0, -1 / F7, 0, 1 / F9}},
    {u"y=ARCSIN(x)", {0, 1, 0, 1.0 / 6, 0, 3.0 / 40, 0, 5.0 / 112, 0, 35.0 / 1152}},
    {u"y=SINH(x)", {0, 1, 0, 1.0 / 6, 0, 1 / F5, 0, 1 / F7, 0, 1 / F9}},
    {u"y=ARCSINH(x)", {0, 1, 0, -1.0 / 6, 0, 3.0 / 40, 0, -5.0 / 112, 0, 35.0 / 1152}},
    {u"y=TAN(x)", {0, 1, 0, 1.0 / 3, 0, 2.0 / 15, 0, 17.0 / 315, 0, 62.0 / 2835}},
    {u"y=ARCTAN(x)", {0, 1, 0, -1.0 / 3, 0, 1.0 / 5, 0, -1.0 / 7, 0, 1.0 / 9}},
    {u"y=ARCTAN(1+x)",
     {Pi / 4, 1.0 / 2, -1.0 / 4, 1.0 / 12, 0, -1.0 / 40, 1.0 / 48, -1.0 / 112, 0, 1.0 / 288}},
    {u"y=TANH(x)", {0, 1, 0, -1.0 / 3, 0, 2.0 / 15, 0, -17.0 / 315, 0, 62.0 / 2835}},
    {u"y=ARCTANH(x)", {0, 1, 0, 1.0 / 3, 0, 1.0 / 5, 0, 1.0 / 7, 0, 1.0 / 9}},
};

// Samples across the window.
constexpr double StepsAcrossWindow = 800.0;
constexpr size_t MaxSamples = 250000;
// Right-to-left labels (details flag 8).
constexpr int DetailsRightToLeft = 0x8;

// x^k by repeated squaring.
double Power(double x, int k) {
    double result = 1.0;
    for (double base = x; k > 0; k >>= 1, base *= base) {
        if ((k & 1) != 0) {
            result *= base;
        }
    }
    return result;
}

} // namespace

// Construction.

mvmaclaurintermobject::mvmaclaurintermobject(int power, mvmaclaurintermobject* previous)
    : previous_(previous), power_(power) {
    mvnumericutilities().Factorial(&factorial_, power);
}

mvmaclaurintermobject::mvmaclaurintermobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations, in slot order.

// The k-th central difference with a step of its own for each order (h
// grows with k: wide enough that rounding stays far below the result,
// narrow enough that the truncation does too), from k + 1 values of the
// source: sum over j of (-1)^j C(k, j) f((k - 2j) h) / (2h)^k.
void mvmaclaurintermobject::Recalculate() {
    mvaxisobject* source = Source();
    if (row_ != RowByDifferences || source == nullptr || grid_ == nullptr) {
        return;
    }
    const double h = DifferenceStep(power_);
    double sum = 0.0;
    double binomial = 1.0;
    for (int j = 0; j <= power_; ++j) {
        double value = 0.0;
        const int code = source->EvaluateY(&value, (power_ - 2 * j) * h);
        if (code < 0) {
            return; // no derivative: the last one stays
        }
        sum += (j % 2 == 0 ? binomial : -binomial) * value;
        binomial = binomial * (power_ - j) / (j + 1);
    }
    derivative_ = sum / Power(2 * h, power_);
}

int mvmaclaurintermobject::Prepare(int flags) {
    if (samples_.empty()) {
        Sample();
    }
    return mvaxisobject::Prepare(flags);
}

int mvmaclaurintermobject::Invalidate(int flags) {
    samples_.clear();
    return mvaxisobject::Invalidate(flags);
}

void mvmaclaurintermobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || dc == nullptr) {
        return;
    }
    const bool exclusive = drawOptions_.drawingMode == mvsampledcurve::DirectMode;
    if (exclusive) {
        Invalidate(0);
        Sample();
    }
    mvrunpainter painter(*dc, *this, mvrunpainter::PEN_LINE_STYLE, exclusive);
    for (const sample& point : samples_) {
        if (point.IsDrawable()) {
            painter.Add(point.screen.x, point.screen.y);
        } else {
            painter.EndRun();
        }
    }
    painter.EndRun();
}

int mvmaclaurintermobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    for (size_t i = 1; i < samples_.size(); ++i) {
        if (samples_[i - 1].code >= 0 && samples_[i].code >= 0 &&
            mvsampledcurve::HitsSegment(*grid_, *point, samples_[i - 1].screen, samples_[i].screen)) {
            return 1;
        }
    }
    return 0;
}

int mvmaclaurintermobject::ConstrainPoint(mvgridsnap*, double*, double*, int) {
    return mvcurves2dresults::NoSnap;
}

int mvmaclaurintermobject::EvaluateY(double* out, double x) {
    const double own = GetCoefficient() * Power(x, power_);
    *out = own;
    if (previous_ == nullptr) {
        return 0;
    }
    double before = 0.0;
    const int code = previous_->EvaluateY(&before, x);
    if (code >= 0) {
        *out = before + own;
    }
    return code;
}

void mvmaclaurintermobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        source_ = parent;
    }
}

void mvmaclaurintermobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent == source_) {
        source_ = nullptr;
    }
}

// Every "*" goes and the text is tidied ("+-" becomes "-", "^2" a raised 2).
mvstring mvmaclaurintermobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    mvstring raw = RawDetails(flags);
    raw.Replace(mvstring(u"*"), mvstring());
    mvequationstring tidied(raw);
    tidied.TidyMathText(0xFF);
    return tidied;
}

// New operations.

double mvmaclaurintermobject::GetCoefficient() const {
    if (row_ >= 0 && row_ < RowCount) {
        return TableCoefficient(row_, power_);
    }
    return factorial_ != 0.0 ? derivative_ / factorial_ : 0.0;
}

int mvmaclaurintermobject::RowOfText(const mvstring& text) {
    for (int row = 0; row < RowCount; ++row) {
        if (text == Table[row].text) {
            return row;
        }
    }
    return RowByDifferences;
}

double mvmaclaurintermobject::TableCoefficient(int row, int power) {
    if (row < 0 || row >= RowCount || power < 0 || power >= PowerCount) {
        return 0.0;
    }
    return Table[row].coefficients[static_cast<size_t>(power)];
}

// The step that balances rounding (which grows as h^-k) against
// truncation (h^2) for a function whose scale is about 1: (3 eps)^(1 /
// (k + 2)), from 9e-6 for the first derivative to 0.04 for the ninth.
// A step tied to the window (as a 2400th of it was) lets zooming out
// spoil the high orders.
double mvmaclaurintermobject::DifferenceStep(int power) {
    return std::pow(3 * std::numeric_limits<double>::epsilon(), 1.0 / (power + 2));
}

// Helpers.

mvaxisobject* mvmaclaurintermobject::Source() const {
    const mvmaclaurintermobject* first = this;
    for (int k = 0; first->previous_ != nullptr && k < PowerCount; ++k) {
        first = first->previous_;
    }
    return first->source_;
}

// The window's x range at 800 steps; a sample off the window whose next
// is off too is not drawn, unless the line from a sample inside reaches
// the edge through it.
void mvmaclaurintermobject::Sample() {
    samples_.clear();
    if (grid_ == nullptr) {
        return;
    }
    const double xMin = grid_->xMin;
    const double xMax = grid_->xMax;
    const double step = (xMax - xMin) / StepsAcrossWindow;
    if (!(step > 0.0) || !std::isfinite(step)) {
        return;
    }
    const auto outside = [this](double y) { return !(y >= grid_->yMin && y <= grid_->yMax); };
    const auto place = [this](sample& point) {
        point.screen = POINT{grid_->WorldToPixelX(point.x), grid_->WorldToPixelY(point.y)};
    };
    samples_.reserve(static_cast<size_t>(StepsAcrossWindow) + 2);
    sample point;
    point.x = xMin;
    point.code = EvaluateY(&point.y, point.x);
    while (samples_.size() < MaxSamples) {
        sample ahead;
        ahead.x = std::min(point.x + step, xMax);
        ahead.code = EvaluateY(&ahead.y, ahead.x);
        if (point.code >= 0 && outside(point.y) && outside(ahead.y)) {
            const sample* before = samples_.empty() ? nullptr : &samples_.back();
            const bool reachesEdge =
                before != nullptr && before->code != 1 && (before->code < 0 || !outside(before->y));
            if (!reachesEdge) {
                point.code = 1;
            }
        }
        place(point);
        samples_.push_back(point);
        if (!(ahead.x > point.x)) {
            break;
        }
        point = ahead;
    }
}

// "f(x)=c0" for term 0; term k adds "+" ck "*x^" k to term k - 1's.
mvstring mvmaclaurintermobject::RawDetails(int flags) const {
    const bool rightToLeft = (flags & DetailsRightToLeft) != 0;
    const double coefficient = grid_->ZeroIfNegligible(GetCoefficient(), mvgrid::KIND_Y);
    mvstring term(coefficient, grid_->precision);
    if (power_ >= 1) {
        term += mvstring(u"*") + mvstring(rightToLeft ? u"\u0633" : u"x") + mvstring(u"^") +
                mvstring(static_cast<double>(power_), 2);
    }
    if (previous_ != nullptr && previous_->grid_ != nullptr) {
        return previous_->RawDetails(flags) + mvstring(u"+") + term;
    }
    return mvstring(rightToLeft ? u"\u062F(\u0633)" : u"f(x)") + mvstring(u"=") + term;
}

// Persistence
//
// Record, version 1: the mvaxisobject part (word32 4, then its record).

void mvmaclaurintermobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvaxisobject>(GetObject(), os);
}

int mvmaclaurintermobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvaxisobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvmaclaurintermobject);
