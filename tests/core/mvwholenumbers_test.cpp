#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include "core/mvwholenumbers.h"

namespace {

TEST(WholeNumbers, TruncationTowardZeroStaysWithinTheIntRange) {
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {2147483646.7, INT_MAX - 1},
        {1e10, INT_MAX},
        {-1e10, INT_MIN},
        {DBL_MAX, INT_MAX},
        {-INFINITY, INT_MIN},
        {INFINITY, INT_MAX},
        {NAN, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mvTruncateToInt(c.value), c.expected) << c.value;
    }
}

TEST(WholeNumbers, SumsAndProductsOfIntsAreClamped) {
    EXPECT_EQ(mvClampToInt(int64_t{INT_MAX} * INT_MAX), INT_MAX);
    EXPECT_EQ(mvClampToInt(int64_t{INT_MIN} * 3), INT_MIN);
    EXPECT_EQ(mvClampToInt(int64_t{INT_MAX} - INT_MIN), INT_MAX);
    EXPECT_EQ(mvClampToInt(-12345), -12345);
}

} // namespace
