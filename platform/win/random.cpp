/*
 * Advances one shared 32-bit linear congruential state and returns its bits 16 to 30.
 */
#include "platform/win/random.h"

#include <cstdint>

namespace {
uint32_t randomState = 1;
}

int mvrand() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

void mvsrand(unsigned int seed) {
    randomState = seed;
}
