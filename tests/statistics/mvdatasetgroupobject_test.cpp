// The 2D page's data set: its statistics window (moments, r, Spearman with
// mean ranks, both regression lines, the transfer), the editing commands
// and their dialog as a user works it, and its record.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/mvvalidatedpairedvalues.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/spread.h"
#include "platform/win/windialog.h"
#include "statistics/data/mvdatasetgroupobject.h"
#include "statistics/data/mvdatasetgroupobjectdialog.h"
#include "statistics/data/mvstatisticsresultsdialog.h"
#include "tests/objects2d/constructions/mvpointtesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

std::string Narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

constexpr double EmptyCell = DBL_MAX;
using mvpairs = std::vector<std::pair<double, double>>;
using Ids = mvstatisticsresultsdialog;
using GroupDialog = mvdatasetgroupobjectdialog;

class DataSets : public mvpointtest {
protected:
    DataSets()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {}
    ~DataSets() override { mvscripteddialogs::SetFailureHandler(previousHandler_); }

    void SetUp() override {
        mvpointtest::SetUp();
        grid.precision = 4;
        data_ = std::make_unique<mvdatasetgroupobject>();
        data_->SetAxis(&grid);
    }
    void TearDown() override {
        data_.reset();
        mvpointtest::TearDown();
    }
    // The pairs, EmptyCell marking an empty cell.
    void Set(const mvpairs& pairs) {
        std::vector<mvdatapair> values;
        for (const auto& [x, y] : pairs) {
            values.push_back({x, y, x == EmptyCell ? -4 : 0, y == EmptyCell ? -4 : 0});
        }
        data_->SetPairs(values);
    }
    mvpairs Pairs() const {
        mvpairs pairs;
        for (const mvdatapair& pair : data_->GetPairs()) {
            pairs.emplace_back(pair.xCode >= 0 ? pair.x : EmptyCell, pair.yCode >= 0 ? pair.y : EmptyCell);
        }
        return pairs;
    }
    void ShowStatistics() {
        data_->ShowStatisticsResults(nullptr, mvstring(u"Statistics Results - [Data Set 1]"));
    }
    std::u16string Value(int id) const {
        char16_t text[100] = {};
        GetDlgItemTextW(data_->GetStatisticsWindow()->GetHandle(), id, text, 100);
        return text;
    }
    // Runs the data set's dialog: the action on it, then OK or Cancel.
    // Notices shown at OK take OK.
    int Edit(const std::function<void(HWND)>& action, bool ok = true, int notices = 0) {
        script_.Act(action);
        ok ? script_.Press(IDOK) : script_.Cancel();
        for (int k = 0; k < notices; ++k) {
            script_.Press(IDOK);
        }
        mvstring caption;
        return data_->Edit(nullptr, caption);
    }
    static std::u16string Cell(HWND dialog, int col, int row) {
        char16_t text[300] = {};
        SSGetCellText(GetDlgItem(dialog, GroupDialog::GridId), col, row, text, 300);
        return text;
    }
    static std::u16string Text(HWND dialog, int id) {
        char16_t text[300] = {};
        GetDlgItemTextW(dialog, id, text, 300);
        return text;
    }
    // The captions of the message boxes shown.
    std::vector<std::u16string> MessageBoxes() const {
        std::vector<std::u16string> captions;
        for (const mvaskeddialog& asked : script_.Asked()) {
            if (asked.kind == mvdialogkind::MessageBox) {
                captions.push_back(asked.caption);
            }
        }
        return captions;
    }
    static void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    mvscripteddialogs script_;
    std::unique_ptr<mvdatasetgroupobject> data_;
};

// Points on a line: n, means, r and Spearman 1, both lines tidied. Equal y
// values then give the horizontal x-on-y line with its zero coefficient,
// and r and Spearman, undefined, keep their texts.
TEST_F(DataSets, StatisticsOfALineAndOfEqualYValues) {
    Set({{0, 1}, {1, 3}, {2, 5}});
    ShowStatistics();
    ASSERT_TRUE(data_->IsStatisticsShown());
    const struct {
        int id;
        const char16_t* text;
    } expected[] = {
        {Ids::CountId, u"3"},           {Ids::MeanXId, u"1"},          {Ids::MeanYId, u"3"},
        {Ids::DeviationXId, u"0.8165"}, {Ids::DeviationYId, u"1.633"}, {Ids::CorrelationId, u"1"},
        {Ids::SpearmanId, u"1"},        {Ids::YOnXLineId, u"y=2x+1"},  {Ids::XOnYLineId, u"x=0.5y-0.5"},
    };
    for (const auto& c : expected) {
        EXPECT_EQ(Value(c.id), c.text) << c.id;
    }
    Set({{0, 2}, {1, 2}, {2, 2}});
    data_->Recalculate();
    EXPECT_EQ(Value(Ids::XOnYLineId), u"y=0x+2");
    EXPECT_EQ(Value(Ids::CorrelationId), u"1");
    EXPECT_EQ(Value(Ids::SpearmanId), u"1");
    EXPECT_EQ(Value(Ids::MeanYId), u"2");
}

// A pair with an empty y stays out of n and S but its x keeps its rank
// position: ranks (1, 1), (3, 3), (4, 2) give ρ = 0, not the 0.5 of
// ranking the valid pairs alone. Ties everywhere leave ρ undefined; an
// empty data set shows "Unknown".
TEST_F(DataSets, SpearmanRanksEveryPairAndCountsOnlyValidOnes) {
    Set({{1, 1}, {2, EmptyCell}, {3, 3}, {4, 2}});
    double rho = 99;
    ASSERT_EQ(data_->GetSpearmanCoefficient(&rho), 1);
    EXPECT_DOUBLE_EQ(rho, 0.0);
    Set({{1, 1}, {1, 2}, {1, 3}});
    EXPECT_EQ(data_->GetSpearmanCoefficient(&rho), mvdatasetgroupobject::SpearmanUndefined);
    Set({{2, 1}, {1, 2}, {3, 3}, {4, 5}});
    ASSERT_EQ(data_->GetSpearmanCoefficient(&rho), 1);
    EXPECT_DOUBLE_EQ(rho, 0.8);

    Set({{1, 1}, {2, EmptyCell}, {3, 3}, {4, 2}});
    ShowStatistics();
    EXPECT_EQ(Value(Ids::CountId), u"3");
    Set({});
    data_->Recalculate();
    EXPECT_EQ(Value(Ids::CountId), u"Unknown");
    EXPECT_EQ(Value(Ids::XOnYLineId), u"Unknown");
}

// The standard level shows four values and transfers four lines, after
// the names that are not the plain letters.
TEST_F(DataSets, StandardWindowTransfersFourLines) {
    application_.Preferences.ComplexityMode = 0;
    data_->xName = mvstring(u"Height");
    Set({{0, 1}, {1, 3}, {2, 5}});
    ShowStatistics();
    ASSERT_FALSE(data_->GetStatisticsWindow()->IsAdvanced());
    application_.ResultsBox.ResultsText = mvstring();
    SendMessageW(data_->GetStatisticsWindow()->GetDlgItem(mvstatisticsresultsdialog::TransferId), BM_CLICK, 0,
                 0);
    // The results box puts its rule under each transfer.
    const std::string transferred =
        "x:\t\tHeight\r\nNumber of points, n:\t3\r\nMean, x:\t\t1\r\nMean, y:\t\t3\r\n"
        "Line of Best Fit:\t\ty=2x+1\r\n___";
    EXPECT_EQ(Narrow(application_.ResultsBox.ResultsText.View()).substr(0, transferred.size()), transferred);
}

// Sorting moves whole pairs; swapping exchanges values and codes; Recall
// pads with empty pairs up to its row.
TEST_F(DataSets, SortSwapMemoryAndRecall) {
    Set({{1, 9}, {2, EmptyCell}, {3, 4}, {4, 6}});
    data_->SortPairs(mvdatasetgroupobject::COORDINATE_Y);
    EXPECT_EQ(Pairs(), (mvpairs{{3, 4}, {4, 6}, {1, 9}, {2, EmptyCell}}));
    data_->SwapCoordinates();
    EXPECT_EQ(Pairs(), (mvpairs{{4, 3}, {6, 4}, {9, 1}, {EmptyCell, 2}}));
    EXPECT_EQ(data_->InsertBackup(0), -100) << "nothing remembered";
    ASSERT_EQ(data_->StoreBackup(), 1);
    Set({{0, 0}});
    ASSERT_EQ(data_->InsertBackup(2), 1);
    EXPECT_EQ(Pairs(), (mvpairs{{0, 0}, {EmptyCell, EmptyCell}, {4, 3}, {6, 4}, {9, 1}, {EmptyCell, 2}}));
}

// The default formulas double and shift; both may use x and y; a value
// that does not evaluate becomes empty; a formula that does not parse
// changes nothing and says why.
TEST_F(DataSets, TransformationsOfEitherColumn) {
    EXPECT_EQ(data_->xTransformation.View(), u"2x-3");
    EXPECT_EQ(data_->yTransformation.View(), u"2y-3");
    Set({{1, 5}, {2, 7}, {EmptyCell, 1}});
    ASSERT_EQ(data_->ApplyTransformation(mvdatasetgroupobject::COORDINATE_X), 1);
    EXPECT_EQ(Pairs(), (mvpairs{{-1, 5}, {1, 7}, {EmptyCell, 1}}));
    data_->yTransformation = mvequationstring(mvstring(u"x+y"));
    data_->yTransformation.ToInternalForm();
    ASSERT_EQ(data_->ApplyTransformation(mvdatasetgroupobject::COORDINATE_Y), 1);
    EXPECT_EQ(Pairs(), (mvpairs{{-1, 4}, {1, 8}, {EmptyCell, EmptyCell}}));
    data_->yTransformation = mvequationstring(mvstring(u"1/(x-1)"));
    data_->yTransformation.ToInternalForm();
    ASSERT_EQ(data_->ApplyTransformation(mvdatasetgroupobject::COORDINATE_Y), 1);
    EXPECT_EQ(Pairs()[1], std::make_pair(1.0, EmptyCell));
    const mvpairs before = Pairs();
    data_->xTransformation = mvequationstring(mvstring(u"2x+(3"));
    data_->xTransformation.ToInternalForm();
    EXPECT_LT(data_->ApplyTransformation(mvdatasetgroupobject::COORDINATE_X), 0);
    EXPECT_EQ(Pairs(), before);
}

// The dialog: its formulas and headers; "Swap Axes" swaps named headers but
// not the letters; "Sort by y" keeps each x with its y, and Cancel keeps
// the sort; "Scale-y" with "x" copies x; a formula that does not parse
// shows its message and changes no cell.
TEST_F(DataSets, DialogCommandsWorkOnTheDataSet) {
    Set({{3, 1}, {1, 3}, {2, 2}});
    EXPECT_EQ(Edit(
                  [](HWND dialog) {
                      EXPECT_EQ(Text(dialog, GroupDialog::XTransformationId), u"2x-3");
                      EXPECT_EQ(Text(dialog, GroupDialog::YTransformationId), u"2y-3");
                      EXPECT_EQ(Text(dialog, GroupDialog::NameId), u"Data Set");
                      Click(dialog, GroupDialog::SwapId);
                      EXPECT_EQ(Cell(dialog, 1, SS_HEADER), u"x");
                      EXPECT_EQ(Cell(dialog, 1, 1), u"1");
                      SSSetCellText(GetDlgItem(dialog, GroupDialog::GridId), 1, SS_HEADER, u"Height");
                      SSSetCellText(GetDlgItem(dialog, GroupDialog::GridId), 2, SS_HEADER, u"Weight");
                      Click(dialog, GroupDialog::SwapId);
                      EXPECT_EQ(Cell(dialog, 1, SS_HEADER), u"Weight");
                      EXPECT_EQ(Cell(dialog, 2, SS_HEADER), u"Height");
                      Click(dialog, GroupDialog::SortYId);
                      EXPECT_EQ(Cell(dialog, 1, 1), u"3");
                      EXPECT_EQ(Cell(dialog, 2, 1), u"1");
                  },
                  false),
              IDCANCEL);
    EXPECT_EQ(Pairs(), (mvpairs{{3, 1}, {2, 2}, {1, 3}})) << "Cancel keeps what the commands did";
    EXPECT_EQ(data_->xName, u"x") << "the headers are taken at OK only";

    EXPECT_EQ(Edit([this](HWND dialog) {
                  SetDlgItemTextW(dialog, GroupDialog::YTransformationId, u"x");
                  Click(dialog, GroupDialog::ScaleYId);
                  EXPECT_EQ(Cell(dialog, 2, 3), u"1");
                  SetDlgItemTextW(dialog, GroupDialog::XTransformationId, u"2x+(3");
                  script_.Press(IDOK);
                  Click(dialog, GroupDialog::ScaleXId);
                  EXPECT_EQ(Cell(dialog, 1, 1), u"3") << "nothing scaled";
                  SetDlgItemTextW(dialog, GroupDialog::NameId, u"Growth");
              }),
              IDOK);
    EXPECT_EQ(Pairs(), (mvpairs{{3, 3}, {2, 2}, {1, 1}}));
    EXPECT_EQ(data_->name, u"Growth");
    EXPECT_EQ(MessageBoxes(), std::vector<std::u16string>{u"Mirovanta Error"});
}

// OK with an empty cell says so once and keeps the pair as empty;
// "Show Statistics" makes the window, unchecked it is hidden, checked again
// a new window is made; "Join Points" joins the pairs up to the last.
TEST_F(DataSets, DialogOptionsAtOk) {
    EXPECT_EQ(Edit(
                  [](HWND dialog) {
                      SSSetRangeText(GetDlgItem(dialog, GroupDialog::GridId), 1, 1, 2, 3,
                                     u"1\t2\r\n3\t\r\n5\t6", -1);
                      CheckDlgButton(dialog, GroupDialog::ShowStatisticsId, BST_CHECKED);
                      CheckDlgButton(dialog, GroupDialog::JoinPointsId, BST_CHECKED);
                      CheckDlgButton(dialog, GroupDialog::AutoscaleId, BST_UNCHECKED);
                      CheckDlgButton(dialog, GroupDialog::YHeaderAsLabelId, BST_CHECKED);
                  },
                  true, 1),
              IDOK);
    EXPECT_EQ(Pairs(), (mvpairs{{1, 2}, {3, EmptyCell}, {5, 6}}));
    ASSERT_EQ(MessageBoxes(), std::vector<std::u16string>{u"Mirovanta Information"});
    EXPECT_TRUE(data_->IsJoined());
    EXPECT_EQ(data_->GetEndIndex(), 2);
    EXPECT_FALSE(data_->autoscale);
    EXPECT_EQ(data_->headerFlags, mvdatasetgroupobject::HEADER_Y_AS_AXIS_LABEL);
    mvstatisticsresultsdialog* first = data_->GetStatisticsWindow();
    ASSERT_TRUE(data_->IsStatisticsShown());
    EXPECT_EQ(std::u16string(first->GetCaption()), u"Statistics Results - [Data Set]");

    EXPECT_EQ(Edit(
                  [](HWND dialog) {
                      EXPECT_EQ(IsDlgButtonChecked(dialog, GroupDialog::ShowStatisticsId), BST_CHECKED);
                      CheckDlgButton(dialog, GroupDialog::ShowStatisticsId, BST_UNCHECKED);
                      CheckDlgButton(dialog, GroupDialog::JoinPointsId, BST_UNCHECKED);
                  },
                  true, 1),
              IDOK);
    EXPECT_EQ(data_->GetStatisticsWindow(), first) << "hidden, not destroyed";
    EXPECT_FALSE(data_->IsStatisticsShown());
    EXPECT_FALSE(data_->IsJoined());
    EXPECT_EQ(Edit([](HWND dialog) { CheckDlgButton(dialog, GroupDialog::ShowStatisticsId, BST_CHECKED); },
                   true, 1),
              IDOK);
    EXPECT_TRUE(data_->IsStatisticsShown());
}

// Written and read back: names, formulas and flags (the points are the
// shape's parents, read with the page); versions 1 and 2 read with the defaults of what they lack.
TEST_F(DataSets, RecordsOfEveryVersion) {
    const auto data = std::make_unique<mvdatasetgroupobject>();
    data->name = mvstring(u"Heights");
    data->xName = mvstring(u"Age");
    data->headerFlags = 3;
    data->autoscale = false;
    data->SetJoined(true);
    mvdatasetgroupobject copy(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(*data), copy), PS_OK);
    EXPECT_EQ(copy.name, u"Heights");
    EXPECT_EQ(copy.xName, u"Age");
    EXPECT_EQ(copy.yName, u"y");
    EXPECT_EQ(copy.xTransformation.View(), u"2x-3");
    EXPECT_EQ(copy.headerFlags, 3);
    EXPECT_FALSE(copy.autoscale);
    EXPECT_TRUE(copy.IsJoined());
    EXPECT_EQ(copy.GetFlags() & 0x180, 0x80U) << "points are parents; not dragged whole";

    const std::string groupPart = Word(2) + Written([&data](opstream& os) {
                                      const mvgroupobject::Streamer streamer(data.get());
                                      streamer.Write(os);
                                  });
    const auto texts = [](std::initializer_list<const char16_t*> list) {
        std::string bytes;
        for (const char16_t* text : list) {
            bytes += RecordBytes(mvstring(text));
        }
        return bytes;
    };
    const std::string formulas =
        RecordBytes(mvequationstring(mvstring(u"x+1"))) + RecordBytes(mvequationstring(mvstring(u"y+1")));
    mvdatasetgroupobject first(streamableInit);
    ASSERT_EQ(
        ReadRecord(FramedRecord("mvdatasetgroupobject", 1, groupPart + texts({u"Old"}) + formulas), first),
        PS_OK);
    EXPECT_EQ(first.name, u"Old");
    EXPECT_EQ(first.xName, u"x");
    EXPECT_EQ(first.yTransformation.View(), u"y+1");
    EXPECT_TRUE(first.autoscale);
    mvdatasetgroupobject second(streamableInit);
    ASSERT_EQ(ReadRecord(FramedRecord("mvdatasetgroupobject", 2,
                                      groupPart + texts({u"Mid", u"a", u"b"}) + formulas + Word(2)),
                         second),
              PS_OK);
    EXPECT_EQ(second.yName, u"b");
    EXPECT_EQ(second.headerFlags, 2);
    EXPECT_TRUE(second.autoscale);
    const std::string whole = RecordBytes(*data);
    for (size_t length = 0; length < whole.size(); length += 7) {
        mvdatasetgroupobject cut(streamableInit);
        EXPECT_NE(ReadRecord(whole.substr(0, length), cut), PS_OK) << length;
    }
}

} // namespace
