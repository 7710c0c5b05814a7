/*
 * Draws a curve over a parameter directly onto the device context, step by step, so that the work
 * can be spread over many calls. PlotRange chooses from the branch's plot state which stretch is
 * due, and Trace evaluates that stretch and joins its points. What has to outlast a call sits in
 * mvtracestate: the last point, to which the next segment is joined, the next parameter, and where
 * the marks were drawn. A mark goes away by being drawn again at the same place, so its drawn flag
 * must match what is on the window.
 */
#include "curves2d/mvparametertrace.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "curves2d/mvcurvepen.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvexpression.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// Both bounds count as inside, and a value that is not a number is never in range.
bool InRange(double value, double low, double high) {
    return low <= value && value <= high;
}

// Whether u has gone past v by more than half a step in the direction of h.
bool Beyond(double u, double v, double h) {
    // The half step absorbs rounding: with v = 1 and h = 0.1 a tenth step landing slightly above 1
    // is still traced, while 1.1 is past 1.05 and ends the trace.
    return h > 0 ? u > v + h / 2 : u < v + h / 2;
}

} // namespace

// The branch must have a grid, and shape is kept by reference, so it has to outlive the tracer.
// The destructor undoes the SaveDC taken here.
mvparametertrace::mvparametertrace(mvexpression& branch, mvtracestate& state, TDC& dc, const curve& shape)
    : branch_(branch), grid_(*branch.GetGrid()), state_(state), dc_(dc), curve_(shape), saved_(dc.SaveDC()) {}

mvparametertrace::~mvparametertrace() {
    dc_.RestoreDC(saved_);
}

void mvparametertrace::Trace(double u, double v, double h, bool quiet, bool* left, double* leftAt) {
    if (left != nullptr) {
        *left = false;
    }
    const mvcurvepen pen(dc_, mvsampledcurve::CurveColour(branch_),
                         branch_.GetDrawOptions().lineThickness * 100.0, PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                         mvsampledcurve::DrawsExclusive(branch_));
    int64_t k = 0;
    double at = u;
    // Each parameter is computed afresh from u, so rounding errors do not add up over a long
    // trace.
    for (; !Beyond(at, v, h); at = u + static_cast<double>(++k) * h) {
        // With h = 0.01 the parameter 100 is still traced and 100.01 is too far.
        const bool tooFar = curve_.open && std::fabs(at) > OpenRangeSteps * std::fabs(h) + std::fabs(h) / 2;
        double x = 0.0;
        double y = 0.0;
        double r = 0.0;
        const bool valid = !tooFar && curve_.point(at, x, y, r) >= 0;
        if (!valid && !tooFar) {
            if (!quiet) {
                branch_.ShowStatusText(curve_.status(at, x, y, r, false), false);
            }
            // The gap lifts the pen, so the next valid point starts a new piece instead of being
            // joined across it.
            state_.penUp = 1;
            continue;
        }
        // Each axis accepts the point if it or the joined previous point is in range, so a segment
        // crossing the edge is drawn in full. In a window of x from 0 to 10, the step from 9.8 to
        // 10.3 is drawn and the one from 10.3 to 10.8 is not.
        const bool visible = !tooFar &&
                             (InRange(x, grid_.xMin, grid_.xMax) ||
                              (InRange(state_.lastX, grid_.xMin, grid_.xMax) && state_.penUp == 0)) &&
                             (InRange(y, grid_.yMin, grid_.yMax) ||
                              (InRange(state_.lastY, grid_.yMin, grid_.yMax) && state_.penUp == 0));
        // An open range ends where the curve has just left the window.
        if (curve_.open && (tooFar || (!visible && state_.markerShown != 0))) {
            if (left != nullptr) {
                *left = true;
            }
            if (leftAt != nullptr) {
                *leftAt = at;
            }
            state_.markerShown = 0;
            break;
        }
        // No marks at the curve's last step, so that none are left at its end.
        const bool lastOfCurve = !curve_.open && at + h >= curve_.finish + h / 2;
        const TPoint point(grid_.WorldToPixelX(x), grid_.WorldToPixelY(y));
        if (visible) {
            // The old marks go before the segment is drawn and the new ones follow it, so that
            // exclusive-or meets the same pixels both times.
            if (!quiet) {
                RemoveMarks();
                branch_.ShowStatusText(curve_.status(at, x, y, r, true), false);
            }
            // The counter lasts between calls, so the dashes keep their rhythm from one chunk to
            // the next.
            const bool skip = (curve_.dashed || (curve_.polar && r < 0)) && state_.stepCounter % 2 != 0;
            if (at == curve_.first || state_.penUp != 0 || skip) {
                dc_.MoveTo(point);
            } else {
                // The start is set again from the state, because the pen position does not last
                // between calls.
                dc_.MoveTo(grid_.WorldToPixelX(state_.lastX), grid_.WorldToPixelY(state_.lastY));
                dc_.LineTo(point);
            }
            if (!quiet && !lastOfCurve) {
                if (InWindow(x, y)) {
                    ShowMarker(point);
                }
                ShowMark(at);
            }
            state_.markerShown = 1;
        } else {
            if (!quiet) {
                RemoveMarks();
                if (!lastOfCurve) {
                    ShowMark(at);
                }
            }
            state_.markerShown = 0;
        }
        state_.penUp = 0;
        state_.lastX = x;
        state_.lastY = y;
        ++state_.stepCounter;
    }
    state_.next = at;
}

void mvparametertrace::PlotRange(mvexpression& branch, mvtracestate& trace, TDC& dc, const curve& shape,
                                 double a, double b, double h, int repaint) {
    if (repaint != 0) {
        ForgetMarks(trace);
    }
    // With 10 steps, h = 0.1 and a = 0, the first call traces 0 to 1 and leaves next at 1.1. A
    // chunk size of 0 or less still traces one step.
    const double chunk = std::max(branch.GetChunkSize(), 0) * h;
    mvparametertrace tracer(branch, trace, dc, shape);
    const int32_t state = branch.GetPlotState();
    const bool redraw = repaint != 0;
    bool quiet = true;
    const auto restart = [&trace] {
        trace.stepCounter = 0;
        trace.penUp = 1;
        trace.markerShown = 0;
    };
    switch (state) {
    case PLOT_COMPLETE:
    case PLOT_ALL_NOW:
        if (state == PLOT_COMPLETE && !redraw) {
            return;
        }
        restart();
        tracer.Trace(a, b, h, true);
        break;
    case PLOT_START:
        if (redraw) {
            return;
        }
        quiet = false;
        trace.next = a;
        restart();
        branch.SetPlotState(PLOT_PLOTTING);
        tracer.Trace(a, std::min(a + chunk, b), h, false);
        break;
    case PLOT_PLOTTING:
    case PLOT_PAUSED:
        if (redraw) {
            // The last parameter already traced: the replay from a ends with next where it was,
            // and restarting the counter gives the same dashes again.
            const double upTo = trace.next - h;
            restart();
            tracer.Trace(a, upTo, h, true);
        } else if (state == PLOT_PLOTTING) {
            quiet = false;
            tracer.Trace(trace.next, std::min(trace.next + chunk, b), h, false);
        } else {
            return;
        }
        break;
    case PLOT_FINISH:
        // A quiet trace does not remove marks itself, so the old ones must go first.
        tracer.RemoveMarks();
        tracer.Trace(trace.next, b, h, true);
        break;
    default:
        return;
    }
    if (trace.next > b + h / 2) {
        tracer.RemoveMarks();
        branch.SetPlotState(PLOT_COMPLETE);
        trace.markerShown = 0;
        trace.penUp = 1;
    } else if (quiet) {
        // Reached when a repaint stops midway; steps that are not quiet have placed their own
        // marks.
        tracer.ShowMarksAtLast(trace.next - h);
    }
}

void mvparametertrace::ForgetMarks(mvtracestate& state) {
    state.markerDrawn = false;
    state.markDrawn = false;
}

void mvparametertrace::RemoveMarks() {
    RemoveMarker();
    RemoveMark();
}

void mvparametertrace::ShowMarksAtLast(double u) {
    RemoveMarks();
    if (InWindow(state_.lastX, state_.lastY)) {
        ShowMarker(TPoint(grid_.WorldToPixelX(state_.lastX), grid_.WorldToPixelY(state_.lastY)));
    }
    ShowMark(u);
}

void mvparametertrace::DrawRadiusLine(TDC& dc, const mvexpression& branch, double angle) {
    const mvgrid* grid = branch.GetGrid();
    if (grid == nullptr) {
        return;
    }
    // The distance to the farthest corner: for x from -3 to 2 and y from -4 to 1 it is hypot(3, 4)
    // = 5.
    const double far = std::hypot(std::max(std::fabs(grid->xMin), std::fabs(grid->xMax)),
                                  std::max(std::fabs(grid->yMin), std::fabs(grid->yMax)));
    const TPoint origin(grid->WorldToPixelX(0.0), grid->WorldToPixelY(0.0));
    const TPoint end(grid->WorldToPixelX(far * std::cos(angle)), grid->WorldToPixelY(far * std::sin(angle)));
    const int32_t mode = branch.GetDrawOptions().drawingMode;
    if (mode == mvsampledcurve::SmoothMode) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Color grey;
        grey.SetFromCOLORREF(TColor::LtGray);
        const Gdiplus::Pen pen(grey, 1.0F);
        graphics.DrawLine(&pen, origin.x, origin.y, end.x, end.y);
        return;
    }
    const int saved = dc.SaveDC();
    const TPen pen(TColor::LtGray, 1);
    dc.SelectObject(pen);
    // Restoring the DC below also resets this mode and deselects the pen before it is destroyed.
    if (mode == mvsampledcurve::DirectMode) {
        dc.SetROP2(R2_NOTXORPEN);
    }
    dc.MoveTo(origin);
    dc.LineTo(end);
    dc.RestoreDC(saved);
}

// Helpers.

void mvparametertrace::ShowMarker(const TPoint& point) {
    RemoveMarker();
    TPoint marker = point;
    branch_.DrawPointMarker(dc_, marker, false);
    state_.markerDrawn = true;
    state_.markerAt = point;
}

void mvparametertrace::RemoveMarker() {
    if (state_.markerDrawn) {
        TPoint marker = state_.markerAt;
        branch_.DrawPointMarker(dc_, marker, false);
        state_.markerDrawn = false;
    }
}

void mvparametertrace::ShowMark(double u) {
    if (!curve_.mark) {
        return;
    }
    // The old mark must go before markAt is overwritten, or its place would be lost.
    RemoveMark();
    state_.markAt = u;
    curve_.mark(dc_, u);
    state_.markDrawn = true;
}

void mvparametertrace::RemoveMark() {
    if (state_.markDrawn) {
        curve_.mark(dc_, state_.markAt);
        state_.markDrawn = false;
    }
}

bool mvparametertrace::InWindow(double x, double y) const {
    return InRange(x, grid_.xMin, grid_.xMax) && InRange(y, grid_.yMin, grid_.yMax);
}
