/*
 * Checks how windows are invalidated, painted, clipped, erased and printed, by the messages they
 * receive and by the pixels left on their surfaces. A typical test creates windows through the
 * fixture, pumps until the first painting is over, clears the record, and then invalidates and
 * pumps again, so that only the messages it caused are counted. Tests that look at colours either
 * fill through a device context or install a handler that answers WM_PAINT. Pixels are read in the
 * client coordinates of the window, so negative ones lie in its frame.
 */
#include "platform/display/mvwindowimage.h"
#include "support/mvtestcolours.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

using Painting = mvwindowtest;

// Paints the whole client red (the paint context limits what really changes).
std::optional<LRESULT> PaintRed(HWND window, UINT message, WPARAM, LPARAM) {
    // Everything but WM_PAINT goes on to default handling, including the erase message that
    // BeginPaint may send.
    if (message != WM_PAINT) {
        return std::nullopt;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(Red);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    // The BeginPaint and EndPaint pair is what validates the window; without it WM_PAINT would
    // keep coming back.
    EndPaint(window, &paint);
    return 0;
}

TEST_F(Painting, InvalidatedWindowIsPaintedOnceWithEraseWhenAsked) {
    HWND window = TopLevel();
    // A new visible window has its first painting pending; it is used up and forgotten here so
    // that it does not mix with what follows.
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    InvalidateRect(window, nullptr, TRUE);
    mvmessagepump::PumpPending();
    // WM_ERASEBKGND comes second because it is sent from inside the default handling of WM_PAINT,
    // which has already been recorded by then.
    EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    RecordedMessages().clear();
    InvalidateRect(window, nullptr, FALSE);
    mvmessagepump::PumpPending();
    EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_PAINT}));
    RecordedMessages().clear();
    InvalidateRect(window, nullptr, FALSE);
    // Validating before the pump runs takes the pending painting back, so no message is sent at
    // all.
    ValidateRect(window, nullptr);
    mvmessagepump::PumpPending();
    EXPECT_TRUE(MessagesOf(window).empty());
}

TEST_F(Painting, UpdateWindowPaintsAtOnceAndOnlyWhatWasInvalid) {
    HWND window = TopLevel();
    mvmessagepump::PumpPending();
    TestHandler() = PaintRed;
    // Right and bottom edges are exclusive: (19, 19) is the last pixel that turns red and (20, 20)
    // stays white, though PaintRed fills the whole client.
    RECT area{10, 10, 20, 20};
    InvalidateRect(window, &area, FALSE);
    // Paints within the call, without the pump, and leaves nothing to update.
    UpdateWindow(window);
    EXPECT_EQ(mvReadWindowPixel(window, {10, 10}), Red);
    EXPECT_EQ(mvReadWindowPixel(window, {19, 19}), Red);
    EXPECT_EQ(mvReadWindowPixel(window, {20, 20}), White);
    EXPECT_EQ(mvReadWindowPixel(window, {9, 15}), White);
    RECT pending;
    EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE));
}

TEST_F(Painting, ChildrenShareInvalidationUnlessTheParentClipsThem) {
    HWND parent = TopLevel();
    HWND child = Child(parent, 1, {10, 10, 50, 50});
    // The same arrangement as the first pair but with WS_CLIPCHILDREN, which keeps the parent's
    // invalidation from reaching the child.
    HWND clipping = TopLevel(500, 100, 200, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND clipped = Child(clipping, 2, {10, 10, 50, 50});
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    InvalidateRect(parent, nullptr, TRUE);
    InvalidateRect(clipping, nullptr, TRUE);
    mvmessagepump::PumpPending();
    EXPECT_EQ(CountOf(WM_PAINT, child), 1u);
    EXPECT_EQ(CountOf(WM_PAINT, clipped), 0u);
    // The parent is painted before its child.
    std::vector<UINT> order;
    for (const mvrecordedmessage& entry : RecordedMessages()) {
        if (entry.message == WM_PAINT && (entry.window == parent || entry.window == child)) {
            order.push_back(entry.window == parent ? 1 : 2);
        }
    }
    EXPECT_EQ(order, (std::vector<UINT>{1, 2}));
}

TEST_F(Painting, ChildDrawingStaysInsideItsParentAndOutOfClippedChildren) {
    HWND parent = TopLevel(100, 100, 200, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    // The child is 100 by 100 but starts at 150 in a parent 200 wide and high, so only its first
    // 50 pixels each way are inside.
    HWND child = Child(parent, 1, {150, 150, 250, 250});
    HWND covering = Child(parent, 2, {20, 20, 40, 40});
    mvmessagepump::PumpPending();
    HDC dc = GetDC(child);
    RECT everything{0, 0, 100, 100};
    HBRUSH red = CreateSolidBrush(Red);
    FillRect(dc, &everything, red);
    ReleaseDC(child, dc);
    EXPECT_EQ(mvReadWindowPixel(child, {0, 0}), Red);
    EXPECT_EQ(mvReadWindowPixel(child, {49, 49}), Red);
    // Beyond the parent's client area nothing is drawn (the surface ends there).
    EXPECT_EQ(mvReadWindowPixel(child, {50, 50}), CLR_INVALID);
    dc = GetDC(parent);
    // The fill runs across the second child at 20 to 40. Its pixel at (30, 30) must not turn red,
    // because the parent clips its children.
    RECT parentArea{0, 0, 100, 100};
    FillRect(dc, &parentArea, red);
    ReleaseDC(parent, dc);
    EXPECT_EQ(mvReadWindowPixel(parent, {10, 10}), Red);
    EXPECT_NE(mvReadWindowPixel(parent, {30, 30}), Red);
    DeleteObject(red);
    EXPECT_TRUE(IsWindow(covering));
}

TEST_F(Painting, OwnDeviceContextKeepsItsMappingAcrossPaints) {
    HWND window = TopLevel(100, 100, 300, 200, WS_POPUP | WS_VISIBLE, CS_OWNDC);
    HDC first = GetDC(window);
    // Maps 96 pixels to 2540 logical units with y pointing up. A context of the CS_OWNDC class
    // keeps this after ReleaseDC, where a shared one would be reset.
    SetMapMode(first, MM_ANISOTROPIC);
    SetWindowExtEx(first, 2540, -2540, nullptr);
    SetViewportExtEx(first, 96, 96, nullptr);
    ReleaseDC(window, first);
    HDC painted = nullptr;
    TestHandler() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) {
            return std::nullopt;
        }
        PAINTSTRUCT paint;
        painted = BeginPaint(hwnd, &paint);
        EXPECT_EQ(GetMapMode(painted), MM_ANISOTROPIC);
        EndPaint(hwnd, &paint);
        return 0;
    };
    InvalidateRect(window, nullptr, TRUE);
    mvmessagepump::PumpPending();
    EXPECT_EQ(painted, first);
    EXPECT_EQ(GetDC(window), first);
    // The update rectangle of an own-context window is given in its logical units.
    RECT area{0, 0, 96, 96};
    InvalidateRect(window, &area, FALSE);
    RECT pending;
    ASSERT_TRUE(GetUpdateRect(window, &pending, FALSE));
    // The 96 pixels invalidated come back as 2540 across and -2540 down, negative because the y
    // axis is flipped.
    EXPECT_EQ(pending.right, 2540);
    EXPECT_EQ(pending.bottom, -2540);
}

TEST_F(Painting, EraseFillsWithTheClassBackground) {
    HWND window = TopLevel();
    HDC dc = GetDC(window);
    RECT all{0, 0, 300, 200};
    HBRUSH red = CreateSolidBrush(Red);
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(window, dc);
    // Makes sure the red really arrived, or the check after the erase would pass without any
    // erasing.
    ASSERT_EQ(mvReadWindowPixel(window, {5, 5}), Red);
    InvalidateRect(window, nullptr, TRUE);
    mvmessagepump::PumpPending();
    EXPECT_EQ(mvReadWindowPixel(window, {5, 5}), GetSysColor(COLOR_WINDOW));
}

TEST_F(Painting, FramesArePaintedAroundTheClientArea) {
    HWND top = TopLevel();
    HWND edged = CreateWindowExW(WS_EX_CLIENTEDGE, RecordingClass(), u"", WS_CHILD | WS_VISIBLE | WS_BORDER,
                                 10, 10, 60, 40, top, nullptr, nullptr, nullptr);
    mvmessagepump::PumpPending();
    RECT client;
    GetClientRect(edged, &client);
    // Each side loses 3 pixels, 1 for the border and 2 for the sunken edge, which leaves 54 of 60.
    EXPECT_EQ(client.right, 60 - 2 * 3);
    // The border line is the window frame colour, one pixel outside the sunken edge.
    EXPECT_EQ(mvReadWindowPixel(edged, {-3, 5}), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(mvReadWindowPixel(edged, {-2, 5}), GetSysColor(COLOR_BTNSHADOW));
}

// A printed window shows whole, frame and children included, even where a
// sibling covers it on the screen; the screen and the pending painting
// stay as they were.
TEST_F(Painting, PrintWindowPaintsTheWholeTreeIntoAMemoryContextAndLeavesTheScreen) {
    HWND top = TopLevel();
    // WS_CLIPSIBLINGS keeps this window's own painting from running over the sibling that covers
    // it.
    HWND printed = Child(top, 1, {20, 20, 120, 80}, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS);
    HWND inner = Child(printed, 2, {10, 10, 30, 30});
    HWND cover = Child(top, 3, {60, 10, 200, 100});
    // Puts the sibling on top. It covers the printed window from client x 39 onwards, so (70, 30)
    // is hidden while the inner child, ending at 30, stays in view.
    SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    TestHandler() = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT || (window != printed && window != inner)) {
            return std::nullopt;
        }
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(window == printed ? Red : Blue);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    };
    mvmessagepump::PumpPending();
    const COLORREF covered = mvReadWindowPixel(printed, {70, 30});
    ASSERT_NE(covered, Red) << "the sibling covers the window on the screen";
    // A small area is left pending on purpose, to show that printing does not use it up.
    RECT pending{0, 0, 5, 5};
    InvalidateRect(printed, &pending, FALSE);

    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 100, 60);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    ASSERT_TRUE(PrintWindow(printed, memory, 0));
    EXPECT_EQ(GetPixel(memory, 0, 0), GetSysColor(COLOR_WINDOWFRAME)) << "the frame";
    // The 1 is the border: a full print places the window's corner at the origin, so client points
    // shift by one pixel. With PW_CLIENTONLY below they do not.
    EXPECT_EQ(GetPixel(memory, 1 + 70, 1 + 30), Red) << "where the sibling covers it";
    EXPECT_EQ(GetPixel(memory, 1 + 15, 1 + 15), Blue) << "its child";
    EXPECT_TRUE(PrintWindow(printed, memory, PW_CLIENTONLY));
    EXPECT_EQ(GetPixel(memory, 0, 0), Red) << "the client alone at the origin";
    EXPECT_EQ(GetPixel(memory, 10, 10), Blue);
    // A bitmap has to be out of its context before it can be deleted.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);

    EXPECT_EQ(mvReadWindowPixel(printed, {70, 30}), covered) << "the screen is untouched";
    RECT still{};
    ASSERT_TRUE(GetUpdateRect(printed, &still, FALSE)) << "the pending paint stays";
    EXPECT_EQ(still.right, 5);
    HDC screen = GetDC(nullptr);
    EXPECT_FALSE(PrintWindow(printed, screen, 0)) << "the screen context has no surface";
    ReleaseDC(nullptr, screen);
}

} // namespace
