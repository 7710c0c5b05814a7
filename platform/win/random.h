// The platform's classic 15-bit pseudo-random generator. The system's
// formulas divide its results by 32768 and rely on its exact sequence for a
// given seed, so it is reproduced here rather than taken from the C library.
#pragma once

constexpr int MV_RAND_MAX = 32767;

// Next value in 0..MV_RAND_MAX.
int mvrand();
// Restarts the sequence; the initial seed is 1, as on the platform.
void mvsrand(unsigned int seed);
