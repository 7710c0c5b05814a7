/*
 * Checks that a manual clock decides what GetTickCount returns, and that a given seed always
 * starts the same sequence of random numbers.
 */
#include "platform/win/clock.h"
#include "platform/win/random.h"

#include <gtest/gtest.h>

TEST(Clock, ManualClockDrivesGetTickCount) {
    mvscopedmanualclock clock(1000);
    EXPECT_EQ(GetTickCount(), 1000u);
    clock.Advance(250);
    EXPECT_EQ(GetTickCount(), 1250u);
}

TEST(Clock, TickCountWrapsAt32Bits) {
    // This is the largest 32-bit count: the first step gives 0 and the second 1.
    mvscopedmanualclock clock(0xFFFFFFFFull);
    clock.Advance(2);
    EXPECT_EQ(GetTickCount(), 1u);
}

TEST(Random, ReproducesThePlatformSequence) {
    // The first values of the classic generator for seed 1 and seed 0.
    mvsrand(1);
    EXPECT_EQ(mvrand(), 41);
    EXPECT_EQ(mvrand(), 18467);
    EXPECT_EQ(mvrand(), 6334);
    mvsrand(0);
    EXPECT_EQ(mvrand(), 38);
    EXPECT_EQ(mvrand(), 7719);
}
