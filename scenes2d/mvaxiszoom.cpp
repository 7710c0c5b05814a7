// The view operations of the axes: zoom about a point and to or out of the
// zoom band, pan, centre, move origin, undo zoom and default ranges. World
// values of logical points use the mapping that holds before the operation;
// every operation ends with the grid's ranges equal to the current ranges.
#include "scenes2d/mvaxis.h"

#include <algorithm>
#include <iterator>

namespace {

// One axis of the view: its minimum and maximum in the ranges.
struct mvaxisrange {
    int minimum;
    int maximum;
};
constexpr mvaxisrange XRange{mvaxis::X_MIN, mvaxis::X_MAX};
constexpr mvaxisrange YRange{mvaxis::Y_MIN, mvaxis::Y_MAX};

} // namespace

void mvaxis::ZoomToRectangle() {
    squareLock = 0;
    KeepPreviousRanges();
    const TRect& band = zoomBand.GetBand();
    const double left = grid.PixelToWorldX(band.left);
    const double right = grid.PixelToWorldX(band.right);
    const double bottom = grid.PixelToWorldY(band.bottom);
    const double top = grid.PixelToWorldY(band.top);
    // A band without width (or height) would give an empty range: that axis
    // keeps its range.
    if (left != right) {
        ranges[X_MIN] = left;
        ranges[X_MAX] = right;
    }
    if (bottom != top) {
        ranges[Y_MIN] = bottom;
        ranges[Y_MAX] = top;
    }
    SetGridFlags(GridRelayoutFlags, 0);
    CopyRangesToGrid();
}

// The new range is the one in which the present view lies where the band
// lies now: the map taking the band's ends t, v to the view's ends u, d,
// applied to u and d. It is written as u - (t - u) k and d + (d - v) k with
// k = (d - u) / (v - t), which needs no division by the band's width less
// the view's (0 for a band as wide as the view: the map is then a shift).
void mvaxis::ZoomOutToRectangle() {
    squareLock = 0;
    KeepPreviousRanges();
    const TRect& band = zoomBand.GetBand();
    const double bandEnds[2][2] = {
        {grid.PixelToWorldX(band.left), grid.PixelToWorldX(band.right)},
        {grid.PixelToWorldY(band.bottom), grid.PixelToWorldY(band.top)},
    };
    const mvaxisrange axes[2] = {XRange, YRange};
    for (int axis = 0; axis < 2; ++axis) {
        const double t = bandEnds[axis][0];
        const double v = bandEnds[axis][1];
        if (t == v) {
            continue; // a band without extent on this axis fits nothing into it
        }
        const double u = ranges[axes[axis].minimum];
        const double d = ranges[axes[axis].maximum];
        const double k = (d - u) / (v - t);
        ranges[axes[axis].minimum] = u - (t - u) * k;
        ranges[axes[axis].maximum] = d + (d - v) * k;
    }
    SetGridFlags(GridRelayoutFlags, 0);
    CopyRangesToGrid();
}

// Zooming both axes keeps equal scales, so the lock stays.
void mvaxis::ZoomIn(TPoint point, int axes) {
    if (axes != ZOOM_BOTH) {
        squareLock = 0;
    }
    Scale(point, axes, 0.5);
}

void mvaxis::ZoomOut(TPoint point, int axes) {
    if (axes != ZOOM_BOTH) {
        squareLock = 0;
    }
    Scale(point, axes, 2.0);
}

void mvaxis::SetSquareLock(int32_t lock) {
    squareLock = lock;
    if (squareLock == 1) {
        FitSquare();
    }
}

int mvaxis::ResetToDefaultRanges() {
    squareLock = 0;
    KeepPreviousRanges();
    const int result = SetDefaultRanges();
    SetGridFlags(GridRelayoutFlags, 0);
    CopyRangesToGrid();
    return result;
}

void mvaxis::Pan(TPoint point) {
    const double dx = WorldX(panAnchor) - WorldX(point);
    const double dy = WorldY(panAnchor) - WorldY(point);
    ranges[X_MIN] += dx;
    ranges[X_MAX] += dx;
    ranges[Y_MIN] += dy;
    ranges[Y_MAX] += dy;
    CopyRangesToGrid();
}

void mvaxis::CentreOn(TPoint point) {
    KeepPreviousRanges();
    const double mx = WorldX(point) - (ranges[X_MIN] + (ranges[X_MAX] - ranges[X_MIN]) * 0.5);
    const double my = WorldY(point) - (ranges[Y_MIN] + (ranges[Y_MAX] - ranges[Y_MIN]) * 0.5);
    ranges[X_MIN] += mx;
    ranges[X_MAX] += mx;
    ranges[Y_MIN] += my;
    ranges[Y_MAX] += my;
    CopyRangesToGrid();
}

void mvaxis::MoveOriginTo(TPoint point) {
    KeepPreviousRanges();
    const double x = WorldX(point);
    const double y = WorldY(point);
    ranges[X_MIN] -= x;
    ranges[X_MAX] -= x;
    ranges[Y_MIN] -= y;
    ranges[Y_MAX] -= y;
    CopyRangesToGrid();
}

void mvaxis::UndoZoom() {
    for (int index = 0; index < 4; ++index) {
        ranges[index] = previousRanges[index];
    }
    CopyRangesToGrid();
}

bool mvaxis::CanUndoZoom() const {
    return !std::equal(std::begin(ranges), std::end(ranges), std::begin(previousRanges));
}

// Both limits of each chosen axis scaled by the factor, then shifted so that
// the range is centred on the point.
void mvaxis::Scale(TPoint point, int axes, double factor) {
    KeepPreviousRanges();
    const double world[2] = {WorldX(point), WorldY(point)};
    const mvaxisrange chosen[2] = {XRange, YRange};
    for (int axis = 0; axis < 2; ++axis) {
        if ((axes & (ZOOM_X << axis)) == 0) {
            continue;
        }
        double& minimum = ranges[chosen[axis].minimum];
        double& maximum = ranges[chosen[axis].maximum];
        minimum *= factor;
        maximum *= factor;
        const double shift = world[axis] - (minimum + (maximum - minimum) * 0.5);
        minimum += shift;
        maximum += shift;
    }
    SetGridFlags(GridRelayoutFlags, 0);
    CopyRangesToGrid();
}
