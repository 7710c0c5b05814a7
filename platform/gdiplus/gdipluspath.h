// Gdiplus::GraphicsPath: closed figures (polygons, rectangles and ellipses)
// that Graphics::FillPath fills together under the path's fill mode, so
// that with the alternate mode a figure inside another cuts a hole in it.
//
// Not here: open figures, curves, arcs, text, transforms, widening and
// the path's own hit tests.
#pragma once

#include <vector>

#include "platform/gdiplus/gdiplustypes.h"

namespace Gdiplus {

class GraphicsPath {
public:
    // One figure: a polygon, or the ellipse inside a box.
    struct Figure {
        bool ellipse = false;
        std::vector<PointF> points; // the polygon's corners
        RectF box;                  // the ellipse's box
    };

    explicit GraphicsPath(FillMode mode = FillModeAlternate) : fillMode_(mode) {}

    Status AddPolygon(const Point* points, INT count);
    Status AddPolygon(const PointF* points, INT count);
    Status AddRectangle(const Rect& rect);
    Status AddRectangle(const RectF& rect);
    Status AddEllipse(INT x, INT y, INT width, INT height);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status Reset();

    FillMode GetFillMode() const { return fillMode_; }
    Status SetFillMode(FillMode mode);
    const std::vector<Figure>& GetFigures() const { return figures_; }

private:
    FillMode fillMode_;
    std::vector<Figure> figures_;
};

} // namespace Gdiplus
