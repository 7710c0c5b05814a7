#include "objects3d/lines/mv3dclosestpointonplaneobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int ClosestPointOnPlaneNameStringId = 15253;
constexpr int NoClosestPointStringId = 16310;

} // namespace

// Construction

mv3dclosestpointonplaneobject::mv3dclosestpointonplaneobject()
    : mv3dfootsegmentobject(ClosestPointOnPlaneNameStringId, NoClosestPointStringId) {
    valid_ = false;
}

mv3dclosestpointonplaneobject::mv3dclosestpointonplaneobject(StreamableInit)
    : mv3dfootsegmentobject(streamableInit, ClosestPointOnPlaneNameStringId, NoClosestPointStringId) {
    valid_ = false;
}

// Overridden operations

int mv3dclosestpointonplaneobject::ComputeLine() {
    double p[3], d[3];
    const bool found = parents_.FindFoot(p, d);
    SetFoot(found, p, d);
    return found ? 1 : 0;
}

// Persistence
//
// Record, version 1: word32 1 and the line-base record, whose parents are
// the point and the plane. The distance and whether there is a foot are
// not stored: the next recalculation finds them. Other versions are not
// read.

void mv3dclosestpointonplaneobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dstraightlinebaseobject>(GetObject(), os);
}

int mv3dclosestpointonplaneobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dclosestpointonplaneobject& closest = *GetObject();
    if (ReadBaseObject<mv3dstraightlinebaseobject>(&closest, is) == PS_OK) {
        closest.parents_.KeepHeldParents(is, closest);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dclosestpointonplaneobject);
REGISTER_3D_OBJECT_TYPE(mv3dclosestpointonplaneobject,
                        mv3dclosestpointonplaneobject::TYPE_CLOSEST_POINT_ON_PLANE_OBJECT);
