/*
 * Converts between RGB bytes and hue, lightness and saturation fractions, using doubles throughout
 * and rounding only when bytes are made.
 */
#include "platform/owl/TColorHLS.h"

#include <algorithm>
#include <cmath>

namespace {

// One component on the double hexcone: hue in turns, m1 and m2 the lower
// and upper bounds of the components at this lightness and saturation.
double Component(double m1, double m2, double hue) {
    // Wraps any hue into one turn, so the thirds added or taken by HLSToRGB need no care: -1/3
    // becomes 2/3.
    hue -= std::floor(hue);
    if (hue < 1.0 / 6) {
        return m1 + (m2 - m1) * hue * 6;
    }
    if (hue < 1.0 / 2) {
        return m2;
    }
    if (hue < 2.0 / 3) {
        return m1 + (m2 - m1) * (2.0 / 3 - hue) * 6;
    }
    return m1;
}

BYTE ToByte(double fraction) {
    return static_cast<BYTE>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255));
}

} // namespace

void TColorHLS::RGBToHLS(const TColor& color) {
    double red = color.Red() / 255.0;
    double green = color.Green() / 255.0;
    double blue = color.Blue() / 255.0;
    double high = std::max({red, green, blue});
    double low = std::min({red, green, blue});
    double range = high - low;
    lightness_ = (high + low) / 2;
    if (range == 0) {
        // Greys have no hue; it is 0 by convention.
        hue_ = 0;
        saturation_ = 0;
        return;
    }
    // Neither divisor can be zero here, since a range above 0 means high + low lies strictly
    // between 0 and 2.
    saturation_ = lightness_ <= 0.5 ? range / (high + low) : range / (2 - high - low);
    double sixths;
    if (red == high) {
        sixths = (green - blue) / range;
    } else if (green == high) {
        sixths = 2 + (blue - red) / range;
    } else {
        sixths = 4 + (red - green) / range;
    }
    hue_ = sixths / 6;
    // Reds leaning to blue come out negative: magenta gives sixths -1, hue -1/6, stored as 5/6.
    if (hue_ < 0) {
        hue_ += 1;
    }
}

TColor TColorHLS::HLSToRGB() const {
    double lightness = std::clamp(lightness_, 0.0, 1.0);
    double saturation = std::clamp(saturation_, 0.0, 1.0);
    if (saturation == 0) {
        BYTE grey = ToByte(lightness);
        return TColor(grey, grey, grey);
    }
    // Pure red (hue 0, lightness 0.5, saturation 1) gives m2 = 1 and m1 = 0; red is then read at
    // 1/3, green at 0 and blue at -1/3, giving 255, 0, 0.
    double m2 =
        lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    double m1 = 2 * lightness - m2;
    return TColor(ToByte(Component(m1, m2, hue_ + 1.0 / 3)), ToByte(Component(m1, m2, hue_)),
                  ToByte(Component(m1, m2, hue_ - 1.0 / 3)));
}
