// Two straight lines, and a line and a plane: where they meet (as a point
// and as a marked object, within the page's tolerance), the angles, and
// the lines' common perpendicular with its feet and distance; drawing,
// picking the feet, records, and the commands on a page window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "objects3d/lines/mv3dlineandplaneintersectioncursor.h"
#include "objects3d/lines/mv3dlineandplaneintersectionobject.h"
#include "objects3d/lines/mv3dlinesintersectioncursor.h"
#include "objects3d/lines/mv3dlinesintersectionobject.h"
#include "objects3d/lines/mv3dlinesshortestdistanceobject.h"
#include "objects3d/lines/mv3dstraightlineobject.h"
#include "objects3d/solids/mv3dplaneobject.h"
#include "tests/objects3d/lines/mv3ddevicetesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"

namespace {

// Returns the coordinates as doubles in axis order, so that EXPECT_EQ on the result compares a
// position exactly. Checks that allow rounding read the coordinates themselves and use EXPECT_NEAR
// instead.
std::vector<double> Position(mv3dcursor& point) {
    return {point.Coordinate(0).GetValue(), point.Coordinate(1).GetValue(), point.Coordinate(2).GetValue()};
}

// Lines typed as a point and a direction, on a page of ranges -6 to 6.
struct mv3dlinespage : mv3dtestconstructions {
    // Each axis is 12 long, and that length is the 12 in the tolerances quoted below. Other ranges
    // would shift the border between the 1e-8 and 1e-6 skew cases.
    mv3dlinespage() { page.grid.SetRanges(-6, -6, -6, 6, 6, 6); }
    // Links a line without parents, then types its six numbers: parameters 0 to 2 are the point, 3
    // to 5 the direction. The direction may be all zero, which the tests use for a line without
    // direction.
    mv3dstraightlineobject* Line(double x, double y, double z, double dx, double dy, double dz) {
        auto* line = Link(new mv3dstraightlineobject(), {}, mv3dstraightlineobject::VECTOR_LINE);
        const double values[6] = {x, y, z, dx, dy, dz};
        for (int index = 0; index < 6; ++index) {
            line->Parameter(index).SetValue(values[index]);
        }
        // The values are typed after Link, so the line has to be recalculated before another
        // object is built on it.
        line->Recalculate();
        return line;
    }
    // Shifts a line parallel to itself: the new point goes in with the direction read back from
    // parameters 3 to 5. The dependents are then recalculated, so a meeting built on the line is
    // up to date when this returns.
    void Move(mv3dstraightlineobject* line, double x, double y, double z) {
        line->SetPointAndComponents(x, y, z, line->Parameter(3).GetValue(), line->Parameter(4).GetValue(),
                                    line->Parameter(5).GetValue());
        line->RecalculateDependents3d(nullptr, 0);
    }
};

// A plane of the page through a point, with a typed normal.
mv3dplaneobject* Plane(mv3dlinespage& page, double a, double b, double c, double x, double y, double z) {
    // The point is a call argument, so it is made before the plane is linked and stands just
    // before it in the page's list. The record test counts on that order.
    auto* plane = page.Link(new mv3dplaneobject(), {page.Point(x, y, z)}, mv3dplaneobject::KIND_TYPED_NORMAL);
    // The normal need not have length 1: one case below types (2, 2, 2).
    plane->SetNormal(a, b, c);
    plane->Recalculate();
    return plane;
}

// Holds the locale for the whole test, because the expected texts contain decimal points, as in
// 2.236. It is declared before the page, so it is set before the page is built and outlives it.
class LinesMeeting3d : public ::testing::Test {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dlinespage page;
};

} // namespace

// Checks every case through both the point and the marked object, which must agree on whether the
// lines meet. The first line is the x axis throughout. The tolerance is 12 / 10^8 = 1.2e-7, so a
// gap of 1e-8 still counts as a meeting and a gap of 1e-6 does not.
TEST_F(LinesMeeting3d, LinesMeetWithinThePagesTolerance) {
    struct {
        const char* what;
        // Worked through: (2, 3, 0) + t(1, 1, 0) reaches y = 0 at t = -3, which gives (-1, 0, 0).
        // The slanted line (5, 1, 1) + t(0, 1, 1) comes to (5, 0, 0) at t = -1.
        std::vector<double> second; // point and direction
        bool meet;
        // Left empty where the lines do not meet; the loop reads it only when meet is true.
        std::vector<double> at;
    } cases[] = {
        {"the y axis", {0, 0, 0, 0, 1, 0}, true, {0, 0, 0}},
        {"a line through (2, 3, 0)", {2, 3, 0, 1, 1, 0}, true, {-1, 0, 0}},
        {"a slanted line through (5, 0, 0)", {5, 1, 1, 0, 1, 1}, true, {5, 0, 0}},
        {"skew by 1", {0, 0, 1, 0, 1, 0}, false, {}},
        {"skew by 1e-8 (within 12 / 10^8)", {0, 0, 1e-8, 0, 1, 0}, true, {0, 0, 0}},
        {"skew by 1e-6", {0, 0, 1e-6, 0, 1, 0}, false, {}},
        {"parallel", {0, 1, 0, 2, 0, 0}, false, {}},
        {"the same line", {3, 0, 0, -1, 0, 0}, false, {}},
        {"no direction", {0, 0, 0, 0, 0, 0}, false, {}},
    };
    mv3dstraightlineobject* xAxis = page.Line(0, 0, 0, 1, 0, 0);
    for (const auto& c : cases) {
        const std::vector<double>& s = c.second;
        mv3dstraightlineobject* other = page.Line(s[0], s[1], s[2], s[3], s[4], s[5]);
        // The two objects get the lines in opposite order, and each lies on its own first parent.
        // With a skew of 1e-8 the point is therefore exactly (0, 0, 0) on the x axis, while the
        // object may be 1e-8 away on the other line.
        auto* point = page.Link(new mv3dlinesintersectioncursor(), {xAxis, other});
        auto* object = page.Link(new mv3dlinesintersectionobject(), {other, xAxis});
        EXPECT_EQ(point->IsValid(), c.meet) << c.what;
        EXPECT_EQ(object->IsValid(), c.meet) << c.what;
        if (c.meet) {
            EXPECT_EQ(Position(*point), c.at) << c.what;
            double x, y, z;
            object->GetPosition3d(&x, &y, &z);
            // On the other line, which may pass within the tolerance.
            EXPECT_NEAR(x, c.at[0], 1e-7) << c.what;
            EXPECT_NEAR(y, c.at[1], 1e-7) << c.what;
            EXPECT_NEAR(z, c.at[2], 1e-7) << c.what;
        } else {
            EXPECT_EQ(point->GetDetailsText(0), u"No Intersection") << c.what;
            EXPECT_EQ(object->GetDetailsText(0), u"No Intersection") << c.what;
        }
    }

    // The lines (1, t, 3) and (t, 2, 3) share (1, 2, 3). The point writes its co-ordinates in
    // brackets and the object without them; both texts end in a tab, unlike "No Intersection".
    mv3dstraightlineobject* yLine = page.Line(1, 0, 3, 0, 1, 0);
    mv3dstraightlineobject* line = page.Line(0, 2, 3, 1, 0, 0);
    EXPECT_EQ(page.Link(new mv3dlinesintersectioncursor(), {yLine, line})->GetDetailsText(0),
              u"Intersection: (1, 2, 3)\t");
    EXPECT_EQ(page.Link(new mv3dlinesintersectionobject(), {yLine, line})->GetDetailsText(0),
              u"Intersection: 1, 2, 3\t");
}

// Losing the meeting makes both objects invalid but does not reset the point's co-ordinates. Once
// the lines meet again the same objects become valid at the new place, without being linked anew.
TEST_F(LinesMeeting3d, AMeetingPointKeepsItsPlaceWhileTheLinesPassEachOther) {
    mv3dstraightlineobject* xAxis = page.Line(0, 0, 0, 1, 0, 0);
    mv3dstraightlineobject* moving = page.Line(2, 0, 0, 0, 1, 0);
    auto* point = page.Link(new mv3dlinesintersectioncursor(), {xAxis, moving});
    auto* object = page.Link(new mv3dlinesintersectionobject(), {xAxis, moving});
    ASSERT_TRUE(point->IsValid());

    // Lifts the line to z = 1, a gap of 1 from the x axis and far beyond the tolerance.
    page.Move(moving, 2, 0, 1);
    EXPECT_FALSE(point->IsValid());
    EXPECT_FALSE(object->IsValid());
    // The point is invalid here, yet still holds the last meeting.
    EXPECT_EQ(Position(*point), std::vector<double>({2, 0, 0}));

    // The direction is still (0, 1, 0), so the line through (-1, 5, 0) crosses the x axis at (-1,
    // 0, 0).
    page.Move(moving, -1, 5, 0);
    EXPECT_TRUE(point->IsValid());
    EXPECT_EQ(Position(*point), std::vector<double>({-1, 0, 0}));

    // Only its lines place it; a vector is no line.
    mvstring caption;
    // Edit answers 1 here, and the SetPosition call that follows leaves the point where its lines
    // put it.
    EXPECT_EQ(point->Edit(nullptr, caption), 1);
    point->SetPosition(nullptr, 3, 3, 3, 0, 0, 0, mv3dcursor::MODE_COORDINATES);
    EXPECT_EQ(Position(*point), std::vector<double>({-1, 0, 0}));
    auto* onVector =
        page.Link(new mv3dlinesintersectioncursor(), {xAxis, page.Vector(page.Point(0, 0, 0), 0, 1, 0)});
    // The vector is not taken as a parent at all, so the slot stays null and the point has no
    // second line to meet.
    EXPECT_EQ(onVector->GetParent(1), nullptr);
    EXPECT_FALSE(onVector->IsValid());
}

// The first foot lies on the first line and the second foot on the second. For (3, t, 0) and (0,
// 2, t) they are (3, 2, 0) and (0, 2, 0), 3 apart. Parallel lines have no single perpendicular, so
// the first line's own point (1, 0, 0) is projected on the second, giving (1, 0, 2).
TEST_F(LinesMeeting3d, TheCommonPerpendicularOfTwoLines) {
    struct {
        const char* what;
        std::vector<double> first, second;
        // A first line without direction is just its point: (1, 2, 3) is projected on the z axis
        // at (0, 0, 3), and the distance is the root of 1 + 4, shown as 2.236.
        std::vector<double> f1, f2;
        // The angle is in radians and is not folded to an acute one: directions (1, 0, 0) and (-1,
        // -1, 0) give 3 pi / 4. Parallel lines give 0 even when their directions are opposite, and
        // so does a line without direction.
        double distance, angle;
        // The text shows the acute angle, so 135 degrees reads 180 - 135 = 45 while GetAngle keeps
        // the larger value.
        const char16_t* shown;
    } cases[] = {
        {"skew at right angles",
         {0, 0, 0, 1, 0, 0},
         {0, 0, 1, 0, 1, 0},
         {0, 0, 0},
         {0, 0, 1},
         1,
         mvangles::Pi / 2,
         u"P = (0, 0, 0), Q = (0, 0, 1), Angle: 90, Distance: 1\t"},
        {"at 45 degrees",
         {0, 0, 0, 1, 0, 0},
         {0, 0, 1, 1, 1, 0},
         {0, 0, 0},
         {0, 0, 1},
         1,
         mvangles::Pi / 4,
         u"P = (0, 0, 0), Q = (0, 0, 1), Angle: 45, Distance: 1\t"},
        {"at 135 degrees, shown 45",
         {0, 0, 0, 1, 0, 0},
         {0, 0, 1, -1, -1, 0},
         {0, 0, 0},
         {0, 0, 1},
         1,
         3 * mvangles::Pi / 4,
         u"P = (0, 0, 0), Q = (0, 0, 1), Angle: 45, Distance: 1\t"},
        {"feet away from the lines' points",
         {3, 0, 0, 0, 1, 0},
         {0, 2, 0, 0, 0, 1},
         {3, 2, 0},
         {0, 2, 0},
         3,
         mvangles::Pi / 2,
         u"P = (3, 2, 0), Q = (0, 2, 0), Angle: 90, Distance: 3\t"},
        {"meeting lines",
         {0, 0, 0, 1, 0, 0},
         {2, -1, 0, 0, 1, 0},
         {2, 0, 0},
         {2, 0, 0},
         0,
         mvangles::Pi / 2,
         u"P = (2, 0, 0), Q = (2, 0, 0), Angle: 90, Distance: 0\t"},
        {"parallel: from the first line's point",
         {1, 0, 0, 1, 0, 0},
         {5, 0, 2, -2, 0, 0},
         {1, 0, 0},
         {1, 0, 2},
         2,
         0,
         u"P = (1, 0, 0), Q = (1, 0, 2), Angle: 0, Distance: 2\t"},
        {"a line without direction",
         {1, 2, 3, 0, 0, 0},
         {0, 0, 0, 0, 0, 1},
         {1, 2, 3},
         {0, 0, 3},
         std::sqrt(5.0),
         0,
         u"P = (1, 2, 3), Q = (0, 0, 3), Angle: 0, Distance: 2.236\t"},
    };
    for (const auto& c : cases) {
        const std::vector<double>& a = c.first;
        const std::vector<double>& b = c.second;
        auto* segment =
            page.Link(new mv3dlinesshortestdistanceobject(), {page.Line(a[0], a[1], a[2], a[3], a[4], a[5]),
                                                              page.Line(b[0], b[1], b[2], b[3], b[4], b[5])});
        double f1[3], f2[3];
        segment->GetFeet(f1, f2);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(f1[axis], c.f1[axis], 1e-12) << c.what;
            EXPECT_NEAR(f2[axis], c.f2[axis], 1e-12) << c.what;
        }
        EXPECT_NEAR(segment->GetDistance(), c.distance, 1e-12) << c.what;
        EXPECT_NEAR(segment->GetAngle(), c.angle, 1e-9) << c.what;
        // Flag 2 leaves out the leading "Shortest Distance: ", which the text for 0 below
        // includes.
        EXPECT_EQ(segment->GetDetailsText(2), c.shown) << c.what;
    }

    auto* segment = page.Link(new mv3dlinesshortestdistanceobject(),
                              {page.Line(0, 0, 0, 1, 0, 0), page.Line(0, 0, 1, 0, 1, 0)});
    EXPECT_EQ(segment->GetDetailsText(0),
              u"Shortest Distance: P = (0, 0, 0), Q = (0, 0, 1), Angle: 90, Distance: 1\t");
    // Adding flag 8 puts the Arabic letters meem and noon in place of P and Q; the rest of the
    // text stays the same.
    EXPECT_EQ(segment->GetDetailsText(2 | 8),
              u"\u0645 = (0, 0, 0), \u0646 = (0, 0, 1), Angle: 90, Distance: 1\t");
    // The mode is changed after the segment was built and no recalculation is asked for, so the
    // text must take the unit from the grid when it is called: pi / 2 becomes 1.571.
    page.page.grid.angleMode = mvdirectx3dgrid::RADIANS;
    EXPECT_EQ(segment->GetDetailsText(2), u"P = (0, 0, 0), Q = (0, 0, 1), Angle: 1.571, Distance: 1\t");
}

// Writes a page holding all five kinds of meeting, reads it into a second list and checks that the
// links point at the read objects. The order of the calls matters, since objects are found by
// their place in the list.
TEST_F(LinesMeeting3d, RecordsKeepTheLines) {
    mv3dstraightlineobject* first = page.Line(0, 0, 0, 1, 0, 0);
    mv3dstraightlineobject* second = page.Line(0, 0, 1, 0, 1, 0);
    page.Link(new mv3dlinesintersectioncursor(), {first, page.Line(0, 0, 0, 0, 1, 0)});
    page.Link(new mv3dlinesintersectionobject(), {second, first});
    page.Link(new mv3dlinesshortestdistanceobject(), {first, second});
    mv3dplaneobject* plane = Plane(page, 0, 0, 1, 0, 0, 2);
    page.Link(new mv3dlineandplaneintersectioncursor(), {second, plane});
    page.Link(new mv3dlineandplaneintersectionobject(), {first, plane});
    mv3daxisobjectlist read{streamableInit};
    ASSERT_EQ(ReadBackList(page.list, read), PS_OK);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the raw bytes of both records, as
    // EXPECT_EQ would.
    EXPECT_TRUE(WriteRecord(read) == WriteRecord(page.list)) << "the page's bytes again";
    mvdoublelistinstance& objects = *read.GetInstance();
    const int count = objects.GetCount();
    // Counted from the end: the object on the plane is 1, the point on the plane 2, the plane 3,
    // the plane's own point 4, this segment 5 and the lines' marked object 6. Linking anything
    // more above shifts these places.
    auto* segment = dynamic_cast<mv3dlinesshortestdistanceobject*>(objects.GetAt(count - 5));
    auto* object = dynamic_cast<mv3dlinesintersectionobject*>(objects.GetAt(count - 6));
    auto* onPlane = dynamic_cast<mv3dlineandplaneintersectionobject*>(objects.GetAt(count - 1));
    ASSERT_TRUE(onPlane != nullptr);
    EXPECT_EQ(onPlane->GetParent(1), objects.GetAt(count - 3)) << "the plane";
    ASSERT_TRUE(segment != nullptr && object != nullptr);
    // Place 1 holds the second line. It is the segment's second parent but the marked object's
    // first, so the two checks show that the order of parents is kept as well.
    EXPECT_EQ(segment->GetParent(1), objects.GetAt(1));
    EXPECT_EQ(object->GetParent(0), objects.GetAt(1));
    // The segment is given a grid and recalculated before its distance is asked for, since reading
    // alone has not been followed by either step.
    segment->Set3dGrid(&page.page.grid);
    segment->Recalculate();
    EXPECT_EQ(segment->GetDistance(), 1);

    // Each type must also survive a round trip with no parents and no page: one fresh object is
    // written, a second one reads the bytes and has to write the same bytes again.
    for (int32_t typeId : {524, 526, 528, 700, 702}) {
        std::unique_ptr<mv3daxisobject> alone(Create3dObjectOfType(typeId));
        ASSERT_NE(alone, nullptr) << typeId;
        const std::string bytes = WriteRecord(*alone);
        std::unique_ptr<mv3daxisobject> made(Create3dObjectOfType(typeId));
        ASSERT_EQ(ReadRecord(bytes, *made), PS_OK) << typeId;
        EXPECT_TRUE(WriteRecord(*made) == bytes) << typeId;
    }
}

namespace {

using LinesMeeting3dOnDevice = mv3dobjectdevicetest<mv3dlinespage>;

} // namespace

// Drawing and picking have to follow validity. After the line moves away, the old place is tested
// again, because the point keeps its co-ordinates and could otherwise still be shown there.
TEST_F(LinesMeeting3dOnDevice, TheMeetingShowsOnlyWhileTheLinesMeet) {
    mv3dstraightlineobject* xAxis = page.Line(0, 0, 0, 1, 0, 0);
    mv3dstraightlineobject* moving = page.Line(2, 0, 0, 0, 1, 0);
    auto* point = page.Link(new mv3dlinesintersectioncursor(), {xAxis, moving});
    auto* object = page.Link(new mv3dlinesintersectionobject(), {xAxis, moving});
    const D3DXVECTOR3 at = ScenePoint(page.page.grid, 2, 0, 0);
    // The ray starts at scene z = -2, straight in front of the meeting, and runs along +z, so it
    // goes through the mark's centre.
    const D3DXVECTOR3 origin(at.x, at.y, -2), forward(0, 0, 1);
    // The list's type is spelled out because a point and an object have different pointer types,
    // from which the loop could not deduce a common one.
    for (mv3daxisobject* shown : std::initializer_list<mv3daxisobject*>{point, object}) {
        Draw(*shown);
        // The mask drops the alpha byte. Draw clears to black, so a colour other than 0 means that
        // something was drawn on this pixel.
        EXPECT_NE(BackBufferPixel(PixelOf(at.x, at.y, at.z)) & 0xFFFFFF, 0u) << shown->GetTypeId();
        EXPECT_GT(shown->PickDistance(&origin, &forward), 0) << shown->GetTypeId();
        // Pairs with the RestoreDeviceObjects call in Draw; the device objects are let go before
        // the next object is drawn.
        shown->InvalidateDeviceObjects(device, 0);
    }

    page.Move(moving, 2, 0, 1);
    for (mv3daxisobject* stale : std::initializer_list<mv3daxisobject*>{point, object}) {
        Draw(*stale);
        EXPECT_EQ(BackBufferPixel(PixelOf(at.x, at.y, at.z)) & 0xFFFFFF, 0u) << stale->GetTypeId();
        // PickDistance answers -1 for a miss and a positive distance for a hit.
        EXPECT_EQ(stale->PickDistance(&origin, &forward), -1.0) << stale->GetTypeId();
        stale->InvalidateDeviceObjects(device, 0);
    }
}

// A pick has a lasting effect: the foot it hits is remembered and decides where ConstrainPoint
// puts a point. A pick that misses clears the choice, after which the nearer foot is taken. The
// picks and placements therefore have to run in this order.
TEST_F(LinesMeeting3dOnDevice, APointOnTheSegmentGoesToTheFootLastClicked) {
    auto* segment = page.Link(new mv3dlinesshortestdistanceobject(),
                              {page.Line(0, 0, 0, 1, 0, 0), page.Line(0, 0, 1, 0, 1, 0)});
    Draw(*segment);
    const D3DXVECTOR3 f1 = ScenePoint(page.page.grid, 0, 0, 0), f2 = ScenePoint(page.page.grid, 0, 0, 1);
    EXPECT_NE(BackBufferPixel(PixelOf(f1.x, f1.y, f1.z)) & 0xFFFFFF, 0u);
    EXPECT_NE(BackBufferPixel(PixelOf(f2.x, f2.y, f2.z)) & 0xFFFFFF, 0u);
    const D3DXVECTOR3 across(1, 0, 0);
    // The co-ordinates are copies that ConstrainPoint overwrites, so the result is the constrained
    // place. The check inside is an EXPECT, as an ASSERT does not compile in a function that
    // returns a value.
    const auto placed = [&](double x, double y, double z) {
        EXPECT_EQ(segment->ConstrainPoint(nullptr, &x, &y, &z, nullptr, nullptr, 0), 0);
        return std::vector<double>({x, y, z});
    };
    // z = 5 is nearer to the second foot at z = 1, so this result shows that nearness does not
    // decide yet.
    EXPECT_EQ(placed(0, 0, 5), std::vector<double>({0, 0, 0})) << "the first foot before any click";

    const D3DXVECTOR3 atSecond(-2, f2.y, f2.z);
    EXPECT_GT(segment->PickDistance(&atSecond, &across), 0);
    EXPECT_EQ(segment->GetEndSelector(), mv3dlinesshortestdistanceobject::SECOND_FOOT);
    // Again the farther foot: from z = -5 the first one is nearer, but the second was clicked.
    EXPECT_EQ(placed(0, 0, -5), std::vector<double>({0, 0, 1}));

    const D3DXVECTOR3 atFirst(-2, f1.y, f1.z);
    EXPECT_GT(segment->PickDistance(&atFirst, &across), 0);
    EXPECT_EQ(placed(0, 0, 5), std::vector<double>({0, 0, 0}));

    // Half a scene unit beside the first foot, enough to miss both feet.
    const D3DXVECTOR3 beside(-2, f1.y + 0.5f, f1.z);
    EXPECT_EQ(segment->PickDistance(&beside, &across), -1.0);
    EXPECT_EQ(placed(0, 0, 0.4), std::vector<double>({0, 0, 0})) << "then the nearer foot";
    // z = 0.5 is 0.5 from either foot, and the tie goes to the second one.
    EXPECT_EQ(placed(0, 0, 0.5), std::vector<double>({0, 0, 1})) << "the second of equally near";
    segment->InvalidateDeviceObjects(device, 0);

    // A foot outside the box: the segment stops at the box, without a cube
    // there.
    auto* outside = page.Link(new mv3dlinesshortestdistanceobject(),
                              {page.Line(0, 0, 0, 1, 0, 0), page.Line(0, 0, 9, 0, 1, 0)});
    // The second foot is at z = 9 while the box ends at z = 6. The pixel at z = 3 must be
    // coloured, and the ray at z = 6 must find nothing to pick.
    Draw(*outside);
    const D3DXVECTOR3 inside = ScenePoint(page.page.grid, 0, 0, 3);
    EXPECT_NE(BackBufferPixel(PixelOf(inside.x, inside.y, inside.z)) & 0xFFFFFF, 0u) << "the segment";
    const D3DXVECTOR3 top = ScenePoint(page.page.grid, 0, 0, 6);
    const D3DXVECTOR3 atTop(-2, top.y, top.z);
    EXPECT_EQ(outside->PickDistance(&atTop, &across), -1.0) << "no cube where the segment leaves the box";
    outside->InvalidateDeviceObjects(device, 0);
}

namespace {

constexpr UINT CmLinesIntersection = 2522;
constexpr UINT CmShortestDistance = 2525;
constexpr UINT CmLineAndPlane = 2527;

class LinesMeetingCommands3d : public mv3dpagetest {
protected:
    // Builds a line directly in the page window's scene. The variant, the grid and the six values
    // are set before Recalculate, and the line joins the scene's list last, already complete,
    // ready for Select.
    mv3dstraightlineobject* AddLine(double x, double y, double z, double dx, double dy, double dz) {
        auto* line = new mv3dstraightlineobject();
        line->SetConstructionVariant(mv3dstraightlineobject::VECTOR_LINE);
        line->Set3dGrid(&Scene().grid);
        const double values[6] = {x, y, z, dx, dy, dz};
        for (int index = 0; index < 6; ++index) {
            line->Parameter(index).SetValue(values[index]);
        }
        line->Recalculate();
        Scene().objects.GetInstance()->Append(line);
        return line;
    }
};

} // namespace

// Runs the commands on selected objects and looks for the result in the list it belongs to:
// meeting points in the scene's points, the segment among its objects. The lines (t, 0, 0) and (1,
// t, 0) meet at (1, 0, 0).
TEST_F(LinesMeetingCommands3d, ThePointJoinsThePointsAndTheSegmentTheObjects) {
    mv3dstraightlineobject* first = AddLine(0, 0, 0, 1, 0, 0);
    mv3dstraightlineobject* second = AddLine(1, 0, 0, 0, 1, 0);
    Select({first, second});
    Command(CmLinesIntersection);
    auto* point = Last<mv3dlinesintersectioncursor>(Scene().points);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetDetailsText(2), u"(1, 0, 0)\t");

    mv3dstraightlineobject* skew = AddLine(0, 0, 1, 0, 1, 0);
    Select({first, skew});
    Command(CmShortestDistance);
    auto* segment = Last<mv3dlinesshortestdistanceobject>(Scene().objects);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->GetParent(0), first);
    EXPECT_EQ(segment->GetDistance(), 1);

    // The plane may be picked first: the line still comes first.
    mv3dcursor* through = AddPoint(0, 0, 2);
    auto* plane = new mv3dplaneobject();
    plane->SetConstructionVariant(mv3dplaneobject::KIND_PERPENDICULAR_TO_Z);
    // The link is made in both directions: the point lists the plane as a child, and the plane
    // holds the point as parent 0. Both are in place before the plane is recalculated.
    through->AddChild(plane);
    plane->SetParent(through, 0);
    plane->Set3dGrid(&Scene().grid);
    plane->Recalculate();
    Scene().objects.GetInstance()->Append(plane);
    mv3dstraightlineobject* upright = AddLine(1, 1, 0, 0, 0, 1);
    // The plane z = 2 is picked before the line (1, 1, t), yet the line must become parent 0. They
    // meet at (1, 1, 2), and the line runs along the normal, hence the angle 0.
    Select({plane, upright});
    Command(CmLineAndPlane);
    auto* meeting = Last<mv3dlineandplaneintersectioncursor>(Scene().points);
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(meeting->GetParent(0), upright);
    EXPECT_EQ(meeting->GetDetailsText(2), u"(1, 1, 2), Angle: 0\t");
}

// The angle is taken to the normal, not to the plane: direction (1, 0, 1) and normal (0, 0, 1)
// give a cosine of 1 / root 2, so 45 degrees. With the normal reversed GetAngle gives 135 degrees,
// but the text still shows 45.
TEST_F(LinesMeeting3d, ALineMeetsAPlaneAtAnAngleToItsNormal) {
    struct {
        const char* what;
        std::vector<double> line, plane; // point and direction; normal and a point
        // False for a line beside the plane and also for one lying in it, where no single point
        // could be named.
        bool meet;
        std::vector<double> at;
        double angle;
        const char16_t* shown;
    } cases[] = {
        {"along the normal of z = 2",
         {0, 0, 0, 0, 0, 1},
         {0, 0, 1, 0, 0, 2},
         true,
         {0, 0, 2},
         0,
         u"(0, 0, 2), Angle: 0\t"},
        {"(t, 0, t) and z = 0",
         {1, 0, 1, 1, 0, 1},
         {0, 0, 1, 0, 0, 0},
         true,
         {0, 0, 0},
         mvangles::Pi / 4,
         u"(0, 0, 0), Angle: 45\t"},
        {"a normal (0, 0, -1)",
         {1, 0, 1, 1, 0, 1},
         {0, 0, -1, 0, 0, 0},
         true,
         {0, 0, 0},
         3 * mvangles::Pi / 4,
         u"(0, 0, 0), Angle: 45\t"},
        {"x + y + z = 3 from the origin",
         {0, 0, 0, 1, 1, 1},
         {2, 2, 2, 1, 1, 1},
         true,
         {1, 1, 1},
         0,
         u"(1, 1, 1), Angle: 0\t"},
        {"(t, 0, 1) above z = 0", {0, 0, 1, 1, 0, 0}, {0, 0, 1, 0, 0, 0}, false, {}, 0, u"No Intersection"},
        {"a line in the plane", {0, 0, 0, 1, 1, 0}, {0, 0, 1, 0, 0, 0}, false, {}, 0, u"No Intersection"},
    };
    for (const auto& c : cases) {
        const std::vector<double>& l = c.line;
        const std::vector<double>& p = c.plane;
        mv3dstraightlineobject* line = page.Line(l[0], l[1], l[2], l[3], l[4], l[5]);
        mv3dplaneobject* plane = Plane(page, p[0], p[1], p[2], p[3], p[4], p[5]);
        auto* point = page.Link(new mv3dlineandplaneintersectioncursor(), {line, plane});
        auto* object = page.Link(new mv3dlineandplaneintersectionobject(), {line, plane});
        EXPECT_EQ(point->IsValid(), c.meet) << c.what;
        EXPECT_EQ(object->IsValid(), c.meet) << c.what;
        // Compared in every case, so flag 2 must leave "No Intersection" as it is.
        EXPECT_EQ(point->GetDetailsText(2), c.shown) << c.what;
        if (c.meet) {
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(point->Coordinate(axis).GetValue(), c.at[axis], 1e-12) << c.what;
            }
            EXPECT_NEAR(point->GetAngle(), c.angle, 1e-9) << c.what;
            EXPECT_NEAR(object->GetAngle(), c.angle, 1e-9) << c.what;
        }
    }

    mv3dstraightlineobject* line = page.Line(1, 2, 0, 0, 0, 1);
    mv3dplaneobject* plane = Plane(page, 0, 0, 1, 0, 0, 3);
    EXPECT_EQ(page.Link(new mv3dlineandplaneintersectionobject(), {line, plane})->GetDetailsText(0),
              u"Intersection: 1, 2, 3, Angle: 0\t");
    EXPECT_EQ(page.Link(new mv3dlineandplaneintersectioncursor(), {line, plane})->GetDetailsText(0),
              u"Intersection: (1, 2, 3), Angle: 0\t");
    // The second parent must answer a plane.
    auto* onLine = page.Link(new mv3dlineandplaneintersectioncursor(), {line, page.Line(0, 0, 0, 1, 0, 0)});
    EXPECT_FALSE(onLine->IsValid());
    EXPECT_EQ(onLine->GetDetailsText(0), u"No Intersection");
}

TEST_F(LinesMeeting3d, TheLineAndPlaneMeetingWithinThePagesTolerance) {
    // 12 / 10^4 at the default precision: a plane's own rounding passes,
    // a line that stops short does not.
    mv3dplaneobject* plane = Plane(page, 0, 0, 1, 0, 0, 0);
    mv3dstraightlineobject* line = page.Line(0, 0, 1, 1, 0, 0);
    auto* point = page.Link(new mv3dlineandplaneintersectioncursor(), {line, plane});
    EXPECT_FALSE(point->IsValid());
    // A height of 1e-3 is below 12 / 10^4 = 1.2e-3, so nearness alone would pass; the line must be
    // refused for its direction.
    page.Move(line, 0, 0, 1e-3);
    EXPECT_FALSE(point->IsValid()) << "parallel, however near";
    // Move would keep the old direction, so both are set here. From (0, 0, 1) along (1, 0, -1) the
    // line reaches z = 0 at t = 1, which is (1, 0, 0).
    line->SetPointAndComponents(0, 0, 1, 1, 0, -1);
    line->RecalculateDependents3d(nullptr, 0);
    EXPECT_TRUE(point->IsValid());
    EXPECT_EQ(Position(*point), std::vector<double>({1, 0, 0}));
    line->SetPointAndComponents(0, 0, 1, 0, 0, 0);
    line->RecalculateDependents3d(nullptr, 0);
    EXPECT_FALSE(point->IsValid()) << "no direction";
    EXPECT_EQ(Position(*point), std::vector<double>({1, 0, 0})) << "the last meeting stays";
}
