/*
 * Draws the gradient of a source curve and answers hit tests, nearest-point searches and read-outs
 * for it. Draw paints stored samples in runs, while DrawColumns evaluates the branch column by
 * column straight onto the page and keeps its place in columns_ and the branch's x position
 * between calls. Both move a head marker, and on request a tangent to the source, along with the
 * plot; in direct mode marks_ remembers what is on the page, because drawing the same marks again
 * removes them. pauseCounter goes back to zero when a plot starts and counts the pauses made.
 */
#include "curves2d/mvgradientcurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/mvstringlocale.h"
#include "curves2d/mvcurvepen.h"
#include "curves2d/mvdirectcolumns.h"
#include "curves2d/mvrunpainter.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvexpression.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// "Invalid": the read-out of a gradient that has no value.
constexpr int InvalidStringId = 16300;

// Cuts the segment from (x1, y1) to (x2, y2) to the box (Liang and
// Barsky): false when nothing of it lies inside.
bool ClipToBox(double& x1, double& y1, double& x2, double& y2, double left, double right, double bottom,
               double top) {
    // enter and leave are fractions of the segment, narrowed edge by edge. From (-1, 0) to (3, 0)
    // with left 0 and right 2, the left edge gives -1 / -4 = 0.25 and the right edge 3 / 4 = 0.75,
    // so the ends become x = 0 and x = 2.
    double enter = 0.0;
    double leave = 1.0;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - bottom, top - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so there is no crossing to divide for: it is
        // wholly outside or not cut here. Lying exactly on the edge (q = 0) counts as inside.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            enter = std::max(enter, r);
        } else {
            leave = std::min(leave, r);
        }
    }
    if (enter > leave) {
        return false;
    }
    // The new start waits in locals because the new end is still measured from the old x1 and y1.
    const double fromX = x1 + enter * dx;
    const double fromY = y1 + enter * dy;
    x2 = x1 + leave * dx;
    y2 = y1 + leave * dy;
    x1 = fromX;
    y1 = fromY;
    return true;
}

} // namespace

// An evaluation code other than 0 passes through unchanged. Otherwise the value may lie up to
// WindowsLimit window spans beyond either edge: for a window from -10 to 10 the span is 20, so the
// upper bound is 10 + 20 * WindowsLimit.
int mvgradientcurve::Guard(int code, double value, double low, double high) {
    if (code != 0) {
        return code;
    }
    const double span = high - low;
    return value < low - WindowsLimit * span || value > high + WindowsLimit * span ? RefusedCode : 0;
}

// Drawing, hit tests and the nearest-sample search read sample.screen rather than x and y, so a
// sample must be placed before they use it. Without a grid the screen point stays as it was.
void mvgradientcurve::Place(mvgradientsample& sample) const {
    const mvgrid* grid = branch_.GetGrid();
    if (grid != nullptr) {
        sample.screen = POINT{grid->WorldToPixelX(sample.x), grid->WorldToPixelY(sample.y)};
    }
}

// The start state is tested before Progress runs, since DrawRange, called from inside it, can
// change the plot state when it meets a pause.
void mvgradientcurve::Draw(TDC& dc, int repaint, bool drawTangent, const TangentPoint& tangentPoint) {
    branch_.pointCount = static_cast<int32_t>(samples.size());
    if (branch_.GetPlotState() == PLOT_START) {
        pauseCounter = 0;
    }
    mvsampledcurve::Progress(branch_, repaint, [&](int32_t from, int32_t to) {
        DrawRange(dc, from, to, drawTangent, tangentPoint);
    });
}

// Works without the samples vector: mvdirectcolumns chooses the stretch of columns from the plot
// state and WalkColumns evaluates and draws it. For x = f(y) the columns are pixel rows. The
// branch must already have a grid.
void mvgradientcurve::DrawColumns(TDC& dc, int repaint, bool drawTangent, const TangentPoint& tangentPoint,
                                  const std::vector<double>& pauses) {
    const mvgrid* grid = branch_.GetGrid();
    const bool rows = family_ == FAMILY_X_OF_Y;
    const int w = rows ? grid->GetYPixel() : grid->GetXPixel();
    if (w < 1) {
        return; // not laid out yet
    }
    // The step may be a fraction of a pixel or several: 600 pixels with a branchFlag of 200 give
    // 3. A flag below 1 counts as 1, which also avoids dividing by zero.
    const double columnWidth = static_cast<double>(w) / std::max(branch_.branchFlag, 1);
    if (!(columns_.columnStep > 0.0)) {
        columns_.columnStep = columnWidth;
    }
    // The walk reaches one pixel past the window on both sides, so the curve runs up to the edges.
    columnwalk walk{false, PixelOf(rows ? grid->yMin : grid->xMin) - 1,
                    PixelOf(rows ? grid->yMax : grid->xMax) + 1};
    // The last plotted value, turned back into a pixel, tells where the next call goes on:
    // position 100 with a step of 2.5 resumes at 102.
    const int position = PixelOf(branch_.GetXPosition());
    const int resumeAt = static_cast<int>(std::trunc(position + columns_.columnStep));
    const int32_t state = branch_.GetPlotState();
    // The chunk is widened to 64 bits before it is multiplied by the width, so a large chunk size
    // cannot overflow an int.
    const mvdirectcolumns step =
        mvdirectcolumns::Of(state, repaint != 0,
                            {walk.left, walk.right, int64_t{std::max(branch_.GetChunkSize(), 0)} * w,
                             position, resumeAt, position});
    if (!step.draw) {
        return;
    }
    if (repaint != 0) {
        marks_.drawn = false; // the window is drawn afresh
    }
    // In the other states the step is left alone, so a plot in progress keeps its column spacing
    // from call to call.
    if (state == PLOT_COMPLETE || state == PLOT_START || state == PLOT_ALL_NOW) {
        columns_.columnStep = columnWidth;
    }
    if (step.starts) {
        branch_.SetPlotState(PLOT_PLOTTING);
        pauseCounter = 0;
    }
    // This second drawing takes the old marks off before the last stretch is drawn over them.
    if (step.finishes && marks_.drawn) {
        DrawMarks(dc, marks_);
        marks_.drawn = false;
    }
    // A quiet walk makes no pauses, moves no marks and writes no status text.
    walk.quiet = step.full;
    // Repainting the part done leaves the plot where it was.
    const columnstate plotted = columns_;
    const double plottedTo = branch_.GetXPosition();
    WalkColumns(dc, walk, step.from, step.to, drawTangent, tangentPoint, pauses);
    // WalkColumns overwrites columns_ and the x position as it goes. Without putting them back,
    // the next call would resume from the end of the repaint instead of from the plot's head.
    if (step.redrawsPlotting) {
        columns_ = plotted;
        branch_.SetXPosition(plottedTo);
    }
    // Must follow the restore above: after a repaint, current is then the head of the plot and not
    // the last column repainted.
    if (step.redrawsPlotting || step.finishes) {
        const mvgradientsample& at = columns_.current;
        MoveMarks(dc, MarksAt(at, drawTangent, tangentPoint, at.Code() != 0 || columns_.offPage != 0));
    }
    if (walk.paused) {
        branch_.SetPlotState(PLOT_PAUSED);
    }
    // Tested after the pause, so a pause that falls on the last column still leaves the plot
    // complete.
    if (walk.next > walk.right) {
        branch_.SetPlotState(PLOT_COMPLETE);
    }
}

// Tests the segments between neighbouring samples in pixels. A sample without a value breaks the
// curve, and two samples on the same pixel form no segment; with fewer than two samples the answer
// is 0.
int mvgradientcurve::HitTest(const TPoint& point) const {
    const mvgrid* grid = branch_.GetGrid();
    if (grid == nullptr) {
        return 0;
    }
    for (size_t i = 1; i < samples.size(); ++i) {
        const mvgradientsample& a = samples[i - 1];
        const mvgradientsample& b = samples[i];
        if (!a.HasValue() || !b.HasValue() || (a.screen.x == b.screen.x && a.screen.y == b.screen.y)) {
            continue;
        }
        if (mvsampledcurve::HitsSegment(*grid, point, a.screen, b.screen)) {
            return 1;
        }
    }
    return 0;
}

// Distance is measured in pixels, so the axes' different scales do not distort it. Samples without
// a value are passed over, a tie keeps the earlier sample, and -1 means there is no grid or no
// sample with a value.
int32_t mvgradientcurve::NearestSample(double x, double y) const {
    const mvgrid* grid = branch_.GetGrid();
    if (grid == nullptr) {
        return -1;
    }
    const double px = grid->WorldToPixelX(x);
    const double py = grid->WorldToPixelY(y);
    int32_t nearest = -1;
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < samples.size(); ++i) {
        if (!samples[i].HasValue()) {
            continue;
        }
        const double distance = std::hypot(samples[i].screen.x - px, samples[i].screen.y - py);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int32_t>(i);
        }
    }
    return nearest;
}

// Extends the line through (x0, y0) across the window. With lineInY, m is the change of x per unit
// of y, so the line is laid out between yMin and yMax instead of xMin and xMax.
void mvgradientcurve::DrawTangent(TDC& dc, const mvexpression& branch, double x0, double y0, double m,
                                  bool exclusive, bool lineInY) {
    const mvgrid* grid = branch.GetGrid();
    if (grid == nullptr || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(m)) {
        return;
    }
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    if (lineInY) {
        y1 = grid->yMin;
        y2 = grid->yMax;
        x1 = x0 + m * (y1 - y0);
        x2 = x0 + m * (y2 - y0);
    } else {
        x1 = grid->xMin;
        x2 = grid->xMax;
        y1 = y0 + m * (x1 - x0);
        y2 = y0 + m * (x2 - x0);
    }
    // Clipping in world units comes before the pixel conversion, as a steep line ends far outside.
    // Through (1, 2) with slope 3 in a window of ±10, y runs from -31 to 29; the cut leaves x from
    // -3 to about 3.67.
    if (!ClipToBox(x1, y1, x2, y2, grid->xMin, grid->xMax, grid->yMin, grid->yMax)) {
        return; // the line passes by the window (a level line above or below it)
    }
    const TPoint from(grid->WorldToPixelX(x1), grid->WorldToPixelY(y1));
    const TPoint to(grid->WorldToPixelX(x2), grid->WorldToPixelY(y2));
    const mvaxisobjectdrawoptions options = branch.GetDrawOptions();
    const double width = options.lineThickness * 100.0;
    // The GDI+ path does not use exclusive, so a tangent drawn here cannot be taken off by drawing
    // it again.
    if (options.drawingMode == mvsampledcurve::SmoothMode) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Color colour;
        colour.SetFromCOLORREF(options.lineColour);
        Gdiplus::Pen pen(colour, static_cast<Gdiplus::REAL>(width));
        graphics.DrawLine(&pen, from.x, from.y, to.x, to.y);
        return;
    }
    const mvcurvepen pen(dc, options.lineColour, width, PS_ENDCAP_FLAT | PS_JOIN_BEVEL | PS_SOLID, exclusive);
    dc.MoveTo(from);
    dc.LineTo(to);
}

// Helpers.

void mvgradientcurve::DrawRange(TDC& dc, int32_t from, int32_t to, bool drawTangent,
                                const TangentPoint& tangentPoint) {
    const int32_t count = static_cast<int32_t>(samples.size());
    const int32_t first = std::max(from, 0);
    const int32_t last = std::min(to, count - 1);
    const bool pauses = family_ == FAMILY_Y_OF_X && branch_.GetPlotState() == PLOT_PLOTTING;
    // Stays -1 when the clamped range is empty; the method then returns without moving the
    // branch's position.
    int32_t walked = -1;
    bool paused = false;
    {
        // The inner block ends the painter's life before ShowProgress draws the marks on the same
        // device context.
        mvrunpainter painter(dc, branch_, mvrunpainter::PEN_LINE_STYLE | mvrunpainter::PEN_THIN_COSMETIC);
        if (branch_.GetDrawOptions().drawingMode != mvsampledcurve::SmoothMode) {
            painter.SetBroken(true); // dotted
        }
        for (int32_t i = first; i <= last; ++i) {
            mvgradientsample& sample = samples[static_cast<size_t>(i)];
            walked = i;
            if (!sample.IsDrawable()) {
                painter.EndRun();
                continue;
            }
            painter.Add(sample.screen.x, sample.screen.y);
            // The point is added before the pause, so the line reaches it. Clearing the flag keeps
            // the sample from stopping the plot again when it is drawn once more.
            if (pauses && sample.pause) {
                sample.pause = false;
                ++pauseCounter;
                branch_.SetPlotState(PLOT_PAUSED);
                paused = true;
                break;
            }
        }
        painter.EndRun();
    }
    if (walked < 0) {
        return;
    }
    // Read again, because the loop may just have changed plotting to paused. The last sample gets
    // no marks, so a finished curve is left without a head.
    const int32_t state = branch_.GetPlotState();
    const bool plotting = state == PLOT_PLOTTING || state == PLOT_PAUSED;
    if (plotting && walked < count - 1) {
        ShowProgress(dc, samples[static_cast<size_t>(walked)], drawTangent, paused, tangentPoint);
    }
    branch_.positionIndex = walked + 1;
}

// Polar and parametric curves show nothing at a sample whose code is not 0; the other families
// still have an independent value, so their marker moves to the axis line and the read-out goes
// on.
void mvgradientcurve::ShowProgress(TDC& dc, const mvgradientsample& sample, bool drawTangent, bool paused,
                                   const TangentPoint& tangentPoint) {
    const int32_t code = sample.Code();
    const bool parameterCurve = family_ == FAMILY_POLAR || family_ == FAMILY_PARAMETRIC;
    if (parameterCurve && code != 0) {
        return;
    }
    MoveMarks(dc, MarksAt(sample, drawTangent, tangentPoint, code != 0));
    const bool reads = branch_.GetPlotState() == PLOT_PLOTTING || (paused && !parameterCurve);
    if (reads) {
        branch_.ShowStatusText(ReadOut(sample), false);
    }
}

// The head marker at the sample's point, or on the axis line (x=f(y): the
// y axis line) at its independent value; the tangent to the source there
// when the sample has a value.
mvgradientcurve::marks mvgradientcurve::MarksAt(const mvgradientsample& sample, bool drawTangent,
                                                const TangentPoint& tangentPoint, bool onAxis) const {
    const mvgrid* grid = branch_.GetGrid();
    const int32_t code = sample.Code();
    marks shown;
    shown.drawn = true;
    shown.marker = TPoint(sample.screen.x, sample.screen.y);
    if (onAxis && family_ == FAMILY_X_OF_Y) {
        shown.marker.x = grid->WorldToPixelX(grid->GetYAxisX());
    } else if (onAxis) {
        shown.marker.y = grid->WorldToPixelY(grid->GetXAxisY());
    }
    shown.highlighted = code < 0;
    double x = 0.0;
    double y = 0.0;
    // The order of the tests matters: tangentPoint is called only for a sample with a value, and a
    // negative result from it means no tangent. The slope is the gradient itself, held in x for x
    // = f(y) and in y otherwise.
    if (code >= 0 && drawTangent && tangentPoint && tangentPoint(sample, x, y) >= 0) {
        shown.tangent = true;
        shown.x = x;
        shown.y = y;
        shown.slope = family_ == FAMILY_X_OF_Y ? sample.x : sample.y;
    }
    return shown;
}

// In direct mode marks_ has to match exactly what is on the page, or the removing draw would leave
// a stray mark. Other modes simply draw and remember nothing.
void mvgradientcurve::MoveMarks(TDC& dc, const marks& shown) {
    if (branch_.GetDrawOptions().drawingMode == mvsampledcurve::DirectMode) {
        if (marks_.drawn) {
            DrawMarks(dc, marks_); // the marks of the step before go
        }
        marks_ = shown;
    }
    DrawMarks(dc, shown);
}

// Each column: a pause not yet made that lies before the next column moves
// the column onto it and ends the walk; the marks move to the new point;
// a value on the window (or just leaving it) is joined to the last point
// on two columns of every four when that had a value, so the curve comes
// dashed; without a value, or off the window, the marker rides the axis
// line.
void mvgradientcurve::WalkColumns(TDC& dc, columnwalk& walk, int from, int to, bool drawTangent,
                                  const TangentPoint& tangentPoint, const std::vector<double>& pauses) {
    const mvexpression* source = dynamic_cast<const mvexpression*>(branch_.GetParent(0));
    mvconstantlist* constants =
        source != nullptr ? const_cast<mvexpression*>(source)->GetConstantList() : nullptr;
    const bool exclusive = constants != nullptr && constants->GetInstance()->GetCount() > 0;
    const mvcurvepen pen(dc, mvsampledcurve::CurveColour(branch_),
                         branch_.GetDrawOptions().lineThickness * 100.0, PS_ENDCAP_FLAT | PS_JOIN_BEVEL,
                         exclusive);
    // Later stretches skip this reset, so the dash pattern and the join to the last point carry
    // over from one call to the next.
    if (from <= walk.left) {
        // The curve starts afresh at the window's edge.
        columns_.stepCounter = 0;
        columns_.firstStep = 1;
        columns_.offPage = 0;
    }
    const double e = columns_.columnStep;
    double c = from;
    for (; c <= to; c += e) {
        double v = IndependentAt(c);
        if (!walk.quiet) {
            const double nextV = IndependentAt(c + e);
            // The interval includes v but not nextV, so a pause on a boundary belongs to one
            // column. With v = 0.9, nextV = 1.1 and a pause at 1.0, the column moves to 1.0; the
            // counter then steps past that pause, so it is not made twice.
            for (size_t i = static_cast<size_t>(std::max(pauseCounter, 0)); i < pauses.size(); ++i) {
                if (v <= pauses[i] && pauses[i] < nextV) {
                    v = pauses[i];
                    c = PixelOf(v);
                    pauseCounter = static_cast<int32_t>(i) + 1;
                    walk.paused = true;
                    break;
                }
            }
        }
        const mvgradientsample sample = SampleAt(v);
        const bool valid = sample.Code() >= 0;
        const bool inside = valid && InsideWindow(family_ == FAMILY_X_OF_Y ? sample.x : sample.y);
        const bool lastValid = columns_.firstStep == 0;
        // The marks come off before the line is drawn and go on after, so
        // that taking them off again restores the line under them.
        const bool marksMove = !walk.quiet && c + e < walk.right;
        if (marksMove && marks_.drawn) {
            DrawMarks(dc, marks_);
            marks_.drawn = false;
        }
        // The segment that leaves the window is drawn, and later ones are not until a value is
        // inside again; the returning segment starts from the last point off the page.
        if (inside || (valid && lastValid && columns_.offPage == 0)) {
            // Steps 0 and 1 of every four draw and steps 2 and 3 leave the gap. The columns at the
            // very left edge draw nothing.
            if (lastValid && columns_.stepCounter % 4 < 2 && c > walk.left + 1) {
                dc.MoveTo(columns_.current.screen.x, columns_.current.screen.y);
                dc.LineTo(sample.screen.x, sample.screen.y);
            }
        }
        if (marksMove) {
            MoveMarks(dc, MarksAt(sample, drawTangent, tangentPoint, !inside));
        }
        if (!walk.quiet) {
            branch_.ShowStatusText(ReadOut(sample), false);
        }
        columns_.firstStep = valid ? 0 : 1;
        columns_.offPage = valid && !inside ? 1 : 0;
        columns_.current = sample;
        ++columns_.stepCounter;
        // This position is where the next call of DrawColumns picks up the walk.
        branch_.SetXPosition(v);
        // The break skips the loop's own increment, so the step is added here; walk.next then
        // names the column after the pause.
        if (walk.paused) {
            c += e;
            break;
        }
    }
    walk.next = c;
}

// The gradient and its code go into x for x = f(y) and into y otherwise, with v in the other
// coordinate. Both must be set before Place computes the pixel.
mvgradientsample mvgradientcurve::SampleAt(double v) const {
    mvgradientsample sample;
    double g = 0.0;
    const int32_t code = branch_.EvaluateY(&g, v);
    sample.parameter = v;
    if (family_ == FAMILY_X_OF_Y) {
        sample.x = g;
        sample.y = v;
        sample.xCode = code;
    } else {
        sample.x = v;
        sample.y = g;
        sample.yCode = code;
    }
    Place(sample);
    return sample;
}

// The gradient is compared with the axis it is plotted along, both edges included.
bool mvgradientcurve::InsideWindow(double gradient) const {
    const mvgrid* grid = branch_.GetGrid();
    return family_ == FAMILY_X_OF_Y ? gradient >= grid->xMin && gradient <= grid->xMax
                                    : gradient >= grid->yMin && gradient <= grid->yMax;
}

// Gives a whole pixel, so converting back with IndependentAt need not return v. That is why
// WalkColumns keeps the pause's own value and does not derive it from the column.
int mvgradientcurve::PixelOf(double v) const {
    const mvgrid* grid = branch_.GetGrid();
    return family_ == FAMILY_X_OF_Y ? grid->WorldToPixelY(v) : grid->WorldToPixelX(v);
}

double mvgradientcurve::IndependentAt(double pixel) const {
    const mvgrid* grid = branch_.GetGrid();
    return family_ == FAMILY_X_OF_Y ? grid->PixelToWorldY(pixel) : grid->PixelToWorldX(pixel);
}

// Exclusive drawing of the tangent is tied to direct mode, the mode in which MoveMarks relies on a
// second call to remove it.
void mvgradientcurve::DrawMarks(TDC& dc, const marks& shown) const {
    TPoint marker = shown.marker;
    branch_.DrawPointMarker(dc, marker, shown.highlighted);
    if (shown.tangent) {
        const bool exclusive = branch_.GetDrawOptions().drawingMode == mvsampledcurve::DirectMode;
        DrawTangent(dc, branch_, shown.x, shown.y, shown.slope, exclusive, family_ == FAMILY_X_OF_Y);
    }
}

// "x = 1.5, g = 3", "θ = π/4, g = -1", "x = -1, g = Invalid".
mvstring mvgradientcurve::ReadOut(const mvgradientsample& sample) const {
    const mvgrid* grid = branch_.GetGrid();
    const int precision = grid->precision;
    mvstring independent;
    switch (family_) {
    case FAMILY_Y_OF_X:
        independent = mvstring(u"x = ") + mvstring(sample.parameter, precision);
        break;
    case FAMILY_X_OF_Y:
        independent = mvstring(u"y = ") + mvstring(sample.parameter, precision);
        break;
    case FAMILY_POLAR: {
        mvstring angle;
        independent =
            mvstring(u"\u03B8 = ") + grid->FormatCoordinate(angle, sample.parameter, mvgrid::KIND_ANGLE);
        break;
    }
    default:
        independent = mvstring(u"t = ") + mvstring(sample.parameter, precision);
        break;
    }
    const double gradient = family_ == FAMILY_X_OF_Y ? sample.x : sample.y;
    const int kind = family_ == FAMILY_X_OF_Y ? mvgrid::KIND_X : mvgrid::KIND_Y;
    // A negative code replaces the number with the language's text for an invalid value. Otherwise
    // a gradient negligible on its axis is shown as zero instead of as rounding noise.
    const mvstring value = sample.Code() < 0 ? mvstring::LoadLanguageText(InvalidStringId)
                                             : mvstring(grid->ZeroIfNegligible(gradient, kind), precision);
    // The separator follows the user's locale: where it is a semicolon, the text reads "x = 1.5; g
    // = 3".
    return independent + GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" g = ") + value;
}

// Wraps loose values in a temporary sample so that ReadOut does the formatting. The gradient goes
// into y, which ReadOut reads for every family except x = f(y).
mvstring mvgradientcurve::ParameterReadOut(double u, double gradient, bool valid) const {
    mvgradientsample sample;
    sample.parameter = u;
    sample.y = gradient;
    sample.yCode = valid ? 0 : RefusedCode;
    return ReadOut(sample);
}
