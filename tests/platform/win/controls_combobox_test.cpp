/*
 * Checks the combo box as a field and a separate drop-down list that must agree on selection, text
 * and notifications. The fixture fills a box with four colours, finds the list among the top-level
 * windows and turns an item index into a point to click. Most of the checks compare the exact
 * order of the CBN codes, because choosing, cancelling and closing differ mainly in that order.
 * RecordedMessages is cleared just before the step under test so that set-up codes do not mix in.
 */
#include "tests/platform/win/controls_testing.h"

namespace {

class ComboBoxControl : public mvcontroltest {
protected:
    // The items keep the order red, green, blue, black at 0 to 3 unless the style has CBS_SORT.
    // The height of 120 given here is that of the dropped box, not of the field.
    HWND Combo(DWORD style, int id = 300) {
        HWND combo = Make(WC_COMBOBOX, u"", style | WS_VSCROLL | WS_TABSTOP, {20, 20, 180, 140}, id);
        for (const char16_t* text : {u"red", u"green", u"blue", u"black"}) {
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        return combo;
    }

    // The combo box's drop-down list: the top-level window that is not the parent.
    HWND DroppedList() const {
        // Walks the top-level windows from the top of the Z order and returns null when no list is
        // showing. It tells the list only by its not being the parent, so a test must not show
        // another top-level window.
        for (HWND top = GetTopWindow(nullptr); top != nullptr; top = GetWindow(top, GW_HWNDNEXT)) {
            if (top != parent_ && IsWindowVisible(top)) {
                return top;
            }
        }
        return nullptr;
    }

    // The middle of the item in the list's own client coordinates, which is what the mouse
    // functions are given together with the list's handle.
    static POINT ItemPoint(HWND list, int index) {
        RECT rect;
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // Needs a selected item, since the length asked for is that of the current selection. The
    // string is sized without the terminator, and the one CB_GETLBTEXT writes falls on the
    // string's own.
    static std::u16string SelectedText(HWND combo) {
        int selection = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
        std::u16string text(
            static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selection), 0)),
            u'\0');
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(selection),
                     reinterpret_cast<LPARAM>(text.data()));
        return text;
    }

    // Works on its own copy of the codes and keeps the order of the rest, so focus notifications
    // can be left out of a comparison of sequences.
    static std::vector<WORD> Without(std::vector<WORD> codes, std::initializer_list<WORD> dropped) {
        std::erase_if(codes, [&](WORD code) {
            return std::find(dropped.begin(), dropped.end(), code) != dropped.end();
        });
        return codes;
    }
};

TEST_F(ComboBoxControl, TakesTheFieldHeightAndKeepsTheDroppedHeight) {
    HWND combo = Combo(CBS_DROPDOWNLIST);
    RECT window;
    GetWindowRect(combo, &window);
    EXPECT_LT(window.bottom - window.top, 30);
    // Index -1 asks for the height of the field instead of an item; the other 6 pixels are 3 above
    // and 3 below it.
    EXPECT_EQ(window.bottom - window.top,
              SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) + 6);
    RECT dropped;
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 120);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
}

TEST_F(ComboBoxControl, ClickingAnItemOfTheDroppedListChoosesIt) {
    // Sorted, the items are black, blue, green, red, so index 0 is black here and index 2, clicked
    // later, is green.
    HWND combo = Combo(CBS_DROPDOWNLIST | CBS_SORT);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 0, 0), 0);
    EXPECT_EQ(SelectedText(combo), u"black");
    RecordedMessages().clear();
    mvuserinput::Click(combo, {20, 8});
    Pump();
    EXPECT_EQ(GetFocus(), combo);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Without(Commands(combo), {CBN_SETFOCUS}), std::vector<WORD>{CBN_DROPDOWN});
    // The list lies under the combo box, as wide as it.
    RECT comboRect;
    RECT listRect;
    GetWindowRect(combo, &comboRect);
    GetWindowRect(list, &listRect);
    EXPECT_EQ(listRect.top, comboRect.bottom);
    EXPECT_EQ(listRect.right - listRect.left, comboRect.right - comboRect.left);
    RecordedMessages().clear();
    // Moves the clock on so that the click on the list is not taken as the second half of a double
    // click.
    clock_.Advance(1000);
    mvuserinput::Click(list, ItemPoint(list, 2));
    Pump();
    // With the mouse, the choice is confirmed and the list closed before CBN_SELCHANGE; with the
    // arrow keys in a dropped list, CBN_SELCHANGE comes first.
    EXPECT_EQ(Commands(combo), (std::vector<WORD>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(SelectedText(combo), u"green");
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(TextOf(combo), u"green");
}

TEST_F(ComboBoxControl, ClickingElsewhereCancelsAndPutsTheSelectionBack) {
    HWND combo = Combo(CBS_DROPDOWNLIST);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    mvuserinput::Click(combo, {20, 8});
    Pump();
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    // Hovering moves the highlight in the list.
    mvuserinput::MoveMouseTo(list, ItemPoint(list, 3));
    Pump();
    // The highlight is now on black at 3, while the selection made before the drop was green at 1.
    // Cancelling must bring back 1.
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
    RecordedMessages().clear();
    clock_.Advance(1000);
    mvuserinput::Click(parent_, {380, 280});
    Pump();
    // No CBN_SELCHANGE may appear: to the parent, hovering and cancelling changed nothing.
    EXPECT_EQ(Commands(combo), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(IsWindowVisible(list));
}

TEST_F(ComboBoxControl, KeyboardSelectsDropsAndCloses) {
    HWND combo = Combo(CBS_DROPDOWNLIST);
    SetFocus(combo);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    RecordedMessages().clear();
    mvuserinput::PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Commands(combo), std::vector<WORD>{CBN_SELCHANGE});
    // A typed letter goes to the next item starting with it.
    mvuserinput::TypeText(u"b");
    Pump();
    EXPECT_EQ(SelectedText(combo), u"blue");
    RecordedMessages().clear();
    // This is F4, the key that drops and closes a combo box.
    mvuserinput::PressKey(VK_F1 + 3);
    Pump();
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // A dialog passes the pending message along with WM_GETDLGCODE. While the list is dropped the
    // box has to claim Escape, or the dialog would take the key for itself instead of letting it
    // close the list.
    MSG escape{combo, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_NE(SendMessageW(combo, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&escape)) &
                  DLGC_WANTMESSAGE,
              0);
    mvuserinput::PressKey(VK_DOWN);
    mvuserinput::PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SelectedText(combo), u"black");
    EXPECT_EQ(Commands(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    // Alt+Down drops, Escape cancels.
    mvuserinput::KeyDown(VK_MENU);
    mvuserinput::PressKey(VK_DOWN);
    mvuserinput::KeyUp(VK_MENU);
    Pump();
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    mvuserinput::PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
}

// The parent hears of the end of a drop while the list is still dropped,
// and may change the list then (the closed list shows a header the dropped
// one leaves out).
TEST_F(ComboBoxControl, TheEndOfADropIsToldWhileTheListIsStillDropped) {
    HWND combo = Combo(CBS_DROPDOWNLIST);
    // Each notification code with the dropped state at the moment the parent hears of it.
    std::vector<std::pair<WORD, LRESULT>> dropped;
    TestHandler() = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == combo) {
            const WORD code = HIWORD(wParam);
            dropped.emplace_back(code, SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
            // The insertion at 0 moves every item down by one: Down went from red at 0 to green at
            // 1, and green is at 2 once the header is in. The selection has to follow the item,
            // not the number.
            if (code == CBN_SELENDOK || code == CBN_SELENDCANCEL) {
                SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"header"));
            }
        }
        return std::nullopt;
    };
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    SetFocus(combo);
    mvuserinput::PressKey(VK_F4);
    mvuserinput::PressKey(VK_DOWN);
    mvuserinput::PressKey(VK_RETURN);
    Pump();
    TestHandler() = nullptr;
    EXPECT_EQ(Without(Commands(combo), {CBN_SETFOCUS}),
              (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    // CBN_DROPDOWN arrives before the list opens and CBN_SELENDOK before it closes; only
    // CBN_CLOSEUP and the last CBN_SELCHANGE see it closed.
    const std::vector<std::pair<WORD, LRESULT>> expected = {
        {CBN_SETFOCUS, FALSE}, {CBN_DROPDOWN, FALSE}, {CBN_SELCHANGE, TRUE},
        {CBN_SELENDOK, TRUE},  {CBN_CLOSEUP, FALSE},  {CBN_SELCHANGE, FALSE},
    };
    EXPECT_EQ(dropped, expected);
    EXPECT_EQ(SelectedText(combo), u"green") << "the chosen item stays chosen after the insertion";
}

TEST_F(ComboBoxControl, DropDownHasAnEditFieldThatReportsTyping) {
    HWND combo = Combo(CBS_DROPDOWN);
    SendMessageW(combo, CB_LIMITTEXT, 2, 0);
    SetFocus(combo);
    Pump();
    // The box hands the focus on to its edit child, so the focused window is the child and not the
    // combo box.
    HWND edit = GetFocus();
    ASSERT_NE(edit, combo);
    EXPECT_EQ(GetParent(edit), combo);
    RecordedMessages().clear();
    mvuserinput::TypeText(u"abc");
    Pump();
    EXPECT_EQ(TextOf(combo), u"ab");
    std::vector<WORD> codes = Commands(combo);
    // Three characters are typed against a limit of 2: "a" and "b" each notify once, and the
    // refused "c" does not.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITCHANGE), 2);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITUPDATE), 2);
    // Selecting an item puts its text in the field without an edit notification.
    RecordedMessages().clear();
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(TextOf(combo), u"blue");
    EXPECT_TRUE(Commands(combo).empty());
    // The start is in the low word and the end in the high word: 0 to 4 is all of "blue".
    EXPECT_EQ(SendMessageW(combo, CB_GETEDITSEL, 0, 0), MAKELONG(0, 4));
    // The arrow keys in the field move through the list.
    mvuserinput::PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(TextOf(combo), u"black");
    EXPECT_EQ(Commands(combo), std::vector<WORD>{CBN_SELCHANGE});
    // Dropping finds the field's text in the list.
    SetWindowTextW(combo, u"red");
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(TextOf(combo), u"");
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(ComboBoxControl, LongDroppedListScrollsByItsBarAndStaysOpen) {
    // The whole height is only 80 pixels, so 26 items cannot fit and the list needs its scroll
    // bar.
    HWND combo = Make(WC_COMBOBOX, u"", CBS_DROPDOWNLIST | WS_VSCROLL, {20, 20, 180, 100}, 300);
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        char16_t text[2] = {letter, 0};
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    mvuserinput::Click(combo, {20, 8});
    Pump();
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL, 0);
    RECT listRect;
    GetWindowRect(list, &listRect);
    // Five pixels in from the bottom right corner, on the bar's lower arrow. The corner is in
    // screen coordinates and has to be converted for the click.
    POINT downArrow{listRect.right - 5, listRect.bottom - 5};
    ScreenToClient(list, &downArrow);
    clock_.Advance(1000);
    mvuserinput::Click(list, downArrow);
    Pump();
    EXPECT_EQ(SendMessageW(combo, CB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // Using the scroll bar must leave the capture with the list, which needs it to notice a click
    // outside and close.
    EXPECT_EQ(GetCapture(), list);
    clock_.Advance(1000);
    mvuserinput::Click(list, ItemPoint(list, 1));
    Pump();
    // After scrolling by one line, item 1 is the top row. A list that ignored the scrolling would
    // choose item 0 or 2 here.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
}

TEST_F(ComboBoxControl, LosingTheFocusClosesTheList) {
    HWND combo = Combo(CBS_DROPDOWNLIST);
    HWND other = Make(WC_BUTTON, u"x", BS_PUSHBUTTON, {200, 200, 260, 220}, 9);
    SetFocus(combo);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    RecordedMessages().clear();
    SetFocus(other);
    Pump();
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    // The drop is cancelled and closed before the loss of focus is told, so the parent sees a
    // closed box at CBN_KILLFOCUS.
    EXPECT_EQ(Commands(combo), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

TEST_F(ComboBoxControl, OwnerDrawnBoxMeasuresFieldAndItemsAndDrawsThroughTheParent) {
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    // This has to come before Make, because the box asks for its measurements while it is being
    // created.
    AnswerOwnerDraw(measured, drawn, 18);
    HWND combo =
        Make(WC_COMBOBOX, u"", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_TABSTOP, {20, 20, 180, 140}, 6100);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(measured[0].itemID, static_cast<UINT>(-1));
    EXPECT_EQ(measured[1].itemID, 0u);
    EXPECT_EQ(measured[1].CtlID, 6100u);
    // Without CBS_HASSTRINGS the box stores the lParam as the item's data instead of reading it as
    // a pointer to text.
    for (ULONG_PTR data : {0x201u, 0x202u, 0x204u}) {
        SendMessageW(combo, CB_ADDSTRING, 0, static_cast<LPARAM>(data));
    }
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 0x202);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    SetFocus(combo);
    drawn.clear();
    Pump();
    ASSERT_FALSE(drawn.empty());
    // Refers into drawn, so it must not be used after the next clear.
    const DRAWITEMSTRUCT& field = drawn.back();
    EXPECT_EQ(field.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(field.CtlID, 6100u);
    EXPECT_EQ(field.itemID, 1u);
    EXPECT_EQ(field.itemData, 0x202u);
    EXPECT_EQ(field.itemState & (ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS),
              ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(field.hwndItem, combo);
    drawn.clear();
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    int items = 0;
    for (const DRAWITEMSTRUCT& item : drawn) {
        // The field may be redrawn along with the list. ODS_COMBOBOXEDIT marks those requests, so
        // they are left out of the count of three items.
        if ((item.itemState & ODS_COMBOBOXEDIT) == 0) {
            ++items;
            EXPECT_EQ(item.CtlType, ODT_COMBOBOX);
            EXPECT_EQ(item.CtlID, 6100u);
            EXPECT_EQ(item.rcItem.bottom - item.rcItem.top, 18);
            EXPECT_EQ((item.itemState & ODS_SELECTED) != 0, item.itemID == 1u);
        }
    }
    EXPECT_EQ(items, 3);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboBoxControl, SelectedTextIsShownInTheField) {
    HWND combo = Combo(CBS_DROPDOWNLIST);
    RECT client;
    GetClientRect(combo, &client);
    // Leaves out the border and the arrow button, whose dark pixels have nothing to do with the
    // text.
    RECT field{3, 3, client.right - GetSystemMetrics(SM_CXVSCROLL) - 2, client.bottom - 3};
    int empty = CountDark(combo, field);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    Pump();
    EXPECT_GT(CountDark(combo, field), empty + 10);
    // The focus shows the field highlighted.
    SetFocus(combo);
    Pump();
    EXPECT_GT(CountPixels(combo, field, GetSysColor(COLOR_HIGHLIGHT)), 50);
}

} // namespace
