// Gdiplus::LinearGradientBrush: fills with colours that change along one
// direction across a rectangle, from the first colour on the rectangle's
// corner that lies furthest back along the direction to the second colour
// on the one furthest ahead; beyond them the colours repeat as tiles. The
// angle is in degrees, clockwise from the x axis of the drawing space.
// With gamma correction the colours are mixed in linear light (gamma 2.2).
//
// Not here: angle-scalable gradients, blends, preset colours and wrap modes
// other than tiling.
#pragma once

#include "platform/gdiplus/gdiplusbrush.h"
#include "platform/gdiplus/gdipluscolor.h"

namespace Gdiplus {

class LinearGradientBrush : public Brush {
public:
    // isAngleScalable must be false.
    LinearGradientBrush(const RectF& rect, const Color& first, const Color& second, REAL angle,
                        BOOL isAngleScalable = FALSE);
    LinearGradientBrush(const Rect& rect, const Color& first, const Color& second, REAL angle,
                        BOOL isAngleScalable = FALSE);

    Status SetGammaCorrection(BOOL useGammaCorrection);
    BOOL GetGammaCorrection() const { return gammaCorrection_ ? TRUE : FALSE; }
    Status GetLinearColors(Color* colors) const;
    RectF GetRectangle() const { return rect_; }
    REAL GetAngle() const { return angle_; }
    // The points, in drawing space, at which the first and the second
    // colour lie: the projections of the extreme corners onto the line
    // through the rectangle's centre along the angle.
    void GetEndPoints(PointF& start, PointF& end) const;

private:
    RectF rect_;
    Color colors_[2];
    REAL angle_;
    bool gammaCorrection_ = false;
};

} // namespace Gdiplus
