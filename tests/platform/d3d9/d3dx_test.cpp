// D3DX against its formulas: row vectors, left-handed, depth 0 to 1.
#include <cmath>

#include "tests/platform/d3d9/mvd3dtesting.h"

namespace {

// An absolute bound, fit for values near 1. Results that pass through a projection and back get a
// wider one at the call.
constexpr float Tolerance = 1e-5f;

// Compares element by element, so a failure names the row and column. The expected matrices are
// written row by row, with the translation in the last row.
void ExpectMatrix(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance = Tolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(actual(row, column), expected(row, column), tolerance) << row << ", " << column;
        }
    }
}

void ExpectVector(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(D3DXMaths, LookAtPutsTheTargetStraightAheadAtItsDistance) {
    const D3DXVECTOR3 eye(0, 0, -4);
    const D3DXVECTOR3 at(0, 0, 0);
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // The last row holds the negated eye position along the camera's axes: an eye at z = -4 gives
    // 4, so the origin lands at (0, 0, 4).
    ExpectMatrix(view, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 4, 1));
    // From +x looking along -x with +y up, a left-handed camera has +z on its right.
    const D3DXVECTOR3 side(4, 0, 0);
    D3DXMatrixLookAtLH(&view, &side, &at, &up);
    D3DXVECTOR3 seen;
    const D3DXVECTOR3 point(0, 0, -1);
    D3DXVec3TransformCoord(&seen, &point, &view);
    // Forward is (-1, 0, 0) and right is up x forward = (0, 0, 1). The point's offset from the eye
    // is (-4, 0, -1), which gives -1 along right and 4 along forward. A right-handed camera would
    // change the signs.
    ExpectVector(seen, D3DXVECTOR3(-1, 0, 4));
}

TEST(D3DXMaths, FieldOfViewProjectionMapsNearAndFarToDepthZeroAndOne) {
    D3DXMATRIX projection;
    // The angle is a quarter of pi, 45 degrees, measured vertically. yScale is therefore 1 /
    // tan(22.5 degrees), about 2.414, and the aspect of 2 halves it for x.
    D3DXMatrixPerspectiveFovLH(&projection, 0.7853982f, 2.0f, 0.01f, 10000.0f);
    const float yScale = 1.0f / std::tan(0.7853982f / 2);
    EXPECT_NEAR(projection._11, yScale / 2, Tolerance);
    EXPECT_NEAR(projection._22, yScale, Tolerance);
    // _34 = 1 with _44 = 0 copies the view depth into w, which is what makes the later division a
    // perspective one.
    EXPECT_EQ(projection._34, 1.0f);
    EXPECT_EQ(projection._44, 0.0f);
    D3DXVECTOR3 out;
    const D3DXVECTOR3 nearPoint(0, 0, 0.01f);
    const D3DXVECTOR3 farPoint(0, 0, 10000.0f);
    // TransformCoord divides by w, so the depths are final. With Q = far / (far - near), z becomes
    // (z - near) x Q: 0 at the near plane, and at the far plane 10000, which w = 10000 brings to
    // 1.
    EXPECT_NEAR(D3DXVec3TransformCoord(&out, &nearPoint, &projection)->z, 0.0f, Tolerance);
    EXPECT_NEAR(D3DXVec3TransformCoord(&out, &farPoint, &projection)->z, 1.0f, Tolerance);
}

TEST(D3DXMaths, SingularInverseGivesNullAndLeavesTheOutput) {
    // The second row is twice the first, so the determinant is exactly 0.
    const D3DXMATRIX singular(1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1);
    D3DXMATRIX out(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
    float determinant = -1;
    // The failure still writes the determinant, which began at -1, while the matrix keeps its
    // nines. A caller has to test the returned pointer, not the output.
    EXPECT_EQ(D3DXMatrixInverse(&out, &determinant, &singular), nullptr);
    EXPECT_EQ(determinant, 0.0f);
    EXPECT_EQ(out._11, 9.0f);
    D3DXMATRIX translation;
    D3DXMatrixTranslation(&translation, 1, 2, 3);
    ASSERT_NE(D3DXMatrixInverse(&out, nullptr, &translation), nullptr);
    D3DXMATRIX expected;
    D3DXMatrixTranslation(&expected, -1, -2, -3);
    ExpectMatrix(out, expected);
}

TEST(D3DXMaths, QuaternionProductTurnsByTheFirstThenTheSecond) {
    const D3DXVECTOR3 xAxis(1, 0, 0);
    const D3DXVECTOR3 yAxis(0, 1, 0);
    D3DXQUATERNION first;
    D3DXQUATERNION second;
    D3DXQuaternionRotationAxis(&first, &xAxis, D3DX_PI / 2);
    D3DXQuaternionRotationAxis(&second, &yAxis, D3DX_PI / 2);
    D3DXQUATERNION product;
    D3DXQuaternionMultiply(&product, &first, &second);
    D3DXMATRIX turn;
    D3DXMatrixRotationQuaternion(&turn, &product);
    // (0, 0, 1): x's quarter turn gives (0, -1, 0), which y's leaves.
    const D3DXVECTOR3 z(0, 0, 1);
    D3DXVECTOR3 turned;
    D3DXVec3TransformCoord(&turned, &z, &turn);
    // The order shows here: turning about y first would take (0, 0, 1) to (1, 0, 0), which the
    // turn about x leaves alone.
    ExpectVector(turned, D3DXVECTOR3(0, -1, 0));
    // The same as the matrices in that order.
    D3DXMATRIX a;
    D3DXMATRIX b;
    D3DXMatrixRotationX(&a, D3DX_PI / 2);
    D3DXMatrixRotationY(&b, D3DX_PI / 2);
    // With row vectors the left factor acts first, so a * b matches the quaternion product of
    // first and second.
    ExpectMatrix(turn, a * b);
    D3DXMATRIX axis;
    D3DXMatrixRotationAxis(&axis, &xAxis, D3DX_PI / 2);
    ExpectMatrix(axis, a);
}

TEST(D3DXMaths, ProjectAndUnprojectAreInverse) {
    const D3DVIEWPORT9 viewport{10, 20, 200, 100, 0.0f, 1.0f};
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    const D3DXVECTOR3 origin(0, 0, 0);
    D3DXVECTOR3 screen;
    D3DXVec3Project(&screen, &origin, &viewport, &identity, &identity, &identity);
    // The middle of the viewport: x = 10 + 200 / 2 = 110 and y = 20 + 100 / 2 = 70.
    ExpectVector(screen, D3DXVECTOR3(110, 70, 0));
    const D3DXVECTOR3 up(0, 0.5f, 0);
    // Null matrices count as identity. A y of 0.5 lies a quarter of the height below the top edge:
    // 20 + 0.25 x 100 = 45.
    D3DXVec3Project(&screen, &up, &viewport, nullptr, nullptr, nullptr);
    EXPECT_NEAR(screen.y, 45.0f, Tolerance); // y runs down

    D3DXMATRIX view;
    D3DXMATRIX projection;
    const D3DXVECTOR3 eye(1, 2, -6);
    const D3DXVECTOR3 at(0, 0, 0);
    const D3DXVECTOR3 yUp(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &yUp);
    D3DXMatrixPerspectiveFovLH(&projection, 0.7853982f, 2.0f, 0.1f, 100.0f);
    const D3DXVECTOR3 point(0.5f, -0.25f, 1.0f);
    D3DXVECTOR3 back;
    D3DXVec3Project(&screen, &point, &viewport, &projection, &view, nullptr);
    ASSERT_NE(D3DXVec3Unproject(&back, &screen, &viewport, &projection, &view, nullptr), nullptr);
    // The way back inverts the combined matrix and divides by w again, so rounding grows and the
    // bound is a hundred times wider.
    ExpectVector(back, point, 1e-3f);
}

TEST(D3DXMaths, RayMeetsATriangleWithItsBarycentricsAndDistance) {
    const D3DXVECTOR3 v0(0, 0, 0);
    const D3DXVECTOR3 v1(1, 0, 0);
    const D3DXVECTOR3 v2(0, 1, 0);
    const D3DXVECTOR3 direction(0, 0, 2);
    float u = 0;
    float v = 0;
    float distance = 0;
    const D3DXVECTOR3 inside(0.25f, 0.5f, -1);
    // u weighs v1 and v weighs v2, so they equal the hit's x and y here. The direction has length
    // 2 and the plane is 1 away, hence a distance of 0.5.
    ASSERT_TRUE(D3DXIntersectTri(&v0, &v1, &v2, &inside, &direction, &u, &v, &distance));
    EXPECT_NEAR(u, 0.25f, Tolerance);
    EXPECT_NEAR(v, 0.5f, Tolerance);
    EXPECT_NEAR(distance, 0.5f, Tolerance); // in lengths of the direction
    // u and v would both be 1. Each fits by itself, but their sum of 2 lies beyond the slanted
    // edge.
    const D3DXVECTOR3 outside(1, 1, -1);
    EXPECT_FALSE(D3DXIntersectTri(&v0, &v1, &v2, &outside, &direction, &u, &v, &distance));
    // The plane is met at -0.5 along the direction, behind the start, and that does not count as a
    // hit.
    const D3DXVECTOR3 behind(0.25f, 0.25f, 1);
    EXPECT_FALSE(D3DXIntersectTri(&v0, &v1, &v2, &behind, &direction, &u, &v, &distance));
}

TEST(D3DXMaths, VectorsAndPlanesFollowTheirFormulas) {
    const D3DXVECTOR3 zero(0, 0, 0);
    D3DXVECTOR3 out(5, 5, 5);
    // A zero vector has no direction. The result is zero rather than a division by zero, and the
    // fives show that it was written.
    ExpectVector(*D3DXVec3Normalize(&out, &zero), zero);
    const D3DXVECTOR3 a(1, 0, 0);
    const D3DXVECTOR3 b(0, 2, 0);
    const D3DXVECTOR3 c(0, 0, 4);
    // The weights are 1 - 0.25 - 0.5 = 0.25 for a, 0.25 for b and 0.5 for c, giving (0.25, 0.25 x
    // 2, 0.5 x 4).
    ExpectVector(*D3DXVec3BaryCentric(&out, &a, &b, &c, 0.25f, 0.5f), D3DXVECTOR3(0.25f, 0.5f, 2.0f));
    D3DXMATRIX mirror;
    // The normal has length 2 on purpose of the check: used as it stands it would give 1 - 2 x 2 x
    // 2 = -7 where the mirror must have -1, so the plane has to be normalised first.
    const D3DXPLANE xy(0, 0, 2, 0);
    D3DXMatrixReflect(&mirror, &xy);
    ExpectMatrix(mirror, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1));
    // A plane moved with its points: x = 1 moved by +2 in x is x = 3.
    D3DXMATRIX move;
    D3DXMatrixTranslation(&move, 2, 0, 0);
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &move);
    D3DXMATRIX inverseTranspose;
    D3DXMatrixTranspose(&inverseTranspose, &inverse);
    const D3DXPLANE plane(1, 0, 0, -1);
    D3DXPLANE moved;
    // Planes need the inverse transpose of the matrix that moves the points. The plane (1, 0, 0,
    // -1) becomes (1, 0, 0, -3), which is x = 3.
    D3DXPlaneTransform(&moved, &plane, &inverseTranspose);
    const D3DXVECTOR3 onIt(3, 7, -2);
    EXPECT_NEAR(D3DXPlaneDotCoord(&moved, &onIt), 0.0f, Tolerance);
    const D3DXVECTOR3 from(0, 0, 0);
    const D3DXVECTOR3 to(6, 6, 0);
    ASSERT_NE(D3DXPlaneIntersectLine(&out, &moved, &from, &to), nullptr);
    ExpectVector(out, D3DXVECTOR3(3, 3, 0));
    // This line keeps x = 0 and runs parallel to the plane, so there is no meeting point and null
    // comes back.
    const D3DXVECTOR3 along(0, 6, 0);
    EXPECT_EQ(D3DXPlaneIntersectLine(&out, &moved, &from, &along), nullptr);
}

using D3DXMesh = mvd3dtest;

TEST_F(D3DXMesh, CylinderIsHitOnItsSideAndGetsOutwardNormals) {
    ID3DXMesh* cylinder = nullptr;
    ASSERT_EQ(D3DXCreateCylinder(device, 1.0f, 1.0f, 2.0f, 16, 1, &cylinder, nullptr), D3D_OK);
    EXPECT_EQ(cylinder->GetFVF(), D3DFVF_XYZ | D3DFVF_NORMAL);
    EXPECT_EQ(D3DXGetFVFVertexSize(cylinder->GetFVF()), 24u);
    // The normals are computed anew from the faces, so the loop below checks the winding of the
    // triangles and not the normals that the cylinder was created with.
    ASSERT_EQ(D3DXComputeNormals(cylinder, nullptr), D3D_OK);
    const D3DXVECTOR3 start(-5, 0, 0);
    const D3DXVECTOR3 direction(1, 0, 0);
    BOOL hit = FALSE;
    DWORD face = 0;
    float distance = 0;
    DWORD hits = 0;
    ASSERT_EQ(
        D3DXIntersect(cylinder, &start, &direction, &hit, &face, nullptr, nullptr, &distance, nullptr, &hits),
        D3D_OK);
    EXPECT_TRUE(hit);
    // The ray starts at x = -5 and enters the side of radius 1 at x = -1.
    EXPECT_NEAR(distance, 4.0f, 1e-4f);
    EXPECT_GE(hits, 2u); // in and out, each edge it meets perhaps twice
    // Every face's winding is clockwise from outside: its normal points away
    // from the axis (sides) or along it (caps).
    void* data = nullptr;
    ASSERT_EQ(cylinder->LockVertexBuffer(D3DLOCK_READONLY, &data), D3D_OK);
    const auto* vertices = static_cast<const float*>(data);
    for (DWORD vertex = 0; vertex < cylinder->GetNumVertices(); ++vertex) {
        // Six floats a vertex, position then normal, which is the 24 bytes checked above.
        const float* v = vertices + vertex * 6;
        const D3DXVECTOR3 position(v[0], v[1], v[2]);
        const D3DXVECTOR3 normal(v[3], v[4], v[5]);
        // The cylinder runs from z = -1 to 1. A cap's normal lies along z, so its product with x
        // and y alone would be 0 and fail the strict comparison; the z part makes it positive.
        const D3DXVECTOR3 outward(position.x, position.y, std::fabs(position.z) > 0.999f ? position.z : 0.0f);
        EXPECT_GT(D3DXVec3Dot(&normal, &outward), 0.0f) << vertex;
    }
    cylinder->UnlockVertexBuffer();
    const D3DXVECTOR3 past(-5, 3, 0);
    // At y = 3 the ray passes outside the radius. A miss is a success with hit set to FALSE, so
    // the result code alone does not tell the two apart.
    ASSERT_EQ(D3DXIntersect(cylinder, &past, &direction, &hit, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr),
              D3D_OK);
    EXPECT_FALSE(hit);
    cylinder->Release();
}
