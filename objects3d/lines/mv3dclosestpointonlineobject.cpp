#include "objects3d/lines/mv3dclosestpointonlineobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int ClosestPointOnLineNameStringId = 15251;
// A line always has a foot; the object keeps its last one while a parent
// is missing.
constexpr int NoFootStringId = 16310;

} // namespace

// Construction

mv3dclosestpointonlineobject::mv3dclosestpointonlineobject()
    : mv3dfootsegmentobject(ClosestPointOnLineNameStringId, NoFootStringId) {}

mv3dclosestpointonlineobject::mv3dclosestpointonlineobject(StreamableInit)
    : mv3dfootsegmentobject(streamableInit, ClosestPointOnLineNameStringId, NoFootStringId) {}

// Overridden operations

int mv3dclosestpointonlineobject::ComputeLine() {
    double p[3], d[3];
    if (!parents_.FindFoot(p, d)) {
        return 0;
    }
    SetFoot(true, p, d);
    return 1;
}

// Persistence
//
// Record, version 1: word32 1 and the line-base record, whose parents are
// the point and the line. The distance is not stored: the next
// recalculation makes it. Other versions are not read.

void mv3dclosestpointonlineobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dstraightlinebaseobject>(GetObject(), os);
}

int mv3dclosestpointonlineobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dclosestpointonlineobject& closest = *GetObject();
    if (ReadBaseObject<mv3dstraightlinebaseobject>(&closest, is) == PS_OK) {
        closest.parents_.KeepHeldParents(is, closest);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dclosestpointonlineobject);
REGISTER_3D_OBJECT_TYPE(mv3dclosestpointonlineobject,
                        mv3dclosestpointonlineobject::TYPE_CLOSEST_POINT_OBJECT);
