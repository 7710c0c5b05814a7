/*
 * Keeps a point at the tip of its parent vector by copying the end of the parent's segment on each
 * recalculation; the two move operations are overridden to do nothing, so a move request leaves
 * that position alone.
 */
#include "objects2d/constructions/mvvectorcursor.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvvectorobject.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvvectorcursor::mvvectorcursor() {
    flags_ |= FLAG_PART_OF_OBJECT;
}

mvvectorcursor::mvvectorcursor(mvdoublelist* pointList) : mvcursor(pointList) {
    flags_ |= FLAG_PART_OF_OBJECT;
}

mvvectorcursor::mvvectorcursor(StreamableInit) : mvcursor(streamableInit) {}

// Overridden operations

void mvvectorcursor::Recalculate() {
    // Without a parent, or with one that lacks the vector flag, the tip keeps its last
    // coordinates.
    if (parent_ == nullptr || (parent_->GetFlags() & mvvectorobject::FLAG_VECTOR) == 0) {
        return;
    }
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    // A tail at (1, 2) with components (3, 4) gives x2 = 4 and y2 = 6; x1 and y1 are not used.
    parent_->GetSegment(&x1, &y1, &x2, &y2);
    x_.SetValue(x2);
    y_.SetValue(y2);
}

void mvvectorcursor::MoveTo(TDC*, double, double, int) {}

void mvvectorcursor::MoveToPolar(TDC*, double, double, int) {}

// Persistence
//
// Record, version 1: word32 4 and the mvcursor record, whose mvaxisobject
// part carries the vector.

void mvvectorcursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvcursor>(GetObject(), os);
}

int mvvectorcursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvcursor>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvvectorcursor);
REGISTER_OBJECT_TYPE(mvvectorcursor, mvvectorcursor::TypeId);
