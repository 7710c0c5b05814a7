/*
 * Finds the crossings of pairs of lines, circles and function curves and compares them with points
 * worked out by hand. The usual path is to set the two curves as parents 0 and 1, call
 * Recalculate, and then read the count and the points by index. The solver may swap its parents on
 * the way, so a slot need not hold what was put there. The same results then feed the snapping,
 * the details text and the stored records, whose version 1 and version 2 layouts are both read
 * back. The curves belong to the tests, which keep them alive while the solver uses them.
 */
#include "expressions/mvintersectionsolverobject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "core/mvstringlocale.h"
#include "expressions/mvsolverresults.h"
#include "tests/expressions/mvsolvertesting.h"

namespace {

// Any non-null snap record: the object only needs one to be given.
mvgridsnap* const Snap = reinterpret_cast<mvgridsnap*>(0x10);

// The factories build fresh curves for a case. A count of -1 stands for identical curves, and
// coordinates beyond the count are zero fillers that are not compared.
struct mvintersectioncase {
    const char* name;
    std::function<mvaxisobject*()> first;
    std::function<mvaxisobject*()> second;
    int count;
    double x0, y0, x1, y1;
};

TEST(IntersectionSolver, LinesAndCircles) {
    const double half = std::sqrt(0.5);
    const double h = std::sqrt(3.0) / 2;
    // Points are compared by index, so their order is part of the expectation. Unit circles with
    // centres 1 apart meet at x = 0.5, y = ±sqrt(1 - 0.25), upper point first. Circles touch when
    // the centre distance equals the sum of the radii (3 = 1 + 2) or their difference (1 = 2 - 1).
    const mvintersectioncase cases[] = {
        {"circles 1 apart", [] { return new mvtestcircle(0, 0, 1); },
         [] { return new mvtestcircle(1, 0, 1); }, 2, 0.5, h, 0.5, -h},
        {"y=x through the unit circle", [] { return new mvtestline(1, 0); },
         [] { return new mvtestcircle(0, 0, 1); }, 2, -half, -half, half, half},
        {"x=0 through the unit circle", [] { return new mvtestline(0, 0, mvaxisobject::CURVE_X_OF_Y); },
         [] { return new mvtestcircle(0, 0, 1); }, 2, 0, -1, 0, 1},
        {"tangent y=1", [] { return new mvtestline(0, 1); }, [] { return new mvtestcircle(0, 0, 1); }, 1, 0,
         1, 0, 0},
        {"line missing the circle", [] { return new mvtestline(0, 3); },
         [] { return new mvtestcircle(0, 0, 1); }, 0, 0, 0, 0, 0},
        {"circles touching outside", [] { return new mvtestcircle(0, 0, 1); },
         [] { return new mvtestcircle(3, 0, 2); }, 1, 1, 0, 0, 0},
        {"circles touching inside", [] { return new mvtestcircle(0, 0, 2); },
         [] { return new mvtestcircle(1, 0, 1); }, 1, 2, 0, 0, 0},
        {"circles apart", [] { return new mvtestcircle(0, 0, 1); }, [] { return new mvtestcircle(5, 0, 1); },
         0, 0, 0, 0, 0},
        {"the same circle", [] { return new mvtestcircle(1, 1, 2); },
         [] { return new mvtestcircle(1, 1, 2); }, -1, 0, 0, 0, 0},
    };
    for (const mvintersectioncase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the solver, so the curves are destroyed after it and its parent pointers
        // stay valid.
        std::unique_ptr<mvaxisobject> first(c.first());
        std::unique_ptr<mvaxisobject> second(c.second());
        mvintersectionsolverobject solver;
        solver.SetParent(first.get(), 0);
        solver.SetParent(second.get(), 1);
        solver.Recalculate();
        ASSERT_EQ(solver.GetResultCount(), c.count);
        if (c.count >= 1) {
            EXPECT_NEAR(solver.GetResult(0).x, c.x0, 1e-5);
            EXPECT_NEAR(solver.GetResult(0).y, c.y0, 1e-5);
        }
        if (c.count == 2) {
            EXPECT_NEAR(solver.GetResult(1).x, c.x1, 1e-5);
            EXPECT_NEAR(solver.GetResult(1).y, c.y1, 1e-5);
        }
        // Set anew for each case because ConstrainPoint moves the point through these pointers.
        double x = 0.4;
        double y = -0.9;
        // Both 0 and -1 leave nothing to snap to and give MV_UNDEFINED.
        EXPECT_EQ(solver.ConstrainPoint(Snap, &x, &y, 0), c.count > 0 ? 0 : MV_UNDEFINED);
    }
}

TEST(IntersectionSolver, CircleBeforeLineIsSwapped) {
    mvtestcircle circle(0, 0, 1);
    mvtestline line(0, 0);
    mvintersectionsolverobject solver;
    solver.SetParent(&circle, 0);
    solver.SetParent(&line, 1);
    solver.Recalculate();
    // The line has moved to slot 0 although it was set in slot 1. Code that sets a parent again
    // after this must go by the new order.
    EXPECT_EQ(solver.GetParent(0), &line);
    EXPECT_EQ(solver.GetParent(1), &circle);
    EXPECT_EQ(solver.GetParent(2), nullptr);
    ASSERT_EQ(solver.GetResultCount(), 2);
    // The order of the points follows the line from left to right, as if the line had been given
    // first.
    EXPECT_NEAR(solver.GetResult(0).x, -1, 1e-6);
}

TEST(IntersectionSolver, FunctionAndVerticalLine) {
    mvfunctioncurve square([](double x) { return x * x; });
    mvtestline vertical(0, 1.5, mvaxisobject::CURVE_X_OF_Y);
    vertical.SetFlags(0); // only its value x = 1.5
    mvintersectionsolverobject solver;
    solver.SetParent(&square, 0);
    solver.SetParent(&vertical, 1);
    solver.Recalculate();
    EXPECT_EQ(solver.GetParent(0), &vertical);
    ASSERT_EQ(solver.GetResultCount(), 1);
    EXPECT_DOUBLE_EQ(solver.GetResult(0).x, 1.5);
    EXPECT_DOUBLE_EQ(solver.GetResult(0).y, 2.25);

    // A failing evaluation keeps what was found before.
    mvfunctioncurve broken([](double) { return std::nan(""); });
    // After the swap the square sits in slot 1, so this replaces the function and leaves the
    // vertical line in slot 0.
    solver.SetParent(&broken, 1);
    solver.Recalculate();
    EXPECT_EQ(solver.GetResultCount(), 1);
    EXPECT_DOUBLE_EQ(solver.GetResult(0).y, 2.25);
}

TEST(IntersectionSolver, SnapsToTheNearestResult) {
    mvtestcircle a(0, 0, 1);
    mvtestcircle b(1, 0, 1);
    mvintersectionsolverobject solver;
    solver.SetParent(&a, 0);
    solver.SetParent(&b, 1);
    solver.Recalculate();
    double x = 0.4;
    double y = -0.9;
    // Without a snap record nothing is snapped, even though two results exist.
    EXPECT_EQ(solver.ConstrainPoint(nullptr, &x, &y, 0), MV_UNDEFINED);
    // The point (0.4, -0.9) is about 0.11 from the lower crossing and about 1.77 from the upper
    // one, so the lower one wins.
    ASSERT_EQ(solver.ConstrainPoint(Snap, &x, &y, 0), 0);
    EXPECT_NEAR(x, 0.5, 1e-6);
    EXPECT_NEAR(y, -std::sqrt(3.0) / 2, 1e-6);
}

TEST(IntersectionSolver, RecordRoundTripAndCorruptCounts) {
    mvtestcircle a(0, 0, 1);
    mvtestcircle b(1, 0, 1);
    mvintersectionsolverobject solver;
    solver.SetParent(&a, 0);
    solver.SetParent(&b, 1);
    solver.Recalculate();
    // The test curves are not streamable: store the results alone.
    solver.SetParent(nullptr, 0);
    // Clearing the parents must leave the results alone, as they are compared with the read copy
    // below.
    solver.SetParent(nullptr, 1);
    mvintersectionsolverobject read{streamableInit};
    ASSERT_EQ(ReadRecordBody(RecordBody(solver), 2, read), PS_OK);
    ASSERT_EQ(read.GetResultCount(), 2);
    EXPECT_EQ(read.GetResult(0), solver.GetResult(0));
    EXPECT_EQ(read.GetResult(1), solver.GetResult(1));

    // The count is the last word of a record without results.
    mvintersectionsolverobject empty;
    std::string body = RecordBody(empty);
    // At most two points fit. The negative case is -2 because -1 is a valid count, the one for
    // identical circles.
    for (uint32_t count : {3u, 0x7fffffffu, static_cast<uint32_t>(-2)}) {
        PutWord(body, body.size() - 4, count);
        mvintersectionsolverobject corrupt{streamableInit};
        EXPECT_EQ(ReadRecordBody(body, 2, corrupt), MV_BAD_SOLVER_RECORD) << count;
        EXPECT_EQ(corrupt.GetResultCount(), 0);
    }
    // The body still carries the bad count from the loop, so the version has to be refused before
    // the count is looked at.
    EXPECT_EQ(ReadRecordBody(body, 3, read), PS_UNKNOWN_VERSION);
}

TEST(IntersectionSolver, DetailsListTheResults) {
    mvgrid grid;
    SetRange(grid, -6, 6);
    mvtestcircle a(0, 0, 1);
    mvtestcircle b(1, 0, 1);
    mvintersectionsolverobject solver;
    EXPECT_EQ(solver.GetDetailsText(0).View(), u"");
    solver.SetAxis(&grid);
    solver.SetParent(&a, 0);
    solver.SetParent(&b, 1);
    solver.Recalculate();
    const std::u16string details(solver.GetDetailsText(2).View());
    // The separator comes from the user's locale, so the expected text is built with it instead of
    // a fixed comma.
    const std::u16string sep(GetListSeparator(LOCALE_USER_DEFAULT).View());
    // Only the part before the first tab is compared.
    EXPECT_EQ(details.substr(0, details.find(u'\t')), u"0.5" + sep + u" 0.866 and 0.5" + sep + u" -0.866");
}

} // namespace

namespace {

TEST(IntersectionSolver, VersionOneKeepsOnePointAndNoCount) {
    mvtestline tangent(0, 1);
    mvtestcircle circle(0, 0, 1);
    mvintersectionsolverobject found;
    found.SetParent(&tangent, 0);
    found.SetParent(&circle, 1);
    found.Recalculate();
    // The tail cut from this record below must be exactly one point, which the tangent provides.
    ASSERT_EQ(found.GetResultCount(), 1);
    found.SetParent(nullptr, 0);
    found.SetParent(nullptr, 1);
    // Version 2 is the base part, the count, then the points; version 1 the
    // base part and one point.
    const std::string withoutResults = RecordBody(mvintersectionsolverobject());
    const std::string withOne = RecordBody(found);
    // Drops the four-byte count from the end, which leaves the base part.
    const std::string base = withoutResults.substr(0, withoutResults.size() - 4);
    // The two records agree in length up to and including the count, so what follows that length
    // in the second one is the point alone.
    const std::string versionOne = base + withOne.substr(withoutResults.size());
    mvintersectionsolverobject read{streamableInit};
    ASSERT_EQ(ReadRecordBody(versionOne, 1, read), PS_OK);
    // The count stays 0 after a version 1 read, yet the point can be fetched at index 0.
    EXPECT_EQ(read.GetResultCount(), 0);
    EXPECT_EQ(read.GetResult(0), found.GetResult(0));
}

TEST(IntersectionSolver, PointParameterIsTheAngleOnTheCircle) {
    mvgrid grid;
    SetRange(grid, -6, 6);
    mvtestline line(0, 2);
    mvtestcircle circle(1, 1, 1);
    mvintersectionsolverobject solver;
    solver.SetParent(&line, 0);
    solver.SetParent(&circle, 1);
    // The point (1, 2) is the top of the circle around (1, 1) with radius 1, hence the angle pi/2.
    // The angle starts at -1 so that an untouched value cannot pass.
    double x = 1;
    double y = 2;
    double angle = -1;
    EXPECT_EQ(solver.GetPointParameter(nullptr, &x, &y, &angle, 0), MV_UNDEFINED); // no grid
    solver.SetAxis(&grid);
    ASSERT_EQ(solver.GetPointParameter(nullptr, &x, &y, &angle, 0), 0);
    EXPECT_NEAR(angle, std::numbers::pi / 2, 1e-9); // the grid works with a ten-digit pi
    mvtestline other(1, 0);
    solver.SetParent(&other, 1);
    EXPECT_EQ(solver.GetPointParameter(nullptr, &x, &y, &angle, 0), MV_UNDEFINED); // no circle
}

} // namespace
