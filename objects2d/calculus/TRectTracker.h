// TRectTracker: a rectangle on a window with a border and up to eight
// square resize handles. It tells which handle a point is over, sets the
// matching resize cursor, and runs a modal mouse loop in which the user
// moves the rectangle or drags a handle while an inverted outline follows
// the mouse. The image object moves and resizes its picture with one. All
// coordinates are device pixels of the window's client area.
//
// Handles: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top
// middle, 5 right middle, 6 bottom middle, 7 left middle; 8 inside, -1
// outside (9 picks the cursor of the hatched border). The rectangle may be
// inverted (right < left, bottom < top); handles are then found by their
// place on the normalised rectangle.
//
// The shared brushes, pen and cursors are made with the first tracker and
// kept for the process.
#pragma once

#include <cstdint>

#include "platform/owl/TRect.h"
#include "platform/win/windef.h"

class TDC;

class TRectTracker {
public:
    // Style bits.
    enum : int32_t {
        SOLID_LINE = 1,
        DOTTED_LINE = 2,
        HATCHED_BORDER = 4,
        RESIZE_INSIDE = 8,
        RESIZE_OUTSIDE = 16,
        HATCH_INSIDE = 32,
    };
    enum : int { HIT_NOTHING = -1, HIT_MIDDLE = 8, HIT_BORDER = 9 };
    // The cursors of handles 0 to 9 come from these resources.
    static constexpr int FirstCursorId = 24025;
    static constexpr int DefaultHandleSize = 4;

    TRectTracker();
    TRectTracker(const TRect& rect, int style);
    virtual ~TRectTracker() = default;

    // Virtual operations, in slot order.
    // Inverts the frame of the rectangle on the context against the
    // outline drawn last (clip window: the rectangle is converted to its
    // client coordinates).
    virtual void DrawOutline(const TRect& rect, HWND clipWindow, HDC dc, HWND window);
    // Holds a resize to the minimum size and the corners to the aspect
    // ratio taken when tracking began; nothing for the move (handle 8).
    virtual void ConstrainRect(int handle, TRect& rect);
    // After each change while tracking, with the rectangle before it.
    virtual void RectChanged(const TRect& oldRect);
    // Bits 0 to 7 for the handles that show.
    virtual unsigned VisibleHandles() const;
    // The side of a handle for the rectangle (null: the tracker's own).
    virtual int HandleExtent(const TRect* rect = nullptr) const;

    // Border, hatching and handles.
    void Draw(TDC& dc) const;
    // For WM_SETCURSOR's hit code: 1 when a cursor was set.
    int SetCursor(HWND window, UINT hitTest) const;
    // The modal move or resize from a press at (x, y): 1 when the
    // rectangle changed; 0 when the point hits nothing, the mouse is
    // captured elsewhere, the user cancels (Esc, right button) or nothing
    // changed.
    int Track(HWND window, int x, int y, bool allowInvert = false, HWND clipWindow = nullptr);

    int FindHandle(const TPoint& point) const;
    TRect OuterRect() const;
    TRect HandleBox(int handle) const;
    int NormalizeHandle(int handle) const;

    TRect rect;
    int32_t style = SOLID_LINE;
    TSize minimumSize;
    int32_t handleSize = DefaultHandleSize;

    // The size of handles every tracker takes: the user profile's
    // "oleinplaceborderwidth" of section "windows", else 4.
    static int SharedHandleSize();

private:
    bool HasBorder() const { return (style & (SOLID_LINE | DOTTED_LINE)) != 0; }
    bool HasOutsideHandles() const { return (style & RESIZE_OUTSIDE) != 0; }
    // Where the edges that a handle moves are: the x edge and the y edge
    // (null when the handle is centred on that axis).
    void MovingEdges(int handle, LONG*& x, LONG*& y);

    int32_t allowInvert_ = 0;
    TRect lastOutline_;
    TSize lastOutlineSize_;
    int32_t erasing_ = 0;
    int32_t finalErase_ = 0;
    double aspectRatio_ = 1.0;
};
