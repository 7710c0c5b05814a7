/*
 * Checks a pen's dash state and the byte order of a colour, with no device context needed.
 * PatternOf reads the dash array back as a vector so that tests can compare whole patterns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdiplus/gdiplus.h"

namespace {

using namespace Gdiplus;

std::vector<REAL> PatternOf(const Pen& pen) {
    // The count sizes the buffer first; a solid pen reports 0, which skips the second call and
    // gives an empty vector.
    std::vector<REAL> pattern(static_cast<size_t>(pen.GetDashPatternCount()));
    if (!pattern.empty()) {
        pen.GetDashPattern(pattern.data(), static_cast<INT>(pattern.size()));
    }
    return pattern;
}

TEST(GdiplusPen, PresetStylesReplaceTheCustomPatternAndCustomKeepsIt) {
    Pen pen(Color(255, 0, 0), 2.5f);
    EXPECT_EQ(pen.GetWidth(), 2.5f);
    EXPECT_TRUE(PatternOf(pen).empty());
    const REAL custom[4] = {8, 3, 2, 3};
    ASSERT_EQ(pen.SetDashPattern(custom, 4), Ok);
    EXPECT_EQ(pen.GetDashStyle(), DashStyleCustom);
    EXPECT_EQ(PatternOf(pen), (std::vector<REAL>{8, 3, 2, 3}));
    pen.SetDashStyle(DashStyleDashDot);
    EXPECT_EQ(PatternOf(pen), (std::vector<REAL>{3, 1, 1, 1}));
    // No pattern is set again here, so the custom one must have survived the preset style.
    pen.SetDashStyle(DashStyleCustom);
    EXPECT_EQ(PatternOf(pen), (std::vector<REAL>{8, 3, 2, 3}));
}

TEST(GdiplusPen, RefusedValuesLeaveThePenAndAreRemembered) {
    Pen pen(Color(0, 0, 0));
    const REAL withZero[2] = {1, 0};
    EXPECT_EQ(pen.SetDashPattern(withZero, 2), InvalidParameter);
    EXPECT_EQ(pen.SetDashPattern(withZero, 0), InvalidParameter);
    EXPECT_EQ(pen.SetDashCap(static_cast<DashCap>(1)), InvalidParameter);
    EXPECT_EQ(pen.GetDashStyle(), DashStyleSolid);
    EXPECT_EQ(pen.GetDashCap(), DashCapFlat);
    EXPECT_EQ(pen.GetLastStatus(), InvalidParameter);
    // Reading the status clears it, so the order of these two checks matters.
    EXPECT_EQ(pen.GetLastStatus(), Ok);
}

TEST(GdiplusColor, ComponentsAndColorrefs) {
    Color colour(10, 20, 30, 40);
    // Alpha is the top byte: 10, 20, 30, 40 are 0A, 14, 1E, 28.
    EXPECT_EQ(colour.GetValue(), 0x0A141E28u);
    EXPECT_EQ(colour.ToCOLORREF(), RGB(20, 30, 40));
    colour.SetFromCOLORREF(RGB(1, 2, 3));
    EXPECT_EQ(colour.GetA(), 255);
    EXPECT_EQ(colour.GetR(), 1);
    EXPECT_EQ(colour.GetB(), 3);
}

} // namespace
