// Gdiplus::SolidBrush: fills with one colour, alpha included.
#pragma once

#include "platform/gdiplus/gdiplusbrush.h"
#include "platform/gdiplus/gdipluscolor.h"

namespace Gdiplus {

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) : color_(color) {}

    // Copies the colour out; a null target gives InvalidParameter and leaves the brush unchanged.
    Status GetColor(Color* color) const {
        if (color == nullptr) {
            return SetStatus(InvalidParameter);
        }
        *color = color_;
        return Ok;
    }
    // Every Color is accepted, so this cannot fail and leaves an earlier recorded failure alone.
    Status SetColor(const Color& color) {
        color_ = color;
        return Ok;
    }

private:
    Color color_;
};

} // namespace Gdiplus
