/*
 * Collects figures and works out the area they cover. The Add calls append to one list and keep
 * curves unflattened: an ellipse as its box, a spline as Bézier control points. Widen and
 * IsVisible turn each figure into chords through Corners; Widen then replaces the list with stroke
 * pieces, while IsVisible sums winding numbers and changes nothing. Points are stored as floats
 * but computed with as doubles.
 */
#include "platform/gdiplus/gdipluspath.h"

#include <cmath>

#include "platform/gdiplus/gdipluscurve.h"
#include "platform/gdiplus/gdiplusmatrix.h"
#include "platform/gdiplus/gdipluspen.h"

namespace Gdiplus {

namespace {

// The count must not be negative, because the cast would turn it into a huge reserve; AddCurveOf
// checks it first.
template <class PointType> std::vector<mvpointd> Doubles(const PointType* points, INT count) {
    std::vector<mvpointd> result;
    result.reserve(static_cast<size_t>(count));
    for (INT i = 0; i < count; ++i) {
        result.push_back({static_cast<double>(points[i].X), static_cast<double>(points[i].Y)});
    }
    return result;
}

std::vector<PointF> Floats(const std::vector<mvpointd>& points) {
    std::vector<PointF> result;
    result.reserve(points.size());
    for (const mvpointd& p : points) {
        result.emplace_back(static_cast<REAL>(p.x), static_cast<REAL>(p.y));
    }
    return result;
}

// The figure's corners: a Bézier run or an ellipse as chords.
std::vector<mvpointd> Corners(const GraphicsPath::Figure& figure, double flatness) {
    // An ellipse is tested for first because its figure holds no points, only the box.
    if (figure.ellipse) {
        const RectF& box = figure.box;
        return FlattenEllipse({box.X + box.Width / 2.0, box.Y + box.Height / 2.0}, box.Width / 2.0,
                              box.Height / 2.0, flatness);
    }
    std::vector<mvpointd> points = Doubles(figure.points.data(), static_cast<INT>(figure.points.size()));
    if (!figure.beziers) {
        return points;
    }
    std::vector<mvpointd> chords;
    FlattenBeziers(points, flatness, chords);
    return chords;
}

void Transform(const Matrix& matrix, std::vector<mvpointd>& points) {
    double m[6];
    matrix.Elements(m);
    for (mvpointd& p : points) {
        p = {p.x * m[0] + p.y * m[2] + m[4], p.x * m[1] + p.y * m[3] + m[5]};
    }
}

// Unlike the overload for a figure, this one flattens nothing: it only copies the caller's points
// into the form a figure stores.
template <class PointType> std::vector<PointF> Corners(const PointType* points, INT count) {
    std::vector<PointF> corners;
    corners.reserve(static_cast<size_t>(count));
    for (INT i = 0; i < count; ++i) {
        corners.emplace_back(static_cast<REAL>(points[i].X), static_cast<REAL>(points[i].Y));
    }
    return corners;
}

} // namespace

Status GraphicsPath::AddPolygon(const Point* points, INT count) {
    if (points == nullptr || count < 3) {
        return InvalidParameter;
    }
    figures_.push_back({false, Corners(points, count), {}});
    return Ok;
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count) {
    if (points == nullptr || count < 3) {
        return InvalidParameter;
    }
    figures_.push_back({false, Corners(points, count), {}});
    return Ok;
}

Status GraphicsPath::AddRectangle(const Rect& rect) {
    return AddRectangle(RectF(static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y),
                              static_cast<REAL>(rect.Width), static_cast<REAL>(rect.Height)));
}

Status GraphicsPath::AddRectangle(const RectF& rect) {
    // The corners follow one another round the edge. A negative width or height alone reverses the
    // turn, so where such a rectangle overlaps an ordinary one the winding numbers cancel to 0.
    const PointF corners[] = {{rect.X, rect.Y},
                              {rect.X + rect.Width, rect.Y},
                              {rect.X + rect.Width, rect.Y + rect.Height},
                              {rect.X, rect.Y + rect.Height}};
    return AddPolygon(corners, 4);
}

Status GraphicsPath::AddEllipse(INT x, INT y, INT width, INT height) {
    return AddEllipse(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                      static_cast<REAL>(height));
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height) {
    figures_.push_back({true, {}, RectF(x, y, width, height)});
    return Ok;
}

template <class PointType> Status GraphicsPath::AddCurveOf(const PointType* points, INT count, REAL tension) {
    if (points == nullptr || count < 2 || !std::isfinite(tension)) {
        return InvalidParameter;
    }
    Figure figure;
    figure.beziers = true;
    // The spline becomes Béziers here, once, so the tension need not be kept with the figure.
    figure.points = Floats(CardinalSplineBeziers(Doubles(points, count), tension));
    figures_.push_back(std::move(figure));
    return Ok;
}

Status GraphicsPath::AddCurve(const Point* points, INT count, REAL tension) {
    return AddCurveOf(points, count, tension);
}

Status GraphicsPath::AddCurve(const PointF* points, INT count, REAL tension) {
    return AddCurveOf(points, count, tension);
}

Status GraphicsPath::Reset() {
    figures_.clear();
    // The mode goes back to alternate even when the constructor was given another one.
    fillMode_ = FillModeAlternate;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode mode) {
    if (mode != FillModeAlternate && mode != FillModeWinding) {
        return InvalidParameter;
    }
    fillMode_ = mode;
    return Ok;
}

// Widening and hit tests

Status GraphicsPath::Widen(const Pen* pen, const Matrix* matrix, REAL flatness) {
    // Written as a negated comparison so that a flatness that is not a number is refused too.
    if (pen == nullptr || !(flatness > 0) || !std::isfinite(pen->GetWidth())) {
        return InvalidParameter;
    }
    // A width of 3 gives 1.5; a width of 0 or less counts as 1 and gives 0.5.
    const double halfWidth = (pen->GetWidth() > 0 ? pen->GetWidth() : 1.0) / 2.0;
    const mvstrokeends ends{pen->GetStartCap() == LineCapRound, pen->GetStartCap() == LineCapSquare};
    std::vector<std::vector<mvpointd>> pieces;
    for (const Figure& figure : figures_) {
        std::vector<mvpointd> corners = Corners(figure, flatness);
        if (matrix != nullptr) {
            // The matrix moves the corners before the stroke is built, so it does not scale the
            // pen: a path enlarged three times under a pen of width 2 still gets an outline 2
            // wide.
            Transform(*matrix, corners);
        }
        // Bézier runs are the only open figures; polygons and ellipses join up with their start.
        // The pieces of all figures gather in one list.
        AddStrokeOutline(corners, !figure.beziers, halfWidth, flatness, ends, pieces);
    }
    // The old figures can go only now, after the loop has read them.
    figures_.clear();
    for (const std::vector<mvpointd>& piece : pieces) {
        figures_.push_back({false, Floats(piece), {}, false});
    }
    // Neighbouring pieces overlap at the joins. Under the alternate rule a point in two pieces
    // would count as outside; as the pieces turn the same way, their winding numbers add up to 2
    // and it stays inside.
    fillMode_ = FillModeWinding;
    return Ok;
}

BOOL GraphicsPath::IsVisible(REAL x, REAL y) const {
    const mvpointd point{x, y};
    int winding = 0;
    for (const Figure& figure : figures_) {
        // The sum runs over all figures, so they are judged together. Inside two nested squares
        // turned the same way it is 2: outside for the alternate mode, inside for the winding
        // mode.
        winding += WindingNumber(Corners(figure, FlatnessDefault), point);
    }
    // The remainder is compared with 0, not 1, because an odd negative sum such as -1 leaves -1.
    const bool inside = fillMode_ == FillModeWinding ? winding != 0 : winding % 2 != 0;
    return inside ? TRUE : FALSE;
}

BOOL GraphicsPath::IsVisible(INT x, INT y) const {
    return IsVisible(static_cast<REAL>(x), static_cast<REAL>(y));
}

} // namespace Gdiplus
