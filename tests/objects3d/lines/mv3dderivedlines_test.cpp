// Lines and vectors made from other objects: normals of surfaces and
// planes, tangents, velocity and acceleration of space curves and lines
// along vectors; samples that fail, records, and the commands on a page.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "objects3d/equations/mv3dparametriccurveequationstartupoptions.h"
#include "objects3d/equations/mv3dparametriccurveexpression.h"
#include "objects3d/lines/mv3dlinefromvectorobject.h"
#include "objects3d/lines/mv3dnormallineobject.h"
#include "objects3d/lines/mv3dnormalvectorobject.h"
#include "objects3d/lines/mv3dparametriccurvevectorobject.h"
#include "objects3d/lines/mv3dtangentobject.h"
#include "objects3d/lines/mv3dvectorcursor.h"
#include "objects3d/solids/mv3dplaneobject.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"

namespace {

// A surface solved for one co-ordinate (kind 7 z, 0 x, 1 y) from the other
// two, undefined where f is not a number.
class mv3dtestsurface : public mv3daxisobject {
public:
    // The kind is stored in the base class's curveKind_, from which the normal objects learn which
    // co-ordinate is solved for. They also take the same kind over as their own.
    explicit mv3dtestsurface(std::function<double(double, double)> f, int32_t kind = 7) : f_(std::move(f)) {
        curveKind_ = kind;
    }
    int GetTypeId() const override { return 70; }
    // Where f is not a number the result is -99 and out is left untouched, so a caller has to look
    // at the return value before using out. The arguments are the two free co-ordinates: x and y
    // for kind 7, y and z for kind 0, x and z for kind 1.
    int EvaluateAt(double* out, double u, double v) override {
        const double value = f_(u, v);
        if (std::isnan(value)) {
            return -99;
        }
        *out = value;
        return 0;
    }

private:
    std::function<double(double, double)> f_;
};

// The line hands out its point and its direction in one call; this helper keeps the direction and
// Start keeps the point. The direction is returned as it is stored, not scaled to length 1.
std::vector<double> Direction(mv3dstraightlinebaseobject& line) {
    double p[3], d[3];
    line.GetPointAndComponents(&p[0], &p[1], &p[2], &d[0], &d[1], &d[2]);
    return {d[0], d[1], d[2]};
}

std::vector<double> Start(mv3dstraightlinebaseobject& line) {
    double p[3], d[3];
    line.GetPointAndComponents(&p[0], &p[1], &p[2], &d[0], &d[1], &d[2]);
    return {p[0], p[1], p[2]};
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance,
                const char* what) {
    // A wrong size ends this helper before the loop could read past the end of expected. The
    // calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t axis = 0; axis < actual.size(); ++axis) {
        EXPECT_NEAR(actual[axis], expected[axis], tolerance) << what << ", axis " << axis;
    }
}

struct mv3dderivedpage : mv3dtestconstructions {
    mv3dderivedpage() {
        // Each range is 12 long, a length the tangent test uses to work out its step. Radians are
        // needed because the curves below are typed with sin(t) and cos(t).
        page.grid.SetRanges(-6, -6, -6, 6, 6, 6);
        page.grid.angleMode = mvdirectx3dgrid::RADIANS;
    }
    // The surface goes into the page's list, and the caller gets a plain pointer for use as a
    // parent.
    mv3daxisobject* Surface(std::function<double(double, double)> f, int32_t kind = 7) {
        auto* surface = new mv3dtestsurface(std::move(f), kind);
        surface->Set3dGrid(&page.grid);
        list.GetInstance()->Append(surface);
        return surface;
    }
    // A space curve typed as the user types it; the equation stays with
    // the page.
    mv3dparametriccurveexpression* Curve(const char16_t* typed) {
        // The equation owns the expression, so the returned pointer is good for as long as the
        // page lives. The cast gives null if the typed text makes some other kind of expression,
        // which is why the tests check it.
        equations.push_back(BuiltEquation(&page.grid, typed));
        return dynamic_cast<mv3dparametriccurveexpression*>(equations.back()->GetExpression(0));
    }
    // A point held on a curve at t.
    mv3dcursor* PointAt(mv3dparametriccurveexpression* curve, double t) {
        double x, y, z;
        // The curve must be defined at t, since the point takes its position from this call. The
        // parameter is then stored in co-ordinate 3, where the tangent and the vectors look for
        // it.
        EXPECT_EQ(curve->EvaluatePoint(t, &x, &y, &z), 0);
        mv3dcursor* point = Point(x, y, z, curve);
        point->Coordinate(3).SetValue(t);
        return point;
    }
    std::vector<std::unique_ptr<mv3dequation>> equations;
};

class DerivedLines3d : public ::testing::Test {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dderivedpage page;
};

} // namespace

TEST_F(DerivedLines3d, NormalsOfSurfacesAndPlanesPointAwayFromTheSolvedSide) {
    // For z = f(x, y) the normal is (-fx, -fy, 1) divided by its length. The first plane has fx =
    // -1/3 and fy = -1/2, which gives (1/3, 1/2, 1) with length 7/6, so (2/7, 3/7, 6/7). For x = f
    // the +1 moves to x, and the last case shows that y = f has -1 in y.
    struct {
        const char* what;
        std::function<double(double, double)> f;
        int32_t kind;
        std::vector<double> at;
        std::vector<double> normal;
        double tolerance;
    } cases[] = {
        {"the plane 2x + 3y + 6z = 12",
         [](double x, double y) { return (12 - 2 * x - 3 * y) / 6; },
         7,
         {0, 0, 2},
         {2.0 / 7, 3.0 / 7, 6.0 / 7},
         1e-5},
        {"z = x^2 + y^2 at (1, 1, 2)",
         [](double x, double y) { return x * x + y * y; },
         7,
         {1, 1, 2},
         {-2.0 / 3, -2.0 / 3, 1.0 / 3},
         1e-5},
        {"x = y + z, towards +x",
         [](double y, double z) { return y + z; },
         0,
         {0, 0, 0},
         {1 / std::sqrt(3.0), -1 / std::sqrt(3.0), -1 / std::sqrt(3.0)},
         1e-5},
        {"y = 2 for every x and z, towards -y",
         [](double, double) { return 2.0; },
         1,
         {1, 2, 1},
         {0, -1, 0},
         1e-7},
    };
    for (const auto& c : cases) {
        mv3daxisobject* surface = page.Surface(c.f, c.kind);
        mv3dcursor* point = page.Point(c.at[0], c.at[1], c.at[2], surface);
        // The point comes first and the surface second; the line and the vector take the same two
        // parents and must find the same normal.
        auto* line = page.Link(new mv3dnormallineobject(), {point, surface});
        auto* vector = page.Link(new mv3dnormalvectorobject(), {point, surface});
        ExpectNear(Direction(*line), c.normal, c.tolerance, c.what);
        ExpectNear(Direction(*vector), c.normal, c.tolerance, c.what);
        // The start is copied from the point and compared exactly, while the direction comes from
        // samples of the surface and needs a tolerance.
        EXPECT_EQ(Start(*line), c.at) << c.what;
        EXPECT_EQ(line->GetCurveKind(), c.kind) << c.what << ": the surface's kind";
        EXPECT_EQ(vector->GetCurveKind(), c.kind) << c.what;
    }

    // A plane of the page gives its normal exactly.
    mv3dcursor* through = page.Point(0, 0, 2);
    auto* plane = page.Link(new mv3dplaneobject(), {through}, mv3dplaneobject::KIND_TYPED_NORMAL);
    // The typed normal has length 7, and the line takes it at length 1. The plane is recalculated
    // first, so that the new line finds the typed normal in place.
    plane->SetNormal(2, 3, 6);
    plane->Recalculate();
    auto* line = page.Link(new mv3dnormallineobject(), {page.Point(0, 0, 2, plane), plane});
    ExpectNear(Direction(*line), {2.0 / 7, 3.0 / 7, 6.0 / 7}, 1e-6, "a plane of the page");
}

TEST_F(DerivedLines3d, WhereTheSurfaceGivesNoNormalTheLastDirectionStays) {
    // Defined only for x below 1: the point moves to where a sample fails.
    mv3daxisobject* surface = page.Surface([](double x, double y) { return x < 1 ? x + y : std::nan(""); });
    // At the origin the surface is z = x + y, so the normal is (-1, -1, 1) divided by the square
    // root of 3.
    mv3dcursor* point = page.Point(0, 0, 0, surface);
    auto* line = page.Link(new mv3dnormallineobject(), {point, surface});
    auto* vector = page.Link(new mv3dnormalvectorobject(), {point, surface});
    const std::vector<double> before = Direction(*line);
    ExpectNear(before, {-1 / std::sqrt(3.0), -1 / std::sqrt(3.0), 1 / std::sqrt(3.0)}, 1e-5, "defined");

    // At x = 1 the function is already undefined. The point's new place still reaches the line,
    // but no new normal can be found, so both directions must stay exactly as they were.
    point->Coordinate(0).SetValue(1);
    point->RecalculateDependents3d(nullptr, 0);
    EXPECT_EQ(Direction(*line), before);
    EXPECT_EQ(Direction(*vector), before);
    EXPECT_EQ(Start(*line), std::vector<double>({1, 0, 0})) << "the line still runs through its point";

    // A surface of another kind has no rule for its normal.
    mv3daxisobject* parametric = page.Surface([](double, double) { return 0.0; }, mv3dcursor::KIND_SURFACE);
    // Without a rule for this kind the direction is never computed, and the (1, 1, 1) a line is
    // born with remains.
    auto* other = page.Link(new mv3dnormallineobject(), {page.Point(0, 0, 0, parametric), parametric});
    EXPECT_EQ(Direction(*other), std::vector<double>({1, 1, 1})) << "the new line's own direction";
}

TEST_F(DerivedLines3d, TheTangentRunsAlongTheCurve) {
    mv3dparametriccurveexpression* helix = page.Curve(u"x=cos(t),y=sin(t),z=t");
    ASSERT_NE(helix, nullptr);
    auto* tangent = page.Link(new mv3dtangentobject(), {page.PointAt(helix, 0.5), helix});
    const double h = 12.0 / 10000; // the mean of the steps of three ranges of 12
    // The tangent is not scaled to length 1: it is a short chord, about h = 0.0012 times the
    // derivative. The tolerance of 1e-9 also demands that the chord is centred on the point,
    // because one that ran from t to t + h would be off by about h * h / 2 = 7e-7.
    ExpectNear(Direction(*tangent), {-std::sin(0.5) * h, std::cos(0.5) * h, h}, 1e-9, "the chord");
    ExpectNear(Start(*tangent), {std::cos(0.5), std::sin(0.5), 0.5}, 1e-12, "through the point");
    EXPECT_EQ(tangent->GetName(), u"Tangent");

    // Only curves have tangents.
    mv3daxisobject* surface = page.Surface([](double x, double y) { return x + y; });
    // The surface is accepted by Link but cannot supply a tangent, so ComputeLine answers 0 and
    // the starting direction remains.
    auto* none = page.Link(new mv3dtangentobject(), {page.Point(0, 0, 0, surface), surface});
    EXPECT_EQ(none->ComputeLine(), 0);
    EXPECT_EQ(Direction(*none), std::vector<double>({1, 1, 1}));
}

TEST_F(DerivedLines3d, VelocityAndAccelerationOfAHelix) {
    mv3dparametriccurveexpression* helix = page.Curve(u"x=cos(t),y=sin(t),z=t");
    ASSERT_NE(helix, nullptr);
    mv3dcursor* point = page.PointAt(helix, 0);
    // Both vectors have the same class and the same parents; the variant decides between the first
    // and the second derivative.
    auto* velocity = page.Link(new mv3dparametriccurvevectorobject(), {point, helix},
                               mv3dparametriccurvevectorobject::VELOCITY);
    auto* acceleration = page.Link(new mv3dparametriccurvevectorobject(), {point, helix},
                                   mv3dparametriccurvevectorobject::ACCELERATION);
    // At t = 0 the first derivative (-sin t, cos t, 1) is (0, 1, 1) and the second is (-1, 0, 0).
    // Both are found from samples, and the second gets the wider tolerance.
    ExpectNear(Direction(*velocity), {0, 1, 1}, 1e-3, "velocity");
    ExpectNear(Direction(*acceleration), {-1, 0, 0}, 5e-3, "acceleration");
    EXPECT_EQ(velocity->GetName(), u"Velocity Vector");
    EXPECT_EQ(acceleration->GetName(), u"Acceleration Vector");

    // A step of 0 would divide by nothing: the default step stands in.
    auto* options = dynamic_cast<mv3dparametriccurveequationstartupoptions*>(helix->options);
    ASSERT_NE(options, nullptr);
    const std::vector<double> withDefault = Direction(*velocity);
    // The options belong to the curve, so the step stays 0 for the rest of this test. The result
    // must be exactly the earlier one, since the same default step is used for it.
    options->step = 0;
    velocity->Recalculate();
    EXPECT_EQ(Direction(*velocity), withDefault);

    // Moving the point along the curve turns the velocity.
    point->Coordinate(3).SetValue(mvangles::Pi / 2);
    point->RecalculateDependents3d(nullptr, 0);
    ExpectNear(Direction(*velocity), {-1, 0, 1}, 1e-3, "a quarter turn on");
}

TEST_F(DerivedLines3d, WhereTheCurveIsUndefinedTheLastDirectionStays) {
    mv3dparametriccurveexpression* curve = page.Curve(u"x=t,y=sqrt(t),z=0");
    ASSERT_NE(curve, nullptr);
    mv3dcursor* point = page.PointAt(curve, 1);
    auto* tangent = page.Link(new mv3dtangentobject(), {point, curve});
    auto* velocity = page.Link(new mv3dparametriccurvevectorobject(), {point, curve},
                               mv3dparametriccurvevectorobject::VELOCITY);
    // Both directions are kept from t = 1, where the derivative of the square root is 1/2, so that
    // they can be compared exactly after the failure.
    const std::vector<double> chord = Direction(*tangent), rate = Direction(*velocity);
    ExpectNear(rate, {1, 0.5, 0}, 1e-3, "defined");

    point->Coordinate(3).SetValue(0); // the samples before 0 fail
    // A negative result means that a sample failed, unlike the 0 for a missing or unsuitable
    // source. In both cases the direction is left alone.
    EXPECT_LT(tangent->ComputeLine(), 0);
    point->RecalculateDependents3d(nullptr, 0);
    EXPECT_EQ(Direction(*tangent), chord);
    EXPECT_EQ(Direction(*velocity), rate);
}

TEST_F(DerivedLines3d, ALineAlongAVectorFollowsItAndKeepsItsLastDirection) {
    mv3dvectorobject* vector = page.Vector(page.Point(0, 0, 0), 1, 2, 3);
    mv3dcursor* point = page.Point(1, 1, 1);
    auto* line = page.Link(new mv3dlinefromvectorobject(), {point, vector});
    EXPECT_EQ(Direction(*line), std::vector<double>({1, 2, 3}));
    EXPECT_EQ(Start(*line), std::vector<double>({1, 1, 1}));
    EXPECT_EQ(line->GetName(), u"Line from Vector");

    vector->Component(0).SetValue(-2);
    // The vector passes its change on to the line, which was linked as its child. The line takes
    // the components unscaled.
    vector->RecalculateDependents3d(nullptr, 0);
    EXPECT_EQ(Direction(*line), std::vector<double>({-2, 2, 3}));

    // The link has two ends, and both are undone: the vector forgets its child and the line its
    // parent. After that ComputeLine answers 0 and the last direction is kept.
    vector->RemoveChild(line);
    line->RemoveParent(vector, 1);
    EXPECT_EQ(line->GetParent(1), nullptr);
    EXPECT_EQ(line->ComputeLine(), 0);
    EXPECT_EQ(Direction(*line), std::vector<double>({-2, 2, 3}));

    // Anything but a vector is no source.
    auto* onPoint = page.Link(new mv3dlinefromvectorobject(), {point, page.Point(2, 2, 2)});
    // The second parent is refused when it is not a vector, so its place stays empty.
    EXPECT_EQ(onPoint->GetParent(1), nullptr);
}

TEST_F(DerivedLines3d, RecordsKeepTheSourcesAndNothingElse) {
    mv3dcursor* through = page.Point(0, 0, 1);
    auto* plane = page.Link(new mv3dplaneobject(), {through}, mv3dplaneobject::KIND_PERPENDICULAR_TO_Z);
    mv3dcursor* onPlane = page.Point(1, 1, 1, plane);
    mv3dvectorobject* vector = page.Vector(page.Point(0, 0, 0), 1, 2, 3);
    // The three objects are linked in this order because the checks below find them by counting
    // back from the end of the list.
    page.Link(new mv3dlinefromvectorobject(), {onPlane, vector});
    page.Link(new mv3dnormallineobject(), {onPlane, plane});
    page.Link(new mv3dnormalvectorobject(), {onPlane, plane});
    const int count = page.list.GetInstance()->GetCount();
    // Link was given two parents, yet the count is 3, and the record has to bring that empty place
    // back too.
    EXPECT_EQ(dynamic_cast<mv3daxisobject*>(page.list.GetInstance()->GetAt(count - 3))->GetParentCount(), 3)
        << "the lines count an empty third parent";

    mv3daxisobjectlist read{streamableInit};
    ASSERT_EQ(ReadBackList(page.list, read), PS_OK);
    mvdoublelistinstance& objects = *read.GetInstance();
    ASSERT_EQ(objects.GetCount(), count);
    auto* line = dynamic_cast<mv3dlinefromvectorobject*>(objects.GetAt(count - 3));
    auto* normal = dynamic_cast<mv3dnormalvectorobject*>(objects.GetAt(count - 1));
    ASSERT_TRUE(line != nullptr && normal != nullptr);
    // The parents must be the objects of the list that was read, not separate copies, so pointers
    // are compared. The plane is at index 1 because it was made second.
    EXPECT_EQ(line->GetParent(1), objects.GetAt(count - 4)) << "the vector";
    EXPECT_EQ(normal->GetParent(0), line->GetParent(0));
    EXPECT_EQ(normal->GetParent(1), objects.GetAt(1)) << "the plane";
    // The direction is right without any Recalculate, so it comes from the record itself.
    EXPECT_EQ(Direction(*line), std::vector<double>({1, 2, 3}));

    EXPECT_TRUE(WriteRecord(read) == WriteRecord(page.list)) << "the page's bytes again";

    // Here the objects have no parents at all. Type 515 is the one that gets a real variant, 1;
    // the others get -1, and both values must come back.
    for (int32_t typeId : {507, 508, 509, 514, 515}) {
        std::unique_ptr<mv3daxisobject> alone(Create3dObjectOfType(typeId));
        ASSERT_NE(alone, nullptr) << typeId;
        alone->SetConstructionVariant(typeId == 515 ? 1 : -1);
        const std::string bytes = WriteRecord(*alone);
        std::unique_ptr<mv3daxisobject> made(Create3dObjectOfType(typeId));
        ASSERT_EQ(ReadRecord(bytes, *made), PS_OK) << typeId;
        // Comparing as a bool keeps raw bytes out of the message; the type number is printed
        // instead.
        EXPECT_TRUE(WriteRecord(*made) == bytes) << typeId;
        EXPECT_EQ(made->GetConstructionVariant(), alone->GetConstructionVariant());
    }
}

namespace {

// These numbers are sent as they stand, so they have to agree with the ones the page answers to.
constexpr UINT CmTangent = 2311;
constexpr UINT CmLineFromVector = 2383;
constexpr UINT CmVelocityVector = 2389;
constexpr UINT CmAccelerationVector = 2390;
constexpr UINT CmNormalLine = 2507;
constexpr UINT CmNormalVector = 2510;

class DerivedLineCommands3d : public mv3dpagetest {};

} // namespace

TEST_F(DerivedLineCommands3d, EachCommandMakesItsObjectWithoutADialog) {
    mv3dcursor* through = AddPoint(0, 0, 2);
    auto* plane = new mv3dplaneobject();
    plane->SetConstructionVariant(mv3dplaneobject::KIND_PERPENDICULAR_TO_Z);
    // The plane is linked by hand, and a link needs both calls: AddChild on the parent and
    // SetParent on the child. The grid is set before the plane is recalculated, and then the plane
    // joins the scene.
    through->AddChild(plane);
    plane->SetParent(through, 0);
    plane->Set3dGrid(&Scene().grid);
    plane->Recalculate();
    Scene().objects.GetInstance()->Append(plane);
    mv3dcursor* onPlane = AddPoint(1, 1, 2);
    plane->AddChild(onPlane);
    onPlane->SetParent(plane, 0);
    // The state must say that the point is held, in addition to the link to the plane.
    onPlane->state = mv3dcursor::STATE_ON_OBJECT;

    // Only the point is selected. The command finds the plane through the point's parent, as the
    // check on parent 1 shows.
    Select({onPlane});
    Command(CmNormalLine);
    auto* normal = Last<mv3dnormallineobject>(Scene().objects);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(Direction(*normal), std::vector<double>({0, 0, 1}));
    EXPECT_EQ(normal->GetParent(1), plane) << "the object the point is on";

    // Counted before the command, because making a vector also adds a point at its head to the
    // scene's points.
    const int points = Scene().points.GetInstance()->GetCount();
    Select({onPlane});
    Command(CmNormalVector);
    auto* unit = Last<mv3dnormalvectorobject>(Scene().objects);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(Scene().points.GetInstance()->GetCount(), points + 1) << "a head point";
    EXPECT_NE(Last<mv3dvectorcursor>(Scene().points), nullptr);

    mv3dvectorobject* vector = AddVector(1, 0, 0);
    // This command needs two picks, the point to run through and the vector to follow.
    Select({onPlane, vector});
    Command(CmLineFromVector);
    auto* along = Last<mv3dlinefromvectorobject>(Scene().objects);
    ASSERT_NE(along, nullptr);
    EXPECT_EQ(Direction(*along), std::vector<double>({1, 0, 0}));

    // A helix typed on the page, and a point on its branch.
    auto equation = BuiltEquation(&Scene().grid, u"x=cos(t),y=sin(t),z=t");
    auto* helix = dynamic_cast<mv3dparametriccurveexpression*>(equation->GetExpression(0));
    ASSERT_NE(helix, nullptr);
    // The place (1, 0, 0) is where the helix is at t = 0. The point is then linked by hand in the
    // same way as the one on the plane.
    mv3dcursor* onHelix = AddPoint(1, 0, 0);
    helix->AddChild(onHelix);
    onHelix->SetParent(helix, 0);
    onHelix->state = mv3dcursor::STATE_ON_OBJECT;
    // Acceleration comes last on purpose: Last below then finds that vector and not the velocity,
    // which has the same class. The selection is made anew before each command.
    for (UINT command : {CmTangent, CmVelocityVector, CmAccelerationVector}) {
        const int objects = Scene().objects.GetInstance()->GetCount();
        Select({onHelix});
        Command(command);
        EXPECT_EQ(Scene().objects.GetInstance()->GetCount(), objects + 1) << command;
    }
    auto* acceleration = Last<mv3dparametriccurvevectorobject>(Scene().objects);
    ASSERT_NE(acceleration, nullptr);
    // The class alone would not tell the two vector commands apart, so the variant is checked as
    // well.
    EXPECT_EQ(acceleration->GetConstructionVariant(), mv3dparametriccurvevectorobject::ACCELERATION);
    EXPECT_EQ(acceleration->GetParent(1), helix);
}
