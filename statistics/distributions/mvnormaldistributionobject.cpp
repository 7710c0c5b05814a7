/*
 * Keeps a normal curve whose mean and variance are typed, taken from a binomial or Poisson parent,
 * or fitted to grouped data, with mode_ choosing the source. Recalculate refreshes the values from
 * that source, derives standardDeviation_ from variance and drops the curve samples. Because
 * variance is the master value, code that sets a deviation must set the variance too, or the next
 * Recalculate brings the old one back. The edit dialog works on texts in a transfer record, except
 * that its fit box changes the distribution directly. The animation window acts through
 * ApplyAnimationTexts and AdjustStep.
 */
#include "statistics/distributions/mvnormaldistributionobject.h"

#include <cmath>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/random.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvtypedlists.h"
#include "statistics/diagrams/mvdiagramsupport.h"
#include "statistics/distributions/mvbinomialdistributionobject.h"
#include "statistics/distributions/mvpoissondistributionobject.h"

namespace {

// The generator's values run from 0 to 32767.
constexpr double NormalGeneratorScale = 0.000030517578125; // 1 / 32768
// Number of steps into which GetRandomValue divides its range of z.
constexpr double NormalMillionths = 1000000.0;
// Random z runs over [-SampledDeviations, SampledDeviations).
constexpr double SampledDeviations = 4.0;
// Strings.
constexpr int FitToDataId = 16305; // "Fit to Data"
constexpr int ScaledById = 16306;  // "Scaled by n"

mvequationstring Typed(double value) {
    return mvequationstring(mvstring(value));
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvnormaldistributiondialog, mvdialog)
    EV_BN_CLICKED(mvnormaldistributiondialog::ByDeviationId, UpdateControls),
    EV_BN_CLICKED(mvnormaldistributiondialog::ByVarianceId, UpdateControls),
    EV_BN_CLICKED(mvnormaldistributiondialog::FitId, FitToDataClicked),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvnormaldistributionobject::mvnormaldistributionobject() {
    continuous_ = 1;
    // Matches the initial MODE_ENTERED, the one mode in which SetMode leaves this flag set.
    flags_ |= FLAG_ANIMATABLE;
}

mvnormaldistributionobject::mvnormaldistributionobject(StreamableInit)
    : mvdistributionbaseobject(streamableInit) {
    continuous_ = 1;
}

mvnormaldistributionobject::~mvnormaldistributionobject() {
    // The window points at this object and at animationTransfer, so its slot is reset before
    // either goes away.
    animation_.Reset();
}

// Overridden operations

mvstring mvnormaldistributionobject::GetName() const {
    return Text(NameStringId);
}

// An approximation is a density of probability (n is 1), a fitted normal
// takes n from its data set; a typed one keeps the n that the page's "Fit
// to Data Set" gave it, as the mean and deviation it gave.
void mvnormaldistributionobject::Recalculate() {
    if (mode_ == MODE_APPROXIMATION) {
        scaleCount_ = 1;
    }
    if (mode_ == MODE_APPROXIMATION && approximated_ != nullptr) {
        // The cast gives access to n and p: n = 20 and p = 0.25 give mean 5 and variance 3.75. A
        // Poisson parent needs only its mean, which must already be up to date. With another kind
        // of parent, or none, the last mean and variance stay.
        if (const auto* binomial = dynamic_cast<mvbinomialdistributionobject*>(approximated_)) {
            mean_ = binomial->n * binomial->p;
            variance = mean_ * (1.0 - binomial->p);
        } else if (approximated_->GetTypeId() == TYPE_POISSON) {
            mean_ = approximated_->GetMean();
            variance = mean_;
        }
    } else if (mode_ == MODE_FITTED) {
        FitTo(fittedData_);
    }
    // Comes after the branches so that it uses the variance they leave. A negative or NaN variance
    // gives a deviation of 0 instead of a NaN root.
    standardDeviation_ = variance >= 0 ? std::sqrt(variance) : 0.0;
    // The stored samples belong to the old mean and variance, so the curve must be sampled afresh.
    samples_.clear();
}

int mvnormaldistributionobject::Edit(TWindow* parent, mvstring&) {
    if (mode_ == MODE_APPROXIMATION) {
        return IDCANCEL;
    }
    // Brings the deviation into line with variance first, so that the dialog opens with two texts
    // that agree.
    standardDeviation_ = variance >= 0 ? std::sqrt(variance) : 0.0;
    mvnormaldistributiondialog::mvtransfer transfer;
    transfer.mean = Typed(mean_);
    transfer.deviation = Typed(standardDeviation_);
    transfer.variance = Typed(variance);
    transfer.fit = mode_ == MODE_FITTED ? 1 : 0;
    mvnormaldistributiondialog dialog(*this, parent, &transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    EvaluateTypedInto(transfer.mean, mean_);
    // Only the quantity chosen by the radio buttons is read. A typed deviation of 3 stores
    // variance 9 here, while a typed variance of 9 leaves standardDeviation_ as it was until
    // Recalculate takes the root.
    if (transfer.byDeviation != 0) {
        if (EvaluateTypedInto(transfer.deviation, standardDeviation_)) {
            variance = standardDeviation_ * standardDeviation_;
        }
    } else {
        EvaluateTypedInto(transfer.variance, variance);
    }
    // In fitted mode the next Recalculate calls FitTo again, so the numbers read above are not the
    // final word.
    SetMode(transfer.fit != 0 ? MODE_FITTED : MODE_ENTERED);
    samples_.clear();
    return IDOK;
}

void mvnormaldistributionobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    const mvnumericutilities numbers;
    *xFrom = numbers.NiceAxisBound(mean_ - ExtentDeviations * standardDeviation_, LowerBound);
    *xTo = numbers.NiceAxisBound(mean_ + ExtentDeviations * standardDeviation_, UpperBound);
    *yFrom = 0.0;
    double top = 0.0;
    // The density peaks at the mean, so its height there, times the scale count and some headroom,
    // bounds the y axis. If the density is undefined, yTo keeps the caller's value.
    if (EvaluateY(&top, mean_) == 0) {
        *yTo = numbers.NiceAxisBound(scaleCount_ * ExtentHeadroom * top, UpperBound);
    }
}

void mvnormaldistributionobject::Draw(TDC* dc, int, int) {
    DrawCurve(dc);
}

int mvnormaldistributionobject::HitTest(TPoint* point) {
    return point != nullptr ? HitCurve(*point) : 0;
}

int mvnormaldistributionobject::EvaluateY(double* out, double x) {
    // The negated test also catches a NaN variance. The result is the plain density; scaling by
    // the count happens elsewhere, as in GetExtent.
    if (!(variance > 0)) {
        *out = 0.0;
        return Undefined;
    }
    *out = NormalDensity(x);
    return 0;
}

int mvnormaldistributionobject::EditAnimation(TWindow* window, mvstring&) {
    TComboBoxData& names = animationTransfer.names;
    names.Clear();
    names.AddString(Mu, true);
    names.AddString(Sigma, false);
    // The parameter is set back to μ to agree with the entry selected above and with the mean
    // placed in the value text.
    animatedParameter = mvstring(Mu);
    animationTransfer.valueText = Typed(mean_);
    animationTransfer.valueText.ToInternalForm();
    animationTransfer.stepText = Typed(step);
    animationTransfer.stepText.ToInternalForm();
    if (animation_.Ensure([this] { return MakeAnimationWindow(); }) == nullptr) {
        return 0;
    }
    animation_.Show(window);
    return 1;
}

void mvnormaldistributionobject::ApplyAnimationTexts() {
    // The selection is applied before the value, since it decides whether the number goes to the
    // mean or to the deviation. With nothing selected the earlier parameter stays.
    const std::u16string& selected = animationTransfer.names.GetSelection();
    if (!selected.empty()) {
        animatedParameter = mvstring(std::u16string_view(selected).substr(0, 1));
    }
    const double value = mvtypedlists::LeadingNumber(animationTransfer.valueText.View());
    if (AnimatesMean()) {
        mean_ = value;
    } else if (animatedParameter == mvstring(Sigma)) {
        SetStandardDeviation(value);
    }
    step = mvtypedlists::LeadingNumber(animationTransfer.stepText.View());
}

void mvnormaldistributionobject::AdjustStep(TWindow* window, int action, double value, int) {
    // Read once for the three direct actions. The default branch does not use it, because
    // ApplyAnimationTexts may change the parameter and looks it up again.
    const bool animatesMean = AnimatesMean();
    switch (action) {
    case ANIMATE_STEP_UP:
        if (animatesMean) {
            mean_ += step;
        } else {
            SetStandardDeviation(standardDeviation_ + step);
        }
        break;
    case ANIMATE_STEP_DOWN:
        if (animatesMean) {
            mean_ -= step;
        } else {
            // A step below zero is refused, not cut to zero: from 0.5 with a step of 1 the result
            // would be -0.5, so the deviation stays 0.5. The mean has no such limit.
            SetStandardDeviation(standardDeviation_ - step);
        }
        break;
    case ANIMATE_SET_VALUE:
        if (animatesMean) {
            mean_ = value;
        } else {
            SetStandardDeviation(value);
        }
        break;
    default:
        ApplyAnimationTexts();
        break;
    }
    samples_.clear();
    RecalculateAndRepaint(window);
}

void mvnormaldistributionobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A null parent or one of another type makes the cast null, which clears the link. Indexes
        // other than 0 and 1 are ignored.
        approximated_ = dynamic_cast<mvdistributionbaseobject*>(parent);
    } else if (index == 1) {
        fittedData_ = dynamic_cast<mvgroupeddatasetobject*>(parent);
    }
}

mvaxisobject* mvnormaldistributionobject::GetParent(int index) const {
    if (index == 0) {
        return approximated_;
    }
    return index == 1 ? fittedData_ : nullptr;
}

mvstring mvnormaldistributionobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return {};
    }
    // The second number is the variance, written as the square of standardDeviation_, so it
    // follows the last deviation set and not a variance still waiting for Recalculate.
    mvstring text = mvstring(RightToLeft(flags) ? u"\u0637(" : u"N(") + mvstring(mean_, grid_->precision) +
                    ListSeparator() + mvstring(u" ") +
                    mvstring(standardDeviation_ * standardDeviation_, grid_->precision) + mvstring(u")");
    if (mode_ == MODE_FITTED) {
        text += mvstring(u" - ") + Text(FitToDataId) + mvstring(u" - ") + Text(ScaledById);
    }
    return text;
}

int mvnormaldistributionobject::FitToData(double mean, double standardDeviation, double n) {
    mvdistributionbaseobject::FitToData(mean, standardDeviation, n);
    mean_ = mean;
    // Recalculate takes the deviation from variance, so a fit that did not store the variance
    // would be lost there.
    variance = standardDeviation * standardDeviation;
    return 1;
}

double mvnormaldistributionobject::GetRandomValue() {
    double z = 0.0;
    double u = 0.0;
    // Draws z evenly and keeps it with probability exp(-z² / 2), the normal curve scaled to a peak
    // of 1. Near z = 0 almost every draw is kept; at z = 2 only those with u below about 0.135.
    do {
        // A generator value of 16384 gives k = 500000 and so z = 0. The largest, 32767, gives k =
        // 999969 and z = 3.999752, which is why 4 itself is not reached.
        const double k = std::trunc(mvrand() * NormalMillionths * NormalGeneratorScale);
        z = 2.0 * SampledDeviations * k / NormalMillionths - SampledDeviations;
        u = UniformRandom();
    } while (std::exp(-0.5 * z * z) <= u);
    return mean_ + standardDeviation_ * z;
}

// New operations

void mvnormaldistributionobject::SetMode(int32_t newMode) {
    mode_ = newMode;
    // In the other modes the values come from a parent and Recalculate would overwrite a step, so
    // animation is offered for typed values only.
    if (newMode == MODE_ENTERED) {
        flags_ |= FLAG_ANIMATABLE;
    } else {
        flags_ &= ~FLAG_ANIMATABLE;
    }
}

// Helpers

void mvnormaldistributionobject::SetStandardDeviation(double value) {
    // Negative values and NaN are ignored. Deviation and variance change together so that
    // Recalculate gives back the same deviation.
    if (value >= 0) {
        standardDeviation_ = value;
        variance = value * value;
    }
}

mvdistributionanimationdialog* mvnormaldistributionobject::MakeAnimationWindow() {
    return new mvdistributionanimationdialog(this, nullptr, &animationTransfer);
}

// The dialog

mvnormaldistributiondialog::mvnormaldistributiondialog(mvnormaldistributionobject& distribution,
                                                       TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module), distribution_(distribution),
      meanEdit_(new mvequationeditcontrol(this, MeanId, mvdistributionbaseobject::TextLimit)),
      deviationEdit_(new mvequationeditcontrol(this, DeviationId, mvdistributionbaseobject::TextLimit)),
      varianceEdit_(new mvequationeditcontrol(this, VarianceId, mvdistributionbaseobject::TextLimit)),
      byDeviation_(new TRadioButton(this, ByDeviationId)), byVariance_(new TRadioButton(this, ByVarianceId)),
      fit_(new TCheckBox(this, FitId)) {
    // The dialog keeps using the caller's transfer record and the distribution reference, so both
    // must outlive it; in Edit they do.
    SetTransferBuffer(transfer);
}

void mvnormaldistributiondialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetRightToLeftControlFonts({ParametersGroupId, DeviationLabelId, VarianceLabelId});
    meanEdit_->SetFocus();
    meanEdit_->SetSelection(0, -1);
    // Without a data set as parent 1 there is nothing to fit, so the box cannot be clicked.
    fit_->EnableWindow(distribution_.GetParent(1) != nullptr);
    // Runs after the base call because it reads the check marks to decide which edits are open.
    UpdateControls();
}

void mvnormaldistributiondialog::UpdateControls() {
    const bool fitted = fit_->IsChecked();
    const bool byDeviation = byDeviation_->IsChecked();
    // A fit locks all three edits. Otherwise the mean is open together with one of deviation and
    // variance, so the two cannot be typed in contradiction.
    meanEdit_->EnableWindow(!fitted);
    deviationEdit_->EnableWindow(!fitted && byDeviation);
    varianceEdit_->EnableWindow(!fitted && !byDeviation);
}

// The fit acts on the distribution at once; Cancel does not undo it.
void mvnormaldistributiondialog::FitToDataClicked() {
    if (fit_->IsChecked()) {
        // The mode goes first, because Recalculate calls FitTo only in fitted mode. The edits are
        // then filled from the result, with the variance as the square of the deviation so that
        // both texts agree.
        distribution_.SetMode(mvdistributionbaseobject::MODE_FITTED);
        distribution_.Recalculate();
        const double deviation = distribution_.GetStandardDeviation();
        meanEdit_->SetWindowText(mvstring(distribution_.GetMean()).GetText());
        deviationEdit_->SetWindowText(mvstring(deviation).GetText());
        varianceEdit_->SetWindowText(mvstring(deviation * deviation).GetText());
    } else {
        // Clearing the box does not bring back the earlier numbers: the fitted mean and variance
        // stay as the starting point for typing.
        distribution_.SetMode(mvdistributionbaseobject::MODE_ENTERED);
    }
    UpdateControls();
}

// Persistence
//
// Record, version 2:
//   word32 1, the mvdistributionbaseobject record (mean, σ, scale count)
//   double variance, double step
//   the animated parameter (an embedded mvstring)
//   word32 mode
//   the animation window: word32 1 and its record, or word32 0 (version 2)
// Version 1 has no window word.

void mvnormaldistributionobject::Streamer::Write(opstream& os) const {
    const mvnormaldistributionobject& d = *GetObject();
    // Read takes the fields in exactly this order. The two parent links are not written here;
    // SetParent is what sets them.
    WriteBaseObject<mvdistributionbaseobject>(&d, os);
    os.writeDouble(d.variance);
    os.writeDouble(d.step);
    WriteEmbeddedObject(os, d.animatedParameter);
    os.writeWord32(static_cast<uint32_t>(d.mode_));
    d.animation_.Write(os);
}

int mvnormaldistributionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvnormaldistributionobject& d = *GetObject();
    if (ReadBaseObject<mvdistributionbaseobject>(&d, is) != PS_OK) {
        return is.result();
    }
    const double variance = is.readDouble();
    const double step = is.readDouble();
    if (ReadEmbeddedObject(is, d.animatedParameter) != PS_OK) {
        return is.result();
    }
    const auto mode = static_cast<int32_t>(is.readWord32());
    // Variance, step and mode wait in locals until the stream proves good, but the animated
    // parameter has by then been read straight into the object.
    if (!is.good()) {
        return is.result();
    }
    d.variance = variance;
    d.step = step;
    // An unknown stored mode falls back to typed values; a word of 0xFFFFFFFF, for example,
    // becomes -1 and fails the lower test. Going through SetMode also sets or clears the animation
    // flag to match.
    d.SetMode(mode >= MODE_ENTERED && mode <= MODE_FITTED ? mode : MODE_ENTERED);
    d.continuous_ = 1;
    d.samples_.clear();
    // Records of version 1 end before the window word, so reading it there would run into whatever
    // follows in the stream.
    if (classVersion >= 2) {
        d.animation_.Read(is, [&d] { return d.MakeAnimationWindow(); });
    }
    return is.result();
}

REGISTER_STREAMABLE(mvnormaldistributionobject);
REGISTER_OBJECT_TYPE(mvnormaldistributionobject, mvnormaldistributionobject::TypeId);
