// The (x, f) table: frequencies, the common step, the table a grid's rows
// make (the final right limit supplied, kept or taken from the last row),
// memory and recall, and its records.
#include <gtest/gtest.h>

#include <vector>

#include "core/mvresults.h"
#include "core/mvvalidatedpairedvalues.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvxfrawdatasetobject.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using mvrow = mvxfrawdatasetobject::mvrow;
// Fills the (x, f) table in two ways: TakeGridRows, which reshapes rows so that the last is only a
// right limit, and SetRow, which the step and frequency checks use. Classes turns a filled table
// into text, so one string states which intervals survive. The reshaped table then goes through
// backup and insertion, details text and byte records.
constexpr double EmptyXf = mvxfrawdatasetobject::EmptyValue;
constexpr int32_t EmptyCode = mvxfrawdatasetobject::EmptyCellCode;

mvrow Row(double x, double f) {
    return {x, f, 0, 0};
}
// The value and its code are both empty, but x keeps code 0, so the row can still close the class
// before it.
mvrow RowWithoutF(double x) {
    return {x, EmptyXf, 0, EmptyCode};
}

// The classes a grouped data set builds: "from-to" for every row but the
// last whose frequency is valid.
std::string Classes(const mvxfrawdatasetobject& table) {
    std::string text;
    for (int i = 0; i + 1 < table.GetCount(); ++i) {
        if (table.GetFrequency(i) >= 0) {
            text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(table.GetX(i))) + "-" +
                    std::to_string(static_cast<int>(table.GetX(i + 1)));
        }
    }
    return text;
}

TEST(XfDataSet, GridRowsMakeTheClasses) {
    struct mvcase {
        const char* name;
        std::vector<mvrow> rows;
        int count;
        const char* classes;
    };
    // With 0, 10, 20 the step 10 adds a fourth row at x = 30, and the frequency 3 stays with
    // 20-30. With 0, 10, 25 the gaps are 10 and 15, so no row is added and the 3 at x = 25 is
    // given up.
    const mvcase cases[] = {
        {"a common step supplies the right limit",
         {Row(0, 5), Row(10, 8), Row(20, 3)},
         4,
         "0-10 10-20 20-30"},
        {"no common step: the last x is the limit", {Row(0, 5), Row(10, 8), Row(25, 3)}, 3, "0-10 10-25"},
        {"the last frequency left empty", {Row(0, 5), Row(10, 8), RowWithoutF(20)}, 3, "0-10 10-20"},
        {"an empty grid", {}, 0, ""},
    };
    for (const mvcase& test : cases) {
        mvxfrawdatasetobject table;
        ASSERT_EQ(table.TakeGridRows(test.rows), MV_OK) << test.name;
        EXPECT_EQ(table.GetCount(), test.count) << test.name;
        EXPECT_EQ(Classes(table), test.classes) << test.name;
        if (test.count > 0) {
            EXPECT_EQ(table.GetFrequency(test.count - 1), -1) << test.name;
        }
    }
}

TEST(XfDataSet, CommonStepAndFrequencies) {
    struct mvcase {
        std::vector<mvrow> rows;
        int step;
    };
    // A step of 0.5, unequal gaps and a single row all give 0. In the last case only 5 and 7 are
    // neighbours with both frequencies, hence 2.
    const mvcase cases[] = {
        {{Row(10, 1), Row(20, 1), Row(30, 1)}, 10},
        {{Row(0.5, 1), Row(1, 1), Row(1.5, 1)}, 0},
        {{Row(1, 1), Row(2, 1), Row(4, 1)}, 0},
        {{Row(1, 1)}, 0},
        {{Row(1, 1), RowWithoutF(2), Row(5, 1), Row(7, 1)}, 2}, // pairs with an empty value are passed over
    };
    for (const mvcase& test : cases) {
        mvxfrawdatasetobject table;
        // Rows are set directly, since TakeGridRows could add a row or drop the last frequency
        // before the step is read.
        table.SetRowCount(static_cast<int>(test.rows.size()), true);
        for (size_t i = 0; i < test.rows.size(); ++i) {
            table.SetRow(static_cast<int>(i), test.rows[i]);
        }
        EXPECT_EQ(table.GetCommonStep(), test.step) << test.rows.size();
    }
    mvxfrawdatasetobject table;
    table.SetRowCount(2, true);
    // 7.9 is cut to 7, not rounded to 8.
    table.SetRow(0, Row(1, 7.9));
    table.SetRow(1, {2, 3, 0, 1});
    EXPECT_EQ(table.GetFrequency(0), 7);
    EXPECT_EQ(table.GetFrequency(1), -1) << "only status 0 counts";
    // Row 2 is past the end, and gives -1 and 0 rather than a failure.
    EXPECT_EQ(table.GetFrequency(2), -1);
    EXPECT_EQ(table.GetX(2), 0);
}

TEST(XfDataSet, MemoryAndRecall) {
    mvxfrawdatasetobject table;
    table.TakeGridRows({Row(0, 1), RowWithoutF(1)});
    ASSERT_EQ(table.StoreBackup(), MV_OK);
    table.TakeGridRows({Row(5, 2), RowWithoutF(6)});
    // The table has rows 0 and 1, so inserting at 3 leaves a gap: row 2 is filled with empty cells
    // and the two stored rows land at 3 and 4, five in all.
    ASSERT_EQ(table.InsertBackup(3), MV_OK);
    ASSERT_EQ(table.GetCount(), 5);
    EXPECT_EQ(table.GetX(0), 5);
    EXPECT_EQ(table.GetRows()[2].xCode, EmptyCode);
    EXPECT_EQ(table.GetRows()[2].fCode, EmptyCode);
    EXPECT_EQ(table.GetX(3), 0);
    EXPECT_EQ(table.GetFrequency(3), 1);
}

TEST(XfDataSet, DetailsAndRecords) {
    mvxfrawdatasetobject table;
    table.TakeGridRows({Row(0, 5), Row(10, 8), Row(20, 3)});
    table.name = mvstring(u"Ages");
    table.fLabel = mvstring(u"people");
    EXPECT_EQ(table.GetDetailsText(0), u"");
    mvgrid grid;
    table.SetAxis(&grid);
    EXPECT_TRUE(table.GetDetailsText(0).View().starts_with(u"Ages: n=4\t"));
    EXPECT_TRUE(table.GetDetailsText(2).View().starts_with(u"n=4\t"));

    mvxfrawdatasetobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(table), read), PS_OK);
    EXPECT_EQ(RecordBytes(read), RecordBytes(table));
    EXPECT_EQ(read.fLabel, u"people");
    EXPECT_EQ(Classes(read), "0-10 10-20 20-30");

    // A version 1 record holds a name, then a count of pairs, here one with x = 3 and f = 4. It
    // carries no labels, so reading must supply them.
    const std::string old = FramedRecord("mvxfrawdatasetobject", 1, [](opstream& os) {
        const mvaxisobject base;
        WriteBaseObject<mvaxisobject>(&base, os);
        WriteEmbeddedObject(os, mvstring(u"Old"));
        os.writeWord32(1);
        WriteEmbeddedObject(os, mvvalidatedpairedvalues(3, 4));
    });
    mvxfrawdatasetobject fromOld;
    ASSERT_EQ(ReadRecord(old, fromOld), PS_OK);
    EXPECT_EQ(fromOld.name, u"Old");
    EXPECT_EQ(fromOld.xLabel, u"x");
    EXPECT_EQ(fromOld.fLabel, u"f");
    EXPECT_EQ(fromOld.GetFrequency(0), 4);

    const std::string bytes = RecordBytes(table);
    // Each shorter prefix must be refused, and the table must stay empty even when the cut falls
    // among the rows.
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvxfrawdatasetobject cut;
        EXPECT_NE(ReadRecord(bytes.substr(0, length), cut), PS_OK) << length;
        EXPECT_EQ(cut.GetCount(), 0) << length;
    }
    // The body is empty, so the version number has to stop the read.
    EXPECT_EQ(ReadRecord(FramedRecord("mvxfrawdatasetobject", 3, [](opstream&) {}), fromOld),
              PS_UNKNOWN_VERSION);
}

} // namespace
