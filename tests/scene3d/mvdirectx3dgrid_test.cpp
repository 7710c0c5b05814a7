// The 3D axes box's values: mapping, crossing point, clean-up, texts and
// its record.
#include "scene3d/mvdirectx3dgrid.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "core/mvstreams.h"
#include "scene3d/mvscene3dresults.h"
#include "tests/support/mvrecordtesting.h"

// Checks the arithmetic behind a 3D axes box without a graphics device. A grid gets its ranges
// through SetRanges; UpdateOrigin, UpdateSceneMapping and UpdateTickLayout then derive the
// crossing point, the scale and offset, and the pips and numbers from them, while SetViewRect also
// brings the tick layout. Options bits decide whether a stored step is kept or recomputed, so
// tests set them before asking for a layout. Later tests build records by hand or from a grid and
// read them back, checking both the stored fields and the values derived again on reading.
TEST(Grid3d, DefaultRangesMapOntoTheCube) {
    mvdirectx3dgrid grid;
    EXPECT_EQ(grid.xScale, 0.25);
    EXPECT_EQ(grid.xOffset, 0.0);
    EXPECT_EQ(grid.ToSceneX(4), 1.0);
    EXPECT_EQ(grid.ToSceneY(-4), -1.0);
    EXPECT_EQ(grid.FromSceneX(0.5), 2.0);
    D3DXVECTOR3 normal(1, 0, 0);
    // A normal scales by the inverse of the position scale, so 1 becomes 1 / 0.25 = 4. The same
    // vector is passed as input and output, so the method must work in place.
    grid.NormalToScene(&normal, &normal);
    EXPECT_EQ(normal.x, 4.0f);
    EXPECT_EQ(grid.xLabel.View(), u"x");
    EXPECT_EQ(grid.zLabel.View(), u"z");
}

TEST(Grid3d, RangesAreTakenOnlyWhenEveryMaximumExceedsItsMinimum) {
    mvdirectx3dgrid grid;
    // The arguments are the three minimums, then the three maximums. Only z fails here (0 to 0),
    // yet the whole call is refused and zMax keeps its default of 4.
    grid.SetRanges(0, 0, 0, 5, 5, 0);
    EXPECT_EQ(grid.zMax, 4.0);
    grid.SetRanges(1, -5, 0, 5, -1, 10);
    // SetRanges is followed by both updates before the derived values are read. For x from 1 to 5
    // the scale is 2 / (5 - 1) = 0.5 and the offset -1.5, which puts 1 at -1 and 5 at 1.
    grid.UpdateOrigin();
    grid.UpdateSceneMapping();
    EXPECT_EQ(grid.xScale, 0.5);
    EXPECT_EQ(grid.xOffset, -1.5);
    // The axes cross at 0 where a range holds it, otherwise at the end nearest 0: 1 for 1 to 5, -1
    // for -5 to -1, and 0 for 0 to 10.
    EXPECT_EQ(grid.xOrigin, 1.0);
    EXPECT_EQ(grid.yOrigin, -1.0);
    EXPECT_EQ(grid.zOrigin, 0.0);
    EXPECT_EQ(grid.originFlags, 4u);
    const D3DXVECTOR3 corner(5, -1, 10);
    const D3DXVECTOR3 beyond(5.01f, -1, 10);
    // The ends belong to the ranges: the corner made of the three maximums is inside, while x =
    // 5.01 alone puts a point outside.
    EXPECT_EQ(grid.IsInsideRanges(&corner), 1);
    EXPECT_EQ(grid.IsInsideRanges(&beyond), 0);
}

TEST(Grid3d, CleanValueAndTexts) {
    mvdirectx3dgrid grid;
    // With a second argument of 0, a value as small as 1e-9 is taken as rounding noise and becomes
    // 0, but 1e-7 stays. With 7 even 1e-9 is kept.
    EXPECT_EQ(grid.CleanValue(1e-9, 0), 0.0);
    EXPECT_EQ(grid.CleanValue(1e-7, 0), 1e-7);
    EXPECT_EQ(grid.CleanValue(1e-9, 7), 1e-9);
    mvstring text;
    EXPECT_EQ(grid.FormatValue(&text, 1.23456, mvdirectx3dgrid::KIND_X)->View(), u"1.235");
    EXPECT_EQ(grid.FormatValue(&text, 1e-9, mvdirectx3dgrid::KIND_Z)->View(), u"0");
    // An unknown kind must clear the text: the string still holds "0" from the call before.
    EXPECT_TRUE(grid.FormatValue(&text, 1, 9)->IsEmpty());
    double x = 1;
    double y = -1;
    double z = 0;
    // The conversion overwrites its arguments, so y now holds the angle in degrees. The point (1,
    // -1) lies at -45, which is reported as 315.
    grid.CartesianToSpherical(&x, &y, &z);
    EXPECT_NEAR(y, 315.0, 1e-6);
}

TEST(Grid3d, RecordRoundTripsItsStoredFields) {
    mvdirectx3dgrid grid;
    grid.SetRanges(-1, -2, -3, 1, 2, 3);
    grid.xGridStep = 0.5;
    grid.zLabelStep = 2;
    grid.options = 0x1230; // the x pips' step as stored, not automatic
    grid.drawOptions.labelsColour = TColor(1, 2, 3);
    grid.drawOptions.numbersFont.lfWeight = 700;
    std::stringbuf buffer;
    {
        // The buffer is a local that is read after this block, so the stream is given false here.
        // The input stream below gets true with a buffer made by new.
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(os.writeObject(grid), PS_OK);
    }
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    mvdirectx3dgrid read;
    ASSERT_EQ(is.readObject(read), PS_OK);
    EXPECT_EQ(read.zMax, 3.0);
    // The scale is not a field of the record; reading derives it again from the range -3 to 3, a
    // width of 6.
    EXPECT_EQ(read.zScale, 2.0 / 6.0);
    EXPECT_EQ(read.xGridStep, 0.5);
    EXPECT_EQ(read.zLabelStep, 2.0);
    EXPECT_EQ(read.options, 0x1230u);
    EXPECT_EQ(read.drawOptions.labelsColour, TColor(1, 2, 3));
    EXPECT_EQ(read.drawOptions.numbersColour, TColor::White);
    EXPECT_EQ(read.drawOptions.numbersFont.lfWeight, 700);
    EXPECT_EQ(std::u16string_view(read.drawOptions.labelsFont.lfFaceName), u"Arial for Mirovanta Uni");
}

namespace {

// Rounded to nine decimals, about 4e-10 above the true value. The pi case builds both its range
// and its expected steps from this constant, so they agree with each other.
constexpr double Pi = 3.141592654;

// A grid record written field by field: version 1 lacks the numbers steps.
std::string GridRecord(uint32_t version, const std::array<double, 6>& ranges,
                       const std::array<double, 6>& pips, const std::array<double, 3>& numbers,
                       uint32_t options,
                       const mvdirectx3dgriddrawoptions& drawOptions = mvdirectx3dgriddrawoptions()) {
    // The order of the writes is the record's layout: base object, four words, draw options,
    // labels, ranges, pips, numbers steps, options. Ranges hold three minimums and then three
    // maximums; pips hold a step and a first position for x, then y, then z.
    return FramedRecord("mvdirectx3dgrid", version, [&](opstream& os) {
        const mvobject base;
        WriteBaseObject<mvobject>(&base, os);
        for (int i = 0; i < 4; ++i) {
            os.writeWord32(0);
        }
        WriteEmbeddedObject(os, drawOptions);
        for (const char16_t* label : {u"x", u"y", u"z"}) {
            WriteEmbeddedObject(os, mvstring(label));
        }
        for (double value : ranges) {
            os.writeDouble(value);
        }
        for (double value : pips) {
            os.writeDouble(value);
        }
        // For version 1 the numbers argument is ignored, so callers can pass an empty list.
        if (version >= 2) {
            for (double value : numbers) {
                os.writeDouble(value);
            }
        }
        os.writeWord32(options);
    });
}

// The x axis laid out over a range, its pi bit set when asked.
void LayOut(mvdirectx3dgrid& grid, double minimum, double maximum, bool pi = false) {
    // The order matters: SetViewRect computes the ticks, so the range and the pi bit must be in
    // place before it. The y and z axes stay at -4 to 4.
    grid.SetRanges(minimum, -4, -4, maximum, 4, 4);
    if (pi) {
        grid.options |= mvdirectx3dgrid::OPTION_X_IN_PI;
    }
    const TRect view(0, 0, 400, 300);
    grid.SetViewRect(&view);
}

} // namespace

TEST(Grid3d, TickLayoutOfTheListedRanges) {
    // Counts include both ends. From -90 to 360 by 45 there are 450 / 45 + 1 = 11 pips, and by 90
    // there are 450 / 90 + 1 = 6 numbers.
    const struct {
        const char* name;
        double minimum, maximum;
        bool pi;
        double pipStep;
        int pips;
        double numbersStep, firstNumber, lastNumber;
        int numbers;
    } cases[] = {
        {"default", -4, 4, false, 1, 9, 1, -4, 4, 9},
        {"0 to 100", 0, 100, false, 10, 11, 10, 0, 100, 11},
        {"-10 to 10", -10, 10, false, 1, 21, 5, -10, 10, 5},
        {"-90 to 360: multiples of 45", -90, 360, false, 45, 11, 90, -90, 360, 6},
        {"0 to 2 pi in pi", 0, 2 * Pi, true, Pi / 4, 9, Pi / 2, 0, 2 * Pi, 5},
        {"1 to 5: anchored on 1", 1, 5, false, 1, 5, 1, 1, 5, 5},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        mvdirectx3dgrid grid;
        LayOut(grid, test.minimum, test.maximum, test.pi);
        EXPECT_NEAR(grid.xGridStep, test.pipStep, 1e-9);
        EXPECT_EQ(grid.xGridCount, test.pips);
        EXPECT_NEAR(grid.xLabelStep, test.numbersStep, 1e-9);
        EXPECT_NEAR(grid.xFirstLabel, test.firstNumber, 1e-9);
        EXPECT_NEAR(grid.xLastLabel, test.lastNumber, 1e-9);
        EXPECT_EQ(grid.xLabelCount, test.numbers);
        EXPECT_EQ(grid.xNumberSprites.size(), static_cast<size_t>(test.numbers)) << "one sprite per number";
    }
}

TEST(Grid3d, ChooseLabelStepCases) {
    const mvdirectx3dgrid grid;
    // Pip count and pip step are plain arguments here, not derived from the range, so a row can
    // combine values that a real layout would not produce, such as 6 pips of 100 between -100 and
    // 0.25.
    const struct {
        const char* name;
        double minimum, maximum;
        int pips;
        double pipStep, anchor;
        int pi;
        double step;
    } cases[] = {
        {"anchor 0 starts again from K, uncapped", -100, 0.25, 6, 100, 0, 0, 200},
        {"anchor 1 caps at the larger end", -100, 0.25, 6, 100, 1, 0, 100},
        {"maximum 2 over a short range: halves", 0.5, 2, 6, 10, 1, 0, 0.5},
        {"the same anchored on 0", 0.5, 2, 6, 10, 0, 0, 1},
        {"pi: twice the pip step", -4, 4, 9, 1, 0, 1, 2},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(
            grid.ChooseLabelStep(test.minimum, test.maximum, test.pips, test.pipStep, test.anchor, test.pi),
            test.step);
    }
}

// Stored steps of 0 (a version-1 record) or ones giving thousands of pips
// count as automatic: no division by 0 and no giant sprite arrays.
TEST(Grid3d, UnusableStoredStepsGiveWayToTheAutomaticOnes) {
    // Over the default width of 8, a step of 1e-9 would ask for about eight billion pips. Each of
    // the three values must give way to the automatic step of 1, with 8 / 1 + 1 = 9 ticks.
    for (const double step : {0.0, -1.0, 1e-9}) {
        SCOPED_TRACE(step);
        mvdirectx3dgrid grid;
        grid.options = 0; // no automatic steps
        grid.xGridStep = grid.yGridStep = grid.zGridStep = step;
        grid.xLabelStep = grid.yLabelStep = grid.zLabelStep = step;
        grid.UpdateTickLayout();
        EXPECT_EQ(grid.xGridStep, 1.0);
        EXPECT_EQ(grid.zGridCount, 9);
        EXPECT_EQ(grid.yLabelStep, 1.0);
        EXPECT_EQ(grid.yLabelCount, 9);
    }
    mvdirectx3dgrid kept;
    kept.options = 0;
    kept.xGridStep = 0.5;
    kept.xLabelStep = 2;
    kept.UpdateTickLayout();
    // 8 / 0.5 + 1 = 17 pips, and 8 / 2 + 1 = 5 numbers.
    EXPECT_EQ(kept.xGridCount, 17) << "a usable stored step is kept";
    EXPECT_EQ(kept.xLabelCount, 5);
}

// Whole multiples of 45 step by 45 only while that gives a box's worth of
// pips: a damaged page's huge range falls back on powers of ten.
TEST(Grid3d, AHugeRangeOfMultiplesOf45StepsByAPowerOfTen) {
    mvdirectx3dgrid grid;
    // ldexp changes only the exponent, so this stays an exact multiple of 45, about 1.47e152.
    // Steps of 45 would need 2 to the power 500 of them, far beyond an int.
    const double huge = std::ldexp(45.0, 500);
    grid.SetRanges(0, -4, -4, huge, 4, 4);
    grid.UpdateTickLayout();
    // Here huge / 2.6 is about 5.7e151, so the step is 1e151 and some 15 pips fit in the range.
    EXPECT_EQ(grid.xGridStep, std::pow(10.0, std::floor(std::log10(huge / 2.6))));
    EXPECT_GT(grid.xGridCount, 1);
    EXPECT_LE(grid.xGridCount, mvdirectx3dgrid::MaxPipsPerAxis);
    EXPECT_LE(grid.xLabelCount, mvdirectx3dgrid::MaxNumbersPerAxis);
}

TEST(Grid3d, RangesThatOverflowOrAreNotNumbersAreRefused) {
    mvdirectx3dgrid grid;
    // Both ends are finite and in order, but their difference of 2e308 exceeds the largest double,
    // about 1.8e308, and becomes infinite. The scale could not be derived from it. The last call
    // below, with a width of 2e307, is accepted.
    grid.SetRanges(-1e308, -1, -1, 1e308, 1, 1);
    EXPECT_EQ(grid.xMax, 4.0) << "a width beyond the largest double";
    // Comparisons with NaN are false, so a test for "maximum not above minimum" written as max <=
    // min would let it through.
    grid.SetRanges(std::nan(""), -1, -1, 1, 1, 1);
    EXPECT_EQ(grid.xMin, -4.0);
    grid.SetRanges(-1e307, -1, -1, 1e307, 1, 1);
    EXPECT_EQ(grid.xMax, 1e307);
}

TEST(Grid3d, SphericalAnglesGoRoundFromTheXAxis) {
    // Theta turns from the x axis towards y, and phi rises from the xy plane towards z. Both run
    // from 0 up to 360, so 45 degrees below the plane reads as 315. The origin gives zeros.
    const struct {
        double x, y, z;
        double r, theta, phi; // degrees
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {1, 0, 0, 1, 0, 0},
        {-1, 0, 0, 1, 180, 0},
        {0, 1, 0, 1, 90, 0},
        {0, -1, 0, 1, 270, 0},
        {1, -1, 0, std::sqrt(2.0), 315, 0},
        {0, 0, -2, 2, 0, 0},
        {1, 0, 1, std::sqrt(2.0), 0, 45},
        {1, 0, -1, std::sqrt(2.0), 0, 315},
    };
    const mvdirectx3dgrid grid;
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.x << ", " << test.y << ", " << test.z);
        double x = test.x, y = test.y, z = test.z;
        grid.CartesianToSpherical(&x, &y, &z);
        EXPECT_NEAR(x, test.r, 1e-9);
        EXPECT_NEAR(y, test.theta, 1e-6);
        EXPECT_NEAR(z, test.phi, 1e-6);
    }
}

TEST(Grid3d, TheViewRectangleIsInsetByTwoPercent) {
    mvdirectx3dgrid grid;
    const TRect client(0, 0, 99, 200);
    grid.SetViewRect(&client);
    // Two percent of 99 is 1.98, cut down to 1 rather than rounded to 2, so the sides lie at 0 + 1
    // and 99 - 1.
    EXPECT_EQ(grid.drawRect.left, 1);
    EXPECT_EQ(grid.drawRect.right, 98);
    EXPECT_EQ(grid.xLabelCount, 9) << "the layout comes with the view";
}

TEST(Grid3d, AssignmentCopiesTheModelAndTheNumberSprites) {
    mvdirectx3dgrid source;
    LayOut(source, 0, 100);
    source.xLabel = mvstring(u"time");
    source.drawOptions.numbersColour = TColor(1, 2, 3);
    mvdirectx3dgrid copy;
    copy = source;
    EXPECT_EQ(copy.xMax, 100.0);
    EXPECT_EQ(copy.xScale, source.xScale);
    EXPECT_EQ(copy.xLabel.View(), u"time");
    EXPECT_EQ(copy.drawOptions.numbersColour, TColor(1, 2, 3));
    // The copy was never laid out itself, so the 11 sprites, for 0 to 100 by 10, can only come
    // from the source.
    EXPECT_EQ(copy.xNumberSprites.size(), 11u);
    EXPECT_EQ(copy.lineBuffer, nullptr);
}

// A laid-out grid (as every page's is) reads back to the same record.
TEST(Grid3d, ALaidOutGridRoundTripsToTheSameBytes) {
    mvdirectx3dgrid grid;
    LayOut(grid, 0, 2 * Pi, true);
    // With this bit left set, UpdateTickLayout would replace the 2.5 below by the automatic step.
    grid.options &= ~mvdirectx3dgrid::OPTION_AUTO_Z_NUMBERS;
    grid.zLabelStep = 2.5;
    grid.UpdateTickLayout();
    grid.zLabel = mvstring(u"height");
    const std::string bytes = RecordBytes(grid);
    mvdirectx3dgrid read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    // Equal bytes show that what reading recomputes agrees with what was stored, including the
    // steps in pi and the z step set by hand.
    EXPECT_EQ(RecordBytes(read), bytes);
    EXPECT_EQ(read.zNumberSprites.size(), 3u) << "-2.5, 0 and 2.5 by the stored step";
}

TEST(Grid3d, AVersionOneRecordKeepsTheNumbersStepsItHad) {
    mvdirectx3dgrid grid;
    grid.options = 0; // no automatic steps
    grid.xLabelStep = 2;
    // The record carries no numbers steps, so the step of 2 set on the grid beforehand survives
    // and gives 8 / 2 + 1 = 5 numbers. The options of 0 in the record keep it from being
    // recomputed.
    const std::string record = GridRecord(1, {-4, -4, -4, 4, 4, 4}, {1, -4, 1, -4, 1, -4}, {}, 0);
    ASSERT_EQ(ReadRecord(record, grid), PS_OK);
    EXPECT_EQ(grid.xLabelStep, 2.0);
    EXPECT_EQ(grid.xLabelCount, 5);
    EXPECT_EQ(grid.yLabelStep, 1.0) << "a stored step of 0 counts as automatic";

    mvdirectx3dgrid automatic;
    automatic.xLabelStep = 2;
    // The same record with the default options: their automatic bits replace the step of 2 left in
    // the object.
    ASSERT_EQ(ReadRecord(GridRecord(1, {-4, -4, -4, 4, 4, 4}, {1, -4, 1, -4, 1, -4}, {},
                                    mvdirectx3dgrid::DEFAULT_OPTIONS),
                         automatic),
              PS_OK);
    EXPECT_EQ(automatic.xLabelStep, 1.0) << "recomputed under the automatic bit";
}

TEST(Grid3d, DamagedRecordsFailAsCorrupt) {
    const double nan = std::nan("");
    mvdirectx3dgriddrawoptions hugeFont;
    hugeFont.labelsFont.lfHeight = -5000;
    // These records are complete and correctly framed, so it is the check of the values that must
    // refuse them, not a short read. The equal ends are those of y, 1 to 1, and the bad step is
    // also that of y.
    const struct {
        const char* name;
        std::string record;
    } cases[] = {
        {"a reversed range", GridRecord(2, {4, -4, -4, -4, 4, 4}, {1, -4, 1, -4, 1, -4}, {1, 1, 1}, 0)},
        {"equal ends", GridRecord(2, {-4, 1, -4, 4, 1, 4}, {1, -4, 1, -4, 1, -4}, {1, 1, 1}, 0)},
        {"a range that is not a number",
         GridRecord(2, {nan, -4, -4, 4, 4, 4}, {1, -4, 1, -4, 1, -4}, {1, 1, 1}, 0)},
        {"a step that is not a number",
         GridRecord(2, {-4, -4, -4, 4, 4, 4}, {1, -4, nan, -4, 1, -4}, {1, 1, 1}, 0)},
        {"a font of 5000 pixels",
         GridRecord(2, {-4, -4, -4, 4, 4, 4}, {1, -4, 1, -4, 1, -4}, {1, 1, 1}, 0, hugeFont)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        mvdirectx3dgrid grid;
        EXPECT_EQ(ReadRecord(test.record, grid), MV_BAD_3D_VIEW_RECORD);
    }
}

TEST(Grid3d, DrawOptionsRoundTripToTheSameBytes) {
    // The last argument is the labels colour and the one before it the numbers colour. Four
    // different colours make a swap visible.
    mvdirectx3dgriddrawoptions options(TColor(1, 2, 3), TColor(4, 5, 6), TColor(7, 8, 9), TColor(10, 11, 12));
    options.numbersFont.lfItalic = 1;
    options.labelsFont.lfHeight = -20;
    const std::string bytes = RecordBytes(options);
    mvdirectx3dgriddrawoptions read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(read.labelsColour, TColor(10, 11, 12));
    EXPECT_EQ(read.numbersColour, TColor(7, 8, 9));
    EXPECT_EQ(read.numbersFont.lfItalic, 1);
    EXPECT_EQ(RecordBytes(read), bytes);
    // The labels colour is stored before the numbers colour.
    const size_t colours = bytes.find(Word(TColor(10, 11, 12).GetValue()));
    // A round trip alone would not notice the two colours exchanged in both the writer and the
    // reader, so their order in the bytes is checked as well.
    EXPECT_LT(colours, bytes.find(Word(TColor(7, 8, 9).GetValue())));
}
