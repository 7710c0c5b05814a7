// Checks shared by the scene tests.
#pragma once

#include <gtest/gtest.h>

#include "scenes2d/mvaxis.h"

// The scene's current ranges, to within rounding of the arithmetic that made them.
inline void ExpectRangesNear(const mvaxis& axis, double xMin, double xMax, double yMin, double yMax) {
    EXPECT_NEAR(axis.ranges[mvaxis::X_MIN], xMin, 1e-9);
    EXPECT_NEAR(axis.ranges[mvaxis::X_MAX], xMax, 1e-9);
    EXPECT_NEAR(axis.ranges[mvaxis::Y_MIN], yMin, 1e-9);
    EXPECT_NEAR(axis.ranges[mvaxis::Y_MAX], yMax, 1e-9);
}
