/*
 * Hands the page's drawing, hit-test and snapping calls for an unbounded straight line to line_,
 * which has to be computed before they give a meaningful answer. Draw, HitTest and DistanceFrom
 * first check that a page is attached.
 */
#include "objects2d/constructions/mvinfinitelineobject.h"

#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"

// Construction

mvinfinitelineobject::mvinfinitelineobject() {
    flags_ |= FLAG_STRAIGHT_LINE;
}

mvinfinitelineobject::mvinfinitelineobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

int mvinfinitelineobject::GetStraightLine(double* gradient, double* intercept) {
    *gradient = line_.gradient;
    *intercept = line_.intercept;
    // The answer is the flag bit itself, so callers should compare it with 0 and not with 1.
    return static_cast<int>(flags_ & FLAG_STRAIGHT_LINE);
}

void mvinfinitelineobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr || !IsDrawn()) {
        return;
    }
    if (const auto ends = line_.VisibleEnds(*grid_)) {
        DrawObjectSegments(*dc, *this, *grid_, {*ends});
    }
}

int mvinfinitelineobject::HitTest(TPoint* point) {
    return grid_ != nullptr && point != nullptr ? line_.HitTest(*grid_, *point) : 0;
}

double mvinfinitelineobject::DistanceFrom(TPoint* point) {
    // -1.0 stands for no answer, as a distance cannot be negative.
    return grid_ != nullptr && point != nullptr ? line_.DistanceFrom(*grid_, *point) : -1.0;
}

int mvinfinitelineobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return line_.Constrain(snap, x, y, flags);
}
