// The 3D centroid point and centroid object, and the closest point on a
// line (point and object): their positions, names and details, what the
// user cannot do to them, their cubes and perpendiculars on the headless
// device, and their records.
#include <array>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "objects3d/lines/mv3dcentroidcursor.h"
#include "objects3d/lines/mv3dcentroidobject.h"
#include "objects3d/lines/mv3dclosestpointonlinecursor.h"
#include "objects3d/lines/mv3dclosestpointonlineobject.h"
#include "objects3d/lines/mv3dstraightlineobject.h"
#include "platform/win/locale.h"
#include "platform/win/winkeys.h"
#include "scene3d/mv3daxisobjectlist.h"
#include "tests/objects3d/lines/mv3ddevicetesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"

namespace {

// The test page with lines through two points.
struct mv3dconstructionpage : mv3dtestconstructions {
    // The parents are linked in the order a, b. The same point may be given twice, which makes a
    // line without direction.
    mv3dstraightlineobject* Line(mv3dcursor* a, mv3dcursor* b, int32_t variant = 6) {
        return Link(new mv3dstraightlineobject(), {a, b}, variant);
    }
    // Through two new points, made in this order (not as two arguments of
    // one call, which may be made in either order).
    mv3dstraightlineobject* Line(const std::array<double, 3>& a, const std::array<double, 3>& b,
                                 int32_t variant = 6) {
        mv3dcursor* first = Point(a[0], a[1], a[2]);
        mv3dcursor* second = Point(b[0], b[1], b[2]);
        return Line(first, second, variant);
    }
};

// Reads the three coordinates as they stand and recalculates nothing. The tests mostly compare the
// result exactly, which works because their means and feet come out as whole numbers.
std::vector<double> Position(mv3dcursor& point) {
    return {point.Coordinate(0).GetValue(), point.Coordinate(1).GetValue(), point.Coordinate(2).GetValue()};
}

class Centroid3d : public ::testing::Test {
protected:
    // Names and decimal points in the expected texts are English. Members are built in the order
    // they are declared, so the locale is in place before the page and outlives it.
    const mvscopedlocale english_{0x0409};
    mv3dconstructionpage page;
};

} // namespace

// The name goes by the number of parents: two give "Mid-Point", three give "Mean". The position is
// read straight after Link, without a call to Recalculate, so linking must already leave the point
// computed.
TEST_F(Centroid3d, TheMeanOfTwoPointsIsTheirMidPoint) {
    mv3dcursor* a = page.Point(0, 0, 0);
    mv3dcursor* b = page.Point(2, 4, 6);
    auto* middle = page.Link(new mv3dcentroidcursor(), {a, b});
    EXPECT_EQ(middle->GetName(), u"Mid-Point");
    EXPECT_EQ(Position(*middle), std::vector<double>({1, 2, 3}));
    EXPECT_EQ(middle->GetDetailsText(0), u"Mid-Point: (1, 2, 3)\t");
    EXPECT_EQ(middle->GetParentCount(), 2);
    EXPECT_EQ(middle->GetParent(1), b);

    // The mean is taken axis by axis: (0+2+1)/3 = 1, (0+4-1)/3 = 1 and (0+6+0)/3 = 2.
    mv3dcursor* c = page.Point(1, -1, 0);
    auto* mean = page.Link(new mv3dcentroidcursor(), {a, b, c});
    EXPECT_EQ(mean->GetName(), u"Mean");
    EXPECT_EQ(Position(*mean), std::vector<double>({1, 1, 2}));
    // Setting a coordinate does not by itself carry over to the dependents; the calls below do
    // that. With z = 3 the mean's z becomes (0+6+3)/3 = 3, while x and y stay at 1.
    c->Coordinate(2).SetValue(3);
    a->RecalculateDependents3d(nullptr, 0);
    c->RecalculateDependents3d(nullptr, 0);
    EXPECT_EQ(Position(*mean), std::vector<double>({1, 1, 3})) << "moving a point moves the mean";
}

// A centroid's position belongs to its parents. Even when it is selected, neither a position given
// outright nor an arrow key step may shift it from (1, 2, 3).
TEST_F(Centroid3d, TheCentroidPointCannotBeMovedOrTyped) {
    mv3dcursor* a = page.Point(0, 0, 0);
    mv3dcursor* b = page.Point(2, 4, 6);
    auto* middle = page.Link(new mv3dcentroidcursor(), {a, b});
    middle->SetSelected(1);
    middle->SetPosition(nullptr, 3, 3, 3, 0, 0, 0, mv3dcursor::MODE_COORDINATES);
    middle->MoveStep(nullptr, VK_RIGHT);
    EXPECT_EQ(Position(*middle), std::vector<double>({1, 2, 3}));
    mvstring caption;
    EXPECT_EQ(middle->Edit(nullptr, caption), 1) << "no dialog";
    // Removing a parent from the list must also unlink it from the centroid, or the centroid would
    // keep a pointer to a point that may be gone. The variable a is not used after this call.
    page.list.GetInstance()->RemoveObject(a, mvdoublelistinstance::DeleteUnreferenced);
    EXPECT_EQ(middle->GetParentCount(), 1) << "the point that went left the list";
}

TEST_F(Centroid3d, TheCentroidObjectShowsTheMeanWithoutBrackets) {
    mv3dcursor* a = page.Point(0, 0, 0);
    mv3dcursor* b = page.Point(2, 4, 6);
    mv3dcursor* c = page.Point(1, -1, 0);
    auto* mean = page.Link(new mv3dcentroidobject(), {a, b, c});
    EXPECT_EQ(mean->GetDetailsText(0), u"Mean: 1, 1, 2\t");
    EXPECT_EQ(mean->GetCurveKind(), 10);
    double x = 0, y = 0, z = 0, out = 0;
    // The coordinates go in as 0, 0, 0 and are overwritten with the mean, so wherever a point is
    // put on this object it lands on the one place the object has.
    EXPECT_EQ(mean->ConstrainPoint(nullptr, &x, &y, &z, nullptr, nullptr, 0), 0);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({1, 1, 2}))
        << "a point on it sits at the mean";
    // A single place has no value to evaluate along a parameter, so the object answers -99, the
    // same code an invalid circle gives.
    EXPECT_EQ(mean->EvaluateAt(&out, 0, 0), -99);
}

// The parents are linked in an order other than that of the list: c, a, b for the point and b, a
// for the object. After reading, parent 0 must therefore be list entry 2 for the point and entry 1
// for the object, which shows that the record keeps the order of the links.
TEST_F(Centroid3d, RecordsRoundTripWithTheirPointsInOrder) {
    mv3dcursor* a = page.Point(0, 0, 0);
    mv3dcursor* b = page.Point(2, 4, 6);
    mv3dcursor* c = page.Point(4, 2, 0);
    page.Link(new mv3dcentroidcursor(), {c, a, b});
    page.Link(new mv3dcentroidobject(), {b, a});
    std::stringbuf buffer;
    {
        // The inner scope ends the output stream before the buffer's bytes are copied below. This
        // stream gets false with a local buffer, while the reading stream gets true with a buffer
        // made by new.
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(os.writeObject(page.list), PS_OK);
    }
    mv3daxisobjectlist read{streamableInit};
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    ASSERT_EQ(is.readObject(read), PS_OK);
    // The three points take entries 0 to 2, so the centroid point is entry 3 and the centroid
    // object entry 4.
    auto* point = dynamic_cast<mv3dcentroidcursor*>(read.GetInstance()->GetAt(3));
    auto* object = dynamic_cast<mv3dcentroidobject*>(read.GetInstance()->GetAt(4));
    ASSERT_NE(point, nullptr);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(point->GetParentCount(), 3);
    EXPECT_EQ(point->GetParent(0), read.GetInstance()->GetAt(2));
    EXPECT_EQ(object->GetParent(0), read.GetInstance()->GetAt(1));
    // Positions are checked only after a recalculation from the parents that were read: (4+0+2)/3,
    // (2+0+4)/3 and (0+0+6)/3 all give 2, and the object's two points average to (1, 2, 3).
    point->Recalculate();
    object->Recalculate();
    EXPECT_EQ(Position(*point), std::vector<double>({2, 2, 2}));
    double x, y, z;
    object->GetMean(&x, &y, &z);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({1, 2, 3}));

    // Objects without parents must survive a record too. Each is recreated from its type id, read
    // back and written again, and the two byte strings must match. They never join a list, so the
    // loop deletes them itself.
    for (mv3daxisobject* alone :
         std::initializer_list<mv3daxisobject*>{new mv3dcentroidcursor(), new mv3dcentroidobject()}) {
        const std::string bytes = WriteRecord(*alone);
        std::unique_ptr<mv3daxisobject> again(Create3dObjectOfType(alone->GetTypeId()));
        ASSERT_EQ(ReadRecord(bytes, *again), PS_OK);
        EXPECT_TRUE(WriteRecord(*again) == bytes) << alone->GetTypeId();
        delete alone;
    }
}

// From (1, 1, 1) the nearest place on the x axis is (1, 0, 0), at a distance of sqrt(0+1+1), shown
// as 1.414. The details flag 2 leaves out the name in front.
TEST_F(Centroid3d, TheFootOfThePerpendicularAndItsDistance) {
    mv3dcursor* p = page.Point(1, 1, 1);
    mv3dstraightlineobject* xAxis = page.Line({0, 0, 0}, {1, 0, 0});
    auto* foot = page.Link(new mv3dclosestpointonlinecursor(), {p, xAxis});
    auto* object = page.Link(new mv3dclosestpointonlineobject(), {p, xAxis});
    EXPECT_EQ(Position(*foot), std::vector<double>({1, 0, 0}));
    EXPECT_DOUBLE_EQ(foot->GetDistance(), std::sqrt(2.0));
    EXPECT_EQ(foot->GetDetailsText(0), u"Closest Point: (1, 0, 0), Distance: 1.414\t");
    EXPECT_EQ(object->GetDetailsText(2), u"1, 0, 0, Distance: 1.414\t");
    EXPECT_DOUBLE_EQ(object->GetDistance(), std::sqrt(2.0));
    double out = 0;
    EXPECT_EQ(object->EvaluateAt(&out, 0, 0), -99);
    EXPECT_EQ(out, 0) << "the foot's z";

    // On the infinite line, beyond a segment's ends; a point on the line
    // is its own foot.
    mv3dstraightlineobject* segment = page.Line({0, 0, 0}, {1, 1, 0}, 4);
    // The direction is (1, 1, 0), so the foot lies at (3+3+0)/(1+1) = 3 times the direction from
    // the start. That is past the segment's end at 1, and it is not clamped.
    auto* beyond = page.Link(new mv3dclosestpointonlinecursor(), {page.Point(3, 3, 2), segment});
    EXPECT_EQ(Position(*beyond), std::vector<double>({3, 3, 0}));
    auto* on = page.Link(new mv3dclosestpointonlinecursor(), {page.Point(2, 0, 0), xAxis});
    EXPECT_EQ(Position(*on), std::vector<double>({2, 0, 0}));
    EXPECT_EQ(on->GetDistance(), 0);
}

// With both ends at one point the direction has length zero, and projecting would divide by its
// square. The foot falls back to the line's own point, 5 - 2 = 3 away.
TEST_F(Centroid3d, ALineWithoutDirectionHasItsOwnPointAsFoot) {
    mv3dcursor* a = page.Point(2, 2, 2);
    mv3dstraightlineobject* still = page.Line(a, a);
    auto* foot = page.Link(new mv3dclosestpointonlinecursor(), {page.Point(2, 2, 5), still});
    auto* object = page.Link(new mv3dclosestpointonlineobject(), {page.Point(2, 2, 5), still});
    EXPECT_EQ(Position(*foot), std::vector<double>({2, 2, 2}));
    EXPECT_EQ(foot->GetDistance(), 3);
    EXPECT_EQ(object->GetDistance(), 3);
    double values[6];
    // The first three values are the point and the last three the components, which run towards
    // the line: 2 - 5 = -3 in z.
    object->GetPointAndComponents(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5]);
    EXPECT_EQ(std::vector<double>(values + 3, values + 6), std::vector<double>({0, 0, -3}))
        << "the step from P to the line's point";
}

TEST_F(Centroid3d, TheClosestPointCannotBeMovedAndItsRecordsRoundTrip) {
    mv3dcursor* p = page.Point(1, 1, 1);
    mv3dstraightlineobject* xAxis = page.Line({0, 0, 0}, {1, 0, 0});
    auto* foot = page.Link(new mv3dclosestpointonlinecursor(), {p, xAxis});
    foot->SetSelected(1);
    foot->SetPosition(nullptr, 3, 3, 3, 0, 0, 0, mv3dcursor::MODE_COORDINATES);
    foot->MoveStep(nullptr, VK_UP);
    EXPECT_EQ(Position(*foot), std::vector<double>({1, 0, 0}));
    mvstring caption;
    EXPECT_EQ(foot->Edit(nullptr, caption), 1);
    // The link is held at both ends, so the foot drops the line as its parent and the line drops
    // the foot as its child. Cutting only one end would leave the other pointing across.
    foot->RemoveParent(xAxis, 1);
    xAxis->RemoveChild(foot);
    EXPECT_EQ(foot->GetParent(1), nullptr);
    foot->Recalculate();
    EXPECT_EQ(Position(*foot), std::vector<double>({1, 0, 0})) << "without its line it stays";

    for (mv3daxisobject* alone : std::initializer_list<mv3daxisobject*>{new mv3dclosestpointonlinecursor(),
                                                                        new mv3dclosestpointonlineobject()}) {
        const std::string bytes = WriteRecord(*alone);
        std::unique_ptr<mv3daxisobject> again(Create3dObjectOfType(alone->GetTypeId()));
        ASSERT_EQ(ReadRecord(bytes, *again), PS_OK);
        EXPECT_TRUE(WriteRecord(*again) == bytes) << alone->GetTypeId();
        delete alone;
    }
}

using Centroid3dOnDevice = mv3dobjectdevicetest<mv3dconstructionpage>;

TEST_F(Centroid3dOnDevice, ACubeOnTheBoxIsDrawnOneBeyondItIsNotButStillPicks) {
    // The box is -4 to 4: the mean of (4, 0, 0) and (4, 2, 0) lies on it.
    auto* onFace = page.Link(new mv3dcentroidobject(), {page.Point(4, 0, 0), page.Point(4, 2, 0)});
    // The scene is a quarter of the page's scale: the mean (4, 1, 0) appears at (1, 0.25, 0), and
    // the mean at x = 4.5 further down appears at 1.125, outside the box.
    Draw(*onFace);
    EXPECT_NE(BackBufferPixel(PixelOf(1, 0.25f, 0)), 0u);
    onFace->InvalidateDeviceObjects(device, 0);

    auto* beyond = page.Link(new mv3dcentroidobject(), {page.Point(4.5, 0, 0), page.Point(4.5, 2, 0)});
    Draw(*beyond);
    EXPECT_EQ(BackBufferPixel(PixelOf(1.125f, 0.25f, 0)), 0u);
    // The ray starts in front of the cube at z = -2 and runs along +z through its centre. A hit
    // gives a positive distance although nothing was drawn there.
    const D3DXVECTOR3 origin(1.125f, 0.25f, -2), forward(0, 0, 1);
    EXPECT_GT(beyond->PickDistance(&origin, &forward), 0);
    beyond->InvalidateDeviceObjects(device, 0);
}

TEST_F(Centroid3dOnDevice, ThePerpendicularPicksForThePointButNotForTheObject) {
    // From (0, 2, 0) to its foot (0, 0, 0) on the x axis: 0.5 long in the scene.
    mv3dcursor* p = page.Point(0, 2, 0);
    mv3dstraightlineobject* xAxis = page.Line({-1, 0, 0}, {1, 0, 0});
    auto* foot = page.Link(new mv3dclosestpointonlinecursor(), {p, xAxis});
    auto* object = page.Link(new mv3dclosestpointonlineobject(), {p, xAxis});
    // The perpendicular runs from y = 0.5 down to 0 in the scene, so a ray along x at y = 0.25
    // crosses its middle, well away from the cube at the foot.
    const D3DXVECTOR3 across(1, 0, 0), throughMiddle(-2, 0.25f, 0);
    for (mv3daxisobject* shown : std::initializer_list<mv3daxisobject*>{foot, object}) {
        Draw(*shown);
        EXPECT_NE(BackBufferPixel(PixelOf(0, 0.25f, 0)), 0u) << shown->GetTypeId() << ": the perpendicular";
    }
    EXPECT_GT(foot->PickDistance(&throughMiddle, &across), 0);
    // A miss is -1. The object draws its perpendicular but is picked only by its cube, whereas the
    // point is picked by either.
    EXPECT_EQ(object->PickDistance(&throughMiddle, &across), -1.0);
    const D3DXVECTOR3 atFoot(-2, 0, 0.01f);
    EXPECT_GT(object->PickDistance(&atFoot, &across), 0) << "its cube";
    foot->InvalidateDeviceObjects(device, 0);
    object->InvalidateDeviceObjects(device, 0);
}
