/*
 * Keeps a vector stretched between two points by recomputing its components from their positions
 * each time ComputeLine runs. The base class holds the start point and places the tail; only the
 * end point is held here, as parent 1. Either point can be missing after a removal or a load, and
 * ComputeLine then reports 0 instead of setting components.
 */
#include "objects3d/lines/mv3ddependentjoinvectorobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int DependentJoinVectorNameStringId = 15236;

} // namespace

// Construction

mv3ddependentjoinvectorobject::mv3ddependentjoinvectorobject(StreamableInit)
    : mv3dvectorobject(streamableInit) {}

// Overridden operations

mvstring mv3ddependentjoinvectorobject::GetName() const {
    return mvstring::LoadLanguageText(DependentJoinVectorNameStringId);
}

int mv3ddependentjoinvectorobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mv3ddependentjoinvectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        mv3dvectorobject::SetParent(parent, index);
    } else if (index == 1) {
        // A parent that is not a 3D point leaves end_ null, which clears an earlier end point as
        // well.
        end_ = dynamic_cast<mv3dcursor*>(parent);
    }
}

void mv3ddependentjoinvectorobject::RemoveParent(mvaxisobject* parent, int index) {
    mv3dvectorobject::RemoveParent(parent, index);
    // The pointer decides, not the index, so the end point is let go whichever index the caller
    // passes.
    if (parent != nullptr && parent == end_) {
        end_ = nullptr;
    }
}

mvaxisobject* mv3ddependentjoinvectorobject::GetParent(int index) const {
    switch (index) {
    case 0:
        return start_;
    case 1:
        return end_;
    default:
        return nullptr;
    }
}

// The tail keeps the start point's doubles; the components are differences
// of the points' single-precision positions.
int mv3ddependentjoinvectorobject::ComputeLine() {
    // The base runs first, and its failure result goes back unchanged before either point is read.
    const int result = mv3dvectorobject::ComputeLine();
    if (result <= 0) {
        return result;
    }
    if (start_ == nullptr || end_ == nullptr) {
        return 0;
    }
    D3DXVECTOR3 start, end;
    start_->GetPosition(&start);
    end_->GetPosition(&end);
    // With start (1, 2, 3) and end (4, 6, 3) the components are (3, 4, 0); two points at the same
    // place give the zero vector.
    const D3DXVECTOR3 components = end - start;
    dx_.SetValue(components.x);
    dy_.SetValue(components.y);
    dz_.SetValue(components.z);
    return result;
}

// Persistence
//
// Record, version 1: word32 4 and the vector record; the end point is
// parent 1 of its mv3daxisobject part. Other versions are not read.

void mv3ddependentjoinvectorobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dvectorobject>(GetObject(), os);
}

int mv3ddependentjoinvectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3ddependentjoinvectorobject& vector = *GetObject();
    // The end point is checked only once the base record has been read in full; after a failed
    // read the stream's result is returned with no further step.
    if (ReadBaseObject<mv3dvectorobject>(&vector, is) == PS_OK && !KeepsReadParent(is, vector, vector.end_)) {
        vector.RemoveParent(vector.end_, 1);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3ddependentjoinvectorobject);
REGISTER_3D_OBJECT_TYPE(mv3ddependentjoinvectorobject, mv3ddependentjoinvectorobject::TYPE_JOIN_VECTOR);
