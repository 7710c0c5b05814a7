// The dialog manager on modeless dialogs: creation from templates in dialog
// units at two resolutions, the messages a new dialog sends, the keyboard
// (Tab order, groups, Enter, Escape, mnemonics), the default button, the
// dialog procedure's answers, focus kept across activation, and the
// dialog-item helpers.
#include <gtest/gtest.h>

#include "platform/display/mvwindowimage.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

constexpr DWORD TabStop = WS_TABSTOP;

// Asks the window itself, so the answer is null when it uses no font of its own.
HFONT FontOf(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

// Gives the place in the parent's client coordinates. The rectangle is mapped from the screen as
// two points, its top left and bottom right corners.
RECT PlaceInParent(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

class DialogUnits : public mvdialogtest {};

// The base units the dialog font gives (Liberation Sans for "MS Shell Dlg",
// 8 points: MapDialogRect rounds them) and where its exact average width
// (6.42 px, 9.44 at 144 dpi) puts a control at (10, 20) sized 40 by 12 units.
TEST_F(DialogUnits, ControlsArePlacedAtThePixelsOfTheDialogFont) {
    // At 96 dpi the left edge is 10 * 6.42 / 4 = 16, the top 20 * 12 / 8 = 30, the width 40 * 6.42
    // / 4 = 64 and the height 12 * 12 / 8 = 18, which gives {16, 30, 80, 48}. At 144 dpi the same
    // steps give 23.6, 42.5, 94.4 and 25.5, rounded to 24, 43, 94 and 26. The client width of 161
    // is 160.5 rounded up; the whole base unit of 6 would have made it 150.
    struct {
        int dpi;
        SIZE base;
        RECT control;
        SIZE client;
    } cases[] = {
        {96, {6, 12}, {16, 30, 80, 48}, {161, 75}},
        {144, {9, 17}, {24, 43, 118, 69}, {236, 106}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        // The resolution has to be set before the dialog is made, since font and places are worked
        // out at creation. The dialog is destroyed at the end of the round, while this object
        // still exists.
        mvscopeddpi dpi(c.dpi);
        HWND dialog = Modeless(DialogTemplate(u"Units", {0, 0, 100, 50},
                                              {Item(RecordingClass(), u"", 5, TabStop, {10, 20, 40, 12})}));
        ASSERT_NE(dialog, nullptr);
        // Four units across and eight down are one base unit each way, so mapping this rectangle
        // yields the base units themselves.
        RECT base{4, 8, 0, 0};
        ASSERT_TRUE(MapDialogRect(dialog, &base));
        EXPECT_EQ(base.left, c.base.cx);
        EXPECT_EQ(base.top, c.base.cy);
        const RECT control = PlaceInParent(GetDlgItem(dialog, 5));
        EXPECT_EQ(control.left, c.control.left);
        EXPECT_EQ(control.top, c.control.top);
        EXPECT_EQ(control.right, c.control.right);
        EXPECT_EQ(control.bottom, c.control.bottom);
        RECT client;
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, c.client.cx);
        EXPECT_EQ(client.bottom, c.client.cy);
        // The dialog font itself is 8 points at this resolution.
        LOGFONTW font;
        GetObjectW(FontOf(dialog), sizeof font, &font);
        // A negative height asks for the height of the characters without the internal leading: 8
        // * 96 / 72 rounds to 11 pixels, and at 144 dpi it is 16.
        EXPECT_EQ(font.lfHeight, -MulDiv(8, c.dpi, 72));
        DestroyWindow(dialog);
    }
}

TEST_F(DialogUnits, TheDialogSitsAtItsPlaceInItsOwnersClientArea) {
    HWND owner = TopLevel(200, 150, 400, 300);
    POINT origin{};
    ClientToScreen(owner, &origin);
    HWND dialog = Modeless(DialogTemplate(u"Placed", {20, 16, 100, 50}, {}), owner);
    POINT client{};
    ClientToScreen(dialog, &client);
    // The client corners are compared, so the dialog's caption and frame play no part. The
    // horizontal offset is 20 * 6.42 / 4 = 32.1 and the vertical one 16 * 12 / 8 = 24.
    EXPECT_EQ(client.x, origin.x + 32) << "20 units at 6.42 px per 4";
    EXPECT_EQ(client.y, origin.y + MulDiv(16, 12, 8));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);

    // DS_CENTER overrules the place in the template and centres on the screen, not on the owner,
    // even though an owner is given.
    HWND centred = Modeless(
        DialogTemplate(u"Centred", {20, 16, 100, 50}, {}, DS_CENTER | WS_POPUP | WS_CAPTION | DS_MODALFRAME),
        owner);
    RECT place;
    GetWindowRect(centred, &place);
    // The tolerance of 1 covers the halving of odd sizes.
    EXPECT_NEAR((place.left + place.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((place.top + place.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
}

// A template without a place (0, 0) opens centred over its owner's
// top-level window, also when a child of it is named as the owner, and on
// the screen without an owner.
TEST_F(DialogUnits, ADialogWithoutAPlaceIsCentredOverItsOwner) {
    HWND owner = TopLevel(200, 150, 400, 300);
    HWND child = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, owner, nullptr,
                                 nullptr, nullptr);
    // The whole window with its frame is the measure here, not the client area used for a dialog
    // that has a place.
    RECT over;
    GetWindowRect(owner, &over);
    // Naming the child must give the same result as naming the owner, as the dialog belongs to the
    // top-level window above it.
    for (HWND named : {owner, child}) {
        HWND dialog = Modeless(DialogTemplate(u"Unplaced", {0, 0, 100, 50}, {}), named);
        RECT place;
        GetWindowRect(dialog, &place);
        EXPECT_NEAR((place.left + place.right) / 2, (over.left + over.right) / 2, 1);
        EXPECT_NEAR((place.top + place.bottom) / 2, (over.top + over.bottom) / 2, 1);
        DestroyWindow(dialog);
    }
    HWND alone = Modeless(DialogTemplate(u"Alone", {0, 0, 100, 50}, {}), nullptr);
    RECT place;
    GetWindowRect(alone, &place);
    EXPECT_NEAR((place.left + place.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((place.top + place.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
}

class DialogCreation : public mvdialogtest {};

TEST_F(DialogCreation, ControlsGetTheFontAndTheFirstTabStopGetsTheFocus) {
    HWND dialog = Modeless(DialogTemplate(u"New dialog", {0, 0, 160, 80},
                                          {
                                              Item(u"Static", u"Label", -1, 0, {4, 4, 40, 8}),
                                              Item(RecordingClass(), u"first", 10, TabStop, {4, 16, 40, 12}),
                                              Item(RecordingClass(), u"second", 11, TabStop, {4, 32, 40, 12}),
                                          }));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog), u"New dialog");
    WCHAR className[16] = {};
    GetClassNameW(dialog, className, 16);
    // This is the system's class name for dialog windows.
    EXPECT_EQ(std::u16string(className), u"#32770");

    HFONT font = FontOf(dialog);
    ASSERT_NE(font, nullptr);
    HWND first = GetDlgItem(dialog, 10);
    HWND second = GetDlgItem(dialog, 11);
    for (HWND control : {first, second}) {
        // The recording class keeps the messages the controls got during creation, so this can
        // show that WM_SETFONT came exactly once and with the dialog's own font.
        ASSERT_EQ(CountOf(WM_SETFONT, control), 1u);
        for (const mvrecordedmessage& entry : RecordedMessages()) {
            if (entry.window == control && entry.message == WM_SETFONT) {
                EXPECT_EQ(reinterpret_cast<HFONT>(entry.wParam), font);
            }
        }
    }
    // The label is not of the recording class, so it is asked for its font instead. Its id of -1
    // can be looked up here because no other control shares it.
    EXPECT_EQ(FontOf(GetDlgItem(dialog, -1)), font);

    // The dialog procedure hears of the font first, then WM_INITDIALOG with the first tab stop.
    std::vector<UINT> order;
    // The other messages of creation are dropped, so the comparison depends on the order of these
    // two alone.
    for (const mvrecordedmessage& entry : DialogMessages()) {
        if (entry.message == WM_SETFONT || entry.message == WM_INITDIALOG) {
            order.push_back(entry.message);
        }
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_SETFONT, WM_INITDIALOG}));
    // wParam names the control that is about to receive the focus, which lets a procedure accept
    // or change the choice.
    EXPECT_EQ(reinterpret_cast<HWND>(DialogMessagesOf(WM_INITDIALOG)[0].wParam), first);
    EXPECT_EQ(GetFocus(), first);
}

TEST_F(DialogCreation, AProcedureThatReturnsFalseKeepsItsOwnFocus) {
    // The handler is installed before the dialog is made because WM_INITDIALOG is sent during
    // creation.
    DialogHandler() = [](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_INITDIALOG) {
            SetFocus(GetDlgItem(dialog, 11));
            // FALSE tells the dialog manager to leave the focus alone. With TRUE it would go to
            // control 10, the first tab stop.
            return FALSE;
        }
        return std::nullopt;
    };
    HWND dialog = Modeless(DialogTemplate(u"Own focus", {0, 0, 160, 80},
                                          {Item(RecordingClass(), u"", 10, TabStop, {4, 4, 40, 12}),
                                           Item(RecordingClass(), u"", 11, TabStop, {4, 20, 40, 12})}));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 11));
}

TEST_F(DialogCreation, WhatCannotBeMadeGivesNoDialog) {
    // Written to bytes and created directly. The vector has to outlive the call, which reads the
    // template through its pointer. One control of an unknown class makes the whole creation fail.
    const std::vector<BYTE> unknownClass =
        DialogTemplate(u"Bad", {0, 0, 50, 50}, {Item(u"NoSuchClass", u"", 1, 0, {0, 0, 10, 10})}).Write();
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(unknownClass.data()),
                                         nullptr, RecordingDialogProcedure, 0),
              nullptr);
    // DS_NOFAILCREATE makes the dialog without the control.
    mvdialogtemplate tolerant =
        DialogTemplate(u"Tolerant", {0, 0, 50, 50}, {Item(u"NoSuchClass", u"", 1, 0, {0, 0, 10, 10})},
                       WS_POPUP | DS_NOFAILCREATE);
    HWND dialog = Modeless(tolerant);
    ASSERT_NE(dialog, nullptr);
    // The dialog exists but the control does not, so code using DS_NOFAILCREATE must expect null
    // from GetDlgItem.
    EXPECT_EQ(GetDlgItem(dialog, 1), nullptr);

    // The module holds a single template with the number 100. The three failing calls after the
    // good one ask for another number, for a name, and for 100 without the module.
    HINSTANCE module =
        DialogModule("mvdialogcreation", {{100, DialogTemplate(u"From module", {0, 0, 50, 50}, {})}});
    HWND fromModule = CreateDialogParamW(module, MAKEINTRESOURCEW(100), nullptr, RecordingDialogProcedure, 0);
    ASSERT_NE(fromModule, nullptr);
    EXPECT_EQ(TextOf(fromModule), u"From module");
    DestroyWindow(fromModule);
    EXPECT_EQ(CreateDialogParamW(module, MAKEINTRESOURCEW(101), nullptr, RecordingDialogProcedure, 0),
              nullptr);
    EXPECT_EQ(CreateDialogParamW(module, u"named", nullptr, RecordingDialogProcedure, 0), nullptr);
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(100), nullptr, RecordingDialogProcedure, 0),
              nullptr);
}

class DialogKeyboard : public mvdialogtest {};

TEST_F(DialogKeyboard, TabWalksTheTabStopsInTemplateOrder) {
    HWND dialog =
        Modeless(DialogTemplate(u"Tabs", {0, 0, 200, 120},
                                {
                                    Item(TestEditClass(), u"", 1, TabStop, {4, 4, 60, 12}),
                                    Item(RecordingClass(), u"", 2, 0, {4, 20, 60, 12}),
                                    Item(RecordingClass(), u"", 3, TabStop | WS_DISABLED, {4, 36, 60, 12}),
                                    Item(RecordingClass(), u"", 4, TabStop, {4, 52, 60, 12}),
                                    Item(TestEditClass(), u"", 5, TabStop, {4, 68, 60, 12}),
                                    Item(RecordingClass(), u"", 6, TabStop, {4, 84, 60, 12}),
                                }));
    // Hidden after creation, so control 4 drops out although its template makes it a visible tab
    // stop. Control 2 is no tab stop and 3 is disabled, which leaves 1, 5 and 6 in the walk.
    ShowWindow(GetDlgItem(dialog, 4), SW_HIDE);
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, 1));
    std::vector<int> visited;
    for (int i = 0; i < 3; ++i) {
        Press(dialog, VK_TAB);
        visited.push_back(GetDlgCtrlID(GetFocus()));
    }
    PressWithShift(dialog, VK_TAB);
    visited.push_back(GetDlgCtrlID(GetFocus()));
    // Tab goes from 1 to 5, to 6 and round to 1; Shift+Tab then wraps backwards to 6.
    EXPECT_EQ(visited, (std::vector<int>{5, 6, 1, 6}));
    // An edit reached by Tab has its whole text selected.
    EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(dialog, 5), GWLP_USERDATA), MAKELONG(0, 0xFFFF));

    // With no starting control the search gives the first tab stop going forwards and the last
    // going backwards.
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), GetDlgItem(dialog, 1));
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), GetDlgItem(dialog, 6));
    // The start need not be a tab stop itself. From 2 the search passes the disabled 3 and the
    // hidden 4 and stops at 5.
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 2), FALSE), GetDlgItem(dialog, 5));
}

TEST_F(DialogKeyboard, ArrowsMoveWithinAGroupAndChooseItsRadioButtons) {
    // A group runs from a control with WS_GROUP up to the next one that has it, so 11, 12 and 13
    // belong together and 20 begins a group of its own.
    HWND dialog = Modeless(DialogTemplate(
        u"Groups", {0, 0, 200, 120},
        {
            Item(TestEditClass(), u"", 1, TabStop, {4, 4, 60, 12}),
            Item(u"Button", u"One", 11, BS_AUTORADIOBUTTON | WS_GROUP | TabStop, {4, 20, 60, 12}),
            Item(u"Button", u"Two", 12, BS_AUTORADIOBUTTON, {4, 36, 60, 12}),
            Item(u"Button", u"Three", 13, BS_AUTORADIOBUTTON, {4, 52, 60, 12}),
            Item(u"Button", u"After", 20, BS_PUSHBUTTON | WS_GROUP | TabStop, {4, 68, 60, 12}),
        }));
    // The middle button is checked so that entering at the checked button can be told from
    // entering at the first one, 11, which has the WS_TABSTOP style.
    CheckRadioButton(dialog, 11, 13, 12);
    // Tab comes into the group at its checked button.
    Press(dialog, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 12);
    std::vector<int> visited;
    // From 12, Down goes to 13 and then wraps to 11; Up wraps back to 13 and Left goes to 12. Left
    // and Up both mean the previous control.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_UP, VK_LEFT}) {
        Press(dialog, key);
        visited.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(visited, (std::vector<int>{13, 11, 13, 12}));
    // Moving by arrows also checks the button reached and clears the others, so after the walk the
    // check is on 12 again.
    EXPECT_EQ(IsDlgButtonChecked(dialog, 12), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 11), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 13), BST_UNCHECKED);

    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, 13), FALSE), GetDlgItem(dialog, 11));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, 11), TRUE), GetDlgItem(dialog, 13));
    // In a group of one the next item is the control itself, not null.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, 20), FALSE), GetDlgItem(dialog, 20));
}

TEST_F(DialogKeyboard, TabGoesThroughTheControlsOfANestedDialog) {
    HWND outer = Modeless(DialogTemplate(u"Sheet", {0, 0, 200, 120},
                                         {Item(RecordingClass(), u"", 1, TabStop, {4, 4, 60, 12}),
                                          Item(RecordingClass(), u"", 2, TabStop, {4, 100, 60, 12})}));
    // A page: a child dialog whose controls join the outer dialog's tab order.
    const std::vector<BYTE> page = DialogTemplate(u"", {4, 20, 150, 60},
                                                  {Item(RecordingClass(), u"", 21, TabStop, {4, 4, 60, 12}),
                                                   Item(RecordingClass(), u"", 22, TabStop, {4, 20, 60, 12})},
                                                  WS_CHILD | WS_VISIBLE | DS_CONTROL)
                                       .Write();
    // Created as a child of the outer dialog after that dialog's own controls, so the page comes
    // last among its children.
    HWND inner = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(page.data()), outer,
                                            RecordingDialogProcedure, 0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(GetParent(inner), outer);
    // This extended style makes the tab search go down into the page instead of treating it as a
    // single control. The template names only DS_CONTROL, so the dialog manager adds it.
    EXPECT_NE(GetWindowLongPtrW(inner, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0);
    EXPECT_EQ(GetWindowLongPtrW(inner, GWL_STYLE) & WS_CAPTION, 0);
    SetFocus(GetDlgItem(outer, 1));
    std::vector<int> visited;
    for (int i = 0; i < 3; ++i) {
        Press(outer, VK_TAB);
        visited.push_back(GetDlgCtrlID(GetFocus()));
    }
    // The page was made after control 2, so Tab meets 2 first and then the page's controls 21 and
    // 22.
    EXPECT_EQ(visited, (std::vector<int>{2, 21, 22}));
}

// Answering TRUE marks a command as handled. The handler is set in SetUp, before a test makes its
// dialog, so no command takes another path.
class DialogButtons : public mvdialogtest {
protected:
    void SetUp() override {
        mvdialogtest::SetUp();
        // Commands are recorded, not acted on, so the dialog stays.
        DialogHandler() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            return message == WM_COMMAND ? std::optional<LRESULT>(TRUE) : std::nullopt;
        };
    }

    // The edit comes first and so holds the focus at the start. Enter there has to fall back on
    // the default button, as the edit is no push button.
    HWND ButtonDialog() {
        return Modeless(
            DialogTemplate(u"Buttons", {0, 0, 200, 100},
                           {
                               Item(TestEditClass(), u"", 5, TabStop, {4, 4, 60, 12}),
                               Item(u"Button", u"OK", IDOK, BS_DEFPUSHBUTTON | TabStop, {4, 80, 50, 14}),
                               Item(u"Button", u"Cancel", IDCANCEL, TabStop, {60, 80, 50, 14}),
                               Item(u"Button", u"&Apply", 7, TabStop, {116, 80, 50, 14}),
                           }));
    }

    // The button type is a number in the low style bits, not a set of flags, so it is masked out
    // and compared as a whole.
    static DWORD TypeOf(HWND dialog, int id) {
        return static_cast<DWORD>(GetWindowLongPtrW(GetDlgItem(dialog, id), GWL_STYLE)) & BS_TYPEMASK;
    }
};

TEST_F(DialogButtons, EnterPressesTheDefaultButtonAndEscapeCancels) {
    HWND dialog = ButtonDialog();
    // The low word is the default id, and DC_HASDEFID in the high word says that the id is valid.
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    Press(dialog, VK_RETURN);
    Press(dialog, VK_ESCAPE);
    // A focused push button is the default while it has the focus.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 7)), TRUE);
    // WM_NEXTDLGCTL moves the default look along with the focus: Apply gains the style and OK
    // loses it, so that just one of them shows as the default.
    EXPECT_EQ(TypeOf(dialog, 7), BS_DEFPUSHBUTTON);
    EXPECT_EQ(TypeOf(dialog, IDOK), BS_PUSHBUTTON);
    Press(dialog, VK_RETURN);
    // Back on the edit, OK is the default again; DM_SETDEFID chooses another.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 5)), TRUE);
    EXPECT_EQ(TypeOf(dialog, IDOK), BS_DEFPUSHBUTTON);
    EXPECT_EQ(TypeOf(dialog, 7), BS_PUSHBUTTON);
    SendMessageW(dialog, DM_SETDEFID, 7, 0);
    // DM_SETDEFID changes the button styles as well as the stored id, while the focus stays on the
    // edit.
    EXPECT_EQ(TypeOf(dialog, 7), BS_DEFPUSHBUTTON);
    EXPECT_EQ(TypeOf(dialog, IDOK), BS_PUSHBUTTON);
    Press(dialog, VK_RETURN);
    // In order: Enter on the edit, Escape, Enter with Apply focused, and Enter on the edit after
    // Apply became the default id.
    EXPECT_EQ(CommandIds(), (std::vector<int>{IDOK, IDCANCEL, 7, 7}));
    for (const mvrecordedmessage& entry : DialogMessagesOf(WM_COMMAND)) {
        // A command started from the keyboard looks like a click: it has BN_CLICKED in the high
        // word and the button's handle in lParam.
        EXPECT_EQ(HIWORD(entry.wParam), BN_CLICKED);
        EXPECT_EQ(reinterpret_cast<HWND>(entry.lParam), GetDlgItem(dialog, LOWORD(entry.wParam)));
    }
}

TEST_F(DialogButtons, DisabledButtonsAnswerNeitherEnterNorEscapeNorClosing) {
    HWND dialog = ButtonDialog();
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    Press(dialog, VK_RETURN);
    Press(dialog, VK_ESCAPE);
    // WM_CLOSE is turned into the Cancel command, so a disabled Cancel button blocks closing just
    // as it blocks Escape.
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    Pump(dialog);
    EXPECT_TRUE(CommandIds().empty());
    EnableWindow(GetDlgItem(dialog, IDCANCEL), TRUE);
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    Pump(dialog);
    // The single entry comes from the second WM_CLOSE. The three attempts made while the buttons
    // were disabled were dropped, not kept for later.
    EXPECT_EQ(CommandIds(), (std::vector<int>{IDCANCEL}));
}

TEST_F(DialogButtons, WithoutADefaultButtonEnterIsOk) {
    HWND dialog = Modeless(DialogTemplate(u"No default", {0, 0, 100, 50},
                                          {Item(TestEditClass(), u"", 5, TabStop, {4, 4, 60, 12})}));
    // No DC_HASDEFID bit and no id means that the dialog has no default button.
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), 0);
    Press(dialog, VK_RETURN);
    // Enter still sends IDOK although no control with that id exists, so a procedure can get this
    // command without any OK button.
    EXPECT_EQ(CommandIds(), (std::vector<int>{IDOK}));
}

TEST_F(DialogButtons, MnemonicsPressButtonsAndLabelsPassTheFocusOn) {
    HWND dialog = Modeless(DialogTemplate(u"Mnemonics", {0, 0, 200, 100},
                                          {
                                              Item(u"Static", u"&Name:", -1, 0, {4, 4, 30, 8}),
                                              Item(TestEditClass(), u"", 5, TabStop, {40, 4, 60, 12}),
                                              Item(u"Static", u"&Other", -1, SS_NOPREFIX, {4, 20, 30, 8}),
                                              Item(u"Button", u"&Apply", 7, TabStop, {4, 80, 50, 14}),
                                          }));
    // The edit has the focus at first and would take letters as text, so the focus is moved to the
    // button.
    SetFocus(GetDlgItem(dialog, 7));
    // Alt with the letter, or the letter alone where the focus takes no characters.
    mvuserinput::KeyDown(VK_MENU);
    // A label cannot take the focus, so its mnemonic passes it to the control after it in the
    // template, the edit.
    mvuserinput::PressKey('N');
    mvuserinput::KeyUp(VK_MENU);
    Pump(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 5));
    // In the edit, letters are text.
    mvuserinput::TypeText(u"oa");
    Pump(dialog);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 5)), u"oa");
    // Both letters also follow an ampersand in this dialog, so a command here would mean that the
    // edit's text had been taken for a mnemonic.
    EXPECT_TRUE(CommandIds().empty());
    // A label without prefixes has no mnemonic.
    SetFocus(GetDlgItem(dialog, 7));
    // With SS_NOPREFIX the ampersand is plain text, so the letter finds nothing and the focus
    // stays put.
    mvuserinput::TypeText(u"o");
    Pump(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 7));
    // The match ignores case and the button is pressed at once, which gives the command 7.
    mvuserinput::TypeText(u"A");
    Pump(dialog);
    EXPECT_EQ(CommandIds(), (std::vector<int>{7}));
}

class DialogProcedure : public mvdialogtest {};

TEST_F(DialogProcedure, AnswersGoThroughTheMessageResultOrDirectly) {
    // Being static, the brush can be used in the handler without a capture and lives on for as
    // long as the handler may be called.
    static HBRUSH staticBrush = CreateSolidBrush(RGB(1, 2, 3));
    DialogHandler() = [](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_NOTIFY) {
            // For most messages the procedure's return value just says whether the message was
            // handled; the real result goes through DWLP_MSGRESULT. It is set last before
            // returning, as a nested message could overwrite it.
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 42);
            return TRUE;
        }
        // The colour messages are an exception: the returned value is itself the result, here the
        // brush handle, and DWLP_MSGRESULT is not used.
        if (message == WM_CTLCOLORSTATIC) {
            return reinterpret_cast<LRESULT>(staticBrush);
        }
        return std::nullopt;
    };
    HWND dialog = Modeless(DialogTemplate(u"Answers", {0, 0, 100, 50}, {}));
    // The three fields are the sending window, the control id 5 and the notification code 1. The
    // handler answers whatever they hold.
    NMHDR header{nullptr, 5, 1};
    EXPECT_EQ(SendMessageW(dialog, WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)), 42);
    EXPECT_EQ(SendMessageW(dialog, WM_CTLCOLORSTATIC, 0, 0), reinterpret_cast<LRESULT>(staticBrush));
    // Left alone, the dialog is painted in the face colour.
    mvmessagepump::PumpPending();
    EXPECT_EQ(mvReadWindowPixel(dialog, {20, 20}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(RecordingDialogProcedure));
}

TEST_F(DialogProcedure, FocusComesBackWhenTheDialogIsActiveAgain) {
    HWND dialog = Modeless(DialogTemplate(u"Return", {0, 0, 200, 100},
                                          {Item(RecordingClass(), u"", 1, TabStop, {4, 4, 60, 12}),
                                           Item(RecordingClass(), u"", 2, TabStop, {4, 20, 60, 12})}));
    // The focus is moved to the second control first. Otherwise its return could not be told from
    // a fresh start at the first tab stop.
    Press(dialog, VK_TAB);
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, 2));
    HWND other = TopLevel(600, 600, 100, 100);
    SetActiveWindow(other);
    // Activating the other window takes the focus from the dialog, which has to remember the
    // control that held it.
    EXPECT_EQ(GetFocus(), other);
    SetActiveWindow(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 2));
    // Null WM_NEXTDLGCTL moves on to the next tab stop.
    SendMessageW(dialog, WM_NEXTDLGCTL, 0, 0);
    // Control 2 is the last tab stop, so moving on wraps round to 1.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1));
}

TEST_F(DialogProcedure, EndDialogHidesAModelessDialogWithoutDestroyingIt) {
    HWND dialog = Modeless(DialogTemplate(u"Ends", {0, 0, 100, 50}, {}));
    Press(dialog, VK_ESCAPE);
    // For a modeless dialog EndDialog merely hides the window. It remains valid, and destroying it
    // is left to whoever made it.
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_FALSE(IsWindowVisible(dialog));
    // A plain top-level window is not a dialog, so the call fails.
    EXPECT_FALSE(EndDialog(TopLevel(), 1));
}

class DialogItems : public mvdialogtest {};

TEST_F(DialogItems, NumbersAreReadAsThePlatformReadsThem) {
    HWND dialog =
        Modeless(DialogTemplate(u"Items", {0, 0, 100, 50}, {Item(u"Static", u"", 3, 0, {0, 0, 40, 8})}));
    // The cases cover the limits of 32 bits: 4294967295 is the largest unsigned value, 2147483648
    // is one too many for a signed one, and -2147483648 just fits and comes back as 0x80000000.
    // Blanks around the number are allowed, but a trailing letter makes the whole text fail.
    // Failure gives 0, so translated is needed to tell it from a real zero.
    struct {
        const char16_t* text;
        BOOL isSigned;
        bool translated;
        UINT value;
    } cases[] = {
        {u"42", FALSE, true, 42},
        {u"  42  ", FALSE, true, 42},
        {u"-17", TRUE, true, static_cast<UINT>(-17)},
        {u"+5", TRUE, true, 5},
        {u"-17", FALSE, false, 0},
        {u"4294967295", FALSE, true, 4294967295u},
        {u"4294967296", FALSE, false, 0},
        {u"2147483648", TRUE, false, 0},
        {u"-2147483648", TRUE, true, 0x80000000u},
        {u"12ab", FALSE, false, 0},
        {u"", FALSE, false, 0},
        {u"-", TRUE, false, 0},
        {u"0x10", FALSE, false, 0},
        {u"99999999999999999999999999", FALSE, false, 0},
    };
    for (const auto& c : cases) {
        SetDlgItemTextW(dialog, 3, c.text);
        // 2 is neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the
        // comparison below.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 3, &translated, c.isSigned), c.value)
            << std::string(c.text, c.text + 3);
        EXPECT_EQ(translated, c.translated ? TRUE : FALSE);
    }
    // The same 32 bits are written in two ways: as signed they are -5, as unsigned 4294967296 - 5
    // = 4294967291.
    SetDlgItemInt(dialog, 3, static_cast<UINT>(-5), TRUE);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 3)), u"-5");
    SetDlgItemInt(dialog, 3, static_cast<UINT>(-5), FALSE);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 3)), u"4294967291");
    // The flag starts as TRUE, so the check proves that it is cleared when the control does not
    // exist.
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(dialog, 99, &translated, FALSE), 0u);
    EXPECT_FALSE(translated);
}

TEST_F(DialogItems, TextsChecksAndMessagesReachTheControlById) {
    HWND dialog =
        Modeless(DialogTemplate(u"Items", {0, 0, 160, 80},
                                {
                                    Item(u"Static", u"label", 3, 0, {0, 0, 40, 8}),
                                    Item(u"Button", u"a", 11, BS_AUTORADIOBUTTON | WS_GROUP, {0, 10, 40, 10}),
                                    Item(u"Button", u"b", 12, BS_AUTORADIOBUTTON, {0, 20, 40, 10}),
                                    Item(u"Button", u"c", 13, BS_AUTOCHECKBOX, {0, 30, 40, 10}),
                                }));
    // Filled beforehand, so that leftover characters would show.
    WCHAR text[8] = {u'#', u'#'};
    EXPECT_EQ(GetDlgItemTextW(dialog, 3, text, 8), 5u);
    EXPECT_EQ(std::u16string(text), u"label");
    // The size counts the terminator: room for 3 gives the two letters "la", and the returned
    // length is that of the cut text.
    EXPECT_EQ(GetDlgItemTextW(dialog, 3, text, 3), 2u);
    EXPECT_EQ(std::u16string(text), u"la");
    EXPECT_EQ(GetDlgItemTextW(dialog, 99, text, 8), 0u);
    // A missing control still empties the buffer, so a caller that ignores the 0 does not read the
    // earlier text.
    EXPECT_EQ(text[0], 0);
    EXPECT_TRUE(SetDlgItemTextW(dialog, 3, u"new"));
    EXPECT_FALSE(SetDlgItemTextW(dialog, 99, u"new"));
    // The three characters are those of "new", which shows that the failed call for control 99
    // changed nothing here.
    EXPECT_EQ(SendDlgItemMessageW(dialog, 3, WM_GETTEXTLENGTH, 0, 0), 3);

    // The range runs from 11 to 13 and so takes in the check box 13 too; everything in it but 12
    // is cleared.
    EXPECT_TRUE(CheckRadioButton(dialog, 11, 13, 12));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 11), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 12), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 13), BST_UNCHECKED);
    EXPECT_TRUE(CheckDlgButton(dialog, 13, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 13), BST_CHECKED);
    EXPECT_FALSE(CheckDlgButton(dialog, 99, BST_CHECKED));
    // A missing control reads as 0, the same value as BST_UNCHECKED, so this answer does not show
    // whether the control exists.
    EXPECT_EQ(IsDlgButtonChecked(dialog, 99), 0u);
}

} // namespace
