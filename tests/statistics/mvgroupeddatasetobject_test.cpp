// The grouped data set: its classes from typed settings, raw data and (x, f)
// tables, the class checks, statistics and percentiles, its texts, the
// class-width animation and its records, old and new.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "core/mvresults.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvxfrawdatasetobject.h"
#include "tests/statistics/mvgroupeddatatesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using Set = mvgroupeddatasetobject;

// "[lower,upper):f" for each class.
std::string Classes(const Set& data) {
    std::string text;
    for (const mvgroupeddataclass& c : data.GetClasses()) {
        // Classes are separated by one blank, with none before the first, so two classes read
        // "0,10:2 10,20:3"; no brackets are written. A set without classes gives an empty string.
        text += (text.empty() ? "" : " ") + mvstring(c.lower).ToUtf8() + "," + mvstring(c.upper).ToUtf8() +
                ":" + std::to_string(c.frequency);
    }
    return text;
}

TEST(GroupedDataSet, NewSetHasTenEmptyClassesAndAnExtraOneOnRequest) {
    Set data;
    data.Recalculate();
    // The defaults run from 0 to 100 in widths of 10.
    ASSERT_EQ(data.GetClassCount(), 10);
    EXPECT_EQ(data.GetClassLower(9), 90);
    EXPECT_EQ(data.GetClassUpper(9), 100);
    EXPECT_EQ(data.GetTotalFrequency(), 0);
    // With a total of 0 the mean is given as 0, and there is no division by the total.
    EXPECT_EQ(data.GetMean(), 0);
    // The extra class is as wide as the others and starts where they end; it appears with the next
    // Recalculate.
    data.includeExtraClass = true;
    data.Recalculate();
    ASSERT_EQ(data.GetClassCount(), 11);
    EXPECT_EQ(data.GetClassLower(10), 100);
    EXPECT_EQ(data.GetClassUpper(10), 110);
    // With eleven classes, index 11 is one past the last. It is answered with 0, which a caller
    // cannot tell from a true limit of 0.
    EXPECT_EQ(data.GetClassLower(11), 0) << "outside the classes";
    EXPECT_EQ(data.GetName(), u"Grouped Data");
}

// Typed settings round the class count; settings over raw data truncate it.
TEST(GroupedDataSet, ClassCountsByMode) {
    // 1 / 0.3 = 3.33 gives 3 in both modes, but 1 / 0.26 = 3.85 gives 4 when rounded and 3 when
    // truncated. A width of 0, or one that would need a billion classes, gives none.
    const std::tuple<int32_t, double, double, double, int> cases[] = {
        {Set::SOURCE_CLASSES, 0, 1, 0.3, 3},  {Set::SOURCE_RAW_DATA, 0, 1, 0.3, 3},
        {Set::SOURCE_CLASSES, 0, 1, 0.26, 4}, {Set::SOURCE_RAW_DATA, 0, 1, 0.26, 3},
        {Set::SOURCE_CLASSES, 0, 1, 0, 0},    {Set::SOURCE_CLASSES, 0, 1, 1e-9, 0},
    };
    for (const auto& [mode, start, end, width, count] : cases) {
        mvgroupeddatatest test(mode);
        test.data.classStart = start;
        test.data.classEnd = end;
        test.data.classWidth = width;
        test.data.Recalculate();
        EXPECT_EQ(test.data.GetClassCount(), count) << mode << " width " << width;
    }
}

TEST(GroupedDataSet, IntegerRangesAndBoundaryLists) {
    Set data;
    data.groupingKind = Set::GROUP_INTEGERS;
    data.integerRangeText = mvstring(u"0-20");
    data.Recalculate();
    // Both ends of the range count, and each integer n has the class from n to n + 1, hence 21
    // classes, the last from 20 to 21.
    ASSERT_EQ(data.GetClassCount(), 21);
    EXPECT_EQ(data.GetClassLower(20), 20);
    EXPECT_EQ(data.GetClassUpper(20), 21);
    // The first minus is a sign and the second separates the limits. Recalculate drops the blanks,
    // writes the text back and sets the start and end from it; from -5 to 5 makes 11 classes.
    data.integerRangeText = mvstring(u"-5 - 5");
    data.Recalculate();
    EXPECT_EQ(data.integerRangeText, u"-5-5");
    EXPECT_EQ(data.classStart, -5);
    EXPECT_EQ(data.classEnd, 5);
    EXPECT_EQ(data.GetClassCount(), 11);

    data.groupingKind = Set::GROUP_BY_BOUNDARIES;
    data.boundariesText = mvstring(u"0, 40, 50, 55.5");
    // An entry that is not a number counts as 0 but keeps its place, so the frequencies after it
    // stay with their classes; 2.9 is cut to 2.
    data.frequenciesText = mvstring(u"3, x, 2.9");
    data.Recalculate();
    EXPECT_EQ(Classes(data), "0,40:3 40,50:0 50,55.5:2");
    EXPECT_EQ(data.boundariesText, u"0,40,50,55.5");
    // These two write the lists anew from the classes, with a blank after each separator, so the x
    // typed above turns into the 0 it was taken for.
    data.BuildBoundariesText();
    data.BuildFrequenciesText();
    EXPECT_EQ(data.boundariesText, u"0, 40, 50, 55.5");
    EXPECT_EQ(data.frequenciesText, u"3, 0, 2");
}

TEST(GroupedDataSet, StatisticsAndPercentiles) {
    Set data;
    data.classWidth = 10;
    data.classEnd = 30;
    data.frequenciesText = mvstring(u"2, 3, 5");
    data.Recalculate();
    EXPECT_EQ(data.GetTotalFrequency(), 10);
    // The mid-values 5, 15 and 25 weighted by 2, 3 and 5 add up to 180, over a total of 10.
    EXPECT_DOUBLE_EQ(data.GetMean(), 18);
    // The mean of the squares less the square of the mean, divided by n and not n - 1: 385 - 324 =
    // 61.
    EXPECT_DOUBLE_EQ(data.GetStandardDeviation(), std::sqrt((2 * 25 + 3 * 225 + 5 * 625) / 10.0 - 18 * 18));
    // The cumulative frequencies are 2, 5 and 10, so 5 is reached just at the upper limit of the
    // second class.
    EXPECT_DOUBLE_EQ(data.GetValueAtCumulativeFrequency(5), 20);
    // A quarter of 10 is 2.5, which lies 0.5 into the 3 of the second class: 10 + 0.5 / 3 * 10,
    // about 11.67.
    EXPECT_DOUBLE_EQ(data.GetPercentile(25), 10 + (2.5 - 2) / 3 * 10);
    // A cumulative frequency of 0, or one above the total, has no place in the classes and gives
    // 0.
    EXPECT_EQ(data.GetValueAtCumulativeFrequency(0), 0);
    EXPECT_EQ(data.GetValueAtCumulativeFrequency(10.5), 0);
    // A percentage outside 0 to 100 is moved to the nearer end, so it never reaches the case above
    // the total.
    EXPECT_EQ(data.GetPercentile(-5), data.GetPercentile(0));
    EXPECT_EQ(data.GetPercentile(150), data.GetPercentile(100));
    EXPECT_DOUBLE_EQ(data.GetPercentile(100), 30);
    EXPECT_EQ(data.GetModalClassLower(), 20);

    // Ties: the first class; a class of 0 is passed over.
    data.frequenciesText = mvstring(u"4, 0, 4");
    data.Recalculate();
    EXPECT_EQ(data.GetModalClassLower(), 0);
    // The first class holds 4 and the empty one is skipped; the 2 still needed are half of the
    // last class, so 20 + 5.
    EXPECT_DOUBLE_EQ(data.GetValueAtCumulativeFrequency(6), 25);

    // Discrete data: mid-values and percentiles half a unit lower.
    data.discrete = 1;
    EXPECT_DOUBLE_EQ(data.GetMidValue(data.GetClasses()[0]), 4.5);
    EXPECT_DOUBLE_EQ(data.GetPercentile(50), 9.5);
}

TEST(GroupedDataSet, RawValuesOnABoundaryCountAbove) {
    mvgroupeddatatest test(Set::SOURCE_RAW_DATA);
    test.Values({0, 9.999, 10, 10, 19, 20, 35, mvrawdatasetobject::EmptyValue});
    test.data.classEnd = 30;
    test.data.Recalculate();
    // 10 opens the second class and is not counted in the first. The value 35, beyond the last
    // class, and the empty cell are left out, so six of the eight entries are counted.
    EXPECT_EQ(Classes(test.data), "0,10:2 10,20:3 20,30:1");
    EXPECT_EQ(test.data.GetParent(0), test.data.GetRawDataSet());
}

TEST(GroupedDataSet, ClassesProposedFromRawData) {
    mvgroupeddatatest test(Set::SOURCE_RAW_DATA);
    test.Values({1, 2, 3, 4, 5, 6, 7, 8, 9});
    test.data.SetDefaultClassesFromRawData();
    EXPECT_EQ(test.data.groupingKind, Set::GROUP_INTEGERS);
    // The proposal goes one integer beyond the data on each side, so all nine values find a class.
    EXPECT_EQ(test.data.integerRangeText, u"0-10");
    test.data.Recalculate();
    ASSERT_EQ(test.data.GetClassCount(), 11);
    EXPECT_EQ(test.data.GetClassUpper(10), 11);
    EXPECT_EQ(test.data.GetTotalFrequency(), 9);

    test.Values({3, 17, 5});
    test.data.SetDefaultClassesFromRawData();
    // For values from 3 to 17 the proposal is by width: 20 / 2 = 10 classes, which again take in
    // every value.
    EXPECT_EQ(test.data.groupingKind, Set::GROUP_BY_WIDTH);
    EXPECT_EQ(test.data.classStart, 0);
    EXPECT_EQ(test.data.classEnd, 20);
    EXPECT_EQ(test.data.classWidth, 2);
    test.data.Recalculate();
    EXPECT_EQ(test.data.GetClassCount(), 10);

    // Nothing without raw data.
    Set typed;
    typed.SetDefaultClassesFromRawData();
    EXPECT_EQ(typed.classEnd, 100);
}

TEST(GroupedDataSet, ClassesFromAnXfTable) {
    mvgroupeddatatest test(Set::SOURCE_XF_TABLE);
    mvxfrawdatasetobject& table = *test.data.GetXfTable();
    ASSERT_EQ(table.SetRowCount(3, true), MV_OK);
    // A row holds a lower limit and the frequency of the class that starts there. The last row has
    // an empty frequency and only closes the class before it, so three rows make two classes.
    table.SetRow(0, {0, 4, 0, 0});
    table.SetRow(1, {10, 6, 0, 0});
    table.SetRow(2, {20, 0, 0, mvxfrawdatasetobject::EmptyCellCode});
    test.data.Recalculate();
    EXPECT_EQ(Classes(test.data), "0,10:4 10,20:6");
    EXPECT_EQ(test.data.GetParent(0), &table);
    // A single row has no following limit to end its class, so nothing is left.
    ASSERT_EQ(table.SetRowCount(1, false), MV_OK);
    test.data.Recalculate();
    EXPECT_EQ(test.data.GetClassCount(), 0);
}

TEST(GroupedDataSet, ClassChecks) {
    struct check {
        const char* what;
        double start, end, width;
        const char16_t* frequencies;
        int result;
        // Positive for missing frequencies, negative for extra ones, 0 when another check fails.
        int difference;
    };
    const check cases[] = {
        {"fine", 0, 30, 10, u"1, 2, 3", 1, 0},
        {"maximum at the minimum", 5, 5, 1, u"", Set::MINIMUM_NOT_BELOW_MAXIMUM, 0},
        {"no width", 0, 30, 0, u"", Set::BAD_CLASS_WIDTH, 0},
        {"width above the range", 0, 30, 31, u"", Set::BAD_CLASS_WIDTH, 0},
        {"a million classes", 0, 1, 1e-6, u"", Set::BAD_CLASS_WIDTH, 0},
        {"no frequencies", 0, 30, 10, u"", Set::FREQUENCY_COUNT_MISMATCH, 3},
        {"one extra", 0, 30, 10, u"1, 2, 3, 4", Set::FREQUENCY_COUNT_MISMATCH, -1},
    };
    for (const check& c : cases) {
        Set data;
        data.classStart = c.start;
        data.classEnd = c.end;
        data.classWidth = c.width;
        data.frequenciesText = mvstring(c.frequencies);
        // Builds the classes first, because the check compares the frequencies with the classes as
        // built.
        data.Recalculate();
        int difference = 0;
        EXPECT_EQ(data.CheckClasses(&difference), c.result) << c.what;
        EXPECT_EQ(difference, c.difference) << c.what;
        // The limit on the number of classes has to hold for refused settings as well, such as the
        // width of 1e-6 that would need a million.
        EXPECT_LE(data.GetClassCount(), Set::MaxClasses) << c.what;
    }

    Set listed;
    listed.groupingKind = Set::GROUP_BY_BOUNDARIES;
    // Three frequencies match the three classes, so the descent from 20 to 10 is the only thing
    // left to refuse. The check also accepts a null pointer when the difference is not wanted.
    listed.boundariesText = mvstring(u"0, 20, 10, 30");
    listed.frequenciesText = mvstring(u"1, 1, 1");
    listed.Recalculate();
    EXPECT_EQ(listed.CheckClasses(nullptr), Set::LIMITS_NOT_ASCENDING);

    mvgroupeddatatest raw(Set::SOURCE_RAW_DATA);
    raw.Values({5, 100});
    raw.data.Recalculate();
    EXPECT_EQ(raw.data.CheckClasses(nullptr), Set::VALUES_OUTSIDE_CLASSES) << "100 is beyond [90, 100)";
    raw.Values({5, 99});
    raw.data.Recalculate();
    EXPECT_EQ(raw.data.CheckClasses(nullptr), 1);
}

TEST(GroupedDataSet, DetailsAndTableOfValues) {
    mvgrid grid;
    Set data;
    data.SetAxis(&grid);
    data.classEnd = 20;
    data.frequenciesText = mvstring(u"3, 5");
    data.Recalculate();
    // The mean is (3 * 5 + 5 * 15) / 8 = 11.25; the variance 1200 / 8 - 11.25² = 23.4375, whose
    // root is 4.841. The table's sums and its variance further down come from the same figures.
    EXPECT_EQ(data.GetDetailsText(0), u"Grouped Data: n=8, m=11.25, s=4.841");
    EXPECT_EQ(data.GetDetailsText(2), u"n=8, m=11.25, s=4.841");
    const mvstring table = data.GetTableOfValues(0, 0, 0);
    EXPECT_EQ(table.GetLine(0), u"Table of Values of Grouped Data:");
    EXPECT_EQ(table.GetLine(1), u"Class Int.\tMid. Int. (x)\tClass Width\tFreq.\tCum. Freq.");
    EXPECT_EQ(table.GetLine(2), u"0 \u2264 x < 10\t5\t10\t3\t3");
    EXPECT_EQ(table.GetLine(3), u"10 \u2264 x < 20\t15\t10\t5\t8");
    EXPECT_EQ(table.GetLine(5), u"\u2211f = 8");
    EXPECT_EQ(table.GetLine(6), u"\u2211fx = 90");
    EXPECT_EQ(table.GetLine(7), u"\u2211fx\u00B2 = 1200");
    EXPECT_EQ(table.GetLine(10), u"Variance = 23.44");

    // Discrete, unit 1: a class of one value shows that value.
    data.discrete = 1;
    data.classEnd = 2;
    data.classWidth = 1;
    data.frequenciesText = mvstring(u"1, 1");
    data.Recalculate();
    // With unit 1 the class from 0 to 1 can only hold the value 0, so the row shows 0 for the
    // class and for its middle, which is lowered by half a unit from 0.5.
    EXPECT_EQ(data.GetTableOfValues(0, 0, 0).GetLine(2), u"0\t0\t1\t1\t1");

    Set unplaced;
    // Without a grid both texts are empty, although the set has classes.
    EXPECT_TRUE(unplaced.GetDetailsText(0).IsEmpty());
    EXPECT_TRUE(unplaced.GetTableOfValues(0, 0, 0).IsEmpty());
}

TEST(GroupedDataSet, StemAndLeafSkipsEmptyCellsAndValuesBelow) {
    mvgroupeddatatest test(Set::SOURCE_RAW_DATA);
    test.Values({23, 5, 12, mvrawdatasetobject::EmptyValue, 27.5, 14, -3, 45});
    test.data.classStart = 10;
    test.data.classEnd = 30;
    test.data.Recalculate();
    mvstring text;
    test.data.GetStemAndLeafText(text);
    // Each leaf is the value less the lower limit of its class, in ascending order: 27.5 leaves
    // 7.5 on the stem 20. The value 45, above the last class, is missing as well.
    EXPECT_EQ(text, u"Stem and Leaf Diagram for Grouped Data:\r\n10: 2 4\r\n20: 3 7.5");
    Set typed;
    typed.GetStemAndLeafText(text);
    // Without raw data only the heading remains, and it replaces the text left from before.
    EXPECT_EQ(text, u"Stem and Leaf Diagram for Grouped Data:\r\n");
}

// Data shown ungrouped takes stems from its own values: one-digit leaves,
// from the least value's stem to the greatest's, whatever classes the set
// had; wide data takes wider stems.
TEST(GroupedDataSet, StemAndLeafOfUngroupedDataFollowsTheData) {
    // A leaf is always counted upwards from its stem, so -3 stands on the stem -10 with leaf 7.
    // Stems without values between the first and the last keep their empty lines, so gaps in the
    // data stay visible.
    const struct {
        std::vector<double> values;
        const char16_t* diagram;
    } cases[] = {
        {{3, 12, 7, 10, 4, 11, 9, 5, 6, 8}, u"0: 3 4 5 6 7 8 9\r\n10: 0 1 2"},
        {{1.2, 3.1, 1.5, 2.8}, u"1: 0.2 0.5\r\n2: 0.8\r\n3: 0.1"},
        {{41, 57, 44, 63, 75}, u"40: 1 4\r\n50: 7\r\n60: 3\r\n70: 5"},
        {{120, 980, 455}, u"100: 20\r\n200:\r\n300:\r\n400: 55\r\n500:\r\n600:\r\n700:\r\n800:\r\n900: 80"},
        {{-3, 4}, u"-10: 7\r\n0: 4"},
    };
    for (const auto& c : cases) {
        mvgroupeddatatest test(Set::SOURCE_RAW_DATA);
        test.Values(c.values);
        test.data.GetRawDataSet()->grouped = false;
        // These limits would leave out 980 and -3; both still appear in their diagrams.
        test.data.classStart = 0;
        test.data.classEnd = 100;
        test.data.Recalculate();
        ASSERT_TRUE(test.data.HasUngroupedRawData());
        mvstring text;
        test.data.GetStemAndLeafText(text);
        EXPECT_EQ(text, u"Stem and Leaf Diagram for Grouped Data:\r\n" + std::u16string(c.diagram));
    }
}

TEST(GroupedDataSet, ClassWidthAnimation) {
    Set data;
    data.classEnd = 10;
    data.classWidth = 2;
    data.widthStep = 3;
    data.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_EQ(data.classWidth, 5);
    data.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_EQ(data.classWidth, 8);
    // 8 + 3 = 11 is wider than the range of 10, so the step is refused and the width stays, not
    // cut down to 10.
    data.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_EQ(data.classWidth, 8) << "beyond the range";
    // A thousandth of the range is 0.01, so 0.001 is refused as too narrow.
    data.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 0.001, 0);
    EXPECT_EQ(data.classWidth, 8) << "below a thousandth of the range";
    data.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 2.5, 0);
    EXPECT_EQ(data.classWidth, 2.5);
    // 10 / 2.5 = 4: an accepted change rebuilds the classes without a separate Recalculate.
    EXPECT_EQ(data.GetClassCount(), 4);
    // 2.5 - 3 would be negative, so this step is refused too.
    data.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    EXPECT_EQ(data.classWidth, 2.5);

    // Integer data becomes widths with the extra class: the same classes at width 1.
    data.groupingKind = Set::GROUP_INTEGERS;
    data.integerRangeText = mvstring(u"0-4");
    data.Recalculate();
    const std::string integers = Classes(data);
    // The integers 0 to 4 are five classes, but the range from 0 to 4 at width 1 gives only four.
    // The extra class supplies the one from 4 to 5, so the picture does not jump when the
    // animation starts.
    data.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 1, 0);
    EXPECT_EQ(data.groupingKind, Set::GROUP_BY_WIDTH);
    EXPECT_TRUE(data.includeExtraClass);
    EXPECT_EQ(Classes(data), integers);

    // The first text, for the width, lacks its closing bracket and leaves the width at 1; the
    // second, for the step, is still applied.
    data.animationTexts.first = mvequationstring(mvstring(u"(1+1"));
    data.animationTexts.second = mvequationstring(mvstring(u"0.5"));
    data.ApplyAnimationTexts();
    EXPECT_EQ(data.classWidth, 1);
    EXPECT_EQ(data.widthStep, 0.5);
    EXPECT_EQ(data.GetValue(0), 1);
    EXPECT_EQ(data.GetAltValue(0), 0.5);
}

class GroupedDataSetRecord : public ::testing::Test {
protected:
    // Windows' identifier for US English, in force before the test body starts, so that the lists
    // in the records are written and read with commas.
    const mvscopedlocale english_{0x0409};
};

TEST_F(GroupedDataSetRecord, RoundTripsWithItsRawData) {
    mvgroupeddatatest test(Set::SOURCE_RAW_DATA);
    test.Values({1, 2, 2, 7});
    test.data.classEnd = 10;
    test.data.classWidth = 2;
    test.data.discrete = 1;
    test.data.xLabel = mvstring(u"mass");
    test.data.Recalculate();
    Set read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(test.data), read), PS_OK);
    // Written again from the object read, so every stored field is compared, those of the raw data
    // included.
    EXPECT_EQ(RecordBytes(read), RecordBytes(test.data));
    ASSERT_NE(read.GetRawDataSet(), nullptr);
    EXPECT_EQ(read.GetRawDataSet()->GetCount(), 4);
    // The raw data set must not list its owner as a child in turn, or the two would hold each
    // other.
    EXPECT_EQ(read.GetRawDataSet()->GetChildren().GetInstance()->GetCount(), 0)
        << "the raw set does not hold its owner";
    EXPECT_EQ(read.GetChildren().GetInstance()->GetAt(0), read.GetRawDataSet()) << "the owner holds it";
    EXPECT_EQ(Classes(read), Classes(test.data)) << "rebuilt when read";
    EXPECT_TRUE(read.xLabel.IsEmpty()) << "labels are not stored";

    // The class-width window goes with the record, read without a page.
    mvstring caption;
    // Opens the window so that the next record contains it; no page is given here either.
    EXPECT_EQ(test.data.EditAnimation(nullptr, caption), 1);
    Set withWindow(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(test.data), withWindow), PS_OK);
    ASSERT_NE(withWindow.GetAnimationWindow(), nullptr);
    EXPECT_EQ(withWindow.GetAnimationWindow()->GetParentO(), nullptr);
    // Read and written a second time, which shows that a window restored without a parent loses
    // nothing in its own record.
    Set again(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(withWindow), again), PS_OK);
    EXPECT_EQ(RecordBytes(again), RecordBytes(withWindow)) << "a window read writes the same record";
}

TEST_F(GroupedDataSetRecord, OlderVersionsRead) {
    // Writes the old layouts by hand, field by field in the order the reader expects, so the test
    // does not depend on what the current writer produces.
    const auto record = [](uint32_t version) {
        return FramedRecord("mvgroupeddatasetobject", version, [version](opstream& os) {
            // Serves only to supply the base part of the record.
            Set base(streamableInit);
            WriteBaseObject<mvaxisobject>(&base, os);
            WriteEmbeddedObject(os, mvstring(u"Marks"));
            for (double value : {0.0, 30.0, 10.0, 1.0}) {
                os.writeDouble(value);
            }
            for (const char16_t* text : {u"0-6", u"0,10", u"1, 2, 3, 4"}) {
                WriteEmbeddedObject(os, mvstring(text));
            }
            os.writeWord32(0);
            os.writeDouble(1);
            os.writeWord32(Set::GROUP_BY_WIDTH);
            os.writeWord32(Set::SOURCE_CLASSES);
            // Version 2 adds one word, the flag for the extra class; version 1 ends before it.
            if (version >= 2) {
                os.writeWord32(1);
            }
        });
    };
    Set first(streamableInit);
    ASSERT_EQ(ReadRecord(record(1), first), PS_OK);
    EXPECT_FALSE(first.includeExtraClass);
    // Without the flag the range from 0 to 30 gives three classes, and the fourth frequency in the
    // text goes unused.
    EXPECT_EQ(first.GetClassCount(), 3);
    EXPECT_EQ(first.GetAnimationWindow(), nullptr);
    Set second(streamableInit);
    ASSERT_EQ(ReadRecord(record(2), second), PS_OK);
    EXPECT_TRUE(second.includeExtraClass);
    // With the flag the class from 30 to 40 is added and takes up that fourth frequency.
    EXPECT_EQ(Classes(second), "0,10:1 10,20:2 20,30:3 30,40:4");
    Set unknown(streamableInit);
    // The body is the same as for version 2, so the version number alone must cause the refusal.
    EXPECT_EQ(ReadRecord(record(4), unknown), PS_UNKNOWN_VERSION);
}

TEST_F(GroupedDataSetRecord, DamagedRecordsFail) {
    mvgroupeddatatest test(Set::SOURCE_RAW_DATA);
    test.Values({1, 2});
    const std::string bytes = RecordBytes(test.data);
    // Tries every shorter length, from no bytes to all but the last. The record contains the raw
    // data set, so some cuts fall inside the nested object, whose failure must reach the outer
    // result.
    for (size_t length = 0; length < bytes.size(); ++length) {
        Set read(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), read), PS_OK) << length;
    }
}

} // namespace
