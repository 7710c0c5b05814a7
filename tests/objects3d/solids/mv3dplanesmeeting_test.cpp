// Where planes meet: the point of three planes (as a point and as a marked
// object) and the line of two with the angle between them; planes that do
// not meet, records, drawing, and the commands on a page window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objects3d/solids/mv3dplaneobject.h"
#include "objects3d/solids/mv3dplanesintersectioncursor.h"
#include "objects3d/solids/mv3dplanesintersectionlineobject.h"
#include "objects3d/solids/mv3dplanesintersectionobject.h"
#include "platform/win/locale.h"
#include "tests/objects3d/lines/mv3ddevicetesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"

namespace {

// These tests build planes from points, hand two or three of them to an intersection object, and
// read back its validity, position, angle and details text. Link attaches the parents, so results
// can be read straight after it. A later change to a plane reaches its meeting only when the
// parent point's dependents are recalculated. The last groups write and read records, draw and
// pick on a device, and run the page's commands on selected planes.
std::vector<double> Position(mv3dcursor& point) {
    return {point.Coordinate(0).GetValue(), point.Coordinate(1).GetValue(), point.Coordinate(2).GetValue()};
}

// Planes on the test page: across an axis through a point, or with a
// typed normal through a point.
struct mv3dplanespage : mv3dtestconstructions {
    // The kind is passed on as the construction variant, and the point is the plane's only parent.
    // For a plane across an axis only that axis's coordinate matters: across x through (1, 0, 0)
    // is x = 1.
    mv3dplaneobject* Across(int32_t kind, double x, double y, double z) {
        return Link(new mv3dplaneobject(), {Point(x, y, z)}, kind);
    }
    // The normal is set after the plane has been linked, so the plane is recalculated here before
    // any meeting is built on it. With the default point the plane passes through the origin.
    mv3dplaneobject* Normal(double a, double b, double c, double x = 0, double y = 0, double z = 0) {
        mv3dplaneobject* plane = Across(mv3dplaneobject::KIND_TYPED_NORMAL, x, y, z);
        plane->SetNormal(a, b, c);
        plane->Recalculate();
        return plane;
    }
};

class PlanesMeeting3d : public ::testing::Test {
protected:
    // The expected texts are compared letter for letter, decimal points included, so the locale is
    // fixed to US English. It is declared before the page, so it is in place before the page is
    // built and outlives it.
    const mvscopedlocale english_{0x0409};
    mv3dplanespage page;
};

} // namespace

TEST_F(PlanesMeeting3d, ThreePlanesMeetInAPoint) {
    mv3dplaneobject* x = page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_X, 1, 0, 0);
    mv3dplaneobject* y = page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_Y, 0, 2, 0);
    mv3dplaneobject* z = page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_Z, 0, 0, 3);
    auto* point = page.Link(new mv3dplanesintersectioncursor(), {x, y, z});
    // The same three planes in another order have to give the same point.
    auto* object = page.Link(new mv3dplanesintersectionobject(), {z, x, y});
    EXPECT_EQ(Position(*point), std::vector<double>({1, 2, 3}));
    // The two kinds word the same place differently: the point puts its coordinates in brackets,
    // the marked object does not. Both end with a tab.
    EXPECT_EQ(point->GetDetailsText(0), u"Intersection: (1, 2, 3)\t");
    EXPECT_EQ(object->GetDetailsText(0), u"Intersection: 1, 2, 3\t");
    EXPECT_EQ(object->GetCurveKind(), 10);
    double px = 0, py = 0, pz = 0, out = 0;
    // The outputs start at 0, so finding 1, 2, 3 in them shows that the call wrote all three, even
    // with null for the arguments it is not given.
    EXPECT_EQ(object->ConstrainPoint(nullptr, &px, &py, &pz, nullptr, nullptr, 0), 0);
    EXPECT_EQ(std::vector<double>({px, py, pz}), std::vector<double>({1, 2, 3}))
        << "a point on it sits there";
    // The return value is -99, yet the output is still written: it holds 3, the z coordinate of
    // the meeting.
    EXPECT_EQ(object->EvaluateAt(&out, 0, 0), -99);
    EXPECT_EQ(out, 3);
    mvstring caption;
    EXPECT_EQ(point->Edit(nullptr, caption), 1) << "no dialog";
    // A move to the origin is asked for and has to leave the point alone, since its coordinates
    // follow from its parents.
    point->SetPosition(nullptr, 0, 0, 0, 0, 0, 0, mv3dcursor::MODE_COORDINATES);
    EXPECT_EQ(Position(*point), std::vector<double>({1, 2, 3})) << "only its planes move it";

    // A slanted third plane: x + y + z = 6 through (1, 2, 3) again.
    auto* slanted = page.Link(new mv3dplanesintersectioncursor(), {x, y, page.Normal(1, 1, 1, 1, 2, 3)});
    // x = 1 and y = 2 put into x + y + z = 6 leave z = 3, so the slanted plane gives the same
    // point as z = 3 did.
    EXPECT_EQ(Position(*slanted), std::vector<double>({1, 2, 3}));
}

TEST_F(PlanesMeeting3d, ParallelPlanesDoNotMeetAndThePointStays) {
    // The point is kept in a variable because the update further down starts from it. At this
    // stage it makes the moving plane x = 0.
    mv3dcursor* through = page.Point(0, 0, 0);
    mv3dplaneobject* moving =
        page.Link(new mv3dplaneobject(), {through}, mv3dplaneobject::KIND_PERPENDICULAR_TO_X);
    mv3dplaneobject* y = page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_Y, 0, 2, 0);
    mv3dplaneobject* z = page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_Z, 0, 0, 3);
    auto* point = page.Link(new mv3dplanesintersectioncursor(), {moving, y, z});
    auto* object = page.Link(new mv3dplanesintersectionobject(), {moving, y, z});
    ASSERT_TRUE(point->IsValid());

    // x = 1 lies beside the moving plane x = 0, so no point can be on both, wherever the third
    // plane is.
    mv3dplaneobject* parallel = page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_X, 1, 0, 0);
    auto* apart = page.Link(new mv3dplanesintersectioncursor(), {moving, parallel, z});
    EXPECT_FALSE(apart->IsValid());
    EXPECT_EQ(apart->GetDetailsText(0), u"No Intersection");
    // Three planes through one line (the z axis).
    auto* sharing = page.Link(
        new mv3dplanesintersectionobject(),
        {moving, page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_Y, 0, 0, 0), page.Normal(1, 1, 0)});
    // x = 0, y = 0 and x + y = 0 are not parallel in any pair, but the third normal is the sum of
    // the other two. Each point of the z axis satisfies all three equations, so there is no single
    // point to report. A check of pairs for parallel planes would miss this case.
    EXPECT_FALSE(sharing->IsValid());
    EXPECT_EQ(sharing->GetDetailsText(0), u"No Intersection");

    // A plane that is no plane answers nothing.
    mv3dplaneobject* none =
        page.Link(new mv3dplaneobject(), {through, through, through}, mv3dplaneobject::KIND_THREE_POINTS);
    // Three times the same point spans no plane, and a meeting with such a parent has to be
    // invalid although y = 2 and z = 3 are good.
    auto* onNone = page.Link(new mv3dplanesintersectioncursor(), {none, y, z});
    EXPECT_FALSE(onNone->IsValid());

    // Turn the moving plane parallel to y = 2: the point keeps its place.
    moving->SetConstructionVariant(mv3dplaneobject::KIND_PERPENDICULAR_TO_Y);
    // Setting the variant is followed by an update from the plane's parent point. It runs down
    // through the plane, which becomes y = 0, and on to both meetings, which find it parallel to y
    // = 2.
    through->RecalculateDependents3d(nullptr, 0);
    EXPECT_FALSE(point->IsValid());
    EXPECT_FALSE(object->IsValid());
    // This is the meeting of x = 0, y = 2 and z = 3 from before the turn. An invalid meeting keeps
    // its last good coordinates instead of being reset.
    EXPECT_EQ(Position(*point), std::vector<double>({0, 2, 3}));
    // The three values are left unset, so GetPosition3d has to fill them in even for an invalid
    // object.
    double px, py, pz;
    object->GetPosition3d(&px, &py, &pz);
    EXPECT_EQ(std::vector<double>({px, py, pz}), std::vector<double>({0, 2, 3}));
}

TEST_F(PlanesMeeting3d, TwoPlanesMeetInALineAtAnAngle) {
    // The order of the planes sets the sign of the direction: the normals (0, 0, 1) and (0, 1, 0)
    // have the cross product (-1, 0, 0), which is what the text shows. Swapping the parents would
    // turn it round.
    auto* line = page.Link(new mv3dplanesintersectionlineobject(),
                           {page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_Z, 0, 0, 0),
                            page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_Y, 0, 0, 0)});
    EXPECT_TRUE(line->IsValid());
    EXPECT_EQ(line->GetDetailsText(0),
              u"Intersection: (x, y, z) = (0, 0, 0) + \u03BB(-1, 0, 0), Angle: 90\t");
    // Flag 2 leaves out the leading "Intersection: ". Flag 8 gives Arabic axis letters and puts a
    // right-to-left mark between the lambda and the bracket.
    EXPECT_EQ(line->GetDetailsText(2 | 8),
              u"(\u0633, \u0635, \u0639) = (0, 0, 0) + \u03BB\u200F(-1, 0, 0), Angle: 90\t");
    double values[6];
    // The first three values are a point on the line, the last three its direction.
    line->GetPointAndComponents(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5]);
    EXPECT_EQ(std::vector<double>(values, values + 6), std::vector<double>({0, 0, 0, -1, 0, 0}));

    // Normals 120 degrees apart show the acute angle; radians on request.
    auto* slanted = page.Link(new mv3dplanesintersectionlineobject(),
                              {page.Normal(0, 0, 1, 0, 0, 2), page.Normal(0, std::sqrt(3.0) / 2, -0.5)});
    // The normals have the dot product -0.5, so GetAngle returns 2π/3 in radians, the obtuse angle
    // as it is. Only the text folds it: 180 - 120 = 60.
    EXPECT_NEAR(slanted->GetAngle(), 2.0943951, 1e-7);
    const std::u16string details(slanted->GetDetailsText(2).GetText());
    EXPECT_NE(details.find(u"Angle: 60\t"), std::u16string::npos)
        << std::string(details.begin(), details.end());
    double a, b, c, d;
    for (int plane = 0; plane < 2; ++plane) {
        // GetPlane gives a, b, c, d for the equation ax + by + cz = d. Parent 0 is z = 2 and
        // parent 1 is y·√3/2 - z/2 = 0, so the line runs along x at z = 2 and y of about 1.155.
        ASSERT_TRUE(dynamic_cast<mv3daxisobject*>(slanted->GetParent(plane))->GetPlane(&a, &b, &c, &d));
        slanted->GetPointAndComponents(&values[0], &values[1], &values[2], &values[3], &values[4],
                                       &values[5]);
        EXPECT_NEAR(a * values[0] + b * values[1] + c * values[2], d, 1e-6)
            << "the point lies on both planes";
        // The direction lies in a plane when it is perpendicular to the normal, so here the sum is
        // compared with 0 and not with d.
        EXPECT_NEAR(a * values[3] + b * values[4] + c * values[5], 0, 1e-6) << "and so does the direction";
    }
    // The unit is read when the text is made: without a recalculation the same line now shows π/3
    // as 1.047.
    page.page.grid.angleMode = mvdirectx3dgrid::RADIANS;
    EXPECT_NE(std::u16string(slanted->GetDetailsText(2).GetText()).find(u"Angle: 1.047\t"),
              std::u16string::npos);

    // The normals (1, 1, 0) and (2, 2, 0) differ in length but not in direction. The planes are x
    // + y = 0 and x + y = 2, so they are parallel and apart, and comparing the normals for
    // equality would not be enough.
    auto* parallel = page.Link(new mv3dplanesintersectionlineobject(),
                               {page.Normal(1, 1, 0), page.Normal(2, 2, 0, 1, 1, 1)});
    EXPECT_FALSE(parallel->IsValid());
    EXPECT_EQ(parallel->GetDetailsText(0), u"No Intersection");
}

TEST_F(PlanesMeeting3d, RecordsKeepThePlanes) {
    mv3dplaneobject* x = page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_X, 1, 0, 0);
    mv3dplaneobject* y = page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_Y, 0, 2, 0);
    mv3dplaneobject* z = page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_Z, 0, 0, 3);
    // The parents are given in a different order to each of the three, so that a record which
    // mixed up the slots would show below.
    page.Link(new mv3dplanesintersectioncursor(), {x, y, z});
    page.Link(new mv3dplanesintersectionobject(), {y, z, x});
    page.Link(new mv3dplanesintersectionlineobject(), {z, x});
    mv3daxisobjectlist read{streamableInit};
    ASSERT_EQ(ReadBackList(page.list, read), PS_OK);
    mvdoublelistinstance& objects = *read.GetInstance();
    const int count = objects.GetCount();
    // The counts have to agree before the objects are fetched by index, as the three meetings are
    // looked up from the end of the list.
    ASSERT_EQ(count, page.list.GetInstance()->GetCount());
    auto* point = dynamic_cast<mv3dplanesintersectioncursor*>(objects.GetAt(count - 3));
    auto* object = dynamic_cast<mv3dplanesintersectionobject*>(objects.GetAt(count - 2));
    auto* line = dynamic_cast<mv3dplanesintersectionlineobject*>(objects.GetAt(count - 1));
    ASSERT_TRUE(point != nullptr && object != nullptr && line != nullptr);
    // Each Across adds its point and then its plane, so the planes x, y and z stand at 1, 3 and 5
    // and the meetings at 6, 7 and 8. The parents have to be the very objects of the list read
    // back, not copies of them.
    EXPECT_EQ(point->GetParent(2), objects.GetAt(5));
    EXPECT_EQ(object->GetParent(0), objects.GetAt(3));
    EXPECT_EQ(line->GetParent(1), objects.GetAt(1));
    for (mv3daxisobject* again : std::initializer_list<mv3daxisobject*>{point, object, line}) {
        // The page's grid is set before the recalculation. The test recalculates only the
        // meetings, so their results rest on the planes as they were read.
        again->Set3dGrid(&page.page.grid);
        again->Recalculate();
    }
    EXPECT_EQ(Position(*point), std::vector<double>({1, 2, 3}));
    EXPECT_EQ(object->GetDetailsText(2), u"1, 2, 3\t");
    EXPECT_TRUE(line->IsValid());

    // Each kind is also written without parents, which its record has to allow.
    for (const std::unique_ptr<mv3daxisobject>& alone :
         {std::unique_ptr<mv3daxisobject>(new mv3dplanesintersectioncursor()),
          std::unique_ptr<mv3daxisobject>(new mv3dplanesintersectionobject()),
          std::unique_ptr<mv3daxisobject>(new mv3dplanesintersectionlineobject())}) {
        const std::string bytes = WriteRecord(*alone);
        // The object is created from its type id, as code that does not know the class would do
        // it. Writing it again has to give the same bytes, so nothing is lost or added on the way.
        std::unique_ptr<mv3daxisobject> made(Create3dObjectOfType(alone->GetTypeId()));
        ASSERT_NE(made, nullptr) << alone->GetTypeId();
        ASSERT_EQ(ReadRecord(bytes, *made), PS_OK);
        EXPECT_TRUE(WriteRecord(*made) == bytes) << alone->GetTypeId();
    }
}

namespace {

using PlanesMeeting3dOnDevice = mv3dobjectdevicetest<mv3dplanespage>;

} // namespace

TEST_F(PlanesMeeting3dOnDevice, AMeetingShowsOnlyWhileThePlanesMeet) {
    // x = 0, y = 0, z = 0: the point and the cube at the middle of the box.
    mv3dcursor* through = page.Point(0, 0, 0);
    mv3dplaneobject* moving =
        page.Link(new mv3dplaneobject(), {through}, mv3dplaneobject::KIND_PERPENDICULAR_TO_X);
    mv3dplaneobject* y = page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_Y, 0, 0, 0);
    mv3dplaneobject* z = page.Across(mv3dplaneobject::KIND_PERPENDICULAR_TO_Z, 0, 0, 0);
    auto* point = page.Link(new mv3dplanesintersectioncursor(), {moving, y, z});
    auto* object = page.Link(new mv3dplanesintersectionobject(), {moving, y, z});
    // The pick ray starts in front of the box at z = -2 and runs along z through its middle, where
    // both objects sit.
    const D3DXVECTOR3 origin(0, 0, -2), forward(0, 0, 1);
    for (mv3daxisobject* shown : std::initializer_list<mv3daxisobject*>{point, object}) {
        Draw(*shown);
        // The mask drops the alpha byte, so that only the colour is compared. Any colour but black
        // counts as drawn.
        EXPECT_NE(BackBufferPixel(PixelOf(0, 0, 0)) & 0xFFFFFF, 0u) << shown->GetTypeId();
        EXPECT_GT(shown->PickDistance(&origin, &forward), 0) << shown->GetTypeId();
        shown->InvalidateDeviceObjects(device, 0);
    }

    // The moving plane now falls together with y = 0. The planes still share a line, but not a
    // single point, so both meetings become invalid.
    moving->SetConstructionVariant(mv3dplaneobject::KIND_PERPENDICULAR_TO_Y);
    through->RecalculateDependents3d(nullptr, 0);
    for (mv3daxisobject* stale : std::initializer_list<mv3daxisobject*>{point, object}) {
        Draw(*stale);
        EXPECT_EQ(BackBufferPixel(PixelOf(0, 0, 0)) & 0xFFFFFF, 0u) << stale->GetTypeId() << ": not drawn";
        // -1 is the answer for a ray that hits nothing, whereas a hit gave a positive distance
        // above.
        EXPECT_EQ(stale->PickDistance(&origin, &forward), -1.0) << stale->GetTypeId() << ": not picked";
        stale->InvalidateDeviceObjects(device, 0);
    }
}

namespace {

// These ids are sent to the page window through Command and have to match the ones it handles.
constexpr UINT CmPlanesIntersection = 2523;
constexpr UINT CmPlanesIntersectionLine = 2528;

class PlanesMeetingCommands3d : public mv3dpagetest {
protected:
    // Builds a plane on the page without going through a command. The link to its point is made
    // from both sides, and the grid is set before the recalculation, so the plane is complete when
    // it joins the scene's objects and can be selected.
    mv3dplaneobject* AddPlane(int32_t kind, double x, double y, double z) {
        mv3dcursor* point = AddPoint(x, y, z);
        auto* plane = new mv3dplaneobject();
        plane->SetConstructionVariant(kind);
        point->AddChild(plane);
        plane->SetParent(point, 0);
        plane->Set3dGrid(&Scene().grid);
        plane->Recalculate();
        Scene().objects.GetInstance()->Append(plane);
        return plane;
    }
};

} // namespace

TEST_F(PlanesMeetingCommands3d, ThePointJoinsThePointsAndTheLineTheObjects) {
    mv3dplaneobject* x = AddPlane(mv3dplaneobject::KIND_PERPENDICULAR_TO_X, 1, 0, 0);
    mv3dplaneobject* y = AddPlane(mv3dplaneobject::KIND_PERPENDICULAR_TO_Y, 0, 2, 0);
    mv3dplaneobject* z = AddPlane(mv3dplaneobject::KIND_PERPENDICULAR_TO_Z, 0, 0, 3);
    Select({x, y, z});
    Command(CmPlanesIntersection);
    // The meeting of three planes is looked for among the scene's points, while the line further
    // down is looked for among its objects.
    auto* point = Last<mv3dplanesintersectioncursor>(Scene().points);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetDetailsText(2), u"(1, 2, 3)\t");

    Select({x, y});
    Command(CmPlanesIntersectionLine);
    auto* line = Last<mv3dplanesintersectionlineobject>(Scene().objects);
    ASSERT_NE(line, nullptr);
    // The first selected plane becomes parent 0, which also fixes the direction: x before y gives
    // (1, 0, 0) × (0, 1, 0) = (0, 0, 1).
    EXPECT_EQ(line->GetParent(0), x);
    EXPECT_EQ(line->GetDetailsText(2), u"(x, y, z) = (1, 2, 0) + \u03BB(0, 0, 1), Angle: 1.571\t")
        << "the page works in radians";
}
