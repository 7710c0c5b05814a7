// Colours of the class library: the named colours and the conversion to
// hue, lightness and saturation and back.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/owl/TColorHLS.h"

namespace {

TEST(OwlColor, NamedColoursAndNone) {
    EXPECT_EQ(TColor::LtBlue.GetValue(), RGB(0, 0, 255));
    EXPECT_EQ(TColor::LtYellow.GetValue(), RGB(255, 255, 0));
    EXPECT_EQ(TColor::LtGray.GetValue(), RGB(192, 192, 192));
    EXPECT_EQ(TColor::Gray.GetValue(), RGB(128, 128, 128));
    EXPECT_TRUE(TColor::None.IsNone());
    EXPECT_FALSE(TColor::White.IsNone());
    EXPECT_FALSE(TColor::Black == TColor::None) << "None is no RGB colour, not even black";
}

struct HlsCase {
    COLORREF rgb;
    // On the platform colour dialog's 0..240 scale.
    double hue240, lightness240, saturation240;
};

// For RGB(52, 131, 131) the largest and smallest channels are 131 and 52: lightness is (131 + 52)
// / 510 * 240 = 86.12, saturation (131 - 52) / (131 + 52) * 240 = 103.61, and cyan lies at half
// the hue circle, 120.
TEST(OwlColorHLS, MatchesThePlatformScaleOnKnownColours) {
    const HlsCase cases[] = {
        {RGB(255, 0, 0), 0, 120, 240},      {RGB(0, 255, 0), 80, 120, 240},
        {RGB(0, 0, 255), 160, 120, 240},    {RGB(0, 128, 0), 80, 60.24, 240},
        {RGB(255, 255, 255), 0, 240, 0},    {RGB(0, 0, 0), 0, 0, 0},
        {RGB(128, 128, 128), 0, 120.47, 0}, {RGB(255, 128, 128), 0, 180.24, 240},
        {RGB(153, 51, 0), 13.33, 72, 240},  {RGB(52, 131, 131), 120, 86.12, 103.61},
    };
    for (const HlsCase& c : cases) {
        const TColorHLS hls{TColor(c.rgb)};
        // The class keeps fractions of 1, hence the factor 240 before comparing with the dialog's
        // scale.
        EXPECT_NEAR(hls.GetHue() * 240, c.hue240, 0.01) << std::hex << c.rgb;
        EXPECT_NEAR(hls.GetLightness() * 240, c.lightness240, 0.01) << std::hex << c.rgb;
        EXPECT_NEAR(hls.GetSaturation() * 240, c.saturation240, 0.01) << std::hex << c.rgb;
    }
}

TEST(OwlColorHLS, EveryColourOfAGridComesBackExactly) {
    // 15 divides 255, so both ends of each channel are included: 18 values a channel, 5832
    // colours. The comparison is exact, so the way back has to round and not cut off.
    for (int r = 0; r <= 255; r += 15) {
        for (int g = 0; g <= 255; g += 15) {
            for (int b = 0; b <= 255; b += 15) {
                const TColor colour(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
                ASSERT_EQ(TColorHLS(colour).HLSToRGB(), colour) << r << "," << g << "," << b;
            }
        }
    }
}

TEST(OwlColorHLS, ShadingKeepsHueAndSaturation) {
    // A version-1 histogram colour made darker by a quarter of the lightness.
    TColorHLS hls{TColor::LtRed};
    // Light red has lightness 0.5, so 0.25 is left; at full saturation the red channel is then 0.5
    // * 255 = 127.5, rounded to 128.
    hls.SetLightness(hls.GetLightness() - 0.25);
    EXPECT_EQ(hls.HLSToRGB(), TColor(128, 0, 0));
    // At full lightness the result is white whatever the hue and saturation.
    hls.SetLightness(1.0);
    EXPECT_EQ(hls.HLSToRGB(), TColor::White);
    // Out-of-range values are clamped, hues wrap.
    EXPECT_EQ(TColorHLS(1.0, 0.5, 1.5).HLSToRGB(), TColor::LtRed);
    // A hue of -2/3 wraps to 1/3, which is green.
    EXPECT_EQ(TColorHLS(-2.0 / 3, 0.5, 1).HLSToRGB(), TColor(0, 255, 0));
}

} // namespace
