#include "objects3d/lines/mv3dcentroidobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mv3dcentroidobject::mv3dcentroidobject(StreamableInit) : mv3dmarkedpointobject(streamableInit) {}

// Overridden operations

mvstring mv3dcentroidobject::GetName() const {
    return points_.Name();
}

void mv3dcentroidobject::Recalculate() {
    points_.Mean(position_);
}

void mv3dcentroidobject::SetParent(mvaxisobject* parent, int) {
    points_.Append(parent);
}

void mv3dcentroidobject::RemoveParent(mvaxisobject* parent, int) {
    points_.Remove(parent);
}

mvstring mv3dcentroidobject::GetDetailsText(int flags) {
    return FoundDetails(flags, 0);
}

// Persistence
//
// Record, version 1: word32 1 and the mv3daxisobject part, whose parents are
// the points in their order. The mean is not stored: the next
// recalculation makes it. Other versions are not read.

void mv3dcentroidobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3daxisobject>(GetObject(), os);
}

int mv3dcentroidobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dcentroidobject& centroid = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&centroid, is) == PS_OK) {
        centroid.points_.KeepHeldPoints(is, centroid);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dcentroidobject);
REGISTER_3D_OBJECT_TYPE(mv3dcentroidobject, mv3dcentroidobject::TYPE_CENTROID_OBJECT);
