#include "objects3d/solids/mv3dplanefromtwolinesobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dstraightlineobject.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int PlaneFromTwoLinesNameStringId = 15245;

struct mvline {
    double x, y, z, dx, dy, dz;
};

mvline LineOf(const mv3dstraightlineobject& line) {
    mvline l;
    line.GetPointAndComponents(&l.x, &l.y, &l.z, &l.dx, &l.dy, &l.dz);
    return l;
}

D3DXVECTOR3 Float3(double x, double y, double z) {
    return D3DXVECTOR3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// The parameter s at which the first line meets the second, solving two
// components of P1 + s d1 = P2 + t d2 by the first determinant that is not
// zero and measuring the miss in the third; false for parallel lines.
bool MeetingParameter(const mvline& l1, const mvline& l2, double* s, double* miss) {
    const double ex = l2.x - l1.x, ey = l2.y - l1.y, ez = l2.z - l1.z;
    const double yz = l1.dz * l2.dy - l1.dy * l2.dz;
    const double xz = l1.dz * l2.dx - l1.dx * l2.dz;
    const double xy = l1.dy * l2.dx - l1.dx * l2.dy;
    if (yz != 0) {
        *s = (l2.dy * ez - l2.dz * ey) / yz;
        const double t = (l1.dy * ez - l1.dz * ey) / yz;
        *miss = std::fabs(ex - (l1.dx * *s - l2.dx * t));
    } else if (xz != 0) {
        *s = (l2.dx * ez - l2.dz * ex) / xz;
        const double t = (l1.dx * ez - l1.dz * ex) / xz;
        *miss = std::fabs(ey - (l1.dy * *s - l2.dy * t));
    } else if (xy != 0) {
        *s = (l2.dx * ey - l2.dy * ex) / xy;
        const double t = (l1.dx * ey - l1.dy * ex) / xy;
        *miss = std::fabs(ez - (l1.dz * *s - l2.dz * t));
    } else {
        return false;
    }
    return true;
}

} // namespace

// Construction

mv3dplanefromtwolinesobject::mv3dplanefromtwolinesobject(StreamableInit) : mv3dplaneobject(streamableInit) {}

mv3dplanefromtwolinesobject::~mv3dplanefromtwolinesobject() = default;

// Overridden operations

mvstring mv3dplanefromtwolinesobject::GetName() const {
    return mvstring::LoadLanguageText(PlaneFromTwoLinesNameStringId);
}

void mv3dplanefromtwolinesobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0 || index == 1) {
        lines_[index] = dynamic_cast<mv3dstraightlineobject*>(parent);
    }
}

void mv3dplanefromtwolinesobject::RemoveParent(mvaxisobject* parent, int) {
    for (mv3dstraightlineobject*& line : lines_) {
        if (parent != nullptr && line == parent) {
            line = nullptr;
        }
    }
}

mvaxisobject* mv3dplanefromtwolinesobject::GetParent(int index) const {
    return index == 0 || index == 1 ? lines_[index] : nullptr;
}

// Meeting lines: the normal d1 x d2 through the meeting point. Parallel
// lines: the normal (P2 - P1) x d2 through P1, all in single precision.
int mv3dplanefromtwolinesobject::ComputePlane() {
    if (lines_[0] == nullptr || lines_[1] == nullptr) {
        return 0;
    }
    const mvline l1 = LineOf(*lines_[0]);
    const mvline l2 = LineOf(*lines_[1]);
    double s = 0, miss = 0;
    if (MeetingParameter(l1, l2, &s, &miss)) {
        const double tolerance = MeetingTolerance();
        if (!(tolerance > 0 ? miss < tolerance : miss == 0)) {
            noPlane_ = true;
            return 0;
        }
        const D3DXVECTOR3 d1 = Float3(l1.dx, l1.dy, l1.dz), d2 = Float3(l2.dx, l2.dy, l2.dz);
        D3DXVECTOR3 n;
        D3DXVec3Cross(&n, &d1, &d2);
        const double a = n.x, b = n.y, c = n.z;
        SetCoefficients(a, b, c, a * (l1.x + l1.dx * s) + b * (l1.y + l1.dy * s) + c * (l1.z + l1.dz * s));
        return 1;
    }
    const D3DXVECTOR3 p1 = Float3(l1.x, l1.y, l1.z), p2 = Float3(l2.x, l2.y, l2.z);
    const D3DXVECTOR3 along = (p2 + Float3(l2.dx, l2.dy, l2.dz)) - p2;
    const D3DXVECTOR3 across = p2 - p1;
    D3DXVECTOR3 n;
    D3DXVec3Cross(&n, &across, &along);
    SetCoefficients(n.x, n.y, n.z, D3DXVec3Dot(&n, &p1));
    return 1;
}

// Helpers

double mv3dplanefromtwolinesobject::MeetingTolerance() const {
    if (grid3d_ == nullptr) {
        return 0;
    }
    double minimum[3], maximum[3];
    grid3d_->GetRanges(&minimum[0], &minimum[1], &minimum[2], &maximum[0], &maximum[1], &maximum[2]);
    const double smallest =
        std::min({maximum[0] - minimum[0], maximum[1] - minimum[1], maximum[2] - minimum[2]});
    return smallest / std::pow(10.0, 2 * grid3d_->precision);
}

// Persistence
//
// Record, version 1: word32 1 and the plane's record (its mv3daxisobject
// part carries the two lines). Other versions are not read.

void mv3dplanefromtwolinesobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dplaneobject>(GetObject(), os);
}

int mv3dplanefromtwolinesobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadPlanePart(GetObject(), is, classVersion);
}

REGISTER_STREAMABLE(mv3dplanefromtwolinesobject);
REGISTER_3D_OBJECT_TYPE(mv3dplanefromtwolinesobject, mv3dplanefromtwolinesobject::TYPE_PLANE_FROM_TWO_LINES);
