#include "curves2d/mvbycasesexpression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvtypeidregistration.h"
#include "curves2d/mvadaptivesampler.h"
#include "curves2d/mvcurvepen.h"
#include "curves2d/mvdirectcolumns.h"
#include "curves2d/mvsampledcurve.h"
#include "curves2d/mvyfxexpression.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpressionresults.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/symbolic/mvmirovantaparser.h"
#include "platform/win/unicode.h"
#include "scenes2d/mvgrid.h"

namespace {

// The code of a value of x that no piece holds.
constexpr int OutsidePieces = mvexpressionresults::EvaluateUndefined;
// The code of a valid sample that the drawers skip.
constexpr int32_t SkippedCode = 1;

// The boundary value of a token of the boundary text, parsed without
// constants and evaluated at x = 0: false when the token does not parse.
bool ReadBoundary(const mvstring& token, double& limit) {
    mvevaluator boundary;
    if (boundary.Parse(token) <= 0) {
        return false;
    }
    boundary.Evaluate(&limit, 0.0);
    return true;
}

// The part of text from first up to the next separator (or the end).
mvstring Field(const mvstring& text, int first, const mvstring& separator) {
    const int end = text.Find(separator, first);
    return end < 0 ? text.Mid(first, text.GetLength() - 1) : text.Mid(first, end - 1);
}

// The narrow text of a number for MathML ("%G", with a point).
std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%G", value);
    return text;
}

std::string Narrow(const mvstring& text) {
    return Utf16ToUtf8(text.View());
}

} // namespace

// Construction.

mvpiecewiseexpression::mvpiecewiseexpression() = default;

mvpiecewiseexpression::mvpiecewiseexpression(mvequation* owner, const mvstring& branchText)
    : mvexpression(owner, branchText) {}

mvpiecewiseexpression::mvpiecewiseexpression(StreamableInit)
    : mvexpression(streamableInit), options(streamableInit) {}

// Overridden operations, in slot order.

void mvpiecewiseexpression::Draw(TDC* dc, int repaint, int) {
    if (grid_ == nullptr || dc == nullptr) {
        return;
    }
    if (drawOptions_.drawingMode == mvsampledcurve::DirectMode) {
        DrawDirect(*dc, repaint);
    } else {
        mvsampledcurve(*this, samples, mvadaptivesampler::Y_OF_X).Draw(*dc, repaint);
    }
}

int mvpiecewiseexpression::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    return mvsampledcurve(*this, samples, mvadaptivesampler::Y_OF_X).HitTest(*point);
}

int mvpiecewiseexpression::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return mvyfxexpression::ConstrainToCurve(*this, snap, x, y, flags, mvadaptivesampler::Y_OF_X);
}

int mvpiecewiseexpression::Prepare(int flags) {
    if (samples.IsEmpty()) {
        const int result = Plot();
        if (result < 1) {
            return result;
        }
    }
    return mvaxisobject::Prepare(flags);
}

int mvpiecewiseexpression::Invalidate(int flags) {
    samples.Clear();
    return mvexpression::Invalidate(flags);
}

int mvpiecewiseexpression::EvaluateY(double* out, double x) {
    if (pieces == nullptr || pieceCount < 1) {
        return OutsidePieces;
    }
    int32_t found = 0;
    while (found < pieceCount && !pieces[found].Holds(x, found == pieceCount - 1)) {
        ++found;
    }
    if (found == pieceCount) {
        return OutsidePieces;
    }
    currentPiece = found;
    const int code = pieces[found].evaluator.Evaluate(out, x);
    if (grid_ != nullptr) {
        const double height = grid_->yMax - grid_->yMin;
        if (*out < grid_->yMin - WindowHeightsLimit * height ||
            *out > grid_->yMax + WindowHeightsLimit * height) {
            return mvexpressionresults::EvaluateInfinite;
        }
    }
    return code;
}

mvstring mvpiecewiseexpression::GetDetailsText(int flags) {
    if ((flags & DETAILS_MATHML) != 0) {
        return BuildMathML();
    }
    return mvexpression::GetDetailsText(flags);
}

void mvpiecewiseexpression::AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code, int32_t kind) {
    mvexpression::AttachToEquation(grid, list, code, kind);
    BuildPieces();
    PrepareEvaluator();
}

void mvpiecewiseexpression::CopyStartupOptions() {
    if (equation == nullptr) {
        return;
    }
    if (const auto* piecewise =
            dynamic_cast<const mvpiecewiseequationstartupoptions*>(equation->GetStartupOptions())) {
        options = *piecewise;
    }
}

// The window at a plain step; the sample before each inner boundary is
// skipped by the drawers, so no segment joins two pieces.
int mvpiecewiseexpression::Plot() {
    samples.Clear();
    pointCount = 0;
    if (grid_ == nullptr) {
        return 1;
    }
    const double s = grid_->xMin;
    const double f = grid_->xMax;
    const double h = (f - s) / StepsAcrossWindow;
    const double room = std::trunc((f - s + h) / h + 1.5);
    mvsamplebuffer::collector collected;
    if (!(h > 0.0) || !(room >= 1.0 && room <= mvadaptivesampler::MaxSamples) ||
        !collected.Restart(static_cast<size_t>(room))) {
        return 1;
    }
    const double index = std::trunc((GetXPosition() - s) / (f - s) * room + 0.5);
    positionIndex = std::isfinite(index) ? static_cast<int32_t>(std::clamp(index, 0.0, room)) : 0;

    const int32_t pixelLow = grid_->WorldToPixelY(grid_->yMin);
    const int32_t pixelHigh = grid_->WorldToPixelY(grid_->yMax);
    int32_t boundary = 1;
    // What the off-window rule reads of the sample before.
    bool first = true;
    int32_t previousCode = 0;
    int32_t previousPixel = 0;
    double next = s;
    double nextValue = 0.0;
    int nextCode = EvaluateY(&nextValue, next);
    for (double c = s; c < f + h && collected.GetCount() < mvadaptivesampler::MaxSamples; c += h) {
        const double k = next;
        const double y = nextValue;
        const int code = nextCode;
        next = std::min(k + h, f);
        nextCode = EvaluateY(&nextValue, next);
        int32_t kept = code;
        if (boundary < pieceCount && pieces[boundary].left <= next) {
            kept = SkippedCode;
            ++boundary;
        }
        const POINT pixel{grid_->WorldToPixelX(k), grid_->WorldToPixelY(y)};
        // Off the window with its neighbours (as the y=f(x) sampler marks it).
        if (code == 0 && !InsideWindow(y) && !InsideWindow(nextValue)) {
            const bool previousOff =
                first || previousCode == SkippedCode ||
                (previousCode >= 0 && !(pixelLow <= previousPixel && previousPixel <= pixelHigh));
            if (previousOff) {
                kept = SkippedCode;
            }
        }
        if (!collected.Add(pixel, k, kept)) {
            break;
        }
        first = false;
        previousCode = kept;
        previousPixel = pixel.y;
    }
    if (samples.Keep(collected)) {
        pointCount = samples.GetCount();
    }
    return 1;
}

int mvpiecewiseexpression::PrepareEvaluator() {
    mvexpression::PrepareEvaluator();
    int result = 1;
    for (int32_t i = 0; i < pieceCount; ++i) {
        result = pieces[i].PrepareEvaluator(grid_, constants);
    }
    return result;
}

// New operations.

void mvpiecewiseexpression::DrawPixelColumns(TDC* dc, bool full, int from, int to, int w) {
    if (dc == nullptr || grid_ == nullptr || w < 1) {
        return;
    }
    const COLORREF colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const mvcurvepen pen(*dc, colour, drawOptions_.lineThickness * 100.0, PS_ENDCAP_FLAT | PS_JOIN_BEVEL,
                         false);
    // The next column is the whole part of c + e, but at least one logical
    // unit on: a step below one unit would never move.
    const double e = static_cast<double>(w) / std::max(branchFlag, 1);
    double c = from;
    while (c <= to) {
        const double next = std::max(std::trunc(c + e), c + 1.0);
        PlotColumn(*dc, full, c, next, to);
        c = next;
    }
    SetXPosition(grid_->PixelToWorldX(c));
}

// Helpers.

void mvpiecewiseexpression::DrawDirect(TDC& dc, int repaint) {
    const int w = grid_->GetXPixel();
    if (w < 1) {
        return; // not laid out yet
    }
    const int64_t chunkWidth = int64_t{std::max(GetChunkSize(), 0)} * w;
    const int left = grid_->WorldToPixelX(grid_->xMin) - 1;
    const int right = grid_->WorldToPixelX(grid_->xMax) + 1;
    const int position = grid_->WorldToPixelX(GetXPosition());
    const mvdirectcolumns step = mvdirectcolumns::Of(
        plotState_, repaint != 0, {left, right, chunkWidth, position, position, position - w});
    if (!step.draw) {
        return;
    }
    if (step.starts) {
        SetPlotState(PLOT_PLOTTING);
    }
    if (step.finishes) {
        DrawLastMarker(dc);
    }
    DrawPixelColumns(&dc, step.full, step.from, step.to, w);
    if (grid_->WorldToPixelX(GetXPosition()) >= right) {
        SetPlotState(PLOT_COMPLETE);
    }
}

// The pieces' texts follow the "=" of the branch text, one between each two
// list separators; the boundary values come from the options' text, the
// value of token i being the left limit of piece i and the right limit of
// the one before, and the rest of the text after the n-th separator the
// right limit of the last piece. A token that does not parse leaves its
// limits at 0.
void mvpiecewiseexpression::BuildPieces() {
    mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    if (separator.IsEmpty()) {
        separator = mvstring(u",");
    }
    pieceCount = 0;
    const int32_t count = 1 + GetText().CountOccurrences(separator);
    pieces.reset(new (std::nothrow) mvpiecewisesubexpression[static_cast<size_t>(count)]);
    if (pieces == nullptr) {
        return;
    }
    pieceCount = count;
    mvequationstring typedBoundaries(options.boundaryText);
    typedBoundaries.ToInternalForm();
    const mvstring boundaries = typedBoundaries.GetInternalForm();
    const int width = separator.GetLength();
    int p = GetText().Find(mvstring(u"="), 0);
    int token = 0; // where the next boundary token starts; -1 when there is none
    for (int32_t i = 0; i < count; ++i) {
        pieces[i].text = Field(GetText(), p + 1, separator);
        const int nextPiece = GetText().Find(separator, p + 1);
        p = nextPiece < 0 ? GetText().GetLength() : nextPiece + width - 1;
        if (token < 0) {
            continue;
        }
        double limit = 0.0;
        if (ReadBoundary(Field(boundaries, token, separator), limit)) {
            pieces[i].left = limit;
            if (i > 0) {
                pieces[i - 1].right = limit;
            }
        }
        const int nextToken = boundaries.Find(separator, token);
        token = nextToken < 0 ? -1 : nextToken + width;
    }
    double last = 0.0;
    if (token >= 0 && ReadBoundary(boundaries.Mid(token, boundaries.GetLength() - 1), last)) {
        pieces[count - 1].right = last;
    }
}

// A column without a value, or whose point and the last one both lie off
// the window, moves the head marker to the x axis; any other column goes on
// from the last point, with a line unless the last column had no value or
// belonged to another piece.
void mvpiecewiseexpression::PlotColumn(TDC& dc, bool full, double c, double next, int to) {
    const int leftPixel = grid_->WorldToPixelX(grid_->xMin);
    const bool markerShown = next < grid_->WorldToPixelX(grid_->xMax);
    const double x = grid_->PixelToWorldX(c);
    double y = 0.0;
    const bool valid = EvaluateY(&y, x) == 0;
    const TPoint onAxis(grid_->WorldToPixelX(x), grid_->WorldToPixelY(grid_->GetXAxisY()));
    if (!valid || (!InsideWindow(y) && !InsideWindow(lastY))) {
        if (!valid) {
            lastInvalid = 1;
            if (!full) {
                ShowStatusText(mvsampledcurve::PlottingText(*this, x, y, false, mvadaptivesampler::Y_OF_X),
                               false);
            }
        }
        if (!full) {
            if (c != leftPixel) {
                DrawLastMarker(dc);
            }
            if (markerShown) {
                TPoint marker = onAxis;
                DrawPointMarker(dc, marker, false);
                offWindow = 1;
            }
        }
        dc.MoveTo(onAxis);
    } else {
        const TPoint point(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
        if (c > leftPixel) {
            if (!full) {
                DrawLastMarker(dc);
                ShowStatusText(mvsampledcurve::PlottingText(*this, x, y, true, mvadaptivesampler::Y_OF_X),
                               false);
            }
            if (lastInvalid != 0 || previousPiece != currentPiece) {
                dc.MoveTo(point);
            } else {
                dc.MoveTo(grid_->WorldToPixelX(lastX), grid_->WorldToPixelY(lastY));
                dc.LineTo(point);
            }
        } else {
            dc.MoveTo(point);
        }
        if (!full && (markerShown || c <= leftPixel)) {
            DrawMarker(dc, x, y);
        }
        offWindow = 0;
    }
    // The end of a partial drawing keeps its head marker.
    if (full && valid && next > to && markerShown) {
        DrawMarker(dc, x, y);
    }
    if (valid) {
        lastInvalid = 0;
    }
    lastX = x;
    lastY = y;
    previousPiece = currentPiece;
}

void mvpiecewiseexpression::DrawLastMarker(TDC& dc) {
    DrawMarker(dc, lastX, offWindow != 0 ? grid_->GetXAxisY() : lastY);
}

void mvpiecewiseexpression::DrawMarker(TDC& dc, double x, double y) {
    TPoint point(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
    DrawPointMarker(dc, point, false);
}

bool mvpiecewiseexpression::InsideWindow(double y) const {
    return y >= grid_->yMin && y <= grid_->yMax;
}

// y = piecewise(piece(formula, left <= (x < right)) ...), the last piece's
// interval closed on the right. A piece the symbolic parser cannot read
// leaves the whole text empty.
mvstring mvpiecewiseexpression::BuildMathML() const {
    using namespace MathML;
    MathematicalObjects::mvstandardobjects standardObjects;
    MathematicalObjects::mvuserobjects userObjects;
    userObjects.AddStandardMirovantaObjects();
    Parsing::mvmirovantaparser parser(standardObjects, userObjects);
    try {
        std::vector<mvmathmlexpression> entries;
        for (int32_t i = 0; i < pieceCount; ++i) {
            const mvpiecewisesubexpression& piece = pieces[i];
            mvstring lower = piece.GetText();
            lower.MakeLowerAscii();
            const std::u16string_view typed = lower.View();
            const mvmathmlexpression formula =
                parser.ParseExpressionOrEquation(std::u16string(typed.begin(), typed.end()))
                    .MathMLExpression();
            const bool last = i == pieceCount - 1;
            const mvmathmlexpression interval = MakeComplexMathMLExpression(
                "apply", {MakeEmptyElementMathMLExpression("leq"),
                          MakeSimpleMathMLExpression("cn", NumberText(piece.left)),
                          MakeComplexMathMLExpression(
                              "apply", {MakeEmptyElementMathMLExpression(last ? "leq" : "lt"),
                                        MakeSimpleMathMLExpression("ci", Narrow(GetXName())),
                                        MakeSimpleMathMLExpression("cn", NumberText(piece.right))})});
            entries.push_back(MakeComplexMathMLExpression("piece", {formula, interval}));
        }
        const mvmathmlexpression whole = MakeComplexMathMLExpression(
            "apply",
            {MakeEmptyElementMathMLExpression("eq"), MakeSimpleMathMLExpression("ci", Narrow(GetYName())),
             MakeComplexMathMLExpression("piecewise", std::move(entries))});
        std::ostringstream printed;
        whole.Print(printed, 1);
        return mvstring(std::u16string_view(Utf8ToUtf16(printed.str())));
    } catch (const Parsing::mvparsingfailureexception&) {
        return mvstring();
    }
}

// Persistence
//
// Record, version 1: word32 2 (the version of the mvexpression part), then
// the mvexpression record. The pieces and the options are not stored: the
// equation copies its options in again and joining it builds the pieces.

void mvpiecewiseexpression::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvpiecewiseexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvexpression>(GetObject(), is);
}

REGISTER_STREAMABLE(mvpiecewiseexpression);
REGISTER_OBJECT_TYPE(mvpiecewiseexpression, mvpiecewiseexpression::TypeId);
REGISTER_BRANCH_CLASS(mvpiecewiseexpression, mvpiecewiseexpression::TypeId);
