// The area's model and computation: its defaults and parents, the four
// methods with their centroids along x and along y, signed differences,
// undefined samples, the polar fan in radians and degrees, limit points,
// the details text, the divisions step and the record.
#include "objects2d/calculus/mvareaobject.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/mvrecordbounds.h"
#include "core/mvstringlocale.h"
#include "tests/objects2d/calculus/mvareatesting.h"

namespace {

constexpr double Close = 5e-6;
constexpr double Pi = 3.141592653589793;

using Area = mvareaobject;

class AreaComputation : public mvareatest {};

TEST_F(AreaComputation, ANewAreaHasItsDefaultsAndFourParents) {
    EXPECT_EQ(area.GetStart(), 0);
    EXPECT_EQ(area.GetEnd(), 1);
    EXPECT_EQ(area.GetDivisions(), 5);
    EXPECT_EQ(area.GetMethod(), Area::METHOD_RECTANGLE_LOWER);
    EXPECT_FALSE(area.ShowsCentroid());
    EXPECT_EQ(area.GetArea(), 0);
    EXPECT_FALSE(area.IsValid());
    EXPECT_EQ(area.GetTypeId(), 237);
    EXPECT_EQ(area.GetCurveKind(), mvaxisobject::CURVE_THETA);
    EXPECT_EQ(area.GetFlags(), mvaxisobject::FLAG_ANIMATABLE | mvaxisobject::FLAG_NO_POINTS);
    EXPECT_EQ(area.GetName(), u"Area");
    EXPECT_EQ(area.GetParentCount(), 4);

    mvfunctioncurve curve([](double x) { return x; });
    mvcursor& point = AddPoint(1, 1);
    area.SetParent(&curve, 0);
    area.SetParent(&point, 3);
    area.SetParent(&curve, 5);
    area.SetParent(&curve, 2); // not a point: no limit point
    EXPECT_EQ(area.GetParent(0), &curve);
    EXPECT_EQ(area.GetParent(1), nullptr);
    EXPECT_EQ(area.GetParent(2), nullptr);
    EXPECT_EQ(area.GetParent(3), &point);
    EXPECT_EQ(area.GetParent(4), nullptr);
    EXPECT_EQ(area.GetParent(-1), nullptr);
    area.RemoveParent(&point, 0);
    EXPECT_EQ(area.GetParent(0), &curve) << "another object at that index";
    area.RemoveParent(&point, 3);
    EXPECT_EQ(area.GetParent(3), nullptr);
    // A parent going away leaves no pointer behind in the area it held.
    mvaxisobjectlist page;
    auto* held = new mvareaobject();
    page.GetInstance()->Append(held);
    {
        mvfunctioncurve going([](double x) { return x; });
        held->SetParent(&going, 1);
        going.AddChild(held);
    }
    EXPECT_EQ(held->GetParent(1), nullptr);
}

// Each method's area and centroid (along x), rounded to five places.
struct mvmethodcase {
    const char* name;
    int32_t method;
    double area;
    double centroidX;
    double centroidY;
};

TEST_F(AreaComputation, TheFourMethodsUnderYEqualsX) {
    mvfunctioncurve line([](double x) { return x; });
    Bound(&line, nullptr, Area::KIND_ALONG_X, 0, 1, 5);
    area.SetShowCentroid(true);
    const mvmethodcase cases[] = {
        {"rectangle (-)", Area::METHOD_RECTANGLE_LOWER, 0.4, 0.7, 0.3},
        {"rectangle (+)", Area::METHOD_RECTANGLE_UPPER, 0.6, 0.633333, 0.366667},
        {"trapezium", Area::METHOD_TRAPEZIUM, 0.5, 0.666667, 0.333333},
        {"Simpson", Area::METHOD_SIMPSON, 0.5, 0.666667, 0.333333},
    };
    for (const mvmethodcase& c : cases) {
        EXPECT_NEAR(Compute(c.method), c.area, Close) << c.name;
        EXPECT_TRUE(area.IsValid()) << c.name;
        EXPECT_NEAR(area.GetCentroid().x, c.centroidX, Close) << c.name;
        EXPECT_NEAR(area.GetCentroid().y, c.centroidY, Close) << c.name;
    }
    // Simpson's rule evaluates 2n + 1 samples, the others n + 1.
    line.evaluations = 0;
    Compute(Area::METHOD_SIMPSON);
    EXPECT_EQ(line.evaluations, 11);
    line.evaluations = 0;
    Compute(Area::METHOD_RECTANGLE_LOWER);
    EXPECT_EQ(line.evaluations, 6);
}

TEST_F(AreaComputation, UnderAParabolaAndBetweenTwoCurves) {
    mvfunctioncurve parabola([](double x) { return x * x; });
    Bound(&parabola, nullptr, Area::KIND_ALONG_X, 0, 1, 5);
    area.SetShowCentroid(true);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_LOWER), 0.24, Close);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_UPPER), 0.44, Close);
    EXPECT_NEAR(Compute(Area::METHOD_TRAPEZIUM), 0.34, Close);
    EXPECT_NEAR(Compute(Area::METHOD_SIMPSON), 1.0 / 3, Close);
    EXPECT_NEAR(area.GetCentroid().x, 0.7525, Close);
    EXPECT_NEAR(area.GetCentroid().y, 0.301667, Close);

    mvfunctioncurve line([](double x) { return x; });
    Bound(&line, &parabola, Area::KIND_ALONG_X, 0, 1, 4);
    for (int32_t method :
         {Area::METHOD_RECTANGLE_LOWER, Area::METHOD_RECTANGLE_UPPER, Area::METHOD_TRAPEZIUM}) {
        EXPECT_NEAR(Compute(method), 0.15625, Close) << method;
    }
    EXPECT_NEAR(Compute(Area::METHOD_SIMPSON), 1.0 / 6, Close);
}

// Strips along y: the curve x = y gives the mirror image of y = x.
TEST_F(AreaComputation, AlongYTheCentroidTurnsOver) {
    mvfunctioncurve line([](double y) { return y; }, mvaxisobject::CURVE_X_OF_Y);
    Bound(&line, nullptr, Area::KIND_ALONG_Y, 0, 1, 5);
    area.SetShowCentroid(true);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_LOWER), 0.4, Close);
    EXPECT_NEAR(area.GetCentroid().x, 0.3, Close);
    EXPECT_NEAR(area.GetCentroid().y, 0.7, Close);
}

// Parts below the axis count negatively; an area of 0 keeps the centroid,
// and an end below the start negates the area.
TEST_F(AreaComputation, SignedDifferencesAndReversedLimits) {
    mvfunctioncurve line([](double x) { return x; });
    Bound(&line, nullptr, Area::KIND_ALONG_X, -1, 1, 4);
    area.SetShowCentroid(true);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_LOWER), -0.5, Close);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_UPPER), 0.5, Close);
    const mvpoint before = area.GetCentroid();
    EXPECT_EQ(Compute(Area::METHOD_TRAPEZIUM), 0);
    EXPECT_EQ(Compute(Area::METHOD_SIMPSON), 0);
    EXPECT_EQ(area.GetCentroid().x, before.x);
    EXPECT_EQ(area.GetCentroid().y, before.y);

    // Going down, each strip's lower end is its right one: the rectangle
    // rules trade places.
    mvfunctioncurve parabola([](double x) { return x * x; });
    Bound(&parabola, nullptr, Area::KIND_ALONG_X, 1, 0, 5);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_LOWER), -0.44, Close);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_UPPER), -0.24, Close);
    EXPECT_NEAR(Compute(Area::METHOD_TRAPEZIUM), -0.34, Close);
    EXPECT_NEAR(Compute(Area::METHOD_SIMPSON), -1.0 / 3, Close);
}

// One undefined sample spoils every method, even the end sample that
// "Rectangle (-)" does not use; the next computation starts valid again.
TEST_F(AreaComputation, AnUndefinedSampleMakesTheResultInvalid) {
    double gap = 1.0;
    mvfunctioncurve curve([&gap](double x) { return std::fabs(x - gap) < 1e-9 ? NAN : x; });
    Bound(&curve, nullptr, Area::KIND_ALONG_X, 0, 1, 5);
    for (int32_t method = 0; method < 4; ++method) {
        Compute(method);
        EXPECT_FALSE(area.IsValid()) << method;
    }
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_LOWER), 0.4, Close) << "the area of that pass is kept";
    std::u16string details(area.GetDetailsText(0).View());
    EXPECT_EQ(details.substr(0, details.find(u'\t') + 1), u"Area: Invalid\t");
    area.SetShowCentroid(true);
    details = area.GetDetailsText(0).View();
    EXPECT_NE(details.find(u"Area: Invalid\tMean (\uF112, \uF11B): Invalid\t"), std::u16string::npos);

    // The first curve failing skips the second; the second failing counts.
    gap = 0.4;
    mvfunctioncurve lower([](double x) { return x > 0.7 ? NAN : 0.0; });
    Bound(&curve, &lower, Area::KIND_ALONG_X, 0, 1, 5);
    lower.evaluations = 0;
    Compute(Area::METHOD_TRAPEZIUM);
    EXPECT_FALSE(area.IsValid());
    EXPECT_EQ(lower.evaluations, 5);
    gap = 2;
    Bound(&curve, nullptr, Area::KIND_ALONG_X, 0, 1, 5);
    Compute(Area::METHOD_TRAPEZIUM);
    EXPECT_TRUE(area.IsValid());
}

// The inscribed fan of r = 1 over a quarter turn, in radians and in
// degrees alike, and of r = 2 over a half turn.
TEST_F(AreaComputation, PolarFans) {
    mvtestpolarcurve unit([](double) { return 1.0; });
    Bound(&unit, nullptr, Area::KIND_POLAR, 0, Pi / 2, 5);
    area.SetShowCentroid(true);
    EXPECT_NEAR(Compute(Area::METHOD_SIMPSON), 0.772542, Close);
    EXPECT_NEAR(area.GetCentroid().x, 0.420920, Close);
    EXPECT_NEAR(area.GetCentroid().y, 0.420920, Close);

    grid.angleUnit = mvgrid::DEGREES;
    area.SetLimits(0, 90);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_LOWER), 0.772542, Close) << "the method does not matter";
    EXPECT_NEAR(area.GetCentroid().x, 0.420920, Close);
    EXPECT_NEAR(area.GetCentroid().y, 0.420920, Close);

    grid.angleUnit = mvgrid::RADIANS;
    mvtestpolarcurve two([](double) { return 2.0; });
    Bound(&two, nullptr, Area::KIND_POLAR, 0, Pi, 4);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_LOWER), 5.656854, Close);
    EXPECT_NEAR(area.GetCentroid().x, 0, Close);
    EXPECT_NEAR(area.GetCentroid().y, 0.804738, Close);

    // A fan needs a polar curve; other kinds compute nothing.
    mvfunctioncurve line([](double x) { return x; });
    Bound(&line, nullptr, Area::KIND_POLAR, 0, 1, 5);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_LOWER), 5.656854, Close) << "the last area stays";
    Bound(&line, nullptr, -1, 0, 1, 5);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_LOWER), 5.656854, Close);
}

// Two limit points give the limits, smaller first, in either order.
TEST_F(AreaComputation, LimitPointsInEitherOrder) {
    mvfunctioncurve line([](double x) { return x; });
    Bound(&line, nullptr, Area::KIND_ALONG_X, 7, 9, 5);
    mvcursor& left = AddPoint(0, 3);
    mvcursor& right = AddPoint(1, -2);
    area.SetParent(&right, 2);
    area.SetParent(&left, 3);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_LOWER), 0.4, Close);
    area.SetParent(&left, 2);
    area.SetParent(&right, 3);
    EXPECT_NEAR(Compute(Area::METHOD_RECTANGLE_LOWER), 0.4, Close);
    // Along y the points' y are the limits.
    mvfunctioncurve across([](double y) { return y; }, mvaxisobject::CURVE_X_OF_Y);
    Bound(&across, nullptr, Area::KIND_ALONG_Y, 7, 9, 5);
    EXPECT_NEAR(Compute(Area::METHOD_TRAPEZIUM), (9.0 - 4.0) / 2, Close);
}

TEST_F(AreaComputation, TheDetailsTextAtThePagesPrecision) {
    mvfunctioncurve parabola([](double x) { return x * x; });
    Bound(&parabola, nullptr, Area::KIND_ALONG_X, 0, 1, 5);
    area.SetShowCentroid(true);
    Compute(Area::METHOD_SIMPSON);
    const std::u16string base(area.mvaxisobject::GetDetailsText(0).View());
    const std::u16string separator(GetListSeparator(LOCALE_USER_DEFAULT).View());
    EXPECT_EQ(std::u16string(area.GetDetailsText(0).View()),
              u"Area: 0.3333\tMean (\uF112, \uF11B): 0.7525" + separator + u" 0.3017\t" + base);
    EXPECT_EQ(std::u16string(area.GetDetailsText(0x2).View()),
              u"0.3333\tMean (\uF112, \uF11B): 0.7525" + separator + u" 0.3017\t" + base);
    area.SetShowCentroid(false);
    EXPECT_EQ(std::u16string(area.GetDetailsText(0).View()), u"Area: 0.3333\t" + base);
    mvfunctioncurve line([](double x) { return x; });
    Bound(&line, nullptr, Area::KIND_ALONG_X, -1, 1, 4);
    area.SetShowCentroid(true);
    Compute(Area::METHOD_TRAPEZIUM);
    EXPECT_EQ(std::u16string(area.GetDetailsText(0).View()), u"Area: 0\t" + base);

    mvareaobject unplaced;
    EXPECT_TRUE(unplaced.GetDetailsText(0).IsEmpty());
}

// A point attached to the area is held at the centroid while it is shown.
TEST_F(AreaComputation, PointsAttachAtTheCentroidOnlyWhileItIsShown) {
    mvfunctioncurve line([](double x) { return x; });
    Bound(&line, nullptr, Area::KIND_ALONG_X, 0, 1, 5);
    area.SetShowCentroid(true);
    Compute(Area::METHOD_RECTANGLE_LOWER);
    EXPECT_EQ(area.GetFlags() & mvaxisobject::FLAG_NO_POINTS, 0u);
    double x = 3;
    double y = 4;
    EXPECT_EQ(area.ConstrainPoint(nullptr, &x, &y, 0), 0);
    EXPECT_NEAR(x, 0.7, Close);
    EXPECT_NEAR(y, 0.3, Close);
    area.SetShowCentroid(false);
    EXPECT_NE(area.GetFlags() & mvaxisobject::FLAG_NO_POINTS, 0u);
    x = 3;
    y = 4;
    EXPECT_EQ(area.ConstrainPoint(nullptr, &x, &y, 0), 0);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

TEST_F(AreaComputation, TheDivisionsStepStopsAtOneAndAThousand) {
    mvfunctioncurve line([](double x) { return x; });
    Bound(&line, nullptr, Area::KIND_ALONG_X, 0, 1, 999);
    area.ChangeDivisions(dc_.get(), Area::DIVISIONS_UP, 0);
    EXPECT_EQ(area.GetDivisions(), 1000);
    EXPECT_TRUE(area.IsValid()) << "recalculated";
    area.ChangeDivisions(dc_.get(), Area::DIVISIONS_UP, 0);
    EXPECT_EQ(area.GetDivisions(), 1000);
    area.ChangeDivisions(dc_.get(), Area::DIVISIONS_SET, 2);
    area.ChangeDivisions(dc_.get(), Area::DIVISIONS_DOWN, 0);
    EXPECT_EQ(area.GetDivisions(), 1);
    EXPECT_NEAR(area.GetArea(), 0, Close);
    area.ChangeDivisions(dc_.get(), Area::DIVISIONS_DOWN, 0);
    EXPECT_EQ(area.GetDivisions(), 1);
    area.ChangeDivisions(dc_.get(), 7, 0);
    EXPECT_EQ(area.GetDivisions(), 1);
}

// The record keeps every stored field and is written again byte for byte;
// a damaged divisions count below 1 is held to 1, one above 1000 fails.
TEST_F(AreaComputation, TheRecordRoundTrips) {
    area.SetConstructionVariant(Area::KIND_ALONG_Y);
    area.SetMethod(Area::METHOD_SIMPSON);
    area.SetLimits(-2.5, 3.25);
    area.SetDivisions(17);
    area.SetShowCentroid(true);
    mvfunctioncurve line([](double y) { return y + 1; }, mvaxisobject::CURVE_X_OF_Y);
    area.SetParent(&line, 0);
    area.Recalculate();
    area.SetParent(nullptr, 0);
    const std::string body = RecordBody(area);

    mvareaobject read(streamableInit);
    ASSERT_EQ(ReadRecordBody(body, 1, read), PS_OK);
    EXPECT_EQ(read.GetConstructionVariant(), Area::KIND_ALONG_Y);
    EXPECT_EQ(read.GetMethod(), Area::METHOD_SIMPSON);
    EXPECT_EQ(read.GetStart(), -2.5);
    EXPECT_EQ(read.GetEnd(), 3.25);
    EXPECT_EQ(read.GetDivisions(), 17);
    EXPECT_EQ(read.GetArea(), area.GetArea());
    EXPECT_TRUE(read.ShowsCentroid());
    EXPECT_EQ(read.GetCentroid().x, area.GetCentroid().x);
    EXPECT_EQ(read.GetCentroid().y, area.GetCentroid().y);
    EXPECT_FALSE(read.IsValid()) << "not stored";
    EXPECT_EQ(RecordBody(read), body);

    mvareaobject other(streamableInit);
    EXPECT_EQ(ReadRecordBody(body, 2, other), PS_UNKNOWN_VERSION);

    // The divisions word follows the base part (its version word and
    // record), the method and the two limits.
    const size_t divisionsAt = 4 + RecordBody<mvaxisobject>(area).size() + 4 + 8 + 8;
    for (const auto& [stored, held] :
         {std::pair<uint32_t, int32_t>{0, 1}, {0x80000000u, 1}, {0x7FFFFFFFu, 0}, {1001, 0}, {1000, 1000}}) {
        std::string damaged = body;
        PutWord(damaged, divisionsAt, stored);
        mvareaobject heldArea(streamableInit);
        ASSERT_EQ(ReadRecordBody(damaged, 1, heldArea), held == 0 ? MV_BEYOND_RECORD_BOUND : int{PS_OK})
            << stored;
        if (held != 0) {
            EXPECT_EQ(heldArea.GetDivisions(), held) << stored;
        }
    }
    // A cut record fails.
    mvareaobject cut(streamableInit);
    EXPECT_NE(ReadRecordBody(body.substr(0, body.size() - 3), 1, cut), PS_OK);
}

} // namespace
