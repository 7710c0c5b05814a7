#include "objects3d/solids/mv3dplanesintersectioncursor.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int NameStringId = 15249;
constexpr int NoIntersectionStringId = 16303;
constexpr int DETAILS_WITHOUT_NAME = 0x2;

} // namespace

// Construction

mv3dplanesintersectioncursor::mv3dplanesintersectioncursor() {
    state = STATE_DERIVED;
    snap = 0;
}

mv3dplanesintersectioncursor::mv3dplanesintersectioncursor(StreamableInit) : mv3dcursor(streamableInit) {
    state = STATE_DERIVED;
    snap = 0;
}

mv3dplanesintersectioncursor::~mv3dplanesintersectioncursor() = default;

// Overridden operations

mvstring mv3dplanesintersectioncursor::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mv3dplanesintersectioncursor::Recalculate() {
    double point[3];
    valid_ = planes_.FindMeetingPoint(point);
    if (!valid_) {
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        Coordinate(axis).SetValue(point[axis]);
    }
}

int mv3dplanesintersectioncursor::Edit(TWindow*, mvstring&) {
    return 1;
}

void mv3dplanesintersectioncursor::SetParent(mvaxisobject* parent, int index) {
    planes_.Set(parent, index);
}

void mv3dplanesintersectioncursor::RemoveParent(mvaxisobject* parent, int) {
    planes_.Remove(parent);
}

mvaxisobject* mv3dplanesintersectioncursor::GetParent(int index) const {
    return planes_.Get(index);
}

mvstring mv3dplanesintersectioncursor::GetDetailsText(int flags) {
    if (!valid_) {
        return mvstring::LoadLanguageText(NoIntersectionStringId) + mv3daxisobject::GetDetailsText(flags);
    }
    mvstring details;
    if (grid3d_ != nullptr) {
        if ((flags & DETAILS_WITHOUT_NAME) == 0) {
            details = GetName() + mvstring(u": ");
        }
        details += BracketedPosition() + mvstring(u"\t");
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

// A position the planes no longer give is stale: not shown, not picked.
HRESULT mv3dplanesintersectioncursor::Render(IDirect3DDevice9* device, int flags) {
    return valid_ ? mv3dcursor::Render(device, flags) : mv3daxisobject::Render(device, flags);
}

double mv3dplanesintersectioncursor::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    return valid_ ? mv3dcursor::PickDistance(origin, direction) : -1.0;
}

void mv3dplanesintersectioncursor::SetPosition(IDirect3DDevice9*, double, double, double, double, double, int,
                                               int) {}

// Persistence
//
// Record, version 1: word32 5 and the point record, whose parents are the
// three planes. Whether they meet is not stored: the next recalculation
// finds it. Other versions are not read.

void mv3dplanesintersectioncursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dcursor>(GetObject(), os);
}

int mv3dplanesintersectioncursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dplanesintersectioncursor& point = *GetObject();
    if (ReadBaseObject<mv3dcursor>(&point, is) == PS_OK) {
        point.planes_.KeepHeldPlanes(is, point);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dplanesintersectioncursor);
REGISTER_3D_OBJECT_TYPE(mv3dplanesintersectioncursor, 703);
