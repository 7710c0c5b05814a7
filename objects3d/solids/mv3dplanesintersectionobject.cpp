/*
 * Gives a marked object placed where three planes meet. Recalculate asks planes_ for the meeting
 * point and hands the outcome to SetFound, whose result FoundDetails turns into text. The parent
 * calls do no geometry themselves, so a change of planes shows only after the next Recalculate.
 */
#include "objects3d/solids/mv3dplanesintersectionobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int PlanesIntersectionNameStringId = 15249;
constexpr int PlanesIntersectionNoIntersectionStringId = 16303;

} // namespace

// Construction

mv3dplanesintersectionobject::mv3dplanesintersectionobject() {
    // The flag is inherited. A new object holds no planes, so it starts without a meeting point.
    valid_ = false;
}

mv3dplanesintersectionobject::mv3dplanesintersectionobject(StreamableInit)
    : mv3dmarkedpointobject(streamableInit) {
    valid_ = false;
}

// Overridden operations

mvstring mv3dplanesintersectionobject::GetName() const {
    return mvstring::LoadLanguageText(PlanesIntersectionNameStringId);
}

void mv3dplanesintersectionobject::Recalculate() {
    double point[3];
    // A missing plane and planes without a single common point both come back as false, with the
    // array left unwritten.
    const bool found = planes_.FindMeetingPoint(point);
    SetFound(found, point);
}

int mv3dplanesintersectionobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mv3dplanesintersectionobject::SetParent(mvaxisobject* parent, int index) {
    planes_.Set(parent, index);
}

void mv3dplanesintersectionobject::RemoveParent(mvaxisobject* parent, int) {
    planes_.Remove(parent);
}

mvaxisobject* mv3dplanesintersectionobject::GetParent(int index) const {
    return planes_.Get(index);
}

mvstring mv3dplanesintersectionobject::GetDetailsText(int flags) {
    return FoundDetails(flags, PlanesIntersectionNoIntersectionStringId);
}

// Persistence
//
// Record, version 1: word32 1 and the mv3daxisobject part, whose parents
// are the three planes. The meeting point is not stored: the next
// recalculation finds it. Other versions are not read.

void mv3dplanesintersectionobject::Streamer::Write(opstream& os) const {
    // Only the mv3daxisobject part is stored, so nothing specific to mv3dmarkedpointobject goes
    // into the record. Changing the class here without changing it in Read would break the format.
    WriteBaseObject<mv3daxisobject>(GetObject(), os);
}

int mv3dplanesintersectionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dplanesintersectionobject& object = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&object, is) == PS_OK) {
        // Needs the parents already in place, so it follows a successful read of the base part.
        object.planes_.KeepHeldPlanes(is, object);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dplanesintersectionobject);
REGISTER_3D_OBJECT_TYPE(mv3dplanesintersectionobject,
                        mv3dplanesintersectionobject::TYPE_PLANES_INTERSECTION_OBJECT);
