// Shared by the draw-options tests: two records compared field by field.
#pragma once

#include <gtest/gtest.h>

#include "ui/mvaxisobjectdrawoptions.h"

// Uses EXPECT throughout, so one call reports all the listed fields that differ instead of
// stopping at the first. The order of the arguments does not matter. A field added to the record
// needs a line here, or a difference in it goes unnoticed.
inline void ExpectSameDrawOptions(const mvaxisobjectdrawoptions& a, const mvaxisobjectdrawoptions& b) {
    EXPECT_EQ(a.lineColour, b.lineColour);
    EXPECT_EQ(a.selectedColour, b.selectedColour);
    EXPECT_EQ(a.fillColour1, b.fillColour1);
    EXPECT_EQ(a.fillColour2, b.fillColour2);
    EXPECT_EQ(a.fifthColour, b.fifthColour);
    EXPECT_EQ(a.lineThickness, b.lineThickness);
    EXPECT_EQ(a.dashStyle, b.dashStyle);
    EXPECT_EQ(a.gradientFill, b.gradientFill);
    EXPECT_EQ(a.gradientAngle, b.gradientAngle);
    EXPECT_EQ(a.transparent, b.transparent);
    EXPECT_EQ(a.transparency, b.transparency);
    EXPECT_EQ(a.pointType, b.pointType);
    EXPECT_EQ(a.pointSize, b.pointSize);
    EXPECT_EQ(a.drawingMode, b.drawingMode);
    EXPECT_EQ(a.capabilities, b.capabilities);
}
