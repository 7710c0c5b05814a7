/*
 * Evaluates a density typed as one or two formulas, integrates it and draws random values from it,
 * and runs the dialog that edits it. Text becomes evaluators in ParsePieces, Recalculate
 * integrates those into the area, mean and standard deviation, and EvaluateY then divides by that
 * area for the curve, the extent and hit tests. The order matters: new text has to be parsed
 * before it is integrated, and the area is out of date until Recalculate has run. PieceOf alone
 * decides which formula applies at an x, for evaluation, integration and sampling alike.
 */
#include "statistics/distributions/mvfofxdistributionobject.h"

#include <cmath>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvexpressionresults.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/random.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"

namespace {

// The generator's values run from 0 to 32767.
constexpr double GeneratorScale = 0.000030517578125; // 1 / 32768
constexpr double Millionths = 1000000.0;
// Steps of the scans for the highest value: of the pieces when sampling,
// of the visible x range for the extent.
constexpr int PeakSteps = 100;
// Kind of value of mvgrid::ZeroIfNegligible for an x value.
constexpr int XKind = 0;

// trunc(r × 1000000 / 32768) for the generator's next r.
double RandomMillionths() {
    // The result is a whole number from 0 to 999969, as the greatest r, 32767, gives 999969.48
    // before truncation. A value scaled by it therefore never reaches the far end of its range.
    return std::trunc(mvrand() * Millionths * GeneratorScale);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvfofxdistributiondialog, mvdialog)
    EV_BN_CLICKED(mvfofxdistributiondialog::SecondOnId, UpdateControls),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The pieces are parsed at once, so that a new distribution is usable
// before its dialog has run.
mvfofxdistributionobject::mvfofxdistributionobject() {
    continuous_ = 1;
    firstPiece.ToInternalForm();
    secondPiece.ToInternalForm();
    ParsePieces();
}

// Parses nothing: the evaluators stay unparsed until Read has the pieces. The bounds start at
// their defaults -2, 2 and 4, which is how a version 1 record ends up with c = 4.
mvfofxdistributionobject::mvfofxdistributionobject(StreamableInit)
    : mvdistributionbaseobject(streamableInit), firstPiece(streamableInit), secondPiece(streamableInit) {
    continuous_ = 1;
}

// Overridden operations

mvstring mvfofxdistributionobject::GetName() const {
    return Text(NameStringId);
}

// Works in two passes, since the moments need the area first. For x² on [-2, 2] the area is 16/3,
// the mean 0 and the mean of x² is 12.8 / (16/3) = 2.4, so the standard deviation is √2.4 ≈ 1.549.
void mvfofxdistributionobject::Recalculate() {
    TakeAngleUnit(true);
    mean_ = 0.0;
    standardDeviation_ = 0.0;
    area_ = Simpson(first_, second_, true);
    // The moments integrate |piece| / A times x and x²; A goes in as typed
    // ("%lG"), as it always has.
    const mvstring density = mvstring(u")/") + mvstring(area_) + mvstring(u"*x");
    mvevaluator moments[2][2];
    const mvequationstring* pieces[2] = {&firstPiece, &secondPiece};
    for (int piece = 0; piece < 2; ++piece) {
        const mvstring absolute = mvstring(u"ABS(") + pieces[piece]->GetInternalForm() + density;
        for (int power = 0; power < 2; ++power) {
            // The same unit as the piece evaluators use on a page, so that a trigonometric piece
            // means the same in the moments as in the area.
            moments[piece][power].SetAngleMode(grid_ != nullptr ? grid_->angleUnit : mvgrid::DEGREES, false);
            // The appended ^2 binds to the closing x only, giving ABS(f)/A*x^2, the integrand of
            // the second moment.
            moments[piece][power].Parse(power == 0 ? absolute : absolute + mvstring(u"^2"));
        }
    }
    mean_ = Simpson(moments[0][0], moments[1][0], false);
    const double variance = Simpson(moments[0][1], moments[1][1], false) - mean_ * mean_;
    // Rounding can take the variance of a very narrow shape just below 0; the standard deviation
    // then stays at the 0 set above instead of becoming NaN.
    if (variance >= 0) {
        standardDeviation_ = std::sqrt(variance);
    }
    // The samples were scaled by the previous area; once they are gone, Prepare samples the curve
    // again.
    samples_.clear();
}

// The dialog works on copies, so any result but IDOK leaves the distribution as it was. After IDOK
// the evaluators match the new text, but area, mean and standard deviation still belong to the old
// one until Recalculate runs.
int mvfofxdistributionobject::Edit(TWindow* parent, mvstring&) {
    mvfofxdistributiondialog::mvtransfer transfer;
    transfer.first = firstPiece;
    transfer.lower = mvequationstring(a.GetText());
    transfer.middle = mvequationstring(b.GetText());
    transfer.secondOn = secondPieceOn != 0 ? 1 : 0;
    transfer.second = secondPiece;
    transfer.upper = mvequationstring(c.GetText());
    mvfofxdistributiondialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result < 0 ? IDCANCEL : result;
    }
    firstPiece = transfer.first;
    a.SetText(transfer.lower);
    b.SetText(transfer.middle);
    secondPiece = transfer.second;
    c.SetText(transfer.upper);
    // Keeps b ≤ c by raising c, in value and text: b = 2 with c = 1 becomes c = 2, which leaves
    // the second piece an empty range.
    if (c.GetValue() < b.GetValue()) {
        c.SetValue(b.GetValue());
        c.SetText(b.GetText());
    }
    secondPieceOn = transfer.secondOn != 0 ? 1 : 0;
    ParsePieces();
    samples_.clear();
    return IDOK;
}

void mvfofxdistributionobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    const mvnumericutilities numbers;
    *xFrom = numbers.NiceAxisBound(mean_ - ExtentDeviations * standardDeviation_, LowerBound);
    *xTo = numbers.NiceAxisBound(mean_ + ExtentDeviations * standardDeviation_, UpperBound);
    *yFrom = 0.0;
    // Without a page there is no visible range to scan, and *yTo keeps the caller's value.
    if (grid_ == nullptr) {
        return;
    }
    // Counted steps: a zero-width range gives one look, not an endless one.
    double highest = 0.0;
    // The peak is looked for in the page's visible x range, not over the pieces, so the height
    // follows what is on view.
    const double step = (grid_->xMax - grid_->xMin) / PeakSteps;
    for (int i = 0; i <= PeakSteps; ++i) {
        double density = 0.0;
        if (EvaluateY(&density, grid_->xMin + i * step) == 0 && (density > highest || i == 0)) {
            highest = density;
        }
    }
    *yTo = numbers.NiceAxisBound(ExtentHeadroom * highest, UpperBound);
}

void mvfofxdistributionobject::Draw(TDC* dc, int, int) {
    DrawCurve(dc);
}

int mvfofxdistributionobject::HitTest(TPoint* point) {
    return point != nullptr ? HitCurve(*point) : 0;
}

int mvfofxdistributionobject::EvaluateY(double* out, double x) {
    TakeAngleUnit(true);
    const int piece = PieceOf(x);
    // Outside the pieces the density is 0 whatever the area is; only inside them can a zero area
    // make it Undefined.
    if (piece == 0) {
        *out = 0.0;
        return 0;
    }
    double value = 0.0;
    if (const int code = (piece == 1 ? first_ : second_).Evaluate(&value, x); code != 0) {
        return code;
    }
    if (area_ == 0.0) {
        return Undefined;
    }
    *out = std::fabs(value / area_);
    return 0;
}

mvstring mvfofxdistributionobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return {};
    }
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(u": ");
    }
    // For x² on [-2, 2] this is 1 / (16/3) = 0.1875.
    const double k = area_ != 0.0 ? 1.0 / area_ : HUGE_VAL;
    return text + MeanAndVarianceText(flags, grid_->ZeroIfNegligible(mean_, XKind)) + ListSeparator() +
           mvstring(RightToLeft(flags) ? u" k\u200F=" : u" k=") + mvstring(k, grid_->precision);
}

// Draws points evenly in a box as wide as the pieces and as high as their peak, and keeps the x of
// the first one under the curve. Heights are compared unscaled, so the area serves only as a
// guard.
double mvfofxdistributionobject::GetRandomValue() {
    firstPiece.ToInternalForm();
    secondPiece.ToInternalForm();
    TakeAngleUnit(false);
    ParsePieces();
    const double low = a.GetValue();
    const double width = UpperEnd() - low;
    double highest = 0.0;
    // If the upper end lies below a, the scan makes no step, the peak stays 0 and a is returned.
    for (int i = 0; i <= PeakSteps && low + i * width / PeakSteps <= UpperEnd(); ++i) {
        double value = 0.0;
        if (AbsolutePiece(low + i * width / PeakSteps, &value) && (value > highest || i == 0)) {
            highest = value;
        }
    }
    // Nothing above 0 could ever be accepted.
    if (!(highest > 0.0) || !std::isfinite(highest) || area_ == 0.0) {
        return low;
    }
    double x = low;
    double value = 0.0;
    double y = 0.0;
    // Each try uses two generator values, x first. With x² on [-2, 2] and peak 4, r = 24576 gives
    // x = 1 and r = 4096 gives y = 0.5; 1 > 0.5, so 1 is returned. A try where the piece is 0 or
    // fails to evaluate is drawn again.
    do {
        x = low + RandomMillionths() * width / Millionths;
        y = RandomMillionths() * highest / Millionths;
    } while (!AbsolutePiece(x, &value) || !(value > y));
    return x;
}

// New operations

void mvfofxdistributionobject::ParsePieces() {
    first_.Parse(firstPiece.GetInternalForm());
    second_.Parse(secondPiece.GetInternalForm());
}

// Helpers

int mvfofxdistributionobject::PieceOf(double x) const {
    // b itself belongs to the first piece. With bounds -2, 2, 4 and the second piece on, 2 gives
    // 1, 2.5 gives 2 and 5 gives 0.
    if (x >= a.GetValue() && x <= b.GetValue()) {
        return 1;
    }
    return secondPieceOn != 0 && x > b.GetValue() && x <= c.GetValue() ? 2 : 0;
}

// *out is meaningful only when the answer is true.
bool mvfofxdistributionobject::AbsolutePiece(double x, double* out) {
    const int piece = PieceOf(x);
    if (piece == 0 || (piece == 1 ? first_ : second_).Evaluate(out, x) != 0) {
        return false;
    }
    *out = std::fabs(*out);
    return true;
}

// Takes three points per step of i, weighted 1, 4, 1, so Intervals has to be even for the last one
// to land on the upper end. With absolute set, parts below the axis add up instead of cancelling:
// x on [-2, 2] gives 4, not 0.
double mvfofxdistributionobject::Simpson(mvevaluator& onFirst, mvevaluator& onSecond, bool absolute) const {
    const double low = a.GetValue();
    const double h = (UpperEnd() - low) / Intervals;
    double sum = 0.0;
    for (int i = 0; i < Intervals; i += 2) {
        const double x = low + i * h;
        const int piece = PieceOf(x);
        if (piece == 0) {
            continue;
        }
        // All three points use this evaluator even where they straddle b. With bounds -2, 2, 4, h
        // is 0.0012 and the points 1.9984, 1.9996 and 2.0008 all go to the first piece.
        mvevaluator& evaluator = piece == 1 ? onFirst : onSecond;
        double values[3] = {};
        bool evaluated = true;
        for (int j = 0; j < 3 && evaluated; ++j) {
            evaluated = evaluator.Evaluate(&values[j], x + j * h) == 0;
            if (absolute) {
                values[j] = std::fabs(values[j]);
            }
        }
        if (evaluated) {
            sum += values[0] + 4.0 * values[1] + values[2];
        }
    }
    return h / 3.0 * sum;
}

void mvfofxdistributionobject::TakeAngleUnit(bool propagate) {
    if (grid_ != nullptr) {
        first_.SetAngleMode(grid_->angleUnit, propagate);
        second_.SetAngleMode(grid_->angleUnit, propagate);
    }
}

// The dialog

mvfofxdistributiondialog::mvfofxdistributiondialog(TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module), first_(new mvequationeditcontrol(this, FirstId)),
      second_(nullptr), upper_(nullptr), secondOn_(nullptr), transfer_(transfer) {
    // The controls are created in the order of mvtransfer's fields, because the transfer walks the
    // children in creation order; reordering one side alone would mix up the values. The parent
    // window owns them, so those not needed later are not kept.
    new mvequationeditcontrol(this, LowerId);
    new mvequationeditcontrol(this, MiddleId);
    secondOn_ = new TCheckBox(this, SecondOnId);
    second_ = new mvequationeditcontrol(this, SecondId);
    upper_ = new mvequationeditcontrol(this, UpperId, mvdistributionbaseobject::TextLimit);
    SetTransferBuffer(transfer);
}

void mvfofxdistributiondialog::SetupWindow() {
    mvdialog::SetupWindow();
    UpdateControls();
    first_->SetFocus();
}

// A failed check returns without calling the base, so the dialog stays open with the focus on the
// offending piece. The second piece is checked only when it is switched on and the first has
// passed; the bounds are not checked here.
void mvfofxdistributiondialog::CloseWindow(int retVal) {
    if (retVal != IDOK || transfer_ == nullptr) {
        mvdialog::CloseWindow(retVal);
        return;
    }
    // The checks read the transfer buffer, so the typed text has to be fetched first.
    TransferData(tdGetData);
    int constants = 0;
    int code = CheckPiece(transfer_->first, mvexpressionresults::CannotEvaluateF, &constants);
    mvequationeditcontrol* offending = first_;
    if (code == 0 && transfer_->secondOn != 0) {
        code = CheckPiece(transfer_->second, mvexpressionresults::CannotEvaluateG, &constants);
        offending = second_;
    }
    if (code == 0) {
        mvdialog::CloseWindow(retVal);
        return;
    }
    ShowError(code, constants);
    offending->SetFocus();
}

// The answer is failed or 0; the hint about unknown names travels separately in *constants, which
// each call overwrites and which counts only beside a nonzero answer.
int mvfofxdistributiondialog::CheckPiece(const mvequationstring& piece, int failed, int* constants) {
    mvevaluator scratch;
    const int parsed = scratch.Parse(piece.GetInternalForm());
    *constants =
        parsed == mvexpressionresults::ParseUnknownName ? mvexpressionresults::ConstantsInDefinition : 0;
    return parsed < mvexpressionresults::ParseOk ? failed : 0;
}

void mvfofxdistributiondialog::UpdateControls() {
    const bool on = secondOn_->IsChecked();
    second_->EnableWindow(on);
    upper_->EnableWindow(on);
}

void mvfofxdistributiondialog::ShowError(int code, int constants) {
    // Message codes are negative, and adding 65536 gives their unsigned 16-bit string id: -320
    // loads string 65216.
    mvstring text = mvstring::LoadLanguageText(65536 + code);
    if (constants != 0) {
        text += mvstring::LoadLanguageText(65536 + constants);
    }
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
    MessageBoxW(GetHandle(), text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

// Persistence
//
// Record, version 2:
//   word32 1, the mvdistributionbaseobject record
//   a, b, c: embedded mvevaluatedparameter records
//   the first and second pieces: embedded mvequationstring records
//   word32 second piece on
// Version 1 holds a and b as doubles, then the first piece and the word
// (c and the second piece keep their defaults). The evaluators parse the
// pieces read.

void mvfofxdistributionobject::Streamer::Write(opstream& os) const {
    // Read takes the fields in this same order, so a change here needs a new version there. The
    // area is not written and has to be recalculated after reading.
    const mvfofxdistributionobject& d = *GetObject();
    WriteBaseObject<mvdistributionbaseobject>(&d, os);
    WriteEmbeddedObject(os, d.a);
    WriteEmbeddedObject(os, d.b);
    WriteEmbeddedObject(os, d.c);
    WriteEmbeddedObject(os, d.firstPiece);
    WriteEmbeddedObject(os, d.secondPiece);
    os.writeWord32(static_cast<uint32_t>(d.secondPieceOn));
}

int mvfofxdistributionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvfofxdistributionobject& d = *GetObject();
    if (ReadBaseObject<mvdistributionbaseobject>(&d, is) != PS_OK) {
        return is.result();
    }
    if (classVersion == 1) {
        const double a = is.readDouble();
        const double b = is.readDouble();
        // Checked before the bounds are set, so a failed read does not put stray values into them.
        if (!is.good()) {
            return is.result();
        }
        d.a.SetValue(a);
        d.b.SetValue(b);
    } else if (ReadEmbeddedObject(is, d.a) != PS_OK || ReadEmbeddedObject(is, d.b) != PS_OK ||
               ReadEmbeddedObject(is, d.c) != PS_OK) {
        return is.result();
    }
    if (ReadEmbeddedObject(is, d.firstPiece) != PS_OK ||
        (classVersion >= 2 && ReadEmbeddedObject(is, d.secondPiece) != PS_OK)) {
        return is.result();
    }
    const auto on = is.readWord32();
    if (!is.good()) {
        return is.result();
    }
    d.secondPieceOn = on != 0 ? 1 : 0;
    // Set after the base record has been read, so the distribution stays continuous whatever that
    // record held.
    d.continuous_ = 1;
    d.ParsePieces();
    d.samples_.clear();
    return is.result();
}

REGISTER_STREAMABLE(mvfofxdistributionobject);
REGISTER_OBJECT_TYPE(mvfofxdistributionobject, mvfofxdistributionobject::TypeId);
