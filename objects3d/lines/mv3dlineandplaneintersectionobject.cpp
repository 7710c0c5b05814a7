#include "objects3d/lines/mv3dlineandplaneintersectionobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dlinesmeeting.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int LineAndPlaneIntersectionNameStringId = 15254;
constexpr int LineAndPlaneIntersectionNoIntersectionStringId = 16303;

} // namespace

// Construction

mv3dlineandplaneintersectionobject::mv3dlineandplaneintersectionobject() {
    valid_ = false;
}

mv3dlineandplaneintersectionobject::mv3dlineandplaneintersectionobject(StreamableInit)
    : mv3dmarkedpointobject(streamableInit) {
    valid_ = false;
}

// Overridden operations

mvstring mv3dlineandplaneintersectionobject::GetName() const {
    return mvstring::LoadLanguageText(LineAndPlaneIntersectionNameStringId);
}

void mv3dlineandplaneintersectionobject::Recalculate() {
    double point[3];
    const bool found = grid3d_ != nullptr && parents_.FindMeetingPoint(*grid3d_, point, &angle_);
    SetFound(found, point);
}

mvstring mv3dlineandplaneintersectionobject::GetDetailsText(int flags) {
    return FoundDetails(flags, LineAndPlaneIntersectionNoIntersectionStringId,
                        grid3d_ != nullptr ? AngleDetails(*grid3d_, angle_) : mvstring());
}

// Persistence
//
// Record, version 1: word32 1 and the mv3daxisobject part, whose parents
// are the line and the plane. The meeting point and the angle are not
// stored: the next recalculation finds them. Other versions are not read.

void mv3dlineandplaneintersectionobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3daxisobject>(GetObject(), os);
}

int mv3dlineandplaneintersectionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dlineandplaneintersectionobject& object = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&object, is) == PS_OK) {
        object.parents_.KeepHeldParents(is, object);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dlineandplaneintersectionobject);
REGISTER_3D_OBJECT_TYPE(mv3dlineandplaneintersectionobject,
                        mv3dlineandplaneintersectionobject::TYPE_LINE_AND_PLANE_OBJECT);
