// TColorHLS: a colour as hue, lightness and saturation, each a fraction
// from 0 to 1 (the hue is a fraction of the full turn: 0 red, 1/3 green,
// 2/3 blue), as the program's shading code reads them ("lightness above
// 0.5", "lightness + 0.25"). The conversions are the classic double-hexcone
// ones of the platform's colour dialogs (on its 0..240 scale red is H 0,
// L 120, S 240; here H 0, L 0.5, S 1).
//
// Implemented: RGBToHLS and HLSToRGB (components rounded to the nearest
// byte). Out-of-range values given to HLSToRGB are clamped (lightness and
// saturation) or wrapped (hue).
#pragma once

#include "platform/owl/TColor.h"

class TColorHLS {
public:
    TColorHLS() = default;
    TColorHLS(double hue, double lightness, double saturation)
        : hue_(hue), lightness_(lightness), saturation_(saturation) {}
    explicit TColorHLS(const TColor& color) { RGBToHLS(color); }

    // Takes the hue, lightness and saturation of the colour.
    void RGBToHLS(const TColor& color);
    // The RGB colour of this hue, lightness and saturation.
    TColor HLSToRGB() const;

    double GetHue() const { return hue_; }
    double GetLightness() const { return lightness_; }
    double GetSaturation() const { return saturation_; }
    void SetHue(double hue) { hue_ = hue; }
    void SetLightness(double lightness) { lightness_ = lightness; }
    void SetSaturation(double saturation) { saturation_ = saturation; }

private:
    double hue_ = 0;
    double lightness_ = 0;
    double saturation_ = 0;
};
