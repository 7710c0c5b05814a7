/*
 * Turns a typed list of probabilities into an array whose index is the value r, and measures,
 * draws and samples that array. The text is the source: SetAxis, Edit and Read each derive the
 * array from it, and a text that fails leaves the array empty. The dialog edits a copy of the text
 * and checks it with the same static builder the object then runs on it. The mean and deviation
 * come from a separate pass over the array in Recalculate, and GetExtent reads them, so
 * Recalculate has to follow a change of the array.
 */
#include "statistics/distributions/mvuserdefineddistributionobject.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvtypedlists.h"

namespace {

// Strings.
constexpr int DensityHeadId = 16324; // "P.d.f."
// The message of a result code N is string MessageBase + N.
constexpr int MessageBase = 65536;

} // namespace

// Construction

mvuserdefineddistributionobject::mvuserdefineddistributionobject() : probabilitiesText(mvstring(u"1")) {
    // The default list puts all the weight on r = 0. The array itself stays empty until one of the
    // calls that build it.
    probabilitiesText.ToInternalForm();
}

mvuserdefineddistributionobject::mvuserdefineddistributionobject(StreamableInit)
    : mvdistributionbaseobject(streamableInit), probabilitiesText(streamableInit) {}

// Overridden operations

mvstring mvuserdefineddistributionobject::GetName() const {
    return Text(NameStringId);
}

// Takes the mean as Σ r·p and the variance as Σ r²·p less the mean squared. For 0.5, 0.3, 0.2 the
// sums are 0.7 and 1.1, so the variance is 1.1 - 0.49 = 0.61. An empty array gives 0 for both.
void mvuserdefineddistributionobject::Recalculate() {
    mean_ = 0.0;
    standardDeviation_ = 0.0;
    double sum = 0.0;
    double squares = 0.0;
    for (int r = 0; r < ValueCount(); ++r) {
        sum += r * probabilities_[static_cast<size_t>(r)];
        // The cast comes first so that r * r is a product of doubles and cannot overflow an int.
        squares += static_cast<double>(r) * r * probabilities_[static_cast<size_t>(r)];
    }
    mean_ = sum;
    const double variance = squares - sum * sum;
    // Rounding can take the difference just below 0 when nearly all the weight is on one value.
    // The root would then be NaN, so the deviation keeps its 0.
    if (variance >= 0) {
        standardDeviation_ = std::sqrt(variance);
    }
}

int mvuserdefineddistributionobject::Edit(TWindow* parent, mvstring&) {
    // The dialog writes into this copy, even for a list it rejects, so Cancel leaves the object's
    // text as it was.
    mvequationstring transfer = probabilitiesText;
    mvuserdefineddistributiondialog dialog(parent, &transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    probabilitiesText = transfer;
    probabilitiesText.ToInternalForm();
    BuildArray();
    return IDOK;
}

void mvuserdefineddistributionobject::SetAxis(mvgrid* grid) {
    mvdistributionbaseobject::SetAxis(grid);
    BuildArray();
}

void mvuserdefineddistributionobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    const mvnumericutilities numbers;
    *xFrom = std::max(0.0, numbers.NiceAxisBound(mean_ - ExtentDeviations * standardDeviation_, LowerBound));
    *xTo = numbers.NiceAxisBound(mean_ + ExtentDeviations * standardDeviation_, UpperBound);
    // With no array there is no highest bar to take: max_element would return end(). The y range
    // is left unwritten, while the x range is already set.
    if (probabilities_.empty()) {
        return;
    }
    *yFrom = 0.0;
    *yTo = numbers.NiceAxisBound(
        ExtentHeadroom * *std::max_element(probabilities_.begin(), probabilities_.end()), UpperBound);
}

void mvuserdefineddistributionobject::Draw(TDC* dc, int, int) {
    DrawBars(dc, VisibleBars(0, ValueCount() - 1, false), barshape::OPEN_BAR);
}

int mvuserdefineddistributionobject::HitTest(TPoint* point) {
    return point != nullptr ? HitBars(*point, VisibleBars(0, ValueCount() - 1, false), barshape::OPEN_BAR)
                            : 0;
}

int mvuserdefineddistributionobject::EvaluateY(double* out, double x) {
    if (probabilities_.empty()) {
        return Undefined;
    }
    // The test comes before the cast because -0.5 would truncate to 0, and it is negated so that
    // NaN fails too. With three values, 2.9 gives P(2) and 3 is outside.
    if (!(x >= 0 && x < ValueCount())) {
        *out = 0.0;
        return Undefined;
    }
    *out = probabilities_[static_cast<size_t>(x)];
    return 0;
}

mvstring mvuserdefineddistributionobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return {};
    }
    return Text(DensityHeadId) + mvstring(u" ") + MeanAndVarianceText(flags);
}

mvstring mvuserdefineddistributionobject::GetTableOfValues(double, double, double) {
    return ProbabilityTable(0, ValueCount() - 1, ValueCount() < SmallTable);
}

double mvuserdefineddistributionobject::GetRandomValue() {
    if (probabilities_.empty()) {
        return 0.0;
    }
    // Walks up the cumulative sum until it passes u. With 0.5, 0.3, 0.2 and u = 0.6, the sum 0.5
    // is passed over, 0.8 exceeds u, and the result is 1. The >= skips a first value of
    // probability 0 when u is 0, and the bound on r returns the last value if rounding leaves the
    // total at or below u.
    const double u = UniformRandom();
    int r = 0;
    double sum = probabilities_[0];
    while (u >= sum && r + 1 < ValueCount()) {
        ++r;
        sum += probabilities_[static_cast<size_t>(r)];
    }
    return r;
}

// New operations

int mvuserdefineddistributionobject::BuildProbabilities(const mvequationstring& text,
                                                        std::vector<double>& probabilities) {
    // Cleared before anything can fail and filled only by the move at the end, so each error
    // return leaves the caller an empty list.
    probabilities.clear();
    mvequationstring typed = text;
    typed.ToInternalForm();
    const mvstring internal = typed.GetInternalForm();
    const mvstring separator = ListSeparator();
    const std::vector<std::u16string_view> entries = mvtypedlists::SplitAt(internal.View(), separator.View());
    std::vector<double> built;
    try {
        // Room for the entries and the final value is taken at once, so the push_backs below never
        // reallocate outside the try.
        built.reserve(entries.size() + 1);
    } catch (const std::bad_alloc&) {
        return NO_MEMORY;
    }
    double sum = 0.0;
    for (const std::u16string_view entry : entries) {
        double value = 0.0;
        mvevaluator evaluator;
        if (evaluator.Parse(mvstring(entry)) > 0) {
            evaluator.Evaluate(&value, 0.0);
        }
        // Negated so that an expression giving NaN is rejected along with values outside the
        // range.
        if (!(value >= 0 && value <= 1)) {
            return OUTSIDE_ZERO_TO_ONE;
        }
        sum += value;
        built.push_back(value);
    }
    if (sum > 1.0 + SumTolerance) {
        return SUM_ABOVE_ONE;
    }
    // Entries 0.5 and 0.3 get a final 0.2. A sum within the tolerance above 1 gets 0 instead of a
    // negative probability. The value is added even when it is 0, so the array is one longer than
    // the list.
    built.push_back(std::max(0.0, 1.0 - sum));
    probabilities = std::move(built);
    return BUILT;
}

int mvuserdefineddistributionobject::BuildArray() {
    return BuildProbabilities(probabilitiesText, probabilities_);
}

// The dialog

mvuserdefineddistributiondialog::mvuserdefineddistributiondialog(TWindow* parent, mvequationstring* transfer,
                                                                 TModule* module)
    : mvdialog(parent, ResourceId, module), edit_(new mvequationeditcontrol(this, ProbabilitiesId)),
      transfer_(transfer) {
    edit_->entryMode = mvequationeditcontrol::ENTRY_PLAIN_TEXT;
    SetTransferBuffer(transfer);
}

void mvuserdefineddistributiondialog::SetupWindow() {
    mvdialog::SetupWindow();
    edit_->SetFocus();
}

void mvuserdefineddistributiondialog::CloseWindow(int retVal) {
    if (retVal != IDOK) {
        mvdialog::CloseWindow(retVal);
        return;
    }
    // The typed text has to reach the transfer buffer first, as the check below reads it from
    // there.
    TransferData(tdGetData);
    std::vector<double> probabilities;
    const int code = mvuserdefineddistributionobject::BuildProbabilities(*transfer_, probabilities);
    if (code == mvuserdefineddistributionobject::BUILT) {
        mvdialog::CloseWindow(retVal);
        return;
    }
    // The codes are negative, so the messages lie below the base: -231 loads string 65305.
    const mvstring text = mvstring::LoadLanguageText(MessageBase + code);
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
    MessageBoxW(GetHandle(), text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
    if (code != mvuserdefineddistributionobject::NO_MEMORY) {
        edit_->SetFocus();
    }
}

// Persistence
//
// Record, version 1:
//   word32 1, the mvdistributionbaseobject record
//   the probabilities text (an embedded mvequationstring: typed, internal)
// The array is built again from the text.

void mvuserdefineddistributionobject::Streamer::Write(opstream& os) const {
    const mvuserdefineddistributionobject& d = *GetObject();
    WriteBaseObject<mvdistributionbaseobject>(&d, os);
    WriteEmbeddedObject(os, d.probabilitiesText);
}

int mvuserdefineddistributionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvuserdefineddistributionobject& d = *GetObject();
    if (ReadBaseObject<mvdistributionbaseobject>(&d, is) != PS_OK ||
        ReadEmbeddedObject(is, d.probabilitiesText) != PS_OK) {
        return is.result();
    }
    // The result is not passed on: a stored text that fails leaves the array empty but does not
    // make the read fail.
    d.BuildArray();
    return is.result();
}

REGISTER_STREAMABLE(mvuserdefineddistributionobject);
REGISTER_OBJECT_TYPE(mvuserdefineddistributionobject, mvuserdefineddistributionobject::TypeId);
