// mvevoluteline: one member of an evolute's family, the straight line
// y = m·x + c (kind 1) or x = m·y + c (kind 0) on the page's grid. Its
// record holds nothing of its own: the evolute makes its lines again at
// each recalculation.
#pragma once

#include <cstdint>

#include "core/mvobject.h"

class mvgrid;
class TPoint;

class mvevoluteline : public mvobject {
public:
    enum : int32_t {
        KIND_X_OF_Y = 0, // x = m·y + c
        KIND_Y_OF_X = 1, // y = m·x + c
    };

    mvevoluteline() = default;
    mvevoluteline(mvgrid* grid, double slope, double intercept, int32_t kind)
        : grid(grid), slope(slope), intercept(intercept), kind(kind) {}
    explicit mvevoluteline(StreamableInit) {}

    // The line's part across the visible ranges, in world units: false when
    // nothing of it can be drawn (a level line whose ends leave the ranges).
    bool VisibleEnds(double& x1, double& y1, double& x2, double& y2) const;
    // Within 5 device pixels of the line, across it (logical units).
    bool HitTest(const TPoint& point) const;

    mvgrid* grid = nullptr;
    double slope = 0.0;
    double intercept = 0.0;
    int32_t kind = KIND_Y_OF_X;

    DECLARE_STREAMER(mvevoluteline, 1);

private:
    // The ends of v = m·u + c at u min and u max, moved into [v min, v max].
    bool EndsAcross(double uMin, double uMax, double vMin, double vMax, double& u1, double& v1, double& u2,
                    double& v2) const;
};
