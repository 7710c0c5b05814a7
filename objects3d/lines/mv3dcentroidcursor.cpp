#include "objects3d/lines/mv3dcentroidcursor.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int DETAILS_WITHOUT_NAME = 0x2;

} // namespace

// Construction

mv3dcentroidcursor::mv3dcentroidcursor() {
    state = STATE_DERIVED;
    snap = 0;
}

mv3dcentroidcursor::mv3dcentroidcursor(StreamableInit) : mv3dcursor(streamableInit) {
    state = STATE_DERIVED;
    snap = 0;
}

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

int mv3dcentroidcursor::Edit(TWindow*, mvstring&) {
    return 1;
}

void mv3dcentroidcursor::SetParent(mvaxisobject* parent, int) {
    points_.Append(parent);
}

void mv3dcentroidcursor::RemoveParent(mvaxisobject* parent, int) {
    points_.Remove(parent);
}

mvstring mv3dcentroidcursor::GetDetailsText(int flags) {
    mvstring details;
    if (grid3d_ != nullptr) {
        if ((flags & DETAILS_WITHOUT_NAME) == 0) {
            details = GetName() + mvstring(u": ");
        }
        details += BracketedPosition() + mvstring(u"\t");
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

void mv3dcentroidcursor::SetPosition(IDirect3DDevice9*, double, double, double, double, double, int, int) {}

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
REGISTER_3D_OBJECT_TYPE(mv3dcentroidcursor, 503);
