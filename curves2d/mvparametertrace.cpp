#include "curves2d/mvparametertrace.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "curves2d/mvcurvepen.h"
#include "curves2d/mvparametercurve.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvexpression.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

bool InRange(double value, double low, double high) {
    return low <= value && value <= high;
}

// Whether u has gone past v by more than half a step in the direction of h.
bool Beyond(double u, double v, double h) {
    return h > 0 ? u > v + h / 2 : u < v + h / 2;
}

} // namespace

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
    for (; !Beyond(at, v, h); at = u + static_cast<double>(++k) * h) {
        const bool tooFar = curve_.open && std::fabs(at) > OpenRangeSteps * std::fabs(h) + std::fabs(h) / 2;
        double x = 0.0;
        double y = 0.0;
        double r = 0.0;
        const bool valid = !tooFar && curve_.point(at, x, y, r) >= 0;
        if (!valid && !tooFar) {
            if (!quiet) {
                branch_.ShowStatusText(curve_.status(at, x, y, r, false), false);
            }
            state_.penUp = 1;
            continue;
        }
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
            if (!quiet) {
                RemoveMarks();
                branch_.ShowStatusText(curve_.status(at, x, y, r, true), false);
            }
            const bool skip = curve_.polar && r < 0 && state_.stepCounter % 2 != 0;
            if (at == curve_.first || state_.penUp != 0 || skip) {
                dc_.MoveTo(point);
            } else {
                dc_.MoveTo(grid_.WorldToPixelX(state_.lastX), grid_.WorldToPixelY(state_.lastY));
                dc_.LineTo(point);
            }
            if (!quiet && !lastOfCurve) {
                if (InWindow(x, y)) {
                    ShowMarker(point);
                }
                ShowRadius(at);
            }
            state_.markerShown = 1;
        } else {
            if (!quiet) {
                RemoveMarks();
                if (!lastOfCurve) {
                    ShowRadius(at);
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

void mvparametertrace::ForgetMarks(mvtracestate& state) {
    state.markerDrawn = false;
    state.radiusDrawn = false;
}

void mvparametertrace::RemoveMarks() {
    RemoveMarker();
    RemoveRadius();
}

void mvparametertrace::ShowMarksAtLast(double u) {
    RemoveMarks();
    if (InWindow(state_.lastX, state_.lastY)) {
        ShowMarker(TPoint(grid_.WorldToPixelX(state_.lastX), grid_.WorldToPixelY(state_.lastY)));
    }
    ShowRadius(u);
}

void mvparametertrace::DrawRadiusLine(TDC& dc, const mvexpression& branch, double angle) {
    const mvgrid* grid = branch.GetGrid();
    if (grid == nullptr) {
        return;
    }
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

void mvparametertrace::ShowRadius(double u) {
    if (!curve_.polar) {
        return;
    }
    RemoveRadius();
    state_.radiusAngle = Radians(u);
    DrawRadiusLine(dc_, branch_, state_.radiusAngle);
    state_.radiusDrawn = true;
}

void mvparametertrace::RemoveRadius() {
    if (state_.radiusDrawn) {
        DrawRadiusLine(dc_, branch_, state_.radiusAngle);
        state_.radiusDrawn = false;
    }
}

bool mvparametertrace::InWindow(double x, double y) const {
    return InRange(x, grid_.xMin, grid_.xMax) && InRange(y, grid_.yMin, grid_.yMax);
}

double mvparametertrace::Radians(double u) const {
    return mvparametercurve::ToRadians(grid_, u);
}
