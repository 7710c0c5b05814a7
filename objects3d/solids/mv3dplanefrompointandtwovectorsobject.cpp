/*
 * Works out a plane from a point and two vectors that span it. The base class keeps the point and
 * this class the vectors; SetParent fills them and RemoveParent clears them. ComputePlane needs
 * all three, takes the cross product as the normal and passes the finished coefficients to the
 * base.
 */
#include "objects3d/solids/mv3dplanefrompointandtwovectorsobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int PlaneFromPointAndTwoVectorsNameStringId = 15263;

} // namespace

// Construction

mv3dplanefrompointandtwovectorsobject::mv3dplanefrompointandtwovectorsobject(StreamableInit)
    : mv3dplaneobject(streamableInit) {}

mv3dplanefrompointandtwovectorsobject::~mv3dplanefrompointandtwovectorsobject() = default;

// Overridden operations

mvstring mv3dplanefrompointandtwovectorsobject::GetName() const {
    return mvstring::LoadLanguageText(PlaneFromPointAndTwoVectorsNameStringId);
}

void mv3dplanefrompointandtwovectorsobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 1 || index == 2) {
        // Parents 1 and 2 go to slots 0 and 1. An object that is not a vector is stored as null,
        // which leaves the plane undefined.
        vectors_[index - 1] = dynamic_cast<mv3dvectorobject*>(parent);
    } else if (index == 0) {
        mv3dplaneobject::SetParent(parent, 0);
    }
}

void mv3dplanefrompointandtwovectorsobject::RemoveParent(mvaxisobject* parent, int index) {
    // The loop goes on after a match, because the same vector may fill both slots and neither may
    // keep a pointer to it.
    for (mv3dvectorobject*& vector : vectors_) {
        if (parent != nullptr && vector == parent) {
            vector = nullptr;
        }
    }
    mv3dplaneobject::RemoveParent(parent, index);
}

mvaxisobject* mv3dplanefrompointandtwovectorsobject::GetParent(int index) const {
    if (index == 1 || index == 2) {
        return vectors_[index - 1];
    }
    return index == 0 ? points_[0] : nullptr;
}

int mv3dplanefrompointandtwovectorsobject::ComputePlane() {
    if (points_[0] == nullptr || vectors_[0] == nullptr || vectors_[1] == nullptr) {
        return 0;
    }
    D3DXVECTOR3 v, w, normal, p;
    vectors_[0]->GetVector3(&v);
    vectors_[1]->GetVector3(&w);
    // The order of the factors sets the side the normal points to; swapping the vectors turns it
    // round.
    D3DXVec3Cross(&normal, &v, &w);
    points_[0]->GetPosition(&p);
    // The normal is not scaled to length 1, and d is scaled along with it. With V = (1, 0, 0), W =
    // (0, 2, 0) and P = (0, 0, 3) the normal is (0, 0, 2) and d is 6, the plane z = 3.
    SetCoefficients(normal.x, normal.y, normal.z, D3DXVec3Dot(&normal, &p));
    return 1;
}

// Persistence
//
// Record, version 1: word32 1 and the plane's record (its mv3daxisobject
// part carries the point and the vectors). Other versions are not read.

void mv3dplanefrompointandtwovectorsobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dplaneobject>(GetObject(), os);
}

int mv3dplanefrompointandtwovectorsobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadPlanePart(GetObject(), is, classVersion);
}

REGISTER_STREAMABLE(mv3dplanefrompointandtwovectorsobject);
REGISTER_3D_OBJECT_TYPE(mv3dplanefrompointandtwovectorsobject,
                        mv3dplanefrompointandtwovectorsobject::TYPE_PLANE_FROM_POINT_AND_TWO_VECTORS);
