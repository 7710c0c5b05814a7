/*
 * Defines a plane by a point and a normal read from a vector object. The point stays in the base
 * class's first slot and the vector in its own field, so parent calls are split by index. The base
 * calls ComputePlane when it recalculates, builds the mesh or writes the details.
 */
#include "objects3d/solids/mv3dplanefromvectorobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int PlaneFromVectorNameStringId = 15243;

} // namespace

// Construction

mv3dplanefromvectorobject::mv3dplanefromvectorobject(StreamableInit) : mv3dplaneobject(streamableInit) {}

mv3dplanefromvectorobject::~mv3dplanefromvectorobject() = default;

// Overridden operations

mvstring mv3dplanefromvectorobject::GetName() const {
    return mvstring::LoadLanguageText(PlaneFromVectorNameStringId);
}

void mv3dplanefromvectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 1) {
        // A parent of another type leaves null here, and ComputePlane then returns 0.
        vector_ = dynamic_cast<mv3dvectorobject*>(parent);
    } else if (index == 0) {
        mv3dplaneobject::SetParent(parent, 0);
    }
}

void mv3dplanefromvectorobject::RemoveParent(mvaxisobject* parent, int index) {
    // Matched by address; the index plays no part in clearing the vector.
    if (parent != nullptr && parent == vector_) {
        vector_ = nullptr;
    }
    mv3dplaneobject::RemoveParent(parent, index);
}

mvaxisobject* mv3dplanefromvectorobject::GetParent(int index) const {
    if (index == 1) {
        return vector_;
    }
    return index == 0 ? mv3dplaneobject::GetParent(0) : nullptr;
}

int mv3dplanefromvectorobject::ComputePlane() {
    if (points_[0] == nullptr || vector_ == nullptr) {
        return 0;
    }
    D3DXVECTOR3 normal;
    vector_->GetVector3(&normal);
    // Vector (0, 0, 2) and point (1, 1, 3) give d = 6, solved for z. A zero vector sets the
    // no-plane flag, yet the result is still 1.
    SetNormalThroughPoint(normal.x, normal.y, normal.z);
    return 1;
}

// Persistence
//
// Record, version 1: word32 1 and the plane's record (its mv3daxisobject
// part carries the point and the vector). Other versions are not read.

void mv3dplanefromvectorobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dplaneobject>(GetObject(), os);
}

int mv3dplanefromvectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadPlanePart(GetObject(), is, classVersion);
}

REGISTER_STREAMABLE(mv3dplanefromvectorobject);
REGISTER_3D_OBJECT_TYPE(mv3dplanefromvectorobject, mv3dplanefromvectorobject::TYPE_PLANE_FROM_VECTOR);
