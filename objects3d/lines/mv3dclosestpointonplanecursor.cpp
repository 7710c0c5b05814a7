#include "objects3d/lines/mv3dclosestpointonplanecursor.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int ClosestPointOnPlaneCursorNameStringId = 15253;
constexpr int NoClosestPointStringId = 16310;

} // namespace

// Construction

mv3dclosestpointonplanecursor::mv3dclosestpointonplanecursor()
    : mv3dfootcursor(ClosestPointOnPlaneCursorNameStringId, NoClosestPointStringId) {
    valid_ = false;
}

mv3dclosestpointonplanecursor::mv3dclosestpointonplanecursor(StreamableInit)
    : mv3dfootcursor(streamableInit, ClosestPointOnPlaneCursorNameStringId, NoClosestPointStringId) {
    valid_ = false;
}

// Overridden operations

void mv3dclosestpointonplanecursor::Recalculate() {
    double p[3], d[3];
    SetFoot(parents_.FindFoot(p, d), p, d);
}

// Persistence
//
// Record, version 1: word32 5 and the point record, whose parents are the
// point and the plane. The foot's validity, the distance and the
// perpendicular are not stored: the next recalculation and restore make
// them. Other versions are not read.

void mv3dclosestpointonplanecursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dcursor>(GetObject(), os);
}

int mv3dclosestpointonplanecursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dclosestpointonplanecursor& closest = *GetObject();
    if (ReadBaseObject<mv3dcursor>(&closest, is) == PS_OK) {
        closest.parents_.KeepHeldParents(is, closest);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dclosestpointonplanecursor);
REGISTER_3D_OBJECT_TYPE(mv3dclosestpointonplanecursor,
                        mv3dclosestpointonplanecursor::TYPE_CLOSEST_POINT_ON_PLANE);
