// D3DX maths: formulas as D3DX defines them for row vectors; inversion and
// determinants through GLM. A D3DX matrix's memory read as a GLM matrix
// (column-major, column vectors) is the same transform, so products swap
// order and inversion carries over unchanged.
#include "platform/d3d9/d3dx9math.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/glm.hpp>

namespace {

// Copies the 16 floats in order without transposing: row i of the D3DX matrix becomes column i of
// the GLM one.
glm::mat4 ToGlm(const D3DMATRIX& m) {
    glm::mat4 out;
    std::memcpy(&out[0][0], &m.m[0][0], sizeof(float) * 16);
    return out;
}

// The reverse of ToGlm, again a plain copy, so a round trip changes nothing.
D3DXMATRIX FromGlm(const glm::mat4& m) {
    D3DXMATRIX out;
    std::memcpy(&out.m[0][0], &m[0][0], sizeof(float) * 16);
    return out;
}

// Widens a 3x3 part, given row by row, to a 4x4 matrix without translation. The rotation builders
// below use it.
D3DXMATRIX Rows(float m11, float m12, float m13, float m21, float m22, float m23, float m31, float m32,
                float m33) {
    return D3DXMATRIX(m11, m12, m13, 0, m21, m22, m23, 0, m31, m32, m33, 0, 0, 0, 0, 1);
}

} // namespace

// Types

D3DXVECTOR3& D3DXVECTOR3::operator+=(const D3DXVECTOR3& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

D3DXVECTOR3& D3DXVECTOR3::operator-=(const D3DXVECTOR3& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

D3DXVECTOR3& D3DXVECTOR3::operator*=(float f) {
    x *= f;
    y *= f;
    z *= f;
    return *this;
}

// Divides without testing f, so a zero gives infinities or NaN. D3DXVec3Normalize tests its length
// before it divides.
D3DXVECTOR3& D3DXVECTOR3::operator/=(float f) {
    x /= f;
    y /= f;
    z /= f;
    return *this;
}

D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
                       float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44)
    : D3DMATRIX{} {
    const float values[16] = {m11, m12, m13, m14, m21, m22, m23, m24, m31, m32, m33, m34, m41, m42, m43, m44};
    std::memcpy(&m[0][0], values, sizeof values);
}

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& other) const {
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, this, &other);
    return out;
}

// The product is complete in a temporary before it is assigned, so multiplying a matrix by itself
// works.
D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& other) {
    return *this = *this * other;
}

// Compares bits, not values: 0 and -0 count as different, and there is no tolerance for rounding.
bool D3DXMATRIX::operator==(const D3DXMATRIX& other) const {
    return std::memcmp(&m[0][0], &other.m[0][0], sizeof(float) * 16) == 0;
}

// Unpacks 0xAARRGGBB into floats from 0 to 1. The shift by 24 needs no mask because the value is
// unsigned and only the alpha byte remains.
D3DXCOLOR::D3DXCOLOR(D3DCOLOR colour)
    : r(static_cast<float>((colour >> 16) & 0xFF) / 255.0f),
      g(static_cast<float>((colour >> 8) & 0xFF) / 255.0f), b(static_cast<float>(colour & 0xFF) / 255.0f),
      a(static_cast<float>(colour >> 24) / 255.0f) {}

D3DXCOLOR::operator D3DCOLOR() const {
    auto byte = [](float v) {
        // Clamps first, so that a component outside 0 to 1 cannot spill into its neighbour's byte.
        // Rounding instead of truncating brings each byte back unchanged after the trip through
        // float; 0.5 becomes 127.5 and then 128.
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return D3DCOLOR_ARGB(byte(a), byte(r), byte(g), byte(b));
}

// Vectors

float D3DXVec3Length(const D3DXVECTOR3* v) {
    return std::sqrt(D3DXVec3LengthSq(v));
}

// Without the square root, this is enough for comparing lengths.
float D3DXVec3LengthSq(const D3DXVECTOR3* v) {
    return v->x * v->x + v->y * v->y + v->z * v->z;
}

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

// The result is built as a whole before it is stored, so out may be a or b. The order of the
// operands sets the sign: x cross y is z, y cross x is -z.
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    *out = D3DXVECTOR3(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
    return out;
}

D3DXVECTOR3* D3DXVec3Add(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    *out = *a + *b;
    return out;
}

D3DXVECTOR3* D3DXVec3Subtract(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    *out = *a - *b;
    return out;
}

D3DXVECTOR3* D3DXVec3Scale(D3DXVECTOR3* out, const D3DXVECTOR3* v, float s) {
    *out = *v * s;
    return out;
}

// s is not clamped: 0 gives a, 1 gives b up to rounding, and values outside that range extrapolate
// along the line.
D3DXVECTOR3* D3DXVec3Lerp(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b, float s) {
    *out = *a + (*b - *a) * s;
    return out;
}

D3DXVECTOR3* D3DXVec3Minimize(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    *out = D3DXVECTOR3(std::min(a->x, b->x), std::min(a->y, b->y), std::min(a->z, b->z));
    return out;
}

D3DXVECTOR3* D3DXVec3Maximize(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
    *out = D3DXVECTOR3(std::max(a->x, b->x), std::max(a->y, b->y), std::max(a->z, b->z));
    return out;
}

// A zero vector stays zero instead of becoming NaN. The length is read before out is written, so
// out may be v, as D3DXMatrixLookAtLH and D3DXPlaneFromPoints use it.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
    const float length = D3DXVec3Length(v);
    *out = length == 0.0f ? D3DXVECTOR3(0, 0, 0) : *v / length;
    return out;
}

// f weighs v2, g weighs v3 and v1 gets the rest, 1 - f - g. These are the u and v that
// D3DXIntersectTri returns, so they give the hit point or a vertex attribute at it.
D3DXVECTOR3* D3DXVec3BaryCentric(D3DXVECTOR3* out, const D3DXVECTOR3* v1, const D3DXVECTOR3* v2,
                                 const D3DXVECTOR3* v3, float f, float g) {
    *out = *v1 + (*v2 - *v1) * f + (*v3 - *v1) * g;
    return out;
}

D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m) {
    // Copied first so that out may be v; writing in place would otherwise spoil the later columns.
    const float in[4] = {v->x, v->y, v->z, v->w};
    float r[4];
    for (int column = 0; column < 4; ++column) {
        // Row vector times matrix: each result is the dot product of the vector with one column,
        // and row 4 holds the translation.
        r[column] = in[0] * m->m[0][column] + in[1] * m->m[1][column] + in[2] * m->m[2][column] +
                    in[3] * m->m[3][column];
    }
    *out = D3DXVECTOR4(r[0], r[1], r[2], r[3]);
    return out;
}

D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    // w = 1 makes the vector a point, so the translation row is added in full.
    const D3DXVECTOR4 point(v->x, v->y, v->z, 1.0f);
    return D3DXVec4Transform(out, &point, m);
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    D3DXVECTOR4 r;
    D3DXVec3Transform(&r, v, m);
    // Divides by w to undo a perspective projection; for an affine matrix w is 1 and nothing
    // changes. A w of exactly 0 has no finite point, and using 1 avoids the division by zero.
    const float w = r.w != 0.0f ? r.w : 1.0f;
    *out = D3DXVECTOR3(r.x / w, r.y / w, r.z / w);
    return out;
}

// With w = 0 the translation row drops out, so directions are only rotated and scaled. The result
// is not normalised. Under uneven scaling, surface normals need the inverse transpose of the
// matrix passed here.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    const D3DXVECTOR4 direction(v->x, v->y, v->z, 0.0f);
    D3DXVECTOR4 r;
    D3DXVec4Transform(&r, &direction, m);
    *out = D3DXVECTOR3(r.x, r.y, r.z);
    return out;
}

namespace {

// world x view x projection, a null one counting as the identity.
D3DXMATRIX Combined(const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    // The order matters for row vectors: the leftmost factor, world, is applied to the point
    // first.
    for (const D3DXMATRIX* factor : {world, view, projection}) {
        if (factor != nullptr) {
            m = m * *factor;
        }
    }
    return m;
}

} // namespace

// Takes a point through the combined matrix and the division by w to -1 to 1 in x and y, then
// stretches that over the viewport. Without a viewport the result stays in those normalised
// coordinates.
D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                             const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
    const D3DXMATRIX m = Combined(projection, view, world);
    D3DXVECTOR3 clip;
    D3DXVec3TransformCoord(&clip, v, &m);
    if (viewport != nullptr) {
        // With X = 0 and Width = 800, -1 maps to 0, 0 to 400 and 1 to 800.
        clip.x =
            static_cast<float>(viewport->X) + (1.0f + clip.x) * static_cast<float>(viewport->Width) / 2.0f;
        // The sign of y is reversed because screen rows count downwards: +1 is the top edge, Y.
        clip.y =
            static_cast<float>(viewport->Y) + (1.0f - clip.y) * static_cast<float>(viewport->Height) / 2.0f;
        clip.z = viewport->MinZ + clip.z * (viewport->MaxZ - viewport->MinZ);
    }
    *out = clip;
    return out;
}

// Runs D3DXVec3Project backwards: pixel to normalised coordinates, then through the inverse of the
// combined matrix. Two calls for one pixel, with z at MinZ and at MaxZ, give points on the near
// and far planes and thus a picking ray.
D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                               const D3DXMATRIX* projection, const D3DXMATRIX* view,
                               const D3DXMATRIX* world) {
    D3DXMATRIX m = Combined(projection, view, world);
    D3DXMATRIX inverse;
    // A singular combination cannot be undone. Null is returned and out stays as it was, so the
    // result must be checked.
    if (D3DXMatrixInverse(&inverse, nullptr, &m) == nullptr) {
        return nullptr;
    }
    D3DXVECTOR3 clip = *v;
    if (viewport != nullptr) {
        clip.x = (v->x - static_cast<float>(viewport->X)) * 2.0f / static_cast<float>(viewport->Width) - 1.0f;
        clip.y =
            1.0f - (v->y - static_cast<float>(viewport->Y)) * 2.0f / static_cast<float>(viewport->Height);
        const float depth = viewport->MaxZ - viewport->MinZ;
        // An empty depth range would divide by zero; the point is then placed on the near plane.
        clip.z = depth != 0.0f ? (v->z - viewport->MinZ) / depth : 0.0f;
    }
    // The inverse of a perspective matrix also leaves a w other than 1, so the division in
    // D3DXVec3TransformCoord is needed here too.
    return D3DXVec3TransformCoord(out, &clip, &inverse);
}

// Matrices

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// An exact test through operator==, so a matrix that is the identity only up to rounding gives
// FALSE.
BOOL D3DXMatrixIsIdentity(const D3DXMATRIX* m) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    return *m == identity ? TRUE : FALSE;
}

float D3DXMatrixDeterminant(const D3DXMATRIX* m) {
    return glm::determinant(ToGlm(*m));
}

// Gives a x b, which applies a first to a row vector. Both inputs are copied into GLM matrices
// before out is written, so out may be either of them.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
    *out = FromGlm(ToGlm(*b) * ToGlm(*a));
    return out;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m) {
    *out = FromGlm(glm::transpose(ToGlm(*m)));
    return out;
}

// Returns null and leaves out alone when the determinant is zero or not finite. The determinant is
// stored before that test, so the caller gets it in both cases. Only an exact zero counts as
// singular; a nearly singular matrix is inverted with large rounding errors.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m) {
    const glm::mat4 matrix = ToGlm(*m);
    const float value = glm::determinant(matrix);
    if (determinant != nullptr) {
        *determinant = value;
    }
    if (value == 0.0f || !std::isfinite(value)) {
        return nullptr;
    }
    *out = FromGlm(glm::inverse(matrix));
    return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z) {
    *out = D3DXMATRIX(x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1);
    return out;
}

// Angles are in radians. A positive quarter turn takes +y to +z.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    *out = Rows(1, 0, 0, 0, c, s, 0, -s, c);
    return out;
}

// A positive quarter turn takes +z to +x, hence the minus sign in the first row, unlike the other
// two axes.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    *out = Rows(c, 0, -s, 0, 1, 0, s, 0, c);
    return out;
}

// A positive quarter turn takes +x to +y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    *out = Rows(c, s, 0, -s, c, 0, 0, 0, 1);
    return out;
}

// Rodrigues' formula laid out for row vectors. The axis may have any length, as it is normalised
// first. For the axis (0, 0, 1) the terms reduce to the rows of D3DXMatrixRotationZ.
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle) {
    D3DXVECTOR3 n;
    D3DXVec3Normalize(&n, axis);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    *out = Rows(t * n.x * n.x + c, t * n.x * n.y + s * n.z, t * n.x * n.z - s * n.y, //
                t * n.x * n.y - s * n.z, t * n.y * n.y + c, t * n.y * n.z + s * n.x, //
                t * n.x * n.z + s * n.y, t * n.y * n.z - s * n.x, t * n.z * n.z + c);
    return out;
}

// Expects a unit quaternion, since the length is not divided out; another length would distort the
// matrix. For a quarter turn about z, z and w are both 0.7071, so 2 * z * w = 1 lands in row 1,
// column 2, as in D3DXMatrixRotationZ.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q) {
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    *out = Rows(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), //
                2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), //
                2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y));
    return out;
}

// Builds the camera's axes in world space: z towards the target, x from up and z, and y from z and
// x. The up vector therefore need not be perpendicular to the view. If it is parallel to it, or
// eye equals at, the cross product is zero and the matrix is singular.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
    D3DXVECTOR3 zAxis = *at - *eye;
    D3DXVec3Normalize(&zAxis, &zAxis);
    D3DXVECTOR3 xAxis;
    D3DXVec3Cross(&xAxis, up, &zAxis);
    D3DXVec3Normalize(&xAxis, &xAxis);
    D3DXVECTOR3 yAxis;
    // z and x are already perpendicular unit vectors, so y needs no normalising.
    D3DXVec3Cross(&yAxis, &zAxis, &xAxis);
    *out = D3DXMATRIX(xAxis.x, yAxis.x, zAxis.x, 0, xAxis.y, yAxis.y, zAxis.y, 0, xAxis.z, yAxis.z, zAxis.z,
                      0, -D3DXVec3Dot(&xAxis, eye), -D3DXVec3Dot(&yAxis, eye), -D3DXVec3Dot(&zAxis, eye), 1);
    return out;
}

// fovY is the full vertical angle in radians and aspect is width over height. The fourth column
// copies z into w, so the later division shrinks distant things. zNear and zFar must differ.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar) {
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    const float xScale = yScale / aspect;
    // Scales z so that after the division zNear gives 0 and zFar gives 1. With 1 and 101, depth is
    // 1.01: z = 1 gives 1.01 - 1.01 = 0, and z = 101 gives (102.01 - 1.01) / 101 = 1.
    const float depth = zFar / (zFar - zNear);
    *out = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, depth, 1, 0, 0, -zNear * depth, 0);
    return out;
}

// A box centred on the z axis. Depth runs linearly from 0 at zNear to 1 at zFar and w stays 1, so
// size does not depend on distance.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float width, float height, float zNear, float zFar) {
    *out = D3DXMATRIX(2 / width, 0, 0, 0, 0, 2 / height, 0, 0, 0, 0, 1 / (zFar - zNear), 0, 0, 0,
                      zNear / (zNear - zFar), 1);
    return out;
}

// Maps left and right to -1 and 1, and bottom and top likewise. With left 0, right 800, top 0 and
// bottom 600, the point (0, 0) goes to (-1, 1) and (800, 600) to (1, -1), which gives pixel
// coordinates with y downwards.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top,
                                       float zNear, float zFar) {
    *out = D3DXMATRIX(2 / (right - left), 0, 0, 0, 0, 2 / (top - bottom), 0, 0, 0, 0, 1 / (zFar - zNear), 0,
                      (left + right) / (left - right), (top + bottom) / (bottom - top),
                      zNear / (zNear - zFar), 1);
    return out;
}

D3DXMATRIX* D3DXMatrixReflect(D3DXMATRIX* out, const D3DXPLANE* plane) {
    D3DXPLANE p;
    // The formula v - 2 (n.v + d) n holds only for a unit normal. For the plane y = 1, which is
    // (0, 1, 0, -1), y is negated and 2 added, so y = 3 goes to -1. A reflection also reverses the
    // winding of triangles.
    D3DXPlaneNormalize(&p, plane);
    *out = D3DXMATRIX(-2 * p.a * p.a + 1, -2 * p.b * p.a, -2 * p.c * p.a, 0, //
                      -2 * p.a * p.b, -2 * p.b * p.b + 1, -2 * p.c * p.b, 0, //
                      -2 * p.a * p.c, -2 * p.b * p.c, -2 * p.c * p.c + 1, 0, //
                      -2 * p.a * p.d, -2 * p.b * p.d, -2 * p.c * p.d, 1);
    return out;
}

// Planes

float D3DXPlaneDotCoord(const D3DXPLANE* p, const D3DXVECTOR3* v) {
    return p->a * v->x + p->b * v->y + p->c * v->z + p->d;
}

// Leaves out d, since a direction has no position; zero means the direction runs parallel to the
// plane.
float D3DXPlaneDotNormal(const D3DXPLANE* p, const D3DXVECTOR3* v) {
    return p->a * v->x + p->b * v->y + p->c * v->z;
}

// Divides d as well, which keeps the same plane and makes D3DXPlaneDotCoord a true distance. A
// zero normal gives the zero plane.
D3DXPLANE* D3DXPlaneNormalize(D3DXPLANE* out, const D3DXPLANE* p) {
    const float length = std::sqrt(p->a * p->a + p->b * p->b + p->c * p->c);
    *out = length == 0.0f ? D3DXPLANE(0, 0, 0, 0)
                          : D3DXPLANE(p->a / length, p->b / length, p->c / length, p->d / length);
    return out;
}

// Chooses d so that D3DXPlaneDotCoord is zero at the point. The normal is taken as it is, without
// normalising.
D3DXPLANE* D3DXPlaneFromPointNormal(D3DXPLANE* out, const D3DXVECTOR3* point, const D3DXVECTOR3* normal) {
    *out = D3DXPLANE(normal->x, normal->y, normal->z, -D3DXVec3Dot(point, normal));
    return out;
}

// The order of the points sets the side the normal faces: (0,0,0), (1,0,0), (0,1,0) gives +z, and
// swapping the last two gives -z. Points on one line have no normal, and the result is the zero
// plane.
D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b,
                               const D3DXVECTOR3* c) {
    const D3DXVECTOR3 edge1 = *b - *a;
    const D3DXVECTOR3 edge2 = *c - *a;
    D3DXVECTOR3 normal;
    D3DXVec3Cross(&normal, &edge1, &edge2);
    D3DXVec3Normalize(&normal, &normal);
    return D3DXPlaneFromPointNormal(out, a, &normal);
}

// Multiplies the plane as a row vector by m as given. To move a plane along with points
// transformed by M, m must be the inverse transpose of M.
D3DXPLANE* D3DXPlaneTransform(D3DXPLANE* out, const D3DXPLANE* p, const D3DXMATRIX* m) {
    const D3DXVECTOR4 in(p->a, p->b, p->c, p->d);
    D3DXVECTOR4 r;
    D3DXVec4Transform(&r, &in, m);
    *out = D3DXPLANE(r.x, r.y, r.z, r.w);
    return out;
}

// Treats a and b as two points of an endless line, so the result may lie outside the segment. For
// the plane y = 1, a at y = 3 and b at y = 2, the factor is -2 / -1 = 2 and the point is at y = 1,
// beyond b. A parallel line returns null and leaves out unchanged.
D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* out, const D3DXPLANE* p, const D3DXVECTOR3* a,
                                    const D3DXVECTOR3* b) {
    const D3DXVECTOR3 direction = *b - *a;
    const float along = D3DXPlaneDotNormal(p, &direction);
    if (along == 0.0f) {
        return nullptr;
    }
    *out = *a + direction * (-D3DXPlaneDotCoord(p, a) / along);
    return out;
}

// Quaternions

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* out) {
    *out = D3DXQUATERNION(0, 0, 0, 1);
    return out;
}

float D3DXQuaternionDot(const D3DXQUATERNION* a, const D3DXQUATERNION* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}

float D3DXQuaternionLength(const D3DXQUATERNION* q) {
    return std::sqrt(D3DXQuaternionDot(q, q));
}

// A zero quaternion stays zero rather than turning into the identity.
D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
    const float length = D3DXQuaternionLength(q);
    *out = length == 0.0f ? D3DXQUATERNION(0, 0, 0, 0)
                          : D3DXQUATERNION(q->x / length, q->y / length, q->z / length, q->w / length);
    return out;
}

// For a unit quaternion this is already the opposite rotation, without the division of
// D3DXQuaternionInverse.
D3DXQUATERNION* D3DXQuaternionConjugate(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
    *out = D3DXQUATERNION(-q->x, -q->y, -q->z, q->w);
    return out;
}

D3DXQUATERNION* D3DXQuaternionInverse(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
    // Taken before the conjugate is written, because out may be q. It is the squared length, which
    // is what the inverse divides by.
    const float norm = D3DXQuaternionDot(q, q);
    D3DXQuaternionConjugate(out, q);
    if (norm != 0.0f) {
        *out = D3DXQUATERNION(out->x / norm, out->y / norm, out->z / norm, out->w / norm);
    }
    return out;
}

// q2 q1: the rotation of q1 followed by that of q2.
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* q1,
                                       const D3DXQUATERNION* q2) {
    // The usual product a b with the arguments swapped, so the order of calls matches
    // D3DXMatrixMultiply: the first argument's rotation comes first.
    const D3DXQUATERNION& a = *q2;
    const D3DXQUATERNION& b = *q1;
    *out = D3DXQUATERNION(
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    return out;
}

// Uses half the angle because a quaternion acts twice on a vector, once from each side. A half
// turn about z gives (0, 0, 1, 0) up to rounding.
D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle) {
    D3DXVECTOR3 n;
    D3DXVec3Normalize(&n, axis);
    const float s = std::sin(angle / 2.0f);
    *out = D3DXQUATERNION(n.x * s, n.y * s, n.z * s, std::cos(angle / 2.0f));
    return out;
}

// Expects a pure rotation; scaling in m would falsify the result. Each branch takes the root for a
// component known not to be near zero and divides by four times that component, which keeps the
// quotients accurate.
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* m) {
    const float trace = m->_11 + m->_22 + m->_33;
    // The trace is 4 * w * w - 1, so here w is above one half. The identity has trace 3, s = 4 and
    // w = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        *out = D3DXQUATERNION((m->_23 - m->_32) / s, (m->_31 - m->_13) / s, (m->_12 - m->_21) / s, 0.25f * s);
    } else if (m->_11 > m->_22 && m->_11 > m->_33) {
        // x is the largest of the three. A half turn about x has the diagonal 1, -1, -1, so s = 4
        // and x = 1.
        const float s = std::sqrt(1.0f + m->_11 - m->_22 - m->_33) * 2.0f;
        *out = D3DXQUATERNION(0.25f * s, (m->_12 + m->_21) / s, (m->_31 + m->_13) / s, (m->_23 - m->_32) / s);
    } else if (m->_22 > m->_33) {
        const float s = std::sqrt(1.0f + m->_22 - m->_11 - m->_33) * 2.0f;
        *out = D3DXQUATERNION((m->_12 + m->_21) / s, 0.25f * s, (m->_23 + m->_32) / s, (m->_31 - m->_13) / s);
    } else {
        // Also taken when the diagonal elements are equal. A third of a turn about (1, 1, 1) has a
        // zero diagonal, giving s = 2 and z = 0.5.
        const float s = std::sqrt(1.0f + m->_33 - m->_11 - m->_22) * 2.0f;
        *out = D3DXQUATERNION((m->_31 + m->_13) / s, (m->_23 + m->_32) / s, 0.25f * s, (m->_12 - m->_21) / s);
    }
    return out;
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b,
                                    float t) {
    float cosine = D3DXQuaternionDot(a, b);
    // q and -q are the same rotation. Reversing b when the two point apart makes the path take the
    // shorter way round.
    const float sign = cosine < 0 ? -1.0f : 1.0f;
    cosine *= sign;
    float wa = 1.0f - t;
    float wb = t;
    // For nearly equal rotations the sine is close to zero and the division loses its accuracy, so
    // the plain linear weights stay.
    if (cosine < 0.9999f) {
        const float angle = std::acos(cosine);
        const float s = std::sin(angle);
        // Halfway from the identity to a quarter turn about z, the angle is 45 degrees and both
        // weights are 0.3827 / 0.7071 = 0.5412. The result has z = 0.3827 and w = 0.9239, an
        // eighth of a turn.
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    wb *= sign;
    *out = D3DXQUATERNION(wa * a->x + wb * b->x, wa * a->y + wb * b->y, wa * a->z + wb * b->z,
                          wa * a->w + wb * b->w);
    return out;
}

// Ray tests (Moeller and Trumbore)

BOOL D3DXIntersectTri(const D3DXVECTOR3* v0, const D3DXVECTOR3* v1, const D3DXVECTOR3* v2,
                      const D3DXVECTOR3* rayPosition, const D3DXVECTOR3* rayDirection, float* u, float* v,
                      float* distance) {
    // Solves position + distance * direction = v0 + u * edge1 + v * edge2 by Cramer's rule,
    // leaving as soon as one value rules out a hit. The outputs are written only on a hit.
    const D3DXVECTOR3 edge1 = *v1 - *v0;
    const D3DXVECTOR3 edge2 = *v2 - *v0;
    D3DXVECTOR3 p;
    D3DXVec3Cross(&p, rayDirection, &edge2);
    const float determinant = D3DXVec3Dot(&edge1, &p);
    // Near zero means that the ray runs along the triangle's plane or the triangle has no area.
    // Taking the absolute value lets both sides be hit. The limit is absolute, so it depends on
    // the size of the edges and the direction.
    if (std::fabs(determinant) < 1e-12f) {
        return FALSE;
    }
    const float inverse = 1.0f / determinant;
    const D3DXVECTOR3 t = *rayPosition - *v0;
    // For the triangle (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25, 0.5, -2) along +z, the
    // determinant is -1, u = 0.25, v = 0.5 and the distance 2.
    const float hitU = D3DXVec3Dot(&t, &p) * inverse;
    if (hitU < 0.0f || hitU > 1.0f) {
        return FALSE;
    }
    D3DXVECTOR3 q;
    D3DXVec3Cross(&q, &t, &edge1);
    const float hitV = D3DXVec3Dot(rayDirection, &q) * inverse;
    // v alone needs no upper limit, because u is not negative and their sum is tested. Points on
    // an edge count as hits.
    if (hitV < 0.0f || hitU + hitV > 1.0f) {
        return FALSE;
    }
    const float along = D3DXVec3Dot(&edge2, &q) * inverse;
    // The triangle lies behind the ray's start.
    if (along < 0.0f) {
        return FALSE;
    }
    if (u != nullptr) {
        *u = hitU;
    }
    if (v != nullptr) {
        *v = hitV;
    }
    if (distance != nullptr) {
        *distance = along;
    }
    return TRUE;
}
