/*
 * Checks how the kinds of button control answer the mouse, the keyboard and messages, and what
 * they draw. Windows come from Make, simulated input goes in through mvuserinput, and Pump runs
 * before the effect of that input is read, while SendMessageW gives its answer at once. Results
 * are read from the button's state, from its pixels and from the notification codes that Commands
 * lists for one window. Those codes add up until RecordedMessages is cleared. TestHandler lets a
 * test watch or answer messages to the parent, with nullopt for the ones it leaves alone.
 */
#include "tests/platform/win/controls_testing.h"

#include "platform/win/ctlshared.h"

namespace {

using ButtonControl = mvcontroltest;

TEST_F(ButtonControl, MouseClickNotifiesOnceAndTakesTheFocus) {
    HWND button = Make(WC_BUTTON, u"OK", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 90, 35});
    mvuserinput::MoveMouseTo(button, {20, 10});
    mvuserinput::PressButton(VK_LBUTTON);
    Pump();
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    EXPECT_EQ(GetFocus(), button);
    // The press alone must not notify: checking while the mouse button is still down tells a click
    // on release from a click on press.
    EXPECT_TRUE(Commands(button).empty());
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    // The whole list is compared, so a second BN_CLICKED would fail here as well as a missing one.
    EXPECT_EQ(Commands(button), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    // A button holds the mouse capture while it is pressed. If it kept the capture after the
    // release, later mouse input would still go to it.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonControl, ReleasingOutsideCancelsAndComingBackPressesAgain) {
    HWND button = Make(WC_BUTTON, u"OK", BS_PUSHBUTTON, {10, 10, 90, 35});
    mvuserinput::MoveMouseTo(button, {20, 10});
    mvuserinput::PressButton(VK_LBUTTON);
    // The button is 80 by 25 (90 - 10 by 35 - 10), so (200, 100) is well outside it, with the
    // mouse button still held down.
    mvuserinput::MoveMouseTo(button, {200, 100});
    Pump();
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    mvuserinput::MoveMouseTo(button, {30, 12});
    Pump();
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    // There is no Pump between leaving and releasing, so one Pump has to handle both in that order
    // for the click to be cancelled.
    mvuserinput::MoveMouseTo(button, {200, 100});
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    EXPECT_TRUE(Commands(button).empty());
}

TEST_F(ButtonControl, SpaceBarClicksOnRelease) {
    HWND button = Make(WC_BUTTON, u"OK", BS_PUSHBUTTON, {10, 10, 90, 35});
    // The focus is set directly, because a mouse click would add a BN_CLICKED of its own to the
    // list.
    SetFocus(button);
    mvuserinput::KeyDown(VK_SPACE);
    Pump();
    EXPECT_TRUE(Commands(button).empty());
    mvuserinput::KeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(Commands(button), std::vector<WORD>{BN_CLICKED});
}

TEST_F(ButtonControl, AutomaticBoxesChangeBeforeTheParentHearsOfTheClick) {
    // One button style and the check states expected at the first, second and third click.
    struct mvcase {
        DWORD style;
        std::vector<LRESULT> states;
    };
    // The last row is the counter-example: BS_CHECKBOX leaves the check mark to its owner, so
    // three clicks still give three notifications, but the state stays unchecked.
    const mvcase cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
    };
    for (const mvcase& test : cases) {
        HWND box = Make(WC_BUTTON, u"Box", test.style, {10, 50, 150, 70});
        std::vector<LRESULT> seen;
        // The state is sampled inside WM_COMMAND, while the parent is being told. Reading it after
        // Pump would show the same final state even if the box changed only after notifying.
        TestHandler() = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_COMMAND && lParam == reinterpret_cast<LPARAM>(box)) {
                seen.push_back(SendMessageW(box, BM_GETCHECK, 0, 0));
            }
            return std::nullopt;
        };
        for (int i = 0; i < 3; ++i) {
            mvuserinput::Click(box, {5, 10});
            // Moves the test clock on so that two clicks in a row do not count as a double click.
            clock_.Advance(1000);
            Pump();
        }
        EXPECT_EQ(seen, test.states) << "style " << test.style;
        // The handler refers to box and seen, which end with this pass of the loop, so it is
        // removed before the window is destroyed and the variables go.
        TestHandler() = nullptr;
        DestroyWindow(box);
    }
}

TEST_F(ButtonControl, AutoRadioButtonsUncheckTheirGroupOnly) {
    // WS_GROUP starts a group that runs up to the next control with WS_GROUP. A, B and C form one
    // group here and D starts another, so the order of creation matters.
    HWND first = Make(WC_BUTTON, u"A", BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 100, 30}, 1);
    HWND second = Make(WC_BUTTON, u"B", BS_AUTORADIOBUTTON, {10, 30, 100, 50}, 2);
    HWND plain = Make(WC_BUTTON, u"C", BS_RADIOBUTTON, {10, 50, 100, 70}, 3);
    HWND other = Make(WC_BUTTON, u"D", BS_AUTORADIOBUTTON | WS_GROUP, {10, 70, 100, 90}, 4);
    SendMessageW(first, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(plain, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
    // The tab stop goes with the check mark: it is on the first button now and must have moved to
    // the second after the click.
    EXPECT_NE(GetWindowLongPtrW(first, GWL_STYLE) & WS_TABSTOP, 0);
    mvuserinput::Click(second, {5, 10});
    Pump();
    EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(second, BM_GETCHECK, 0, 0), BST_CHECKED);
    // A radio button that is not automatic is the owner's to uncheck.
    EXPECT_EQ(SendMessageW(plain, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(other, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Tab reaches the checked radio button of a group.
    EXPECT_EQ(GetWindowLongPtrW(first, GWL_STYLE) & WS_TABSTOP, 0);
    EXPECT_NE(GetWindowLongPtrW(second, GWL_STYLE) & WS_TABSTOP, 0);
    EXPECT_EQ(Commands(second), std::vector<WORD>{BN_CLICKED});
}

TEST_F(ButtonControl, ClickMessageAndDisabledButtons) {
    HWND button = Make(WC_BUTTON, u"Go", BS_PUSHBUTTON, {10, 10, 90, 35});
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(Commands(button), std::vector<WORD>{BN_CLICKED});
    // The BN_CLICKED from the enabled button is dropped, otherwise the check for an empty list
    // below would find it.
    RecordedMessages().clear();
    EnableWindow(button, FALSE);
    SendMessageW(button, BM_CLICK, 0, 0);
    mvuserinput::Click(button, {20, 10});
    Pump();
    EXPECT_TRUE(Commands(button).empty());
}

TEST_F(ButtonControl, DialogCodesTellTheKindOfButton) {
    struct mvcase {
        DWORD style;
        LRESULT code;
    };
    // The codes are compared as a whole, so an extra flag fails too. Only the two push button
    // styles report whether they are the default, and a group box answers as a static control.
    const mvcase cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
        {BS_OWNERDRAW, DLGC_BUTTON},
    };
    for (const mvcase& test : cases) {
        HWND button = Make(WC_BUTTON, u"x", test.style, {10, 10, 90, 35});
        EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), test.code) << "style " << test.style;
        DestroyWindow(button);
    }
    // The dialog manager moves the default look with BM_SETSTYLE.
    HWND button = Make(WC_BUTTON, u"x", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 90, 35});
    SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // BM_SETSTYLE was given only BS_DEFPUSHBUTTON, yet the tab stop from creation must survive, or
    // Tab would skip the button once it becomes the default.
    EXPECT_NE(GetWindowLongPtrW(button, GWL_STYLE) & WS_TABSTOP, 0);
}

TEST_F(ButtonControl, DefaultButtonIsFramedInTheHighlightColour) {
    HWND normal = Make(WC_BUTTON, u"Cancel", BS_PUSHBUTTON, {10, 10, 90, 35});
    HWND chosen = Make(WC_BUTTON, u"OK", BS_DEFPUSHBUTTON, {100, 10, 180, 35});
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Column 40 is the middle of the 80 pixel wide button. Rows 0 and 1 are both highlighted, so
    // the frame is at least two pixels thick at the top.
    EXPECT_EQ(mvReadWindowPixel(chosen, {40, 0}), highlight);
    EXPECT_EQ(mvReadWindowPixel(chosen, {40, 1}), highlight);
    EXPECT_NE(mvReadWindowPixel(normal, {40, 0}), highlight);
    EXPECT_EQ(mvReadWindowPixel(normal, {40, 5}), GetSysColor(COLOR_BTNFACE));
    // The caption is drawn in the middle of the face.
    EXPECT_GT(CountDark(chosen, {20, 6, 60, 20}), 10);
}

TEST_F(ButtonControl, CheckMarkAndFocusRectangleAreDrawn) {
    HWND box = Make(WC_BUTTON, u"Show axes", BS_AUTOCHECKBOX, {10, 10, 150, 30});
    RECT mark{2, 5, 11, 15};
    // The outline of the empty box is dark as well, so the mark is measured as an increase over
    // this count.
    int unchecked = CountDark(box, mark);
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    Pump();
    EXPECT_GT(CountDark(box, mark), unchecked + 8);
    // Focus draws a dotted rectangle around the text: dots appear above the caption.
    int before = CountDark(box, {17, 0, 100, 5});
    SetFocus(box);
    Pump();
    EXPECT_GT(CountDark(box, {17, 0, 100, 5}), before);
}

TEST_F(ButtonControl, OwnerDrawnButtonsAskTheParentToDraw) {
    HWND button = Make(WC_BUTTON, u"", BS_OWNERDRAW, {10, 10, 60, 40}, 77);
    // The structures are copied because lParam points to data that is valid only while the message
    // is being handled.
    std::vector<DRAWITEMSTRUCT> drawn;
    TestHandler() = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_DRAWITEM) {
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return std::nullopt;
    };
    InvalidateRect(button, nullptr, TRUE);
    Pump();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().CtlType, ODT_BUTTON);
    EXPECT_EQ(drawn.back().CtlID, 77u);
    EXPECT_EQ(drawn.back().itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn.back().hwndItem, button);
    // The rectangle is in the button's own coordinates: its right edge is 60 - 10 = 50, not 60.
    EXPECT_EQ(drawn.back().rcItem.right, 50);
    drawn.clear();
    mvuserinput::MoveMouseTo(button, {10, 10});
    mvuserinput::PressButton(VK_LBUTTON);
    Pump();
    bool selectedDrawn = false;
    // Pressing may cause several draw requests, for the focus as well as the selection, so it is
    // enough that one of them is ODA_SELECT with the selected state.
    for (const DRAWITEMSTRUCT& item : drawn) {
        selectedDrawn =
            selectedDrawn || (item.itemAction == ODA_SELECT && (item.itemState & ODS_SELECTED) != 0);
    }
    EXPECT_TRUE(selectedDrawn);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    EXPECT_EQ(Commands(button), std::vector<WORD>{BN_CLICKED});
}

TEST_F(ButtonControl, IconImageIsDrawnCentredInPlaceOfTheText) {
    // A 4 by 4 red square icon with a transparent right half.
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateCompatibleBitmap(screen, 4, 4);
    HBITMAP mask = CreateCompatibleBitmap(screen, 4, 4);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, color);
    RECT left{0, 0, 2, 4};
    RECT right{2, 0, 4, 4};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(memory, &left, red);
    // In an icon, a white mask pixel keeps the background and the colour is then combined with it
    // by exclusive or. The transparent half therefore has to be black in the colour bitmap to
    // leave the background unchanged.
    FillRect(memory, &right, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(memory, mask);
    FillRect(memory, &left, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(memory, &right, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Both bitmaps must be out of the device context before they are made into an icon and
    // deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    ICONINFO info;
    info.hbmColor = color;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect makes its own copies of the bitmaps, so the originals and the brush can
    // go now.
    DeleteObject(color);
    DeleteObject(mask);
    DeleteObject(red);
    ASSERT_NE(icon, nullptr);

    HWND button = Make(WC_BUTTON, u"", BS_PUSHBUTTON | BS_ICON, {10, 10, 30, 30});
    // BM_SETIMAGE returns the image it replaces: nothing the first time, and the icon when it is
    // taken out again at the end.
    EXPECT_EQ(SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
    Pump();
    EXPECT_EQ(SendMessageW(button, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
    // Centred in a 20 by 20 button: the icon covers (8, 8) to (12, 12).
    EXPECT_EQ(mvReadWindowPixel(button, {8, 9}), RGB(255, 0, 0));
    EXPECT_EQ(mvReadWindowPixel(button, {9, 11}), RGB(255, 0, 0));
    EXPECT_EQ(mvReadWindowPixel(button, {10, 9}), GetSysColor(COLOR_BTNFACE));
    // Disabled, the picture fades most of the way to the face, as its text would grey.
    EnableWindow(button, FALSE);
    Pump();
    const COLORREF faded = mvReadWindowPixel(button, {8, 9});
    const int face = GetGValue(GetSysColor(COLOR_BTNFACE));
    // The faded colour mixes icon and face by DisabledImageFading out of 255. The icon's green is
    // 0, so only the face's share is left; its red is 255, so both shares count. The face's green
    // value stands in for its red too, which needs a face with both equal.
    EXPECT_NEAR(GetGValue(faded), face * DisabledImageFading / 255, 2) << "green: none of the icon's";
    EXPECT_NEAR(GetRValue(faded), (255 * (255 - DisabledImageFading) + face * DisabledImageFading) / 255, 2);
    EXPECT_EQ(SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
    DestroyWindow(button);
    // The icon stays the caller's: the first call succeeds only if destroying the button did not
    // destroy the icon, and the second fails because the handle is gone.
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST_F(ButtonControl, GroupBoxLetsTheMouseThroughAndShowsItsCaption) {
    HWND group = Make(WC_BUTTON, u"Plotting", BS_GROUPBOX, {5, 5, 200, 120});
    // HTTRANSPARENT hands the mouse to the window underneath, without which controls placed inside
    // the frame could not be clicked.
    EXPECT_EQ(SendMessageW(group, WM_NCHITTEST, 0, MAKELPARAM(100, 100)), HTTRANSPARENT);
    EXPECT_GT(CountDark(group, {8, 0, 60, 14}), 10);
    // The frame line is drawn below the caption's middle, the inside is left alone.
    EXPECT_EQ(mvReadWindowPixel(group, {100, 60}), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(mvReadWindowPixel(group, {0, 60}), GetSysColor(COLOR_BTNSHADOW));
}

} // namespace
