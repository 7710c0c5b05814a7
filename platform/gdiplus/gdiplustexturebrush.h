// Gdiplus::TextureBrush: fills with a picture repeated as tiles, the
// picture's pixel (u, v) lying at (u, v) times the brush's transform in
// drawing space. The tile is taken once, when the brush is made: a part of
// the picture (a metafile played at its size), its colours changed by the
// attributes' colour matrix. Wrap mode clamp shows the tile once and
// nothing around it.
//
// Not here: the flip wrap modes (they tile), changing the image after the
// brush is made.
#pragma once

#include "platform/gdiplus/gdiplusbrush.h"
#include "platform/gdiplus/gdiplusimageattributes.h"
#include "platform/gdiplus/gdiplusimaging.h"
#include "platform/gdiplus/gdiplusmatrix.h"

typedef struct _cairo_surface cairo_surface_t;

namespace Gdiplus {

class Image;

class TextureBrush : public Brush {
public:
    explicit TextureBrush(Image* image, WrapMode wrapMode = WrapModeTile);
    // The part of the image in the rectangle (its pixels), with the
    // attributes' colour matrix and wrap mode (tiling without attributes).
    TextureBrush(Image* image, const Rect& rect, const ImageAttributes* attributes = nullptr);
    ~TextureBrush() override;

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
    WrapMode GetWrapMode() const { return wrapMode_; }

    // Of the platform layer: the tile's pixels (ARGB32), null when the
    // brush could not be made.
    cairo_surface_t* Tile() const { return tile_; }
    const Matrix& Transform() const { return transform_; }

private:
    cairo_surface_t* tile_ = nullptr;
    Matrix transform_;
    WrapMode wrapMode_ = WrapModeTile;
};

// Whether the matrix leaves every colour as it is.
bool mvIsIdentityColorMatrix(const ColorMatrix& matrix);
// The pixels with each colour (unpremultiplied, 0 to 1) times the matrix,
// clamped; a new surface.
cairo_surface_t* mvApplyColorMatrix(cairo_surface_t* pixels, const ColorMatrix& matrix);

} // namespace Gdiplus
