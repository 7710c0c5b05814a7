#include "objects2d/calculus/mvevoluteline.h"

#include <cmath>

#include "core/mvstreams.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

// Device pixels that a hit reaches from a line.
constexpr double EvoluteHitPixels = 5.0;

// One end (u, v) of the line v = m·u + c, moved along the line into
// [low, high] of v; false when it must move and the line is level.
bool IntoRange(double& u, double& v, double m, double c, double low, double high) {
    if (v >= low && v <= high) {
        return true;
    }
    if (m == 0.0) {
        return false;
    }
    v = v < low ? low : high;
    u = (v - c) / m;
    return true;
}

} // namespace

// The ends at the visible ends of the line's own variable, each moved into
// the other variable's range.
bool mvevoluteline::VisibleEnds(double& x1, double& y1, double& x2, double& y2) const {
    if (grid == nullptr) {
        return false;
    }
    if (kind == KIND_Y_OF_X) {
        return EndsAcross(grid->xMin, grid->xMax, grid->yMin, grid->yMax, x1, y1, x2, y2);
    }
    if (kind == KIND_X_OF_Y) {
        return EndsAcross(grid->yMin, grid->yMax, grid->xMin, grid->xMax, y1, x1, y2, x2);
    }
    return false;
}

bool mvevoluteline::EndsAcross(double uMin, double uMax, double vMin, double vMax, double& u1, double& v1,
                               double& u2, double& v2) const {
    u1 = uMin;
    u2 = uMax;
    v1 = slope * u1 + intercept;
    v2 = slope * u2 + intercept;
    return IntoRange(u1, v1, slope, intercept, vMin, vMax) && IntoRange(u2, v2, slope, intercept, vMin, vMax);
}

bool mvevoluteline::HitTest(const TPoint& point) const {
    if (grid == nullptr) {
        return false;
    }
    if (kind == KIND_Y_OF_X) {
        const double y = slope * grid->PixelToWorldX(point.x) + intercept;
        return std::fabs(point.y - grid->WorldToPixelY(y)) <=
               EvoluteHitPixels * std::fabs(grid->GetYPixelExact());
    }
    if (kind == KIND_X_OF_Y) {
        const double x = slope * grid->PixelToWorldY(point.y) + intercept;
        return std::fabs(point.x - grid->WorldToPixelX(x)) <=
               EvoluteHitPixels * std::fabs(grid->GetXPixelExact());
    }
    return false;
}

// Persistence
//
// Record, version 1: the mvobject part only (word32 1); slope, intercept
// and kind are made again by the evolute.

void mvevoluteline::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvobject>(GetObject(), os);
}

int mvevoluteline::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvevoluteline);
