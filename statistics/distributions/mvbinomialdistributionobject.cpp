/*
 * Models a binomial distribution whose n and p are typed in a dialog, fitted to a grouped data
 * set, or stepped by an animation window. Recalculate runs the fit when the mode asks for one and
 * then derives mean_ and standardDeviation_, which GetExtent reads, so it has to follow a change
 * of n or p. Bars and tables build on EvaluateY, and the tables also take in a normal or Poisson
 * dependant. The mode and FLAG_ANIMATABLE are kept opposite: a fitted distribution cannot be
 * animated. The streamer at the end restores that pairing from the stored mode.
 */
#include "statistics/distributions/mvbinomialdistributionobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvtypedlists.h"
#include "statistics/diagrams/mvdiagramsupport.h"
#include "statistics/distributions/mvdiscreteprobabilities.h"

namespace {

// Steps of p land on whole multiples of the step within this part of it.
constexpr double SnapPart = 100000000.0;
// Tables of this many trials or fewer list every row.
constexpr int SmallTrials = 20;
// Simpson's rule over [r - 0.5, r + 0.5] for the normal approximation.
constexpr int SimpsonIntervals = 30;
// The animated parameter's name is at most this long.
constexpr size_t NameLimit = 3;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvbinomialdistributiondialog, mvdialog)
    EV_BN_CLICKED(mvbinomialdistributiondialog::FitId, FitClicked),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvbinomialdistributionobject::mvbinomialdistributionobject() {
    // A new distribution starts in MODE_ENTERED, where n and p are free to be stepped; SetFitted
    // clears the flag again.
    flags_ |= FLAG_ANIMATABLE;
}

// Leaves FLAG_ANIMATABLE alone, because Streamer::Read sets or clears it once the mode is known.
mvbinomialdistributionobject::mvbinomialdistributionobject(StreamableInit)
    : mvdistributionbaseobject(streamableInit) {}

// The animation window is built with this object and a pointer to animationTransfer, so the slot
// is reset while both still exist.
mvbinomialdistributionobject::~mvbinomialdistributionobject() {
    animation_.Reset();
}

// Overridden operations

mvstring mvbinomialdistributionobject::GetName() const {
    return Text(NameStringId);
}

void mvbinomialdistributionobject::Recalculate() {
    // Set before the fit, so that without one the bars stand for plain probabilities.
    scaleCount_ = 1;
    if (mode == MODE_FITTED) {
        FitTo(fittedData_);
    }
    // Comes after the fit so that it uses the fitted n and p. The mean is np and the variance np(1
    // - p): n = 10 and p = 0.5 give 5 and the square root of 2.5, about 1.58. A NaN p fails the
    // test and gives zeros.
    if (p > 0) {
        mean_ = p * n;
        standardDeviation_ = std::sqrt(mean_ * (1.0 - p));
    } else {
        mean_ = 0.0;
        standardDeviation_ = 0.0;
    }
}

int mvbinomialdistributionobject::Edit(TWindow* parent, mvstring&) {
    mvbinomialdistributiondialog::mvtransfer transfer;
    transfer.texts.first = mvequationstring(mvstring(static_cast<int>(n)));
    transfer.texts.second = mvequationstring(mvstring(p));
    transfer.fit = mode == MODE_FITTED ? 1 : 0;
    mvbinomialdistributiondialog dialog(*this, parent, &transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return IDCANCEL;
    }
    // Text that yields no positive whole number makes n 0, a distribution without trials.
    const int typedN = mvtypedlists::LeadingInteger(transfer.texts.first.View());
    n = typedN > 0 ? typedN : 0;
    double typedP = p;
    // p is typed as an expression; if it cannot be evaluated the old p stays. A result outside the
    // range is pulled to the nearer end, so 1.3 becomes 1.
    if (EvaluateTypedInto(transfer.texts.second, typedP)) {
        p = std::clamp(typedP, 0.0, 1.0);
    }
    // Follows the typed values because a fit replaces them. Without a fit this changes only the
    // mode and the flag, and the mean and deviation wait for the next Recalculate.
    SetFitted(transfer.fit != 0);
    return IDOK;
}

void mvbinomialdistributionobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    const mvnumericutilities numbers;
    // The spread is usable only for p strictly between 0 and 1. At p = 0 the one bar stands at 0,
    // and at p = 1 it stands at n, so fixed windows of ten units are used: n = 10 gives 5 to 15.
    if (p > 0 && p < 1) {
        *xFrom = numbers.NiceAxisBound(mean_ - ExtentDeviations * standardDeviation_, LowerBound);
        *xTo = numbers.NiceAxisBound(mean_ + ExtentDeviations * standardDeviation_, UpperBound);
    } else if (p == 0) {
        *xFrom = 0.0;
        *xTo = 10.0;
    } else {
        *xFrom = n - 5.0;
        *xTo = n + 5.0;
    }
    double highest = 0.0;
    if (p > 0 && p < 1) {
        // The mode of the binomial is its highest value.
        const double top = std::floor((n + 1) * p);
        // The neighbours are tried as well because the product may round across a whole number,
        // and two values can tie: n = 9 and p = 0.5 give top = 5, with 4 equally likely. The range
        // test drops candidates such as -1, which arises when top is 0.
        for (double r : {top - 1, top, top + 1}) {
            double value = 0.0;
            if (r >= 0 && r <= n && GetScaledProbability(&value, r) == 0) {
                highest = std::max(highest, value);
            }
        }
    } else {
        // One outcome is certain here, so its bar has probability 1 times the scale count.
        highest = scaleCount_;
    }
    *yFrom = 0.0;
    *yTo = numbers.NiceAxisBound(ExtentHeadroom * highest, UpperBound);
}

void mvbinomialdistributionobject::Draw(TDC* dc, int, int) {
    DrawBars(dc, VisibleBars(0, n, true), barshape::LINE);
}

// Tests the same bars, in the same shape, that Draw paints; the two calls must stay alike for
// clicks to match the picture.
int mvbinomialdistributionobject::HitTest(TPoint* point) {
    return point != nullptr ? HitBars(*point, VisibleBars(0, n, true), barshape::LINE) : 0;
}

int mvbinomialdistributionobject::EvaluateY(double* out, double x) {
    if (p > 0 && p < 1) {
        if (x < 0) {
            return Undefined;
        }
        *out = mvdiscreteprobabilities::Binomial(n, p, x);
        return 0;
    }
    // x is truncated for this case, so with n = 10 an x of 10.7 still counts as 10, while the p =
    // 0 case below needs x to be exactly 0.
    if (p == 1) {
        *out = std::trunc(x) == n ? 1.0 : 0.0;
        return 0;
    }
    if (p == 0) {
        *out = x == 0 ? 1.0 : 0.0;
        return 0;
    }
    // Reached only when p is NaN or outside [0, 1].
    return Undefined;
}

int mvbinomialdistributionobject::EditAnimation(TWindow* window, mvstring&) {
    // The transfer is filled before the window is ensured, because a window made here is given a
    // pointer to it.
    TComboBoxData& names = animationTransfer.names;
    names.Clear();
    names.AddString(u"n", AnimatesN());
    names.AddString(u"p", !AnimatesN());
    animationTransfer.valueText = mvequationstring(AnimatesN() ? mvstring(static_cast<int>(n)) : mvstring(p));
    animationTransfer.valueText.ToInternalForm();
    animationTransfer.stepText = mvequationstring(mvstring(step));
    animationTransfer.stepText.ToInternalForm();
    if (animation_.Ensure([this] { return MakeAnimationWindow(); }) == nullptr) {
        return 0;
    }
    animation_.Show(window);
    return 1;
}

void mvbinomialdistributionobject::ApplyAnimationTexts() {
    // The name is settled first, since AnimatesN then decides whether the typed value goes to n or
    // to p. With nothing selected the former parameter stays.
    const std::u16string& selected = animationTransfer.names.GetSelection();
    if (!selected.empty()) {
        animatedParameter = mvstring(std::u16string_view(selected).substr(0, NameLimit));
    }
    const double value = mvtypedlists::LeadingNumber(animationTransfer.valueText.View());
    if (AnimatesN()) {
        // The upper limit is 2 to the power 31: converting a larger double to int32_t is
        // undefined. Fractions are cut off, so 7.9 gives 7.
        if (value > 0 && value < 2147483648.0) {
            n = static_cast<int32_t>(value);
        }
    } else if (animatedParameter == mvstring(u"p") && value >= 0 && value <= 1) {
        p = value;
    }
    step = mvtypedlists::LeadingNumber(animationTransfer.stepText.View());
}

void mvbinomialdistributionobject::AdjustStep(TWindow* window, int action, double value, int) {
    const mvnumericutilities numbers;
    // Scales with the step, so a step of 0.1 gives 0.000000001. Repeated binary additions drift
    // (0.1 + 0.2 is not exactly 0.3), and snapping keeps such residue out of p.
    const double snap = step / SnapPart;
    const bool animatesN = AnimatesN();
    // Values not above 0 or too large for int32_t are ignored and n stays: stepping down by 1 from
    // n = 1 leaves 1. A fractional result is truncated, so 10 + 1.5 gives 11.
    const auto setN = [this](double v) {
        if (v > 0 && v < 2147483648.0) {
            n = static_cast<int32_t>(v);
        }
    };
    switch (action) {
    case ANIMATE_STEP_UP:
        // A step that would carry p past 1 is dropped, not cut short: p = 0.95 with a step of 0.1
        // stays 0.95. Stepping down treats 0 likewise.
        if (animatesN) {
            setN(n + step);
        } else if (p + step <= 1) {
            p = numbers.SnapToInteger(p + step, snap);
        }
        break;
    case ANIMATE_STEP_DOWN:
        if (animatesN) {
            setN(n - step);
        } else if (p - step >= 0) {
            p = numbers.SnapToInteger(p - step, snap);
        }
        break;
    case ANIMATE_SET_VALUE:
        if (animatesN) {
            setN(value);
        } else if (value >= 0 && value <= 1) {
            p = numbers.SnapToInteger(value, snap);
        }
        break;
    default:
        // Any other action takes the name, value and step afresh from the window's texts.
        ApplyAnimationTexts();
        break;
    }
    RecalculateAndRepaint(window);
}

double mvbinomialdistributionobject::GetValue(int) {
    return AnimatesN() ? n : p;
}

int mvbinomialdistributionobject::GetParameterFlags(int) {
    return AnimatesN() ? PARAMETER_WHOLE_NUMBERS : 0;
}

void mvbinomialdistributionobject::SetParent(mvaxisobject* parent, int) {
    // A parent of another type, or null, leaves the distribution without data to fit.
    fittedData_ = dynamic_cast<mvgroupeddatasetobject*>(parent);
}

mvaxisobject* mvbinomialdistributionobject::GetParent(int) const {
    return fittedData_;
}

mvstring mvbinomialdistributionobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return {};
    }
    const mvstring head = mvstring(RightToLeft(flags) ? u"\u062B(" : u"B(") + mvstring(n, grid_->precision) +
                          ListSeparator() + mvstring(u" ") + mvstring(p) + mvstring(u")");
    return ComposeDetailsText(head, flags, mode == MODE_FITTED);
}

mvstring mvbinomialdistributionobject::GetTableOfValues(double, double, double) {
    if (grid_ == nullptr) {
        return {};
    }
    // The range arguments are unused, as the rows are the whole numbers from 0 to n. One dependant
    // of either type is enough for the comparison table.
    mvaxisobject* normal = FindDependant(TYPE_NORMAL);
    mvaxisobject* poisson = FindDependant(TYPE_POISSON);
    if (normal == nullptr && poisson == nullptr) {
        return ProbabilityTable(0, n, n < SmallTrials);
    }
    return ComparisonTable(normal, poisson);
}

int mvbinomialdistributionobject::FitToData(double mean, double standardDeviation, double count) {
    mvdistributionbaseobject::FitToData(mean, standardDeviation, count);
    // With mean np and variance np(1 - p), variance / mean is 1 - p. A mean of 4 and a variance of
    // 2.4 give p = 0.4 and then n = 4 / 0.4 = 10.
    const double fittedP = 1.0 - standardDeviation * standardDeviation / mean;
    // Written as a negated range so that NaN is refused too, as when mean and deviation are both
    // 0.
    if (!(fittedP >= 0 && fittedP <= 1)) {
        return 0;
    }
    p = fittedP;
    const double fittedN = std::trunc(mean / fittedP + 0.5);
    // Also catches p = 0, which arises when the variance equals the mean: the division then gives
    // infinity.
    if (!(fittedN >= 0 && fittedN < 2147483648.0)) {
        return 0;
    }
    n = static_cast<int32_t>(fittedN);
    return 1;
}

double mvbinomialdistributionobject::GetRandomValue() {
    int successes = 0;
    // Plays out each trial with its own random number, so the cost grows with n; n = 0 gives 0.
    for (int32_t i = 0; i < n; ++i) {
        if (UniformRandom() < p) {
            ++successes;
        }
    }
    return successes;
}

// New operations

void mvbinomialdistributionobject::SetFitted(bool fitted) {
    if (fitted) {
        flags_ &= ~FLAG_ANIMATABLE;
        // The mode must be set before Recalculate, which fits only in MODE_FITTED.
        mode = MODE_FITTED;
        Recalculate();
    } else {
        // n and p keep their last values, so a former fit becomes the starting point for typing or
        // stepping.
        flags_ |= FLAG_ANIMATABLE;
        mode = MODE_ENTERED;
    }
}

// Helpers

// Rows r, B(n, p) and, for the dependants there are, the normal's
// probability of [r - 0.5, r + 0.5] and the Poisson's P(r).
mvstring mvbinomialdistributionobject::ComparisonTable(mvaxisobject* normal, mvaxisobject* poisson) {
    const bool rightToLeft = IsRightToLeftInterface();
    const mvstring separator = ListSeparator();
    mvstring text = TableTitle();
    text += rightToLeft ? mvstring(u"\u0631\t\u062B(\u0646") + separator + mvstring(u" \u0644)")
                        : mvstring(u"r\tB(n") + separator + mvstring(u" p)");
    // The headings go normal first, then Poisson, and the cells of each row below must keep that
    // order.
    if (normal != nullptr) {
        text += rightToLeft
                    ? mvstring(u"\t\u0637(\u0646\u0644") + separator + mvstring(u" \u0646\u0644(1-\u0644))")
                    : mvstring(u"\tN(np") + separator + mvstring(u" npq)");
    }
    if (poisson != nullptr) {
        text += mvstring(rightToLeft ? u"\t\u0628\u0648(\u0646\u0644)" : u"\tPoi(np)");
    }
    text += mvstring(u"\r\n");
    bool omitted = false;
    constexpr double width = 1.0 / SimpsonIntervals;
    for (int32_t r = 0; r <= n && r >= 0; ++r) {
        double probability = 0.0;
        if (EvaluateY(&probability, r) != 0) {
            continue;
        }
        // Unlikely rows are left out only in long tables; EndTable is told when that happened.
        if (probability < ListedProbability && n > SmallTrials) {
            omitted = true;
            continue;
        }
        text += mvstring(static_cast<int>(r)) + mvstring(u"\t") + TableNumber(probability);
        if (normal != nullptr) {
            double sum = 0.0;
            // A whole number r is matched to the normal's area from r - 0.5 to r + 0.5, for
            // example 2.5 to 3.5 for r = 3. Each pass adds one pair of intervals weighted 1, 4, 1,
            // and width / 3 scales the total afterwards. A pair with an undefined point adds
            // nothing.
            for (int i = 0; i < SimpsonIntervals; i += 2) {
                const double x = r - 0.5 + i * width;
                double f0 = 0.0, f1 = 0.0, f2 = 0.0;
                if (normal->EvaluateY(&f0, x) == 0 && normal->EvaluateY(&f1, x + width) == 0 &&
                    normal->EvaluateY(&f2, x + 2 * width) == 0) {
                    sum += f0 + 4 * f1 + f2;
                }
            }
            text += mvstring(u"\t") + PlainTableNumber(sum * (width / 3.0));
        }
        // An undefined Poisson value leaves its cell out; being the last column, it shifts no
        // other.
        double approximation = 0.0;
        if (poisson != nullptr && poisson->EvaluateY(&approximation, r) == 0) {
            text += mvstring(u"\t") + PlainTableNumber(approximation);
        }
        text += mvstring(u"\r\n");
    }
    EndTable(text, omitted);
    return text;
}

// Shared by EditAnimation and Streamer::Read, so a restored window is bound to the same transfer
// as a fresh one.
mvdistributionanimationdialog* mvbinomialdistributionobject::MakeAnimationWindow() {
    return new mvdistributionanimationdialog(this, nullptr, &animationTransfer);
}

// The dialog

mvbinomialdistributiondialog::mvbinomialdistributiondialog(mvbinomialdistributionobject& distribution,
                                                           TWindow* parent, mvtransfer* transfer,
                                                           TModule* module)
    : mvdialog(parent, ResourceId, module), distribution_(distribution),
      nEdit_(new mvequationeditcontrol(this, NId, mvdistributionbaseobject::TextLimit)),
      pEdit_(new mvequationeditcontrol(this, PId, mvdistributionbaseobject::TextLimit)),
      fit_(new TCheckBox(this, FitId)) {
    // OWL moves the buffer's data control by control in creation order, so the controls must be
    // created in the order of mvtransfer's fields: n, p, fit.
    SetTransferBuffer(transfer);
}

void mvbinomialdistributiondialog::SetupWindow() {
    // Runs first because the lines below need the controls' windows to exist, and EnableEdits
    // reads the check box.
    mvdialog::SetupWindow();
    nEdit_->SetFocus();
    nEdit_->SetSelection(0, -1);
    fit_->EnableWindow(distribution_.GetFittedData() != nullptr);
    EnableEdits();
}

void mvbinomialdistributiondialog::FitClicked() {
    const bool fitted = fit_->GetCheck() == BST_CHECKED;
    // Fits at once when checked, so the n and p shown next are already the fitted ones. Unchecking
    // leaves the texts as they are, ready to be edited.
    distribution_.SetFitted(fitted);
    if (fitted) {
        nEdit_->SetWindowText(mvstring(static_cast<int>(distribution_.n)).GetText());
        pEdit_->SetWindowText(mvstring(distribution_.p).GetText());
    }
    EnableEdits();
}

void mvbinomialdistributiondialog::EnableEdits() {
    // While the fit is on, n and p come from the data and typing is blocked.
    const bool typed = fit_->GetCheck() != BST_CHECKED;
    nEdit_->EnableWindow(typed);
    pEdit_->EnableWindow(typed);
}

// Persistence
//
// Record, version 3:
//   word32 1, the mvdistributionbaseobject record
//   word32 n, double p, double step
//   the animated parameter (an embedded mvstring)
//   word32 mode                                  (version 2 and later)
//   the animation window: word32 1 and its record, or word32 0 (version 3)
// Versions 1 and 2 read what they have and keep the defaults of the rest.

void mvbinomialdistributionobject::Streamer::Write(opstream& os) const {
    const mvbinomialdistributionobject& d = *GetObject();
    // The order and widths here must match Read; a changed record needs a new version and a branch
    // there.
    WriteBaseObject<mvdistributionbaseobject>(&d, os);
    os.writeWord32(static_cast<uint32_t>(d.n));
    os.writeDouble(d.p);
    os.writeDouble(d.step);
    WriteEmbeddedObject(os, d.animatedParameter);
    os.writeWord32(static_cast<uint32_t>(d.mode));
    d.animation_.Write(os);
}

int mvbinomialdistributionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvbinomialdistributionobject& d = *GetObject();
    if (ReadBaseObject<mvdistributionbaseobject>(&d, is) != PS_OK) {
        return is.result();
    }
    // Held in locals until the stream proves good, so a short record does not leave half-read
    // numbers in the object.
    const auto n = static_cast<int32_t>(is.readWord32());
    const double p = is.readDouble();
    const double step = is.readDouble();
    if (ReadEmbeddedObject(is, d.animatedParameter) != PS_OK) {
        return is.result();
    }
    const auto mode = classVersion >= 2 ? static_cast<int32_t>(is.readWord32()) : MODE_ENTERED;
    if (!is.good()) {
        return is.result();
    }
    // n counts trials; p is a probability (the dialog and fits keep it so).
    d.n = std::max(0, n);
    // NaN fails both comparisons and so becomes 0.5 as well.
    d.p = p >= 0 && p <= 1 ? p : 0.5;
    d.step = step;
    d.mode = mode == MODE_FITTED ? MODE_FITTED : MODE_ENTERED;
    // Derived from the mode rather than taken from the base record, so the flag and the mode agree
    // after loading.
    d.flags_ = d.mode == MODE_FITTED ? d.flags_ & ~FLAG_ANIMATABLE : d.flags_ | FLAG_ANIMATABLE;
    if (classVersion >= 3) {
        // Comes last, when the parameters a restored window works on are already in place.
        d.animation_.Read(is, [&d] { return d.MakeAnimationWindow(); });
    }
    return is.result();
}

REGISTER_STREAMABLE(mvbinomialdistributionobject);
REGISTER_OBJECT_TYPE(mvbinomialdistributionobject, mvbinomialdistributionobject::TypeId);
