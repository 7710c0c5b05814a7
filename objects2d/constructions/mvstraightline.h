// mvstraightline: the line v = m·u + c that the straight-line objects of the
// 2D page keep (lines through points, parallels and perpendiculars,
// bisectors, asymptotes): with curve kind 1 it is y = m·x + c, with curve
// kind 0 x = m·y + c (a vertical line has m = 0 there). What those objects
// share lives here: evaluation both ways, the visible part of the line on
// the page, the 5-pixel hit band, putting a point on the line, the equation
// of the details texts and the drawing in an object's pen.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvstring.h"

class mvgrid;
class mvgridsnap;
class TDC;
class TPoint;

struct mvstraightline {
    // EvaluateX's answer for a line that never reaches the value.
    static constexpr double NoValue = 1.7976931348623157e308;
    static constexpr int NoValueResult = -1;
    // ConstrainPoint's answer for a curve kind that is no line.
    static constexpr int NotALine = -99;
    // Hit tolerance across the line, in device pixels.
    static constexpr int HitPixels = 5;

    double gradient = 1.0;
    double intercept = 0.0;
    int32_t curveKind = mvaxisobject::CURVE_Y_OF_X;

    bool IsLine() const {
        return curveKind == mvaxisobject::CURVE_Y_OF_X || curveKind == mvaxisobject::CURVE_X_OF_Y;
    }
    // The other coordinate at v: m·v + c. Returns 0.
    int EvaluateY(double* out, double v) const;
    // The inverse, (v - c) / m; NoValue and NoValueResult when m = 0.
    int EvaluateX(double* out, double v) const;

    // The ends of the line where u runs from u0 to u1 (u is x for curve
    // kind 1, y for kind 0), each end moved along the line into the other
    // coordinate's range. Nothing when the kind is no line or an
    // evaluation failed.
    std::optional<std::pair<mvpoint, mvpoint>> VisibleEnds(const mvgrid& grid, double u0, double u1) const;
    // The same across the whole plot range.
    std::optional<std::pair<mvpoint, mvpoint>> VisibleEnds(const mvgrid& grid) const;

    // 1 when the logical point lies within 5 device pixels of the line,
    // measured in y for curve kind 1 and in x for kind 0; else 0.
    int HitTest(const mvgrid& grid, const TPoint& point) const;
    // Perpendicular distance of a logical point from the line, in logical
    // units.
    double DistanceFrom(const mvgrid& grid, const TPoint& point) const;

    // Puts (x, y) on the line: with flags bit 0 the free coordinate is
    // snapped first (the snap's x-only or y-only mode), then kept in
    // [range.first, range.second] when a range is given, and the other
    // coordinate is taken from the line. NotALine for other curve kinds.
    int Constrain(mvgridsnap* snap, double* x, double* y, int flags,
                  std::optional<std::pair<double, double>> range = std::nullopt) const;

    // "y=mx+c" (or "x=my+c") at the grid's precision, negligible values as
    // 0, tidied; with flags bit 3 the Arabic letters for x and y.
    mvstring EquationText(const mvgrid& grid, int flags) const;
    // The same, then a tab: the equation as details texts show it.
    mvstring Equation(const mvgrid& grid, int flags) const {
        return EquationText(grid, flags) + mvstring(u"\t");
    }
};

// The name and ": " unless flags bit 1 (2) leaves it out.
mvstring DetailsPrefix(const mvstring& name, int flags);

// Draws segments between world points in the object's pen: the selected or
// line colour, line thickness × 100 logical units wide; anti-aliased
// through GDI+ with the line style in drawing mode 2, plain GDI otherwise,
// exclusive-or (not-xor pen) in mode 1 so that drawing twice erases.
void DrawObjectSegments(TDC& dc, const mvaxisobject& object, const mvgrid& grid,
                        std::initializer_list<std::pair<mvpoint, mvpoint>> segments);
