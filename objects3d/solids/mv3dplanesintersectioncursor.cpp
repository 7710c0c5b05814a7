/*
 * Gives a point that follows the place where three planes meet. The parent calls only store or
 * clear entries in planes_; Recalculate solves for the meeting point and passes the outcome to
 * SetFound, and GetDetailsText reports it through FoundDetails. After the parents are set, removed
 * or read from a stream, Recalculate has to run before the point reflects them.
 */
#include "objects3d/solids/mv3dplanesintersectioncursor.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int PlanesIntersectionCursorNameStringId = 15249;
constexpr int PlanesIntersectionCursorNoIntersectionStringId = 16303;

} // namespace

// Construction

mv3dplanesintersectioncursor::mv3dplanesintersectioncursor() {
    valid_ = false;
}

mv3dplanesintersectioncursor::mv3dplanesintersectioncursor(StreamableInit)
    : mv3dderivedcursor(streamableInit) {
    valid_ = false;
}

// Overridden operations

mvstring mv3dplanesintersectioncursor::GetName() const {
    return mvstring::LoadLanguageText(PlanesIntersectionCursorNameStringId);
}

void mv3dplanesintersectioncursor::Recalculate() {
    double point[3];
    // The array is filled only when the result is true, so the flag must travel with it: without a
    // meeting point its numbers are undefined.
    const bool found = planes_.FindMeetingPoint(point);
    SetFound(found, point);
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
    return FoundDetails(flags, PlanesIntersectionCursorNoIntersectionStringId);
}

// Persistence
//
// Record, version 1: word32 5 and the point record, whose parents are the
// three planes. Whether they meet is not stored: the next recalculation
// finds it. Other versions are not read.

void mv3dplanesintersectioncursor::Streamer::Write(opstream& os) const {
    // The record is that of mv3dcursor, passing over the direct base mv3dderivedcursor. Read has
    // to name the same class, or the two sides no longer match.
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
REGISTER_3D_OBJECT_TYPE(mv3dplanesintersectioncursor,
                        mv3dplanesintersectioncursor::TYPE_PLANES_INTERSECTION_POINT);
