#include "objects3d/lines/mv3dlinesintersectioncursor.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int LinesIntersectionCursorNameStringId = 15250;
constexpr int LinesIntersectionCursorNoIntersectionStringId = 16303;

} // namespace

// Construction

mv3dlinesintersectioncursor::mv3dlinesintersectioncursor() {
    valid_ = false;
}

mv3dlinesintersectioncursor::mv3dlinesintersectioncursor(StreamableInit) : mv3dderivedcursor(streamableInit) {
    valid_ = false;
}

// Overridden operations

mvstring mv3dlinesintersectioncursor::GetName() const {
    return mvstring::LoadLanguageText(LinesIntersectionCursorNameStringId);
}

void mv3dlinesintersectioncursor::Recalculate() {
    double point[3];
    const bool found = grid3d_ != nullptr && lines_.FindMeetingPoint(*grid3d_, point);
    SetFound(found, point);
}

mvstring mv3dlinesintersectioncursor::GetDetailsText(int flags) {
    return FoundDetails(flags, LinesIntersectionCursorNoIntersectionStringId);
}

// Persistence
//
// Record, version 1: word32 5 and the point record, whose parents are the
// two lines. Whether they meet is not stored: the next recalculation finds
// it. Other versions are not read.

void mv3dlinesintersectioncursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dcursor>(GetObject(), os);
}

int mv3dlinesintersectioncursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dlinesintersectioncursor& point = *GetObject();
    if (ReadBaseObject<mv3dcursor>(&point, is) == PS_OK) {
        point.lines_.KeepHeldLines(is, point);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dlinesintersectioncursor);
REGISTER_3D_OBJECT_TYPE(mv3dlinesintersectioncursor,
                        mv3dlinesintersectioncursor::TYPE_LINES_INTERSECTION_POINT);
