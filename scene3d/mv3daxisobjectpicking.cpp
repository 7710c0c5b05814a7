// The ray and triangle test with which 3D objects pick themselves: a
// one-sided Moller-Trumbore test in float, without square roots, so that a
// pick can walk every triangle of a mesh on each mouse event; and the pick
// ray against the axes box, by which objects are dragged.
#include "scene3d/mv3daxisobject.h"

#include <algorithm>
#include <cmath>

#include "scene3d/mvdirectx3dgrid.h"

namespace {

// Below this determinant a triangle is taken as seen edge-on or from behind.
constexpr float MinimumDeterminant = 0.0001f;

inline void Subtract(float* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    out[0] = a->x - b->x;
    out[1] = a->y - b->y;
    out[2] = a->z - b->z;
}

inline void Cross(float* out, const float* a, const float* b) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

inline float Dot(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

bool mv3daxisobject::IntersectRayTriangle(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction,
                                          const D3DXVECTOR3* a, const D3DXVECTOR3* b, const D3DXVECTOR3* c,
                                          double* distance) {
    float e1[3], e2[3], p[3], s[3], q[3];
    const float d[3] = {direction->x, direction->y, direction->z};
    Subtract(e1, b, a);
    Subtract(e2, c, a);
    Cross(p, d, e2);
    const float det = Dot(e1, p);
    // No absolute value: a triangle seen from its back side has det <= 0.
    if (!(det >= MinimumDeterminant)) {
        return false;
    }
    Subtract(s, origin, a);
    const float u = Dot(s, p);
    if (u < 0.0f || u > det) {
        return false;
    }
    Cross(q, s, e1);
    const float w = Dot(d, q);
    if (w < 0.0f || u + w > det) {
        return false;
    }
    *distance = static_cast<double>(Dot(e2, q) * (1.0f / det));
    return true;
}

// The ray against the axes box, in float as the scene's vectors are. A face
// the ray runs along is passed over; distances are measured from the
// origin on either side of it.
int mv3daxisobject::ClipRayToAxesBox(IDirect3DDevice9*, const D3DXVECTOR3* origin,
                                     const D3DXVECTOR3* direction, D3DXVECTOR3* nearPoint,
                                     D3DXVECTOR3* farPoint) const {
    if (grid3d_ == nullptr || origin == nullptr || direction == nullptr) {
        return 0;
    }
    double r[6];
    grid3d_->GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    const double w = std::pow(10.0, grid3d_->precision);
    const double span[3] = {r[3] - r[0], r[4] - r[1], r[5] - r[2]};
    const double tolerance = std::min({span[0], span[1], span[2]}) / w;
    const float o[3] = {origin->x, origin->y, origin->z};
    const float d[3] = {direction->x, direction->y, direction->z};
    float nearDistance = -1.0f;
    float farDistance = -1.0f;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const float value = face % 2 == 0 ? -1.0f : 1.0f;
        if (d[axis] == 0.0f) {
            continue;
        }
        const float t = (value - o[axis]) / d[axis];
        const float h[3] = {o[0] + t * d[0], o[1] + t * d[1], o[2] + t * d[2]};
        bool accepted = std::fabs(h[axis] - value) < tolerance && h[1] <= 1.0f;
        for (int a = 0; a < 3; ++a) {
            accepted = accepted && h[a] >= -1.0 - span[a] / w && h[a] <= span[a] / w + 1.0;
        }
        if (!accepted) {
            continue;
        }
        const D3DXVECTOR3 hit(h[0], h[1], h[2]);
        const D3DXVECTOR3 offset = *origin - hit;
        const float distance = D3DXVec3Length(&offset);
        if (nearDistance < 0.0f || nearDistance > distance) {
            nearDistance = distance;
            *nearPoint = hit;
        }
        if (farDistance < 0.0f || farDistance < distance) {
            farDistance = distance;
            *farPoint = hit;
        }
    }
    return nearDistance >= 0.0f && farDistance >= 0.0f ? 1 : 0;
}

double mv3daxisobject::RayFractionInAxesBox(IDirect3DDevice9* device, const D3DXVECTOR3* origin,
                                            const D3DXVECTOR3* direction, const D3DXVECTOR3* point) const {
    D3DXVECTOR3 nearPoint;
    D3DXVECTOR3 farPoint;
    if (ClipRayToAxesBox(device, origin, direction, &nearPoint, &farPoint) == 0) {
        return -1.0;
    }
    const D3DXVECTOR3 along = *point - nearPoint;
    const D3DXVECTOR3 chord = farPoint - nearPoint;
    // A ray that grazes an edge has no chord: its one point is the start.
    const float length = D3DXVec3Length(&chord);
    return length > 0.0f ? D3DXVec3Length(&along) / length : 0.0;
}

int mv3daxisobject::PointAtRayFractionInAxesBox(IDirect3DDevice9* device, const D3DXVECTOR3* origin,
                                                const D3DXVECTOR3* direction, double fraction,
                                                D3DXVECTOR3* out) const {
    D3DXVECTOR3 nearPoint;
    D3DXVECTOR3 farPoint;
    const int result = ClipRayToAxesBox(device, origin, direction, &nearPoint, &farPoint);
    if (result <= 0) {
        return result;
    }
    const auto f = static_cast<float>(fraction);
    *out = D3DXVECTOR3(nearPoint.x + f * (farPoint.x - nearPoint.x),
                       nearPoint.y + f * (farPoint.y - nearPoint.y),
                       nearPoint.z + f * (farPoint.z - nearPoint.z));
    return result;
}
