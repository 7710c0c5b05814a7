#include "objects2d/constructions/mvgridsnap.h"

#include <cmath>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

// Construction

void mvgridsnap::CopySettings(const mvgridsnap& other) {
    mode = other.mode;
    xFactor = other.xFactor;
    yFactor = other.yFactor;
    rFactor = other.rFactor;
    xOrigin = other.xOrigin;
    xSpacing = other.xSpacing;
    yOrigin = other.yOrigin;
    ySpacing = other.ySpacing;
    rOrigin = other.rOrigin;
    rSpacing = other.rSpacing;
    thetaOrigin = other.thetaOrigin;
    thetaStep = other.thetaStep;
}

// New operations

void mvgridsnap::SetAxis(mvgrid* newGrid) {
    if (newGrid == nullptr) {
        return;
    }
    grid_ = newGrid;
    xOrigin = grid_->GetFirstXTick();
    yOrigin = grid_->GetFirstYTick();
    xSpacing = xFactor * grid_->xTickStep;
    ySpacing = yFactor * grid_->yTickStep;
    rSpacing = rFactor * grid_->xTickStep;
}

void mvgridsnap::SnapCartesian(double* x, double* y) const {
    if (grid_ == nullptr) {
        return;
    }
    if ((mode & SNAP_X) != 0) {
        *x = grid_->ZeroIfNegligible(SnapValue(*x, xOrigin, xSpacing), mvgrid::KIND_X);
    }
    if ((mode & SNAP_Y) != 0) {
        *y = grid_->ZeroIfNegligible(SnapValue(*y, yOrigin, ySpacing), mvgrid::KIND_Y);
    }
}

void mvgridsnap::SnapPolar(double* x, double* y) const {
    if (grid_ == nullptr) {
        return;
    }
    double r = *x;
    double theta = *y;
    grid_->CartesianToPolar(r, theta);
    if ((mode & SNAP_R) != 0) {
        r = SnapValue(r, rOrigin, rSpacing);
    }
    if ((mode & SNAP_THETA) != 0) {
        theta = SnapValue(theta, thetaOrigin, thetaStep);
    }
    grid_->PolarToCartesian(r, theta);
    *x = r;
    *y = theta;
}

// Helpers

double mvgridsnap::SnapValue(double value, double origin, double spacing) {
    // A zero or non-numeric spacing has no lattice: the value stays.
    if (!(spacing != 0.0) || !std::isfinite(spacing)) {
        return value;
    }
    return std::floor((value - origin) / spacing + 0.5) * spacing + origin;
}

// Persistence
//
// Record, version 1:
//   the mvobject part (word32 1, no fields)
//   mode: word32
//   x factor, y factor, r factor, x origin, x spacing, y origin, y spacing,
//   r origin, r spacing, theta origin, theta step: doubles
// The grid is not stored: the page binds it after reading. Any other
// version fails with PS_UNKNOWN_VERSION and changes nothing.

void mvgridsnap::Streamer::Write(opstream& os) const {
    const mvgridsnap& snap = *GetObject();
    WriteBaseObject<mvobject>(&snap, os);
    os.writeWord32(static_cast<uint32_t>(snap.mode));
    for (double value : {snap.xFactor, snap.yFactor, snap.rFactor, snap.xOrigin, snap.xSpacing, snap.yOrigin,
                         snap.ySpacing, snap.rOrigin, snap.rSpacing, snap.thetaOrigin, snap.thetaStep}) {
        os.writeDouble(value);
    }
}

int mvgridsnap::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvgridsnap& snap = *GetObject();
    if (ReadBaseObject<mvobject>(&snap, is) < 0) {
        return is.result();
    }
    mvgridsnap read;
    read.mode = static_cast<int32_t>(is.readWord32());
    for (double* value :
         {&read.xFactor, &read.yFactor, &read.rFactor, &read.xOrigin, &read.xSpacing, &read.yOrigin,
          &read.ySpacing, &read.rOrigin, &read.rSpacing, &read.thetaOrigin, &read.thetaStep}) {
        *value = is.readDouble();
    }
    if (is.good()) {
        snap.CopySettings(read);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvgridsnap);
