/*
 * Derives the mean and deviation of a Poisson distribution from typed text, a binomial or grouped
 * data, then draws, tabulates and samples it. The mode picks the source: Recalculate replaces the
 * mean when there is a binomial to follow or a fit is on, and otherwise keeps what the dialog, the
 * animation window or the stream put there. It then sets the deviation, on which the axis ranges
 * and the table length rest, so it has to run after a change of mean. The dialog acts on the
 * distribution itself through SetMode, even before OK is pressed.
 */
#include "statistics/distributions/mvpoissondistributionobject.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvwholenumbers.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvtypedlists.h"
#include "statistics/diagrams/mvdiagramsupport.h"
#include "statistics/distributions/mvbinomialdistributionobject.h"
#include "statistics/distributions/mvdiscreteprobabilities.h"

namespace {

// Strings.
constexpr int AdjustMeanId = 16096;
constexpr int MeanNameId = 16227;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvpoissondistributiondialog, mvdialog)
    EV_BN_CLICKED(mvpoissondistributiondialog::FitId, FitClicked),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvpoissondistributionobject::mvpoissondistributionobject() {
    mean_ = DefaultMean;
    // Must agree with the initial mode_, which is MODE_ENTERED: only a typed mean may be animated.
    flags_ |= FLAG_ANIMATABLE;
}

// Leaves the adjustable flag alone, since Streamer::Read sets it from the stored mode.
mvpoissondistributionobject::mvpoissondistributionobject(StreamableInit)
    : mvdistributionbaseobject(streamableInit) {}

mvpoissondistributionobject::~mvpoissondistributionobject() {
    // The window was given pointers to this object and to animationTexts, so it is let go while
    // both still exist.
    animation_.Reset();
}

// Overridden operations

mvstring mvpoissondistributionobject::GetName() const {
    return Text(NameStringId);
}

void mvpoissondistributionobject::Recalculate() {
    // Back to 1 on each pass, so that a scale left by an earlier fit does not stay once the mode
    // has changed.
    scaleCount_ = 1;
    // Without a binomial the last mean is kept. With n = 50 and p = 0.1 the mean becomes 5 and the
    // deviation about 2.236.
    if (mode_ == MODE_APPROXIMATION && binomial_ != nullptr) {
        mean_ = binomial_->n * binomial_->p;
    } else if (mode_ == MODE_FITTED) {
        FitTo(fittedData_);
    }
    // The variance of a Poisson distribution equals its mean. A negative or NaN mean fails the
    // test and gives 0 instead of a NaN deviation.
    standardDeviation_ = mean_ >= 0 ? std::sqrt(mean_) : 0.0;
}

int mvpoissondistributionobject::Edit(TWindow* parent, mvstring&) {
    if (mode_ == MODE_APPROXIMATION) {
        return IDCANCEL;
    }
    mvpoissondistributiondialog::mvtransfer transfer;
    transfer.mean = mvequationstring(mvstring(mean_));
    transfer.fit = mode_ == MODE_FITTED ? 1 : 0;
    mvpoissondistributiondialog dialog(*this, parent, &transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    // Starts as the present mean, so text that cannot be evaluated changes nothing; a negative
    // result is raised to 0.
    double typed = mean_;
    if (EvaluateTypedInto(transfer.mean, typed)) {
        mean_ = typed > 0 ? typed : 0.0;
    }
    // Comes after the typed mean is stored, because for a fit SetMode recalculates and the data's
    // mean must win. For a typed mean SetMode does not recalculate, so the deviation is the old
    // one until Recalculate runs.
    SetMode(transfer.fit != 0 ? MODE_FITTED : MODE_ENTERED);
    return IDOK;
}

void mvpoissondistributionobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    const mvnumericutilities numbers;
    *xFrom = std::max(0.0, numbers.NiceAxisBound(mean_ - ExtentDeviations * standardDeviation_, LowerBound));
    *xTo = numbers.NiceAxisBound(mean_ + ExtentDeviations * standardDeviation_, UpperBound);
    // The highest probability is at the mode, floor(mean) (and the whole
    // number below it), within 0 .. 3 x mean.
    double highest = 0.0;
    // With mean 4 the candidates 3 and 4 tie at about 0.195. With mean 0.3 they are -1, which is
    // skipped, and 0.
    const double top = std::floor(mean_);
    for (double r : {top - 1, top}) {
        double value = 0.0;
        if (r >= 0 && r <= 3 * mean_ && GetScaledProbability(&value, r) == 0) {
            highest = std::max(highest, value);
        }
    }
    *yFrom = 0.0;
    *yTo = numbers.NiceAxisBound(ExtentHeadroom * highest, UpperBound);
}

void mvpoissondistributionobject::Draw(TDC* dc, int, int) {
    DrawBars(dc, Bars(), barshape::OPEN_BAR);
}

int mvpoissondistributionobject::HitTest(TPoint* point) {
    // Tests the same bars and shape as Draw, so that a hit matches what is on the page.
    return point != nullptr ? HitBars(*point, Bars(), barshape::OPEN_BAR) : 0;
}

// A negative mean has no distribution; at mean 0 the value at 0 is left
// undefined and every other r has probability 0.
int mvpoissondistributionobject::EvaluateY(double* out, double x) {
    // Written as a negated comparison so that a NaN mean is undefined too.
    if (x < 0 || !(mean_ >= 0)) {
        return Undefined;
    }
    if (mean_ == 0) {
        *out = 0.0;
        // Negative x has already been turned away, so this picks out x = 0 exactly.
        return x <= 0 ? Undefined : 0;
    }
    *out = mvdiscreteprobabilities::Poisson(mean_, x);
    return 0;
}

// Fills the texts before the window is made or shown, because the window works on animationTexts
// by pointer. Returns 1 once it is shown and 0 when there is no window.
int mvpoissondistributionobject::EditAnimation(TWindow* window, mvstring&) {
    animationTexts.first = mvequationstring(mvstring(mean_));
    animationTexts.first.ToInternalForm();
    animationTexts.second = mvequationstring(mvstring(step));
    animationTexts.second.ToInternalForm();
    mvparameteranimationdialog* adjust = animation_.Ensure([this] { return MakeAnimationWindow(); });
    if (adjust == nullptr) {
        return 0;
    }
    adjust->SetCaption(Text(AdjustMeanId).GetText());
    adjust->parameterName = Text(MeanNameId);
    animation_.Show(window);
    return 1;
}

// Takes the mean and the step back from the window's texts. A negative mean is ignored and the
// present one stays, while the step is taken with whatever sign it has.
void mvpoissondistributionobject::ApplyAnimationTexts() {
    const double value = mvtypedlists::LeadingNumber(animationTexts.first.View());
    if (value >= 0) {
        mean_ = value;
    }
    step = mvtypedlists::LeadingNumber(animationTexts.second.View());
}

void mvpoissondistributionobject::AdjustStep(TWindow* window, int action, double value, int) {
    switch (action) {
    case ANIMATE_STEP_UP:
        mean_ += step;
        break;
    case ANIMATE_STEP_DOWN:
        // The mean may reach 0 but not pass it: 4 less a step of 1 gives 3, while 0.5 less 1 would
        // give -0.5, so the typed values are applied instead.
        if (mean_ - step >= 0) {
            mean_ -= step;
        } else {
            ApplyAnimationTexts();
        }
        break;
    case ANIMATE_SET_VALUE:
        if (value >= 0) {
            mean_ = value;
        } else {
            ApplyAnimationTexts();
        }
        break;
    default:
        ApplyAnimationTexts();
        break;
    }
    // Every action ends here, so that the deviation follows the new mean.
    RecalculateAndRepaint(window);
}

void mvpoissondistributionobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // The cast turns null or an object of another type into null, which clears the link.
        // Indexes other than 0 and 1 are ignored.
        binomial_ = dynamic_cast<mvbinomialdistributionobject*>(parent);
    } else if (index == 1) {
        fittedData_ = dynamic_cast<mvgroupeddatasetobject*>(parent);
    }
}

mvaxisobject* mvpoissondistributionobject::GetParent(int index) const {
    if (index == 0) {
        return binomial_;
    }
    return index == 1 ? fittedData_ : nullptr;
}

mvstring mvpoissondistributionobject::GetDetailsText(int flags) {
    // The grid supplies the number of decimals for the mean, so there is no text without one.
    if (grid_ == nullptr) {
        return {};
    }
    const mvstring head = mvstring(RightToLeft(flags) ? u"\u0628\u0648(" : u"Poi(") +
                          mvstring(mean_, grid_->precision) + mvstring(u")");
    return ComposeDetailsText(head, flags, mode_ == MODE_FITTED);
}

mvstring mvpoissondistributionobject::GetTableOfValues(double, double, double) {
    if (grid_ == nullptr) {
        return {};
    }
    const int rows = TableRows();
    // Any distribution among the dependants brings up the comparison table. The normal looked up
    // for it may be null, and its column is then left empty.
    for (mvaxisobject* dependant : Dependants()) {
        if (dynamic_cast<mvdistributionbaseobject*>(dependant) != nullptr) {
            return ComparisonTable(FindDependant(TYPE_NORMAL));
        }
    }
    return ProbabilityTable(0, rows - 1, rows < SmallTable);
}

// The deviation passed in does not last: Recalculate sets it to the root of the mean after
// fitting.
int mvpoissondistributionobject::FitToData(double mean, double standardDeviation, double n) {
    mvdistributionbaseobject::FitToData(mean, standardDeviation, n);
    mean_ = mean;
    return 1;
}

// Inversion of the cumulative distribution from P(0) = exp(-mean); where
// that underflows, the quantile of u (the same smallest k whose cumulative
// probability reaches u).
double mvpoissondistributionobject::GetRandomValue() {
    const double u = UniformRandom();
    if (!(mean_ > 0)) {
        return 0.0;
    }
    double cumulative = std::exp(-mean_);
    // Happens for means above about 708.4. A start value below the smallest normal double has lost
    // digits, and every later term would inherit the error.
    if (cumulative < DBL_MIN) {
        return mvdiscreteprobabilities::PoissonQuantile(mean_, u);
    }
    if (u <= cumulative) {
        return 0.0;
    }
    double term = cumulative;
    int k = 0;
    // Each term comes from the one before, P(k) = P(k-1) * mean / k. With mean 4 and u = 0.2 the
    // sums run 0.018, 0.092, 0.238, so the result is 2. The test on term ends the loop if the
    // terms shrink to 0 while rounding still holds the sum below u.
    while (u >= cumulative && term > 0) {
        ++k;
        term = term * mean_ / k;
        cumulative += term;
    }
    // A sum that stopped short of u has no k to offer, so the quantile function decides.
    return u < cumulative ? k : mvdiscreteprobabilities::PoissonQuantile(mean_, u);
}

double mvpoissondistributionobject::GetRangeMin() const {
    return std::max(0.0, mean_ - RangeDeviations * standardDeviation_);
}

// New operations

void mvpoissondistributionobject::SetMode(int32_t newMode) {
    mode_ = newMode;
    if (newMode == MODE_ENTERED) {
        flags_ |= FLAG_ANIMATABLE;
    } else {
        flags_ &= ~FLAG_ANIMATABLE;
    }
    // Fits at once, so that GetMean already returns the data's mean when FitClicked reads it.
    if (newMode == MODE_FITTED) {
        Recalculate();
    }
}

int mvpoissondistributionobject::TableRows() const {
    // The 1.0 counts the row r = 0, so the last row is the whole part of the mean plus
    // TableDeviations deviations. Mean 0 gives one row.
    return mvTruncateToInt(TableDeviations * standardDeviation_ + mean_ + 1.0);
}

// Helpers

// Rows r, Poi(λ) and the normal dependant's density at r.
mvstring mvpoissondistributionobject::ComparisonTable(mvaxisobject* normal) {
    const mvstring separator = ListSeparator();
    mvstring text = TableTitle();
    if (IsRightToLeftInterface()) {
        text += mvstring(u"\u0631\t\u0628\u0648(\u03BB\u200F)\t\u0637(\u03BB\u200F") + separator +
                mvstring(u" \u03BB\u200F)\r\n");
    } else {
        text += mvstring(u"r\tPoi(\u03BB)\tN(\u03BB") + separator + mvstring(u" \u03BB)\r\n");
    }
    const int rows = TableRows();
    bool omitted = false;
    for (int r = 0; r < rows; ++r) {
        double probability = 0.0;
        // Skips an r without a value, such as r = 0 at mean 0.
        if (EvaluateY(&probability, r) != 0) {
            continue;
        }
        // Only tables of SmallTable rows or more drop their tiny probabilities; omitted tells
        // EndTable that rows are missing.
        if (probability < ListedProbability && rows >= SmallTable) {
            omitted = true;
            continue;
        }
        text += mvstring(r) + mvstring(u"\t") + TableNumber(probability);
        double density = 0.0;
        if (normal != nullptr && normal->EvaluateY(&density, r) == 0) {
            text += mvstring(u"\t") + PlainTableNumber(density);
        }
        text += mvstring(u"\r\n");
    }
    EndTable(text, omitted);
    return text;
}

mvparameteranimationdialog* mvpoissondistributionobject::MakeAnimationWindow() {
    return new mvparameteranimationdialog(this, nullptr, &animationTexts);
}

// The dialog

mvpoissondistributiondialog::mvpoissondistributiondialog(mvpoissondistributionobject& distribution,
                                                         TWindow* parent, mvtransfer* transfer,
                                                         TModule* module)
    : mvdialog(parent, ResourceId, module), distribution_(distribution),
      meanEdit_(new mvequationeditcontrol(this, MeanId, mvdistributionbaseobject::TextLimit)),
      fit_(new TCheckBox(this, FitId)) {
    // OWL copies the buffer to and from the controls in the order they were created, so the
    // members meanEdit_ and fit_ must keep the order of the fields in mvtransfer. The parent
    // window deletes both controls.
    SetTransferBuffer(transfer);
}

void mvpoissondistributiondialog::SetupWindow() {
    // Has to come first: it creates the control windows and fills them from the buffer, and the
    // check box is read below.
    mvdialog::SetupWindow();
    meanEdit_->SetFocus();
    meanEdit_->SetSelection(0, -1);
    // Fitting is offered only when a data set is linked.
    fit_->EnableWindow(distribution_.GetFittedData() != nullptr);
    meanEdit_->EnableWindow(fit_->GetCheck() != BST_CHECKED);
}

void mvpoissondistributiondialog::FitClicked() {
    const bool fitted = fit_->GetCheck() == BST_CHECKED;
    distribution_.SetMode(fitted ? mvdistributionbaseobject::MODE_FITTED
                                 : mvdistributionbaseobject::MODE_ENTERED);
    // Shows the mean that SetMode has just fitted. Unchecking leaves this number in the box as the
    // start for typing.
    if (fitted) {
        meanEdit_->SetWindowText(mvstring(distribution_.GetMean()).GetText());
    }
    meanEdit_->EnableWindow(!fitted);
}

// Persistence
//
// Record, version 2:
//   word32 1, the mvdistributionbaseobject record (which holds the mean)
//   double step, word32 mode
//   the animation window: word32 1 and its record, or word32 0 (version 2)
// Version 1 has no window word.

void mvpoissondistributionobject::Streamer::Write(opstream& os) const {
    const mvpoissondistributionobject& d = *GetObject();
    // Read takes the fields in this same order, so a change here needs a new version and a
    // matching branch there.
    WriteBaseObject<mvdistributionbaseobject>(&d, os);
    os.writeDouble(d.step);
    os.writeWord32(static_cast<uint32_t>(d.mode_));
    d.animation_.Write(os);
}

int mvpoissondistributionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvpoissondistributionobject& d = *GetObject();
    if (ReadBaseObject<mvdistributionbaseobject>(&d, is) != PS_OK) {
        return is.result();
    }
    // Both values go into locals first, so a stream that fails here leaves the step and mode as
    // they were.
    const double step = is.readDouble();
    const auto mode = static_cast<int32_t>(is.readWord32());
    if (!is.good()) {
        return is.result();
    }
    d.step = step;
    // A stored mode outside the known range, such as 7, becomes MODE_ENTERED.
    d.mode_ = mode >= MODE_ENTERED && mode <= MODE_FITTED ? mode : MODE_ENTERED;
    // Sets the flag by the rule of SetMode, which is not called because it would recalculate a
    // fitted distribution in the middle of the read.
    d.flags_ = d.mode_ == MODE_ENTERED ? d.flags_ | FLAG_ANIMATABLE : d.flags_ & ~FLAG_ANIMATABLE;
    if (classVersion >= 2) {
        d.animation_.Read(is, [&d] { return d.MakeAnimationWindow(); });
    }
    return is.result();
}

REGISTER_STREAMABLE(mvpoissondistributionobject);
REGISTER_OBJECT_TYPE(mvpoissondistributionobject, mvpoissondistributionobject::TypeId);
