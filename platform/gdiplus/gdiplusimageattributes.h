// Gdiplus::ImageAttributes: how an image's pixels are changed when drawn
// or made into a texture: a colour matrix and the wrap mode with its
// border colour.
//
// Not here: per-kind adjustments (every kind shares the default one),
// gray matrices, gamma, thresholds, colour keys, remap tables, output
// channels.
#pragma once

#include "platform/gdiplus/gdipluscolor.h"
#include "platform/gdiplus/gdiplusimaging.h"

namespace Gdiplus {

class ImageAttributes {
public:
    ImageAttributes() = default;

    // InvalidParameter without a matrix or for flags other than the default.
    Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetWrapMode(WrapMode wrap, const Color& color = Color(), BOOL clamp = FALSE);

    // The matrix drawing applies; null when none is set.
    const ColorMatrix* GetColorMatrix() const { return hasMatrix_ ? &matrix_ : nullptr; }
    WrapMode GetWrapMode() const { return wrap_; }
    Color GetBorderColor() const { return border_; }

private:
    ColorMatrix matrix_{};
    bool hasMatrix_ = false;
    WrapMode wrap_ = WrapModeClamp;
    Color border_;
};

} // namespace Gdiplus
