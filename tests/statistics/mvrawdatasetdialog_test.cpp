// The raw data set and (x, f) dialogs as a user works them: values typed
// into the grid, commands that rewrite it, the empty-cells notice, data
// files imported and exported through the file dialogs, and OK and Cancel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/spread.h"
#include "platform/win/unicode.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvrawdatasetdialog.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvxfrawdatasetdialog.h"
#include "statistics/data/mvxfrawdatasetobject.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

class DataSetDialogs : public mvdialogtest {
protected:
    void SetUp() override {
        mvdialogtest::SetUp();
        folder_ = std::filesystem::temp_directory_path() / ("mvdatasetdialogs-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        mvdialogtest::TearDown();
    }
    std::u16string File(const char* name) const { return (folder_ / name).u16string(); }

    // Runs the data set's dialog: the action on it (whose dialogs take the
    // answers `during` queues), then OK (or Cancel), whose boxes take the
    // answers `after` queues.
    int EditRaw(const std::function<void(HWND)>& action, const std::function<void()>& during = {},
                const std::function<void()>& after = {}, bool ok = true) {
        script_.Act(action);
        if (during) {
            during();
        }
        ok ? script_.Press(IDOK) : script_.Cancel();
        if (after) {
            after();
        }
        mvstring caption;
        return data_.Edit(nullptr, caption);
    }
    static HWND Grid(HWND dialog, int id = mvrawdatasetdialog::GridId) { return GetDlgItem(dialog, id); }
    static std::u16string Cell(HWND grid, int col, int row) {
        char16_t text[300] = {};
        SSGetCellText(grid, col, row, text, 300);
        return text;
    }
    // A click on a button, handled before it returns.
    static void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    std::vector<double> Values() const {
        std::vector<double> values;
        for (const auto& entry : data_.GetEntries()) {
            values.push_back(entry.IsValid() ? entry.value : -999);
        }
        return values;
    }
    // The texts of the message boxes shown.
    std::vector<std::u16string> Messages() const { return MessageBoxTexts(script_); }

    std::filesystem::path folder_;
    mvscripteddialogs script_;
    mvrawdatasetobject data_;
};

constexpr char16_t EmptyCellsNotice[] =
    u"Empty or invalid cells have been found in the data.\r\nThese will be ignored in all calculations.";

// Rewritten values keep every digit; a cell that is no number becomes an
// empty entry, and OK says so once.
TEST_F(DataSetDialogs, RawValuesKeepTheirDigitsAndTextsBecomeEmpty) {
    EXPECT_EQ(EditRaw(
                  [](HWND dialog) {
                      SSSetRangeText(Grid(dialog), 1, 1, 1, 5, u"3\r\n1.2345678\r\nabc\r\n\r\n-2", -1);
                      Click(dialog, mvrawdatasetdialog::SortId);
                      EXPECT_EQ(Cell(Grid(dialog), 1, 2), u"1.2345678");
                      SSSetRangeText(Grid(dialog), 1, 6, 1, 8, u"x1\r\ninf\r\nnan", -1);
                  },
                  {}, [this] { script_.Press(IDOK); }),
              IDOK);
    EXPECT_EQ(Values(), (std::vector<double>{-2, 1.2345678, 3, -999, -999, -999, -999, -999}));
    EXPECT_EQ(Messages(), std::vector<std::u16string>{EmptyCellsNotice});
}

// The grid has the keyboard as the dialog opens: typed values fill it from
// its first cell.
TEST_F(DataSetDialogs, ValuesTypedAsTheDialogOpensGoIntoTheGrid) {
    EXPECT_EQ(EditRaw([](HWND dialog) {
                  EXPECT_EQ(GetFocus(), Grid(dialog));
                  for (const char16_t* value : {u"4", u"9", u"2.5"}) {
                      mvuserinput::TypeText(value);
                      mvuserinput::PressKey(VK_RETURN);
                  }
              }),
              IDOK);
    EXPECT_EQ(Values(), (std::vector<double>{4, 9, 2.5}));
}

TEST_F(DataSetDialogs, CommandsStayAfterCancelAndClearEmptiesAtOk) {
    data_.SetCount(3);
    for (int i = 0; i < 3; ++i) {
        data_.SetEntry(i, 3 - i, 0);
    }
    data_.xLabel = mvstring(u"mass");
    EXPECT_EQ(EditRaw(
                  [](HWND dialog) {
                      EXPECT_EQ(Cell(Grid(dialog), 1, SS_HEADER), u"mass");
                      EXPECT_EQ(Cell(Grid(dialog), 1, 3), u"1");
                      Click(dialog, mvrawdatasetdialog::SortId);
                      SSSetCellText(Grid(dialog), 1, 1, u"100"); // typed after the last command: lost
                  },
                  {}, {}, false),
              IDCANCEL);
    EXPECT_EQ(Values(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(EditRaw([](HWND dialog) { Click(dialog, mvrawdatasetdialog::ClearDataId); }), IDOK);
    EXPECT_EQ(data_.GetCount(), 0);
    EXPECT_EQ(data_.xLabel, u"x");
}

// A transformation that does not parse shows its message and changes no value.
TEST_F(DataSetDialogs, ScaleShowsWhyATransformationFails) {
    mvgrid page;
    data_.SetAxis(&page);
    data_.SetCount(2);
    data_.SetEntry(0, 1, 0);
    data_.SetEntry(1, 4, 0);
    EXPECT_EQ(EditRaw(
                  [](HWND dialog) {
                      SetDlgItemTextW(dialog, mvrawdatasetdialog::TransformationId, u"2y-3");
                      Click(dialog, mvrawdatasetdialog::ScaleId);
                      EXPECT_EQ(Cell(Grid(dialog), 1, 2), u"4");
                  },
                  [this] { script_.Press(IDOK); }),
              IDOK);
    EXPECT_EQ(Values(), (std::vector<double>{1, 4}));
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(data_.transformation.View(), u"2y-3");
}

// Exported under ";" and a decimal comma, cleared and imported with its
// header line: the same cells, header and values.
TEST_F(DataSetDialogs, ExportThenImportGivesTheSameData) {
    const mvscopedlocale german(1031);
    const std::u16string path = File("values.csv");
    EXPECT_EQ(EditRaw(
                  [&](HWND dialog) {
                      SSSetRangeText(Grid(dialog), 1, 1, 1, 3, u"1,5\r\n-2\r\n1e3", -1);
                      SSSetCellText(Grid(dialog), 1, SS_HEADER, u"Länge");
                      Click(dialog, mvrawdatasetdialog::ExportId);
                      Click(dialog, mvrawdatasetdialog::ClearDataId);
                      EXPECT_EQ(Cell(Grid(dialog), 1, 1), u"");
                      Click(dialog, mvrawdatasetdialog::ImportId);
                      EXPECT_GE(SSGetMaxRows(Grid(dialog)), 100);
                  },
                  [&] { script_.ChooseFile(path, 1).ChooseFile(path, 1).Press(IDYES); }),
              IDOK);
    std::ifstream file(folder_ / "values.csv", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "L\xC3\xA4nge\r\n1,5\r\n-2\r\n1e3\r\n");
    EXPECT_EQ(Values(), (std::vector<double>{1.5, -2, 1000}));
    EXPECT_EQ(data_.xLabel, u"Länge");
}

TEST_F(DataSetDialogs, ImportKeepsOneColumnAndHundredRows) {
    std::string rows;
    for (int i = 1; i <= 20; ++i) {
        rows += std::to_string(i) + "\t" + std::to_string(2 * i) + "\t7\r\n";
    }
    std::ofstream(folder_ / "wide.txt", std::ios::binary) << rows;
    EXPECT_EQ(EditRaw(
                  [](HWND dialog) {
                      Click(dialog, mvrawdatasetdialog::ImportId);
                      EXPECT_EQ(SSGetMaxCols(Grid(dialog)), 1);
                      EXPECT_EQ(SSGetMaxRows(Grid(dialog)), 100);
                  },
                  [this] { script_.ChooseFile(File("wide.txt"), 2).Press(IDNO); }),
              IDOK);
    ASSERT_EQ(data_.GetCount(), 20);
    EXPECT_EQ(data_.GetValue(19), 20);
}

// A file that cannot be read leaves the grid as it was, with the message;
// one that cannot be written says so too.
TEST_F(DataSetDialogs, FailedFilesAreReported) {
    std::ofstream(folder_ / "odd.txt", std::ios::binary) << "\xFF\xFE\x31";
    std::filesystem::create_directories(folder_ / "taken.csv" / "inside");
    EXPECT_EQ(EditRaw(
                  [](HWND dialog) {
                      SSSetCellText(Grid(dialog), 1, 1, u"5");
                      Click(dialog, mvrawdatasetdialog::ImportId);
                      EXPECT_EQ(Cell(Grid(dialog), 1, 1), u"5");
                      Click(dialog, mvrawdatasetdialog::ExportId);
                  },
                  [this] {
                      script_.ChooseFile(File("odd.txt"), 2).Press(IDYES).Press(IDOK);
                      script_.ChooseFile(File("taken.csv"), 1).Press(IDYES).Press(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{
                              u"Would you like the first row of data to be used as the column headers ?",
                              u"Unable to open specified data file",
                              u"taken.csv already exists.\nDo you want to replace it?",
                              u"Unable to save specified data file"}));
    EXPECT_EQ(Values(), std::vector<double>{5});
}

// A number longer than a cell holds (1 written with 300 zeros and e-300)
// is never cut into another number: the file is refused, saying where.
TEST_F(DataSetDialogs, ImportRefusesAValueLongerThanItsCell) {
    std::ofstream(folder_ / "long.csv", std::ios::binary) << "2\r\n1" + std::string(300, '0') + "e-300\r\n";
    EXPECT_EQ(EditRaw(
                  [](HWND dialog) {
                      SSSetCellText(Grid(dialog), 1, 1, u"5");
                      Click(dialog, mvrawdatasetdialog::ImportId);
                      EXPECT_EQ(Cell(Grid(dialog), 1, 1), u"5");
                  },
                  [this] { script_.ChooseFile(File("long.csv"), 1).Press(IDNO).Press(IDOK); }),
              IDOK);
    EXPECT_EQ(Messages(),
              (std::vector<std::u16string>{
                  u"Would you like the first row of data to be used as the column headers ?",
                  u"Unable to open specified data file\r\nThe value in row 2, column 1 is longer than "
                  u"a cell holds (255 characters)."}));
    EXPECT_EQ(Values(), std::vector<double>{5});
}

TEST_F(DataSetDialogs, UngroupedDataSetsEditTheirName) {
    data_.grouped = false;
    data_.sampleSize = 30;
    EXPECT_EQ(EditRaw([](HWND dialog) {
                  SSSetCellText(Grid(dialog), 1, SS_HEADER, u"heights");
                  Click(dialog, mvrawdatasetdialog::UseAsNameId);
                  Click(dialog, mvrawdatasetdialog::UseAsLabelId);
                  SetDlgItemTextW(dialog, mvrawdatasetdialog::SampleSizeId, u"250");
                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvrawdatasetdialog::CreateSampleId)));
              }),
              IDOK);
    EXPECT_EQ(data_.name, u"heights");
    EXPECT_EQ(data_.headerFlags, 3);
    EXPECT_EQ(data_.sampleSize, 250);
}

// Whatever the dialog font's size, the grid ends above Import and Export
// instead of painting over them.
TEST_F(DataSetDialogs, TheGridLeavesTheImportAndExportButtonsFree) {
    for (const bool grouped : {true, false}) {
        SCOPED_TRACE(grouped);
        data_.grouped = grouped;
        EditRaw(
            [](HWND dialog) {
                RECT grid{};
                GetWindowRect(Grid(dialog), &grid);
                for (const int id : {mvrawdatasetdialog::ImportId, mvrawdatasetdialog::ExportId}) {
                    RECT button{};
                    GetWindowRect(GetDlgItem(dialog, id), &button);
                    RECT overlap{};
                    EXPECT_FALSE(IntersectRect(&overlap, &grid, &button)) << id;
                }
            },
            {}, {}, false);
    }
}

// The (x, f) grid: the final limit supplied at OK; "Integers (1...n)"
// numbers the limits.
TEST_F(DataSetDialogs, XfTableFromItsGrid) {
    mvxfrawdatasetobject table;
    script_.Act([](HWND dialog) {
        const HWND grid = Grid(dialog, mvxfrawdatasetdialog::GridId);
        EXPECT_EQ(Cell(grid, 2, SS_HEADER), u"f");
        SSSetRangeText(grid, 1, 1, 2, 3, u"0\t5\r\n10\t8\r\n20\t3", -1);
        Click(dialog, mvxfrawdatasetdialog::MemoryId);
        EXPECT_EQ(Cell(grid, 1, 4), u"") << "Memory does not rewrite the grid";
        Click(dialog, mvxfrawdatasetdialog::XAsLabelId);
    });
    script_.Press(IDOK);
    mvstring caption;
    EXPECT_EQ(table.Edit(nullptr, caption), IDOK);
    ASSERT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table.GetX(3), 30);
    EXPECT_EQ(table.GetFrequency(3), -1);
    EXPECT_EQ(table.xHeaderFlags, mvxfrawdatasetobject::HEADER_AS_LABEL);
    script_.Act([](HWND dialog) {
        const HWND grid = Grid(dialog, mvxfrawdatasetdialog::GridId);
        SSClearRange(grid, 1, 1, 2, 100);
        SSSetRangeText(grid, 1, 1, 2, 6, u"a\t1\r\n\t2\r\n\t3\r\n\t4\r\n\t5\r\nb\t", -1);
        Click(dialog, mvxfrawdatasetdialog::IntegersId);
        EXPECT_EQ(Cell(grid, 1, 6), u"6");
        EXPECT_EQ(Cell(grid, 1, 7), u"");
    });
    script_.Cancel();
    EXPECT_EQ(table.Edit(nullptr, caption), IDCANCEL);
}

// A frequency is a count: a cell of the f column that holds anything else
// (a negative number, one beyond the largest count, no number at all) is
// refused at OK and at Memory with its row and column, that cell made
// active, and the table keeps what it held.
TEST_F(DataSetDialogs, XfTableRefusesFrequenciesThatAreNoCounts) {
    mvxfrawdatasetobject table;
    mvstring caption;
    script_.Act([](HWND dialog) {
        SSSetRangeText(Grid(dialog, mvxfrawdatasetdialog::GridId), 1, 1, 2, 3, u"0\t5\r\n10\t8\r\n20\t3", -1);
    });
    script_.Press(IDOK);
    ASSERT_EQ(table.Edit(nullptr, caption), IDOK);
    ASSERT_EQ(table.GetCount(), 4);
    const auto frequencies = [&table] {
        std::vector<int> values;
        for (int row = 0; row < table.GetCount(); ++row) {
            values.push_back(table.GetFrequency(row));
        }
        return values;
    };
    const std::u16string refusal = u"The frequency in row 2, column 2 is not a number from 0 to 2147483647.";
    for (const char16_t* bad : {u"-5", u"1e300", u"2147483648", u"nan", u"1e400"}) {
        SCOPED_TRACE(Utf16ToUtf8(bad));
        script_.Act(
            [bad](HWND dialog) { SSSetCellText(Grid(dialog, mvxfrawdatasetdialog::GridId), 2, 2, bad); });
        script_.Press(IDOK);
        script_.Press(IDOK);
        script_.Act([](HWND dialog) {
            int col = 0;
            int row = 0;
            SSGetActiveCell(Grid(dialog, mvxfrawdatasetdialog::GridId), &col, &row);
            EXPECT_EQ(col, 2);
            EXPECT_EQ(row, 2);
            Click(dialog, mvxfrawdatasetdialog::MemoryId);
        });
        script_.Press(IDOK);
        script_.Cancel();
        const size_t shown = Messages().size();
        EXPECT_EQ(table.Edit(nullptr, caption), IDCANCEL);
        const std::vector<std::u16string> messages = Messages();
        ASSERT_EQ(messages.size(), shown + 2);
        EXPECT_EQ(messages[shown], refusal);
        EXPECT_EQ(messages[shown + 1], refusal);
        EXPECT_EQ(frequencies(), (std::vector<int>{5, 8, 3, -1}));
        EXPECT_EQ(table.GetX(3), 30);
    }
}

} // namespace
