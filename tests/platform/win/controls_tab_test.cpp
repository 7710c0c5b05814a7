// The tab control: its items, the quiet and the asked change of selection,
// the page area it leaves, and tabs that run from the right under a
// right-to-left layout.
#include "platform/win/ctltab.h"
#include "tests/platform/win/controls_testing.h"

namespace {

// The tests compare this id with idFrom in every notification they record.
constexpr int TabId = 12320;

// Holds one tab control and the notification codes its parent received. MakeTabs has to run first,
// because the other helpers send their messages to tab_.
class TabControl : public mvcontroltest {
protected:
    HWND MakeTabs(std::initializer_list<const char16_t*> titles, DWORD exStyle = 0) {
        tab_ = Make(WC_TABCONTROL, u"", WS_TABSTOP, {10, 10, 390, 200}, TabId, exStyle);
        int index = 0;
        for (const char16_t* title : titles) {
            TCITEMW item;
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = const_cast<LPWSTR>(title);
            // Gives each tab its own value, 100 for the first and 101 for the second, so a test
            // can tell which item it got back.
            item.lParam = 100 + index;
            EXPECT_EQ(SendMessageW(tab_, TCM_INSERTITEMW, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(&item)),
                      index);
            ++index;
        }
        return tab_;
    }

    // The tab-control notifications the parent got, in order; refuse answers TCN_SELCHANGING.
    void RecordNotifications(LRESULT refuse = 0) {
        // The handler outlives this call, so refuse is captured by value. A WM_NOTIFY from another
        // window or with another id fails the test.
        TestHandler() = [this, refuse](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_NOTIFY) {
                return std::nullopt;
            }
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            EXPECT_EQ(header->hwndFrom, tab_);
            EXPECT_EQ(header->idFrom, static_cast<UINT_PTR>(TabId));
            codes_.push_back(header->code);
            // A nonzero answer to TCN_SELCHANGING forbids the change; other codes are answered
            // with 0.
            return header->code == TCN_SELCHANGING ? refuse : 0;
        };
    }

    int Selected() const { return static_cast<int>(SendMessageW(tab_, TCM_GETCURSEL, 0, 0)); }

    RECT ItemRect(int index) const {
        // Starts as zeros, so a message that fills in nothing leaves an empty rectangle rather
        // than stray values.
        RECT rect{};
        SendMessageW(tab_, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    void ClickItem(int index) {
        const RECT rect = ItemRect(index);
        mvuserinput::Click(tab_, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        Pump();
    }

    HWND tab_ = nullptr;
    // Codes pile up in order of arrival until a test clears them.
    std::vector<UINT> codes_;
};

TEST_F(TabControl, ItemsKeepTheirTextsAndValuesAndTheFirstIsSelected) {
    MakeTabs({u"Ranges", u"Labels", u"Options"});
    EXPECT_EQ(SendMessageW(tab_, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(Selected(), 0);
    WCHAR text[4] = {};
    TCITEMW item;
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    // Counts the closing null too, so three letters of "Labels" fit.
    item.cchTextMax = 4;
    ASSERT_TRUE(SendMessageW(tab_, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::u16string(text), u"Lab") << "cut to the buffer";
    EXPECT_EQ(item.lParam, 101);
    // With three tabs the last index is 2, so 3 is just past the end.
    EXPECT_FALSE(SendMessageW(tab_, TCM_GETITEMW, 3, reinterpret_cast<LPARAM>(&item)));

    // Tabs lie side by side, each as wide as its text needs.
    EXPECT_EQ(ItemRect(0).right, ItemRect(1).left);
    // "Labels" is the shorter text, so its tab must be narrower than that of "Options".
    EXPECT_LT(ItemRect(1).right - ItemRect(1).left, ItemRect(2).right - ItemRect(2).left);

    // Removing a tab before the selected one keeps the same tab selected.
    EXPECT_EQ(SendMessageW(tab_, TCM_SETCURSEL, 2, 0), 0);
    // Tab 2 is selected when tab 0 goes, so its index drops to 1.
    EXPECT_TRUE(SendMessageW(tab_, TCM_DELETEITEM, 0, 0));
    EXPECT_EQ(Selected(), 1);
    // Two tabs are left, so index 5 is refused with -1 and the selection stays where it was.
    EXPECT_EQ(SendMessageW(tab_, TCM_SETCURSEL, 5, 0), -1);
    EXPECT_EQ(Selected(), 1);
}

TEST_F(TabControl, AClickAsksTheParentThenTellsIt) {
    MakeTabs({u"Ranges", u"Labels"});
    RecordNotifications();
    // Moves the selection off the first tab, so that the click on it below is a real change.
    SendMessageW(tab_, TCM_SETCURSEL, 1, 0);
    EXPECT_TRUE(codes_.empty()) << "a program's choice is quiet";
    ClickItem(0);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(codes_, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(GetFocus(), tab_);

    // Emptied so that the last check counts only what the clicks and keys from here on cause.
    codes_.clear();
    ClickItem(0);
    EXPECT_TRUE(codes_.empty()) << "the selected tab again";

    mvuserinput::PressKey(VK_RIGHT);
    Pump();
    EXPECT_EQ(Selected(), 1);
    mvuserinput::PressKey(VK_RIGHT);
    Pump();
    EXPECT_EQ(Selected(), 1) << "no tab beyond the last";
    // Two presses but a single pair of codes: the second press finds no tab to go to and does not
    // even ask the parent.
    EXPECT_EQ(codes_, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
}

TEST_F(TabControl, AParentThatRefusesKeepsTheSelection) {
    MakeTabs({u"Ranges", u"Labels"});
    RecordNotifications(TRUE);
    ClickItem(1);
    EXPECT_EQ(Selected(), 0);
    // After the refusal TCN_SELCHANGE must not follow, since nothing changed.
    EXPECT_EQ(codes_, std::vector<UINT>{TCN_SELCHANGING});
}

TEST_F(TabControl, ThePageAreaLiesInsideTheFrameBelowTheTabs) {
    MakeTabs({u"Ranges"});
    RECT client;
    GetClientRect(tab_, &client);
    RECT area = client;
    // FALSE turns the control's rectangle into the page area inside it.
    SendMessageW(tab_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    EXPECT_GT(area.left, client.left);
    EXPECT_GT(area.top, ItemRect(0).bottom);
    EXPECT_LT(area.right, client.right);
    EXPECT_LT(area.bottom, client.bottom);
    // TRUE goes the other way. Fed with the result of the first call, it must give back exactly
    // the client rectangle, so both directions have to use the same margins.
    SendMessageW(tab_, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.left, client.left);
    EXPECT_EQ(area.top, client.top);
    EXPECT_EQ(area.right, client.right);
    EXPECT_EQ(area.bottom, client.bottom);
}

TEST_F(TabControl, RightToLeftTabsRunFromTheRightEdge) {
    MakeTabs({u"Ranges", u"Labels"}, WS_EX_LAYOUTRTL);
    RECT client;
    GetClientRect(tab_, &client);
    // The first tab ends within 8 pixels of the right edge, and the next one lies to its left, at
    // smaller x values.
    EXPECT_GT(ItemRect(0).right, client.right - 8);
    EXPECT_EQ(ItemRect(1).right, ItemRect(0).left);
    RecordNotifications();
    // No click has given the control the focus in this test, and without it the key would go
    // elsewhere.
    SetFocus(tab_);
    mvuserinput::PressKey(VK_LEFT);
    Pump();
    EXPECT_EQ(Selected(), 1) << "Left goes on to the next tab";
}

} // namespace
