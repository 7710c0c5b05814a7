/*
 * Plots y' = f(x, y) as a solution curve through a start point or, where IsSlopeField holds, as a
 * field of short slope segments. HeunStep integrates the curve, stepping in x where it is flat and
 * in y where it is steep. Plot stores the points as records through ComputeStep, while DrawStep
 * integrates straight onto the page. Both advance the same x, y, dx, dy and steppingInY, so
 * ResetToStart must run before a curve is begun again. Slopes come from EvaluateSlope, which needs
 * PrepareEvaluator to have run.
 */
#include "curves2d/mvfirstorderdifferentialexpression.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "curves2d/mvcurvepen.h"
#include "curves2d/mvdifferentialcurve.h"
#include "curves2d/mvparametercurve.h"
#include "curves2d/mvrunpainter.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationtext.h"
#include "expressions/mvsecondaryterm.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

using curve = mvdifferentialcurve;

// The text of the formula after "y'=".
constexpr int FormulaStart = 3;
// The automatic steps: this fraction of the window's ranges.
constexpr double AutomaticStepDivisions = 200.0;
// A failed slope nudges the point by this fraction of a step.
constexpr double NudgeFraction = 0.1;
// The half length of a slope-field segment: this fraction of the window's
// width plus height in logical units.
constexpr double SegmentDivisions = 250.0;
// The slope field's pen is half transparent in plot mode 2.
constexpr BYTE SlopeFieldAlpha = 127;

double Sign(double value) {
    return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
}

} // namespace

// Overridden operations, in slot order.

void mvfirstorderdifferentialexpression::AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code,
                                                          int32_t kind) {
    mvexpression::AttachToEquation(grid, list, code, kind);
    if (grid_ == nullptr || IsSlopeField()) {
        return;
    }
    // In mode Point each solution branch starts from point 0; otherwise the branch with index 3
    // takes point 2, and so on.
    const int number = options.startPointMode == mvdestartupoptions::MODE_POINT ? 0 : GetBranchIndex() - 1;
    const mvpoint start = options.GetStartPoint(number);
    x0 = start.x;
    y0 = start.y;
    // The steps in use come first, because ResetToStart copies them into dx and dy.
    UpdateSteps();
    ResetToStart();
}

int mvfirstorderdifferentialexpression::Plot() {
    if (grid_ == nullptr) {
        return 1;
    }
    if (IsSlopeField()) {
        PlotSlopeField();
    } else {
        PlotSolution();
    }
    return 1;
}

int mvfirstorderdifferentialexpression::PrepareEvaluator() {
    mvexpression::PrepareEvaluator();
    evaluator.SetMainVariableName(mvstring(u"x"));
    // The term is added once; preparing again finds the one already there. Keeping the pointer in
    // yTerm_ lets EvaluateSlope set y without a search by name.
    if (evaluator.FindSecondaryTerm(mvstring(u"y")) == nullptr) {
        evaluator.AddSecondaryTerm(mvstring(u"y"), 0.0);
    }
    yTerm_ = evaluator.FindSecondaryTerm(mvstring(u"y"));
    return evaluator.Parse(mvequationtext::TextFrom(GetText(), FormulaStart));
}

// New operations.

int mvfirstorderdifferentialexpression::EvaluateSlope(double* slope, double atX, double atY) {
    if (yTerm_ == nullptr) {
        *slope = 0.0;
        return curve::NoValueCode;
    }
    // Evaluate takes only x, so y has to be in its term beforehand. The value stays there until
    // the next call, which is why no caller may count on the term's earlier value.
    yTerm_->SetValue(atY);
    return evaluator.Evaluate(slope, atX);
}

void mvfirstorderdifferentialexpression::UpdateSteps() {
    if (grid_ == nullptr) {
        return;
    }
    // An automatic step follows the window: for x from -10 to 10 it is 20 / 200 = 0.1. It has to
    // be worked out again when the window's ranges change, as PlotSolution does before each plot.
    xStepInUse = (options.flags & mvfirstorderdestartupoptions::FLAG_AUTO_X_STEP) != 0
                     ? (grid_->xMax - grid_->xMin) / AutomaticStepDivisions
                     : options.xStep;
    yStepInUse = (options.flags & mvfirstorderdestartupoptions::FLAG_AUTO_Y_STEP) != 0
                     ? (grid_->yMax - grid_->yMin) / AutomaticStepDivisions
                     : options.yStep;
}

void mvfirstorderdifferentialexpression::ResetToStart() {
    x = x0;
    y = y0;
    steppingInY = 0;
    stepCounter = 0;
    // The sign of the steps carries the direction, so direction and the steps in use must be set
    // before this is called. xStepInUse and yStepInUse themselves keep their sign, and the closing
    // tests use them as distances.
    dx = direction == BACKWARD ? -xStepInUse : xStepInUse;
    dy = direction == BACKWARD ? -yStepInUse : yStepInUse;
}

bool mvfirstorderdifferentialexpression::ComputeStep() {
    mvvalidatedfirstorderdevalues record;
    // The point and its codes were worked out by the previous call. Computing one point ahead
    // gives MarkOffWindow the following neighbour that it needs to judge the present record.
    if (stepCounter >= 1) {
        x = nextX_;
        y = nextY_;
        record.firstCode = nextXCode_;
        record.secondCode = nextYCode_;
    }
    record.first = x;
    record.second = y;
    record.screenX = grid_->WorldToPixelX(x);
    record.screenY = grid_->WorldToPixelY(y);
    // Taken before HeunStep can change the axis or the sign, so the record holds the step that led
    // to this point; the first record holds the x step set by ResetToStart.
    record.step = steppingInY != 0 ? dy : dx;
    record.steppingInY = steppingInY;

    nextXCode_ = curve::ValidCode;
    nextYCode_ = curve::ValidCode;
    double s = 0.0;
    if (EvaluateSlope(&s, x, y) != 0) {
        // The pass stays at this point: every later record repeats it.
        nextXCode_ = nextYCode_ = curve::NoValueCode;
        nextX_ = x;
        nextY_ = y;
    } else {
        // HeunStep may change steppingInY, so it has to finish before the axis is read below. Its
        // code goes to the coordinate that is corrected: x when stepping in y, y when stepping in
        // x.
        const int uncorrected = HeunStep(s, nextX_, nextY_);
        (steppingInY != 0 ? nextXCode_ : nextYCode_) = uncorrected;
    }

    bool proceed = true;
    // MarkOffWindow stands first because it also marks the record, which must happen whether or
    // not the curve stops off the window.
    if (curve::MarkOffWindow(*grid_, record, records, stepCounter == 0, nextX_, nextY_) && StopsOffScreen()) {
        stoppedOffScreen_ = true;
        proceed = false;
    }
    // A closed curve ends when it comes back within half a step of its start on both axes, for
    // instance within 0.05 for steps of 0.1. The first two points are left out, as they lie near
    // the start anyway. FINISHED also keeps PlotSolution from making a second pass.
    if (proceed && stepCounter > 1 && direction == FORWARD && std::abs(x - x0) < xStepInUse * 0.5 &&
        std::abs(y - y0) < yStepInUse * 0.5) {
        direction = FINISHED;
        proceed = false;
    }
    // The record is stored before proceed is looked at, so the point that ends a pass is kept. A
    // failed store ends the pass too.
    return curve::Store(records, record) && proceed;
}

// Helpers.

int mvfirstorderdifferentialexpression::HeunStep(double s, double& nextX, double& nextY) {
    // The slope of the window's diagonal divides flat from steep. In a window 20 wide and 10 high
    // it is 0.5, so a slope of 0.4 is stepped in x and a slope of 2 in y, which keeps the points
    // from spreading out on steep parts.
    const double aspect = (grid_->yMax - grid_->yMin) / (grid_->xMax - grid_->xMin);
    double s1 = 0.0;
    if (std::abs(s) < aspect) {
        if (steppingInY != 0 && s != 0.0) {
            // On a change from y steps to x steps the curve must go on the same way: moving down
            // (dy < 0) on a rising slope means moving left, so dx becomes negative. A slope of 0
            // has no sign and would make dx 0, so the old dx is kept then.
            dx = Sign(dy) * Sign(s) * xStepInUse;
        }
        steppingInY = 0;
        nextX = x + dx;
        nextY = y;
        // The slope at the predicted end is averaged with the one at the start. For y' = x at
        // (0.2, 0) with dx = 0.1 the slopes are 0.2 and 0.3, and y rises by 0.5 * 0.1 * 0.5 =
        // 0.025. On failure nextX is already moved on while nextY still equals y.
        if (EvaluateSlope(&s1, nextX, y + s * dx) != 0) {
            return curve::NoValueCode;
        }
        const double corrected = y + (s + s1) * dx * 0.5;
        if (!std::isfinite(corrected)) {
            return curve::NoValueCode;
        }
        nextY = corrected;
        return curve::ValidCode;
    }
    if (steppingInY == 0 && s != 0.0) {
        // The reverse change, from x steps to y steps: dy takes the sign that keeps the curve
        // moving the way dx did.
        dy = Sign(dx) * Sign(s) * yStepInUse;
    }
    steppingInY = 1;
    nextY = y + dy;
    nextX = x;
    // The same method with the axes exchanged, using 1 / slope as the change of x per unit of y.
    // With slopes of 2 at both ends and dy = 0.05, x moves by (0.5 + 0.5) * 0.05 * 0.5 = 0.025.
    if (EvaluateSlope(&s1, x + dy / s, nextY) != 0) {
        return curve::NoValueCode;
    }
    // A corrector slope of 0 would put x at infinity.
    const double corrected = x + (1.0 / s1 + 1.0 / s) * dy * 0.5;
    if (!std::isfinite(corrected)) {
        return curve::NoValueCode;
    }
    nextX = corrected;
    return curve::ValidCode;
}

// Rows and columns are counted, not summed, so that rounding never drops
// the last of them.
void mvfirstorderdifferentialexpression::ForEachSlopeSegment(
    const std::function<void(const TPoint&, const TPoint&)>& visit) {
    const double hx = (grid_->xMax - grid_->xMin) / SlopeFieldCells;
    const double hy = (grid_->yMax - grid_->yMin) / SlopeFieldCells;
    const double width = grid_->WorldToPixelX(grid_->xMax) - grid_->WorldToPixelX(grid_->xMin);
    const double height = grid_->WorldToPixelY(grid_->yMax) - grid_->WorldToPixelY(grid_->yMin);
    const double half = (width + height) / SegmentDivisions;
    // Both loops include SlopeFieldCells itself, so there is one more point than cells each way
    // and the window's edges get segments too.
    for (int row = 0; row <= SlopeFieldCells; ++row) {
        const double atY = grid_->yMin + row * hy;
        for (int col = 0; col <= SlopeFieldCells; ++col) {
            const double atX = grid_->xMin + col * hx;
            const double px = grid_->WorldToPixelX(atX);
            const double py = grid_->WorldToPixelY(atY);
            double s = 0.0;
            const int code = EvaluateSlope(&s, atX, atY);
            double ax = 0.0;
            double ay = 0.0;
            if (code == 0) {
                // Converts the slope from world to logical units, so that segments look right when
                // the axes are scaled differently. The parts ax and ay then give each segment the
                // same half length: at k = 1 both are half / sqrt(2).
                const double k =
                    (height / (grid_->yMax - grid_->yMin)) * s / (width / (grid_->xMax - grid_->xMin));
                const double q = k * k;
                ax = half / std::sqrt(q + 1.0);
                // The square of a tiny k can underflow to 0, and 1 / q must not be formed from
                // that.
                if (s != 0.0 && q != 0.0) {
                    ay = Sign(s) * half / std::sqrt(1.0 / q + 1.0);
                }
            } else if (code == mvexpressionresults::EvaluateInfinite) {
                // An infinite slope becomes a vertical segment, with ax left at 0.
                ay = half;
            } else {
                // A one-pixel mark where the slope has no value.
                const TPoint at(static_cast<int>(px), static_cast<int>(py));
                visit(at, TPoint(at.x, grid_->WorldToPixelY(atY + grid_->GetYPixelWorld())));
                continue;
            }
            visit(TPoint(static_cast<int>(px - ax), static_cast<int>(py - ay)),
                  TPoint(static_cast<int>(px + ax), static_cast<int>(py + ay)));
        }
    }
}

void mvfirstorderdifferentialexpression::PlotSlopeField() {
    // Swapping with an empty vector gives the old memory back before the new buffer is reserved;
    // clear would keep it.
    std::vector<mvvalidatedfirstorderdevalues>().swap(records);
    plotted_ = true;
    // ForEachSlopeSegment visits once for each grid point, whatever the slope's code, and a visit
    // stores two ends. The reserved room therefore suffices, and push_back need not allocate
    // outside the try block.
    constexpr size_t Points = 2 * (SlopeFieldCells + 1) * (SlopeFieldCells + 1);
    try {
        records.reserve(Points);
    } catch (const std::bad_alloc&) {
        plotted_ = false;
        return;
    }
    ForEachSlopeSegment([this](const TPoint& a, const TPoint& b) {
        for (const TPoint& end : {a, b}) {
            mvvalidatedfirstorderdevalues record;
            record.screenX = end.x;
            record.screenY = end.y;
            records.push_back(record);
        }
    });
    pointCount = static_cast<int32_t>(records.size());
}

void mvfirstorderdifferentialexpression::PlotSolution() {
    std::vector<mvvalidatedfirstorderdevalues>().swap(records);
    pointCount = 0;
    try {
        // This is room for one pass; if a second pass needs more, Store lets the buffer grow.
        records.reserve(static_cast<size_t>(options.iterations) + 1);
    } catch (const std::bad_alloc&) {
        return;
    }
    plotted_ = true;
    UpdateSteps();
    direction = FORWARD;
    ResetToStart();
    stoppedOffScreen_ = false;
    const int32_t iterations = mvfirstorderdestartupoptions::HeldIterations(options.iterations);
    const auto pass = [&] {
        for (int32_t call = 0; call < iterations; ++call) {
            const bool proceed = ComputeStep();
            ++stepCounter;
            if (!proceed) {
                return;
            }
        }
    };
    pass();
    // With the stop switch on there is a second pass. If the first ended off the window, it runs
    // backward from the start point; otherwise it goes on forward from where the first broke off,
    // so 1000 iterations can give 2000 records. The last record of a stopped pass is marked
    // OffWindowCode, so HitTest does not join it to the backward part.
    if (StopsOffScreen() && direction != FINISHED) {
        if (stoppedOffScreen_) {
            direction = BACKWARD;
            ResetToStart();
        }
        pass();
    }
    direction = FINISHED;
    pointCount = static_cast<int32_t>(records.size());
}

// Drawing of the records (plot modes 0 and 2).

bool mvfirstorderdifferentialexpression::DrawWithoutSteps(TDC& dc) {
    if (!IsSlopeField()) {
        return false;
    }
    // A field is drawn in one go, so its state moves straight to PLOT_COMPLETE, even when the
    // slope field is switched off and nothing is drawn.
    if (plotState_ >= PLOT_COMPLETE && plotState_ <= PLOT_FINISH && plotState_ != PLOT_IDLE) {
        if (options.ShowsSlopeField()) {
            DrawSlopeField(dc);
        }
        SetPlotState(PLOT_COMPLETE);
    }
    return true;
}

int mvfirstorderdifferentialexpression::RecordValue(const mvvalidatedfirstorderdevalues& record,
                                                    double* value) {
    // ComputeStep stores no slope in the record, so it is evaluated again at the record's point.
    return EvaluateSlope(value, record.first, record.second);
}

mvstring mvfirstorderdifferentialexpression::StatusPrefix() const {
    return mvstring(u"y' = ");
}

mvstring mvfirstorderdifferentialexpression::StepText(const mvvalidatedfirstorderdevalues& record) const {
    return curve::StepText(*grid_, record.step, record.steppingInY != 0);
}

void mvfirstorderdifferentialexpression::DrawSlopeField(TDC& dc) {
    const COLORREF colour = drawOptions_.lineColour;
    const double width = drawOptions_.lineThickness * 100.0;
    // Records 2i and 2i + 1 are the two ends of segment i, in the order PlotSlopeField stored
    // them.
    const auto pairs = static_cast<int32_t>(records.size()) / 2;
    if (drawOptions_.drawingMode == mvsampledcurve::SmoothMode) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Color halfColour(SlopeFieldAlpha, GetRValue(colour), GetGValue(colour), GetBValue(colour));
        Gdiplus::Pen pen(halfColour, static_cast<Gdiplus::REAL>(width));
        for (int32_t i = 0; i < pairs; ++i) {
            const auto& a = records[2 * i];
            const auto& b = records[2 * i + 1];
            graphics.DrawLine(&pen, a.screenX, a.screenY, b.screenX, b.screenY);
        }
        return;
    }
    if (drawOptions_.drawingMode != mvsampledcurve::DirectMode) {
        const mvcurvepen pen(dc, colour, width, PS_ENDCAP_FLAT | PS_JOIN_BEVEL | PS_SOLID, false);
        for (int32_t i = 0; i < pairs; ++i) {
            dc.MoveTo(records[2 * i].screenX, records[2 * i].screenY);
            dc.LineTo(records[2 * i + 1].screenX, records[2 * i + 1].screenY);
        }
        return;
    }
    // Direct mode does not read the records: the segments are computed afresh from the grid while
    // they are drawn.
    const mvcurvepen pen(dc, colour, width, PS_SOLID, mvsampledcurve::DrawsExclusive(*this));
    ForEachSlopeSegment([&dc](const TPoint& a, const TPoint& b) {
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    });
}

// Direct drawing (plot mode 1): the curve is integrated onto the page.

// A quick draw also ends a direction after the options' iterations, so
// that a curve running off the window without "Stop at first off screen"
// cannot hold the page inside one Draw until Escape is pressed.
void mvfirstorderdifferentialexpression::AfterDirectStep(bool quick, int32_t entry) {
    if (!quick) {
        return;
    }
    if (curve::EscapePressed()) {
        direction = FINISHED;
    } else if (direction == entry && stepCounter >= options.iterations) {
        // Reached only while direction still equals entry, so a direction that has already moved
        // on during the step is not advanced twice.
        AdvanceDirection();
    }
}

bool mvfirstorderdifferentialexpression::StopsOffScreen() const {
    return (options.flags & mvfirstorderdestartupoptions::FLAG_STOP_OFF_SCREEN) != 0;
}

// Draws up to the current point (x, y) and then moves x and y to the next one, leaving previousX
// and previousY as the start of the next line. A quick draw leaves out the status text and head
// marker of the single steps.
void mvfirstorderdifferentialexpression::DrawStep(TDC& dc, bool quick, int32_t chunk) {
    double s = 0.0;
    if (EvaluateSlope(&s, x, y) != 0) {
        // A second failure in a row ends the direction; a single one is only stepped over.
        if (lastEvaluationFailed != 0) {
            AdvanceDirection();
            return;
        }
        if (x == x0 && y == y0 && steppingInY == 0) {
            steppingInY = 1;
        } else if (!quick) {
            marker_.Remove(*this, dc);
        }
        ShowStatusText(curve::PointText(*grid_, StatusPrefix(), curve::InvalidText(), x, y), false);
        lastEvaluationFailed = 1;
        // Moves a tenth of a step along both axes, 0.01 for a step of 0.1, to get past an isolated
        // point without a slope. previousX and previousY keep the last valid point.
        x += dx * NudgeFraction;
        y += dy * NudgeFraction;
        return;
    }
    mvstring status;
    if (!quick) {
        status = SlopeText(s);
    }
    const auto within = [](double value, double low, double high) { return value >= low && value <= high; };
    // Each axis passes if the present or the last valid point is in range, so the line that
    // crosses the edge is still drawn. With yMax = 5, going from 4.98 to 5.03 is visible and from
    // 5.03 to 5.08 is not. After a failed evaluation the previous point does not count.
    const bool visible = (within(y, grid_->yMin, grid_->yMax) ||
                          (within(previousY, grid_->yMin, grid_->yMax) && lastEvaluationFailed == 0)) &&
                         (within(x, grid_->xMin, grid_->xMax) ||
                          (within(previousX, grid_->xMin, grid_->xMax) && lastEvaluationFailed == 0));
    const bool stopFlag = StopsOffScreen();
    if (visible) {
        if (!quick) {
            // The marker comes off before the line is drawn: once the line has changed the pixels
            // beneath it, a second exclusive-or would not restore them.
            marker_.Remove(*this, dc);
            ShowStatusText(status, false);
        }
        const TPoint to(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
        // After a failed evaluation the pen is only moved, so that no line bridges the gap.
        if (stepCounter == 0 || lastEvaluationFailed != 0) {
            dc.MoveTo(to.x, to.y);
        } else {
            dc.MoveTo(grid_->WorldToPixelX(previousX), grid_->WorldToPixelY(previousY));
            dc.LineTo(to.x, to.y);
        }
        if (!quick && curve::Inside(*grid_, x, y)) {
            ShowMarker(dc, x, y);
        }
        lastPointVisible = 1;
    } else {
        if (stopFlag) {
            AdvanceDirection();
        }
        if (!quick) {
            ShowStatusText(status + curve::OffScreenSuffix(), false);
        } else if (!stopFlag) {
            // The hint goes with quick drawing, the only kind in which AfterDirectStep polls the
            // Escape key.
            ShowStatusText(curve::EscapeHint(), true);
        }
        lastPointVisible = 0;
    }
    // A quick draw shows the marker just at the last step of its chunk: with chunk 50, when
    // stepCounter is 49.
    if (quick && lastPointVisible != 0 && chunk == stepCounter + 1) {
        ShowMarker(dc, x, y);
    }
    // The closing test of ComputeStep again; here the head marker has to be taken off as well,
    // since the curve is complete.
    if (stepCounter > 1 && direction == FORWARD && std::abs(x - x0) < xStepInUse * 0.5 &&
        std::abs(y - y0) < yStepInUse * 0.5) {
        direction = FINISHED;
        marker_.Remove(*this, dc);
    }
    previousX = x;
    previousY = y;
    double nextX = x;
    double nextY = y;
    // The returned code can be ignored: the stepped coordinate has moved even on failure, and the
    // next call evaluates the slope at the new point itself.
    HeunStep(s, nextX, nextY);
    x = nextX;
    y = nextY;
    lastEvaluationFailed = 0;
}

mvstring mvfirstorderdifferentialexpression::SlopeText(double s) const {
    // Gives, for example, "y' = 0.5, x = 1, y = 2, ∆x = 0.1" where the list separator is a comma.
    // The step is signed, so it reads -0.1 when the curve runs backward.
    return curve::PointText(*grid_, StatusPrefix(), curve::Number(*grid_, s), x, y) +
           curve::StepText(*grid_, steppingInY != 0 ? dy : dx, steppingInY != 0);
}

// Persistence
//
// Record, version 1: the mvexpression part (word32 2, then its record),
// then the start-up options as an embedded object. Start point, steps and
// records are not stored: they come from the options again.

void mvfirstorderdifferentialexpression::Streamer::Write(opstream& os) const {
    WriteDifferentialBranch(*GetObject(), os);
}

int mvfirstorderdifferentialexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Another version is refused before anything is read from the record.
    return classVersion == Version ? ReadDifferentialBranch(*GetObject(), is) : PS_UNKNOWN_VERSION;
}

REGISTER_STREAMABLE(mvfirstorderdifferentialexpression);
REGISTER_OBJECT_TYPE(mvfirstorderdifferentialexpression, mvfirstorderdifferentialexpression::TypeId);
REGISTER_BRANCH_CLASS(mvfirstorderdifferentialexpression, mvfirstorderdifferentialexpression::TypeId);
