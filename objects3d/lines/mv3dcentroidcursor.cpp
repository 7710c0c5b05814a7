#include "objects3d/lines/mv3dcentroidcursor.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mv3dcentroidcursor::mv3dcentroidcursor(StreamableInit) : mv3dderivedcursor(streamableInit) {}

// Overridden operations

mvstring mv3dcentroidcursor::GetName() const {
    return points_.Name();
}

void mv3dcentroidcursor::Recalculate() {
    double mean[3];
    if (!points_.Mean(mean)) {
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        Coordinate(axis).SetValue(mean[axis]);
    }
}

void mv3dcentroidcursor::SetParent(mvaxisobject* parent, int) {
    points_.Append(parent);
}

void mv3dcentroidcursor::RemoveParent(mvaxisobject* parent, int) {
    points_.Remove(parent);
}

mvstring mv3dcentroidcursor::GetDetailsText(int flags) {
    return FoundDetails(flags, 0);
}

// Persistence
//
// Record, version 1: word32 5 and the point record, whose parents are the
// points in their order. The position is not stored: the next
// recalculation makes it. Other versions are not read.

void mv3dcentroidcursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dcursor>(GetObject(), os);
}

int mv3dcentroidcursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dcentroidcursor& point = *GetObject();
    if (ReadBaseObject<mv3dcursor>(&point, is) == PS_OK) {
        point.points_.KeepHeldPoints(is, point);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dcentroidcursor);
REGISTER_3D_OBJECT_TYPE(mv3dcentroidcursor, mv3dcentroidcursor::TYPE_CENTROID_POINT);
