/*
 * Sizes the zeroed matrix, clamping a negative order first, so -3 stores nothing.
 */
#include "objects2d/constructions/mvsquarematrix.h"

#include <algorithm>

mvsquarematrix::mvsquarematrix(int n)
    : order_(std::max(n, 0)), values_(static_cast<size_t>(order_) * static_cast<size_t>(order_), 0.0) {}
