/*
 * The setters check their arguments before storing anything, so a refused call leaves the earlier
 * matrix, wrap mode and border in force.
 */
#include "platform/gdiplus/gdiplusimageattributes.h"

namespace Gdiplus {

Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags,
                                       ColorAdjustType type) {
    if (matrix == nullptr || flags != ColorMatrixFlagsDefault || type < ColorAdjustTypeDefault ||
        type > ColorAdjustTypeText) {
        return InvalidParameter;
    }
    // One matrix is kept whatever the type, so setting it for pens also replaces the one set for
    // bitmaps.
    matrix_ = *matrix;
    hasMatrix_ = true;
    return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType type) {
    if (type < ColorAdjustTypeDefault || type > ColorAdjustTypeText) {
        return InvalidParameter;
    }
    hasMatrix_ = false;
    return Ok;
}

Status ImageAttributes::SetWrapMode(WrapMode wrap, const Color& color, BOOL) {
    if (wrap < WrapModeTile || wrap > WrapModeClamp) {
        return InvalidParameter;
    }
    wrap_ = wrap;
    border_ = color;
    return Ok;
}

} // namespace Gdiplus
