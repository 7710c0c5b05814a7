// The rectangle tracker: which handles show and where, what a point hits,
// the cursors, its drawing, and the modal move and resize driven by the
// mouse messages queued for it.
#include "objects2d/calculus/TRectTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/display/mvwindowimage.h"
#include "platform/owl/TDC.h"
#include "platform/win/mvcursorrecord.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// With this style the handles lie outside the rectangle, so hit points and pixels in the tests sit
// just beyond its edges, such as 97 for a left side at 100.
constexpr int ImageStyle =
    TRectTracker::SOLID_LINE | TRectTracker::HATCHED_BORDER | TRectTracker::RESIZE_OUTSIDE;
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// Counts the pixels the outline leaves on the window after each drawing.
class mvcountingtracker : public TRectTracker {
public:
    mvcountingtracker(const TRect& rect, int style, HWND window)
        : TRectTracker(rect, style), window_(window) {}
    // The window is read back after the base class has drawn, so a drawing that erases the outline
    // is counted too and gives a low number.
    void DrawOutline(const TRect& outline, HWND clipWindow, HDC dc, HWND window) override {
        TRectTracker::DrawOutline(outline, clipWindow, dc, window);
        int drawn = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                drawn += mvReadWindowPixel(window_, POINT{x, y}) != RGB(255, 255, 255) ? 1 : 0;
            }
        }
        // The highest count is kept because the last one says nothing: once the outline is erased
        // it falls back.
        mostDrawn = std::max(mostDrawn, drawn);
    }
    int mostDrawn = 0;

private:
    HWND window_;
};

// Gives each test a white window whose 400 by 300 size the pixel scans repeat as constants; a
// change of size or background must be made there too.
class RectTracker : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        window_ = TopLevel(0, 0, 400, 300);
        // Messages left from creating the window are handled first, so that a late repaint does
        // not cover the white.
        mvmessagepump::PumpPending();
        Paint(White);
    }
    void Paint(COLORREF colour) {
        HDC dc = GetDC(window_);
        RECT all{0, 0, 400, 300};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(window_, dc);
    }
    COLORREF Pixel(int x, int y) const { return mvReadWindowPixel(window_, POINT{x, y}); }
    // Track runs its own message loop and returns only when the drag ends, so a test posts the
    // whole drag, in client coordinates, before calling it. For a key message wParam holds the
    // key.
    void Queue(UINT message, int x, int y, WPARAM wParam = 0) {
        PostMessageW(window_, message, wParam, MAKELPARAM(x, y));
    }
    // Nothing is left drawn on the window.
    void ExpectWhite() const {
        int drawn = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                drawn += Pixel(x, y) != White ? 1 : 0;
            }
        }
        EXPECT_EQ(drawn, 0);
    }
    // Gives 0 when the current cursor has no record, which matches none of the expected ids.
    int ShownCursorId() const {
        const mvcursorrecord* record = mvcursorrecord::Find(GetCursor());
        return record != nullptr ? record->id : 0;
    }

    HWND window_ = nullptr;
};

// Handles are 4 pixels here, and a side must be longer than 3 * 4 + 4 = 16 to show its middle one:
// a width of 16 hides bits 4 and 6, while 17 shows them. Bits 0 to 3 are the corners.
TEST_F(RectTracker, MiddleHandlesShowOnlyOnLongEnoughSides) {
    TRectTracker tracker(TRect(10, 10, 10 + 3 * 4 + 4, 100), ImageStyle);
    ASSERT_EQ(tracker.handleSize, 4);
    EXPECT_EQ(tracker.VisibleHandles(), 0x0Fu | 1u << 5 | 1u << 7) << "no top and bottom middles";
    tracker.rect = TRect(10, 10, 10 + 3 * 4 + 5, 10 + 3 * 4 + 4);
    EXPECT_EQ(tracker.VisibleHandles(), 0x0Fu | 1u << 4 | 1u << 6);
    tracker.rect = TRect(10, 10, 210, 110);
    EXPECT_EQ(tracker.VisibleHandles(), 0xFFu);
}

// Corners count clockwise from the top left as 0 to 3, the middles from the top as 4 to 7; 8 is
// the rest of the outer rectangle, hatching included, and -1 a miss.
TEST_F(RectTracker, HandlesOutsideAreFoundAroundTheCorners) {
    TRectTracker tracker(TRect(100, 100, 300, 200), ImageStyle);
    // The border is one pixel out, the handles and hatching three more.
    EXPECT_EQ(tracker.OuterRect(), TRect(96, 96, 304, 204));
    EXPECT_EQ(tracker.HandleBox(0), TRect(96, 96, 100, 100));
    EXPECT_EQ(tracker.HandleBox(2), TRect(300, 200, 304, 204));
    EXPECT_EQ(tracker.HandleBox(4), TRect(198, 96, 202, 100));
    struct {
        TPoint point;
        int handle;
    } cases[] = {
        {{97, 97}, 0},   {{302, 97}, 1}, {{303, 203}, 2}, {{97, 202}, 3}, {{200, 97}, 4},  {{302, 150}, 5},
        {{200, 202}, 6}, {{97, 150}, 7}, {{150, 150}, 8}, {{150, 98}, 8}, {{95, 150}, -1}, {{150, 205}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tracker.FindHandle(c.point), c.handle) << c.point.x << ", " << c.point.y;
    }
    // Inverted, the rectangle's own bottom-right corner lies at the top left.
    tracker.rect = TRect(300, 200, 100, 100);
    // FindHandle answers with the rectangle's own handle, here its bottom right, 2;
    // NormalizeHandle turns that into the place where it is seen, the top left, 0.
    EXPECT_EQ(tracker.FindHandle(TPoint(97, 97)), 2);
    EXPECT_EQ(tracker.NormalizeHandle(2), 0);
    EXPECT_EQ(tracker.NormalizeHandle(8), 8);
}

// Opposite corners share a cursor. The hatching at (150, 98) has a different one from the inside,
// although FindHandle gives 8 for both.
TEST_F(RectTracker, CursorsFollowTheHandles) {
    TRectTracker tracker(TRect(100, 100, 300, 200), ImageStyle);
    struct {
        POINT at;
        int cursor;
    } cases[] = {
        {{97, 97}, 24025},   {{302, 97}, 24026},  {{303, 203}, 24025}, {{200, 97}, 24027},
        {{302, 150}, 24028}, {{150, 150}, 24029}, {{150, 98}, 24030},
    };
    for (const auto& c : cases) {
        // The mouse position is set in screen coordinates, while the cases are in the window's
        // own.
        POINT screen = c.at;
        ClientToScreen(window_, &screen);
        SetCursorPos(screen.x, screen.y);
        EXPECT_EQ(tracker.SetCursor(window_, HTCLIENT), 1);
        EXPECT_EQ(ShownCursorId(), c.cursor) << c.at.x << ", " << c.at.y;
    }
    EXPECT_EQ(tracker.SetCursor(window_, HTCAPTION), 0);
    POINT away{20, 20};
    ClientToScreen(window_, &away);
    SetCursorPos(away.x, away.y);
    EXPECT_EQ(tracker.SetCursor(window_, HTCLIENT), 0);
}

TEST_F(RectTracker, DrawsBorderHatchingAndHandles) {
    TRectTracker tracker(TRect(100, 100, 300, 200), ImageStyle);
    HDC handle = GetDC(window_);
    {
        // The block ends the wrapper's life before the handle it was given is released.
        TDC dc(handle);
        tracker.Draw(dc);
    }
    ReleaseDC(window_, handle);
    EXPECT_EQ(Pixel(97, 97), Black) << "a corner handle";
    EXPECT_EQ(Pixel(150, 99), Black) << "the border";
    EXPECT_EQ(Pixel(150, 150), White) << "inside";
    // The hatched strip inverts along its diagonals and leaves the rest.
    int dark = 0;
    int light = 0;
    // This stretch of the top strip lies between the corner handle, which ends at 100, and the
    // middle one, which starts at 198, so only hatching is sampled.
    for (int x = 120; x < 180; ++x) {
        (Pixel(x, 97) == Black ? dark : light) += 1;
    }
    EXPECT_GT(dark, 5);
    EXPECT_GT(light, 5);
}

// The press at (302, 202) is 2 pixels off the corner and that offset is kept, so the last mouse
// position (352, 230) puts the corner at (350, 228). The height of 128 then sets the width at the
// ratio of 2: 256, hence a right side of 356 rather than 350.
TEST_F(RectTracker, TheBottomRightHandleKeepsTheAspectRatio) {
    mvcountingtracker tracker(TRect(100, 100, 300, 200), ImageStyle, window_);
    Queue(WM_MOUSEMOVE, 330, 240, MK_LBUTTON);
    Queue(WM_MOUSEMOVE, 352, 230, MK_LBUTTON);
    Queue(WM_LBUTTONUP, 352, 230);
    EXPECT_EQ(tracker.Track(window_, 302, 202), 1);
    EXPECT_EQ(tracker.rect, TRect(100, 100, 356, 228));
    EXPECT_EQ(GetCapture(), nullptr);
    // The outlines drawn while tracking (a halftone frame three pixels
    // thick, some 2,500 pixels of which half invert) are gone.
    EXPECT_GT(tracker.mostDrawn, 1000);
    ExpectWhite();
}

// The mouse goes from (150, 150) to (160, 170), so both corners shift by 10 and 20.
TEST_F(RectTracker, MovingKeepsTheSizeAndEscapeRestores) {
    TRectTracker tracker(TRect(100, 100, 300, 200), ImageStyle);
    Queue(WM_MOUSEMOVE, 160, 170, MK_LBUTTON);
    Queue(WM_LBUTTONUP, 160, 170);
    EXPECT_EQ(tracker.Track(window_, 150, 150), 1);
    EXPECT_EQ(tracker.rect, TRect(110, 120, 310, 220));

    Queue(WM_MOUSEMOVE, 250, 250, MK_LBUTTON);
    // Escape ends the drag without a button release; Track returns 0 and the move to (250, 250) is
    // dropped.
    Queue(WM_KEYDOWN, 0, 0, VK_ESCAPE);
    EXPECT_EQ(tracker.Track(window_, 150, 150), 0);
    EXPECT_EQ(tracker.rect, TRect(110, 120, 310, 220));
    ExpectWhite();
    // A press that hits nothing, or with the mouse captured elsewhere, tracks nothing.
    EXPECT_EQ(tracker.Track(window_, 20, 20), 0);
    // The point pressed next lies inside the rectangle, so the capture alone makes Track refuse,
    // even though the capturing window is the tracked one.
    SetCapture(window_);
    EXPECT_EQ(tracker.Track(window_, 150, 150), 0);
    ReleaseCapture();
}

TEST_F(RectTracker, AResizeStopsAtTheMinimumSize) {
    TRectTracker tracker(TRect(100, 100, 300, 200), TRectTracker::SOLID_LINE | TRectTracker::RESIZE_INSIDE);
    TRect pulled(100, 100, 103, 200);
    // The width of 3 grows to 8 by moving the right side, the one this handle drags; the left side
    // stays at 100.
    tracker.ConstrainRect(5, pulled); // the right middle
    EXPECT_EQ(pulled, TRect(100, 100, 108, 200));
    // With inverting allowed a rectangle pulled past its edge stays inverted.
    Queue(WM_MOUSEMOVE, 50, 150, MK_LBUTTON);
    Queue(WM_LBUTTONUP, 50, 150);
    // Pressed 2 pixels inside the right side, so the mouse at 50 puts that side at 52, left of the
    // left side at 100. The final true allows this, and the rectangle is not normalized
    // afterwards.
    EXPECT_EQ(tracker.Track(window_, 298, 150, true), 1);
    EXPECT_EQ(tracker.rect, TRect(100, 100, 52, 200));
}

} // namespace
