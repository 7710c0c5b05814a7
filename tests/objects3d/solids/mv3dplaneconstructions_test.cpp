// Planes made from other objects: from a vector, a point and a line, two
// lines, and a point and two vectors; what they make of degenerate parents,
// their records, and their commands on a page window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objects3d/lines/mv3dstraightlineobject.h"
#include "objects3d/solids/mv3dplanefrompointandlineobject.h"
#include "objects3d/solids/mv3dplanefrompointandtwovectorsobject.h"
#include "objects3d/solids/mv3dplanefromtwolinesobject.h"
#include "objects3d/solids/mv3dplanefromvectorobject.h"
#include "platform/win/locale.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"

namespace {

// Returns a, b, c and d of ax + by + cz = d. The tests compare them exactly, which works because
// their inputs are small whole numbers that a double holds without rounding.
std::vector<double> Coefficients(const mv3dplaneobject& plane) {
    double a, b, c, d;
    plane.GetCoefficients(&a, &b, &c, &d);
    return {a, b, c, d};
}

// The locale is declared before the page, so it is set before any object is made and restored only
// after the page is gone. The names and equation texts compared below depend on it.
class PlaneConstructions3d : public ::testing::Test {
protected:
    // The line through the point along the direction.
    mv3dstraightlineobject* Line(double x, double y, double z, double dx, double dy, double dz) {
        return page.Link(new mv3dstraightlineobject(),
                         {page.Point(x, y, z), page.Point(x + dx, y + dy, z + dz)},
                         mv3dstraightlineobject::THROUGH_TWO_POINTS);
    }

    const mvscopedlocale english_{0x0409};
    mv3dtestconstructions page;
};

} // namespace

TEST_F(PlaneConstructions3d, APlaneFromAVectorHoldsPointsAtItsHeight) {
    mv3dcursor* p = page.Point(1, 1, 1);
    auto* plane = page.Link(new mv3dplanefromvectorobject(), {p, page.Vector(page.Point(0, 0, 0), 0, 0, 2)});
    // The vector serves as the normal at its own length, and d is its product with the point: 0*1
    // + 0*1 + 2*1 = 2. Only the details text divides by d, which turns 2z = 2 into z = 1.
    EXPECT_EQ(Coefficients(*plane), std::vector<double>({0, 0, 2, 2}));
    EXPECT_EQ(plane->GetCurveKind(), mv3dplaneobject::SOLVE_Z);
    EXPECT_EQ(plane->GetDetailsText(0), u"Plane from Vector: z=1\t");
    double x = 3, y = -2, z = 0;
    // Only z is solved, (2 - 0*3 - 0*(-2)) / 2 = 1; x and y are inputs and stay as they are.
    ASSERT_EQ(plane->ConstrainPoint(&page.page.snap, &x, &y, &z, nullptr, nullptr, 0), 0);
    EXPECT_EQ(z, 1);

    auto* flat = page.Link(new mv3dplanefromvectorobject(), {p, page.Vector(page.Point(0, 0, 0), 0, 0, 0)});
    EXPECT_TRUE(flat->HasNoPlane()) << "a vector of no length";
    // A parent of the wrong type leaves the slot empty, and ComputePlane then returns 0 because it
    // has no vector to work with.
    plane->SetParent(page.Point(0, 0, 0), 1);
    EXPECT_EQ(plane->GetParent(1), nullptr) << "a point is no vector";
    EXPECT_EQ(plane->ComputePlane(), 0);
}

TEST_F(PlaneConstructions3d, APointAndALine) {
    mv3dstraightlineobject* xAxis = Line(0, 0, 0, 1, 0, 0);
    auto* through = page.Link(new mv3dplanefrompointandlineobject(), {page.Point(0, 2, 0), xAxis});
    EXPECT_EQ(through->GetName(), u"Plane");
    // The normal is the way from the point to the line's start, crossed with the line's direction:
    // (0, 0, 2). With d = 0 there is nothing to divide by, so the factor 2 stays in the text.
    EXPECT_EQ(through->GetDetailsText(2), u"2z=0\t") << "(0, -2, 0) x (1, 0, 0)";

    // The fourth argument places the point on the line. That link, not the coordinates, is what
    // makes the next plane perpendicular, with the line's direction (1, 0, 0) as its normal and d
    // = 3.
    mv3dcursor* on = page.Point(3, 0, 0, xAxis);
    auto* perpendicular = page.Link(new mv3dplanefrompointandlineobject(), {on, xAxis});
    EXPECT_EQ(perpendicular->GetName(), u"Perpendicular Plane");
    EXPECT_EQ(Coefficients(*perpendicular), std::vector<double>({1, 0, 0, 3}));

    auto* other = page.Link(new mv3dplanefrompointandlineobject(), {on, Line(0, 1, 0, 0, 0, 1)});
    EXPECT_EQ(other->GetName(), u"Plane") << "the point was placed on another line";
    // The coordinates put this point on the line, but without the link the cross product is used,
    // and (-5, 0, 0) x (1, 0, 0) is zero.
    auto* unplaced = page.Link(new mv3dplanefrompointandlineobject(), {page.Point(5, 0, 0), xAxis});
    EXPECT_TRUE(unplaced->HasNoPlane()) << "on the line without having been placed on it";
}

TEST_F(PlaneConstructions3d, TwoLinesThatMeetOrAreParallel) {
    struct {
        const char* what;
        // Each line is given as a point followed by a direction, in the order that Line takes
        // them.
        double l1[6], l2[6];
        std::vector<double> expected;
        int32_t code;
        bool noPlane;
    } const cases[] = {
        {"meeting at the origin", {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 1, 0}, 7, false},
        {"meeting away from it", {1, 1, 1, 1, 0, 0}, {2, 0, 1, 0, 1, 0}, {0, 0, 1, 1}, 7, false},
        {"parallel", {0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {0, -1, 0, 0}, 1, false},
        {"the same line", {0, 0, 0, 0, 0, 1}, {0, 0, 2, 0, 0, 1}, {0, 0, 0, 0}, 0, true},
    };
    // Lines that meet take the cross product of their directions as normal. Parallel lines would
    // get zero from that, so the way between them is used instead: (1, 0, 0) x (0, 0, 1) = (0, -1,
    // 0). For the same line twice that is zero as well, and no plane is left. Code 7 goes with a
    // normal along z, 1 with one along y and 0 with none.
    for (const auto& c : cases) {
        auto* plane = page.Link(new mv3dplanefromtwolinesobject(),
                                {Line(c.l1[0], c.l1[1], c.l1[2], c.l1[3], c.l1[4], c.l1[5]),
                                 Line(c.l2[0], c.l2[1], c.l2[2], c.l2[3], c.l2[4], c.l2[5])});
        EXPECT_EQ(Coefficients(*plane), c.expected) << c.what;
        EXPECT_EQ(plane->GetCurveKind(), c.code) << c.what;
        EXPECT_EQ(plane->HasNoPlane(), c.noPlane) << c.what;
    }
}

TEST_F(PlaneConstructions3d, LinesMeetWithinThePageTolerance) {
    // The box is 8 wide at precision 4: lines 1e-9 apart meet, 1e-6 apart pass.
    mv3dcursor* start = page.Point(0, 0, 1e-9);
    mv3dstraightlineobject* first = Line(0, 0, 0, 1, 0, 0);
    auto* second = page.Link(new mv3dstraightlineobject(), {start, page.Point(0, 1, 1e-9)},
                             mv3dstraightlineobject::THROUGH_TWO_POINTS);
    auto* plane = page.Link(new mv3dplanefromtwolinesobject(), {first, second});
    EXPECT_FALSE(plane->HasNoPlane());
    EXPECT_EQ(plane->GetCurveKind(), mv3dplaneobject::SOLVE_Z);
    // Kept so that the failed recalculation below can be shown to leave the stored numbers alone.
    const std::vector<double> met = Coefficients(*plane);

    // Only the start moves, so the second line tilts a little, but where it passes the x axis, at
    // y = 0, it is still 1e-6 away. Setting the value tells nobody: the line and the plane follow
    // only through RecalculateDependents3d on the next line.
    start->Coordinate(2).SetValue(1e-6);
    start->RecalculateDependents3d(nullptr, 0);
    EXPECT_TRUE(plane->HasNoPlane()) << "lines that pass each other";
    EXPECT_EQ(plane->GetDetailsText(0), u"Plane: Invalid\t");
    EXPECT_EQ(Coefficients(*plane), met) << "the last plane's coefficients stay";
    double a, b, c, d;
    // GetCoefficients still hands out the old numbers here, so a caller that needs a real plane
    // has to use GetPlane and heed its result.
    EXPECT_FALSE(plane->GetPlane(&a, &b, &c, &d));
    start->Coordinate(2).SetValue(0);
    start->RecalculateDependents3d(nullptr, 0);
    EXPECT_FALSE(plane->HasNoPlane()) << "moved back, the plane returns";
}

TEST_F(PlaneConstructions3d, APointAndTwoVectors) {
    mv3dcursor* origin = page.Point(0, 0, 0);
    mv3dvectorobject* u = page.Vector(origin, 0, 1, 0);
    auto* plane = page.Link(new mv3dplanefrompointandtwovectorsobject(),
                            {page.Point(2, 0, 0), u, page.Vector(origin, 0, 0, 1)});
    // The normal is the first vector crossed with the second, (0, 1, 0) x (0, 0, 1) = (1, 0, 0),
    // and d = 1*2. Swapping the two vectors would turn all the signs round.
    EXPECT_EQ(Coefficients(*plane), std::vector<double>({1, 0, 0, 2}));
    EXPECT_EQ(plane->GetCurveKind(), mv3dplaneobject::SOLVE_X);
    EXPECT_EQ(plane->GetParentCount(), 3);
    EXPECT_EQ(plane->GetParent(1), u);
    auto* same =
        page.Link(new mv3dplanefrompointandtwovectorsobject(), {origin, u, page.Vector(origin, 0, 2, 0)});
    // One vector is twice the other, so their cross product is zero and they span no plane.
    EXPECT_TRUE(same->HasNoPlane());
}

TEST_F(PlaneConstructions3d, RecordsKeepTheirParents) {
    mv3dcursor* p = page.Point(1, 2, 3);
    mv3dvectorobject* v = page.Vector(p, 1, 1, 0);
    mv3dstraightlineobject* line = Line(0, 0, 0, 0, 1, 0);
    page.Link(new mv3dplanefromvectorobject(), {p, v});
    page.Link(new mv3dplanefrompointandlineobject(), {p, line});
    page.Link(new mv3dplanefromtwolinesobject(), {line, Line(0, 0, 0, 1, 0, 0)});
    page.Link(new mv3dplanefrompointandtwovectorsobject(), {p, v, page.Vector(p, 0, 0, 1)});
    mv3daxisobjectlist read{streamableInit};
    ASSERT_EQ(ReadBackList(page.list, read), PS_OK);
    ASSERT_EQ(read.GetInstance()->GetCount(), page.list.GetInstance()->GetCount());
    int planes = 0;
    for (int index = 0; index < read.GetInstance()->GetCount(); ++index) {
        auto* written = dynamic_cast<mv3dplaneobject*>(page.list.GetInstance()->GetAt(index));
        auto* again = dynamic_cast<mv3dplaneobject*>(read.GetInstance()->GetAt(index));
        // The list also holds the points, vectors and lines the planes are made from; those are
        // passed over here.
        if (written == nullptr) {
            continue;
        }
        ++planes;
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetTypeId(), written->GetTypeId());
        for (int parent = 0; parent < written->GetParentCount(); ++parent) {
            // The objects read back are new ones at other addresses, so parents are compared by
            // their place in each list.
            const int at = page.list.GetInstance()->IndexOf(written->GetParent(parent), 0);
            EXPECT_EQ(read.GetInstance()->IndexOf(again->GetParent(parent), 0), at) << again->GetTypeId();
        }
        // Works the plane out again from the parents that were read, so the comparison tests the
        // restored links and not merely four stored numbers.
        again->Recalculate();
        EXPECT_EQ(Coefficients(*again), Coefficients(*written)) << again->GetTypeId();
    }
    // Shows that the loop did compare planes: were the casts to fail, it would pass over every
    // entry and check nothing.
    EXPECT_EQ(planes, 4);

    // The same round trip for planes without any parents. The elements of an initializer list are
    // const and a unique_ptr cannot be copied, hence the loop by const reference.
    for (const std::unique_ptr<mv3daxisobject>& alone :
         {std::unique_ptr<mv3daxisobject>(new mv3dplanefromvectorobject()),
          std::unique_ptr<mv3daxisobject>(new mv3dplanefrompointandlineobject()),
          std::unique_ptr<mv3daxisobject>(new mv3dplanefromtwolinesobject()),
          std::unique_ptr<mv3daxisobject>(new mv3dplanefrompointandtwovectorsobject())}) {
        const std::string bytes = WriteRecord(*alone);
        std::unique_ptr<mv3daxisobject> made(Create3dObjectOfType(alone->GetTypeId()));
        ASSERT_NE(made, nullptr) << alone->GetTypeId();
        ASSERT_EQ(ReadRecord(bytes, *made), PS_OK);
        // Compared as a plain truth value, so a failure prints the type and not two strings of raw
        // bytes.
        EXPECT_TRUE(WriteRecord(*made) == bytes) << alone->GetTypeId();
    }
}

namespace {

// Command sends these numbers to the page window, so each has to equal the one the window handles.
constexpr UINT CmPlaneFromVector = 2519;
constexpr UINT CmPlaneFromPointAndLine = 2520;
constexpr UINT CmPlaneFromTwoLines = 2521;
constexpr UINT CmPlaneFromPointAndVectors = 2540;

class PlaneConstructionCommands3d : public mv3dpagetest {
protected:
    // Builds a line straight into the page's scene. Both directions of the link are set, AddChild
    // on the points and SetParent on the line. The variant, parents and grid all come before
    // Recalculate, which needs them, and the line joins the list once it is complete.
    mv3dstraightlineobject* AddLine(double x, double y, double z, double dx, double dy, double dz) {
        mv3dcursor* a = AddPoint(x, y, z);
        mv3dcursor* b = AddPoint(x + dx, y + dy, z + dz);
        auto* line = new mv3dstraightlineobject();
        line->SetConstructionVariant(mv3dstraightlineobject::THROUGH_TWO_POINTS);
        for (mv3dcursor* point : {a, b}) {
            point->AddChild(line);
        }
        line->SetParent(a, 0);
        line->SetParent(b, 1);
        line->Set3dGrid(&Scene().grid);
        line->Recalculate();
        Scene().objects.GetInstance()->Append(line);
        return line;
    }
};

} // namespace

TEST_F(PlaneConstructionCommands3d, EachCommandBuildsItsPlane) {
    mv3dcursor* p = AddPoint(1, 1, 1);
    mv3dvectorobject* v = AddVector(0, 0, 2);
    mv3dvectorobject* w = AddVector(0, 1, 0);
    Select({p, v});
    Command(CmPlaneFromVector);
    auto* fromVector = Last<mv3dplanefromvectorobject>(Scene().objects);
    ASSERT_NE(fromVector, nullptr);
    EXPECT_EQ(fromVector->GetDetailsText(2), u"z=1\t");

    Select({p, v, w});
    Command(CmPlaneFromPointAndVectors);
    auto* spanned = Last<mv3dplanefrompointandtwovectorsobject>(Scene().objects);
    ASSERT_NE(spanned, nullptr);
    // (0, 0, 2) x (0, 1, 0) = (-2, 0, 0), and d = -2*1 from the point (1, 1, 1). The order in
    // which the vectors were selected decides the sign.
    EXPECT_EQ(Coefficients(*spanned), std::vector<double>({-2, 0, 0, -2}));

    mv3dstraightlineobject* first = AddLine(0, 0, 0, 1, 0, 0);
    mv3dstraightlineobject* second = AddLine(0, 0, 0, 0, 1, 0);
    Select({first, second});
    Command(CmPlaneFromTwoLines);
    auto* twoLines = Last<mv3dplanefromtwolinesobject>(Scene().objects);
    ASSERT_NE(twoLines, nullptr);
    EXPECT_EQ(twoLines->GetParent(0), first);
    EXPECT_EQ(twoLines->GetDetailsText(2), u"z=0\t");

    Select({p, first});
    Command(CmPlaneFromPointAndLine);
    auto* pointAndLine = Last<mv3dplanefrompointandlineobject>(Scene().objects);
    ASSERT_NE(pointAndLine, nullptr);
    EXPECT_EQ(pointAndLine->GetParent(1), first);
    // From the point to the line's start is (-1, -1, -1); crossed with (1, 0, 0) it gives (0, -1,
    // 1), and d = -1 + 1 = 0.
    EXPECT_EQ(pointAndLine->GetDetailsText(2), u"-y+z=0\t");
}
