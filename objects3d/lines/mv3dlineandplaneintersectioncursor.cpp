#include "objects3d/lines/mv3dlineandplaneintersectioncursor.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dlinesmeeting.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int LineAndPlaneIntersectionCursorNameStringId = 15254;
constexpr int LineAndPlaneIntersectionCursorNoIntersectionStringId = 16303;

} // namespace

// Construction

mv3dlineandplaneintersectioncursor::mv3dlineandplaneintersectioncursor() {
    valid_ = false;
}

mv3dlineandplaneintersectioncursor::mv3dlineandplaneintersectioncursor(StreamableInit)
    : mv3dderivedcursor(streamableInit) {
    valid_ = false;
}

// Overridden operations

mvstring mv3dlineandplaneintersectioncursor::GetName() const {
    return mvstring::LoadLanguageText(LineAndPlaneIntersectionCursorNameStringId);
}

void mv3dlineandplaneintersectioncursor::Recalculate() {
    double point[3];
    const bool found = grid3d_ != nullptr && parents_.FindMeetingPoint(*grid3d_, point, &angle_);
    SetFound(found, point);
}

mvstring mv3dlineandplaneintersectioncursor::GetDetailsText(int flags) {
    return FoundDetails(flags, LineAndPlaneIntersectionCursorNoIntersectionStringId,
                        grid3d_ != nullptr ? AngleDetails(*grid3d_, angle_) : mvstring());
}

// Persistence
//
// Record, version 1: word32 5 and the point record, whose parents are the
// line and the plane. Whether they meet and the angle are not stored: the
// next recalculation finds them. Other versions are not read.

void mv3dlineandplaneintersectioncursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dcursor>(GetObject(), os);
}

int mv3dlineandplaneintersectioncursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dlineandplaneintersectioncursor& point = *GetObject();
    if (ReadBaseObject<mv3dcursor>(&point, is) == PS_OK) {
        point.parents_.KeepHeldParents(is, point);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dlineandplaneintersectioncursor);
REGISTER_3D_OBJECT_TYPE(mv3dlineandplaneintersectioncursor,
                        mv3dlineandplaneintersectioncursor::TYPE_LINE_AND_PLANE_POINT);
