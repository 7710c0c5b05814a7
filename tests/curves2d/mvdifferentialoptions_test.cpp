// The start-up options of differential equations: defaults, the point-set
// text both ways, the gradients of second-order start points, the records
// (with the older first-order record and held iteration counts).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/mvequationstring.h"
#include "core/mvrecordbounds.h"
#include "curves2d/mvfirstorderdestartupoptions.h"
#include "curves2d/mvsecondorderdestartupoptions.h"
#include "platform/win/locale.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

// Copies the start points out through the count and the index, in stored order, so that a whole
// list can be compared at once.
std::vector<mvpoint> Points(const mvdestartupoptions& options) {
    std::vector<mvpoint> points;
    for (int i = 0; i < options.GetStartPointCount(); ++i) {
        points.push_back(options.GetStartPoint(i));
    }
    return points;
}

// The point-set text as the dialog hands it over: in internal form.
mvstring Internal(const char16_t* typed) {
    // The braces matter: with round brackets this would declare a function taking a parameter
    // named typed, not a variable.
    mvequationstring text{mvstring(typed)};
    text.ToInternalForm();
    return text.GetInternalForm();
}

TEST(DifferentialOptions, Defaults) {
    const mvfirstorderdestartupoptions first;
    EXPECT_EQ(first.flags, 15);
    EXPECT_TRUE(first.ShowsSlopeField());
    EXPECT_EQ(first.iterations, 1000);
    EXPECT_EQ(first.xStep, 0.1);
    EXPECT_EQ(first.startPointMode, mvdestartupoptions::MODE_MANUAL);
    EXPECT_EQ(first.GetStartPointCount(), 0);

    // The expected gradient text is written with commas, so the locale is fixed before the
    // second-order options are constructed. Under a locale with ";" as list separator the expected
    // text would not fit.
    const mvscopedlocale english(0x0409);
    const mvsecondorderdestartupoptions second;
    EXPECT_EQ(second.flags, 5);
    EXPECT_EQ(second.step, 0.1);
    EXPECT_EQ(second.gradientText, u"-2, -1, 0, 1, 2");

    // An integral function starts without the slope field.
    mvfirstorderdestartupoptions integral;
    integral.TakeEquationSettings(33, 4, nullptr);
    EXPECT_FALSE(integral.ShowsSlopeField());
}

TEST(DifferentialOptions, PointSetTextGivesStartPoints) {
    const mvscopedlocale english(0x0409);
    struct {
        const char16_t* text;
        std::vector<mvpoint> points;
    } const cases[] = {
        {u"1\t2\r\n3\t4", {{1, 2, 0}, {3, 4, 0}}},
        {u"pi\t0", {{M_PI, 0, 0}}},
        {u"a\t1", {{0, 1, 0}}},       // no constant a: 0
        {u"1 + 1\t2*3", {{2, 6, 0}}}, // spaces go, formulas evaluate
        {u"1\t2\r\n", {{1, 2, 0}}},   // a last line break adds nothing
        {u"", {}},
        {u"5", {}},               // no TAB: no entry
        {u"1/0\t2", {{0, 2, 0}}}, // no value: 0
        {u"\t\t", {{0, 0, 0}}},   // the second entry starts past the end
    };
    for (const auto& c : cases) {
        mvfirstorderdestartupoptions options;
        // The mode has to be set before the text is parsed, because a new object starts in
        // MODE_MANUAL, where parsing reads nothing.
        options.startPointMode = mvdestartupoptions::MODE_POINT_SET;
        options.ParseStartPoints(Internal(c.text));
        const std::vector<mvpoint> points = Points(options);
        // This must stop the test on a mismatch, since the loop below indexes c.points by the size
        // of the parsed list.
        ASSERT_EQ(points.size(), c.points.size()) << std::string(c.text, c.text + 0);
        for (size_t i = 0; i < points.size(); ++i) {
            // x gets a tolerance because one case evaluates pi. The y values are whole numbers and
            // are compared exactly. A first-order start point has no gradient, so its z stays 0.
            EXPECT_NEAR(points[i].x, c.points[i].x, 1e-9);
            EXPECT_EQ(points[i].y, c.points[i].y);
            EXPECT_EQ(points[i].z, 0);
        }
    }
    // Another mode empties the list and reads nothing.
    mvfirstorderdestartupoptions manual;
    // A point is put in first so that a count of 0 shows the old list was cleared, and not merely
    // that the text was ignored.
    manual.AppendStartPoint(mvpoint(1, 1, 0));
    manual.ParseStartPoints(Internal(u"1\t2"));
    EXPECT_EQ(manual.GetStartPointCount(), 0);
}

TEST(DifferentialOptions, StartPointsTextListsEachPlaceOnce) {
    const mvscopedlocale english(0x0409);
    mvsecondorderdestartupoptions options;
    EXPECT_EQ(options.GetStartPointsText(), u"");
    for (const mvpoint& point :
         {mvpoint(1, 2, -1), mvpoint(1, 2, 1), mvpoint(0.5, -3, 0), mvpoint(1, 2, 0)}) {
        options.AppendStartPoint(point);
    }
    // Only neighbours at the same x and y are merged. (1, 2, -1) and (1, 2, 1) follow each other
    // and give one line; the last (1, 2, 0) comes after (0.5, -3) and so gets a line of its own
    // again. z is not written.
    EXPECT_EQ(options.GetStartPointsText(), u"1\t2\r\n0.5\t-3\r\n1\t2");
}

TEST(DifferentialOptions, SecondOrderStartPointsTakeEveryGradient) {
    const mvscopedlocale german(0x0407); // list separator ";", decimal ","
    mvsecondorderdestartupoptions options;
    options.startPointMode = mvdestartupoptions::MODE_POINT_SET;
    // With this flag each place in the text becomes one start point per gradient, so the flag and
    // the gradient text must both be set before parsing.
    options.flags |= mvsecondorderdestartupoptions::FLAG_MULTIPLE;
    options.gradientText = mvstring(u"-1; 1");
    options.ParseStartPoints(Internal(u"1\t2\r\n3\t"));
    // Parsing the start points reads the gradients too: the text comes back without its space, and
    // the count is 2 in place of the five default gradients.
    EXPECT_EQ(options.gradientText, u"-1;1");
    ASSERT_EQ(options.GetGradientCount(), 2);
    // The second entry lacks its y: the last one stays.
    const std::vector<mvpoint> points = Points(options);
    // Two places times two gradients give four points, ordered by place first and by gradient
    // within a place.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], mvpoint(1, 2, -1));
    EXPECT_EQ(points[1], mvpoint(1, 2, 1));
    EXPECT_EQ(points[2], mvpoint(3, 2, -1));
    EXPECT_EQ(points[3], mvpoint(3, 2, 1));
    EXPECT_EQ(options.GetStartPointsText(), u"1\t2\r\n3\t2");
    // A click adds one point a gradient; with Single, one at its gradient.
    EXPECT_EQ(options.AddStartPoints(0, 0), 2);
    options.flags &= ~mvsecondorderdestartupoptions::FLAG_MULTIPLE;
    options.singleGradient = 0.5;
    EXPECT_EQ(options.AddStartPoints(4, 4), 1);
    EXPECT_EQ(options.GetStartPoint(options.GetStartPointCount() - 1), mvpoint(4, 4, 0.5));
}

TEST(DifferentialOptions, FirstOrderRecordRoundTripsAndHoldsIterations) {
    mvfirstorderdestartupoptions written;
    written.startPointMode = mvdestartupoptions::MODE_POINT_SET;
    written.AppendStartPoint(mvpoint(1, 2, 0));
    // The steps, iterations and flags differ from their defaults (0.1 for xStep, 1000, 15), so a
    // field that was not read back would show.
    written.xStep = 0.25;
    written.yStep = 0.5;
    written.iterations = 300;
    written.flags = 6;
    const std::string bytes = Record(written);
    mvfirstorderdestartupoptions read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, 2, read), PS_OK);
    // Writing the read object again and comparing the bytes covers each stored field, including
    // those without a check of their own here.
    EXPECT_EQ(Record(read), bytes);
    EXPECT_EQ(read.iterations, 300);
    EXPECT_EQ(Points(read), Points(written));

    // Version 1 has no iterations word: they stay 1000.
    const size_t end = bytes.size();
    // Builds the older layout by cutting out the four bytes that stand before the last four. A
    // record of 100 bytes would keep bytes 0 to 91 and 96 to 99. The checks on flags and yStep
    // show that the other fields are still read from their right places.
    std::string older = bytes.substr(0, end - 8) + bytes.substr(end - 4);
    mvfirstorderdestartupoptions old(streamableInit);
    ASSERT_EQ(ReadRecord(older, 1, old), PS_OK);
    EXPECT_EQ(old.iterations, 1000);
    EXPECT_EQ(old.flags, 6);
    EXPECT_EQ(old.yStep, 0.5);

    // A stored count below 0 is held to 0; above 10000 it fails the read.
    for (const auto& [stored, held] : {std::pair{-5, 0}, {7, 7}}) {
        mvfirstorderdestartupoptions options;
        options.iterations = stored;
        mvfirstorderdestartupoptions back(streamableInit);
        ASSERT_EQ(ReadRecord(Record(options), 2, back), PS_OK);
        EXPECT_EQ(back.iterations, held) << stored;
    }
    mvfirstorderdestartupoptions beyond;
    beyond.iterations = 20000;
    mvfirstorderdestartupoptions refused(streamableInit);
    EXPECT_EQ(ReadRecord(Record(beyond), 2, refused), MV_BEYOND_RECORD_BOUND);
    // Neither NaN nor 1e300 has a defined conversion to int, so the limits have to be applied to
    // the floating-point value first.
    EXPECT_EQ(mvfirstorderdestartupoptions::HeldIterations(std::nan("")), 0);
    EXPECT_EQ(mvfirstorderdestartupoptions::HeldIterations(1e300), 10000);
    mvfirstorderdestartupoptions other(streamableInit);
    EXPECT_EQ(ReadRecord(bytes, 3, other), PS_UNKNOWN_VERSION);
    // Each proper prefix of the record, from no bytes up to one byte short, must be refused. A
    // fresh object is used each time so that no earlier read can help.
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvfirstorderdestartupoptions cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), 2, cut), PS_OK) << length;
    }
}

TEST(DifferentialOptions, SecondOrderRecordRoundTrips) {
    const mvscopedlocale english(0x0409);
    mvsecondorderdestartupoptions written;
    written.flags = mvsecondorderdestartupoptions::FLAG_MULTIPLE | 2;
    written.gradientText = mvstring(u"3, 4");
    // AddStartPoints takes its gradients from the parsed list, so a changed text must be parsed
    // first. The place (1, 1) then gives (1, 1, 3) and (1, 1, 4).
    written.ParseGradients();
    written.AddStartPoints(1, 1);
    written.step = 0.05;
    written.singleGradient = -2;
    written.scratchX = 7;
    const std::string bytes = Record(written);
    // The same bytes are read under both version numbers, so the two versions share one layout for
    // these options.
    for (const uint32_t version : {1u, 2u}) {
        mvsecondorderdestartupoptions read(streamableInit);
        ASSERT_EQ(ReadRecord(bytes, version, read), PS_OK);
        EXPECT_EQ(Record(read), bytes);
        EXPECT_EQ(read.GetGradientCount(), 2);
        EXPECT_EQ(read.GetStartPoint(1), mvpoint(1, 1, 4));
        EXPECT_EQ(read.gradientText, u"3,4");
    }
    // As with the first-order record, a record cut short at any length has to fail rather than
    // leave fields half read.
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvsecondorderdestartupoptions cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), 2, cut), PS_OK) << length;
    }
}

} // namespace
