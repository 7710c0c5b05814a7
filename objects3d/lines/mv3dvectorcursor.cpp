/*
 * Keeps a point at the head of its parent vector. Recalculate reads tail and components from the
 * vector and stores their sum, while the editing and moving overrides do nothing, so that user
 * actions cannot pull the point away. The record is that of the base point.
 */
#include "objects3d/lines/mv3dvectorcursor.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mv3dvectorcursor::mv3dvectorcursor() {
    flags_ |= FLAG_VECTOR_POINT;
}

mv3dvectorcursor::mv3dvectorcursor(StreamableInit) : mv3dcursor(streamableInit) {}

// Overridden operations

void mv3dvectorcursor::Recalculate() {
    // Without a parent that carries the vector flag the point keeps its last position.
    if (parent_ == nullptr || (parent_->GetFlags() & mv3dvectorobject::FLAG_VECTOR) == 0) {
        return;
    }
    auto* vector = dynamic_cast<mv3dvectorobject*>(parent_);
    if (vector == nullptr) {
        return;
    }
    D3DXVECTOR3 tail, components;
    // GetTail and GetVector3 both refresh the tail from the start point. A tail (1, 2, 3) with
    // components (0, 0, 2) puts the head at (1, 2, 5).
    vector->GetTail(&tail);
    vector->GetVector3(&components);
    x_.SetValue(tail.x + components.x);
    y_.SetValue(tail.y + components.y);
    z_.SetValue(tail.z + components.z);
}

int mv3dvectorcursor::Edit(TWindow*, mvstring&) {
    // The same result as a cancelled edit of the vector.
    return 2;
}

void mv3dvectorcursor::MoveStep(IDirect3DDevice9*, UINT) {}

void mv3dvectorcursor::SetPosition(IDirect3DDevice9*, double, double, double, double, double, int, int) {}

// Persistence
//
// Record, version 1: word32 5 (the point part's version) and the point
// record. Other versions are not read.

void mv3dvectorcursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dcursor>(GetObject(), os);
}

int mv3dvectorcursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mv3dcursor>(GetObject(), is);
}

REGISTER_STREAMABLE(mv3dvectorcursor);
REGISTER_3D_OBJECT_TYPE(mv3dvectorcursor, mv3dvectorcursor::TYPE_3D_VECTOR_POINT);
