/*
 * Draws a rectangle with its border, hatching and resize handles, and runs the mouse loop that
 * moves or resizes it. Track asks FindHandle what was pressed, gets pointers to the moving edges
 * from MovingEdges, writes the mouse position through them, lets ConstrainRect correct the result
 * and shows it with DrawOutline. The outline is inverted on the screen, so DrawOutline depends on
 * the outline it recorded last and on the two erase flags that Track sets beforehand. Handle
 * numbers name the edges as stored, even when the rectangle is inverted; HandleBox and
 * NormalizeHandle turn them into places on the screen.
 */
#include "objects2d/calculus/TRectTracker.h"

#include <algorithm>
#include <cstdlib>

#include "platform/owl/TDC.h"
#include "platform/win/registry.h"
#include "platform/win/resource.h"
#include "platform/win/wingdiblend.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"

namespace {

constexpr int CornerCount = 4;
constexpr int HandleCount = 8;
// Inverts the destination where the pattern is 0 (the hatch's gaps).
constexpr DWORD InvertedPatternCopy = 0x000F0001;

enum class mvedge : uint8_t { Left, Right, Top, Bottom };

// Each handle: the edges it sits on, whether it is centred on x or y,
// whether its box lies inward of the edge (-1 for the right and bottom
// edges), and the handles that take its place when the rectangle is
// inverted in x or in y.
struct mvhandleinfo {
    mvedge x;
    mvedge y;
    bool centredX;
    bool centredY;
    int inwardX;
    int inwardY;
    int invertedX;
    int invertedY;
};

// Indexed by handle number, so the order is fixed, and the corners come first because
// ConstrainRect tells them by handle < CornerCount. Applying both swaps gives the opposite corner:
// 0 goes to 1 in x, then 1 goes to 2 in y.
constexpr mvhandleinfo Handles[HandleCount] = {
    {mvedge::Left, mvedge::Top, false, false, 0, 0, 1, 3},       // top-left
    {mvedge::Right, mvedge::Top, false, false, -1, 0, 0, 2},     // top-right
    {mvedge::Right, mvedge::Bottom, false, false, -1, -1, 3, 1}, // bottom-right
    {mvedge::Left, mvedge::Bottom, false, false, 0, -1, 2, 0},   // bottom-left
    {mvedge::Left, mvedge::Top, true, false, 0, 0, 4, 6},        // top middle
    {mvedge::Right, mvedge::Top, false, true, -1, 0, 7, 5},      // right middle
    {mvedge::Left, mvedge::Bottom, true, false, 0, -1, 6, 4},    // bottom middle
    {mvedge::Left, mvedge::Top, false, true, 0, 0, 5, 7},        // left middle
};

LONG EdgeValue(const RECT& rect, mvedge edge) {
    switch (edge) {
    case mvedge::Left:
        return rect.left;
    case mvedge::Right:
        return rect.right;
    case mvedge::Top:
        return rect.top;
    default:
        return rect.bottom;
    }
}

LONG* EdgeOf(RECT& rect, mvedge edge) {
    switch (edge) {
    case mvedge::Left:
        return &rect.left;
    case mvedge::Right:
        return &rect.right;
    case mvedge::Top:
        return &rect.top;
    default:
        return &rect.bottom;
    }
}

// A pattern brush of a monochrome 8 x 8 bitmap given as 16-bit rows.
HBRUSH MakePatternBrush(const WORD (&rows)[8]) {
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = bitmap != nullptr ? CreatePatternBrush(bitmap) : nullptr;
    // The brush keeps its own copy of the pattern, so the bitmap can go at once.
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
    return brush;
}

// The objects every tracker shares, made with the first one.
struct mvtrackerresources {
    HBRUSH hatch = nullptr;
    HBRUSH halftone = nullptr;
    HPEN dotted = nullptr;
    HCURSOR cursors[10] = {};
    int handleSize = TRectTracker::DefaultHandleSize;

    mvtrackerresources() {
        static constexpr WORD HatchRows[8] = {0x1111, 0x2222, 0x4444, 0x8888, 0x1111, 0x2222, 0x4444, 0x8888};
        static constexpr WORD HalftoneRows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA,
                                                 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        hatch = MakePatternBrush(HatchRows);
        halftone = MakePatternBrush(HalftoneRows);
        dotted = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
        // Handles 0 and 2 share a cursor, 1 and 3, 4 and 6, 5 and 7.
        static constexpr int CursorOffsets[10] = {0, 1, 0, 1, 2, 3, 2, 3, 4, 5};
        for (int i = 0; i < 10; ++i) {
            cursors[i] = LoadCursorW(
                GetLanguageModule(),
                MAKEINTRESOURCEW(static_cast<WORD>(TRectTracker::FirstCursorId + CursorOffsets[i])));
        }
        handleSize = static_cast<int>(
            GetProfileIntW(u"windows", u"oleinplaceborderwidth", TRectTracker::DefaultHandleSize));
    }
};

const mvtrackerresources& Resources() {
    static const mvtrackerresources resources;
    return resources;
}

// The frame of the rectangle that is `size` thick (empty for size 0).
HRGN FrameRegion(const TRect& rect, const TSize& size) {
    HRGN outside = CreateRectRgnIndirect(&rect);
    TRect inner = rect.InflatedBy(-size.cx, -size.cy);
    inner = inner & rect;
    HRGN inside = CreateRectRgnIndirect(&inner);
    // CombineRgn needs an existing region as its target, hence the empty one. XOR leaves the band
    // between the two rectangles: 100 x 50 with size 1 gives a one-pixel frame round 98 x 48. With
    // size 0 both are equal and nothing is left. The caller deletes the result.
    HRGN frame = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(frame, outside, inside, RGN_XOR);
    DeleteObject(outside);
    DeleteObject(inside);
    return frame;
}

} // namespace

// Construction

TRectTracker::TRectTracker() {
    handleSize = SharedHandleSize();
    minimumSize = TSize(2 * handleSize, 2 * handleSize);
}

TRectTracker::TRectTracker(const TRect& rect, int style) : TRectTracker() {
    this->rect = rect;
    this->style = style;
}

int TRectTracker::SharedHandleSize() {
    return Resources().handleSize;
}

// Virtual operations

// Only the part of the frame that differs from the last one is inverted,
// so that an unchanged part is not drawn twice.
void TRectTracker::DrawOutline(const TRect& outline, HWND clipWindow, HDC dc, HWND window) {
    TRect drawn = outline.Normalized();
    if (clipWindow != nullptr) {
        POINT corners[2] = {{drawn.left, drawn.top}, {drawn.right, drawn.bottom}};
        for (POINT& corner : corners) {
            ClientToScreen(window, &corner);
            ScreenToClient(clipWindow, &corner);
        }
        drawn = TRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    TSize size(0, 0);
    // On the final erase the size stays 0, so the new frame is empty and the XOR below leaves just
    // the last frame, whose second inversion takes it off the screen.
    if (finalErase_ == 0) {
        if ((style & HATCHED_BORDER) != 0) {
            const int thickness = std::max(HandleExtent(&drawn) - 1, 1);
            size = TSize(thickness, thickness);
            drawn.Inflate(thickness, thickness);
        } else {
            size = TSize(1, 1);
        }
    }
    // An erase that is not final draws nothing: the old outline stays on the screen and is
    // recorded below, and the next call inverts only the difference from it.
    if (finalErase_ != 0 || erasing_ == 0) {
        HRGN update = FrameRegion(drawn, size);
        HRGN last = FrameRegion(lastOutline_, lastOutlineSize_);
        CombineRgn(update, update, last, RGN_XOR);
        DeleteObject(last);
        const int saved = SaveDC(dc);
        SelectClipRgn(dc, update);
        RECT box;
        GetClipBox(dc, &box);
        SelectObject(dc, Resources().halftone);
        PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
        RestoreDC(dc, saved);
        DeleteObject(update);
    }
    lastOutline_ = drawn;
    lastOutlineSize_ = size;
}

// A side shorter than the minimum is put at the minimum from the fixed
// edge, on the side the rectangle lies when it may be inverted.
void TRectTracker::ConstrainRect(int handle, TRect& target) {
    if (handle < 0 || handle >= HandleCount) {
        return;
    }
    const mvhandleinfo& info = Handles[handle];
    // Works on one axis through references into target. With a minimum of 8 and the right edge at
    // 100, a left edge dragged to 97 goes back to 92. Dragged to 103 it goes to 108 if inverting
    // is allowed, else to 92, since a negative size then counts as too short.
    const auto hold = [this](LONG& low, LONG& high, bool movesLow, int minimum) {
        const LONG size = high - low;
        const LONG length = allowInvert_ != 0 ? std::abs(size) : size;
        if (length >= minimum) {
            return;
        }
        const int sign = allowInvert_ != 0 && size < 0 ? -1 : 1;
        if (movesLow) {
            low = high - sign * minimum;
        } else {
            high = low + sign * minimum;
        }
    };
    if (!info.centredX) {
        hold(target.left, target.right, info.x == mvedge::Left, minimumSize.cx);
    }
    if (!info.centredY) {
        hold(target.top, target.bottom, info.y == mvedge::Top, minimumSize.cy);
    }
    // A corner takes its width from the height alone, and the vertical edge opposite the handle
    // stays put. A rectangle that began as 150 x 100 has the ratio 1.5, so a height of 50 gives a
    // width of 75.
    if (handle < CornerCount) {
        const LONG width = static_cast<LONG>(target.Height() * aspectRatio_ + 0.5);
        if (info.x == mvedge::Left) {
            target.left = target.right - width;
        } else {
            target.right = target.left + width;
        }
    }
}

void TRectTracker::RectChanged(const TRect&) {}

unsigned TRectTracker::VisibleHandles() const {
    unsigned visible = 0x0F;
    // A middle handle shows only if the side leaves 5 pixels beyond three handles: with handles of
    // 4, from 17 pixels on.
    if (std::abs(rect.Width()) - 3 * handleSize >= 5) {
        visible |= 1u << 4 | 1u << 6;
    }
    if (std::abs(rect.Height()) - 3 * handleSize >= 5) {
        visible |= 1u << 5 | 1u << 7;
    }
    return visible;
}

// Inside handles shrink to half the shorter side when two would not fit along it: with handles of
// 4, a side of 6 gives 3. Outside handles keep their full size.
int TRectTracker::HandleExtent(const TRect* of) const {
    if (HasOutsideHandles()) {
        return handleSize;
    }
    const TRect& measured = of != nullptr ? *of : rect;
    const int smaller = std::min(std::abs(measured.Width()), std::abs(measured.Height()));
    return smaller < 2 * handleSize ? smaller / 2 : handleSize;
}

// Other operations

void TRectTracker::Draw(TDC& tdc) const {
    const mvtrackerresources& shared = Resources();
    HDC dc = tdc.GetHDC();
    const int saved = SaveDC(dc);
    // rect is in device pixels, so the caller's mapping mode and origins must not apply here.
    // RestoreDC brings them back and deselects the shared objects.
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    // The border lies one pixel outside the rectangle; the hatching keeps off it.
    TRect r = rect.Normalized();
    if (HasBorder()) {
        SelectObject(dc, (style & DOTTED_LINE) != 0 ? reinterpret_cast<HGDIOBJ>(shared.dotted)
                                                    : GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetROP2(dc, R2_COPYPEN);
        r.Inflate(1, 1);
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
    if ((style & HATCH_INSIDE) != 0) {
        UnrealizeObject(shared.hatch);
        SelectObject(dc, GetStockObject(NULL_PEN));
        SelectObject(dc, shared.hatch);
        SetBkMode(dc, TRANSPARENT);
        SetROP2(dc, R2_MASKNOTPEN);
        Rectangle(dc, r.left + 1, r.top + 1, r.right, r.bottom);
    }
    if ((style & HATCHED_BORDER) != 0) {
        UnrealizeObject(shared.hatch);
        SelectObject(dc, shared.hatch);
        SetBkMode(dc, OPAQUE);
        const TRect outer = OuterRect();
        // The top and bottom strips take the whole outer width, the side strips only the height
        // between them, so the four meet at the corners without overlapping.
        PatBlt(dc, outer.left, outer.top, outer.Width(), r.top - outer.top, InvertedPatternCopy);
        PatBlt(dc, outer.left, r.bottom, outer.Width(), outer.bottom - r.bottom, InvertedPatternCopy);
        PatBlt(dc, outer.left, r.top, r.left - outer.left, r.Height(), InvertedPatternCopy);
        PatBlt(dc, r.right, r.top, outer.right - r.right, r.Height(), InvertedPatternCopy);
    }
    if ((style & (RESIZE_INSIDE | RESIZE_OUTSIDE)) != 0) {
        const unsigned visible = VisibleHandles();
        for (int i = 0; i < HandleCount; ++i) {
            if ((visible & (1u << i)) != 0) {
                const TRect box = HandleBox(i);
                FillRect(dc, &box, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
        }
    }
    RestoreDC(dc, saved);
}

int TRectTracker::SetCursor(HWND window, UINT hitTest) const {
    if (hitTest != static_cast<UINT>(HTCLIENT)) {
        return 0;
    }
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    int handle = FindHandle(point);
    if (handle < 0) {
        return 0;
    }
    // FindHandle answers by stored edges, but the cursor must suit the place on the screen: with
    // left and right swapped, handle 0 lies at the top right and takes the cursor of handle 1.
    handle = NormalizeHandle(handle);
    // FindHandle gives HIT_MIDDLE for the hatched border too; only the position tells them apart.
    if (handle == HIT_MIDDLE && !rect.Normalized().Contains(point) && (style & HATCHED_BORDER) != 0) {
        handle = HIT_BORDER;
    }
    ::SetCursor(Resources().cursors[handle]);
    return 1;
}

int TRectTracker::Track(HWND window, int x, int y, bool allowInvert, HWND clipWindow) {
    const int handle = FindHandle(TPoint(x, y));
    if (handle < 0) {
        return 0;
    }
    allowInvert_ = allowInvert ? 1 : 0;
    if (GetCapture() != nullptr) {
        return 0;
    }
    const TRect saved = rect;
    SetCapture(window);
    // Pending paints are done before the first outline, as painting over an inverted outline would
    // make its later inversion leave marks.
    UpdateWindow(window);
    if (clipWindow != nullptr) {
        UpdateWindow(clipWindow);
    }
    LONG* xEdge = nullptr;
    LONG* yEdge = nullptr;
    MovingEdges(handle, xEdge, yEdge);
    // Keeps the distance from the press to the edge, so that the edge does not jump: pressed at 98
    // with the right edge at 100, the offset is -2, and a mouse at 120 puts the edge at 122.
    const int offsetX = xEdge != nullptr ? x - *xEdge : 0;
    const int offsetY = yEdge != nullptr ? y - *yEdge : 0;
    const int width = rect.Width();
    const int height = rect.Height();
    aspectRatio_ = height != 0 ? static_cast<double>(width) / height : 1.0;
    HWND drawWindow = clipWindow != nullptr ? clipWindow : window;
    HDC dc = GetDC(drawWindow);
    // With an empty last outline, the first DrawOutline inverts the whole frame.
    lastOutline_ = TRect();
    lastOutlineSize_ = TSize(0, 0);
    erasing_ = finalErase_ = 0;
    bool moved = false;
    MSG message;
    for (;;) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            // Posted again so that the outer message loop also sees the quit.
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
            }
            break;
        }
        if (GetCapture() != window) {
            break;
        }
        const UINT code = message.message;
        if (code == WM_MOUSEMOVE || code == WM_LBUTTONUP) {
            const TRect before = rect;
            if (xEdge != nullptr) {
                *xEdge = GET_X_LPARAM(message.lParam) - offsetX;
            }
            if (yEdge != nullptr) {
                *yEdge = GET_Y_LPARAM(message.lParam) - offsetY;
            }
            if (handle == HIT_MIDDLE) {
                rect.right = rect.left + width;
                rect.bottom = rect.top + height;
            }
            ConstrainRect(handle, rect);
            finalErase_ = code == WM_LBUTTONUP ? 1 : 0;
            const bool changed = !(before == rect);
            if (changed || finalErase_ != 0) {
                // No outline is on the screen before the first change. On a release finalErase_ is
                // already set, so this call removes the outline; on a mouse move it only records
                // the old one.
                if (moved) {
                    erasing_ = 1;
                    DrawOutline(before, clipWindow, dc, window);
                }
                RectChanged(before);
                // A release alone does not count as movement: without an earlier mouse move that
                // changed something, the rectangle is put back after the loop.
                moved = moved || code != WM_LBUTTONUP;
            }
            if (finalErase_ != 0) {
                break;
            }
            if (changed) {
                erasing_ = 0;
                DrawOutline(rect, clipWindow, dc, window);
            }
        } else if ((code == WM_KEYDOWN && message.wParam == VK_ESCAPE) || code == WM_RBUTTONDOWN) {
            if (moved) {
                erasing_ = finalErase_ = 1;
                DrawOutline(rect, clipWindow, dc, window);
            }
            rect = saved;
            break;
        } else if (code != WM_KEYDOWN) {
            // Paints, timers and the like still reach their windows during the drag; keys other
            // than Esc are dropped.
            DispatchMessageW(&message);
        }
    }
    ReleaseDC(drawWindow, dc);
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    if (!moved) {
        rect = saved;
    }
    return saved == rect ? 0 : 1;
}

int TRectTracker::FindHandle(const TPoint& point) const {
    if (!OuterRect().Contains(point)) {
        return HIT_NOTHING;
    }
    const unsigned visible = VisibleHandles();
    // Handles are tried before the inside, which they may cover, and corners before middles; the
    // first hit wins.
    for (int i = 0; i < HandleCount; ++i) {
        if ((visible & (1u << i)) != 0 && HandleBox(i).Contains(point)) {
            return i;
        }
    }
    // With a hatched border the whole outer area moves the rectangle. Otherwise only the rectangle
    // and one pixel round it do, so the gaps between outside handles hit nothing.
    if ((style & HATCHED_BORDER) != 0 || rect.Normalized().InflatedBy(1, 1).Contains(point)) {
        return HIT_MIDDLE;
    }
    return HIT_NOTHING;
}

TRect TRectTracker::OuterRect() const {
    TRect outer = rect.Normalized();
    // Must reach as far as HandleBox does, since FindHandle rejects points beyond it. Outside
    // handles of 4 with a border give 3 + 1 = 4, the same 1 and 3 by which HandleBox inflates its
    // box.
    int grow = HasOutsideHandles() || (style & HATCHED_BORDER) != 0 ? HandleExtent() - 1 : 0;
    grow += HasBorder() ? 1 : 0;
    return outer.InflatedBy(grow, grow);
}

TRect TRectTracker::HandleBox(int handle) const {
    TRect box = rect.Normalized();
    if (HasBorder()) {
        box.Inflate(1, 1);
    }
    if (handle >= 0 && handle < HandleCount) {
        // The box lies on the normalised rectangle, so the handle is swapped for its mirror image:
        // with left at 100 and right at 50, handle 0 gets the box at 100, where its edge is.
        if (rect.Width() < 0) {
            handle = Handles[handle].invertedX;
        }
        if (rect.Height() < 0) {
            handle = Handles[handle].invertedY;
        }
    }
    if (handle < 0 || handle >= HandleCount) {
        return TRect();
    }
    const int extent = HandleExtent();
    if (HasOutsideHandles()) {
        box.Inflate(extent - 1, extent - 1);
    }
    const mvhandleinfo& info = Handles[handle];
    // For a box from 0 to 100 and handles of 4, a left handle starts at 0, a right one at 100 - 4
    // = 96 and a centred one at (100 - 4) / 2 = 48.
    const int left =
        EdgeValue(box, info.x) + extent * info.inwardX + (info.centredX ? (box.Width() - extent) / 2 : 0);
    const int top =
        EdgeValue(box, info.y) + extent * info.inwardY + (info.centredY ? (box.Height() - extent) / 2 : 0);
    return TRect(left, top, left + extent, top + extent);
}

int TRectTracker::NormalizeHandle(int handle) const {
    if (handle < 0 || handle >= HandleCount) {
        return handle;
    }
    if (rect.Width() < 0) {
        handle = Handles[handle].invertedX;
    }
    if (rect.Height() < 0) {
        handle = Handles[handle].invertedY;
    }
    return handle;
}

// Helpers

// The move takes the left and top edges (the others follow at the same size).
void TRectTracker::MovingEdges(int handle, LONG*& x, LONG*& y) {
    if (handle == HIT_MIDDLE) {
        x = &rect.left;
        y = &rect.top;
        return;
    }
    // The handle must be 0 to 7 here; Track has already turned HIT_NOTHING away.
    const mvhandleinfo& info = Handles[handle];
    x = info.centredX ? nullptr : EdgeOf(rect, info.x);
    y = info.centredY ? nullptr : EdgeOf(rect, info.y);
}
