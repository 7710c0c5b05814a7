// The closest point of a 3D point on a plane, as a point and as a drawn
// segment: the foot and the distance, a parent that answers no plane,
// drawing and picking on the device, records, and the command on a page.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "objects3d/lines/mv3dclosestpointonplanecursor.h"
#include "objects3d/lines/mv3dclosestpointonplaneobject.h"
#include "objects3d/lines/mv3dstraightlineobject.h"
#include "objects3d/solids/mv3dplaneobject.h"
#include "tests/objects3d/lines/mv3ddevicetesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"

namespace {

// Callers compare the returned vector with EXPECT_EQ, which is exact, so that form suits only
// results without rounding; the table of cases compares axis by axis with a tolerance instead.
std::vector<double> Position(mv3dcursor& point) {
    return {point.Coordinate(0).GetValue(), point.Coordinate(1).GetValue(), point.Coordinate(2).GetValue()};
}

// GetFoot writes through three pointers, so the vector must already hold three elements before
// their addresses are passed.
std::vector<double> Foot(const mv3dclosestpointonplaneobject& object) {
    std::vector<double> foot(3);
    object.GetFoot(&foot[0], &foot[1], &foot[2]);
    return foot;
}

struct mv3dplanespage : mv3dtestconstructions {
    // The box reaches 6 units each way on every axis. The device tests rely on this: a foot at z =
    // -9 lies outside it, and a segment leaves it at z = -6.
    mv3dplanespage() { page.grid.SetRanges(-6, -6, -6, 6, 6, 6); }
    // A plane through a point with a typed normal.
    mv3dplaneobject* Plane(double a, double b, double c, double x, double y, double z) {
        auto* plane = Link(new mv3dplaneobject(), {Point(x, y, z)}, mv3dplaneobject::KIND_TYPED_NORMAL);
        // The normal is typed only after the plane has been linked to its point, so the plane is
        // recalculated afterwards and before any closest point is hung on it.
        plane->SetNormal(a, b, c);
        plane->Recalculate();
        return plane;
    }
    // The four numbers describe the plane ax + by + cz = d, so (0, 0, 2, 2) is z = 1. Tests keep
    // the returned pointer and change its coefficients or its willingness to answer directly.
    mv3dtestplane* Answering(double a, double b, double c, double d) {
        auto* plane = new mv3dtestplane(a, b, c, d);
        plane->Set3dGrid(&page.grid);
        list.GetInstance()->Append(plane);
        return plane;
    }
};

class ClosestPointOnPlane3d : public ::testing::Test {
protected:
    // Declared before the page, so it is in force before the page's objects are made and ends only
    // after they are gone. The expected details texts depend on how numbers are written.
    const mvscopedlocale english_{0x0409};
    mv3dplanespage page;
};

} // namespace

TEST_F(ClosestPointOnPlane3d, TheFootOfThePerpendicularAndTheDistance) {
    // The distance is a true length, whatever the length or direction of the normal. With normal
    // (0, 0, 5) through z = 1, the point at z = 3 gives |15 - 5| / 5 = 2, not 10. The origin lies
    // on the negative side of x + y + z = 3, yet its distance is the positive 3 / sqrt(3).
    struct {
        const char* what;
        std::vector<double> point;
        std::vector<double> plane; // normal, then a point of the plane
        std::vector<double> foot;
        double distance;
    } cases[] = {
        {"(1, 2, 3) above z = 0", {1, 2, 3}, {0, 0, 1, 0, 0, 0}, {1, 2, 0}, 3},
        {"a point on the plane", {1, 2, 0}, {0, 0, 1, 5, 5, 0}, {1, 2, 0}, 0},
        {"a normal of length 5", {1, 2, 3}, {0, 0, 5, 0, 0, 1}, {1, 2, 1}, 2},
        {"x + y + z = 3 from the origin", {0, 0, 0}, {1, 1, 1, 3, 0, 0}, {1, 1, 1}, std::sqrt(3.0)},
        {"below a plane of normal (0, 0, -1)", {2, -1, -4}, {0, 0, -1, 0, 0, 1}, {2, -1, 1}, 5},
    };
    for (const auto& c : cases) {
        const std::vector<double>& n = c.plane;
        mv3dplaneobject* plane = page.Plane(n[0], n[1], n[2], n[3], n[4], n[5]);
        mv3dcursor* from = page.Point(c.point[0], c.point[1], c.point[2]);
        // The point and the segment object get the same parents in the same order, the point first
        // and the plane second, so both must report the same foot and distance.
        auto* point = page.Link(new mv3dclosestpointonplanecursor(), {from, plane});
        auto* object = page.Link(new mv3dclosestpointonplaneobject(), {from, plane});
        ASSERT_TRUE(point->IsValid()) << c.what;
        ASSERT_TRUE(object->IsValid()) << c.what;
        for (int axis = 0; axis < 3; ++axis) {
            // A tolerance is needed because a distance such as sqrt(3) comes out of rounded
            // arithmetic.
            EXPECT_NEAR(Position(*point)[axis], c.foot[axis], 1e-12) << c.what;
            EXPECT_NEAR(Foot(*object)[axis], c.foot[axis], 1e-12) << c.what;
        }
        EXPECT_NEAR(point->GetDistance(), c.distance, 1e-12) << c.what;
        EXPECT_NEAR(object->GetDistance(), c.distance, 1e-12) << c.what;
    }

    mv3dcursor* from = page.Point(1, 2, 3);
    mv3dplaneobject* ground = page.Plane(0, 0, 1, 0, 0, 0);
    auto* point = page.Link(new mv3dclosestpointonplanecursor(), {from, ground});
    auto* object = page.Link(new mv3dclosestpointonplaneobject(), {from, ground});
    double p[3], d[3];
    // The components are the foot minus the point: (1, 2, 0) - (1, 2, 3) = (0, 0, -3). Swapped
    // ends would give +3.
    object->GetPointAndComponents(&p[0], &p[1], &p[2], &d[0], &d[1], &d[2]);
    EXPECT_EQ(std::vector<double>(d, d + 3), std::vector<double>({0, 0, -3})) << "from the point to the foot";
    // The two classes format differently: the point puts its coordinates in brackets, the object
    // does not. Asking for text 2 drops the leading name.
    EXPECT_EQ(point->GetDetailsText(0), u"Closest Point: (1, 2, 0), Distance: 3\t");
    EXPECT_EQ(point->GetDetailsText(2), u"(1, 2, 0), Distance: 3\t");
    EXPECT_EQ(object->GetDetailsText(0), u"Closest Point: 1, 2, 0, Distance: 3\t");
    // Starting well away from the foot shows that all three values are overwritten. The parameter
    // pointers may be null here, and 0 means the place was accepted.
    double x = 9, y = 9, z = 9;
    EXPECT_EQ(object->ConstrainPoint(nullptr, &x, &y, &z, nullptr, nullptr, 0), 0);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({1, 2, 0})) << "a point held at the foot";

    // The foot follows the point.
    from->SetPosition(nullptr, -1, 4, 5, 0, 0, mv3dcursor::POSITION_ANYWHERE, 0);
    // Nothing is recalculated by hand here: SetPosition on the parent has to pass the move on to
    // both dependants.
    EXPECT_EQ(Position(*point), std::vector<double>({-1, 4, 0}));
    EXPECT_EQ(Foot(*object), std::vector<double>({-1, 4, 0}));
    EXPECT_EQ(object->GetDistance(), 5);
}

TEST_F(ClosestPointOnPlane3d, WithoutAPlaneThereIsNoClosestPoint) {
    mv3dcursor* from = page.Point(1, 2, 3);
    // 2z = 2 is the plane z = 1, so the foot of (1, 2, 3) is (1, 2, 1). The tests below expect
    // exactly this foot to be kept.
    mv3dtestplane* plane = page.Answering(0, 0, 2, 2);
    auto* point = page.Link(new mv3dclosestpointonplanecursor(), {from, plane});
    auto* object = page.Link(new mv3dclosestpointonplaneobject(), {from, plane});
    ASSERT_TRUE(point->IsValid());
    EXPECT_EQ(Position(*point), std::vector<double>({1, 2, 1}));

    // A plane that stops answering, or answers a normal of nothing (which
    // would divide by zero), leaves the last foot standing but not shown.
    for (bool answers : {false, true}) {
        plane->answers = answers;
        // The first pass refuses to answer while the coefficient is still good; the second answers
        // with the normal (0, 0, 0). Each failure is therefore met on its own.
        plane->coefficients[2] = answers ? 0 : 2;
        // The fields of the plane were changed behind the back of its dependants, so they have to
        // be told.
        plane->RecalculateDependents3d(nullptr, 0);
        EXPECT_FALSE(point->IsValid()) << answers;
        EXPECT_FALSE(object->IsValid()) << answers;
        EXPECT_EQ(Position(*point), std::vector<double>({1, 2, 1})) << answers;
        EXPECT_EQ(point->GetDetailsText(0), u"No Closest Point") << answers;
        EXPECT_EQ(object->GetDetailsText(0), u"No Closest Point\t") << answers;
    }
    // The plane still answers from the last pass, so one coefficient is enough to recover: z = 2
    // now, and the foot moves to (1, 2, 2) instead of the kept one.
    plane->coefficients[2] = 1;
    plane->RecalculateDependents3d(nullptr, 0);
    EXPECT_TRUE(point->IsValid()) << "back with the plane";
    EXPECT_EQ(Position(*point), std::vector<double>({1, 2, 2}));

    // Any other object as the second parent.
    auto* onLine =
        page.Link(new mv3dclosestpointonplanecursor(), {from, page.Link(new mv3dstraightlineobject(), {})});
    EXPECT_FALSE(onLine->IsValid());
    EXPECT_EQ(onLine->GetDetailsText(0), u"No Closest Point");
    // With neither parent set, Recalculate must end in an invalid point and not follow a null
    // pointer.
    mv3dclosestpointonplanecursor alone;
    alone.Set3dGrid(&page.page.grid);
    alone.Recalculate();
    EXPECT_FALSE(alone.IsValid()) << "without parents";
}

TEST_F(ClosestPointOnPlane3d, RecordsKeepThePointAndThePlane) {
    mv3dcursor* from = page.Point(1, 2, 3);
    mv3dplaneobject* ground = page.Plane(0, 0, 1, 0, 0, 0);
    // Linked in this order, the point and the object become the last two entries of the list, with
    // the plane just before them. The indices count - 2, count - 1 and count - 3 below depend on
    // it.
    page.Link(new mv3dclosestpointonplanecursor(), {from, ground});
    page.Link(new mv3dclosestpointonplaneobject(), {from, ground});
    mv3daxisobjectlist read{streamableInit};
    ASSERT_EQ(ReadBackList(page.list, read), PS_OK);
    EXPECT_TRUE(WriteRecord(read) == WriteRecord(page.list)) << "the page's bytes again";
    mvdoublelistinstance& objects = *read.GetInstance();
    const int count = objects.GetCount();
    auto* point = dynamic_cast<mv3dclosestpointonplanecursor*>(objects.GetAt(count - 2));
    auto* object = dynamic_cast<mv3dclosestpointonplaneobject*>(objects.GetAt(count - 1));
    ASSERT_TRUE(point != nullptr && object != nullptr);
    // Parents must be the objects that were read, found at their places in the new list, and not
    // those of the page that was written.
    EXPECT_EQ(point->GetParent(0), objects.GetAt(0));
    EXPECT_EQ(object->GetParent(1), objects.GetAt(count - 3)) << "the plane";
    for (mv3daxisobject* made : std::initializer_list<mv3daxisobject*>{point, object}) {
        // The objects that were read get a grid and are recalculated before their foot is asked
        // for, so the result comes from the restored parents.
        made->Set3dGrid(&page.page.grid);
        made->Recalculate();
    }
    EXPECT_EQ(Position(*point), std::vector<double>({1, 2, 0}));
    EXPECT_EQ(Foot(*object), std::vector<double>({1, 2, 0}));
    EXPECT_EQ(object->GetDistance(), 3);

    // Both types must also survive a record with no parents, made by the type factory and written
    // again to the same bytes.
    for (int32_t typeId : {527, 701}) {
        std::unique_ptr<mv3daxisobject> alone(Create3dObjectOfType(typeId));
        ASSERT_NE(alone, nullptr) << typeId;
        const std::string bytes = WriteRecord(*alone);
        std::unique_ptr<mv3daxisobject> made(Create3dObjectOfType(typeId));
        ASSERT_EQ(ReadRecord(bytes, *made), PS_OK) << typeId;
        EXPECT_TRUE(WriteRecord(*made) == bytes) << typeId;
    }
}

namespace {

using ClosestPointOnPlane3dOnDevice = mv3dobjectdevicetest<mv3dplanespage>;

} // namespace

TEST_F(ClosestPointOnPlane3dOnDevice, TheFootShowsAtItsPixelOnlyWhileThereIsOne) {
    mv3dcursor* from = page.Point(2, 0, 3);
    mv3dtestplane* plane = page.Answering(0, 0, 1, 0);
    auto* point = page.Link(new mv3dclosestpointonplanecursor(), {from, plane});
    auto* object = page.Link(new mv3dclosestpointonplaneobject(), {from, plane});
    const D3DXVECTOR3 foot = ScenePoint(page.page.grid, 2, 0, 0);
    // Halfway between the point at z = 3 and its foot at z = 0, so a lit pixel here can only
    // belong to the segment, not to a marker at either end.
    const D3DXVECTOR3 along = ScenePoint(page.page.grid, 2, 0, 1.5);
    // The pick ray starts in front of the foot, at scene z = -2, and runs straight through it.
    const D3DXVECTOR3 origin(foot.x, foot.y, -2), forward(0, 0, 1);
    for (mv3daxisobject* shown : std::initializer_list<mv3daxisobject*>{point, object}) {
        Draw(*shown);
        EXPECT_NE(BackBufferPixel(PixelOf(foot.x, foot.y, foot.z)) & 0xFFFFFF, 0u) << shown->GetTypeId();
        EXPECT_NE(BackBufferPixel(PixelOf(along.x, along.y, along.z)) & 0xFFFFFF, 0u)
            << "the segment, " << shown->GetTypeId();
        EXPECT_GT(shown->PickDistance(&origin, &forward), 0) << shown->GetTypeId();
        // Device objects are released after each pass, while the device still exists.
        shown->InvalidateDeviceObjects(device, 0);
    }

    plane->answers = false;
    plane->RecalculateDependents3d(nullptr, 0);
    for (mv3daxisobject* stale : std::initializer_list<mv3daxisobject*>{point, object}) {
        Draw(*stale);
        EXPECT_EQ(BackBufferPixel(PixelOf(foot.x, foot.y, foot.z)) & 0xFFFFFF, 0u) << stale->GetTypeId();
        EXPECT_EQ(BackBufferPixel(PixelOf(along.x, along.y, along.z)) & 0xFFFFFF, 0u) << stale->GetTypeId();
        // -1 is the answer for no hit. The ray is the one that hit before, so only the lost plane
        // can explain the miss.
        EXPECT_EQ(stale->PickDistance(&origin, &forward), -1.0) << stale->GetTypeId();
        stale->InvalidateDeviceObjects(device, 0);
    }
}

TEST_F(ClosestPointOnPlane3dOnDevice, AFootOutsideTheBoxDrawsTheClippedSegmentWithoutItsCube) {
    mv3dcursor* from = page.Point(2, 0, 3);
    // The plane is z = -9, below the floor of the box at -6. The foot stays valid and exact; only
    // the drawing is cut, which leaves the segment from z = 3 to z = -6.
    auto* object = page.Link(new mv3dclosestpointonplaneobject(), {from, page.Answering(0, 0, 1, -9)});
    ASSERT_TRUE(object->IsValid());
    EXPECT_EQ(Foot(*object), std::vector<double>({2, 0, -9}));
    Draw(*object);
    const D3DXVECTOR3 inside = ScenePoint(page.page.grid, 2, 0, -3);
    EXPECT_NE(BackBufferPixel(PixelOf(inside.x, inside.y, inside.z)) & 0xFFFFFF, 0u) << "the segment";
    const D3DXVECTOR3 bottom = ScenePoint(page.page.grid, 2, 0, -6);
    // This ray runs level along x at the height where the segment is cut, so it would strike a
    // cube placed at the clipped end.
    const D3DXVECTOR3 across(1, 0, 0), atBottom(-2, bottom.y, bottom.z);
    EXPECT_EQ(object->PickDistance(&atBottom, &across), -1.0) << "no cube where the segment leaves the box";
    object->InvalidateDeviceObjects(device, 0);
}

namespace {

// The construction commands test gives the same name to 2524, which makes the closest point on a
// line; this number is the command for a plane.
constexpr UINT CmClosestPoint = 2526;

class ClosestPointOnPlaneCommand3d : public mv3dpagetest {};

} // namespace

TEST_F(ClosestPointOnPlaneCommand3d, ThePointAndThePlaneMakeAClosestPointAmongThePoints) {
    mv3dcursor* through = AddPoint(0, 0, 0);
    auto* plane = new mv3dplaneobject();
    plane->SetConstructionVariant(mv3dplaneobject::KIND_PERPENDICULAR_TO_Z);
    // The link is made in both directions: the child entry lets the point reach its dependants,
    // the parent entry lets the plane find its point.
    through->AddChild(plane);
    plane->SetParent(through, 0);
    plane->Set3dGrid(&Scene().grid);
    plane->Recalculate();
    Scene().objects.GetInstance()->Append(plane);
    mv3dcursor* from = AddPoint(1, 2, 3);
    Select({from, plane});
    Command(CmClosestPoint);
    // The result is itself a point, so it is looked up among the points of the scene and not among
    // the objects.
    auto* point = Last<mv3dclosestpointonplanecursor>(Scene().points);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetParent(0), from);
    EXPECT_EQ(point->GetParent(1), plane);
    EXPECT_EQ(point->GetDetailsText(2), u"(1, 2, 0), Distance: 3\t");
}
