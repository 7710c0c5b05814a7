// The line selectors: the thickness labels, selection within the
// tolerance, the pen each thickness is drawn with, the list box's hover
// highlighting, and the dash-style list's transfer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/mvwindowimage.h"
#include "platform/owl/TWindow.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvlinedashstyleselectorcombobox.h"
#include "ui/mvlineselectorcombobox.h"
#include "ui/mvlineselectorlistbox.h"

namespace {

using Dialog = mvaxisobjectdrawoptionsdialog;

TEST(LineSelectorLabels, FractionsOrDecimalsThenTheUnits) {
    // Both tables are indexed by list item, so they also give the thickness behind each item
    // number used in this file: item 5 is 2.25 points and item 7 is 4.5.
    const std::u16string fractions[] = {u"\u00BC pt",  u"\u00BD pt", u"\u00BE pt",  u"1 pt", u"1\u00BD pt",
                                        u"2\u00BC pt", u"3 pt",      u"4\u00BD pt", u"6 pt"};
    const std::u16string decimals[] = {u"0.25 pt", u"0.5 pt", u"0.75 pt", u"1 pt", u"1.5 pt",
                                       u"2.25 pt", u"3 pt",   u"4.5 pt",  u"6 pt"};
    for (int item = 0; item < mvlineselectorcombobox::ThicknessCount; ++item) {
        // The second argument selects the form: 0 gives fraction characters, 2 gives decimals
        // without trailing zeros. Whole thicknesses read the same in both.
        EXPECT_EQ(mvlineselectorcombobox::Label(item, 0, u"pt"), fractions[item]) << item;
        EXPECT_EQ(mvlineselectorcombobox::Label(item, 2, u"pt"), decimals[item]) << item;
        // Each item has its own bit, with 0x200 added: item 0 gives 0x201 and item 8 gives 0x300.
        // Nine items use bits 0 to 8, so the added bit never collides with an item's.
        EXPECT_EQ(mvlineselectorcombobox::ItemData(item), (LPARAM{1} << item) | 0x200);
    }
    // The unit text is the caller's, and only the number in front of it is formed here.
    EXPECT_EQ(mvlineselectorcombobox::Label(4, 0, u"Pkt"), u"1\u00BD Pkt");
}

TEST(LineSelectorMatching, AThicknessMatchesWithinATolerance) {
    // A difference of 0.0009 still matches while 0.002 does not, so the limit lies between them. A
    // thickness between two items, such as 2.0, gives -1 and not the nearest item.
    EXPECT_EQ(mvlineselectorcombobox::ItemOfThickness(2.2501), 5);
    EXPECT_EQ(mvlineselectorcombobox::ItemOfThickness(0.2509), 0);
    EXPECT_EQ(mvlineselectorcombobox::ItemOfThickness(2.0), -1);
    EXPECT_EQ(mvlineselectorcombobox::ItemOfThickness(6.002), -1);
}

// A pen is as many pixels thick as the thickness rounded up.
TEST_F(mvwindowtest, LineSelectorItemsDrawTheirLineRoundedUpToWholePixels) {
    HWND window = TopLevel(100, 100, 300, 200);
    struct mvpencase {
        int item;
        int pixels;
    };
    // The items stand for 0.25, 1.5, 4.5 and 6 points, which round up to 1, 2, 5 and 6 pixels. The
    // last one shows that a whole number is not raised further.
    for (const mvpencase& c : {mvpencase{0, 1}, mvpencase{4, 2}, mvpencase{7, 5}, mvpencase{8, 6}}) {
        HDC dc = GetDC(window);
        RECT white{0, 0, 300, 200};
        // The window is painted white on every pass, or the line of the previous item would be
        // counted too.
        FillRect(dc, &white, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        mvlineselectorcombobox::DrawItem(dc, {0, 0, 300, 40}, c.item, u"x", 50, RGB(0, 0, 0));
        ReleaseDC(window, dc);
        int thickness = 0;
        // Counts black pixels down one column. At x = 200 it is well to the right of the 50 pixel
        // label column, so the text adds nothing to the count.
        for (int y = 0; y < 40; ++y) {
            thickness += mvReadWindowPixel(window, {200, y}) == RGB(0, 0, 0) ? 1 : 0;
        }
        EXPECT_EQ(thickness, c.pixels) << c.item;
        EXPECT_EQ(mvReadWindowPixel(window, {300 - 5 + 1, 20}), RGB(255, 255, 255)) << "5 pixels left free";
        // The label column ends at 3 + 50 = 53. The label "x" is narrow, so x = 51 is white unless
        // the line begins too early.
        EXPECT_EQ(mvReadWindowPixel(window, {3 + 50 - 2, 20}), RGB(255, 255, 255)) << "room for the labels";
    }
}

// The selectors of a draw-options dialog made modeless.
class LineSelectorsInADialog : public mvdialogtest {
protected:
    void SetUp() override {
        mvdialogtest::SetUp();
        dialog_ = std::make_unique<Dialog>(nullptr, transfer_, 0x1F);
        // The values are set after the dialog was constructed but before Create, which carries
        // them into the controls. This works because the dialog refers to transfer_ rather than to
        // a copy.
        transfer_.controls.thickness = 2.25;
        transfer_.controls.dashStyle = 6;
        ASSERT_TRUE(dialog_->Create());
        // The casts also check that the dialog made its children from the selector classes; a
        // plain combo box would give null and stop the test.
        thickness_ = dynamic_cast<mvlineselectorcombobox*>(dialog_->ChildWithId(Dialog::IdThickness));
        dash_ = dynamic_cast<mvlinedashstyleselectorcombobox*>(dialog_->ChildWithId(Dialog::IdDashStyle));
        ASSERT_NE(thickness_, nullptr);
        ASSERT_NE(dash_, nullptr);
    }
    void TearDown() override {
        // The dialog goes before the base fixture is taken down, while what its window depends on
        // still stands.
        dialog_.reset();
        mvdialogtest::TearDown();
    }

    // Declared before the dialog, which refers to it, so that it is destroyed later.
    mvdrawoptionstransfer transfer_;
    std::unique_ptr<Dialog> dialog_;
    // Both selectors are children of the dialog, so these pointers are valid only while dialog_
    // lives and must not be deleted.
    mvlineselectorcombobox* thickness_ = nullptr;
    mvlinedashstyleselectorcombobox* dash_ = nullptr;
};

TEST_F(LineSelectorsInADialog, TheThicknessListSelectsAndTransfersPoints) {
    ASSERT_EQ(thickness_->GetCount(), 9);
    EXPECT_EQ(thickness_->GetString(5), u"2\u00BC pt");
    EXPECT_EQ(thickness_->GetItemData(8), (LPARAM{1} << 8) | 0x200);
    EXPECT_GT(thickness_->GetLabelWidth(), 0);
    EXPECT_EQ(thickness_->GetSelIndex(), 5) << "the transfer selected 2.25";
    thickness_->SelectThickness(2.0);
    EXPECT_EQ(thickness_->GetSelIndex(), 5) << "no item: the selection stays";
    // 0.7505 lies within the tolerance of item 2. What comes back is the item's own 0.75, not the
    // number passed in, and Transfer hands out the same value.
    thickness_->SelectThickness(0.7505);
    EXPECT_EQ(thickness_->GetSelectedThickness(), 0.75);
    double out = 0;
    EXPECT_EQ(thickness_->Transfer(&out, tdGetData), sizeof(double));
    EXPECT_EQ(out, 0.75);
}

TEST_F(LineSelectorsInADialog, TheDashListHoldsTheEightStylesAndTransfersTheCode) {
    EXPECT_EQ(dash_->GetCount(), 8);
    int32_t style = -1;
    // Transfer returns the number of bytes it moves. The code 6 is the one the fixture put in
    // before Create.
    EXPECT_EQ(dash_->Transfer(&style, tdGetData), sizeof(int32_t));
    EXPECT_EQ(style, 6);
    style = 1;
    dash_->Transfer(&style, tdSetData);
    EXPECT_EQ(dash_->GetSelIndex(), 1);

    // A transfer with nothing set must select the first style, not leave the list without a
    // selection.
    mvdrawoptionstransfer fresh;
    Dialog other(nullptr, fresh, 0x1F);
    ASSERT_TRUE(other.Create());
    auto* list = dynamic_cast<mvlinedashstyleselectorcombobox*>(other.ChildWithId(Dialog::IdDashStyle));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelIndex(), 0);
}

TEST_F(LineSelectorsInADialog, ADroppedDashListShowsEachStyleAsALine) {
    dialog_->ShowWindow(SW_SHOW);
    Pump(dialog_->GetHandle());
    RECT item;
    ASSERT_NE(dash_->SendMessage(CB_GETITEMHEIGHT, 0), CB_ERR);
    dash_->ShowList();
    Pump(dialog_->GetHandle());
    EXPECT_TRUE(dash_->GetDroppedState());
    // The field shows the selected style: solid, a line through its middle.
    GetClientRect(dash_->GetHandle(), &item);
    int ink = 0;
    // The scan runs along the middle row and stays clear of the left border and of the drop-down
    // button at the right. It counts any pixel that differs from the window colour, so gaps in a
    // line are allowed as long as more than 20 pixels are drawn.
    for (int x = 10; x < item.right - 30; ++x) {
        ink +=
            mvReadWindowPixel(dash_->GetHandle(), {x, item.bottom / 2}) != GetSysColor(COLOR_WINDOW) ? 1 : 0;
    }
    EXPECT_GT(ink, 20);
    dash_->ShowList(false);
}

// The list box records which items it draws.
class mvtestlineselectorlistbox : public mvlineselectorlistbox {
public:
    using mvlineselectorlistbox::mvlineselectorlistbox;
    // The item is noted and then really drawn by the base class, so the same list serves both the
    // redraw checks and the pixel checks.
    void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override {
        drawn.push_back(static_cast<int>(drawInfo.itemID));
        mvlineselectorlistbox::ODADrawEntire(drawInfo);
    }
    // Grows with every draw since creation; a test clears it just before the action whose redraws
    // it wants to see.
    std::vector<int> drawn;
};

class LineSelectorList : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        host_ = std::make_unique<TWindow>(nullptr, u"host");
        host_->Attr.Style = WS_POPUP | WS_VISIBLE;
        host_->Attr.X = 50;
        host_->Attr.Y = 50;
        host_->Attr.W = 200;
        host_->Attr.H = 200;
        // The host is the parent and owns the list, so list_ is never deleted here and is invalid
        // once host_ has been reset.
        list_ = new mvtestlineselectorlistbox(host_.get(), 5164, 0, 0, 146, 144);
        // The style is changed before the host creates its children, because a window takes its
        // style from Attr at creation.
        list_->Attr.Style &= ~WS_BORDER;
        list_->options = 2;
        ASSERT_TRUE(host_->Create());
        mvmessagepump::PumpPending();
    }
    void TearDown() override {
        host_.reset();
        mvwindowtest::TearDown();
    }
    // The rectangle is in the list's client coordinates, so the point serves both for moving the
    // mouse and for reading pixels.
    POINT CentreOf(int item) const {
        RECT rect{};
        list_->SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    std::unique_ptr<TWindow> host_;
    mvtestlineselectorlistbox* list_ = nullptr;
};

TEST_F(LineSelectorList, HoveringRedrawsTheTwoItemsAndHidingForgetsTheHotItem) {
    ASSERT_EQ(list_->GetCount(), 9);
    EXPECT_EQ(list_->GetString(1), u"0.5 pt");
    EXPECT_EQ(list_->GetSelIndex(), 0);
    EXPECT_EQ(list_->GetHotItem(), -1);

    mvuserinput::MoveMouseTo(list_->GetHandle(), CentreOf(2));
    mvmessagepump::PumpPending();
    EXPECT_EQ(list_->GetHotItem(), 2);
    // The hot item is filled with the highlight colour.
    EXPECT_EQ(mvReadWindowPixel(list_->GetHandle(), {2, CentreOf(2).y}), GetSysColor(COLOR_HIGHLIGHT));
    // Drops the draws made so far, so only those of the next move are recorded: item 2 losing its
    // highlight, then item 3 gaining it. The other seven items must not be redrawn.
    list_->drawn.clear();
    mvuserinput::MoveMouseTo(list_->GetHandle(), CentreOf(3));
    mvmessagepump::PumpPending();
    EXPECT_EQ(list_->drawn, (std::vector<int>{2, 3}));
    EXPECT_EQ(list_->GetHotItem(), 3);
    EXPECT_EQ(mvReadWindowPixel(list_->GetHandle(), {2, CentreOf(2).y}), GetSysColor(COLOR_WINDOW));

    list_->ShowWindow(SW_HIDE);
    EXPECT_EQ(list_->GetHotItem(), -1);
    // Showing the list again must not bring back item 3; an item becomes hot only through a new
    // mouse move.
    list_->ShowWindow(SW_SHOW);
    EXPECT_EQ(list_->GetHotItem(), -1);

    double thickness = 0;
    list_->SetSelIndex(7);
    EXPECT_EQ(list_->Transfer(&thickness, tdGetData), sizeof(double));
    EXPECT_EQ(thickness, 4.5);
    // 1.0004 is within the tolerance of 1 point, which is item 3.
    thickness = 1.0004;
    list_->Transfer(&thickness, tdSetData);
    EXPECT_EQ(list_->GetSelIndex(), 3);
}

TEST_F(LineSelectorList, WithOwnerColoursTheHotItemTakesTheOwnersFillAndFrame) {
    list_->options |= 1;
    // As the checks below show, the first colour fills the hot item, the second draws the frame,
    // and the third fills the selected item.
    list_->SetThemeColours(TColor(200, 220, 240), TColor(0, 0, 128), TColor(240, 200, 200), TColor::None,
                           TColor::None);
    mvuserinput::MoveMouseTo(list_->GetHandle(), CentreOf(4));
    mvmessagepump::PumpPending();
    RECT rect{};
    list_->SendMessage(LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&rect));
    // The frame takes the leftmost pixel column of the item and the fill begins one pixel further
    // in, hence the two reads side by side.
    EXPECT_EQ(mvReadWindowPixel(list_->GetHandle(), {rect.left + 1, CentreOf(4).y}), RGB(200, 220, 240));
    EXPECT_EQ(mvReadWindowPixel(list_->GetHandle(), {rect.left, CentreOf(4).y}), RGB(0, 0, 128));
    // The selected item (the first) takes the owner's selected fill in the same frame.
    list_->Invalidate(true);
    // Hovering redraws only the items it changes, and item 0 is not one of them. Repainting
    // everything at once makes sure it is drawn in the new colours before its pixels are read.
    list_->UpdateWindow();
    list_->SendMessage(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(mvReadWindowPixel(list_->GetHandle(), {rect.left + 1, CentreOf(0).y}), RGB(240, 200, 200));
    EXPECT_EQ(mvReadWindowPixel(list_->GetHandle(), {rect.left, CentreOf(0).y}), RGB(0, 0, 128));
}

} // namespace
