// Gdiplus::GraphicsPath: figures (polygons, rectangles, ellipses and open
// cardinal splines) that Graphics::FillPath fills together under the path's
// fill mode, so that with the alternate mode a figure inside another cuts a
// hole in it; an open figure fills as if closed. Widen turns the figures
// into the area a pen covers along them, and IsVisible tells whether a
// point lies inside, as FillPath would fill it.
//
// Widened outlines are convex pieces turned the same way (one per segment,
// one per corner: round joins), filled as one by the winding rule, which
// Widen sets. Not here: arcs, Bézier and line figures of their own, text,
// transforms of the path itself, mitred joins when widening.
#pragma once

#include <vector>

#include "platform/gdiplus/gdiplustypes.h"

namespace Gdiplus {

class Matrix;
class Pen;

// How far flattened chords may stray from a curve, in the path's units.
constexpr REAL FlatnessDefault = 0.25f;

class GraphicsPath {
public:
    // One figure: a polygon, the ellipse inside a box, or an open run of
    // cubic Béziers (the first point, then two control points and an end
    // for every segment).
    struct Figure {
        bool ellipse = false;
        std::vector<PointF> points; // the polygon's corners, or the Bézier run
        RectF box;                  // the ellipse's box
        bool beziers = false;
    };

    explicit GraphicsPath(FillMode mode = FillModeAlternate) : fillMode_(mode) {}

    Status AddPolygon(const Point* points, INT count);
    Status AddPolygon(const PointF* points, INT count);
    Status AddRectangle(const Rect& rect);
    Status AddRectangle(const RectF& rect);
    Status AddEllipse(INT x, INT y, INT width, INT height);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    // The cardinal spline through at least two points: tension 0 gives
    // straight segments, larger values rounder curves.
    Status AddCurve(const Point* points, INT count, REAL tension = 0.5f);
    Status AddCurve(const PointF* points, INT count, REAL tension = 0.5f);
    Status Reset();

    // Replaces the figures by the outline of what the pen draws along them
    // (its width, and round or square end caps), after the matrix when one
    // is given, curves flattened to within the flatness. A pen width of 0 is
    // one unit. The fill mode becomes the winding mode.
    Status Widen(const Pen* pen, const Matrix* matrix = nullptr, REAL flatness = FlatnessDefault);
    // Whether the point lies inside the figures under the fill mode.
    BOOL IsVisible(REAL x, REAL y) const;
    BOOL IsVisible(INT x, INT y) const;

    FillMode GetFillMode() const { return fillMode_; }
    Status SetFillMode(FillMode mode);
    const std::vector<Figure>& GetFigures() const { return figures_; }

private:
    template <class PointType> Status AddCurveOf(const PointType* points, INT count, REAL tension);

    FillMode fillMode_;
    std::vector<Figure> figures_;
};

} // namespace Gdiplus
