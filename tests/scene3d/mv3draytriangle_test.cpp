// The ray and triangle test of picking: one-sided, bounds inclusive,
// distances in lengths of the direction and negative behind the origin.
#include <gtest/gtest.h>

#include "scene3d/mv3daxisobject.h"

namespace {

struct mvraycase {
    const char* name;
    D3DXVECTOR3 origin, direction;
    bool hit;
    double distance;
};

// The triangle (0, 0, 0), (1, 0, 0), (0, 1, 0) faces +z.
const D3DXVECTOR3 A(0, 0, 0), B(1, 0, 0), C(0, 1, 0);

const mvraycase Cases[] = {
    {"front", {0.25f, 0.25f, 1}, {0, 0, -1}, true, 1.0},
    {"back side", {0.25f, 0.25f, -1}, {0, 0, 1}, false, 0},
    {"behind the origin", {0.25f, 0.25f, -1}, {0, 0, -1}, true, -1.0},
    {"longer direction", {0.25f, 0.25f, 1}, {0, 0, -2}, true, 0.5},
    {"edge u = 0", {0, 0.5f, 1}, {0, 0, -1}, true, 1.0},
    {"edge w = 0", {0.5f, 0, 1}, {0, 0, -1}, true, 1.0},
    {"edge u + w = det", {0.5f, 0.5f, 1}, {0, 0, -1}, true, 1.0},
    {"corner", {0, 1, 1}, {0, 0, -1}, true, 1.0},
    {"outside", {0.6f, 0.6f, 1}, {0, 0, -1}, false, 0},
    {"beside", {-0.01f, 0.5f, 1}, {0, 0, -1}, false, 0},
    {"along the plane", {-1, 0.25f, 0}, {1, 0, 0}, false, 0},
};

} // namespace

TEST(RayTriangle, TableOfRays) {
    for (const mvraycase& test : Cases) {
        double distance = 99;
        EXPECT_EQ(mv3daxisobject::IntersectRayTriangle(&test.origin, &test.direction, &A, &B, &C, &distance),
                  test.hit)
            << test.name;
        if (test.hit) {
            EXPECT_NEAR(distance, test.distance, 1e-6) << test.name;
        } else {
            EXPECT_EQ(distance, 99) << test.name << ": a miss writes no distance";
        }
    }
}

TEST(RayTriangle, ADeterminantBelowTheLimitMisses) {
    // det = e1 . (d x e2) = 0.005 x 0.005: a tiny triangle hit in its middle.
    const D3DXVECTOR3 b(0.005f, 0, 0), c(0, 0.005f, 0);
    const D3DXVECTOR3 origin(0.001f, 0.001f, 1), down(0, 0, -1), longDown(0, 0, -10);
    double distance = 0;
    EXPECT_FALSE(mv3daxisobject::IntersectRayTriangle(&origin, &down, &A, &b, &c, &distance));
    // The same triangle with a direction ten times as long passes det 0.00025.
    EXPECT_TRUE(mv3daxisobject::IntersectRayTriangle(&origin, &longDown, &A, &b, &c, &distance));
    EXPECT_NEAR(distance, 0.1, 1e-6);
}
