/*
 * Fits a polynomial to the parent points and offers the result as a curve and as text. Recalculate
 * does the fitting and leaves behind the fitted degree, three texts and the parsed function;
 * EvaluateY and GetDetailsText only read these. Prepare builds the sampled curve when there is
 * none and Invalidate frees it, so samples of an earlier fit stay in use until Invalidate has run.
 * Edit and the stream reader set just the order, which takes effect at the next Recalculate.
 */
#include "objects2d/calculus/mvbestfitpolynomialobject.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/mvrecordbounds.h"
#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "curves2d/mvcurves2dresults.h"
#include "objects2d/calculus/mvpolynomialfit.h"
#include "objects2d/calculus/mvpolynomialtext.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvstraightline.h"
#include "platform/mvlib/Polynomial.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvbestfitpolynomialdialog.h"

REGISTER_OBJECT_TYPE(mvbestfitpolynomialobject, mvbestfitpolynomialobject::TypeId);

namespace {

// The value at six significant digits, as a "%lG" text holds it.
double SixDigits(double value) {
    // Six significant digits with sign, point and exponent, as in -1.23457e-308, fit easily in 32
    // characters.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    // Starting from the value itself means that a text which cannot be read back returns the
    // number unrounded.
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

// The whole number the text starts with; 0 when it starts with no digit.
int32_t LeadingWholeNumber(const WCHAR* text) {
    int64_t value = 0;
    // The 64-bit total stops growing once it reaches INT32_MAX, so it cannot overflow before the
    // clamp below: "99999999999" stops after ten digits and gives 2147483647. "3x" gives 3 and
    // "-2" gives 0, since the minus sign is no digit.
    for (const WCHAR* c = text; *c >= u'0' && *c <= u'9' && value < INT32_MAX; ++c) {
        value = value * 10 + (*c - u'0');
    }
    return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

// The factorised form of the polynomial, or the empty text.
mvstring Factorised(const std::vector<double>& coefficients) {
    const Polynomial polynomial(coefficients.data(), static_cast<int>(coefficients.size()) - 1);
    if (polynomial.is_valid() == 0) {
        return mvstring();
    }
    // The first call, without a buffer, only supplies the length; the extra element leaves room
    // for a terminator.
    std::vector<WCHAR> buffer(static_cast<size_t>(polynomial.get_factorised_string(nullptr, 0)) + 1);
    const int length = polynomial.get_factorised_string(buffer.data(), u'x');
    return mvstring(buffer.data(), length);
}

} // namespace

// Construction

mvbestfitpolynomialobject::mvbestfitpolynomialobject() {
    // The formulas parsed later are written in x, so both constructors must set this name; an
    // object read from a stream goes through the other one.
    function_.SetMainVariableName(mvstring(u"x"));
}

mvbestfitpolynomialobject::mvbestfitpolynomialobject(StreamableInit) : mvaxisobject(streamableInit) {
    function_.SetMainVariableName(mvstring(u"x"));
}

mvbestfitpolynomialobject::~mvbestfitpolynomialobject() = default;

// Overridden operations

mvstring mvbestfitpolynomialobject::GetName() const {
    // The name follows the chosen order, not the fitted degree: a quadratic that could only be
    // fitted as a line keeps its name.
    switch (order_) {
    case 1:
        return mvstring::LoadLanguageText(StraightLineStringId);
    case 2:
        return mvstring::LoadLanguageText(QuadraticStringId);
    case 3:
        return mvstring::LoadLanguageText(CubicStringId);
    default:
        return mvstring::LoadLanguageText(PolynomialStringId);
    }
}

void mvbestfitpolynomialobject::Recalculate() {
    if (grid_ == nullptr) {
        return;
    }
    std::vector<std::pair<double, double>> pairs;
    for (const mvcursor* point : points_) {
        pairs.emplace_back(point->GetXParameter().GetValue(), point->GetYParameter().GetValue());
    }
    const mvpolynomialfit fit(order_, pairs);
    // Clearing the texts before the fit is checked keeps a failed fit from showing the previous
    // equation.
    formula_ = display_ = factorised_ = mvstring();
    fittedDegree_ = fit.IsFitted() ? fit.degree : -1;
    if (fittedDegree_ < 0) {
        // Parsing the empty text drops the old polynomial from the evaluator too.
        function_.Parse(mvstring());
        return;
    }
    std::vector<double> coefficients;
    std::vector<double> shown;
    std::vector<double> sixDigits;
    for (int i = 0; i <= fittedDegree_; ++i) {
        const double c = *fit.coefficients.At(i);
        coefficients.push_back(c);
        // Negligible coefficients become zero in the shown and factorised forms only; the
        // evaluated formula keeps them.
        shown.push_back(grid_->ZeroIfNegligible(c, mvgrid::KIND_Y));
        // Rounding removes small fitting noise before factorising: 0.49999999 becomes 0.5.
        sixDigits.push_back(SixDigits(shown.back()));
    }
    const int precision = grid_->precision;
    formula_ = PolynomialFormula(coefficients, [](double c) { return mvstring(c); });
    display_ = PolynomialFormula(shown, [precision](double c) { return mvstring(c, precision); });
    factorised_ = Factorised(sixDigits);
    // The evaluator gets this formula rather than the display text, so changing the page's
    // precision does not alter the curve.
    function_.Parse(formula_);
}

int mvbestfitpolynomialobject::Edit(TWindow* parent, mvstring&) {
    mvbestfitpolynomialdialog::mvtransfer transfer;
    const mvstring order(static_cast<int>(order_));
    // The copy stops one character short of the field's length, leaving the last place for a
    // terminator.
    std::copy_n(order.View().data(),
                std::min<size_t>(order.View().size(), mvbestfitpolynomialdialog::TextLength - 1),
                transfer.order);
    mvbestfitpolynomialdialog dialog(parent, &transfer);
    dialog.lowestOrder = 1;
    // A polynomial through n points needs a degree of at most n - 1, so four points offer orders
    // up to 3, and twenty are held to 10.
    dialog.highestOrder = std::min(GetParentCount() - 1, MaxDialogOrder);
    const int result = dialog.Execute();
    if (result == IDOK) {
        order_ = LeadingWholeNumber(transfer.order);
    }
    return result;
}

int mvbestfitpolynomialobject::Prepare(int flags) {
    if (!curve_.IsBuilt()) {
        const int result = curve_.Build(*this, grid_);
        // A result below 1 goes straight back to the caller, and the base class is not prepared.
        if (result < 1) {
            return result;
        }
    }
    return mvaxisobject::Prepare(flags);
}

int mvbestfitpolynomialobject::Invalidate(int flags) {
    curve_.Free();
    return mvaxisobject::Invalidate(flags);
}

void mvbestfitpolynomialobject::Draw(TDC* dc, int, int) {
    if (dc != nullptr) {
        curve_.Draw(*dc, *this, grid_);
    }
}

int mvbestfitpolynomialobject::HitTest(TPoint* point) {
    return point != nullptr ? curve_.HitTest(grid_, *point) : 0;
}

int mvbestfitpolynomialobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return mvsampledfunction::Constrain(*this, snap, x, y, flags);
}

int mvbestfitpolynomialobject::EvaluateY(double* out, double x) {
    // Without a fit the output is still set, to zero, so callers must use the result code to tell
    // this from a real zero of the curve.
    if (fittedDegree_ < 0) {
        *out = 0.0;
        return mvcurves2dresults::NoSnap;
    }
    return function_.Evaluate(out, x);
}

void mvbestfitpolynomialobject::SetParent(mvaxisobject* parent, int) {
    // A null or an object of another kind fails the cast and is ignored. Duplicates are not
    // filtered, so a point added twice enters the fit twice.
    if (auto* point = dynamic_cast<mvcursor*>(parent)) {
        points_.push_back(point);
    }
}

void mvbestfitpolynomialobject::RemoveParent(mvaxisobject* parent, int) {
    // Every entry for this object goes, whatever the index says, and later points move down, which
    // changes their GetParent indices.
    points_.erase(std::remove(points_.begin(), points_.end(), parent), points_.end());
}

mvaxisobject* mvbestfitpolynomialobject::GetParent(int index) const {
    return index >= 0 && index < GetParentCount() ? points_[static_cast<size_t>(index)] : nullptr;
}

mvstring mvbestfitpolynomialobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    mvstring equation;
    if (fittedDegree_ >= 0) {
        equation = PolynomialEquation(display_, flags);
    }
    // Recalculate empties this text when a fit fails, so the arrow never follows a missing
    // equation.
    if (!factorised_.IsEmpty()) {
        equation += mvstring(u" \u21D2 ") + TidyPolynomialText(factorised_);
    }
    return DetailsPrefix(GetName(), flags) + equation + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Persistence
//
// Record, version 1: word32 4 and the mvaxisobject part (the points as its
// parents, in order; reading them appends them again), then word32 the
// order (above MaxDialogOrder, the dialog's limit, it fails the read). The
// fit and its texts are not stored: the next recalculation makes them
// again.

void mvbestfitpolynomialobject::Streamer::Write(opstream& os) const {
    const mvbestfitpolynomialobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    os.writeWord32(static_cast<uint32_t>(object.order_));
}

int mvbestfitpolynomialobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // The version is checked before anything is read, so an unknown record leaves the object
    // unchanged.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvbestfitpolynomialobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    // The order must be read after the base part, matching Write; the stream's result reports a
    // failure here.
    object.order_ = mvReadCountUpTo(is, MaxDialogOrder);
    return is.result();
}

REGISTER_STREAMABLE(mvbestfitpolynomialobject);
