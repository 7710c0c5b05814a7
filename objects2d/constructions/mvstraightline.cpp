/*
 * Evaluates, clips, hit-tests, labels and draws straight lines held as v = gradient * u +
 * intercept, where curveKind decides whether u is x or y. EvaluateY maps u to v for both kinds
 * despite its name, and EvaluateX goes back. The clipping, hit test and point constraint work in u
 * and v and swap to x and y only at their edges. The free functions at the end serve the objects
 * that own such lines and hold no state.
 */
#include "objects2d/constructions/mvstraightline.h"

#include <algorithm>
#include <cmath>

#include "core/mvequationstring.h"
#include "core/mvwholenumbers.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TPoint.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

constexpr int SnapFirst = 0x1;

// Clips one end into [low, high] in v, moving along the line: false when the
// line never reaches the bound.
bool ClipEnd(const mvstraightline& line, double& u, double& v, double low, double high) {
    // For y = 2x with y limited to -10..10, the end at u = -10 has v = -20, so v becomes -10 and u
    // becomes -5. On false, u holds NoValue and must not be used.
    if (v < low) {
        v = low;
        return line.EvaluateX(&u, low) == 0;
    }
    if (v > high) {
        v = high;
        return line.EvaluateX(&u, high) == 0;
    }
    return true;
}

} // namespace

int mvstraightline::EvaluateY(double* out, double v) const {
    *out = gradient * v + intercept;
    return 0;
}

int mvstraightline::EvaluateX(double* out, double v) const {
    // Only an exact zero is caught; a tiny gradient still divides and can give a huge result.
    if (gradient == 0.0) {
        *out = NoValue;
        return NoValueResult;
    }
    *out = (v - intercept) / gradient;
    return 0;
}

std::optional<std::pair<mvpoint, mvpoint>> mvstraightline::VisibleEnds(const mvgrid& grid, double u0,
                                                                       double u1) const {
    if (!IsLine()) {
        return std::nullopt;
    }
    const bool ofX = curveKind == mvaxisobject::CURVE_Y_OF_X;
    const double low = ofX ? grid.yMin : grid.xMin;
    const double high = ofX ? grid.yMax : grid.xMax;
    double v0 = 0.0;
    double v1 = 0.0;
    EvaluateY(&v0, u0);
    EvaluateY(&v1, u1);
    // A flat line inside the bounds passes, since ClipEnd inverts the line only for an end that is
    // out of range.
    if (!ClipEnd(*this, u0, v0, low, high) || !ClipEnd(*this, u1, v1, low, high)) {
        return std::nullopt;
    }
    if (ofX) {
        return std::pair{mvpoint(u0, v0, 0.0), mvpoint(u1, v1, 0.0)};
    }
    // Here u is y, so the pair is swapped back into (x, y) order.
    return std::pair{mvpoint(v0, u0, 0.0), mvpoint(v1, u1, 0.0)};
}

std::optional<std::pair<mvpoint, mvpoint>> mvstraightline::VisibleEnds(const mvgrid& grid) const {
    const bool ofX = curveKind == mvaxisobject::CURVE_Y_OF_X;
    return VisibleEnds(grid, ofX ? grid.xMin : grid.yMin, ofX ? grid.xMax : grid.yMax);
}

int mvstraightline::HitTest(const mvgrid& grid, const TPoint& point) const {
    double along = 0.0;
    if (curveKind == mvaxisobject::CURVE_Y_OF_X) {
        if (EvaluateY(&along, grid.PixelToWorldX(point.x)) != 0) {
            return 0;
        }
        // The tolerance is scaled from device pixels to the logical units of the point. It is
        // measured along one axis, so a line at 45 degrees on screen is caught only within about
        // 3.5 pixels at right angles.
        return std::fabs(static_cast<double>(point.y) - grid.WorldToPixelY(along)) <=
                       HitPixels * grid.GetYPixelExact()
                   ? 1
                   : 0;
    }
    if (curveKind == mvaxisobject::CURVE_X_OF_Y) {
        if (EvaluateY(&along, grid.PixelToWorldY(point.y)) != 0) {
            return 0;
        }
        return std::fabs(static_cast<double>(point.x) - grid.WorldToPixelX(along)) <=
                       HitPixels * grid.GetXPixelExact()
                   ? 1
                   : 0;
    }
    return 0;
}

// The foot of the perpendicular from the point to the line parametrised
// as origin + t·direction, in world units, then measured in logical units.
double mvstraightline::DistanceFrom(const mvgrid& grid, const TPoint& point) const {
    const double a = grid.PixelToWorldX(point.x);
    const double b = grid.PixelToWorldY(point.y);
    const bool ofX = curveKind == mvaxisobject::CURVE_Y_OF_X;
    // The origin is (0, c) with direction (1, m) for y of x, and (c, 0) with direction (m, 1) for
    // x of y.
    const double d = ofX ? 0.0 : intercept;
    const double e = ofX ? intercept : 0.0;
    const double f = ofX ? 1.0 : gradient;
    const double g = ofX ? gradient : 1.0;
    // Projects the point onto the direction. One component of the direction is 1, so the divisor
    // is at least 1. For y = x and the point (2, 0), t = 2 / 2 = 1 and the foot is (1, 1).
    const double t = ((b - e) * g + (a - d) * f) / (g * g + f * f);
    const double dx = grid.WorldToPixelX(d + f * t) - static_cast<double>(point.x);
    const double dy = grid.WorldToPixelY(e + g * t) - static_cast<double>(point.y);
    return std::sqrt(dx * dx + dy * dy);
}

int mvstraightline::Constrain(mvgridsnap* snap, double* x, double* y, int flags,
                              std::optional<std::pair<double, double>> range) const {
    if (!IsLine()) {
        return NotALine;
    }
    const bool ofX = curveKind == mvaxisobject::CURVE_Y_OF_X;
    if ((flags & SnapFirst) != 0 && snap != nullptr) {
        // The mode set here stays on the caller's snap object after the call.
        snap->SetSnapMode(ofX ? mvgridsnap::SNAP_X : mvgridsnap::SNAP_Y);
        snap->SnapCartesian(x, y);
    }
    // A reference into the caller's x or y, so the clamp below writes straight to it.
    double& free = ofX ? *x : *y;
    if (range.has_value()) {
        // Clamping follows snapping so that a snapped value cannot leave the range. The range must
        // be ordered, first not above second, as std::clamp requires.
        free = std::clamp(free, range->first, range->second);
    }
    return EvaluateY(ofX ? y : x, free);
}

mvstring mvstraightline::EquationText(const mvgrid& grid, int flags) const {
    const bool arabic = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
    const mvstring x(arabic ? u"\u0633" : u"x");
    const mvstring y(arabic ? u"\u0635" : u"y");
    const bool ofX = curveKind == mvaxisobject::CURVE_Y_OF_X;
    const mvstring m(grid.ZeroIfNegligible(gradient, mvgrid::KIND_X), grid.precision);
    const mvstring c(grid.ZeroIfNegligible(intercept, mvgrid::KIND_X), grid.precision);
    // The plus sign is joined in even before a negative intercept, so the raw text can contain
    // "+-" until it is tidied.
    mvequationstring text((ofX ? y : x) + mvstring(u"=") + m + (ofX ? x : y) + mvstring(u"+") + c);
    text.TidyMathText(mvequationstring::TidyAll);
    return text;
}

mvstring DetailsPrefix(const mvstring& name, int flags) {
    return (flags & DETAILS_NO_NAME) == 0 ? name + mvstring(u": ") : mvstring();
}

void DrawObjectSegments(TDC& dc, const mvaxisobject& object, const mvgrid& grid,
                        std::initializer_list<std::pair<mvpoint, mvpoint>> segments) {
    const mvaxisobjectdrawoptions options = object.GetDrawOptions();
    const TColor colour = object.IsSelected() != 0 ? options.selectedColour : options.lineColour;
    const TPen pen(colour, mvTruncateToInt(options.lineThickness * 100.0));
    dc.SelectObject(pen);
    const bool exclusive = options.drawingMode == DrawingModeXor;
    // SetROP2 returns the mode it replaces, which is kept so the caller's device context gets it
    // back after the loop.
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    const bool smooth = options.drawingMode == DrawingModeSmooth;
    for (const auto& [from, to] : segments) {
        const mvline line(grid.WorldToPixelX(from.x), grid.WorldToPixelY(from.y), grid.WorldToPixelX(to.x),
                          grid.WorldToPixelY(to.y));
        line.Draw(dc, smooth ? options.dashStyle : 0,
                  smooth ? mvline::DRAW_GDIPLUS | mvline::DRAW_ANTIALIAS : 0);
    }
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // The pen is local, so it has to leave the device context before it is destroyed at the end of
    // this function.
    dc.RestorePen();
}
