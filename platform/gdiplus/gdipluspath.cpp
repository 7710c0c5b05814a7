#include "platform/gdiplus/gdipluspath.h"

namespace Gdiplus {

namespace {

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

Status GraphicsPath::Reset() {
    figures_.clear();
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

} // namespace Gdiplus
