// The raw data set: its statistics over valid entries, sorting, memory and
// recall, samples, the transformation, the details text and its records,
// old and new.
#include <gtest/gtest.h>

#include <cfloat>
#include <initializer_list>

#include "core/mvresults.h"
#include "core/mvtypeidregistration.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "tests/support/mvrecordtesting.h"

// A distribution of the first kind's id for the tests: its values are the
// generator's uniform numbers.
class mvtestdistribution : public mvdistributionbaseobject {
public:
    mvtestdistribution() { mean_ = 0.5; }
    // Sets no mean itself, unlike the default constructor. What an object made this way holds
    // comes from the base class and from the record read into it.
    explicit mvtestdistribution(StreamableInit) : mvdistributionbaseobject(streamableInit) {}
    // Must stay equal to the id that RawDataSetRecord registers and that the damaged records name,
    // or reading could not find this class again.
    int GetTypeId() const override { return 258; }
    double GetRandomValue() override { return UniformRandom(); }
    DECLARE_STREAMER(mvtestdistribution, 1);
};

// The class has no fields of its own, so its record is just the base object's. Read has to mirror
// this: a field written here must be read there in the same place.
void mvtestdistribution::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdistributionbaseobject>(GetObject(), os);
}

// Ignores the version because nothing here depends on it, and passes on the base class's status so
// that a cut record is reported as a failure.
int mvtestdistribution::Streamer::Read(ipstream& is, uint32_t) const {
    return ReadBaseObject<mvdistributionbaseobject>(GetObject(), is);
}

REGISTER_STREAMABLE(mvtestdistribution);

namespace {

constexpr double EmptyRaw = mvrawdatasetobject::EmptyValue;
constexpr int32_t EmptyCode = mvrawdatasetobject::EmptyCellCode;

// A data set of the values; EmptyRaw stands for an empty cell.
void Fill(mvrawdatasetobject& data, std::initializer_list<double> values) {
    // A failed ASSERT leaves only this helper, not the test that called it. SetCount also shrinks
    // the data, so a second Fill replaces what the first one stored.
    ASSERT_EQ(data.SetCount(static_cast<int>(values.size())), MV_OK);
    int i = 0;
    for (double value : values) {
        // The marker value and the empty code go in together; each other value gets code 0, which
        // makes the entry valid.
        data.SetEntry(i++, value, value == EmptyRaw ? EmptyCode : 0);
    }
}

// Returns the stored values in order, empty entries included as EmptyRaw, so a comparison also
// checks where the gaps are.
std::vector<double> Values(const mvrawdatasetobject& data) {
    std::vector<double> values;
    for (const auto& entry : data.GetEntries()) {
        values.push_back(entry.value);
    }
    return values;
}

TEST(RawDataSet, StatisticsOverValidEntries) {
    mvrawdatasetobject data;
    Fill(data, {4, EmptyRaw, 1, 3, 2});
    EXPECT_EQ(data.GetCount(), 5);
    EXPECT_EQ(data.GetValidCount(), 4);
    EXPECT_EQ(data.GetMinimum(), 1);
    EXPECT_EQ(data.GetMaximum(), 4);
    EXPECT_EQ(data.GetMean(), 2.5);
    // The valid values 1, 2, 3, 4 have squared deviations from 2.5 of 2.25 + 0.25 + 0.25 + 2.25 =
    // 5. Divided by n = 4, not n - 1, that gives 1.25 under the root.
    EXPECT_DOUBLE_EQ(data.GetStandardDeviation(), std::sqrt(1.25));
    // The expected quartiles fit ranks of (n + 1)/4, (n + 1)/2 and 3(n + 1)/4 with linear
    // interpolation. For n = 4 the lower rank is 1.25, a quarter of the way from 1 to 2, and the
    // upper is 3.75, between 3 and 4.
    EXPECT_EQ(data.GetQuartile(mvrawdatasetobject::LOWER_QUARTILE), 1.25);
    EXPECT_EQ(data.GetQuartile(mvrawdatasetobject::MEDIAN), 2.5);
    EXPECT_EQ(data.GetQuartile(mvrawdatasetobject::UPPER_QUARTILE), 3.75);
    EXPECT_EQ(Values(data), (std::vector<double>{4, EmptyRaw, 1, 3, 2})) << "quartiles keep the stored order";
    EXPECT_TRUE(data.AreAllValuesIntegers());
    EXPECT_FALSE(data.IsValid(1));
    EXPECT_EQ(data.GetValue(1), EmptyRaw);
    // Index 5 is one past the last entry: it answers 0, not the empty marker that an empty entry
    // gives.
    EXPECT_EQ(data.GetValue(5), 0);
    Fill(data, {1, 2, 3});
    for (int which : {0, 1, 2}) {
        // With n = 3 the ranks are exactly 1, 2 and 3, so each quartile is a stored value.
        EXPECT_EQ(data.GetQuartile(which), which + 1);
    }
    Fill(data, {7});
    for (int which : {0, 1, 2}) {
        // A single value has no neighbour to interpolate with, so all three quartiles are that
        // value.
        EXPECT_EQ(data.GetQuartile(which), 7);
    }
    // Class counts: a value on the lower boundary counts, one on the upper
    // does not, and neither does an empty entry.
    Fill(data, {10, 19.9999, 20, 9.9999, EmptyRaw, 10 - 1e-16});
    // The three are 10, 19.9999 and the last value: 10 - 1e-16 is closer to 10 than to the next
    // smaller double, so it is stored as exactly 10 and lies on the lower boundary.
    EXPECT_EQ(data.CountInRange(10, 20), 3);
    Fill(data, {1, 2.5});
    EXPECT_FALSE(data.AreAllValuesIntegers());
    Fill(data, {1, 3e9});
    // 3e9 is a whole number but exceeds 2147483647, the largest 32-bit int, so it does not count
    // as an integer here.
    EXPECT_FALSE(data.AreAllValuesIntegers());
}

TEST(RawDataSet, NoValidEntryGivesZeros) {
    for (std::initializer_list<double> values : {std::initializer_list<double>{}, {EmptyRaw, EmptyRaw}}) {
        mvrawdatasetobject data;
        Fill(data, values);
        EXPECT_EQ(data.GetCount(), static_cast<int>(values.size()));
        for (double statistic :
             {data.GetMinimum(), data.GetMaximum(), data.GetMean(), data.GetStandardDeviation(),
              data.GetQuartile(0), data.GetQuartile(1), data.GetQuartile(2)}) {
            EXPECT_EQ(statistic, 0);
        }
        // Empty entries are skipped, so a set of nothing but empty entries passes the integer
        // check, while a set with no entries at all fails it.
        EXPECT_EQ(data.AreAllValuesIntegers(), values.size() > 0);
    }
}

TEST(RawDataSet, DetailsText) {
    const mvscopedlocale english(1033);
    mvrawdatasetobject data;
    Fill(data, {2, 4, 6, EmptyRaw});
    EXPECT_EQ(data.GetDetailsText(0), u"") << "no page";
    mvgrid grid;
    data.SetAxis(&grid);
    // For 2, 4, 6 the mean is 4 and the deviation is the root of 8/3, shown as 1.633. The empty
    // entry is not in n.
    EXPECT_EQ(data.GetDetailsText(0), u"Raw Data: n=3, m=4, s=1.633");
    EXPECT_EQ(data.GetDetailsText(2), u"n=3, m=4, s=1.633");
    // Flag 2 drops the "Raw Data: " prefix. Adding 8 switches to Arabic letters for n and s, and
    // puts a right-to-left mark after the m.
    EXPECT_EQ(data.GetDetailsText(2 | 8), u"\u0646=3, m\u200F=4, \u0639=1.633");
    const mvscopedlocale german(1031);
    Fill(data, {});
    // Under the German locale the items are separated by semicolons, as the comma is the decimal
    // sign there.
    EXPECT_EQ(data.GetDetailsText(2), u"n=0; m=0; s=0");
}

TEST(RawDataSet, SortingPutsEmptyEntriesLast) {
    mvrawdatasetobject data;
    Fill(data, {3, EmptyRaw, -1, 2, EmptyRaw, 2, 0.5});
    data.SortValues();
    EXPECT_EQ(Values(data), (std::vector<double>{-1, 0.5, 2, 2, 3, EmptyRaw, EmptyRaw}));
    EXPECT_EQ(data.GetValidCount(), 5);
    // Index 5 is the first of the two empty entries: their empty state moved with them, not just
    // their value.
    EXPECT_FALSE(data.IsValid(5));
}

TEST(RawDataSet, MemoryAndRecall) {
    mvrawdatasetobject data;
    Fill(data, {1, 2});
    EXPECT_EQ(data.InsertBackup(0), MV_OK);
    EXPECT_EQ(Values(data), (std::vector<double>{1, 2})) << "recall without memory";
    EXPECT_EQ(data.StoreBackup(), MV_OK);
    // Refilling the data leaves the memory alone, so the block 1, 2 can still be recalled below.
    Fill(data, {5});
    // Beyond the end: empty entries between the data and the recalled block.
    EXPECT_EQ(data.InsertBackup(3), MV_OK);
    // The position counts from 0: 5 stays at 0, positions 1 and 2 are filled with empty entries,
    // and the block lands at 3 and 4.
    EXPECT_EQ(Values(data), (std::vector<double>{5, EmptyRaw, EmptyRaw, 1, 2}));
    EXPECT_EQ(data.GetValidCount(), 3);
    EXPECT_EQ(data.InsertBackup(0), MV_OK);
    // Recall overwrites instead of shifting: 5 and the empty entry after it become 1 and 2, and
    // the count stays at 5.
    EXPECT_EQ(Values(data), (std::vector<double>{1, 2, EmptyRaw, 1, 2}));
}

TEST(RawDataSet, TransformationChangesEveryValueOrNothing) {
    mvrawdatasetobject data;
    Fill(data, {1, 5, EmptyRaw});
    // Without a page nothing is evaluated and the result is 0, apart from the negative results
    // that a faulty transformation gives further down.
    EXPECT_EQ(data.ApplyTransformation(), 0) << "no page";
    mvgrid grid;
    data.SetAxis(&grid);
    EXPECT_EQ(data.ApplyTransformation(), MV_OK); // 2x-3
    // 2 * 1 - 3 = -1 and 2 * 5 - 3 = 7; the empty entry stays empty. The loop below expects these
    // changed values, not the original 1 and 5.
    EXPECT_EQ(data.GetValue(0), -1);
    EXPECT_EQ(data.GetValue(1), 7);
    EXPECT_FALSE(data.IsValid(2));
    // One that does not parse reports its entry error and keeps the values.
    for (const char16_t* text : {u"2y-3", u"2x#", u"(x"}) {
        // The lengths 4, 3 and 2 are enough to tell which of the three texts failed.
        SCOPED_TRACE(mvstring(text).View().size());
        data.transformation = mvequationstring(text);
        data.transformation.ToInternalForm();
        EXPECT_LT(data.ApplyTransformation(), 0);
        EXPECT_EQ(data.GetValue(0), -1);
        EXPECT_EQ(data.GetValue(1), 7);
    }
}

TEST(RawDataSet, SamplesAppendAndDiffer) {
    mvrawdatasetobject data;
    Fill(data, {42});
    EXPECT_EQ(data.AppendSample(), 0) << "no distribution";
    data.SetDistribution(new mvtestdistribution);
    data.sampleSize = 50;
    ASSERT_EQ(data.AppendSample(), MV_OK);
    ASSERT_EQ(data.AppendSample(), MV_OK);
    // The one value from Fill plus two samples of 50: samples are appended and never replace
    // existing entries.
    ASSERT_EQ(data.GetCount(), 101);
    EXPECT_EQ(data.GetValue(0), 42);
    // Two samples drawn at once are not the same values again.
    const std::vector<double> values = Values(data);
    // Entries 1 to 50 are the first sample and 51 to 100 the second. Equal halves would mean that
    // the generator started again from the same state.
    EXPECT_NE(std::vector<double>(values.begin() + 1, values.begin() + 51),
              std::vector<double>(values.begin() + 51, values.end()));
    for (int i = 1; i < 101; ++i) {
        EXPECT_TRUE(data.GetValue(i) >= 0 && data.GetValue(i) < 1) << i;
    }
    data.sampleSize = 0;
    EXPECT_EQ(data.AppendSample(), 0);
}

TEST(RawDataSet, CopyTakesEverythingButTheDistribution) {
    mvrawdatasetobject data;
    Fill(data, {3, EmptyRaw});
    data.name = mvstring(u"Heights");
    data.xLabel = mvstring(u"cm");
    data.headerFlags = 3;
    data.grouped = false;
    data.SetDistribution(new mvtestdistribution);
    mvrawdatasetobject copy;
    copy.CopyDataFrom(data);
    EXPECT_EQ(copy.name, u"Heights");
    EXPECT_EQ(copy.xLabel, u"cm");
    EXPECT_EQ(copy.headerFlags, 3);
    EXPECT_FALSE(copy.grouped);
    EXPECT_EQ(Values(copy), Values(data));
    // The copy gets no pointer to the source's distribution, so the two data sets never share one.
    EXPECT_EQ(copy.GetDistribution(), nullptr);
}

// Keeps id 258 registered while each test runs. Reading a data set makes its distribution from the
// stored type id, so tests that read one need this fixture.
class RawDataSetRecord : public ::testing::Test {
protected:
    // The test distribution stands for the first kind.
    mvtypeidregistration registration_{258, []() -> mvaxisobject* { return new mvtestdistribution; }};
};

TEST_F(RawDataSetRecord, RoundTripsWithItsDistribution) {
    mvrawdatasetobject data;
    Fill(data, {1.25, EmptyRaw, -3});
    data.name = mvstring(u"Sample");
    data.xLabel = mvstring(u"t");
    data.sampleSize = 17;
    data.grouped = false;
    data.headerFlags = 3;
    data.SetDistribution(new mvtestdistribution);
    mvrawdatasetobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(data), read), PS_OK);
    // Writing the read object again and comparing bytes covers the stored fields together. It
    // cannot show a field that is never written, which is why headerFlags is checked separately.
    EXPECT_EQ(RecordBytes(read), RecordBytes(data));
    EXPECT_EQ(read.name, u"Sample");
    EXPECT_EQ(read.xLabel, u"t");
    EXPECT_EQ(read.sampleSize, 17);
    EXPECT_FALSE(read.grouped);
    EXPECT_EQ(read.headerFlags, 0) << "not stored";
    EXPECT_EQ(Values(read), Values(data));
    EXPECT_FALSE(read.IsValid(1));
    ASSERT_NE(read.GetDistribution(), nullptr);
    EXPECT_EQ(read.GetDistribution()->GetMean(), 0.5);
}

// Version 1: no label or grouped word, bare doubles that are all valid.
TEST_F(RawDataSetRecord, OldVersionReads) {
    // The order of these writes is the version 1 layout: base object, name, count, sample size,
    // transformation, the values, then the distribution. The reader has to keep accepting it.
    const std::string record = FramedRecord("mvrawdatasetobject", 1, [](opstream& os) {
        const mvaxisobject base;
        WriteBaseObject<mvaxisobject>(&base, os);
        WriteEmbeddedObject(os, mvstring(u"Old"));
        os.writeWord32(2);
        os.writeWord32(30);
        WriteEmbeddedObject(os, mvequationstring(u"x+1"));
        os.writeDouble(1.5);
        // Even the largest double must come back as a valid entry, since version 1 has no code
        // that could mark a value as empty.
        os.writeDouble(DBL_MAX);
        // Zero ends the record without a distribution.
        os.writeWord32(0);
    });
    mvrawdatasetobject read;
    ASSERT_EQ(ReadRecord(record, read), PS_OK);
    EXPECT_EQ(read.name, u"Old");
    EXPECT_EQ(read.xLabel, u"x");
    EXPECT_TRUE(read.grouped);
    EXPECT_EQ(read.sampleSize, 30);
    EXPECT_EQ(read.GetValidCount(), 2);
    EXPECT_EQ(read.GetDistribution(), nullptr);
}

TEST_F(RawDataSetRecord, DamagedRecordsFail) {
    mvrawdatasetobject data;
    Fill(data, {1, 2, 3});
    data.SetDistribution(new mvtestdistribution);
    const std::string bytes = RecordBytes(data);
    // Every cut fails cleanly.
    for (size_t length = 0; length < bytes.size(); ++length) {
        // A fresh object for each cut, so nothing left by an earlier read can hide a failure. The
        // full length is left out because it reads successfully.
        mvrawdatasetobject read;
        EXPECT_NE(ReadRecord(bytes.substr(0, length), read), PS_OK) << length;
    }
    // A count beyond what the record holds, a distribution no class makes.
    const auto body = [](uint32_t count, int32_t typeId) {
        return FramedRecord("mvrawdatasetobject", 2, [=](opstream& os) {
            const mvaxisobject base;
            WriteBaseObject<mvaxisobject>(&base, os);
            WriteEmbeddedObject(os, mvstring(u"n"));
            WriteEmbeddedObject(os, mvstring(u"x"));
            // No entries are written whatever the count says, so a count above 0 promises data
            // that the record does not have.
            os.writeWord32(count);
            os.writeWord32(100);
            WriteEmbeddedObject(os, mvequationstring(u"x"));
            os.writeWord32(1);
            os.writeWord32(1);
            os.writeWord32(static_cast<uint32_t>(typeId));
        });
    };
    mvrawdatasetobject read;
    EXPECT_NE(ReadRecord(body(0x40000000, 258), read), PS_OK);
    // The claimed 1073741824 entries must be refused without leaving the data set resized. The
    // type id 258 is a good one, so the count is the only thing wrong.
    EXPECT_EQ(read.GetCount(), 0);
    EXPECT_EQ(ReadRecord(body(0, 250), read), MV_UNKNOWN_OBJECT_TYPE);
    EXPECT_EQ(ReadRecord(body(0, 266), read), MV_UNKNOWN_OBJECT_TYPE) << "a class that is no distribution";
    // The body is empty, yet the result names the version: it is checked before any field is read.
    EXPECT_EQ(ReadRecord(FramedRecord("mvrawdatasetobject", 3, [](opstream&) {}), read), PS_UNKNOWN_VERSION);
}

} // namespace
