/*
 * Draws, tabulates, samples, edits and stores a distribution over the trials 1, 2, 3, ... from a
 * single probability p. The edit dialog, the animation window and a stored record supply p, and
 * Recalculate turns it into mean_ and standardDeviation_. GetExtent, GetTableOfValues and
 * GetRangeMin read those two cached values, so Recalculate has to run after p changes and before
 * they are used. AdjustStep ends with RecalculateAndRepaint, while Edit and ApplyAnimationTexts
 * only store the new values.
 */
#include "statistics/distributions/mvgeometricdistributionobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvtypedlists.h"
#include "statistics/diagrams/mvdiagramsupport.h"

namespace {

constexpr int ValueKind = 1;
// Strings.
constexpr int AdjustPId = 16092;
constexpr int PNameId = 16223;

} // namespace

// Construction

mvgeometricdistributionobject::mvgeometricdistributionobject() {
    flags_ |= FLAG_ANIMATABLE;
}

mvgeometricdistributionobject::mvgeometricdistributionobject(StreamableInit)
    : mvdistributionbaseobject(streamableInit) {}

mvgeometricdistributionobject::~mvgeometricdistributionobject() {
    // The window was given pointers to this object and to animationTexts, so its slot is reset
    // while both still exist.
    animation_.Reset();
}

// Overridden operations

mvstring mvgeometricdistributionobject::GetName() const {
    return Text(NameStringId);
}

void mvgeometricdistributionobject::Recalculate() {
    // The test keeps the divisions from meeting p = 0. For p = 0.5 the mean is 2 and the deviation
    // is sqrt(0.5 / 0.25), about 1.414.
    if (p > 0) {
        mean_ = 1.0 / p;
        standardDeviation_ = std::sqrt((1.0 - p) / (p * p));
    } else {
        mean_ = 0.0;
        standardDeviation_ = 0.0;
    }
}

int mvgeometricdistributionobject::Edit(TWindow* parent, mvstring&) {
    mvequationstring transfer{mvstring(p)};
    mvgeometricdistributiondialog dialog(parent, &transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    // The text is evaluated into a copy, so p changes only after a successful evaluation and only
    // through ClampP. A text that fails to evaluate still closes with IDOK and leaves p alone.
    double typed = p;
    if (EvaluateTypedInto(transfer, typed)) {
        p = ClampP(typed);
    }
    return IDOK;
}

void mvgeometricdistributionobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    // Without a positive p the four outputs are left as the caller set them.
    if (!(p > 0)) {
        return;
    }
    const mvnumericutilities numbers;
    *xFrom = std::max(0.0, numbers.NiceAxisBound(mean_ - ExtentDeviations * standardDeviation_, LowerBound));
    *xTo = numbers.NiceAxisBound(mean_ + ExtentDeviations * standardDeviation_, UpperBound);
    *yFrom = 0.0;
    *yTo = numbers.NiceAxisBound(ExtentHeadroom * p, UpperBound);
}

void mvgeometricdistributionobject::Draw(TDC* dc, int, int) {
    if (p > 0) {
        DrawBars(dc, Bars(), barshape::OPEN_BAR);
    }
}

int mvgeometricdistributionobject::HitTest(TPoint* point) {
    // Uses the same bars and bar shape as Draw, so a hit matches what is on screen. A null point
    // or a p that is not positive is no hit.
    return point != nullptr && p > 0 ? HitBars(*point, Bars(), barshape::OPEN_BAR) : 0;
}

int mvgeometricdistributionobject::EvaluateY(double* out, double x) {
    *out = 0.0;
    if (x < 1 || (p == 1 && x == 1)) {
        return Undefined;
    }
    *out = p * std::pow(1.0 - p, x - 1.0);
    return 0;
}

int mvgeometricdistributionobject::EditAnimation(TWindow* window, mvstring&) {
    // Both texts are refreshed from the current values before the window is made or shown, because
    // the window works on animationTexts itself.
    animationTexts.first = mvequationstring(mvstring(p));
    animationTexts.second = mvequationstring(mvstring(step));
    mvparameteranimationdialog* adjust = animation_.Ensure([this] { return MakeAnimationWindow(); });
    if (adjust == nullptr) {
        return 0;
    }
    adjust->SetCaption(Text(AdjustPId).GetText());
    adjust->parameterName = Text(PNameId);
    animation_.Show(window);
    return 1;
}

void mvgeometricdistributionobject::ApplyAnimationTexts() {
    const double value = mvtypedlists::LeadingNumber(animationTexts.first.View());
    // A typed value outside the range, or NaN, fails the comparison and the old p stays. The step
    // is taken without a range check.
    if (value >= SmallestP && value <= 1) {
        p = value;
    }
    step = mvtypedlists::LeadingNumber(animationTexts.second.View());
}

void mvgeometricdistributionobject::AdjustStep(TWindow* window, int action, double value, int) {
    const auto negligible = [this](double q) {
        return grid_ != nullptr ? grid_->ZeroIfNegligible(q, ValueKind) : q;
    };
    switch (action) {
    case ANIMATE_STEP_UP:
        // A step that would pass 1 is not cut short: the typed texts are applied instead. With p =
        // 0.95 and a step of 0.1 the sum is 1.05, so p returns to the typed value if that is in
        // range.
        if (p + step <= 1) {
            p = negligible(p + step);
        } else {
            ApplyAnimationTexts();
        }
        break;
    case ANIMATE_STEP_DOWN:
        if (p - step >= SmallestP) {
            p = negligible(p - step);
        } else {
            ApplyAnimationTexts();
        }
        break;
    case ANIMATE_SET_VALUE:
        if (value >= SmallestP && value <= 1) {
            p = value;
        } else {
            ApplyAnimationTexts();
        }
        break;
    default:
        ApplyAnimationTexts();
        break;
    }
    RecalculateAndRepaint(window);
}

// With p <= 0 the mean and variance are infinite.
mvstring mvgeometricdistributionobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return {};
    }
    mvstring text = mvstring(RightToLeft(flags) ? u"\u0647\u0640(" : u"G(") + mvstring(p, grid_->precision) +
                    mvstring(u"): ");
    if (p > 0) {
        return text + MeanAndVarianceText(flags);
    }
    const mvstring infinite(u"\u221E");
    const bool rtl = RightToLeft(flags);
    return text + mvstring(rtl ? u"\u0645=" : u"\u03BC=") + infinite + ListSeparator() + mvstring(u" ") +
           mvstring(rtl ? u"\u0639\uFC22\u200F=" : u"\u03C3\u00B2=") + infinite;
}

mvstring mvgeometricdistributionobject::GetTableOfValues(double, double, double) {
    if (grid_ == nullptr) {
        return {};
    }
    const double rows = std::trunc(mean_ + TableDeviations * standardDeviation_ + 1.0);
    // The clamp comes before the cast because converting a double too large for int is undefined.
    // The table starts at 0, so the last entry is one less than the row count: p = 1 has mean 1
    // and deviation 0, giving 2 rows and a last entry of 1.
    const int last = static_cast<int>(std::clamp(rows, 0.0, 1e7)) - 1;
    return ProbabilityTable(0, last, last + 1 < SmallTable);
}

// The smallest k with u < p (1 + (1 - p) + ... + (1 - p)^(k - 1)).
double mvgeometricdistributionobject::GetRandomValue() {
    const double u = UniformRandom();
    if (u <= p) {
        return 1.0;
    }
    // Walks up the cumulative sum, getting each term from the one before instead of calling pow.
    // With p = 0.5 and u = 0.8 the sums are 0.75 and 0.875, so the second pass (k = 2) returns 3.
    double sum = p;
    double term = p;
    for (int k = 1;; ++k) {
        term *= 1.0 - p;
        sum += term;
        // A term of 0 can no longer raise the sum, so the loop stops there even if u has not been
        // passed.
        if (u < sum || term <= 0) {
            return k + 1;
        }
    }
}

double mvgeometricdistributionobject::GetRangeMin() const {
    // No trial comes before the first, so a lower bound that the deviations push below 1 is raised
    // to 1.
    return std::max(1.0, mean_ - RangeDeviations * standardDeviation_);
}

// New operations

double mvgeometricdistributionobject::ClampP(double value) {
    // Written as a negated comparison because NaN fails every ordering test and would slip past
    // value <= SmallestP.
    if (!(value > SmallestP)) {
        return SmallestP;
    }
    return std::min(value, 1.0);
}

// Helpers

std::vector<mvdistributionbaseobject::bar> mvgeometricdistributionobject::Bars() {
    // The distribution has no last trial, hence the largest int32 as upper bound. Trial 0 is in
    // the range, but EvaluateY reports it as Undefined.
    return VisibleBars(0, INT32_MAX, true);
}

mvparameteranimationdialog* mvgeometricdistributionobject::MakeAnimationWindow() {
    // Used both by EditAnimation and when a stored window is read back, so the two are bound to
    // the same object and texts.
    return new mvparameteranimationdialog(this, nullptr, &animationTexts);
}

// The dialog

mvgeometricdistributiondialog::mvgeometricdistributiondialog(TWindow* parent, mvequationstring* transfer,
                                                             TModule* module)
    : mvdialog(parent, ResourceId, module),
      pEdit_(new mvequationeditcontrol(this, PId, mvdistributionbaseobject::TextLimit)) {
    SetTransferBuffer(transfer);
}

void mvgeometricdistributiondialog::SetupWindow() {
    // The base call has to come first, since the edit control must exist before it can take the
    // focus. Selecting the whole text lets typing replace the old p.
    mvdialog::SetupWindow();
    pEdit_->SetFocus();
    pEdit_->SetSelection(0, -1);
}

// Persistence
//
// Record, version 2:
//   word32 1, the mvdistributionbaseobject record
//   double p, double step
//   the animation window: word32 1 and its record, or word32 0 (version 2)
// Version 1 has no window word. A stored p outside [0.005, 1] (or no
// number) is brought within it, so sampling always ends.

void mvgeometricdistributionobject::Streamer::Write(opstream& os) const {
    const mvgeometricdistributionobject& d = *GetObject();
    // The order of these writes is the record format and must match Read step by step.
    WriteBaseObject<mvdistributionbaseobject>(&d, os);
    os.writeDouble(d.p);
    os.writeDouble(d.step);
    d.animation_.Write(os);
}

int mvgeometricdistributionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvgeometricdistributionobject& d = *GetObject();
    if (ReadBaseObject<mvdistributionbaseobject>(&d, is) != PS_OK) {
        return is.result();
    }
    const double p = is.readDouble();
    const double step = is.readDouble();
    // The stream is checked before anything is assigned, so a record cut short leaves p and step
    // unchanged.
    if (!is.good()) {
        return is.result();
    }
    d.p = ClampP(p);
    d.step = step;
    if (classVersion >= 2) {
        d.animation_.Read(is, [&d] { return d.MakeAnimationWindow(); });
    }
    return is.result();
}

REGISTER_STREAMABLE(mvgeometricdistributionobject);
REGISTER_OBJECT_TYPE(mvgeometricdistributionobject, mvgeometricdistributionobject::TypeId);
