// The page grid: ticks and number spacing, axis positions, the world to
// logical mapping at its limits, layout in a client area, clipping, axis
// hits, coordinate texts, polar conversion, equal scaling and the record in
// every version a page file may hold.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TRegion.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvscenes2dresults.h"
#include "tests/scenes2d/mvpagewindowtesting.h"

namespace {

// Checks the grid's computed values: ticks, axis positions, world to logical mapping, texts,
// layout and stored records. Grids reach the tests in two ways. GridWithRanges sets the public
// ranges on a new grid and has the axis positions and ticks worked out again, while GridRecord
// builds the bytes of a stored grid that ReadGrid loads, which also sets a plot rectangle without
// a device context. Tests that need font sizes or pixels use the GridLayout fixture and call
// Layout before they look at the plot rectangle or the scales.
mvgrid GridWithRanges(double xMin, double xMax, double yMin, double yMax, uint32_t extraOptions = 0) {
    mvgrid grid;
    grid.xMin = xMin;
    grid.xMax = xMax;
    grid.yMin = yMin;
    grid.yMax = yMax;
    grid.options |= extraOptions;
    grid.UpdateAxisPositions();
    grid.ComputeTicks();
    return grid;
}

// The sides here are the constructor's own. Once UpdateAxisPositions has run on a range around 0
// they are 0 for x and 2 for y, as the OriginInside case of GridAxes expects, so a grid whose
// ranges are set by hand needs that call. The world size of a pixel stays 0 until a layout or a
// record supplies it.
TEST(Grid, NewGridDefaults) {
    const mvgrid grid;
    EXPECT_EQ(grid.xMin, 0.0);
    EXPECT_EQ(grid.yMin, 0.0);
    EXPECT_EQ(grid.xMax, 1.0);
    EXPECT_EQ(grid.yMax, 1.0);
    EXPECT_EQ(grid.options, 461u);
    EXPECT_EQ(grid.GetRangeState(), 14u);
    EXPECT_EQ(grid.GetXAxisSide(), 2);
    EXPECT_EQ(grid.GetYAxisSide(), 0);
    EXPECT_EQ(grid.precision, 4);
    EXPECT_EQ(grid.angleUnit, 0);
    EXPECT_EQ(grid.xTickStep, 1.0);
    EXPECT_EQ(grid.yNumberStep, 1.0);
    EXPECT_EQ(grid.GetXPixelWorld(), 0.0);
    EXPECT_EQ(grid.drawOptions.gridLineColour, TColor(192, 192, 192));
    EXPECT_EQ(grid.drawOptions.backgroundColour, TColor(255, 255, 255));
    // A grid built for reading takes the draw options' own defaults.
    EXPECT_EQ(mvgrid(streamableInit).drawOptions.gridLineColour, TColor(194, 194, 194));
}

// One x range with the ticks and numbers it must give. The extra options are added to a new grid's
// defaults, which already choose both steps automatically. A row may number fewer places than it
// ticks: -6 to 6 has 13 ticks at a step of 1 but is numbered by 2.
struct mvtickcase {
    const char* name;
    double minimum;
    double maximum;
    uint32_t extraOptions;
    double step;
    double firstTick;
    int count;
    double numberStep;
    double firstNumber;
    double lastNumber;
};

class GridTicks : public ::testing::TestWithParam<mvtickcase> {};

// The step is compared within 1e-12, yet the 0.7853981635 of the pi row lies about 1e-10 from
// pi/4, so the grid must step by that rounded decimal and not by the exact quotient. Eight such
// steps give 6.283185308, slightly more than 2 pi, and the tick there still has to count as the
// ninth.
TEST_P(GridTicks, StepsCountsAndNumbersOfTheXAxis) {
    const mvtickcase& c = GetParam();
    const mvgrid grid = GridWithRanges(c.minimum, c.maximum, -1, 1, c.extraOptions);
    EXPECT_NEAR(grid.xTickStep, c.step, 1e-12);
    EXPECT_NEAR(grid.GetFirstXTick(), c.firstTick, 1e-12);
    EXPECT_EQ(grid.GetXTickCount(), c.count);
    EXPECT_NEAR(grid.xNumberStep, c.numberStep, 1e-9);
    EXPECT_NEAR(grid.GetFirstXNumber(), c.firstNumber, 1e-9);
    EXPECT_NEAR(grid.GetLastXNumber(), c.lastNumber, 1e-9);
}

// In the row from 3.5 to 7.5 the first tick is 4, the first multiple of the step inside the range,
// which leaves 4, 5, 6 and 7. For 0 to 100 pi, about 314.16, the pi option is on but the ticks are
// the plain 0, 100, 200 and 300. The row names become parts of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ranges, GridTicks,
    ::testing::Values(mvtickcase{"Degrees", 0, 90, 0, 45, 0, 3, 45, 0, 90},
                      mvtickcase{"SixEachWay", -6, 6, 0, 1, -6, 13, 2, -6, 6},
                      mvtickcase{"FourEachWay", -4, 4, 0, 1, -4, 9, 1, -4, 4},
                      mvtickcase{"TenEachWay", -10, 10, 0, 1, -10, 21, 5, -10, 10},
                      mvtickcase{"ZeroOutsideCountsFromTheFirstWholeTick", 3.5, 7.5, 0, 1, 4, 4, 1, 4, 7},
                      mvtickcase{"FullTurnInPi", 0, 2 * std::numbers::pi, mvgrid::OPTION_X_IN_PI,
                                 0.7853981635, 0, 9, 1.570796327, 0, 6.283185308},
                      mvtickcase{"PiOptionOutsideItsRangesIsIgnored", 0, 100 * std::numbers::pi,
                                 mvgrid::OPTION_X_IN_PI, 100, 0, 4, 100, 0, 300},
                      mvtickcase{"HundredsStepInTens", 0, 100, 0, 10, 0, 11, 10, 0, 100},
                      mvtickcase{"TensFromMinusTen", -10, 70, 0, 10, -10, 9, 10, -10, 70}),
    [](const ::testing::TestParamInfo<mvtickcase>& info) { return std::string(info.param.name); });

// The numbers an axis prints, as the grid paints them: from the first number
// by the number step, 0 left out where the other axis crosses.
int PrintedXNumbers(const mvgrid& grid) {
    int printed = 0;
    const double step = grid.xNumberStep;
    // Repeated addition gathers rounding errors, so the loop runs half a step past the last number
    // to be sure of reaching it. The test for a positive step keeps a step of 0 from looping
    // forever.
    for (double v = grid.GetFirstXNumber(); step > 0 && v <= grid.GetLastXNumber() + step / 2; v += step) {
        // A sum that should be 0 may come out as a tiny remainder, which is why the value goes
        // through ZeroIfNegligible before the comparison. For -10 to 10 numbered by 5 this counts
        // -10, -5, 5 and 10, so 4.
        printed += grid.ZeroIfNegligible(v, mvgrid::KIND_X) == 0 && grid.IsOriginInside() ? 0 : 1;
    }
    return printed;
}

// Whole-number ranges as a user types them or a page fits them to data:
// an axis with three grid lines or more numbers two of them at least.
TEST(Grid, EveryAxisWithGridLinesNumbersThem) {
    // 201 lower ends with 298 widths each, from 3 to 300, make 59898 grids.
    for (int minimum = -100; minimum <= 100; ++minimum) {
        for (int maximum = minimum + 3; maximum <= minimum + 300; ++maximum) {
            const mvgrid grid = GridWithRanges(minimum, maximum, -1, 1);
            // A range with fewer than three ticks is let off, since it may have too few places to
            // carry two numbers besides a left-out 0.
            if (grid.GetXTickCount() >= 3) {
                EXPECT_GE(PrintedXNumbers(grid), 2) << minimum << ".." << maximum << " by " << grid.xTickStep
                                                    << ", numbered by " << grid.xNumberStep;
            }
        }
    }
}

TEST(Grid, YAxisTicksFollowTheSameRules) {
    const mvgrid grid = GridWithRanges(-6, 6, -4, 4);
    EXPECT_EQ(grid.yTickStep, 1.0);
    EXPECT_EQ(grid.GetYTickCount(), 9);
    EXPECT_EQ(grid.yNumberStep, 1.0);
    EXPECT_EQ(grid.GetFirstYNumber(), -4.0);
}

TEST(Grid, ManualStepsStayAndStepsThatAreNotPositiveGiveNoTicks) {
    mvgrid grid = GridWithRanges(-6, 6, -4, 4);
    // Both automatic bits must go before the steps are set, or ComputeTicks would replace the
    // steps with its own choice. A step of 0.5 over -6 to 6 then gives 12 / 0.5 + 1 = 25 ticks,
    // and numbers by 3 run from -6 to 6.
    grid.options &= ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_X_NUMBERS);
    grid.xTickStep = 0.5;
    grid.xNumberStep = 3;
    grid.ComputeTicks();
    EXPECT_EQ(grid.GetXTickCount(), 25);
    EXPECT_EQ(grid.GetFirstXNumber(), -6.0);
    EXPECT_EQ(grid.GetLastXNumber(), 6.0);
    // A step of 0 has to end in no ticks rather than in a division by zero or an endless walk
    // along the axis.
    grid.xTickStep = 0;
    grid.xNumberStep = 0;
    grid.ComputeTicks();
    EXPECT_EQ(grid.GetXTickCount(), 0);
    // A step far finer than any device shows stops at the limit.
    grid.xTickStep = 1e-12;
    // The range of 12 would hold about 1.2e13 of these steps, far more than an int can count, so
    // the limit has to apply before the count is turned into an int.
    grid.ComputeTicks();
    EXPECT_EQ(grid.GetXTickCount(), mvgrid::MaxTickCount);
}

// Ranges with the place and side expected for both axes: yAxisX is the x at which the y axis
// stands, and xAxisY the y at which the x axis stands. The range state is 0 when neither range
// holds 0, 2 when only x does, 6 when both do but the axes are kept at the edges, and 14 when the
// axes cross at the origin.
struct mvaxiscase {
    const char* name;
    double xMin, xMax, yMin, yMax;
    uint32_t extraOptions;
    double yAxisX;
    int yAxisSide;
    double xAxisY;
    int xAxisSide;
    uint32_t rangeState;
};

class GridAxes : public ::testing::TestWithParam<mvaxiscase> {};

TEST_P(GridAxes, LieThroughZeroOrAlongTheNearerEnd) {
    const mvaxiscase& c = GetParam();
    const mvgrid grid = GridWithRanges(c.xMin, c.xMax, c.yMin, c.yMax, c.extraOptions);
    EXPECT_EQ(grid.GetYAxisX(), c.yAxisX);
    EXPECT_EQ(grid.GetYAxisSide(), c.yAxisSide);
    EXPECT_EQ(grid.GetXAxisY(), c.xAxisY);
    EXPECT_EQ(grid.GetXAxisSide(), c.xAxisSide);
    EXPECT_EQ(grid.GetRangeState(), c.rangeState);
}

// Without a 0 in its range an axis goes to the end nearer to 0. For x from -10 to -2 the y axis
// stands at -2, and for y from 1 to 3 the x axis lies at 1. With the edges option both axes go to
// the lower ends, -5 and -5, although the origin is inside.
INSTANTIATE_TEST_SUITE_P(Ranges, GridAxes,
                         ::testing::Values(mvaxiscase{"OriginInside", -5, 5, -5, 5, 0, 0, 2, 0, 0, 14},
                                           mvaxiscase{"AtTheEdgesWhenAsked", -5, 5, -5, 5,
                                                      mvgrid::OPTION_AXES_AT_EDGES, -5, 2, -5, 0, 6},
                                           mvaxiscase{"AllPositive", 2, 10, 1, 3, 0, 2, 2, 1, 0, 0},
                                           mvaxiscase{"AllNegative", -10, -2, -8, -1, 0, -2, 3, -1, 1, 0},
                                           mvaxiscase{"OnlyXHoldsZero", -1, 1, 2, 3, 0, 0, 2, 2, 0, 2}),
                         [](const ::testing::TestParamInfo<mvaxiscase>& info) {
                             return std::string(info.param.name);
                         });

// Records -------------------------------------------------------------------

struct mvgridfields {
    // Top is greater than bottom because logical y grows upwards, so the largest world y maps to
    // the top.
    TRect plot{0, 1000, 1000, 0};
    // The values differ from one another, so fields read in the wrong order show up. The second
    // colour, red, is the axes colour that the version 3 test reads back.
    mvgriddrawoptions drawOptions{TColor(1, 2, 3),
                                  TColor(255, 0, 0),
                                  TColor(7, 8, 9),
                                  TColor(10, 11, 12),
                                  TColor(13, 14, 15),
                                  0.5,
                                  0.25};
    std::u16string xLabel = u"Re";
    std::u16string yLabel = u"Im";
    // Stored as x min, y min, x max, y max, not as one pair per axis.
    double ranges[4] = {-6, -4, 6, 4};
    // Chosen to differ from the automatic steps for these ranges, which are 1 for the x ticks and
    // 2 for the x numbers. A test can therefore tell whether a stored step was kept or replaced.
    double tickSteps[2] = {0.5, 0.25};
    double numberSteps[2] = {3, 2};
    int32_t minorDivisions = 2;
    // The automatic step bits are left out, so the stored steps stay in force unless the reader
    // switches the bits on itself.
    uint32_t options = mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_AXES;
    int32_t pixels[2] = {26, 27};
    double pixelWorlds[2] = {0.125, 0.25};
};

// A grid record of a version as that version's writer laid it out.
std::string GridRecord(uint32_t version, const mvgridfields& f) {
    std::stringbuf body;
    opstream os(&body);
    // The cast keeps the bit pattern of negative coordinates, which the tests on the edges of the
    // logical range rely on.
    for (LONG value : {f.plot.left, f.plot.top, f.plot.right, f.plot.bottom}) {
        os.writeWord32(static_cast<uint32_t>(value));
    }
    // The body carries no field names or tags of its own, so position alone tells the reader what
    // a value is. Each version condition here must match the reader's, and moving one block shifts
    // the meaning of the values after it.
    if (version >= 3) {
        WriteEmbeddedObject(os, f.drawOptions);
    }
    WriteEmbeddedObject(os, mvstring(f.xLabel));
    WriteEmbeddedObject(os, mvstring(f.yLabel));
    for (double value : f.ranges) {
        os.writeDouble(value);
    }
    if (version >= 2) {
        os.writeDouble(f.tickSteps[0]);
        os.writeDouble(f.tickSteps[1]);
    }
    if (version >= 4) {
        os.writeDouble(f.numberSteps[0]);
        os.writeDouble(f.numberSteps[1]);
    }
    if (version >= 3) {
        os.writeWord32(static_cast<uint32_t>(f.minorDivisions));
    }
    // These last fields are written for versions 1 to 4 alike. Whether the pixel sizes are then
    // used is up to the reader: versions 1 to 3 keep them, while a grid saved in the current
    // version comes back with sizes of 0.
    os.writeWord32(f.options);
    os.writeWord32(static_cast<uint32_t>(f.pixels[0]));
    os.writeWord32(static_cast<uint32_t>(f.pixels[1]));
    os.writeDouble(f.pixelWorlds[0]);
    os.writeDouble(f.pixelWorlds[1]);

    // The frame holds the class name, the version and the body's length ahead of the body, so the
    // body has to be complete before the frame is begun.
    std::stringbuf framed;
    opstream frame(&framed);
    frame.writeString("mvgrid");
    frame.writeWord32(version);
    frame.writeWord32(static_cast<uint32_t>(body.str().size()));
    frame.writeBytes(body.str().data(), body.str().size());
    return framed.str();
}

// Returns the reader's status, PS_OK or a failure code, and leaves the check to the caller,
// because several tests expect a failure and then look at what the grid still holds.
int ReadGrid(const std::string& record, mvgrid& grid) {
    std::stringbuf buffer(record);
    ipstream is(&buffer);
    return ReadEmbeddedObject(is, grid);
}

// A grid whose mapping is the identity: logical = world.
mvgrid IdentityGrid() {
    // Plot and ranges both run from 0 to 1000 in x and y, which makes the scale 1 and the offset
    // 0. A record is used since it sets the plot rectangle directly, whereas Layout would derive
    // one from font sizes and margins.
    mvgridfields fields;
    fields.plot = TRect(0, 1000, 1000, 0);
    fields.ranges[0] = 0;
    fields.ranges[1] = 0;
    fields.ranges[2] = 1000;
    fields.ranges[3] = 1000;
    mvgrid grid;
    // An ASSERT macro returns without a value and so cannot be used in a function that returns a
    // grid.
    EXPECT_EQ(ReadGrid(GridRecord(4, fields), grid), PS_OK);
    return grid;
}

// Mapping -------------------------------------------------------------------

struct mvmappingcase {
    const char* name;
    double world;
    int logical;
};

class GridMapping : public ::testing::TestWithParam<mvmappingcase> {};

// One value at a time, or many together (the batch's lanes and its last
// odd value alike).
TEST_P(GridMapping, RoundsHalvesAwayFromZeroWithinThe32BitRange) {
    const mvgrid grid = IdentityGrid();
    EXPECT_EQ(grid.WorldToPixelX(GetParam().world), GetParam().logical);
    EXPECT_EQ(grid.WorldToPixelY(GetParam().world), GetParam().logical);
    // Five is one more than a multiple of two and of four, so lanes of either width leave a single
    // value over.
    constexpr int Count = 5;
    std::array<double, Count> worlds;
    worlds.fill(GetParam().world);
    std::array<int32_t, Count> xs{};
    std::array<int32_t, Count> ys{};
    grid.WorldToPixelsX(worlds.data(), Count, xs.data());
    grid.WorldToPixelsY(worlds.data(), Count, ys.data());
    for (int i = 0; i < Count; ++i) {
        EXPECT_EQ(xs[i], GetParam().logical) << "x together, value " << i;
        EXPECT_EQ(ys[i], GetParam().logical) << "y together, value " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, GridMapping,
    ::testing::Values(mvmappingcase{"Undefined", DBL_MAX, 32767},
                      mvmappingcase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 32767},
                      mvmappingcase{"BeyondTheOldLimit", 40000.4, 40000},
                      mvmappingcase{"NegativeHalf", -2.5, -3}, mvmappingcase{"PositiveHalf", 2.5, 3},
                      mvmappingcase{"BelowAHalf", -2.4999, -2}, mvmappingcase{"NegativeZero", -0.0, 0},
                      mvmappingcase{"JustBelowTheTop", 2147483646.7, INT_MAX},
                      mvmappingcase{"TopOfTheRange", 2147483647.0, INT_MAX},
                      mvmappingcase{"JustAboveTheBottom", -2147483647.7, INT_MIN},
                      mvmappingcase{"AboveTheRange", 3e9, INT_MAX},
                      mvmappingcase{"BelowTheRange", -3e9, INT_MIN},
                      mvmappingcase{"BottomOfTheRange", -2147483648.0, INT_MIN},
                      mvmappingcase{"Infinite", std::numeric_limits<double>::infinity(), INT_MAX},
                      mvmappingcase{"NegativeInfinite", -std::numeric_limits<double>::infinity(), INT_MIN},
                      mvmappingcase{"LowestDouble", -DBL_MAX, INT_MIN}),
    [](const ::testing::TestParamInfo<mvmappingcase>& info) { return std::string(info.param.name); });

// Going back takes and returns doubles without rounding, and it also works outside the plot, as
// -17.5 shows.
TEST(Grid, LogicalToWorldInvertsTheMapping) {
    const mvgrid grid = IdentityGrid();
    EXPECT_EQ(grid.PixelToWorldX(250.0), 250.0);
    EXPECT_EQ(grid.PixelToWorldY(-17.5), -17.5);
}

// Values, texts and polar coordinates ---------------------------------------

TEST(Grid, NegligibleValuesAreMeasuredAgainstTheirRange) {
    // The threshold is the length of the range divided by 10 to twice the precision. With 4
    // figures kind 0 has 20 / 10^8 = 2e-7, so 1e-7 becomes 0 and 1e-6 stays, and kind 1 has 2 /
    // 10^8 = 2e-8, so 5e-8 stays. The kinds 5 and -1 name no range, and their values come back
    // unchanged however small.
    mvgrid grid = GridWithRanges(-10, 10, -1, 1);
    struct {
        double value;
        int kind;
        double expected;
    } const cases[] = {
        {1e-9, 0, 0}, {1e-6, 0, 1e-6},     {-1e-7, 0, 0},     {5e-8, 1, 5e-8},      {1e-8, 1, 0},
        {1e-7, 2, 0}, {1.2e-7, 2, 1.2e-7}, {1e-12, 5, 1e-12}, {-1e-12, -1, -1e-12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid.ZeroIfNegligible(c.value, c.kind), c.expected) << c.value << " kind " << c.kind;
    }
    // Two figures: 20 / 10^4.
    grid.SetAngleModeAndPrecision(1, 2);
    // The threshold is now 2e-3, which lies between the two values tried.
    EXPECT_EQ(grid.ZeroIfNegligible(3e-3, 0), 3e-3);
    EXPECT_EQ(grid.ZeroIfNegligible(1e-3, 0), 0.0);
    // A stored precision may be any 32-bit value: nothing is negligible at
    // the largest, everything at the smallest.
    grid.SetAngleModeAndPrecision(1, INT_MAX);
    // Twice either extreme precision does not fit in an int. As a double the threshold becomes 0
    // for the largest precision and infinite for the smallest, which gives the two results
    // expected here.
    EXPECT_EQ(grid.ZeroIfNegligible(1e-300, 0), 1e-300);
    grid.SetAngleModeAndPrecision(1, INT_MIN);
    EXPECT_EQ(grid.ZeroIfNegligible(1e300, 0), 0.0);
}

TEST(Grid, CoordinateTextsFollowTheAxisAndTheUsersSeparator) {
    // The German locale writes a decimal comma, and it holds until the end of the test. The text
    // 1235 shows that the four figures are rounded and that no thousands separator is put in.
    const mvscopedlocale german(1031);
    mvgrid grid = GridWithRanges(-10, 10, -1, 1);
    mvstring text;
    EXPECT_EQ(grid.FormatCoordinate(text, 1234.5678, mvgrid::KIND_X), u"1235");
    EXPECT_EQ(grid.FormatCoordinate(text, 0.5, mvgrid::KIND_Y), u"0,5");
    EXPECT_EQ(grid.FormatCoordinate(text, 1e-9, mvgrid::KIND_X), u"0");
    EXPECT_EQ(grid.FormatCoordinate(text, 90, mvgrid::KIND_POLAR_ANGLE), u"90");
    // A kind that is not known gives an empty text instead of a number formatted by some other
    // axis's rules.
    EXPECT_EQ(grid.FormatCoordinate(text, 5, 9), u"");

    const mvnumericutilities numeric;
    grid.options |= mvgrid::OPTION_X_IN_PI; // the bit alone decides, whatever the range
    // The expected text comes from the formatter itself, so the test fixes which route the grid
    // takes and not how a multiple of pi is written. The y value after it must stay a plain
    // decimal, as the option set is the one for x alone.
    EXPECT_EQ(grid.FormatCoordinate(text, std::numbers::pi / 2, mvgrid::KIND_X),
              numeric.FormatPiMultiple(std::numbers::pi / 2, 4, 0));
    EXPECT_EQ(grid.FormatCoordinate(text, 0.5, mvgrid::KIND_Y), u"0,5");
    grid.SetAngleModeAndPrecision(mvgrid::RADIANS, 4);
    EXPECT_EQ(grid.FormatCoordinate(text, 3 * std::numbers::pi / 4, mvgrid::KIND_ANGLE),
              numeric.FormatPiMultiple(3 * std::numbers::pi / 4, 4, 0));
    EXPECT_EQ(grid.FormatPiMultiple(text, std::numbers::pi),
              numeric.FormatPiMultiple(std::numbers::pi, 4, 0));
}

// The conversion works in place: x comes back as the radius and y as the angle, measured from 0 up
// to a full turn. (0, -2) therefore gives 270 degrees and not -90, and the origin gives the angle
// 0. The angles are compared within 1e-7 because the expected radian values are rounded decimals.
TEST(Grid, CartesianToPolarByQuadrant) {
    struct {
        double x, y;
        int unit;
        double r, angle;
    } const cases[] = {
        {0, 5, mvgrid::DEGREES, 5, 90},
        {-3, 0, mvgrid::DEGREES, 3, 180},
        {0, 0, mvgrid::DEGREES, 0, 0},
        {2, 0, mvgrid::DEGREES, 2, 0},
        {0, -2, mvgrid::DEGREES, 2, 270},
        {1, 1, mvgrid::DEGREES, std::sqrt(2.0), 45},
        {-1, 1, mvgrid::DEGREES, std::sqrt(2.0), 135},
        {-1, -1, mvgrid::DEGREES, std::sqrt(2.0), 225},
        {1, -1, mvgrid::DEGREES, std::sqrt(2.0), 315},
        {0, -2, mvgrid::RADIANS, 2, 4.712388981},
        {3, -4, mvgrid::RADIANS, 5, 6.283185308 - std::atan(4.0 / 3)},
    };
    mvgrid grid;
    for (const auto& c : cases) {
        grid.SetAngleModeAndPrecision(c.unit, 4);
        double x = c.x;
        double y = c.y;
        grid.CartesianToPolar(x, y);
        EXPECT_NEAR(x, c.r, 1e-12) << c.x << ", " << c.y;
        EXPECT_NEAR(y, c.angle, 1e-7) << c.x << ", " << c.y;
    }
}

// This also works in place, turning the radius into x and the angle into y. A new grid measures in
// degrees, so the first case sets no unit: radius 2 at 90 degrees becomes (0, 2).
TEST(Grid, PolarToCartesianInEitherUnit) {
    mvgrid grid;
    double r = 2;
    double theta = 90;
    grid.PolarToCartesian(r, theta);
    EXPECT_NEAR(r, 0, 1e-9);
    EXPECT_NEAR(theta, 2, 1e-12);
    grid.SetAngleModeAndPrecision(mvgrid::RADIANS, 4);
    r = 2;
    theta = std::numbers::pi;
    grid.PolarToCartesian(r, theta);
    EXPECT_NEAR(r, -2, 1e-12);
    EXPECT_NEAR(theta, 0, 1e-12);
}

// Layout on a device context ------------------------------------------------

class GridLayout : public mvpagewindowtest {
protected:
    // The client area in logical units.
    TRect Client() const { return TRect(0, Height * 2540 / dpi_, Width * 2540 / dpi_, 0); }
    // The width of a text in the grid's numbers font, and that font's height.
    int NumbersWidth(const mvgrid& grid, const mvstring& text) {
        // Text is measured in whatever font the context has selected, so the numbers font must be
        // selected first. Restoring the font afterwards keeps one measurement from affecting the
        // next and leaves the font free to be replaced.
        dc_->SelectObject(*grid.drawOptions.numbersFont);
        const int width = dc_->GetTextExtent(text.GetText(), text.GetLength()).cx;
        dc_->RestoreFont();
        return width;
    }
    int NumbersHeight(const mvgrid& grid) {
        dc_->SelectObject(*grid.drawOptions.numbersFont);
        TEXTMETRICW metrics;
        dc_->GetTextMetrics(metrics);
        dc_->RestoreFont();
        return metrics.tmHeight;
    }
};

// The 2% margins of the 6000 by 4000 client are 120 and 80. On the left, half the width of the
// first number is added, and on the right half the width of the text one tick step past the
// maximum: 7 for a range that ends at 6, although 7 is not printed. Once laid out, the ends of the
// ranges must map exactly onto the edges of the plot.
TEST_F(GridLayout, MarginsAndTheEndTicksTextsShapeThePlotRectangle) {
    mvgrid grid = GridWithRanges(-6, 6, -4, 4);
    const TRect client(0, 4000, 6000, 0);
    grid.Layout(*dc_, client);
    // 2% of the client each side, plus half the numbers' height above and below.
    const int marginY = 80 + NumbersHeight(grid) / 2;
    const TRect& plot = grid.GetPlotRect();
    EXPECT_EQ(plot.left, 120 + NumbersWidth(grid, mvstring(u"-6")) / 2);
    EXPECT_EQ(plot.right, 6000 - 120 - NumbersWidth(grid, mvstring(u"7")) / 2);
    EXPECT_EQ(plot.top, 4000 - marginY);
    EXPECT_EQ(plot.bottom, marginY);
    EXPECT_EQ(grid.WorldToPixelX(-6), plot.left);
    EXPECT_EQ(grid.WorldToPixelX(6), plot.right);
    EXPECT_EQ(grid.WorldToPixelY(4), plot.top);
    EXPECT_EQ(grid.WorldToPixelY(-4), plot.bottom);
    // Mapping to a whole logical unit loses less than one unit, which in world terms is less than
    // 1 divided by the scale.
    EXPECT_NEAR(grid.PixelToWorldX(grid.WorldToPixelX(1.5)), 1.5, 1 / grid.GetXScale());
}

// An inch has 2540 logical units, so one unit is a hundredth of a millimetre. At 96 dots per inch
// a pixel is 26.458 units: GetXPixel cuts this to 26, GetXPixelExact keeps the fraction, and the
// world size is worked out from the whole number.
TEST_F(GridLayout, PixelSizesComeFromTheMappingExtents) {
    mvgrid grid = GridWithRanges(-6, 6, -4, 4);
    grid.Layout(*dc_, TRect(0, 4000, 6000, 0));
    EXPECT_EQ(grid.GetXPixel(), 2540 / dpi_);
    EXPECT_EQ(grid.GetYPixel(), 2540 / dpi_);
    EXPECT_DOUBLE_EQ(grid.GetXPixelExact(), 2540.0 / dpi_);
    EXPECT_NEAR(grid.GetXPixelWorld(), grid.GetXPixel() / grid.GetXScale(), 1e-12);
    EXPECT_NEAR(grid.GetYPixelWorld(), grid.GetYPixel() / grid.GetYScale(), 1e-12);
}

// The range from -10 to -2 puts the y axis at its right end, so the axis name needs its width
// there on top of the usual margin. The tick text measured on that side is -1, one step past -2.
TEST_F(GridLayout, AYAxisAtTheRightEdgeMakesRoomForItsName) {
    mvgrid grid = GridWithRanges(-10, -2, -4, 4);
    grid.yLabel = mvstring(u"y");
    grid.Layout(*dc_, TRect(0, 4000, 6000, 0));
    dc_->SelectObject(*grid.drawOptions.labelsFont);
    const int label = dc_->GetTextExtent(u"y", 1).cx;
    dc_->RestoreFont();
    // With a width of 0 the check on the right edge would pass even if the layout left no room for
    // the name.
    ASSERT_GT(label, 0);
    EXPECT_EQ(grid.GetYAxisSide(), mvgrid::Y_AXIS_AT_X_MAX);
    EXPECT_EQ(grid.GetPlotRect().right, 6000 - 120 - NumbersWidth(grid, mvstring(u"-1")) / 2 - label);
}

TEST_F(GridLayout, ArrowheadsTakeRoomMeasuredInThePreviousLayoutsPixels) {
    mvgrid grid = GridWithRanges(-6, 6, -4, 4, mvgrid::OPTION_ARROWS);
    const TRect client(0, 4000, 6000, 0);
    grid.Layout(*dc_, client);
    const int marginY = 80 + NumbersHeight(grid) / 2;
    EXPECT_EQ(grid.GetPlotRect().top, 4000 - marginY); // no pixel sizes yet
    grid.Layout(*dc_, client);
    const double head = 0.7 * 8 * grid.GetXPixel();
    EXPECT_EQ(grid.GetPlotRect().top, static_cast<int>(4000 - marginY - head));
    // The last number fits in the room the arrowhead takes.
    ASSERT_LT(NumbersWidth(grid, mvstring(u"7")) / 2, head);
    // On the right the arrowhead and half the last text share the same room, so only the larger of
    // the two is taken off, not their sum.
    EXPECT_EQ(grid.GetPlotRect().right, static_cast<int>(6000 - 120 - head));
}

TEST_F(GridLayout, TicksTextsBelowTheXAxisPushThePlotUp) {
    // The x axis lies along the bottom edge, where its numbers need a line.
    mvgrid grid = GridWithRanges(-6, 6, 0, 8);
    grid.Layout(*dc_, TRect(0, 4000, 6000, 0));
    const int marginY = 80 + NumbersHeight(grid) / 2;
    // In the -4 to 4 layouts the x axis runs through the middle of the plot and its numbers fit
    // inside. Here they fall below the bottom edge, so one more text height is added.
    EXPECT_EQ(grid.GetPlotRect().bottom, marginY + NumbersHeight(grid));
}

// The y tick texts are kept from one layout to the next; a grid changed in
// between is laid out as a new grid with its settings would be.
TEST_F(GridLayout, TheYTickTextsFollowChangesBetweenLayouts) {
    const TRect client(0, 4000, 6000, 0);
    mvgrid grid = GridWithRanges(0, 10, 0, 2 * std::numbers::pi, mvgrid::OPTION_Y_IN_PI);
    grid.Layout(*dc_, client);
    // The new grid is passed by value so that the caller's own stays without a layout. That
    // matters for fewerFigures, which is changed and passed again later and must not bring along
    // texts from an earlier layout.
    const auto expectFreshLayout = [&](mvgrid fresh, const char* step) {
        grid.Layout(*dc_, client);
        fresh.Layout(*dc_, client);
        EXPECT_EQ(grid.GetPlotRect(), fresh.GetPlotRect()) << step;
    };
    const TRect inPi = grid.GetPlotRect();
    grid.options &= ~mvgrid::OPTION_Y_IN_PI;
    expectFreshLayout(GridWithRanges(0, 10, 0, 2 * std::numbers::pi), "pi turned off");
    EXPECT_NE(grid.GetPlotRect().left, inPi.left); // "6.283185307" is wider than "2π"
    // Only the fields change here, with no call to UpdateAxisPositions or ComputeTicks. Layout has
    // to notice the new range itself to match the new grid. For a moment the maximum lies below
    // the minimum, which does no harm as nothing is computed in between.
    grid.yMax = -1000 * std::numbers::pi;
    grid.yMin = -2000 * std::numbers::pi;
    expectFreshLayout(GridWithRanges(0, 10, -2000 * std::numbers::pi, -1000 * std::numbers::pi),
                      "range moved");
    grid.SetAngleModeAndPrecision(grid.angleUnit, 2);
    mvgrid fewerFigures = GridWithRanges(0, 10, -2000 * std::numbers::pi, -1000 * std::numbers::pi);
    fewerFigures.SetAngleModeAndPrecision(fewerFigures.angleUnit, 2);
    expectFreshLayout(fewerFigures, "precision changed");
    // A larger numbers font measures the texts anew.
    LOGFONTW larger;
    // If the call failed, the font description would stay uninitialised, so the test has to stop
    // here.
    ASSERT_TRUE(grid.drawOptions.numbersFont->GetObject(larger));
    // Doubling keeps the sign, which Windows uses to tell a character height from a cell height.
    larger.lfHeight *= 2;
    const TRect smallerFont = grid.GetPlotRect();
    // A font belongs to one grid's draw options, so each of the two grids gets an object of its
    // own made from the same description.
    grid.drawOptions.numbersFont = std::make_unique<TFont>(larger);
    fewerFigures.drawOptions.numbersFont = std::make_unique<TFont>(larger);
    expectFreshLayout(fewerFigures, "font enlarged");
    EXPECT_GT(grid.GetPlotRect().left, smallerFont.left);
}

// Grids with the same ticks share their texts, which are made with the
// user's decimal separator: one changed in between makes them anew.
TEST_F(GridLayout, TheYTickTextsFollowTheDecimalSeparator) {
    const TRect client(0, 4000, 6000, 0);
    mvgrid first = GridWithRanges(0, 10, 0, 2.5);
    first.Layout(*dc_, client);
    const TRect withPoints = first.GetPlotRect();
    {
        // A separator three wide letters long makes the change in text width plain enough to move
        // the edge of the plot. The inner block limits the locale to these lines.
        const mvlocaleinfo wideSeparator{60003, "", u"WWW", u";", u"TSW", false, 1252};
        const mvscopedlocale locale(wideSeparator);
        mvgrid second = GridWithRanges(0, 10, 0, 2.5);
        second.Layout(*dc_, client);
        EXPECT_GT(second.GetPlotRect().left, withPoints.left); // "0WWW5" is wider than "0.5"
        // The first grid already had texts made with a point and its ticks have not changed, so
        // only the separator can tell it to make new ones.
        first.Layout(*dc_, client);
        EXPECT_EQ(first.GetPlotRect(), second.GetPlotRect());
    }
    // The original separator is back, and texts made inside the block must not be handed to a grid
    // with the same ticks.
    mvgrid third = GridWithRanges(0, 10, 0, 2.5);
    third.Layout(*dc_, client);
    EXPECT_EQ(third.GetPlotRect(), withPoints);
}

TEST_F(GridLayout, ClippingToThePlotAreaAndBack) {
    mvgrid grid = GridWithRanges(-6, 6, -4, 4);
    grid.Layout(*dc_, Client());
    TRegion saved;
    grid.ClipToPlotArea(saved, *dc_);
    // The whole window is filled, so what stays white shows where the clipping took effect. The
    // checks then look one pixel to either side of the plot's left and right edges.
    Fill(RGB(255, 0, 0));
    TPoint corners[2] = {grid.GetPlotRect().TopLeft(), grid.GetPlotRect().BottomRight()};
    // Clip regions and the pixels read back are in device coordinates, whose y grows downwards, so
    // the corners have to be converted from logical units first.
    dc_->LPtoDP(corners, 2);
    EXPECT_EQ(Pixel(corners[0].x + 1, corners[0].y + 1), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(corners[1].x - 1, corners[1].y - 1), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(corners[0].x - 1, corners[0].y + 1), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(corners[1].x + 1, corners[1].y - 1), RGB(255, 255, 255));
    // There was no clip region: selecting the saved one removes clipping.
    EXPECT_EQ(saved.GetHandle(), nullptr);
    dc_->SelectClipRgn(saved);
    TRegion now;
    EXPECT_FALSE(dc_->GetClipRgn(now));

    // An earlier clip region comes back as it was.
    const TRegion earlier(TRect(0, 0, 50, 40));
    // Windows copies the region it is given, so the constant one can still be compared after the
    // context has been clipped to something else.
    dc_->SelectClipRgn(earlier);
    grid.ClipToPlotArea(saved, *dc_);
    ASSERT_NE(saved.GetHandle(), nullptr);
    EXPECT_TRUE(EqualRgn(saved, earlier));
    dc_->SelectClipRgn(saved);
    ASSERT_TRUE(dc_->GetClipRgn(now));
    EXPECT_TRUE(EqualRgn(now, earlier));
}

TEST_F(GridLayout, AxesAreHitWithinOnePointFiveMillimetres) {
    mvgrid grid = GridWithRanges(-6, 6, -4, 4);
    grid.Layout(*dc_, Client());
    // The limit of 1.5 millimetres is 150 logical units: 100 and 140 units away are hits, 200 is
    // not.
    const TPoint onX(grid.WorldToPixelX(3), grid.WorldToPixelY(0) + 100);
    const TPoint offX(grid.WorldToPixelX(3), grid.WorldToPixelY(0) + 200);
    const TPoint onY(grid.WorldToPixelX(0) - 140, grid.WorldToPixelY(2));
    EXPECT_EQ(grid.HitTestAxes(onX), 1);
    EXPECT_EQ(grid.HitTestAxes(offX), 0);
    EXPECT_EQ(grid.HitTestAxes(onY), 1);
    // An axis that is not drawn cannot be hit. With the x axis alone the point by the y axis
    // misses, and with neither option set the x axis misses as well.
    grid.options = (grid.options & ~mvgrid::OPTION_AXES) | mvgrid::OPTION_X_AXIS_ONLY;
    EXPECT_EQ(grid.HitTestAxes(onX), 1);
    EXPECT_EQ(grid.HitTestAxes(onY), 0);
    grid.options &= ~mvgrid::OPTION_X_AXIS_ONLY;
    EXPECT_EQ(grid.HitTestAxes(onX), 0);
}

TEST_F(GridLayout, FitSquareGivesXTheScaleOfY) {
    for (const bool originInside : {true, false}) {
        mvgrid grid = originInside ? GridWithRanges(-2, 8, -4, 4) : GridWithRanges(1, 11, 1, 9);
        grid.Layout(*dc_, Client());
        // The place of 0 within the range, taken before the fit changes it. For -2 to 8 it is 0.2,
        // and a fit with the origin inside must widen or narrow both sides in that proportion.
        // Without the origin the lower end is what stays fixed.
        const double fraction = (0 - grid.xMin) / (grid.xMax - grid.xMin);
        grid.FitSquare();
        // FitSquare changes the range, and the scales read below follow only once the mapping has
        // been computed again.
        grid.ComputeMapping();
        // The scales may differ by two logical units over the height of one tick step, so the
        // tolerance shrinks as the steps get taller.
        const double stepHeight = grid.GetYScale() * grid.yTickStep;
        EXPECT_NEAR(grid.GetXScale() / grid.GetYScale(), 1.0, 2 / stepHeight) << originInside;
        if (originInside) {
            EXPECT_NEAR((0 - grid.xMin) / (grid.xMax - grid.xMin), fraction, 1e-12);
        } else {
            EXPECT_EQ(grid.xMin, 1.0);
        }
    }
}

// A stored plot may reach from one end of the logical range to the other.
TEST_F(GridLayout, FitSquareTakesAPlotSpanningTheLogicalRange) {
    // The plot is 2960 + 2147481767 = 2147484727 units high, 1080 more than the largest 32-bit
    // int. The height has to be taken in a wider type, or the fitted range would come from a
    // negative number.
    mvgridfields fields;
    fields.plot = TRect(0, 2960, 1000, -2147481767);
    mvgrid grid;
    ASSERT_EQ(ReadGrid(GridRecord(4, fields), grid), PS_OK);
    grid.FitSquare();
    EXPECT_TRUE(std::isfinite(grid.xMin) && std::isfinite(grid.xMax));
    EXPECT_LT(grid.xMin, grid.xMax);
}

// Axes of a stored plot may end at the very edges of the logical range, with
// the origin in a corner: their arrowheads and the origin ring stay within
// it (the sanitizers catch any overflow).
TEST_F(GridLayout, ArrowsAndOriginRingAtTheEdgesOfTheLogicalRange) {
    mvgridfields fields;
    // The plot covers the full 32-bit range both ways, and with both minimums at 0 the origin lies
    // in its lower left corner. Adding an arrowhead or a ring radius to such a coordinate in 32
    // bits would overflow.
    fields.plot = TRect(INT_MIN, INT_MAX, INT_MAX, INT_MIN);
    fields.ranges[0] = 0;
    fields.ranges[1] = 0;
    fields.options |= mvgrid::OPTION_ARROWS;
    // 26 units is the size of an ordinary pixel at 96 dots per inch, while the largest int makes
    // the sizes derived from a pixel overflow as well.
    for (const int32_t pixel : {26, INT32_MAX}) {
        fields.pixels[0] = fields.pixels[1] = pixel;
        for (const int mode : {0, int{mvgriddrawoptions::SmoothDrawing}}) {
            SCOPED_TRACE(testing::Message() << pixel << " " << mode);
            mvgrid grid;
            // Version 3 keeps the pixel sizes of the page's last layout.
            ASSERT_EQ(ReadGrid(GridRecord(3, fields), grid), PS_OK);
            // These checks make sure that the axes really end at the limits before painting. Paint
            // itself has no expectation after it, so without them a change in the mapping could
            // leave the test passing with nothing tested.
            ASSERT_EQ(grid.GetXPixel(), pixel);
            ASSERT_EQ(grid.WorldToPixelX(grid.xMax), INT_MAX);
            ASSERT_EQ(grid.WorldToPixelY(grid.yMax), INT_MAX);
            ASSERT_TRUE(grid.IsOriginInside());
            grid.drawOptions.drawingMode = mode;
            grid.Paint(*dc_);
        }
    }
}

// Far from 0 a range of a few steps cannot be told from a single value: the
// fit leaves such a range as it was, origin inside or not.
TEST_F(GridLayout, FitSquareKeepsARangeThatWouldBecomeEmpty) {
    // At 1e300 neighbouring doubles lie about 1e284 apart, so a range of a few units has both ends
    // rounded to the same number. The second range holds 0 just inside its upper end and so takes
    // the path that keeps the origin in place.
    for (const auto& [xMin, xMax] : {std::pair{1e300, 2e300}, std::pair{-1.6e304, 1e-4}}) {
        SCOPED_TRACE(xMin);
        mvgrid grid = GridWithRanges(xMin, xMax, -4, 4);
        grid.Layout(*dc_, Client());
        grid.FitSquare();
        EXPECT_TRUE(mvgrid::IsSoundRange(grid.xMin, grid.xMax)) << grid.xMin << " " << grid.xMax;
    }
    mvgrid grid = GridWithRanges(1e300, 2e300, -4, 4);
    grid.Layout(*dc_, Client());
    grid.FitSquare();
    EXPECT_EQ(grid.xMin, 1e300);
    EXPECT_EQ(grid.xMax, 2e300);
}

// A range the fit gave already fits: fitting it again, as every layout of a
// square-locked page does, leaves it as it is rather than move both ends by
// rounding each time (a page saved and opened again would store another).
TEST_F(GridLayout, FitSquareLeavesAFittedRangeAsItIs) {
    // The ranges cover the origin inside and outside, ends near 1e180 that differ only in their
    // last digits, uneven fractions and values near 1e-200. Rounding behaves differently in each,
    // and the comparison below is exact.
    const std::array<std::array<double, 4>, 5> ranges{
        {{-2, 8, -4, 4},
         {1, 11, 1, 9},
         {-1.6254416961130745e180, 1.6254416961130741e180, -1e180, 1e180},
         {-3.3, 7.1, -0.7, 0.2},
         {-1e-200, 3e-200, -4e-200, 1e-200}}};
    for (const auto& [xMin, xMax, yMin, yMax] : ranges) {
        SCOPED_TRACE(xMin);
        mvgrid grid = GridWithRanges(xMin, xMax, yMin, yMax);
        grid.Layout(*dc_, Client());
        grid.FitSquare();
        const double fittedMin = grid.xMin;
        const double fittedMax = grid.xMax;
        for (int again = 0; again < 4; ++again) {
            grid.FitSquare();
            EXPECT_EQ(grid.xMin, fittedMin) << again;
            EXPECT_EQ(grid.xMax, fittedMax) << again;
        }
    }
}

// Records -------------------------------------------------------------------

TEST_F(GridLayout, RecordRoundTripsInTheCurrentVersion) {
    mvgrid written = GridWithRanges(-6, 6, -4, 4, mvgrid::OPTION_ARROWS);
    written.xLabel = mvstring(u"x");
    written.yLabel = mvstring(u"y");
    written.minorDivisions = 4;
    written.drawOptions.axesColour = TColor(0, 128, 0);
    // Only the y tick step is made manual, so 0.5 has to survive the trip while the other steps
    // are still chosen automatically.
    written.options &= ~mvgrid::OPTION_AUTO_Y_STEP;
    written.yTickStep = 0.5;
    // The layout gives the grid a real plot rectangle and pixel sizes other than 0. Without it,
    // the zeros expected after reading would prove nothing.
    written.Layout(*dc_, Client());

    std::stringbuf buffer;
    opstream os(&buffer);
    ASSERT_EQ(WriteEmbeddedObject(os, written), PS_OK);
    ipstream is(&buffer);
    // The constructor for reading gives other draw options than a new grid has, so a colour left
    // out of the record would not match by chance.
    mvgrid read(streamableInit);
    ASSERT_EQ(ReadEmbeddedObject(is, read), PS_OK);

    EXPECT_EQ(read.GetPlotRect(), written.GetPlotRect());
    EXPECT_EQ(read.xLabel, u"x");
    EXPECT_EQ(read.yLabel, u"y");
    EXPECT_EQ(read.xMin, -6.0);
    EXPECT_EQ(read.yMax, 4.0);
    EXPECT_EQ(read.yTickStep, 0.5);
    EXPECT_EQ(read.xNumberStep, written.xNumberStep);
    EXPECT_EQ(read.minorDivisions, 4);
    EXPECT_EQ(read.options, written.options);
    EXPECT_EQ(read.drawOptions.axesColour, TColor(0, 128, 0));
    // Ticks and mapping are recomputed; pixel sizes wait for the next layout.
    EXPECT_EQ(read.GetYTickCount(), written.GetYTickCount());
    // Exact equality is right here, since the same ranges and the same whole-number plot go into
    // the same computation.
    EXPECT_EQ(read.GetXScale(), written.GetXScale());
    EXPECT_EQ(read.WorldToPixelY(1.25), written.WorldToPixelY(1.25));
    EXPECT_EQ(read.GetXPixel(), 0);
    EXPECT_EQ(read.GetXPixelWorld(), 0.0);
}

TEST(GridRecord, VersionThreeKeepsThePixelSizesAndReadsTheDrawOptions) {
    const mvgridfields fields;
    mvgrid grid;
    // The options in the record leave the automatic bits off and the reader adds none for version
    // 3, so the stored step of 0.5 stands and gives 25 ticks over -6 to 6.
    ASSERT_EQ(ReadGrid(GridRecord(3, fields), grid), PS_OK);
    EXPECT_EQ(grid.drawOptions.axesColour, TColor(255, 0, 0));
    EXPECT_EQ(grid.xLabel, u"Re");
    EXPECT_EQ(grid.xTickStep, 0.5);
    EXPECT_EQ(grid.yTickStep, 0.25);
    EXPECT_EQ(grid.minorDivisions, 2);
    EXPECT_EQ(grid.options, fields.options);
    EXPECT_EQ(grid.GetXPixel(), 26);
    EXPECT_EQ(grid.GetYPixelWorld(), 0.25);
    // Number steps are not in the record: the grid keeps its own.
    EXPECT_EQ(grid.xNumberStep, 1.0);
    EXPECT_EQ(grid.GetXTickCount(), 25);
}

TEST(GridRecord, VersionsOneAndTwoSwitchAutomaticStepsOnAndKeepTheDrawOptions) {
    for (const uint32_t version : {1u, 2u}) {
        mvgrid grid;
        // Values that differ from both the defaults and the record show that the reader leaves
        // these fields alone, as records this old do not hold them.
        grid.drawOptions.numbersColour = TColor(1, 1, 1);
        grid.minorDivisions = 3;
        ASSERT_EQ(ReadGrid(GridRecord(version, mvgridfields()), grid), PS_OK) << version;
        EXPECT_EQ(grid.options, mvgridfields().options | mvgrid::AutomaticSteps) << version;
        EXPECT_EQ(grid.drawOptions.numbersColour, TColor(1, 1, 1)) << version;
        EXPECT_EQ(grid.minorDivisions, 3) << version;
        EXPECT_EQ(grid.yLabel, u"Im") << version;
        // The stored steps are read (version 2), then the automatic ones replace them.
        EXPECT_EQ(grid.xTickStep, 1.0) << version;
        EXPECT_EQ(grid.xNumberStep, 2.0) << version;
        EXPECT_EQ(grid.GetYPixel(), 27) << version;
    }
}

TEST(GridRecord, TruncatedRecordsFailAndChangeNothing) {
    const std::string whole = GridRecord(4, mvgridfields());
    // Cutting after each byte covers the frame, the embedded draw options and labels, and the
    // plain numbers.
    for (size_t length = 0; length < whole.size(); ++length) {
        mvgrid grid;
        EXPECT_LT(ReadGrid(whole.substr(0, length), grid), 0) << length;
        // The values are those of a new grid, so the reader must not store any field in the grid
        // before the whole record has been read. A half-filled grid would mix old ranges with new
        // labels.
        EXPECT_EQ(grid.xMax, 1.0) << length;
        EXPECT_EQ(grid.xLabel, u"") << length;
        EXPECT_EQ(grid.drawOptions.axesColour, TColor(0, 0, 0)) << length;
        EXPECT_EQ(grid.GetPlotRect(), TRect()) << length;
    }
}

TEST(GridRecord, UnknownVersionsAndImpossibleRangesAreRefused) {
    // The numbers just outside the valid versions 1 to 4. For 5 the body has the same layout as
    // for 4, so the version number alone must cause the refusal.
    for (const uint32_t version : {0u, 5u}) {
        mvgrid grid;
        EXPECT_EQ(ReadGrid(GridRecord(version, mvgridfields()), grid), PS_UNKNOWN_VERSION) << version;
        EXPECT_EQ(grid.xMax, 1.0);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // x min, y min, x max, y max
    const double corrupt[][4] = {
        {6, -4, 6, 4}, {6, -4, -6, 4}, {-6, nan, 6, 4}, {-6, -4, 6, infinity}, {-DBL_MAX, -4, DBL_MAX, 4},
    };
    for (const auto& ranges : corrupt) {
        mvgridfields fields;
        std::copy(std::begin(ranges), std::end(ranges), fields.ranges);
        mvgrid grid;
        EXPECT_EQ(ReadGrid(GridRecord(4, fields), grid), MV_BAD_GRID_RECORD) << ranges[0] << " " << ranges[2];
        EXPECT_EQ(grid.xMax, 1.0);
    }
    mvgridfields negativeStep;
    // The ranges are sound here, so the refusal can only come from the y number step.
    negativeStep.numberSteps[1] = -1;
    mvgrid grid;
    EXPECT_EQ(ReadGrid(GridRecord(4, negativeStep), grid), MV_BAD_GRID_RECORD);
}

} // namespace
