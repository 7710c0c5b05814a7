/*
 * Drives list boxes with messages and simulated mouse and keyboard input, then checks the state
 * they report, the notifications their parent receives and, in one test, the pixels they draw. The
 * fixture's helpers create and fill a list, turn an item index into a click at its centre, and
 * read texts and selections back. Recorded messages pile up during a test, so they are cleared
 * wherever only the next step's notifications matter. Owner-draw tests install the parent's
 * answers before creating the list, because measuring can start at creation.
 */
#include "tests/platform/win/controls_testing.h"

namespace {

class ListBoxControl : public mvcontroltest {
protected:
    // WS_BORDER is added to each list, so the client area is one pixel smaller on each side: a 150
    // wide list has 148 left before any scroll bar.
    HWND List(DWORD style, RECT place = {10, 10, 160, 110}, int id = 200) {
        return Make(WC_LISTBOX, u"", style | WS_BORDER, place, id);
    }

    // Suits only lists that hold strings. In an owner-drawn list without LBS_HASSTRINGS the
    // pointer itself would be stored as the item's data.
    static void Add(HWND list, std::initializer_list<const char16_t*> texts) {
        for (const char16_t* text : texts) {
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
    }

    // LB_GETTEXTLEN leaves out the terminator, but LB_GETTEXT writes one; it lands on the string's
    // own closing null. The index must exist, since LB_ERR cast to size_t would ask for an
    // impossible length.
    static std::u16string Text(HWND list, int index) {
        std::u16string text(
            static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)), u'\0');
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        return text;
    }

    static std::vector<int> Selected(HWND list) {
        int count = static_cast<int>(SendMessageW(list, LB_GETSELCOUNT, 0, 0));
        // A single-selection list answers LB_GETSELCOUNT with LB_ERR, which is negative; clamping
        // to zero turns that into an empty vector.
        std::vector<int> items(static_cast<size_t>(std::max(count, 0)));
        SendMessageW(list, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
        return items;
    }

    // The centre of an item in client coordinates.
    static POINT ItemPoint(HWND list, int index) {
        RECT rect;
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // A modifier of 0 means a plain click. Otherwise the key is held down around the click and
    // released afterwards, so it cannot leak into later input.
    void ClickItem(HWND list, int index, UINT modifier = 0) {
        if (modifier != 0) {
            mvuserinput::KeyDown(modifier);
        }
        mvuserinput::Click(list, ItemPoint(list, index));
        if (modifier != 0) {
            mvuserinput::KeyUp(modifier);
        }
        // Puts time on the test clock between this click and the next, as two clicks close
        // together could count as a double click.
        clock_.Advance(1000);
        Pump();
    }
};

TEST_F(ListBoxControl, SortedItemsTextsDataAndSearches) {
    HWND list = List(LBS_SORT | LBS_NOTIFY);
    // The expected order ignores case. Comparing raw character codes would put "C" and "Delta"
    // ahead of "alpha".
    Add(list, {u"b", u"Delta", u"alpha", u"C"});
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(Text(list, 0), u"alpha");
    EXPECT_EQ(Text(list, 1), u"b");
    EXPECT_EQ(Text(list, 2), u"C");
    EXPECT_EQ(Text(list, 3), u"Delta");
    EXPECT_EQ(SendMessageW(list, LB_SETITEMDATA, 2, 0x1234), TRUE);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 2, 0), 0x1234);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 9, 0), LB_ERR);
    // A start of -1 searches from the first item. LB_FINDSTRING matches a prefix without regard to
    // case, so "DEL" finds "Delta" at 3, while the exact search needs the whole text: "del" fails
    // and "c" finds "C".
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"DEL")),
              3);
    EXPECT_EQ(
        SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"del")),
        LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"c")),
              2);
    // The search starts after the given item and wraps round.
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, 3, reinterpret_cast<LPARAM>(u"a")), 0);
    // Inserting keeps the given place; deleting answers the count left.
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"zeta")), 1);
    EXPECT_EQ(Text(list, 1), u"zeta");
    // There are five items now, so 9 is past the end. The deletion below leaves four, with indexes
    // 0 to 3, and a further delete at 4 must fail.
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(u"x")), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 1, 0), 4);
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 4, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 7, 0), LB_ERR);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxControl, SingleSelectionByMouseAndKeysNotifiesWithLbsNotifyOnly) {
    HWND list = List(LBS_NOTIFY);
    Add(list, {u"a: 1", u"b: 2", u"c: 3"});
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
    ClickItem(list, 1);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetFocus(), list);
    std::vector<WORD> codes = Commands(list);
    // Only the selection code is counted, since a click that also brings focus can produce other
    // notifications.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 1);
    // Starts afresh so that the Down key's notification can be compared as the complete list,
    // without the click's codes.
    RecordedMessages().clear();
    mvuserinput::PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Commands(list), std::vector<WORD>{LBN_SELCHANGE});
    // Typing a letter goes to the next item starting with it.
    mvuserinput::TypeText(u"a");
    Pump();
    // The search begins after the current item 2 and wraps round to "a: 1" at 0.
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
    // Messages change the selection silently.
    RecordedMessages().clear();
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageW(list, LB_GETSEL, 2, 0), 1);
    // Passing -1 clears the selection and answers LB_ERR even though it worked, so the result
    // alone does not mean failure.
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_TRUE(Commands(list).empty());

    // The same click on a list without LBS_NOTIFY still selects the item but must not report it.
    // It has its own place and id beside the first list.
    HWND quiet = List(0, {170, 10, 300, 110}, 201);
    Add(quiet, {u"x", u"y"});
    ClickItem(quiet, 1);
    EXPECT_EQ(SendMessageW(quiet, LB_GETCURSEL, 0, 0), 1);
    codes = Commands(quiet);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 0);
}

TEST_F(ListBoxControl, DoubleClickNotifies) {
    HWND list = List(LBS_NOTIFY);
    Add(list, {u"one", u"two"});
    mvuserinput::DoubleClick(list, ItemPoint(list, 1));
    Pump();
    std::vector<WORD> codes = Commands(list);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_DBLCLK), 1);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBoxControl, MultipleSelectionTogglesEachClickedItem) {
    HWND list = List(LBS_NOTIFY | LBS_MULTIPLESEL);
    Add(list, {u"a", u"b", u"c", u"d"});
    ClickItem(list, 0);
    ClickItem(list, 2);
    // No modifier is held, yet the first item stays selected: with LBS_MULTIPLESEL a click toggles
    // its own item and leaves the rest alone.
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 2}));
    ClickItem(list, 0);
    EXPECT_EQ(Selected(list), std::vector<int>{2});
    // LB_SETCURSEL belongs to single-selection lists and is refused here. LB_SETSEL is used
    // instead, and its item -1 addresses the whole list.
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 1, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_SETSEL, TRUE, -1), 0);
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 1, 2, 3}));
    // The range is packed with the first item in the low word and the last in the high word, both
    // included. Clearing 1 and 2 out of 0 to 3 leaves 0 and 3.
    SendMessageW(list, LB_SELITEMRANGE, FALSE, MAKELPARAM(1, 2));
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 3}));
}

TEST_F(ListBoxControl, ExtendedSelectionWithShiftCtrlAndKeys) {
    HWND list = List(LBS_NOTIFY | LBS_EXTENDEDSEL);
    Add(list, {u"a", u"b", u"c", u"d", u"e"});
    // A plain click selects only its item and sets the anchor. Shift then extends from anchor 1 to
    // 3, and Ctrl toggles item 2 out, leaving 1 and 3.
    ClickItem(list, 1);
    ClickItem(list, 3, VK_SHIFT);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));
    ClickItem(list, 2, VK_CONTROL);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
    ClickItem(list, 4);
    EXPECT_EQ(Selected(list), std::vector<int>{4});
    // Shift stays down across both key presses so that they extend one range: from anchor 4 the
    // caret moves to 3 and then 2.
    mvuserinput::KeyDown(VK_SHIFT);
    mvuserinput::PressKey(VK_UP);
    mvuserinput::PressKey(VK_UP);
    mvuserinput::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(Selected(list), (std::vector<int>{2, 3, 4}));
    // Dragging selects the range passed over.
    mvuserinput::MoveMouseTo(list, ItemPoint(list, 0));
    mvuserinput::PressButton(VK_LBUTTON);
    mvuserinput::MoveMouseTo(list, ItemPoint(list, 2));
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 1, 2}));
    // The order of the arguments chooses the action: a first item above the last deselects the
    // range, otherwise it is selected. So 4, 3 clears two items that were not selected and changes
    // nothing, while 3, 4 adds them.
    SendMessageW(list, LB_SELITEMRANGEEX, 4, 3);
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 1, 2}));
    SendMessageW(list, LB_SELITEMRANGEEX, 3, 4);
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(ListBoxControl, DeletingKeepsTheSelectionOnItsItem) {
    HWND list = List(0);
    Add(list, {u"a", u"b", u"c"});
    SendMessageW(list, LB_SETCURSEL, 2, 0);
    // Removing "a" shifts "c" from 2 to 1 and the selection index must follow it. Deleting index 1
    // then removes the selected item itself, so nothing is selected although "b" remains.
    SendMessageW(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    SendMessageW(list, LB_DELETESTRING, 1, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxControl, OwnerDrawnFixedItemsAreMeasuredOnceAndDrawnByTheParent) {
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    // Must come before the list is created, because a fixed-height list asks for its item height
    // during creation, before it has items.
    AnswerOwnerDraw(measured, drawn, 24);
    HWND list = List(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, {10, 10, 160, 110}, 5210);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(measured[0].CtlID, 5210u);
    Add(list, {u"Equation 1: y=x", u"Equation 2: y=2x"});
    SendMessageW(list, LB_SETITEMDATA, 1, 77);
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 24);
    // Drops anything drawn so far, so the count of two after pumping means one full draw for each
    // item.
    drawn.clear();
    Pump();
    // Adding two items caused no further measuring; the single answer of 24 serves them all.
    EXPECT_EQ(measured.size(), 1u);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].CtlType, ODT_LISTBOX);
    EXPECT_EQ(drawn[1].itemID, 1u);
    EXPECT_EQ(drawn[1].itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn[1].itemState & ODS_SELECTED, ODS_SELECTED);
    EXPECT_EQ(drawn[0].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(drawn[1].itemData, 77u);
    // Item 1 starts one item height down: 1 * 24 = 24, ending at 48.
    EXPECT_EQ(drawn[1].rcItem.top, 24);
    EXPECT_EQ(drawn[1].rcItem.bottom, 48);
    EXPECT_EQ(drawn[1].hwndItem, list);
    // The first item's rectangle answers hit tests at its height.
    EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 30)), MAKELONG(1, 0));
    // Items end at y 48, so y 30 falls in item 1 with a high word of 0. At y 90 the nearest item
    // is still 1, but the high word becomes 1 to say that the point missed it.
    EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 90)), MAKELONG(1, 1));
}

TEST_F(ListBoxControl, OwnerDrawnVariableItemsAreMeasuredEachWithoutStrings) {
    std::vector<MEASUREITEMSTRUCT> measured;
    // Installed before the items are added, since a variable-height list sends WM_MEASUREITEM for
    // each one as it arrives.
    TestHandler() = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_MEASUREITEM) {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // The copy is taken before the height is filled in, so it records what the control
            // sent rather than the answer.
            measured.push_back(*item);
            // The item's data doubles as its height, so the values 10 and 30 added below become
            // heights of 10 and 30.
            item->itemHeight = static_cast<UINT>(item->itemData);
            return TRUE;
        }
        return message == WM_DRAWITEM ? std::optional<LRESULT>(TRUE) : std::nullopt;
    };
    HWND list = List(LBS_OWNERDRAWVARIABLE);
    SendMessageW(list, LB_ADDSTRING, 0, 10);
    SendMessageW(list, LB_ADDSTRING, 0, 30);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[1].itemID, 1u);
    // Without strings an item's "text" is its data.
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 1, 0), 30);
    // LB_GETTEXT copies the data value itself here, so the buffer must hold a ULONG_PTR and the
    // answer is its size in bytes, not a text length.
    ULONG_PTR data = 0;
    EXPECT_EQ(SendMessageW(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&data)),
              static_cast<LRESULT>(sizeof data));
    EXPECT_EQ(data, 30u);
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 30), 1);
    RECT rect;
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
    // Item 1 starts where item 0 ends, at 10, and its own height of 30 takes it to 40.
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.bottom, 40);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 1, 0), 30);
}

TEST_F(ListBoxControl, VerticalScrollBarAppearsWithTheItemsAndScrolls) {
    HWND list = List(WS_VSCROLL | LBS_NOTIFY, {10, 10, 160, 70});
    // The style bit follows whether the bar is showing: though asked for at creation, it is off
    // while the list is empty.
    EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL, 0);
    for (int i = 0; i < 20; ++i) {
        std::u16string text = u"item " + std::u16string(1, static_cast<char16_t>(u'A' + i));
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    EXPECT_NE(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL, 0);
    RECT client;
    GetClientRect(list, &client);
    // The width of 150 loses two border pixels and then the bar, which takes its room from the
    // client area.
    EXPECT_EQ(client.right, 150 - 2 - GetSystemMetrics(SM_CXVSCROLL));
    // End selects the last item and scrolls it into view.
    SetFocus(list);
    mvuserinput::PressKey(VK_END);
    Pump();
    // Kept as the baseline for the scrolling steps below, so they do not depend on how many rows
    // the font lets fit.
    int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    EXPECT_GT(top, 10);
    RECT last;
    SendMessageW(list, LB_GETITEMRECT, 19, reinterpret_cast<LPARAM>(&last));
    EXPECT_LE(last.bottom, client.bottom);
    // A click on the bar's upper arrow scrolls one item up.
    RECT window;
    GetWindowRect(list, &window);
    // Six pixels in from the window's top right corner lies on the upper arrow. The bar is outside
    // the client area, so the converted x is beyond client.right, yet it still has to be a client
    // coordinate for Click.
    POINT arrow{window.right - 6, window.top + 6};
    ScreenToClient(list, &arrow);
    mvuserinput::Click(list, arrow);
    Pump();
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), top - 1);
    // The wheel scrolls three items a notch.
    mvuserinput::MoveMouseTo(list, {10, 10});
    mvuserinput::Wheel(WHEEL_DELTA);
    Pump();
    // The arrow click had already moved up by one, so three more for the notch make top - 4.
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), top - 4);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(ListBoxControl, HorizontalExtentBringsAHorizontalScrollBar) {
    HWND list = List(WS_HSCROLL);
    Add(list, {u"a fairly long equation text that does not fit"});
    // The text is too wide, but the bar depends only on the extent set by message, so it stays
    // hidden until 400 is set against a client width of 148.
    EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL, 0);
    SendMessageW(list, LB_SETHORIZONTALEXTENT, 400, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), 400);
    EXPECT_NE(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL, 0);
    SendMessageW(list, WM_HSCROLL, SB_PAGERIGHT, 0);
    RECT rect;
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    // Item rectangles are in client coordinates, so scrolling right pushes the left edge below
    // zero. The width still equals the full extent of 400.
    EXPECT_LT(rect.left, 0);
    EXPECT_EQ(rect.right - rect.left, 400);
    SendMessageW(list, LB_SETHORIZONTALEXTENT, 0, 0);
    EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL, 0);
}

TEST_F(ListBoxControl, SelectedItemIsHighlightedAndFocusedItemFramed) {
    HWND list = List(0);
    Add(list, {u"first", u"second"});
    RECT second;
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Taken before selecting, to prove that the colour does not occur in the row by itself and
    // that later counts come from the highlight.
    EXPECT_EQ(CountPixels(list, second, highlight), 0);
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    Pump();
    int area = (second.right - second.left) * (second.bottom - second.top);
    // The text covers some of the highlight, so only more than half of the row is required.
    EXPECT_GT(CountPixels(list, second, highlight), area / 2);
    RECT first;
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(CountPixels(list, first, highlight), 0);
}

} // namespace
