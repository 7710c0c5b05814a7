/*
 * Raises a negative n to 0 before the cast to size_t, which would make it a huge length.
 */
#include "objects2d/constructions/mvnumericvector.h"

#include <algorithm>

mvnumericvector::mvnumericvector(int n) : values_(static_cast<size_t>(std::max(n, 0)), 0.0) {}
