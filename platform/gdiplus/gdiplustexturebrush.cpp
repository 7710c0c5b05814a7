/*
 * Builds a texture brush's tile as a cairo surface and keeps the transform that places it. The
 * constructors cut the tile with TileOf; the one taking attributes may then replace it with a
 * recoloured copy from mvApplyColorMatrix. The brush owns the tile until its destructor, and a
 * null tile marks a brush that could not be made. The transform methods change only the placement,
 * never the pixels.
 */
#include "platform/gdiplus/gdiplustexturebrush.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

#include "platform/gdiplus/gdiplusimage.h"

namespace Gdiplus {

namespace {

// The part of the picture in the rectangle as a new surface; null when the
// rectangle leaves the picture or is empty.
cairo_surface_t* TileOf(const Image& image, const Rect& rect) {
    const auto width = static_cast<INT>(image.GetWidth());
    const auto height = static_cast<INT>(image.GetHeight());
    // The size is subtracted from the picture's side instead of added to X, which could overflow.
    // In a picture 100 wide, a part 30 wide may start at 70 at most.
    if (rect.Width <= 0 || rect.Height <= 0 || rect.X < 0 || rect.Y < 0 || rect.X > width - rect.Width ||
        rect.Y > height - rect.Height) {
        return nullptr;
    }
    cairo_surface_t* whole = image.RenderPixels(width, height);
    // A rectangle covering the whole picture needs no copy: the rendered surface itself goes to
    // the caller. A failed rendering leaves by the same way, as null.
    if (whole == nullptr || (rect.X == 0 && rect.Y == 0 && rect.Width == width && rect.Height == height)) {
        return whole;
    }
    cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.Width, rect.Height);
    cairo_t* cr = cairo_create(part);
    // The negative offset brings the picture's pixel (X, Y) to (0, 0) of the part.
    cairo_set_source_surface(cr, whole, -rect.X, -rect.Y);
    // SOURCE copies the pixels with their alpha instead of blending them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(whole);
    return part;
}

// Clamps to 0 to 1, then rounds to the nearest of 256 steps: 0.5 gives 127.5 and so 128.
uint32_t Channel(double value) {
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

} // namespace

bool mvIsIdentityColorMatrix(const ColorMatrix& matrix) {
    // Within a millionth every colour stays in the same 8-bit step.
    constexpr double Tolerance = 1e-6;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (std::fabs(matrix.m[row][column] - (row == column ? 1.0 : 0.0)) > Tolerance) {
                return false;
            }
        }
    }
    return true;
}

// Works on straight colours, so each premultiplied pixel is divided by its alpha, sent through the
// matrix and multiplied by the new alpha. The input surface stays the caller's to destroy. Null
// means that the new surface could not be created.
cairo_surface_t* mvApplyColorMatrix(cairo_surface_t* pixels, const ColorMatrix& matrix) {
    // Drawing still pending in cairo must reach memory before the bytes are read directly.
    cairo_surface_flush(pixels);
    const int width = cairo_image_surface_get_width(pixels);
    const int height = cairo_image_surface_get_height(pixels);
    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(result) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(result);
        return nullptr;
    }
    const unsigned char* source = cairo_image_surface_get_data(pixels);
    const int sourceStride = cairo_image_surface_get_stride(pixels);
    const bool sourceAlpha = cairo_image_surface_get_format(pixels) == CAIRO_FORMAT_ARGB32;
    unsigned char* target = cairo_image_surface_get_data(result);
    const int targetStride = cairo_image_surface_get_stride(result);
    const auto& m = matrix.m;
    for (int y = 0; y < height; ++y) {
        // Strides are in bytes and may exceed the width times 4, so rows are found by byte offset
        // before the cast.
        const auto* in = reinterpret_cast<const uint32_t*>(source + static_cast<ptrdiff_t>(y) * sourceStride);
        auto* out = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(y) * targetStride);
        uint32_t lastIn = 0;
        uint32_t lastOut = 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = in[x];
            // Neighbouring pixels are often equal.
            if (x > 0 && pixel == lastIn) {
                out[x] = lastOut;
                continue;
            }
            // Without an alpha channel the top byte has no meaning, so the pixel counts as opaque.
            const double a = sourceAlpha ? (pixel >> 24) / 255.0 : 1.0;
            double c[4] = {0, 0, 0, a};
            // A fully transparent pixel keeps colour 0, which avoids dividing by 0; the matrix's
            // fifth row can still give it colour and alpha.
            if (a > 0) {
                for (int k = 0; k < 3; ++k) {
                    // k = 0, 1, 2 takes red, green, blue from bits 16, 8, 0. Half-transparent red
                    // 0x80800000 gives 128/255 divided by 128/255, so 1.0. The cap holds colour
                    // bytes larger than their alpha to 1.
                    c[k] = std::min(1.0, ((pixel >> (16 - 8 * k)) & 0xFF) / 255.0 / a);
                }
            }
            double adjusted[4];
            for (int column = 0; column < 4; ++column) {
                // The colour is a row vector: each column sums the four channels by their weights,
                // and row 4 adds a constant.
                adjusted[column] = c[0] * m[0][column] + c[1] * m[1][column] + c[2] * m[2][column] +
                                   c[3] * m[3][column] + m[4][column];
            }
            const uint32_t alpha = Channel(adjusted[3]);
            // Uses the rounded alpha, not the exact one, so no colour byte can come out above the
            // alpha byte stored with it.
            const double coverage = alpha / 255.0;
            uint32_t result = alpha << 24;
            for (int k = 0; k < 3; ++k) {
                result |= Channel(std::clamp(adjusted[k], 0.0, 1.0) * coverage) << (16 - 8 * k);
            }
            out[x] = result;
            lastIn = pixel;
            lastOut = result;
        }
    }
    // Tells cairo that the pixels were written behind its back.
    cairo_surface_mark_dirty(result);
    return result;
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode) : wrapMode_(wrapMode) {
    if (image == nullptr) {
        SetStatus(InvalidParameter);
        return;
    }
    // A picture without width or height has an empty rectangle, so it ends as InvalidParameter
    // too.
    tile_ =
        TileOf(*image, Rect(0, 0, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight())));
    if (tile_ == nullptr) {
        SetStatus(InvalidParameter);
    }
}

TextureBrush::TextureBrush(Image* image, const Rect& rect, const ImageAttributes* attributes) {
    if (image == nullptr) {
        SetStatus(InvalidParameter);
        return;
    }
    tile_ = TileOf(*image, rect);
    if (tile_ == nullptr) {
        SetStatus(InvalidParameter);
        return;
    }
    // Without attributes the wrap mode keeps its default, WrapModeTile, and the colours stay as
    // they are.
    if (attributes == nullptr) {
        return;
    }
    wrapMode_ = attributes->GetWrapMode();
    if (const ColorMatrix* matrix = attributes->GetColorMatrix();
        matrix != nullptr && !mvIsIdentityColorMatrix(*matrix)) {
        cairo_surface_t* adjusted = mvApplyColorMatrix(tile_, *matrix);
        // The adjusted surface is separate, so the old tile is released whether or not the
        // recolouring worked; on failure the brush is left without a tile.
        cairo_surface_destroy(tile_);
        tile_ = adjusted;
        if (tile_ == nullptr) {
            SetStatus(OutOfMemory);
        }
    }
}

TextureBrush::~TextureBrush() {
    if (tile_ != nullptr) {
        cairo_surface_destroy(tile_);
    }
}

Status TextureBrush::SetTransform(const Matrix* matrix) {
    if (matrix == nullptr || !matrix->IsInvertible()) {
        return SetStatus(InvalidParameter);
    }
    // The matrix is checked before the reset, so a refused one leaves the old transform in force.
    // Multiplying into the reset transform then amounts to a copy.
    transform_.Reset();
    return transform_.Multiply(matrix);
}

Status TextureBrush::GetTransform(Matrix* matrix) const {
    if (matrix == nullptr) {
        return SetStatus(InvalidParameter);
    }
    matrix->Reset();
    return matrix->Multiply(&transform_);
}

Status TextureBrush::ResetTransform() {
    return transform_.Reset();
}

Status TextureBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
    // The null test is made here, before the matrix is passed on; the order decides on which side
    // the new factor goes.
    return matrix == nullptr ? SetStatus(InvalidParameter) : SetStatus(transform_.Multiply(matrix, order));
}

Status TextureBrush::ScaleTransform(REAL scaleX, REAL scaleY, MatrixOrder order) {
    return SetStatus(transform_.Scale(scaleX, scaleY, order));
}

Status TextureBrush::TranslateTransform(REAL offsetX, REAL offsetY, MatrixOrder order) {
    return SetStatus(transform_.Translate(offsetX, offsetY, order));
}

} // namespace Gdiplus
