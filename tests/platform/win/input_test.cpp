/*
 * Drives simulated mouse and keyboard input through the message pump and checks which window
 * receives which messages, with what coordinates, characters and key state. A test makes its
 * windows, often pumps and clears the record to drop the messages of their creation, then queues
 * input and pumps again. The window procedures' messages land in one shared record, which Of and
 * CharactersOf filter by window and kind. Input takes effect when it is pumped, so a handler that
 * changes capture or focus redirects input queued before it ran.
 */
#include "platform/win/mvuserinput.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

using UserInput = mvwindowtest;

// Picks the window's messages of the given kinds in the order they were recorded. The entries are
// copies, so a result stays valid after the record is cleared.
std::vector<mvrecordedmessage> Of(HWND window, std::initializer_list<UINT> kinds) {
    std::vector<mvrecordedmessage> result;
    for (const mvrecordedmessage& entry : RecordedMessages()) {
        if (entry.window == window && std::find(kinds.begin(), kinds.end(), entry.message) != kinds.end()) {
            result.push_back(entry);
        }
    }
    return result;
}

// Joins the wParam of the window's character messages, one UTF-16 unit each. Pass WM_SYSCHAR to
// read the characters made with Alt held.
std::u16string CharactersOf(HWND window, UINT kind = WM_CHAR) {
    std::u16string text;
    for (const mvrecordedmessage& entry : Of(window, {kind})) {
        text.push_back(static_cast<char16_t>(entry.wParam));
    }
    return text;
}

TEST_F(UserInput, ClickReachesTheWindowUnderTheMouseInClientCoordinates) {
    HWND top = TopLevel();
    HWND child = Child(top, 1, {10, 10, 60, 60});
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    mvuserinput::Click(child, {5, 7});
    mvmessagepump::PumpPending();
    std::vector<mvrecordedmessage> mouse = Of(child, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    // A click is three messages: the move to the point, the press and the release. Index 1 is
    // therefore the press and index 2 the release.
    ASSERT_EQ(mouse.size(), 3u);
    EXPECT_EQ(mouse[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
    // The point is relative to the child's own client area: 5, 7 and not 15, 17 as the parent
    // would count it.
    EXPECT_EQ(mouse[1].lParam, MAKELPARAM(5, 7));
    EXPECT_EQ(mouse[1].wParam, MK_LBUTTON);
    // The key flags tell the state after the event, so the press already includes its own button
    // and the release no longer does.
    EXPECT_EQ(mouse[2].wParam, 0u);
    // Each mouse message is preceded by WM_SETCURSOR with the hit test and the message.
    std::vector<mvrecordedmessage> cursor = Of(child, {WM_SETCURSOR});
    ASSERT_EQ(cursor.size(), 3u);
    EXPECT_EQ(cursor[1].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(CountOf(WM_LBUTTONDOWN, top), 0u);
}

TEST_F(UserInput, CaptureTakesTheMouseWhereverItGoes) {
    HWND top = TopLevel();
    HWND a = Child(top, 1, {0, 0, 50, 50});
    HWND b = Child(top, 2, {100, 0, 150, 50});
    // The capture is taken and released while the button messages are being handled, so it decides
    // the target of moves that were queued earlier.
    TestHandler() = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window == a && message == WM_LBUTTONDOWN) {
            SetCapture(a);
        }
        if (window == a && message == WM_LBUTTONUP) {
            ReleaseCapture();
        }
        return std::nullopt;
    };
    mvuserinput::MoveMouseTo(a, {10, 10});
    mvuserinput::PressButton(VK_LBUTTON);
    mvuserinput::MoveMouseTo(b, {10, 10});
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvuserinput::MoveMouseTo(b, {20, 10});
    mvmessagepump::PumpPending();
    std::vector<mvrecordedmessage> toA = Of(a, {WM_MOUSEMOVE, WM_LBUTTONUP});
    // The first window gets the move over itself, the move over the other window while it holds
    // the capture, and the release. The move after the release goes to the second window.
    ASSERT_EQ(toA.size(), 3u);
    // The second window starts at 100, so its point 10, 10 is 110, 10 to the capturing window,
    // well outside its width of 50.
    EXPECT_EQ(toA[1].lParam, MAKELPARAM(110, 10));
    EXPECT_EQ(toA[1].wParam, MK_LBUTTON);
    EXPECT_EQ(toA[2].message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(Of(b, {WM_MOUSEMOVE}).size(), 1u);
}

TEST_F(UserInput, SecondQuickClickIsADoubleClick) {
    HWND window = TopLevel();
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    mvuserinput::DoubleClick(window, {20, 20});
    // Moves the test's clock past the double-click time, so the third click starts afresh as a
    // plain press.
    clock_.Advance(600);
    mvuserinput::Click(window, {20, 20});
    mvmessagepump::PumpPending();
    std::vector<UINT> buttons;
    for (const mvrecordedmessage& entry : Of(window, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK})) {
        buttons.push_back(entry.message);
    }
    // WM_LBUTTONDBLCLK takes the place of the second press and does not come in addition to it;
    // both releases are still sent.
    EXPECT_EQ(buttons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                          WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(UserInput, DisabledChildLetsItsParentTakeTheMouse) {
    HWND top = TopLevel();
    HWND child = Child(top, 1, {10, 10, 60, 60}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    mvuserinput::Click(child, {5, 5});
    mvmessagepump::PumpPending();
    EXPECT_EQ(CountOf(WM_LBUTTONDOWN, child), 0u);
    ASSERT_EQ(Of(top, {WM_LBUTTONDOWN}).size(), 1u);
    // The parent gets the point in its own coordinates: the child's origin 10 plus 5 makes 15.
    EXPECT_EQ(Of(top, {WM_LBUTTONDOWN})[0].lParam, MAKELPARAM(15, 15));
}

TEST_F(UserInput, KeyStateFollowsTheMessagesTaken) {
    HWND window = TopLevel();
    mvmessagepump::PumpPending();
    mvuserinput::KeyDown(VK_SHIFT);
    // The asynchronous state changes as soon as the key goes down, while GetKeyState waits until
    // the message has been taken. A held key sets the top bit, which makes the signed result
    // negative.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    mvmessagepump::PumpPending();
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    // The plain Shift code counts as the left Shift key too.
    EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
    mvuserinput::KeyUp(VK_SHIFT);
    mvmessagepump::PumpPending();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // Caps Lock toggles on each press.
    mvuserinput::PressKey(VK_CAPITAL);
    mvmessagepump::PumpPending();
    // The lowest bit is the toggle, apart from the held state in the top bit. It survives the
    // key's release.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    mvuserinput::PressKey(VK_CAPITAL);
    mvmessagepump::PumpPending();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    EXPECT_EQ(GetFocus(), window);
}

// A key held or let go where the program did not see it (another program's
// window had the keys) sets the key state in its turn, with no message; a
// release that no window takes (nothing has the focus) still lets the key go.
TEST_F(UserInput, KeysHeldElsewhereAndReleasesNobodyTakesStillSetTheKeyState) {
    HWND window = TopLevel();
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    mvuserinput::KeyDown(VK_CONTROL);
    // Control is let go without a message, but before A in the queue. If it still counted as held
    // when A is taken, A would give the control character 1 instead of a letter.
    mvuserinput::FollowKey(VK_CONTROL, false);
    EXPECT_GE(GetAsyncKeyState(VK_CONTROL), 0);
    mvuserinput::PressKey('A');
    // Shift goes down silently ahead of B, which is why B comes out as a capital while A stayed
    // small.
    mvuserinput::FollowKey(VK_SHIFT, true);
    mvuserinput::FollowKey(VK_SHIFT, true); // already so: nothing more
    mvuserinput::PressKey('B');
    mvuserinput::FollowKey(VK_SHIFT, false);
    mvmessagepump::PumpPending();
    EXPECT_EQ(CharactersOf(window), u"aB");
    std::vector<WPARAM> keys;
    for (const mvrecordedmessage& entry : Of(window, {WM_KEYDOWN, WM_KEYUP})) {
        keys.push_back(entry.wParam);
    }
    // Control appears once, for its real press. Neither its release nor the Shift changes made
    // through FollowKey leave an entry.
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_CONTROL, 'A', 'A', 'B', 'B'}))
        << "no message for what was elsewhere";
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);

    mvuserinput::KeyDown('Q');
    mvmessagepump::PumpPending();
    EXPECT_LT(GetKeyState('Q'), 0);
    // Without focus or active window the coming release has no receiver, yet pumping it must still
    // clear the state of Q.
    SetFocus(nullptr);
    SetActiveWindow(nullptr);
    mvuserinput::KeyUp('Q');
    mvmessagepump::PumpPending();
    EXPECT_GE(GetKeyState('Q'), 0) << "lost, the release still lets the key go";
}

TEST_F(UserInput, TypingMakesCharactersForTheFocusWindow) {
    HWND window = TopLevel();
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    mvuserinput::TypeText(u"aB1?\r");
    mvmessagepump::PumpPending();
    EXPECT_EQ(CharactersOf(window), u"aB1?\r");
    std::vector<mvrecordedmessage> keys = Of(window, {WM_KEYDOWN});
    ASSERT_FALSE(keys.empty());
    // Key messages carry the virtual key, which is the capital letter even where the character
    // typed is a small a. The low word of lParam is the repeat count.
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(keys[0].lParam & 0xFFFF, 1);

    // A character no key types arrives alone, as from an input method.
    RecordedMessages().clear();
    mvuserinput::TypeText(u"\u03C0");
    mvmessagepump::PumpPending();
    EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_CHAR}));
    EXPECT_EQ(CharactersOf(window), u"\u03C0");
}

TEST_F(UserInput, AltAndCtrlMakeSystemAndControlCharacters) {
    HWND window = TopLevel();
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    mvuserinput::KeyDown(VK_MENU);
    mvuserinput::PressKey('X');
    mvuserinput::KeyUp(VK_MENU);
    mvuserinput::KeyDown(VK_CONTROL);
    mvuserinput::PressKey('A');
    mvuserinput::KeyUp(VK_CONTROL);
    mvmessagepump::PumpPending();
    // Alt+X must give a system character and no WM_CHAR, so the plain characters hold nothing but
    // Ctrl+A, which is character 1.
    EXPECT_EQ(CharactersOf(window, WM_SYSCHAR), u"x");
    EXPECT_EQ(CharactersOf(window), u"\x01");
    std::vector<mvrecordedmessage> system = Of(window, {WM_SYSKEYDOWN});
    ASSERT_EQ(system.size(), 2u);
    // Entry 0 is Alt itself and entry 1 is X. Bit 29 of lParam says that Alt was down when the key
    // was pressed.
    EXPECT_NE(system[1].lParam & (1 << 29), 0);
    EXPECT_EQ(Of(window, {WM_SYSKEYUP}).size(), 2u);
}

TEST_F(UserInput, KeysGoWhereTheFocusIsWhenTheyAreTaken) {
    HWND top = TopLevel();
    HWND a = Child(top, 1, {0, 0, 50, 50});
    HWND b = Child(top, 2, {100, 0, 150, 50});
    TestHandler() = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN) {
            SetFocus(window);
        }
        return std::nullopt;
    };
    SetFocus(a);
    mvmessagepump::PumpPending();
    mvuserinput::Click(b, {10, 10});
    // Typed while the first window still has the focus. The click ahead of it in the queue moves
    // the focus before this key is taken, so the second window must get the character.
    mvuserinput::TypeText(u"z");
    mvmessagepump::PumpPending();
    EXPECT_EQ(CharactersOf(b), u"z");
    EXPECT_EQ(CharactersOf(a), u"");
}

TEST_F(UserInput, ClassCursorIsSetOverTheClientArea) {
    WNDCLASSEXW description;
    description.lpfnWndProc = RecordingProcedure;
    description.lpszClassName = u"mvCursorWindow";
    description.hCursor = LoadCursorW(nullptr, IDC_CROSS);
    RegisterClassExW(&description);
    HWND window = CreateWindowExW(0, u"mvCursorWindow", u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                  nullptr, nullptr, nullptr);
    created_.push_back(window);
    // Loading a system cursor again gives the same handle, so handles can be compared directly
    // here and at the end.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_CROSS), description.hCursor);
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(99)), nullptr);
    auto module = reinterpret_cast<HINSTANCE>(0x1000);
    EXPECT_EQ(LoadCursorW(module, MAKEINTRESOURCEW(24003)), nullptr) << "a module without that cursor";
    // Starts with no cursor, so that the last check can pass only if the mouse move set the
    // class's cursor.
    SetCursor(nullptr);
    mvuserinput::MoveMouseTo(window, {10, 10});
    mvmessagepump::PumpPending();
    EXPECT_EQ(GetCursor(), description.hCursor);
}

} // namespace
