#include "objects3d/lines/mv3dlinesintersectionobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int LinesIntersectionNameStringId = 15250;
constexpr int LinesIntersectionNoIntersectionStringId = 16303;

} // namespace

// Construction

mv3dlinesintersectionobject::mv3dlinesintersectionobject() {
    valid_ = false;
}

mv3dlinesintersectionobject::mv3dlinesintersectionobject(StreamableInit)
    : mv3dmarkedpointobject(streamableInit) {
    valid_ = false;
}

// Overridden operations

mvstring mv3dlinesintersectionobject::GetName() const {
    return mvstring::LoadLanguageText(LinesIntersectionNameStringId);
}

void mv3dlinesintersectionobject::Recalculate() {
    double point[3];
    const bool found = grid3d_ != nullptr && lines_.FindMeetingPoint(*grid3d_, point);
    SetFound(found, point);
}

mvstring mv3dlinesintersectionobject::GetDetailsText(int flags) {
    return FoundDetails(flags, LinesIntersectionNoIntersectionStringId);
}

// Persistence
//
// Record, version 1: word32 1 and the mv3daxisobject part, whose parents
// are the two lines. The meeting point is not stored: the next
// recalculation finds it. Other versions are not read.

void mv3dlinesintersectionobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3daxisobject>(GetObject(), os);
}

int mv3dlinesintersectionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dlinesintersectionobject& object = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&object, is) == PS_OK) {
        object.lines_.KeepHeldLines(is, object);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dlinesintersectionobject);
REGISTER_3D_OBJECT_TYPE(mv3dlinesintersectionobject,
                        mv3dlinesintersectionobject::TYPE_LINES_INTERSECTION_OBJECT);
