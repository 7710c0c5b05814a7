// Data sets on the 2D page as the page makes them: "Enter XY Data Set"
// with its dialog, the points, colours, axis labels and the fit of the
// view; a dragged point refreshing the statistics; joined points drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/spread.h"
#include "platform/win/windialog.h"
#include "statistics/data/mvdatasetgroupobject.h"
#include "statistics/data/mvdatasetgroupobjectdialog.h"
#include "statistics/data/mvstatisticsresultsdialog.h"
#include "tests/scenes2d/mvtransformationtesting.h"

namespace {

using PageGroupDialog = mvdatasetgroupobjectdialog;

class DataSetPage : public mvgraphtransformationtest {
protected:
    DataSetPage()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {}
    ~DataSetPage() override { mvscripteddialogs::SetFailureHandler(previousHandler_); }

    // "&Enter XY Data Set..." with these rows typed (tab between the
    // columns) and the boxes set; OK answers the empty-cells notice too.
    mvdatasetgroupobject* Enter(const char16_t* rows, int lastRow, std::vector<int> checked = {},
                                std::vector<int> unchecked = {}, int notices = 0) {
        script_.Act([=](HWND dialog) {
            SSSetRangeText(GetDlgItem(dialog, PageGroupDialog::GridId), 1, 1, 2, lastRow, rows, -1);
            SSSetCellText(GetDlgItem(dialog, PageGroupDialog::GridId), 1, SS_HEADER, u"Age");
            SSSetCellText(GetDlgItem(dialog, PageGroupDialog::GridId), 2, SS_HEADER, u"Height");
            for (int id : checked) {
                CheckDlgButton(dialog, id, BST_CHECKED);
            }
            for (int id : unchecked) {
                CheckDlgButton(dialog, id, BST_UNCHECKED);
            }
        });
        script_.Press(IDOK);
        for (int k = 0; k < notices; ++k) {
            script_.Press(IDOK);
        }
        if (scene.AddDataSet(page_.get(), *dc_) != 1) {
            return nullptr;
        }
        return Last<mvdatasetgroupobject>();
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    mvscripteddialogs script_;
};

// One point per valid pair in the data set's colour; the colours cycle
// by the data sets on the page; the headers become the axes' labels when
// asked; the autoscale fits the view to the points.
TEST_F(DataSetPage, EnteredDataSetsMakeTheirPoints) {
    mvdatasetgroupobject* first =
        Enter(u"10\t20\r\n30\t\r\n40\t60", 3,
              {PageGroupDialog::XHeaderAsLabelId, PageGroupDialog::YHeaderAsLabelId}, {}, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, u"Data Set 1");
    EXPECT_EQ(Vertices(*first), (mvcorners{{10, 20}, {40, 60}}));
    EXPECT_EQ(first->GetDrawOptions().lineColour, TColor(139, 0, 0));
    auto* vertex = dynamic_cast<mvcursor*>(first->GetVertices().GetInstance()->GetAt(0));
    ASSERT_NE(vertex, nullptr);
    EXPECT_EQ(vertex->GetDrawOptions().lineColour, TColor(139, 0, 0));
    EXPECT_EQ(scene.grid.xLabel, u"Age");
    EXPECT_EQ(scene.grid.yLabel, u"Height");
    EXPECT_GE(scene.grid.xMax, 40);
    EXPECT_GE(scene.grid.yMax, 60);
    EXPECT_LE(scene.grid.xMax, 100) << "fitted, not just widened";

    const double xMax = scene.grid.xMax;
    mvdatasetgroupobject* second = Enter(u"1\t2", 1, {}, {PageGroupDialog::AutoscaleId});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetDrawOptions().lineColour, TColor(0, 0, 139));
    EXPECT_EQ(scene.grid.xMax, xMax) << "no autoscale";
    mvdatasetgroupobject* third = Enter(u"1\t2", 1);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetDrawOptions().lineColour, TColor(0, 85, 0));
    EXPECT_EQ(third->name, u"Data Set 3");
}

// Dragging a point of a data set recalculates it: its pairs and its
// statistics window follow.
TEST_F(DataSetPage, ADraggedPointRefreshesTheStatistics) {
    mvdatasetgroupobject* data = Enter(u"0\t1\r\n1\t3\r\n2\t5", 3, {PageGroupDialog::ShowStatisticsId});
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->IsStatisticsShown());
    const HWND window = data->GetStatisticsWindow()->GetHandle();
    const auto value = [window](int id) {
        char16_t text[100] = {};
        GetDlgItemTextW(window, id, text, 100);
        return std::u16string(text);
    };
    EXPECT_EQ(value(mvstatisticsresultsdialog::YOnXLineId), u"y=2x+1");
    auto* last = dynamic_cast<mvcursor*>(data->GetVertices().GetInstance()->GetAt(2));
    ASSERT_NE(last, nullptr);
    last->SetSnapping(0);
    last->MoveTo(dc_.get(), 2, 7, mvcursor::MOVE_OUTSIDE_AXES | mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_EQ(Pairs(*data), (mvcorners{{0, 1}, {1, 3}, {2, 7}}));
    EXPECT_EQ(value(mvstatisticsresultsdialog::MeanYId), u"3.667");
    EXPECT_EQ(value(mvstatisticsresultsdialog::YOnXLineId), u"y=3x+0.6667");
}

// Joined points are one open line through the pairs in order: the edge
// from the last pair back to the first is not drawn.
TEST_F(DataSetPage, JoinedPointsDrawAnOpenLine) {
    mvdatasetgroupobject* data = Enter(u"-4\t-4\r\n4\t-4\r\n4\t4", 3, {PageGroupDialog::JoinPointsId});
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->IsJoined());
    scene.Layout(*dc_, Client());
    Fill(White);
    data->Draw(dc_.get(), 0, 1);
    const COLORREF line = RGB(139, 0, 0);
    EXPECT_EQ(DarkestNear(DeviceOf(scene.grid, 0, -4)), line);
    EXPECT_EQ(DarkestNear(DeviceOf(scene.grid, 4, 0)), line);
    EXPECT_EQ(DarkestNear(DeviceOf(scene.grid, 0, 0), 3), White) << "not closed";
}

// "&Add to Data Set" appends the selected point as a vertex in the data
// set's colour; "Convert to Data Set" makes a data set of points.
TEST_F(DataSetPage, PointsJoinAndBecomeDataSets) {
    mvdatasetgroupobject* data = Enter(u"0\t1\r\n1\t3", 2, {}, {PageGroupDialog::AutoscaleId});
    ASSERT_NE(data, nullptr);
    mvcursor* loose = Point(2, 5);
    Select({loose}, {data});
    ASSERT_EQ(scene.AddToDataSet(), 1);
    EXPECT_EQ(loose->GetOwningShape(), data);
    EXPECT_EQ(loose->GetDrawOptions().lineColour, TColor(139, 0, 0));
    data->Recalculate();
    EXPECT_EQ(Pairs(*data), (mvcorners{{0, 1}, {1, 3}, {2, 5}}));

    Select({Point(-1, -1), Point(-2, -3)});
    ASSERT_EQ(scene.ConvertToDataSet(*dc_), 1);
    auto* made = Last<mvdatasetgroupobject>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, u"Data Set 2");
    EXPECT_EQ(made->GetDrawOptions().lineColour, TColor(0, 0, 139));
    EXPECT_EQ(Pairs(*made), (mvcorners{{-1, -1}, {-2, -3}}));
}

} // namespace
