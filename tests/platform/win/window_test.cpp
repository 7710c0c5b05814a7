/*
 * Checks the Win32 window calls: the tree of parents and owners, creation and destruction, window
 * words, geometry and stacking, focus and capture. Windows of the test class record the messages
 * they get, and a test may set TestHandler to answer some of them itself. Most checks compare that
 * record with the expected messages, so the tests clear it just before the call they examine. The
 * five fixture names are aliases of one class and only group the tests.
 */
#include <algorithm>

#include "tests/platform/win/mvwintesting.h"

namespace {

// True when `expected` occurs in `actual` in this order (other messages may come between).
bool InOrder(const std::vector<UINT>& actual, const std::vector<UINT>& expected) {
    auto position = actual.begin();
    for (UINT message : expected) {
        position = std::find(position, actual.end(), message);
        if (position == actual.end()) {
            return false;
        }
        // Steps past the match, so a message listed twice must also have come twice, as with the
        // two WM_ACTIVATE of an activation change.
        ++position;
    }
    return true;
}

// Lists the receivers in the order of the record and keeps repeats, so comparing with a list
// checks both the order and the number of messages.
std::vector<HWND> WindowsGetting(UINT message) {
    std::vector<HWND> windows;
    for (const mvrecordedmessage& entry : RecordedMessages()) {
        if (entry.message == message) {
            windows.push_back(entry.window);
        }
    }
    return windows;
}

using WindowTree = mvwindowtest;
using WindowLifetime = mvwindowtest;
using WindowWords = mvwindowtest;
using WindowGeometry = mvwindowtest;
using WindowFocus = mvwindowtest;

TEST_F(WindowTree, ParentsChildrenSiblingsAndIds) {
    HWND top = TopLevel();
    HWND first = Child(top, 101, {10, 10, 60, 40});
    HWND second = Child(top, 102, {70, 10, 120, 40});
    HWND inner = Child(first, 201, {5, 5, 20, 20});
    ASSERT_TRUE(IsWindow(top) && IsWindow(first) && IsWindow(second) && IsWindow(inner));

    EXPECT_EQ(GetParent(first), top);
    EXPECT_EQ(GetParent(inner), first);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_EQ(GetAncestor(inner, GA_ROOT), top);
    // Children keep the order of creation from the top of the z-order down.
    EXPECT_EQ(GetWindow(top, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
    EXPECT_TRUE(IsChild(top, inner));
    EXPECT_FALSE(IsChild(second, inner));
    EXPECT_EQ(GetDlgItem(top, 102), second);
    EXPECT_EQ(GetDlgCtrlID(inner), 201);

    POINT point{0, 0};
    ClientToScreen(inner, &point);
    // Each term is one window's offset in its parent: the top-level window on the screen, then
    // `first`, then `inner`.
    EXPECT_EQ(point.x, 100 + 10 + 5);
    EXPECT_EQ(point.y, 100 + 10 + 5);
    ScreenToClient(second, &point);
    // `second` starts at 100 + 70 = 170 on the screen, so the point lies left of it and its client
    // coordinate is negative, -55.
    EXPECT_EQ(point.x, 115 - 170);
    RECT rect;
    GetWindowRect(second, &rect);
    EXPECT_EQ(rect.left, 170);
    EXPECT_EQ(rect.right, 220);
}

TEST_F(WindowTree, OwnedPopupReportsOwnerAsParent) {
    HWND owner = TopLevel();
    HWND child = Child(owner, 1, {0, 0, 10, 10});
    // The owner passed is a child window. Only a top-level window can own another, so the system
    // takes the child's top-level window instead.
    HWND popup = CreateWindowExW(0, RecordingClass(), u"popup", WS_POPUP, 0, 0, 50, 50, child, nullptr,
                                 nullptr, nullptr);
    created_.push_back(popup);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    EXPECT_EQ(GetParent(popup), owner);
    // IsChild follows the chain of parents and not ownership, although GetParent reports the owner
    // of a popup.
    EXPECT_FALSE(IsChild(owner, popup));
}

TEST_F(WindowLifetime, CreationSendsTheMessagesInThePlatformsOrder) {
    HWND top = TopLevel();
    RecordedMessages().clear();
    HWND child = Child(top, 7, {1, 2, 31, 22});
    std::vector<UINT> order = MessagesOf(child);
    // Only the order of these messages is checked; the line below adds that nothing comes before
    // WM_NCCREATE.
    EXPECT_TRUE(InOrder(order, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                                WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    EXPECT_EQ(order.front(), WM_NCCREATE);
    // The parent hears of the child after the child's WM_CREATE.
    ASSERT_EQ(CountOf(WM_PARENTNOTIFY, top), 1u);
    auto notify = std::find_if(RecordedMessages().begin(), RecordedMessages().end(),
                               [](const mvrecordedmessage& m) { return m.message == WM_PARENTNOTIFY; });
    // The low word of WM_PARENTNOTIFY tells the event and the high word the id of the child.
    EXPECT_EQ(LOWORD(notify->wParam), WM_CREATE);
    EXPECT_EQ(HIWORD(notify->wParam), 7);
    auto size =
        std::find_if(RecordedMessages().begin(), RecordedMessages().end(),
                     [&](const mvrecordedmessage& m) { return m.window == child && m.message == WM_SIZE; });
    // The child's rectangle runs from (1, 2) to (31, 22), and without a frame its client area is
    // the whole 30 by 20.
    EXPECT_EQ(size->lParam, MAKELPARAM(30, 20));
}

TEST_F(WindowLifetime, CreateFailsWhenTheProcedureRefuses) {
    // Answering WM_CREATE with -1 refuses the window: the system destroys it again and
    // CreateWindowExW returns null.
    TestHandler() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            return -1;
        }
        return std::nullopt;
    };
    HWND window =
        CreateWindowExW(0, RecordingClass(), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(window, nullptr);
    // Counted over all windows, because the caller never gets the handle of the refused one.
    EXPECT_EQ(CountOf(WM_DESTROY), 1u);
    EXPECT_EQ(CountOf(WM_NCDESTROY), 1u);
    EXPECT_EQ(
        CreateWindowExW(0, u"no such class", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
}

TEST_F(WindowLifetime, DestroyGoesDownWithDestroyAndUpWithNcDestroy) {
    HWND top = TopLevel();
    HWND child = Child(top, 1, {0, 0, 50, 50});
    HWND grandchild = Child(child, 2, {0, 0, 10, 10});
    RecordedMessages().clear();
    ASSERT_TRUE(DestroyWindow(top));
    // WM_DESTROY reaches a parent while its children still exist, and WM_NCDESTROY reaches it
    // after they are gone. A procedure can thus still use its children in the first message but
    // not in the second.
    EXPECT_EQ(WindowsGetting(WM_DESTROY), (std::vector<HWND>{top, child, grandchild}));
    EXPECT_EQ(WindowsGetting(WM_NCDESTROY), (std::vector<HWND>{grandchild, child, top}));
    EXPECT_FALSE(IsWindow(top) || IsWindow(child) || IsWindow(grandchild));
    // The handle is dead by now, so a second call fails and sends nothing.
    EXPECT_FALSE(DestroyWindow(top));
    // A destroyed handle is never handed out again.
    HWND next = TopLevel();
    EXPECT_NE(next, top);
    EXPECT_NE(next, child);
}

TEST_F(WindowLifetime, OwnedWindowsAreDestroyedBeforeTheirOwner) {
    HWND owner = TopLevel();
    HWND owned =
        CreateWindowExW(0, RecordingClass(), u"", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
    RecordedMessages().clear();
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
    // The owned window has finished its destruction before the owner's last message, though it is
    // not a child of the owner.
    EXPECT_EQ(WindowsGetting(WM_NCDESTROY), (std::vector<HWND>{owned, owner}));
}

TEST_F(WindowLifetime, ProcedureMayDestroyChildrenWhileBeingDestroyed) {
    HWND top = TopLevel();
    HWND child = Child(top, 1, {0, 0, 10, 10});
    // The handler destroys the child in the middle of the parent's own destruction, which must
    // then pass over the child: a second round would show as two WM_NCDESTROY. The test for `top`
    // keeps the nested call from running the handler's branch again. Capturing by reference works
    // because DestroyWindow sends its messages before it returns.
    TestHandler() = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window == top && message == WM_DESTROY) {
            DestroyWindow(child);
        }
        return std::nullopt;
    };
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(CountOf(WM_NCDESTROY, child), 1u);
    EXPECT_EQ(CountOf(WM_NCDESTROY, top), 1u);
}

LRESULT CountingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A window procedure is a plain function pointer and cannot capture anything, so the old procedure
// and the counter are kept outside the test.
WNDPROC previousProcedure = nullptr;
int subclassCalls = 0;

LRESULT CountingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ++subclassCalls;
    // Answered here without chaining, so the old procedure does not see this message and does not
    // record it.
    if (message == WM_USER + 5) {
        return 55;
    }
    return CallWindowProcW(previousProcedure, window, message, wParam, lParam);
}

TEST_F(WindowWords, SubclassingReplacesTheProcedureAndChainsToTheOldOne) {
    HWND window = TopLevel();
    // The call returns the procedure it replaces. It has to be stored before any message is sent,
    // since the subclass passes messages on through it.
    previousProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingSubclass)));
    EXPECT_EQ(previousProcedure, &RecordingProcedure);
    subclassCalls = 0;
    RecordedMessages().clear();
    EXPECT_EQ(SendMessageW(window, WM_USER + 5, 0, 0), 55);
    EXPECT_EQ(SendMessageW(window, WM_USER + 6, 0, 0), 0);
    EXPECT_EQ(subclassCalls, 2);
    // Both messages passed the subclass, but only the second was handed on to the recording
    // procedure.
    EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_USER + 6}));
    // Puts the old procedure back, so that later messages to this window no longer run the
    // counting one.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure));
}

TEST_F(WindowWords, UserDataIdStylesAndText) {
    HWND top = TopLevel();
    HWND child = Child(top, 9, {0, 0, 10, 10});
    // The call returns the value from before, which is 0 for a new window.
    EXPECT_EQ(SetWindowLongPtrW(child, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_USERDATA), 1234);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_ID), 9);
    EXPECT_NE(GetWindowLongW(child, GWL_STYLE) & WS_CHILD, 0);

    RecordedMessages().clear();
    SetWindowLongW(child, GWL_EXSTYLE, WS_EX_LAYOUTRTL);
    // The whole record is compared, so the change of style must send these two messages and no
    // others.
    EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(child, GWL_EXSTYLE)), WS_EX_LAYOUTRTL);

    EXPECT_TRUE(SetWindowTextW(child, u"Equation 1"));
    EXPECT_EQ(GetWindowTextLengthW(child), 10);
    WCHAR buffer[6];
    // The size given includes the terminating null, so six places hold five characters and the
    // text is cut to fit.
    EXPECT_EQ(GetWindowTextW(child, buffer, 6), 5);
    EXPECT_EQ(std::u16string(buffer), u"Equat");
    WCHAR name[32];
    EXPECT_EQ(GetClassNameW(child, name, 32), 12);
    EXPECT_EQ(std::u16string(name), u"mvTestWindow");
}

TEST_F(WindowGeometry, FramesShrinkTheClientArea) {
    HWND top = TopLevel();
    HWND bordered = Child(top, 1, {0, 0, 100, 50}, WS_CHILD | WS_BORDER);
    HWND edged = CreateWindowExW(WS_EX_CLIENTEDGE, RecordingClass(), u"", WS_CHILD, 0, 0, 100, 50, top,
                                 nullptr, nullptr, nullptr);
    RECT client;
    GetClientRect(bordered, &client);
    // WS_BORDER takes one pixel on each side, so 100 by 50 leaves 98 by 48; the client edge below
    // takes two, which leaves 96 by 46.
    EXPECT_EQ(client.right, 98);
    EXPECT_EQ(client.bottom, 48);
    GetClientRect(edged, &client);
    EXPECT_EQ(client.right, 96);
    // The reverse calculation: from the wanted client area to the window around it. The left and
    // top edges move below zero, so the checks compare width and height and not the right and
    // bottom edges.
    RECT wanted{0, 0, 96, 46};
    AdjustWindowRectEx(&wanted, WS_CHILD, FALSE, WS_EX_CLIENTEDGE);
    EXPECT_EQ(wanted.right - wanted.left, 100);
    EXPECT_EQ(wanted.bottom - wanted.top, 50);
}

TEST_F(WindowGeometry, MoveWindowSendsPositionMessagesAndMovesChildren) {
    HWND top = TopLevel();
    HWND child = Child(top, 1, {0, 0, 100, 50});
    HWND inner = Child(child, 2, {10, 10, 20, 20});
    RecordedMessages().clear();
    // Changes the position and also the size, from 100 by 50 to 60 by 40, so that both WM_MOVE and
    // WM_SIZE are due.
    ASSERT_TRUE(MoveWindow(child, 20, 30, 60, 40, TRUE));
    EXPECT_TRUE(InOrder(MessagesOf(child),
                        {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    RECT rect;
    GetClientRect(child, &rect);
    EXPECT_EQ(rect.right, 60);
    EXPECT_EQ(rect.bottom, 40);
    POINT origin{0, 0};
    ClientToScreen(inner, &origin);
    // `inner` keeps its place at (10, 10) within the moved child, so its screen position shifts
    // along with it.
    EXPECT_EQ(origin.x, 100 + 20 + 10);
    EXPECT_EQ(origin.y, 100 + 30 + 10);
    // Only moving sends no WM_SIZE.
    RecordedMessages().clear();
    // With SWP_NOSIZE the zero width and height are ignored.
    SetWindowPos(child, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(CountOf(WM_SIZE, child), 0u);
    EXPECT_EQ(CountOf(WM_MOVE, child), 1u);
}

// A topmost window (the on-screen keyboard) keeps the pointer over windows
// made, shown or brought to the top after it, a modal dialog say.
TEST_F(WindowGeometry, ATopmostWindowStaysOverWindowsMadeOrRaisedAfterIt) {
    HWND topmost =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, RecordingClass(), u"keys", WS_POPUP | WS_VISIBLE,
                        100, 100, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND later = TopLevel(50, 50, 400, 300);
    // This point lies in both windows, so WindowFromPoint tells which is on top. The point (60,
    // 60) used further down lies only in `later`, as the topmost windows begin at (100, 100).
    const POINT overlap{150, 150};
    EXPECT_EQ(WindowFromPoint(overlap), topmost);
    // HWND_TOP raises a window that is not topmost only to the top of its own kind, below the
    // topmost ones.
    SetWindowPos(later, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint(overlap), topmost);
    // The second argument names the window that is to stand just above the one being placed.
    SetWindowPos(later, topmost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint(overlap), topmost) << "not even placed just after it";
    HWND second = CreateWindowExW(WS_EX_TOPMOST, RecordingClass(), u"second", WS_POPUP | WS_VISIBLE, 100, 100,
                                  200, 100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(WindowFromPoint(overlap), second) << "topmost windows stack among themselves";
    EXPECT_EQ(WindowFromPoint({60, 60}), later);
    // These two handles were not added to created_, so the test destroys them itself.
    DestroyWindow(second);
    DestroyWindow(topmost);
}

TEST_F(WindowGeometry, VisibilityFollowsAncestors) {
    HWND top = TopLevel(0, 0, 100, 100, WS_POPUP);
    HWND child = Child(top, 1, {0, 0, 10, 10});
    EXPECT_FALSE(IsWindowVisible(child));
    // ShowWindow returns whether the window was visible before, not whether the call worked; `top`
    // was created without WS_VISIBLE.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    // The child itself was not touched: a window counts as visible only when it and all its
    // ancestors have WS_VISIBLE.
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));
    // Hiding the child clears its own style bit, whereas a hidden ancestor would leave the bit
    // set.
    EXPECT_EQ(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE, 0);
}

TEST_F(WindowFocus, SetFocusTellsBothWindows) {
    HWND top = TopLevel();
    HWND a = Child(top, 1, {0, 0, 10, 10});
    HWND b = Child(top, 2, {10, 0, 20, 10});
    // Gives `a` the focus before the record is cleared, so that only the change from `a` to `b` is
    // recorded.
    SetFocus(a);
    RecordedMessages().clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    // The exact count rules out further messages and also guards the indexing below. The loser
    // hears first, and each message names the other window in wParam.
    ASSERT_EQ(RecordedMessages().size(), 2u);
    EXPECT_EQ(RecordedMessages()[0].window, a);
    EXPECT_EQ(RecordedMessages()[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(RecordedMessages()[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(RecordedMessages()[1].window, b);
    EXPECT_EQ(RecordedMessages()[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(RecordedMessages()[1].wParam, reinterpret_cast<WPARAM>(a));
    // Setting the same focus again says nothing.
    RecordedMessages().clear();
    SetFocus(b);
    EXPECT_TRUE(RecordedMessages().empty());
    // A destroyed focus window leaves no stale focus behind.
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowFocus, ShowingATopLevelWindowActivatesAndFocusesIt) {
    HWND first = TopLevel();
    HWND second = TopLevel(300, 300);
    // `second` was shown last and so took the activation and the focus from `first`.
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    RecordedMessages().clear();
    SetActiveWindow(first);
    // Without a window MessagesOf covers them all, so the list needs two WM_ACTIVATE: one for the
    // window that loses activation and one for the window that gains it.
    EXPECT_TRUE(InOrder(MessagesOf(), {WM_ACTIVATE, WM_KILLFOCUS, WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_EQ(GetFocus(), first);
}

TEST_F(WindowFocus, CaptureChangesAreAnnounced) {
    HWND top = TopLevel();
    HWND a = Child(top, 1, {0, 0, 10, 10});
    HWND b = Child(top, 2, {10, 0, 20, 10});
    // Returns the window that held the capture before, and there was none.
    EXPECT_EQ(SetCapture(a), nullptr);
    RecordedMessages().clear();
    EXPECT_EQ(SetCapture(b), a);
    // The window that loses the capture is told, whether another window takes it, as here, or it
    // is released, as below.
    EXPECT_EQ(CountOf(WM_CAPTURECHANGED, a), 1u);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CountOf(WM_CAPTURECHANGED, b), 1u);
}

} // namespace
