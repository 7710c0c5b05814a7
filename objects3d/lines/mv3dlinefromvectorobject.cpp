/*
 * Supplies the two things a derived line needs from its kind: which parent counts as its source,
 * here a vector, and the direction taken from that source; the record is written and read by the
 * derived line's shared functions.
 */
#include "objects3d/lines/mv3dlinefromvectorobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int LineFromVectorNameStringId = 15226;

} // namespace

// Construction

mv3dlinefromvectorobject::mv3dlinefromvectorobject(StreamableInit) : mv3dderivedlineobject(streamableInit) {}

// Overridden operations

mvstring mv3dlinefromvectorobject::GetName() const {
    return mvstring::LoadLanguageText(LineFromVectorNameStringId);
}

mv3daxisobject* mv3dlinefromvectorobject::AcceptSource(mvaxisobject* parent) const {
    return dynamic_cast<mv3dvectorobject*>(parent);
}

int mv3dlinefromvectorobject::ComputeDirection(mv3dcursor&, double direction[3]) {
    // The cast is unchecked: it relies on source_ holding only what AcceptSource let through.
    auto* vector = static_cast<mv3dvectorobject*>(source_);
    if (vector == nullptr) {
        return 0;
    }
    D3DXVECTOR3 components;
    // The components arrive as floats and are widened without being normalized, so the direction
    // keeps the vector's length and single precision.
    vector->GetVector3(&components);
    direction[0] = components.x;
    direction[1] = components.y;
    direction[2] = components.z;
    return 1;
}

// Persistence (the derived line's record)

void mv3dlinefromvectorobject::Streamer::Write(opstream& os) const {
    WriteDerivedLine(*GetObject(), os);
}

int mv3dlinefromvectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadDerivedLine(*GetObject(), is, classVersion);
}

REGISTER_STREAMABLE(mv3dlinefromvectorobject);
REGISTER_3D_OBJECT_TYPE(mv3dlinefromvectorobject, mv3dlinefromvectorobject::TYPE_LINE_FROM_VECTOR);
