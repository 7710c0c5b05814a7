#include "curves2d/mvcurvepen.h"

#include <algorithm>

#include "core/mvwholenumbers.h"
#include "platform/owl/TDC.h"

namespace {

// A stored thickness may be anything: one that is not a number draws the
// thinnest line, as 0 does.
DWORD PenWidth(double width) {
    return static_cast<DWORD>(std::clamp(mvTruncateToInt(width), 0, 1'000'000'000));
}

} // namespace

mvcurvepen::mvcurvepen(TDC& dc, COLORREF colour, double width, DWORD style, bool exclusive, bool cosmetic)
    : dc_(dc), pen_(cosmetic ? PS_COSMETIC | (style & PS_STYLE_MASK) : PS_GEOMETRIC | style,
                    cosmetic ? 1 : PenWidth(width), SolidBrush(colour)),
      saved_(dc.SaveDC()) {
    SelectObject(dc.GetHDC(), pen_.GetHandle());
    if (exclusive) {
        dc.SetROP2(R2_NOTXORPEN);
    }
}

mvcurvepen::~mvcurvepen() {
    dc_.RestoreDC(saved_);
}

LOGBRUSH mvcurvepen::SolidBrush(COLORREF colour) {
    LOGBRUSH brush;
    brush.lbStyle = BS_SOLID;
    brush.lbColor = colour;
    return brush;
}
