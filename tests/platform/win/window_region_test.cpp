/*
 * Gives windows a shape with SetWindowRgn and checks what that does to painting, mouse input,
 * ownership of the region handle and redrawing. The painting tests install a handler, force a
 * WM_PAINT with InvalidateRect and UpdateWindow, and read pixels back. The mouse tests click, pump
 * the queue and count the recorded button messages. Messages left from creating and shaping the
 * windows are pumped out before the handler is set or the record is cleared, so that they do not
 * disturb the result.
 */
#include "platform/display/mvwindowimage.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winwindowregion.h"
#include "support/mvtestcolours.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

using WindowRegion = mvwindowtest;

// The given window fills its whole client red when it paints.
mvtesthandler PaintsRed(HWND painter) {
    // The window handle is captured by value because the handler outlives this call. An empty
    // result means that the message was not answered here.
    return [painter](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window != painter || message != WM_PAINT) {
            return std::nullopt;
        }
        PAINTSTRUCT paint;
        // BeginPaint also validates the update region; without it the window would stay due for
        // painting and WM_PAINT would keep coming.
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(Red);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    };
}

size_t ButtonDowns(HWND window) {
    return CountOf(WM_LBUTTONDOWN, window);
}

TEST_F(WindowRegion, PaintingStaysInsideTheRegion) {
    HWND top = TopLevel();
    HWND child = Child(top, 1, {10, 10, 70, 70});
    // Region coordinates count from the window's own corner, so this circle of radius 30 around
    // (30, 30) just fits the 60 by 60 child. The window owns the region from here on, so the test
    // does not delete it.
    ASSERT_EQ(SetWindowRgn(child, CreateEllipticRgn(0, 0, 60, 60), FALSE), 1);
    mvmessagepump::PumpPending();
    TestHandler() = PaintsRed(child);
    InvalidateRect(child, nullptr, FALSE);
    UpdateWindow(child);
    EXPECT_EQ(mvReadWindowPixel(child, {30, 30}), Red);
    // (30, 1) is 29 from the centre and so inside the circle, while (2, 2) is about 40 away and
    // outside it.
    EXPECT_EQ(mvReadWindowPixel(child, {30, 1}), Red);
    // The corners of the square lie outside the circle: the parent shows there.
    EXPECT_EQ(mvReadWindowPixel(child, {2, 2}), White);
    EXPECT_EQ(mvReadWindowPixel(child, {57, 57}), White);
    // A device context taken outside painting is clipped the same way.
    HDC dc = GetDC(child);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    RECT all{0, 0, 60, 60};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(child, dc);
    EXPECT_EQ(mvReadWindowPixel(child, {30, 30}), RGB(0, 0, 255));
    EXPECT_EQ(mvReadWindowPixel(child, {2, 2}), White);
}

TEST_F(WindowRegion, ParentPaintsWhereItsChildIsShapedAway) {
    HWND top = TopLevel(100, 100, 300, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = Child(top, 1, {10, 10, 70, 70});
    // In the parent's coordinates this region runs from (20, 20) to (60, 60). The parent's (15,
    // 15) is thus in the child's rectangle but outside its shape, and WS_CLIPCHILDREN leaves it to
    // the parent; (30, 30) is in the shape and stays unpainted.
    SetWindowRgn(child, CreateRectRgn(10, 10, 50, 50), FALSE);
    mvmessagepump::PumpPending();
    TestHandler() = PaintsRed(top);
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top);
    EXPECT_EQ(mvReadWindowPixel(top, {15, 15}), Red);
    EXPECT_EQ(mvReadWindowPixel(top, {30, 30}), White);
}

TEST_F(WindowRegion, MouseOutsideTheRegionGoesToTheWindowBeneath) {
    HWND top = TopLevel();
    HWND child = Child(top, 1, {10, 10, 70, 70});
    SetWindowRgn(child, CreateRectRgn(5, 5, 55, 55), FALSE);
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    mvuserinput::Click(child, {2, 2});
    mvmessagepump::PumpPending();
    EXPECT_EQ(ButtonDowns(child), 0u);
    EXPECT_EQ(ButtonDowns(top), 1u);
    // The child starts at (10, 10), so this is its point (2, 2), outside the region. With no child
    // there, the call returns the parent itself.
    EXPECT_EQ(ChildWindowFromPoint(top, {12, 12}), top);
    RecordedMessages().clear();
    // The left and top edges belong to a region, so (5, 5) is the first point that hits the child.
    mvuserinput::Click(child, {5, 5});
    mvmessagepump::PumpPending();
    EXPECT_EQ(ButtonDowns(child), 1u);
    EXPECT_EQ(ChildWindowFromPoint(top, {15, 15}), child);
}

TEST_F(WindowRegion, TopLevelWindowTakesNoClickOutsideItsRegion) {
    HWND top = TopLevel();
    SetWindowRgn(top, CreateRectRgn(10, 10, 100, 100), FALSE);
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    mvuserinput::Click(top, {150, 150});
    mvmessagepump::PumpPending();
    EXPECT_EQ(CountOf(WM_LBUTTONDOWN), 0u);
    // The record need not be cleared again: it held no button message, so the one counted below
    // comes from this click.
    mvuserinput::Click(top, {50, 50});
    mvmessagepump::PumpPending();
    EXPECT_EQ(ButtonDowns(top), 1u);
}

TEST_F(WindowRegion, WindowOwnsTheRegionOnlyAfterSuccess) {
    HWND top = TopLevel();
    HRGN kept = CreateRectRgn(1, 2, 30, 40);
    EXPECT_EQ(SetWindowRgn(nullptr, kept, FALSE), 0);
    RECT box;
    ASSERT_NE(GetRgnBox(kept, &box), ERROR); // a failed call leaves it to the caller
    ASSERT_EQ(SetWindowRgn(top, kept, FALSE), 1);
    EXPECT_EQ(GetRgnBox(kept, &box), ERROR); // now the window's
    // GetWindowRgn copies into a region that must already exist. The copy stays the test's own,
    // hence the DeleteObject at the end.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(top, copy), SIMPLEREGION);
    GetRgnBox(copy, &box);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.bottom, 40);
    // A null region gives the window its whole rectangle back.
    EXPECT_EQ(SetWindowRgn(top, nullptr, FALSE), 1);
    // ERROR here means that the window has no region set.
    EXPECT_EQ(GetWindowRgn(top, copy), ERROR);
    DeleteObject(copy);
}

TEST_F(WindowRegion, RedrawsOnlyWhenAsked) {
    HWND top = TopLevel();
    // Empties the queue of the first paint; an update still pending from creation would make the
    // check below fail.
    mvmessagepump::PumpPending();
    SetWindowRgn(top, CreateRectRgn(0, 0, 50, 50), FALSE);
    RECT pending;
    EXPECT_FALSE(GetUpdateRect(top, &pending, FALSE));
    SetWindowRgn(top, CreateRectRgn(0, 0, 60, 60), TRUE);
    EXPECT_TRUE(GetUpdateRect(top, &pending, FALSE));
}

} // namespace
