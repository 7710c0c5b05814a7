/*
 * Draws a branch's kept samples as polylines, a chunk further on each step of a running plot, and
 * tells whether a point hits them. A step goes from Progress, which turns the plot state into a
 * range of samples, through DrawRange to DrawRuns and then the head marker. DrawRange leaves the
 * branch's positionIndex just past the range unless the plot is paused, and Progress reads it
 * afterwards to decide whether the plot is complete, so the two must agree on its meaning.
 */
#include "curves2d/mvsampledcurve.h"

#include <algorithm>
#include <cmath>

#include "core/mvstringlocale.h"
#include "curves2d/mvrunpainter.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"

// Operations.

void mvsampledcurve::Draw(TDC& dc, int repaint) {
    Progress(branch_, repaint, [&](int32_t from, int32_t to) { DrawRange(dc, from, to); });
}

void mvsampledcurve::DrawRange(TDC& dc, int32_t from, int32_t to) {
    DrawRange(dc, from, to, rangestyle(), {});
}

void mvsampledcurve::DrawRange(TDC& dc, int32_t from, int32_t to, const rangestyle& style,
                               const std::function<void(int32_t last)>& afterRuns) {
    const int32_t count = samples_.GetCount();
    // A colour of none skips only the runs: the position still moves on below, so an undrawn curve
    // finishes its plot too.
    if (count > 0 && !TColor(CurveColour(branch_)).IsNone()) {
        DrawRuns(dc, from, to, style);
    }
    if (afterRuns) {
        afterRuns(to >= from && to < count ? to : -1);
    }
    const int32_t state = branch_.GetPlotState();
    // With many samples left and a chunk of 10, a step from positionIndex 11 draws up to 21 and
    // leaves 22; a repaint then passes 21 as to and leaves 22 again.
    if (state != PLOT_PAUSED) {
        // Without samples the plot still moves on to its end.
        branch_.positionIndex = from > to ? from : to + 1;
        // An empty buffer would give clamp an upper bound of -1, below its lower one, and has no
        // sample to read.
        if (count > 0) {
            // Past the last sample the position stays at the last one.
            branch_.SetXPosition(samples_.GetIndependent(std::clamp(branch_.positionIndex, 0, count - 1)));
        }
    }
    // Of 100 samples, a plotting step that ends at 97 shows the marker (98 < 99), one that ends at
    // 98 does not unless the style asks for it.
    if ((state == PLOT_PLOTTING || state == PLOT_PAUSED) && to >= from &&
        (style.markerOnLastSample || branch_.positionIndex < count - 1)) {
        DrawHeadMarker(dc, to);
    }
}

int mvsampledcurve::HitTest(const TPoint& point) const {
    const mvgrid* grid = branch_.GetGrid();
    if (grid == nullptr) {
        return 0;
    }
    if (samples_.IsEmpty()) {
        return 0;
    }
    mvsamplebuffer::reader reader(samples_, 0);
    // A copy, because Next returns a reference to the reader's one current sample and overwrites
    // it at the next call.
    mvsamplebuffer::sample previous = reader.Next();
    for (int32_t i = 1; i < samples_.GetCount(); ++i) {
        const mvsamplebuffer::sample& sample = reader.Next();
        // Samples off the window count here, though DrawRuns skips them.
        if (previous.IsValid() && sample.IsValid() &&
            HitsSegment(*grid, point, previous.point, sample.point)) {
            return 1;
        }
        previous = sample;
    }
    return 0;
}

bool mvsampledcurve::HitsSegment(const mvgrid& grid, const TPoint& point, POINT a, POINT b) {
    // Exact logical sizes of a device pixel, so that the reach is five
    // whole pixels at any resolution.
    const double u = HitPixels * std::fabs(grid.GetXPixelExact());
    const double v = HitPixels * std::fabs(grid.GetYPixelExact());
    // With pixels 1 wide and 2 high, u is 5, v is 10 and the reach is 7.
    const double reach = std::trunc((u + v) / 2);
    const double px = point.x;
    const double py = point.y;
    const double x1 = a.x;
    const double y1 = a.y;
    const double x2 = b.x;
    const double y2 = b.y;
    const double length = std::hypot(x2 - x1, y2 - y1);
    // Two samples at one position give no direction to measure from, and the division below would
    // be by zero.
    if (length == 0) {
        return false;
    }
    // The distance below is to the endless line through a and b, so this widened box keeps out
    // points beyond the ends.
    if (px < std::min(x1, x2) - u || px > std::max(x1, x2) + u || py < std::min(y1, y2) - v ||
        py > std::max(y1, y2) + v) {
        return false;
    }
    // The cross product over the length is the perpendicular distance: from (5, 3) to the segment
    // (0, 0)-(10, 0) it is 30 / 10 = 3.
    return std::fabs((y1 - py) * (x2 - x1) - (x1 - px) * (y2 - y1)) / length <= reach;
}

mvstring mvsampledcurve::PlottingText(const mvexpression& branch, double x, double y, bool valid,
                                      mvadaptivesampler::Orientation orientation) {
    const int precision = branch.GetGrid() != nullptr ? branch.GetGrid()->precision : 4;
    const mvstring invalid(u"Invalid");
    const bool yOfX = orientation == mvadaptivesampler::Y_OF_X;
    // Only the dependent value can read "Invalid"; the independent one is known even where the
    // curve has no value.
    const mvstring xText = valid || yOfX ? mvstring(x, precision) : invalid;
    const mvstring yText = valid || !yOfX ? mvstring(y, precision) : invalid;
    return mvstring(u"x = ") + xText + GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" y = ") + yText;
}

COLORREF mvsampledcurve::CurveColour(const mvaxisobject& branch) {
    const mvaxisobjectdrawoptions options = branch.GetDrawOptions();
    return branch.IsSelected() != 0 ? options.selectedColour : options.lineColour;
}

bool mvsampledcurve::DrawsExclusive(const mvexpression& branch) {
    return branch.GetDrawOptions().drawingMode == DirectMode && branch.constants != nullptr &&
           branch.constants->GetInstance()->GetCount() > 0;
}

// Helpers.

void mvsampledcurve::DrawRuns(TDC& dc, int32_t from, int32_t to, const rangestyle& style) const {
    // The reader needs a start inside the buffer and may not be advanced past its end, so both
    // ends are clamped.
    const int32_t first = std::max(from, 0);
    const int32_t last = std::min(to, samples_.GetCount() - 1);
    mvrunpainter painter(dc, branch_, style.penFlags);
    if (style.broken && branch_.GetDrawOptions().drawingMode != SmoothMode) {
        painter.SetBroken(true);
    }
    if (first <= last) {
        mvsamplebuffer::reader reader(samples_, first);
        for (int32_t i = first; i <= last; ++i) {
            const mvsamplebuffer::sample& sample = reader.Next();
            if (sample.IsDrawable()) {
                painter.Add(sample.point.x, sample.point.y);
            } else {
                // A gap ends the run, so that no line bridges it: codes 0, 0, -1, 0, 0 give two
                // polylines.
                painter.EndRun();
            }
        }
    }
    // The last run is drawn only when it is ended.
    painter.EndRun();
}

// The marker on the last sample drawn: on the axis of the independent
// variable where the curve lies off the window or has no value (then
// highlighted), with the sample's values in the status bar. The dependent
// value is not kept: the unchanged curve gives it again.
void mvsampledcurve::DrawHeadMarker(TDC& dc, int32_t index) {
    const mvgrid* grid = branch_.GetGrid();
    if (grid == nullptr || index < 0 || index >= samples_.GetCount()) {
        return;
    }
    const mvsamplebuffer::sample sample = samples_.At(index);
    const int32_t code = sample.code;
    const bool yOfX = orientation_ == mvadaptivesampler::Y_OF_X;
    TPoint marker(sample.point.x, sample.point.y);
    if (code != 0) {
        if (yOfX) {
            marker.y = grid->WorldToPixelY(grid->GetXAxisY());
        } else {
            marker.x = grid->WorldToPixelX(grid->GetYAxisX());
        }
    }
    branch_.DrawPointMarker(dc, marker, code < 0);
    if (branch_.GetPlotState() == PLOT_PLOTTING) {
        const double independent = sample.independent;
        double dependent = 0.0;
        // Without a value dependent stays 0, which PlottingText replaces by "Invalid".
        if (code >= 0) {
            branch_.EvaluateY(&dependent, independent);
        }
        const double x = yOfX ? independent : dependent;
        const double y = yOfX ? dependent : independent;
        branch_.ShowStatusText(PlottingText(branch_, x, y, code >= 0, orientation_), false);
    }
}
