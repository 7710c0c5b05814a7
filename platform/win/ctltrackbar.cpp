// The "msctls_trackbar32" class: a thumb on a channel between a minimum and
// a maximum (0 and 100 at first), horizontal or vertical (TBS_VERT), tick
// marks below, above or on both sides (TBS_BOTTOM, TBS_TOP, TBS_BOTH; every
// TBM_SETTICFREQ step with TBS_AUTOTICKS, at the ends and at TBM_SETTIC
// positions, none with TBS_NOTICKS). The thumb is dragged (TB_THUMBTRACK,
// then TB_THUMBPOSITION), a press beside it pages towards the press and
// repeats while held, the arrow keys step a line, Page Up and Page Down a
// page, Home and End go to the ends; every change is reported to the parent
// as WM_HSCROLL (WM_VSCROLL when vertical) with the track bar's handle, and
// TB_ENDTRACK ends each press and key. The page is a fifth of the range
// until TBM_SETPAGESIZE sets one.
//
// MVTBM_SETTHUMBBITMAP draws the thumb from a bitmap.
//
// Not here: selection ranges (TBS_ENABLESELRANGE), buddies, tool tips,
// custom draw, reversed ranges, the mouse wheel.
#include <algorithm>
#include <vector>

#include "platform/win/ctlshared.h"
#include "platform/win/mvtrackbarthumb.h"

namespace {

// The odd length gives the thumb a middle pixel: centred at 100 it covers pixels 95 to 105, five
// on either side.
constexpr int ThumbLength = 11;
// The wished-for size across the channel; Layout cuts it down when the window is too shallow for
// thumb and ticks.
constexpr int ThumbThickness = 20;
constexpr int ChannelThickness = 4;
constexpr int TickLength = 3;
constexpr int TickGap = 2;

// minimum <= maximum and position between them hold after SetRange, MoveTo and TBM_SETPOS, and the
// geometry relies on it. ButtonDown starts either dragging or paging, and ButtonUp clears both.
struct mvtrackbarstate : mvcontrolstate {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    int lineSize = 1;
    // A fifth of the initial range 0 to 100, the value SetRange would work out for it.
    int pageSize = 20;
    // Set by TBM_SETPAGESIZE; from then on SetRange leaves pageSize alone.
    bool pageSizeSet = false;
    int ticFrequency = 1;
    // Positions from TBM_SETTIC in the order they came, unsorted and possibly repeated; the ends
    // and the automatic ticks are not kept here.
    std::vector<int> tics;
    // Dragging the thumb: the offset of the grab from the thumb's start.
    bool dragging = false;
    // Subtracted from the mouse while dragging, so that the thumb does not jump to centre itself
    // under the pointer.
    int grabOffset = 0;
    // Paging while held: +1 towards the maximum, -1 towards the minimum, 0 none.
    int paging = 0;
    // The scroll code of the arrow, page, Home or End key last pressed; TB_ENDTRACK stands for
    // none, since KeyMove gives that code for keys that do not move the thumb.
    WORD keyCode = TB_ENDTRACK;
    // A picture drawn in place of the thumb, and its size; the owner keeps it.
    HBITMAP thumbBitmap = nullptr;
    // Read once in SetThumbBitmap, so the geometry need not ask the bitmap again.
    SIZE thumbBitmapSize{};
};

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

bool IsVertical(HWND window) {
    return (StyleOf(window) & TBS_VERT) != 0;
}

// ---------------------------------------------------------------------------
// Geometry, worked out along (x of a horizontal bar) and across it.

struct mvtracklayout {
    // The pixels of the thumb's centre at the minimum and at the maximum, not the ends of the
    // drawn channel, which ChannelRect extends by one pixel each way.
    int channelStart;
    int channelEnd;
    int thumbAcross;
    int thumbThickness;
    int channelAcross;
};

int AlongSize(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return IsVertical(window) ? client.bottom : client.right;
}

int AcrossSize(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return IsVertical(window) ? client.right : client.bottom;
}

// Before means above a horizontal bar and left of a vertical one. TBS_BOTH counts here and in
// TicksAfter, so it gives ticks on both sides.
bool TicksBefore(DWORD style) {
    return (style & TBS_NOTICKS) == 0 && (style & (TBS_TOP | TBS_BOTH)) != 0;
}

bool TicksAfter(DWORD style) {
    // TBS_BOTTOM has the value 0 and cannot be tested, so the lack of TBS_TOP stands for it.
    return (style & TBS_NOTICKS) == 0 && ((style & TBS_TOP) == 0 || (style & TBS_BOTH) != 0);
}

// The thumb's size along the channel and across it: the picture's when it has one.
int ThumbLengthOf(HWND window, const mvtrackbarstate& state) {
    if (state.thumbBitmap == nullptr) {
        return ThumbLength;
    }
    // The picture is not turned for a vertical bar, so there its height runs along the channel.
    return IsVertical(window) ? state.thumbBitmapSize.cy : state.thumbBitmapSize.cx;
}

int ThumbThicknessOf(HWND window, const mvtrackbarstate& state) {
    if (state.thumbBitmap == nullptr) {
        return ThumbThickness;
    }
    return IsVertical(window) ? state.thumbBitmapSize.cx : state.thumbBitmapSize.cy;
}

// Thumb and tick marks are centred across the window as one block, and the channel runs through
// the middle of the thumb. For a horizontal bar 200 by 30 with ticks below: tickRoom 5, thickness
// min(20, 25) = 20, used 25, thumbAcross (30 - 25) / 2 = 2, channelAcross 2 + 16 / 2 = 10, margin
// 5 + 2 = 7, so the centre travels from 7 to 193.
mvtracklayout Layout(HWND window, const mvtrackbarstate& state) {
    DWORD style = StyleOf(window);
    int tickRoom = TickLength + TickGap;
    int across = AcrossSize(window);
    int thickness = std::min(ThumbThicknessOf(window, state), across - (TicksBefore(style) ? tickRoom : 0) -
                                                                  (TicksAfter(style) ? tickRoom : 0));
    // Keeps the thumb one pixel past the channel on either side, even where the window has no room
    // for it.
    thickness = std::max(thickness, ChannelThickness + 2);
    int used = thickness + (TicksBefore(style) ? tickRoom : 0) + (TicksAfter(style) ? tickRoom : 0);
    int thumbAcross = (across - used) / 2 + (TicksBefore(style) ? tickRoom : 0);
    int channelAcross = thumbAcross + (thickness - ChannelThickness) / 2;
    // Half a thumb plus two pixels, so that the thumb stays inside the window at either end of its
    // travel.
    int margin = ThumbLengthOf(window, state) / 2 + 2;
    // The end is kept at least one pixel after the start, so a very short window still gives a
    // positive span.
    return {margin, std::max(margin + 1, AlongSize(window) - margin), thumbAcross, thickness, channelAcross};
}

// The centre of the thumb along the channel for a position.
int PixelOf(const mvtrackbarstate& state, const mvtracklayout& layout, int position) {
    int range = state.maximum - state.minimum;
    // With minimum equal to maximum there is nothing to divide by, and the thumb rests at the
    // start.
    if (range <= 0) {
        return layout.channelStart;
    }
    // The product of position and span is taken in 64 bits, as a wide range would overflow an int.
    // Adding range / 2 rounds to the nearest pixel: position 50 of 0 to 100 on a channel from 7 to
    // 193 gives (50 * 186 + 50) / 100 = 93, so pixel 100.
    long long span = layout.channelEnd - layout.channelStart;
    return layout.channelStart +
           static_cast<int>((static_cast<long long>(position - state.minimum) * span + range / 2) / range);
}

// The inverse of PixelOf, also rounded to the nearest: on a channel from 7 to 193 with the range 0
// to 100, pixel 100 gives (93 * 100 + 93) / 186 = 50.
int PositionOf(const mvtrackbarstate& state, const mvtracklayout& layout, int pixel) {
    int span = layout.channelEnd - layout.channelStart;
    if (span <= 0) {
        return state.minimum;
    }
    // Clamped to the channel, so a drag beyond either end yields the minimum or the maximum.
    long long offset = std::clamp(pixel - layout.channelStart, 0, span);
    int range = state.maximum - state.minimum;
    return state.minimum + static_cast<int>((offset * range + span / 2) / span);
}

// A rectangle from along/across coordinates, turned for a vertical bar.
RECT Oriented(HWND window, int alongStart, int acrossStart, int alongEnd, int acrossEnd) {
    return IsVertical(window) ? RECT{acrossStart, alongStart, acrossEnd, alongEnd}
                              : RECT{alongStart, acrossStart, alongEnd, acrossEnd};
}

RECT ThumbRect(HWND window, const mvtrackbarstate& state) {
    mvtracklayout layout = Layout(window, state);
    int center = PixelOf(state, layout, state.position);
    int length = ThumbLengthOf(window, state);
    // The end is counted from the start and not as centre plus half, which would lose a pixel of
    // an odd length.
    return Oriented(window, center - length / 2, layout.thumbAcross, center - length / 2 + length,
                    layout.thumbAcross + layout.thumbThickness);
}

RECT ChannelRect(HWND window, const mvtrackbarstate& state) {
    mvtracklayout layout = Layout(window, state);
    return Oriented(window, layout.channelStart - 1, layout.channelAcross, layout.channelEnd + 1,
                    layout.channelAcross + ChannelThickness);
}

int Along(HWND window, POINT point) {
    return IsVertical(window) ? point.y : point.x;
}

// ---------------------------------------------------------------------------
// Painting.

std::vector<int> TickPositions(HWND window, const mvtrackbarstate& state) {
    // The ends come first whatever the style, so TBM_GETNUMTICS counts them too. With the range 0
    // to 100 and a frequency of 25 the list is 0, 100, 25, 50, 75.
    std::vector<int> positions{state.minimum, state.maximum};
    if ((StyleOf(window) & TBS_AUTOTICKS) != 0 && state.ticFrequency > 0) {
        // Starts one step in and stops short of the maximum, so the ends are not listed twice. The
        // 64-bit counter keeps the last addition from overflowing when the maximum is near the top
        // of an int.
        for (long long p = static_cast<long long>(state.minimum) + state.ticFrequency; p < state.maximum;
             p += state.ticFrequency) {
            positions.push_back(static_cast<int>(p));
        }
    }
    positions.insert(positions.end(), state.tics.begin(), state.tics.end());
    return positions;
}

void PaintTicks(HWND window, const mvtrackbarstate& state, HDC dc) {
    DWORD style = StyleOf(window);
    mvtracklayout layout = Layout(window, state);
    int thickness = layout.thumbThickness;
    COLORREF color = GetSysColor(COLOR_BTNTEXT);
    for (int position : TickPositions(window, state)) {
        // The same mapping as for the thumb's centre, so the thumb at a tick's position stands
        // exactly over the mark.
        int at = PixelOf(state, layout, position);
        if (TicksAfter(style)) {
            int start = layout.thumbAcross + thickness + TickGap;
            mvFillSolid(dc, Oriented(window, at, start, at + 1, start + TickLength), color);
        }
        if (TicksBefore(style)) {
            int end = layout.thumbAcross - TickGap;
            mvFillSolid(dc, Oriented(window, at, end - TickLength, at + 1, end), color);
        }
    }
}

// Copies the picture unscaled from its top left corner; when Layout has reduced the thickness, the
// far edge of the picture is left out.
void PaintThumbBitmap(HWND window, const mvtrackbarstate& state, HDC dc) {
    RECT thumb = ThumbRect(window, state);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, state.thumbBitmap);
    BitBlt(dc, thumb.left, thumb.top, thumb.right - thumb.left, thumb.bottom - thumb.top, source, 0, 0,
           SRCCOPY);
    // The bitmap must be out of the memory DC before that is deleted: a bitmap can be selected
    // into one DC at a time, and its owner cannot delete it while it is selected.
    SelectObject(source, previous);
    DeleteDC(source);
}

// Returns the bitmap used until now, so the caller can dispose of it; nothing is deleted here.
// Null, or a handle GetObjectW cannot describe, brings back the drawn thumb.
HBITMAP SetThumbBitmap(HWND window, mvtrackbarstate& state, HBITMAP bitmap) {
    HBITMAP previous = state.thumbBitmap;
    BITMAP info{};
    bool usable = bitmap != nullptr && GetObjectW(bitmap, sizeof info, &info) != 0;
    state.thumbBitmap = usable ? bitmap : nullptr;
    state.thumbBitmapSize = usable ? SIZE{info.bmWidth, info.bmHeight} : SIZE{};
    // The whole window, since the thumb's size also moves the channel's ends and the ticks.
    InvalidateRect(window, nullptr, TRUE);
    return previous;
}

// Paints from back to front: background, channel, ticks, thumb, then the focus rectangle.
// BeginPaint and EndPaint must both run, or the window stays invalid and WM_PAINT keeps coming.
void Paint(HWND window, mvtrackbarstate& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, mvControlBrush(window, dc, WM_CTLCOLORSTATIC));
    RECT channel = ChannelRect(window, state);
    mvFillSolid(dc, channel, GetSysColor(COLOR_WINDOW));
    mvFrameSolid(dc, channel, GetSysColor(COLOR_BTNSHADOW));
    PaintTicks(window, state, dc);
    if ((StyleOf(window) & TBS_NOTHUMB) == 0 && state.thumbBitmap != nullptr) {
        PaintThumbBitmap(window, state, dc);
    } else if ((StyleOf(window) & TBS_NOTHUMB) == 0) {
        RECT thumb = ThumbRect(window, state);
        bool enabled = IsWindowEnabled(window) != FALSE;
        mvFillSolid(dc, thumb,
                    GetSysColor(!enabled         ? COLOR_BTNFACE
                                : state.dragging ? COLOR_3DLIGHT
                                                 : COLOR_BTNFACE));
        mvFrameSolid(dc, thumb, GetSysColor(enabled ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW));
    }
    if (GetFocus() == window) {
        DrawFocusRect(dc, &client);
    }
    EndPaint(window, &paint);
}

// ---------------------------------------------------------------------------
// Changes.

void Report(HWND window, const mvtrackbarstate& state, WORD code) {
    // The high word has room for 16 bits: position 70000 arrives as 4464, and a parent with a
    // wider range has to ask with TBM_GETPOS. For the other codes the word is 0.
    bool carriesPosition = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
    // Sent, not posted: the parent runs before this returns and may query the bar, so callers
    // update the state first.
    SendMessageW(GetParent(window), IsVertical(window) ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, carriesPosition ? static_cast<WORD>(state.position) : 0),
                 reinterpret_cast<LPARAM>(window));
}

// Clamps, stores and repaints, and tells whether the position changed. It does not notify; callers
// report after a true result, which keeps the parent from hearing of moves that went nowhere.
bool MoveTo(HWND window, mvtrackbarstate& state, int position) {
    position = std::clamp(position, state.minimum, state.maximum);
    if (position == state.position) {
        return false;
    }
    state.position = position;
    InvalidateRect(window, nullptr, TRUE);
    return true;
}

void SetRange(HWND window, mvtrackbarstate& state, int minimum, int maximum, bool redraw) {
    state.minimum = minimum;
    // A maximum below the minimum is raised to it: a new minimum of 50 with the maximum at 30
    // leaves the range 50 to 50.
    state.maximum = std::max(minimum, maximum);
    if (!state.pageSizeSet) {
        // The range 0 to 255 gives a page of 51; a range of 3 would give 0, which could not move
        // the thumb, hence the floor of 1.
        state.pageSize = std::max(1, (state.maximum - state.minimum) / 5);
    }
    state.position = std::clamp(state.position, state.minimum, state.maximum);
    if (redraw) {
        InvalidateRect(window, nullptr, TRUE);
    }
}

// One page towards the press; false once the thumb has reached it.
bool PageTowardsMouse(HWND window, mvtrackbarstate& state) {
    POINT mouse;
    // Asks for the pointer's present place, as the timer message brings none. The direction stays
    // that of the press, so a thumb that has passed the pointer does not turn back.
    GetCursorPos(&mouse);
    ScreenToClient(window, &mouse);
    mvtracklayout layout = Layout(window, state);
    int thumb = PixelOf(state, layout, state.position);
    int along = Along(window, mouse);
    int halfThumb = ThumbLengthOf(window, state) / 2;
    // Reached means that the thumb's near half covers the pointer: paging up the range with the
    // centre at 100 and a half of 5, a pointer at 105 or below ends it.
    if ((state.paging > 0 && along <= thumb + halfThumb) ||
        (state.paging < 0 && along >= thumb - halfThumb)) {
        return false;
    }
    // At the end of the range MoveTo changes nothing, so a button held there sends no further page
    // codes.
    if (MoveTo(window, state, state.position + state.paging * state.pageSize)) {
        Report(window, state, state.paging > 0 ? TB_PAGEDOWN : TB_PAGEUP);
    }
    return true;
}

LRESULT ButtonDown(HWND window, mvtrackbarstate& state, LPARAM lParam) {
    SetFocus(window);
    POINT point = mvPointFromLParam(lParam);
    RECT thumb = ThumbRect(window, state);
    // Captures the mouse so that moves and the release arrive even when the pointer leaves the
    // window.
    SetCapture(window);
    if (PtInRect(&thumb, point)) {
        state.dragging = true;
        // Measured from the thumb's centre, which is what PositionOf expects back: a press at 103
        // on a thumb centred at 100 stores 3, and a move to 110 then counts as 107.
        state.grabOffset = Along(window, point) - (IsVertical(window) ? (thumb.top + thumb.bottom) / 2
                                                                      : (thumb.left + thumb.right) / 2);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    int thumbCenter = PixelOf(state, Layout(window, state), state.position);
    state.paging = Along(window, point) > thumbCenter ? 1 : -1;
    // The first page goes at once; the timer then waits the longer mvRepeatDelay before the
    // repeats begin.
    PageTowardsMouse(window, state);
    SetTimer(window, mvRepeatTimer, mvRepeatDelay, nullptr);
    return 0;
}

LRESULT MouseMoved(HWND window, mvtrackbarstate& state, LPARAM lParam) {
    if (!state.dragging) {
        return 0;
    }
    int position =
        PositionOf(state, Layout(window, state), Along(window, mvPointFromLParam(lParam)) - state.grabOffset);
    // Mouse moves that round to the same position are not reported.
    if (MoveTo(window, state, position)) {
        Report(window, state, TB_THUMBTRACK);
    }
    return 0;
}

LRESULT ButtonUp(HWND window, mvtrackbarstate& state) {
    // Also reached through WM_CAPTURECHANGED, so a release with nothing in progress must do
    // nothing.
    if (!state.dragging && state.paging == 0) {
        return 0;
    }
    bool dragged = state.dragging;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight away; with either
    // still set, its handler would call ButtonUp again and the parent would get the closing codes
    // twice.
    state.dragging = false;
    state.paging = 0;
    KillTimer(window, mvRepeatTimer);
    ReleaseCapture();
    InvalidateRect(window, nullptr, TRUE);
    // A drag closes with TB_THUMBPOSITION and then TB_ENDTRACK, even if the thumb was not moved;
    // paging closes with TB_ENDTRACK alone.
    if (dragged) {
        Report(window, state, TB_THUMBPOSITION);
    }
    Report(window, state, TB_ENDTRACK);
    return 0;
}

// The code and the new position for a key; TB_ENDTRACK for other keys.
std::pair<WORD, int> KeyMove(const mvtrackbarstate& state, WPARAM key) {
    // The new positions may lie outside the range, as MoveTo clamps them. Up and Left both lead
    // towards the minimum, whichever way the bar lies.
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        return {TB_LINEUP, state.position - state.lineSize};
    case VK_RIGHT:
    case VK_DOWN:
        return {TB_LINEDOWN, state.position + state.lineSize};
    case VK_PRIOR:
        return {TB_PAGEUP, state.position - state.pageSize};
    case VK_NEXT:
        return {TB_PAGEDOWN, state.position + state.pageSize};
    case VK_HOME:
        return {TB_TOP, state.minimum};
    case VK_END:
        return {TB_BOTTOM, state.maximum};
    default:
        return {TB_ENDTRACK, state.position};
    }
}

LRESULT KeyDown(HWND window, mvtrackbarstate& state, WPARAM key) {
    std::pair<WORD, int> move = KeyMove(state, key);
    if (move.first == TB_ENDTRACK) {
        return 0;
    }
    // Kept even when the thumb is already at the end and does not move, so that letting go of the
    // key still sends TB_ENDTRACK. A key that repeats while held ends once.
    state.keyCode = move.first;
    if (MoveTo(window, state, move.second)) {
        Report(window, state, move.first);
    }
    return 0;
}

LRESULT KeyUp(HWND window, mvtrackbarstate& state, WPARAM key) {
    // Compares the scroll codes: releasing a key with a different code leaves the held one in
    // effect.
    if (state.keyCode != TB_ENDTRACK && KeyMove(state, key).first == state.keyCode) {
        state.keyCode = TB_ENDTRACK;
        Report(window, state, TB_ENDTRACK);
    }
    return 0;
}

LRESULT Shape(HWND window, LPARAM out, bool thumb, const mvtrackbarstate& state) {
    // A null pointer is accepted and nothing is written.
    if (auto* rect = reinterpret_cast<RECT*>(out)) {
        *rect = thumb ? ThumbRect(window, state) : ChannelRect(window, state);
    }
    return 0;
}

// Changes made through these messages are not reported to the parent; WM_HSCROLL and WM_VSCROLL
// come from the mouse and the keys.
LRESULT TrackBarMessage(HWND window, mvtrackbarstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TBM_GETPOS:
        return state.position;
    case TBM_SETPOS:
        state.position = std::clamp(static_cast<int>(lParam), state.minimum, state.maximum);
        if (wParam != 0) {
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    case TBM_GETRANGEMIN:
        return state.minimum;
    case TBM_GETRANGEMAX:
        return state.maximum;
    case TBM_SETRANGE:
        // The words are read as signed, so a low word of 0xFFF6 means a minimum of -10.
        SetRange(window, state, static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))), wParam != 0);
        return 0;
    case TBM_SETRANGEMIN:
        SetRange(window, state, static_cast<int>(lParam), state.maximum, wParam != 0);
        return 0;
    case TBM_SETRANGEMAX:
        SetRange(window, state, state.minimum, static_cast<int>(lParam), wParam != 0);
        return 0;
    case TBM_SETTICFREQ:
        // A frequency of 0 would keep the loop in TickPositions from advancing, so the smallest is
        // 1.
        state.ticFrequency = std::max(1, static_cast<int>(wParam));
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case TBM_SETTIC:
        // The ends are refused because they have their ticks already.
        if (lParam <= state.minimum || lParam >= state.maximum) {
            return FALSE;
        }
        state.tics.push_back(static_cast<int>(lParam));
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case TBM_GETTIC:
        // Looks in the TBM_SETTIC list alone, in the order of adding; an index past it gives -1.
        return static_cast<LONG_PTR>(wParam) >= 0 && wParam < state.tics.size() ? state.tics[wParam] : -1;
    case TBM_CLEARTICS:
        state.tics.clear();
        if (wParam != 0) {
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    case TBM_GETNUMTICS:
        return (StyleOf(window) & TBS_NOTICKS) != 0
                   ? 0
                   : static_cast<LRESULT>(TickPositions(window, state).size());
    case TBM_SETPAGESIZE: {
        int previous = state.pageSize;
        state.pageSize = static_cast<int>(lParam);
        state.pageSizeSet = true;
        return previous;
    }
    case TBM_GETPAGESIZE:
        return state.pageSize;
    case TBM_SETLINESIZE: {
        int previous = state.lineSize;
        state.lineSize = static_cast<int>(lParam);
        return previous;
    }
    case TBM_GETLINESIZE:
        return state.lineSize;
    case TBM_GETTHUMBRECT:
        return Shape(window, lParam, true, state);
    case TBM_GETCHANNELRECT:
        return Shape(window, lParam, false, state);
    case MVTBM_SETTHUMBBITMAP:
        return reinterpret_cast<LRESULT>(SetThumbBitmap(window, state, reinterpret_cast<HBITMAP>(lParam)));
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT TrackBarHandler(HWND window, mvtrackbarstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    if (std::optional<LRESULT> answer =
            mvPaintedControlMessage<Paint, ButtonDown>(window, state, message, lParam)) {
        return *answer;
    }
    switch (message) {
    case WM_MOUSEMOVE:
        return MouseMoved(window, state, lParam);
    case WM_LBUTTONUP:
        return ButtonUp(window, state);
    case WM_CAPTURECHANGED:
        // Another window took the mouse, so no button release will come: the press is ended as if
        // it had.
        if ((state.dragging || state.paging != 0) && reinterpret_cast<HWND>(lParam) != window) {
            ButtonUp(window, state);
        }
        return 0;
    case WM_TIMER:
        if (wParam == mvRepeatTimer) {
            // Setting the same timer again replaces its interval, so the long first delay gives
            // way to the shorter repeat period.
            SetTimer(window, mvRepeatTimer, mvRepeatPeriod, nullptr);
            PageTowardsMouse(window, state);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        return KeyDown(window, state, wParam);
    case WM_KEYUP:
        return KeyUp(window, state, wParam);
    case WM_GETDLGCODE:
        // Without this a dialog would take the arrow keys to move the focus between its controls.
        return DLGC_WANTARROWS;
    // The focus rectangle and the thumb's colours depend on these states, so the bar is drawn
    // afresh.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    default:
        return TrackBarMessage(window, state, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

LRESULT mvTrackBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return mvControlProcedure<mvtrackbarstate, TrackBarHandler>(window, message, wParam, lParam);
}
