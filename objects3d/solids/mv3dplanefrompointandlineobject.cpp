/*
 * Works out a plane from a point and a straight line, where the point's own parent decides which
 * of two constructions applies. The base class keeps the point and this class the line, both set
 * through SetParent. ComputePlane reads them afresh on each call and hands a normal to the base,
 * which puts the plane through the point. The name follows the same test as the construction, so
 * the two agree.
 */
#include "objects3d/solids/mv3dplanefrompointandlineobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int PlaneStringId = 15240;
constexpr int PerpendicularStringId = 15244;

} // namespace

// Construction

mv3dplanefrompointandlineobject::mv3dplanefrompointandlineobject(StreamableInit)
    : mv3dplaneobject(streamableInit) {}

mv3dplanefrompointandlineobject::~mv3dplanefrompointandlineobject() = default;

// Overridden operations

mvstring mv3dplanefrompointandlineobject::GetName() const {
    return mvstring::LoadLanguageText(IsPerpendicular() ? PerpendicularStringId : PlaneStringId);
}

// A parent of the wrong type is stored as null by the cast, and ComputePlane then gives 0. Other
// indices are ignored.
void mv3dplanefrompointandlineobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 1) {
        line_ = dynamic_cast<mv3dstraightlinebaseobject*>(parent);
    } else if (index == 0) {
        mv3dplaneobject::SetParent(parent, 0);
    }
}

void mv3dplanefrompointandlineobject::RemoveParent(mvaxisobject* parent, int index) {
    // The line is matched by address, whatever index is given. The base is called in either case,
    // as the parent may be the point.
    if (parent != nullptr && parent == line_) {
        line_ = nullptr;
    }
    mv3dplaneobject::RemoveParent(parent, index);
}

mvaxisobject* mv3dplanefrompointandlineobject::GetParent(int index) const {
    if (index == 1) {
        return line_;
    }
    return index == 0 ? mv3dplaneobject::GetParent(0) : nullptr;
}

// Perpendicular: the line's direction is the normal. Else the normal is
// (L0 - P) x direction, in single precision.
int mv3dplanefrompointandlineobject::ComputePlane() {
    if (points_[0] == nullptr || line_ == nullptr) {
        return 0;
    }
    double x0, y0, z0, dx, dy, dz;
    line_->GetPointAndComponents(&x0, &y0, &z0, &dx, &dy, &dz);
    const D3DXVECTOR3 direction(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz));
    if (IsPerpendicular()) {
        return SetNormalThroughPoint(direction.x, direction.y, direction.z);
    }
    mv3dcursor& p = *points_[0];
    // The differences are taken in double and only then narrowed, which keeps small offsets exact
    // when both places are far from the origin.
    const D3DXVECTOR3 w(static_cast<float>(x0 - p.Coordinate(0).GetValue()),
                        static_cast<float>(y0 - p.Coordinate(1).GetValue()),
                        static_cast<float>(z0 - p.Coordinate(2).GetValue()));
    D3DXVECTOR3 normal;
    // With P = (0, 0, 0), L0 = (0, 0, 1) and direction (1, 0, 0) the normal is (0, 1, 0). A point
    // on the line makes both factors parallel, so the product vanishes.
    D3DXVec3Cross(&normal, &w, &direction);
    return SetNormalThroughPoint(normal.x, normal.y, normal.z);
}

// New operations

bool mv3dplanefrompointandlineobject::IsPerpendicular() const {
    // Compares objects, not positions: a point that merely happens to lie on the line does not
    // count. Without a point or a line the answer is false.
    return points_[0] != nullptr && line_ != nullptr && points_[0]->GetParent(0) == line_;
}

// Persistence
//
// Record, version 1: word32 1 and the plane's record (its mv3daxisobject
// part carries the point and the line). Other versions are not read.

void mv3dplanefrompointandlineobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dplaneobject>(GetObject(), os);
}

int mv3dplanefrompointandlineobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadPlanePart(GetObject(), is, classVersion);
}

REGISTER_STREAMABLE(mv3dplanefrompointandlineobject);
REGISTER_3D_OBJECT_TYPE(mv3dplanefrompointandlineobject,
                        mv3dplanefrompointandlineobject::TYPE_PLANE_FROM_POINT_AND_LINE);
