// The marching-cubes tables and the conventions they are read with: the
// eight corners of a cube as unit offsets, the twelve edges as pairs of
// corners, the cube index (bit k set when corner k is inside, its value at
// most 0) and where the surface crosses an edge.
#pragma once

#include <cstdint>

namespace mvmarchingcubes {

// Edge masks of the 256 cube indices (bit e: the surface crosses edge e).
extern const uint16_t EdgeTable[256];
// Up to five triangles a row, three edges each, ended by -1.
extern const int8_t TriangleTable[256][16];

constexpr int CornerOffsets[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                     {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
constexpr int EdgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                    {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

inline int CubeIndex(const double values[8]) {
    int index = 0;
    for (int k = 0; k < 8; ++k) {
        if (values[k] <= 0.0) {
            index |= 1 << k;
        }
    }
    return index;
}

// The fraction of the way from corner value first to corner value second
// at which the surface crosses; the middle when both are equal.
inline double Crossing(double first, double second) {
    return second == first ? 0.5 : (0.0 - first) / (second - first);
}

} // namespace mvmarchingcubes
