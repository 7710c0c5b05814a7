// The XY attribute plot as the page makes it from selected shapes: its
// attribute lists and defaults, the typed scaling, the trail a dragged
// vertex draws, the question before a trail is deleted, drawing and hits,
// and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "statistics/data/mvxyattributeplotdialog.h"
#include "statistics/data/mvxyattributeplotobject.h"
#include "tests/scenes2d/mvtransformationtesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using PlotDialog = mvxyattributeplotdialog;
// Drives the plot through its dialog: the fixture scripts the answers first, then asks the scene
// to add a plot from the selected shapes, so checks inside the action run while the dialog is
// open. Moving a vertex recalculates the dependent plot, which is how its trail grows. The tests
// follow that trail from its first point through drawing, hit testing, snapping and deletion to
// its record.
constexpr int TypeId = mvxyattributeplotobject::TypeId;

class AttributePlots : public mvgraphtransformationtest {
protected:
    // Turns a failure reported by the scripted dialogs into a failure of the running test. The
    // handler outlives this object, so the earlier one is kept and put back by the destructor.
    // previousHandler_ is declared before script_, so the new handler is in place when script_ is
    // constructed.
    AttributePlots()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {}
    ~AttributePlots() override { mvscripteddialogs::SetFailureHandler(previousHandler_); }

    static std::vector<std::u16string> Entries(HWND dialog, int id) {
        std::vector<std::u16string> entries;
        const auto count = static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0));
        for (int k = 0; k < count; ++k) {
            // Cleared for each entry, so that a message that writes nothing gives an empty string
            // and not the entry before.
            char16_t text[200] = {};
            SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(k),
                                reinterpret_cast<LPARAM>(text));
            entries.emplace_back(text);
        }
        return entries;
    }
    static int Selected(HWND dialog, int id) {
        return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
    }
    // The plot of the selected shapes, made with the dialog's action and OK.
    mvxyattributeplotobject* Plot(std::vector<mvaxisobject*> shapes,
                                  const std::function<void(HWND)>& action) {
        // The script is filled before the call that opens the dialog. The action is queued ahead
        // of OK, so what it types is in the fields when they are taken.
        Select({}, shapes);
        script_.Act(action);
        script_.Press(IDOK);
        if (scene.AddObjectFromSelection(page_.get(), *dc_, TypeId, 0) != 1) {
            return nullptr;
        }
        return Last<mvxyattributeplotobject>();
    }
    void Drag(mvgroupobject& shape, int vertex, double x, double y) {
        auto* point = dynamic_cast<mvcursor*>(shape.GetVertices().GetInstance()->GetAt(vertex));
        // Snapping is off so that the vertex lands on exactly x, y; recalculating the dependants
        // makes the plot take its next trail point.
        point->SetSnapping(0);
        point->MoveTo(dc_.get(), x, y, mvcursor::MOVE_OUTSIDE_AXES | mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    mvscripteddialogs script_;
};

// One shape: its perimeter against its area by default; each drag of a
// vertex adds a trail point, drawn as one line through them.
TEST_F(AttributePlots, OneShapeGivesAreaAgainstPerimeter) {
    mvgroupobject* square = Shape({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mvxyattributeplotobject* plot = Plot({square}, [](HWND dialog) {
        const std::vector<std::u16string> entries{u"Shape: Perimeter", u"Shape: Area"};
        EXPECT_EQ(Entries(dialog, PlotDialog::XAttributeId), entries);
        EXPECT_EQ(Entries(dialog, PlotDialog::YAttributeId), entries);
        EXPECT_EQ(Selected(dialog, PlotDialog::XAttributeId), 0);
        EXPECT_EQ(Selected(dialog, PlotDialog::YAttributeId), 1);
        char16_t scale[20] = {};
        GetDlgItemTextW(dialog, PlotDialog::XScaleId, scale, 20);
        EXPECT_EQ(std::u16string(scale), u"1");
    });
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetXSource(), square);
    EXPECT_EQ(plot->GetYAttribute(), 1);
    // Making the plot already records one point: the unit square's perimeter 4 and area 1.
    ASSERT_EQ(plot->GetTrail().size(), 1U);
    EXPECT_DOUBLE_EQ(plot->GetTrail()[0].x, 4);
    EXPECT_DOUBLE_EQ(plot->GetTrail()[0].y, 1);

    Fill(White);
    plot->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(DarkestNear(DeviceOf(scene.grid, 4, 1), 2), White) << "one point draws nothing";
    TPoint only(scene.grid.WorldToPixelX(4), scene.grid.WorldToPixelY(1));
    EXPECT_EQ(plot->HitTest(&only), 0);

    Drag(*square, 2, 2, 1); // a trapezium: perimeter 4 + √2, area 1.5
    ASSERT_EQ(plot->GetTrail().size(), 2U);
    EXPECT_DOUBLE_EQ(plot->GetTrail()[1].x, 4 + std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(plot->GetTrail()[1].y, 1.5);
    Drag(*square, 3, 2, 0); // a rectangle 2 by 1
    EXPECT_DOUBLE_EQ(plot->GetTrail().back().x, 6);
    EXPECT_DOUBLE_EQ(plot->GetTrail().back().y, 2);
    Fill(White);
    plot->Draw(dc_.get(), 0, 1);
    const COLORREF colour = plot->GetDrawOptions().lineColour;
    // The trail now runs (4, 1), (4 + √2, 1.5), (6, 2). Halfway along the first stretch y is 1.25,
    // halfway along the second 1.75. The miss has the same x as the hit but y = 1.3, well below
    // the line.
    const double bend = 4 + std::sqrt(2.0);
    EXPECT_EQ(DarkestNear(DeviceOf(scene.grid, (4 + bend) / 2, 1.25)), colour);
    TPoint on(scene.grid.WorldToPixelX((bend + 6) / 2), scene.grid.WorldToPixelY(1.75));
    TPoint off(scene.grid.WorldToPixelX((bend + 6) / 2), scene.grid.WorldToPixelY(1.3));
    EXPECT_EQ(plot->HitTest(&on), 1);
    EXPECT_EQ(plot->HitTest(&off), 0);
    double x = 4.2;
    double y = 0.9;
    // (4.2, 0.9) must come back as the stored point (4, 1), not as the closest place on the line
    // between two points.
    plot->ConstrainPoint(&scene.gridSnap, &x, &y, 1);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(4.0, 1.0)) << "the nearest trail point";
}

// Two shapes of one name are told apart; the chosen entries and typed
// numbers are taken at OK, "abc" as 0; with a trail OK asks before
// deleting it, and No keeps it.
TEST_F(AttributePlots, TwoShapesScalingAndTheDeletionQuestion) {
    mvgroupobject* square = Shape({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mvgroupobject* triangle = Shape({{0, 0}, {0, 2}, {2, 0}});
    mvxyattributeplotobject* plot = Plot({square, triangle}, [](HWND dialog) {
        EXPECT_EQ(Entries(dialog, PlotDialog::XAttributeId),
                  (std::vector<std::u16string>{u"Shape 1: Perimeter", u"Shape 1: Area", u"Shape 2: Perimeter",
                                               u"Shape 2: Area"}));
        EXPECT_EQ(Selected(dialog, PlotDialog::YAttributeId), 2);
        // Each shape has two entries, so entry 3 is the second shape's second attribute, read back
        // below as the triangle and attribute 1.
        SendDlgItemMessageW(dialog, PlotDialog::YAttributeId, CB_SETCURSEL, 3, 0);
        SetDlgItemTextW(dialog, PlotDialog::YScaleId, u"10");
        SetDlgItemTextW(dialog, PlotDialog::YOriginId, u"0.5");
        SetDlgItemTextW(dialog, PlotDialog::XScaleId, u"abc");
    });
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetYSource(), triangle);
    EXPECT_EQ(plot->GetYAttribute(), 1);
    ASSERT_EQ(plot->GetTrail().size(), 1U);
    EXPECT_DOUBLE_EQ(plot->GetTrail()[0].x, 0) << "scale abc reads 0";
    // The triangle's area is 2, and 2 * 10 + 0.5 = 20.5: the scale is applied first, then the
    // origin.
    EXPECT_DOUBLE_EQ(plot->GetTrail()[0].y, 20.5);

    // No comes first because Yes empties the trail, and the question needs a trail to delete. Each
    // pass queues two presses: OK for the plot's dialog, then the answer to the box it raises.
    // Edit returns IDOK for either answer.
    for (const int answer : {IDNO, IDYES}) {
        script_.Press(IDOK).Press(answer);
        mvstring caption;
        ASSERT_EQ(plot->Edit(page_.get(), caption), IDOK);
        EXPECT_EQ(plot->GetTrail().size(), answer == IDNO ? 1U : 0U);
    }
    std::vector<mvaskeddialog> boxes;
    // The plot's own dialogs are filtered out here; two boxes in all means that each Edit asked
    // once and making the plot asked nothing.
    for (const mvaskeddialog& asked : script_.Asked()) {
        if (asked.kind == mvdialogkind::MessageBox) {
            boxes.push_back(asked);
        }
    }
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].text, u"Would you like to delete the current the current plot ?");
    EXPECT_EQ(boxes[0].caption, u"Mirovanta Warning");
}

// Written with its shape and read back on a program stream: the trail,
// sources, attributes and scaling; a stored trail count beyond the bytes
// left fails before the trail is made.
TEST_F(AttributePlots, RecordsKeepTheTrailAndSources) {
    mvgroupobject* square = Shape({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mvxyattributeplotobject* plot =
        Plot({square}, [](HWND dialog) { SetDlgItemTextW(dialog, PlotDialog::XOriginId, u"-1"); });
    ASSERT_NE(plot, nullptr);
    Drag(*square, 2, 2, 1);
    std::stringbuf buffer(std::ios::in | std::ios::out);
    {
        mvmemoryoutstream os(&buffer, false);
        WriteObjectReference(os, plot);
    }
    mvmemoryinstream is(&buffer, false);
    mvaxisobject* read = nullptr;
    ASSERT_GE(ReadObjectReference(is, read, &scene.grid), 0);
    auto* copy = dynamic_cast<mvxyattributeplotobject*>(read);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetTrail().size(), 2U);
    // The origin -1 shifts the perimeter 4 + √2 to 3 + √2.
    EXPECT_DOUBLE_EQ(copy->GetTrail()[1].x, 3 + std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(copy->xOrigin, -1);
    ASSERT_NE(copy->GetXSource(), nullptr);
    // Both sources must resolve to the one shape that came back as the copy's parent, since x and
    // y were taken from the same square.
    EXPECT_EQ(copy->GetXSource(), copy->GetParent(0));
    EXPECT_EQ(copy->GetYSource(), copy->GetParent(0));
    EXPECT_EQ(copy->GetYAttribute(), 1);
    copy->SetAxis(&scene.grid);
    EXPECT_EQ(copy->GetYAttribute(), 1) << "binding keeps sources read";

    mvaxisobject plain;
    const std::string base =
        Word(4) + Written([&plain](opstream& os) { mvaxisobject::Streamer(&plain).Write(os); });
    // A plain object's base part comes first so that the read can reach the trail count,
    // 0x7FFFFFFF, which has a single word behind it.
    mvxyattributeplotobject damaged(streamableInit);
    EXPECT_NE(
        ReadRecord(FramedRecord("mvxyattributeplotobject", 1, base + Word(0x7FFFFFFF) + Word(0)), damaged),
        PS_OK);
    EXPECT_TRUE(damaged.GetTrail().empty());
}

} // namespace
