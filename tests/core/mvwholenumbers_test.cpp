/*
 * Checks three ways of getting an int: from a double, from a 64-bit result and from typed UTF-16
 * text. Numbers out of range saturate at the nearer limit in the first two, but the text reader
 * refuses them and leaves the caller's variable alone.
 */
#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
    // A plain cast of NaN or of a value beyond the int range is undefined, so those rows need
    // explicit handling.
    for (const auto& c : cases) {
        EXPECT_EQ(mvTruncateToInt(c.value), c.expected) << c.value;
    }
}

TEST(WholeNumbers, SumsAndProductsOfIntsAreClamped) {
    // Widening the first operand makes the arithmetic 64-bit; in int it would overflow before the
    // clamp saw it.
    EXPECT_EQ(mvClampToInt(int64_t{INT_MAX} * INT_MAX), INT_MAX);
    EXPECT_EQ(mvClampToInt(int64_t{INT_MIN} * 3), INT_MIN);
    EXPECT_EQ(mvClampToInt(int64_t{INT_MAX} - INT_MIN), INT_MAX);
    EXPECT_EQ(mvClampToInt(-12345), -12345);
}

TEST(WholeNumbers, ATypedWholeNumberIsReadAndAnythingElseRefused) {
    const struct {
        std::u16string_view text;
        bool read;
        int expected;
    } cases[] = {
        {u"4", true, 4},
        {u" 10 ", true, 10},
        {u"-3", true, -3},
        {u"+7", true, 7},
        {u"2147483647", true, INT_MAX},
        {u"-2147483648", true, INT_MIN},
        {u"2147483648", false, 0},
        {u"99999999999999999999", false, 0},
        {u"", false, 0},
        {u" ", false, 0},
        {u"-", false, 0},
        {u"0x10", false, 0},
        {u"3a", false, 0},
        {u"abc", false, 0},
        {u"1.5", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects this value, so a write during a refusal would show.
        int value = -12345;
        EXPECT_EQ(mvReadWholeNumber(c.text, value), c.read) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(value, c.read ? c.expected : -12345) << "a refused text leaves the value";
    }
}

} // namespace
