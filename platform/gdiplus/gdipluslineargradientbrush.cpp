/*
 * Stores a gradient's rectangle, colours and angle, and derives from them the two points between
 * which the colours run. Integer rectangles are converted and go through the float constructor, so
 * both kinds follow the same rules. The end points are worked out afresh on each call and not
 * kept.
 */
#include "platform/gdiplus/gdipluslineargradientbrush.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& first, const Color& second,
                                         REAL angle, BOOL isAngleScalable)
    : rect_(rect), colors_{first, second}, angle_(angle) {
    if (isAngleScalable) {
        // A constructor has no return value, so the refusal is recorded as a status; the fields
        // are filled all the same.
        SetStatus(NotImplemented);
    }
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& first, const Color& second,
                                         REAL angle, BOOL isAngleScalable)
    : LinearGradientBrush(RectF(static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y),
                                static_cast<REAL>(rect.Width), static_cast<REAL>(rect.Height)),
                          first, second, angle, isAngleScalable) {}

Status LinearGradientBrush::SetGammaCorrection(BOOL useGammaCorrection) {
    gammaCorrection_ = useGammaCorrection != FALSE;
    return Ok;
}

Status LinearGradientBrush::GetLinearColors(Color* colors) const {
    if (colors == nullptr) {
        return SetStatus(InvalidParameter);
    }
    colors[0] = colors_[0];
    colors[1] = colors_[1];
    return Ok;
}

void LinearGradientBrush::GetEndPoints(PointF& start, PointF& end) const {
    constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
    const double dx = std::cos(angle_ * DegreesToRadians);
    const double dy = std::sin(angle_ * DegreesToRadians);
    const double cx = rect_.X + rect_.Width / 2.0;
    const double cy = rect_.Y + rect_.Height / 2.0;
    // Half the rectangle's extent along the direction.
    const double reach = (std::fabs(rect_.Width * dx) + std::fabs(rect_.Height * dy)) / 2.0;
    // The absolute values above make the reach fit the extreme corners in any quadrant. For a 100
    // by 50 rectangle at (0, 0) and 45 degrees the reach is about 53.03, giving (12.5, -12.5) and
    // (87.5, 62.5).
    start = PointF(static_cast<REAL>(cx - reach * dx), static_cast<REAL>(cy - reach * dy));
    end = PointF(static_cast<REAL>(cx + reach * dx), static_cast<REAL>(cy + reach * dy));
}

} // namespace Gdiplus
