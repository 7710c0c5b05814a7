#include "objects3d/lines/mv3dclosestpointonlinecursor.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int ClosestPointOnLineCursorNameStringId = 15251;
// A line always has a foot; the point keeps its last one while a parent is
// missing.
constexpr int NoFootStringId = 16310;

} // namespace

// Construction

mv3dclosestpointonlinecursor::mv3dclosestpointonlinecursor()
    : mv3dfootcursor(ClosestPointOnLineCursorNameStringId, NoFootStringId) {}

mv3dclosestpointonlinecursor::mv3dclosestpointonlinecursor(StreamableInit)
    : mv3dfootcursor(streamableInit, ClosestPointOnLineCursorNameStringId, NoFootStringId) {}

// Overridden operations

void mv3dclosestpointonlinecursor::Recalculate() {
    double p[3], d[3];
    if (parents_.FindFoot(p, d)) {
        SetFoot(true, p, d);
    }
}

// Persistence
//
// Record, version 1: word32 5 and the point record, whose parents are the
// point and the line. Neither the distance nor the perpendicular is
// stored: the next recalculation and restore make them. Other versions are
// not read.

void mv3dclosestpointonlinecursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dcursor>(GetObject(), os);
}

int mv3dclosestpointonlinecursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dclosestpointonlinecursor& closest = *GetObject();
    if (ReadBaseObject<mv3dcursor>(&closest, is) == PS_OK) {
        closest.parents_.KeepHeldParents(is, closest);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dclosestpointonlinecursor);
REGISTER_3D_OBJECT_TYPE(mv3dclosestpointonlinecursor, mv3dclosestpointonlinecursor::TYPE_CLOSEST_POINT);
