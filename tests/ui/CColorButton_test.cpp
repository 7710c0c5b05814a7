// The colour picker button: a dialog button subclassed into one, its
// pop-up driven by the mouse and the keys while it holds the capture, the
// colour dialog behind "More Colors...", the notifications its parent
// receives and what the button and the pop-up show.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/mvwindowimage.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/CColorButton.h"

namespace {

constexpr int ButtonId = 100;
// Id of the timer that runs the test's action while the pop-up is open.
constexpr UINT_PTR ActTimer = 77;

// A copy of the fields checked from one notification, since the record itself is read only while
// its message is handled.
struct mvnotification {
    UINT code;
    COLORREF colour;
    int32_t valid;
};

// Kept in a static because the dialog handler and the timer callback capture nothing; SetUp
// empties it for each test.
std::vector<mvnotification>& Notifications() {
    static std::vector<mvnotification> notifications;
    return notifications;
}

// The codes alone, in the order received, so that a test can compare a whole sequence. Each
// opening starts with 0x8001; 0x8000 follows when the colour changes, then 0x8002, and the end is
// 0x8003 after a choice or 0x8004 without one.
std::vector<UINT> Codes() {
    std::vector<UINT> codes;
    for (const mvnotification& n : Notifications()) {
        codes.push_back(n.code);
    }
    return codes;
}

// What the test does once the pop-up is open (it holds the capture).
std::function<void(HWND popup)>& PopupAction() {
    static std::function<void(HWND)> action;
    return action;
}

// Runs from the message loop of the open pop-up. The timer is stopped first so that the action
// runs once, even if it handles messages itself, and the pop-up is found as the window holding the
// capture.
void CALLBACK RunPopupAction(HWND window, UINT, UINT_PTR id, DWORD) {
    KillTimer(window, id);
    if (PopupAction()) {
        PopupAction()(GetCapture());
    }
}

// The centre of the pixels of a colour in a window's client area.
std::optional<POINT> FindColour(HWND window, COLORREF colour) {
    RECT client;
    GetClientRect(window, &client);
    // The box starts inside out, so the first match sets all four sides, and a right side still at
    // -1 means that no pixel matched.
    RECT found{client.right, client.bottom, -1, -1};
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (mvReadWindowPixel(window, {x, y}) == colour) {
                found = {std::min<LONG>(found.left, x), std::min<LONG>(found.top, y),
                         std::max<LONG>(found.right, x), std::max<LONG>(found.bottom, y)};
            }
        }
    }
    if (found.right < 0) {
        return std::nullopt;
    }
    return POINT{(found.left + found.right) / 2, (found.top + found.bottom) / 2};
}

// The fill of the entry that matches the current colour.
COLORREF MarkedFill() {
    const COLORREF a = GetSysColor(COLOR_MENU);
    const COLORREF b = GetSysColor(COLOR_HIGHLIGHT);
    // The weights add up to 255 while the shift divides by 256, so results come out slightly low:
    // 255 mixed with 255 gives 254. An exact average would not match the pixels.
    auto mix = [](int x, int y) { return static_cast<BYTE>((x * 207 + y * 48) >> 8); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

// Puts a plain push button into a modeless dialog, turns it into a colour button and records what
// the dialog is told. Tests open the pop-up through OpenPopup, whose action works on it and has to
// bring it to an end.
class ColourButton : public mvdialogtest {
protected:
    void SetUp() override {
        mvdialogtest::SetUp();
        Notifications().clear();
        PopupAction() = nullptr;
        // The button depends on its parent handing certain messages back, so they are offered to
        // it first. Messages that are neither reflected nor WM_NOTIFY return nothing and are left
        // to the dialog.
        DialogHandler() = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            LRESULT result = 0;
            if (CColorButton::ReflectToButton(message, wParam, lParam, result)) {
                return TRUE;
            }
            if (message == WM_NOTIFY) {
                const auto* record = reinterpret_cast<const NMCOLORBUTTON*>(lParam);
                // The id is checked before the colour fields are read, because those belong to
                // this button's record and other controls send different ones.
                if (record->hdr.idFrom == ButtonId) {
                    Notifications().push_back({record->hdr.code, record->clr, record->fColorValid});
                }
                return TRUE;
            }
            return std::nullopt;
        };
        dialog_ = Modeless(
            DialogTemplate(u"Colours", {0, 0, 160, 60},
                           {Item(u"Button", u"", ButtonId, BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 50, 14})}));
        ASSERT_NE(dialog_, nullptr);
        ASSERT_TRUE(button_.SubclassWindow(GetDlgItem(dialog_, ButtonId)));
    }

    // The action may refer to variables of the finished test, so it is dropped before the windows
    // are taken down.
    void TearDown() override {
        PopupAction() = nullptr;
        mvdialogtest::TearDown();
    }

    // Clicks the button; once the pop-up is open the action runs on it.
    void OpenPopup(std::function<void(HWND popup)> action) {
        PopupAction() = std::move(action);
        // The timer is set before the click because the pop-up runs its own loop: control comes
        // back here only after it has closed, too late to act on it.
        SetTimer(dialog_, ActTimer, 10, RunPopupAction);
        mvuserinput::Click(button_.GetHandle(), {10, 5});
        Pump(dialog_);
    }

    // Opens the pop-up and clicks the cell of a table colour.
    void ClickCell(COLORREF colour) {
        OpenPopup([colour](HWND popup) {
            std::optional<POINT> cell = FindColour(popup, colour);
            ASSERT_TRUE(cell.has_value());
            mvuserinput::MoveMouseTo(popup, *cell);
            mvuserinput::Click(popup, *cell);
        });
    }

    // Opens the pop-up and presses the keys.
    void PressKeys(std::vector<UINT> keys) {
        OpenPopup([keys](HWND) {
            for (UINT key : keys) {
                mvuserinput::PressKey(key);
            }
        });
    }

    HWND dialog_ = nullptr;
    CColorButton button_;
};

TEST_F(ColourButton, AClickOnAColourCellChoosesItAndTellsTheParent) {
    button_.SetColor(RGB(0, 0, 255));
    ClickCell(RGB(255, 0, 0));
    EXPECT_EQ(button_.GetColor(), RGB(255, 0, 0));
    // The four codes are the opening, the change, the closing and the end with a choice.
    ASSERT_EQ(Codes(), (std::vector<UINT>{0x8001, 0x8000, 0x8002, 0x8003}));
    EXPECT_EQ(Notifications()[0].colour, RGB(0, 0, 255)) << "opening carries the old colour";
    // From the second notification on, the new colour is reported and marked valid.
    for (size_t i = 1; i < Notifications().size(); ++i) {
        EXPECT_EQ(Notifications()[i].colour, RGB(255, 0, 0));
        EXPECT_EQ(Notifications()[i].valid, 1);
    }
    // A finished pop-up must not keep the mouse.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ColourButton, ChoosingTheCurrentColourSendsNoChange) {
    button_.SetColor(RGB(255, 0, 0));
    ClickCell(RGB(255, 0, 0));
    // 0x8000 is missing since the colour stayed the same, yet the end is still 0x8003, as a cell
    // was chosen.
    EXPECT_EQ(Codes(), (std::vector<UINT>{0x8001, 0x8002, 0x8003}));
    EXPECT_EQ(button_.GetColor(), RGB(255, 0, 0));
}

TEST_F(ColourButton, TheCurrentColourIsMarkedAndOneOffTheTableMarksMoreColors) {
    // Blue is cell 13: its mark surrounds it.
    std::optional<POINT> blue, mark;
    button_.SetColor(RGB(0, 0, 255));
    OpenPopup([&](HWND popup) {
        blue = FindColour(popup, RGB(0, 0, 255));
        mark = FindColour(popup, MarkedFill());
        mvuserinput::PressKey(VK_ESCAPE);
    });
    ASSERT_TRUE(blue && mark);
    // The mark surrounds the cell evenly, so both centres agree; one pixel is allowed for rounding
    // in the halving.
    EXPECT_NEAR(mark->x, blue->x, 1);
    EXPECT_NEAR(mark->y, blue->y, 1);

    std::optional<POINT> lavender;
    // No cell has this colour, so the mark has to move to the entry for other colours.
    button_.SetColor(RGB(1, 2, 3));
    OpenPopup([&](HWND popup) {
        lavender = FindColour(popup, RGB(230, 230, 250)); // in the last row of cells
        mark = FindColour(popup, MarkedFill());
        mvuserinput::PressKey(VK_ESCAPE);
    });
    ASSERT_TRUE(lavender && mark);
    EXPECT_GT(mark->y, lavender->y + 9) << "below the cells: More Colors...";
    EXPECT_EQ(button_.GetColor(), RGB(1, 2, 3));
    // Both openings ended with Escape, so each gives the sequence without a choice.
    EXPECT_EQ(Codes(), (std::vector<UINT>{0x8001, 0x8002, 0x8004, 0x8001, 0x8002, 0x8004}));
}

TEST_F(ColourButton, MoreColorsAsksTheColourDialog) {
    button_.SetColor(RGB(0, 0, 255));
    mvscripteddialogs script;
    // The answers are used in order: the first opening of the colour dialog gets a colour and the
    // second is cancelled.
    script.ChooseColor(RGB(10, 20, 30)).Cancel();
    auto clickMoreColors = [](HWND popup) {
        RECT client;
        GetClientRect(popup, &client);
        // The entry is the last one in the pop-up, so a point 6 pixels above the lower edge falls
        // into it whatever the height of the cells.
        const POINT point{client.right / 2, client.bottom - 6};
        mvuserinput::MoveMouseTo(popup, point);
        mvuserinput::Click(popup, point);
    };
    OpenPopup(clickMoreColors);
    EXPECT_EQ(button_.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(Codes(), (std::vector<UINT>{0x8001, 0x8000, 0x8002, 0x8003}));
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].kind, mvdialogkind::Color);
    EXPECT_EQ(script.Asked()[0].style, CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT);

    // A cancelled colour dialog is no choice.
    Notifications().clear();
    OpenPopup(clickMoreColors);
    EXPECT_EQ(button_.GetColor(), RGB(10, 20, 30));
    // Cancelling the colour dialog ends the pop-up as well, with the codes of an opening without a
    // choice.
    EXPECT_EQ(Codes(), (std::vector<UINT>{0x8001, 0x8002, 0x8004}));
    EXPECT_EQ(script.Unused(), 0u);
}

TEST_F(ColourButton, KeysWalkAutomaticTheCellsAndMoreColors) {
    // None, forward: Automatic.
    PressKeys({VK_RIGHT, VK_RETURN});
    // Automatic is stored as CLR_DEFAULT and not as the colour it is shown in.
    EXPECT_EQ(button_.GetColor(), CLR_DEFAULT);
    // Automatic, cell 0, cell 1.
    PressKeys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_SPACE});
    EXPECT_EQ(button_.GetColor(), RGB(165, 42, 0));
    // Cell 0, down a row to cell 8.
    PressKeys({VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN});
    EXPECT_EQ(button_.GetColor(), RGB(139, 0, 0));
    // None, backward: More Colors..., then back to the last cell.
    PressKeys({VK_LEFT, VK_LEFT, VK_RETURN});
    EXPECT_EQ(button_.GetColor(), RGB(255, 255, 255));
    // Up from the first row leaves the cells for Automatic.
    button_.SetColor(RGB(0, 0, 0));
    // The steps are Automatic, cell 0, cell 1, and then up, which leads to Automatic from the
    // second cell as well.
    PressKeys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP, VK_RETURN});
    EXPECT_EQ(button_.GetColor(), CLR_DEFAULT);
    // Enter with no entry hot, and Escape, choose nothing.
    Notifications().clear();
    PressKeys({VK_RETURN});
    // Down makes an entry hot, and Escape still drops it.
    PressKeys({VK_DOWN, VK_ESCAPE});
    EXPECT_EQ(button_.GetColor(), CLR_DEFAULT);
    EXPECT_EQ(Codes(), (std::vector<UINT>{0x8001, 0x8002, 0x8004, 0x8001, 0x8002, 0x8004}));
}

TEST_F(ColourButton, WithoutTextEntriesTheKeysWrapBetweenTheLastCellAndTheFirst) {
    // A text id of 0 takes the entry away, so the pop-up shows nothing but cells.
    button_.SetDefaultText(0);
    button_.SetCustomText(0);
    EXPECT_EQ(button_.GetDefaultText(), nullptr);
    EXPECT_EQ(button_.GetCustomText(), nullptr);
    int width = 0;
    // With no entry hot, Left starts at the end, which is now the last cell, white.
    PressKeys({VK_LEFT, VK_RETURN});
    EXPECT_EQ(button_.GetColor(), RGB(255, 255, 255));
    OpenPopup([&width](HWND popup) {
        RECT client;
        GetClientRect(popup, &client);
        width = client.right;
        // Left goes to the last cell and Right wraps from there to the first, black.
        mvuserinput::PressKey(VK_LEFT);
        mvuserinput::PressKey(VK_RIGHT);
        mvuserinput::PressKey(VK_RETURN);
    });
    EXPECT_EQ(button_.GetColor(), RGB(0, 0, 0));
    // A row has 8 cells, as Down leads from cell 0 to cell 8, so 144 pixels are 18 for each; the
    // rest is one edge on either side.
    EXPECT_EQ(width, 144 + 2 * GetSystemMetrics(SM_CXEDGE));
}

TEST_F(ColourButton, AClickOutsideTheEntriesOrTheRightButtonChoosesNothing) {
    button_.SetColor(RGB(0, 0, 255));
    OpenPopup([](HWND popup) {
        RECT place;
        GetWindowRect(popup, &place);
        // GetWindowRect gives screen coordinates, so the mouse is moved with MoveMouse, whereas
        // MoveMouseTo takes a point relative to a window.
        mvuserinput::MoveMouse({place.right + 20, place.bottom + 20});
        mvuserinput::PressButton(VK_LBUTTON);
        mvuserinput::ReleaseButton(VK_LBUTTON);
    });
    OpenPopup([](HWND popup) {
        std::optional<POINT> cell = FindColour(popup, RGB(255, 0, 0));
        ASSERT_TRUE(cell.has_value());
        mvuserinput::MoveMouseTo(popup, *cell);
        // The button is pressed over a valid cell, so it is the right button and not the place
        // that makes this no choice.
        mvuserinput::PressButton(VK_RBUTTON);
    });
    // The release comes after the pop-up has gone, so that the button does not stay down for what
    // follows.
    mvuserinput::ReleaseButton(VK_RBUTTON);
    Pump(dialog_);
    EXPECT_EQ(button_.GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(Codes(), (std::vector<UINT>{0x8001, 0x8002, 0x8004, 0x8001, 0x8002, 0x8004}));
}

TEST_F(ColourButton, AQuitRequestEndsThePopupWithoutAChoiceAndStaysForTheLoop) {
    button_.SetColor(RGB(0, 0, 255));
    // OpenPopup is not used here because the test needs its own loop to see the quit message and
    // its code.
    PopupAction() = [](HWND) { PostQuitMessage(3); };
    SetTimer(dialog_, ActTimer, 10, RunPopupAction);
    mvuserinput::Click(button_.GetHandle(), {10, 5});
    std::optional<WPARAM> quit;
    MSG message;
    // The click is dispatched in this loop and the pop-up's loop runs inside that call. The quit
    // request is taken there first, and has to arrive here again with its code 3.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = message.wParam;
        } else if (!IsDialogMessageW(dialog_, &message)) {
            DispatchMessageW(&message);
        }
    }
    EXPECT_EQ(button_.GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(Codes(), (std::vector<UINT>{0x8001, 0x8002, 0x8004}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(quit, std::optional<WPARAM>(3)) << "the request is posted again for the loop that runs";
}

TEST_F(ColourButton, AtTheScreensCornerThePopupOpensAboveAndShiftsLeft) {
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT place;
    GetWindowRect(dialog_, &place);
    // The dialog's lower edge is put on the screen's and its left edge 80 pixels from the right,
    // so the pop-up has no room in its usual place.
    MoveWindow(dialog_, screen.right - 80, screen.bottom - (place.bottom - place.top),
               place.right - place.left, place.bottom - place.top, TRUE);
    RECT button, popup{};
    GetWindowRect(button_.GetHandle(), &button);
    OpenPopup([&popup](HWND window) {
        GetWindowRect(window, &popup);
        mvuserinput::PressKey(VK_ESCAPE);
    });
    // The pop-up sits directly on top of the button, with its right edge at the screen's, and so
    // begins further left than the button does.
    EXPECT_EQ(popup.bottom, button.top);
    EXPECT_EQ(popup.right, screen.right);
    EXPECT_LT(popup.left, button.left);
}

TEST_F(ColourButton, TheSwatchShowsTheColourOrTheDefaultAndADisabledButtonNone) {
    HWND window = button_.GetHandle();
    RECT client;
    GetClientRect(window, &client);
    // A third of the way across and half way down lies within the swatch.
    const POINT swatch{client.right / 3, client.bottom / 2};
    EXPECT_EQ(button_.GetColor(), CLR_DEFAULT);
    // The button was drawn as a plain one before it became a colour button.
    InvalidateRect(window, nullptr, TRUE);
    Pump(dialog_);
    // Nothing has been chosen yet, so the swatch shows the default colour in place of CLR_DEFAULT.
    EXPECT_EQ(mvReadWindowPixel(window, swatch), GetSysColor(COLOR_APPWORKSPACE));
    button_.SetColor(RGB(0, 147, 0));
    // The pixel changes only once the paint message has been handled, so each change is pumped
    // before it is read.
    Pump(dialog_);
    EXPECT_EQ(mvReadWindowPixel(window, swatch), RGB(0, 147, 0));
    EnableWindow(window, FALSE);
    Pump(dialog_);
    EXPECT_EQ(mvReadWindowPixel(window, swatch), GetSysColor(COLOR_BTNFACE));
}

// Needs no window: texts, colours and cell tables are there as soon as the object is made.
TEST(ColourButtonTexts, EntriesTakeTheLibrarysStringsAndKeepTheirTextWhenOneIsMissing) {
    CColorButton button;
    EXPECT_EQ(std::u16string(button.GetDefaultText()), u"Automatic");
    EXPECT_EQ(std::u16string(button.GetCustomText()), u"More Colors...");
    button.SetCustomText(20605);
    EXPECT_EQ(std::u16string(button.GetCustomText()), u"Dark Blue");
    button.SetCustomText(65000); // no such string
    // An id without a string keeps the former text, unlike 0, which removes it.
    EXPECT_EQ(std::u16string(button.GetCustomText()), u"Dark Blue");
    button.SetDefaultText(0);
    EXPECT_EQ(button.GetDefaultText(), nullptr);
    EXPECT_EQ(button.GetColor(), CLR_DEFAULT);
    // GetColor tells that the default is in use, and GetDefaultColor tells which colour that is.
    EXPECT_EQ(button.GetDefaultColor(), GetSysColor(COLOR_APPWORKSPACE));

    EXPECT_EQ(CColorButton::CellName(5), u"Dark Blue");
    EXPECT_EQ(CColorButton::CellName(35), u"Pale Green");
    EXPECT_EQ(CColorButton::CellColor(35), RGB(152, 251, 152));
    // The sixteen custom colours that the colour dialog offers start out white.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(CColorButton::CustomColors()[i], RGB(255, 255, 255));
    }
}

} // namespace
