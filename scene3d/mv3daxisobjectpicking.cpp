// The ray and triangle test with which 3D objects pick themselves: a
// one-sided Moller-Trumbore test in float, without square roots, so that a
// pick can walk every triangle of a mesh on each mouse event.
#include "scene3d/mv3daxisobject.h"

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
