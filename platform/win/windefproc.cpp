// DefWindowProc: what a window does with a message its own procedure
// leaves alone. Frames are painted plainly: a line for WS_BORDER, a face
// coloured band for dialog and sizing frames, a title bar for WS_CAPTION
// with the window's small icon (WM_SETICON) before its text, and the sunken
// or static edges of WS_EX_CLIENTEDGE and WS_EX_STATICEDGE. A top-level
// window's icons go to the display, which shows them on the desktop.
//
// Not here: system menus, moving and sizing by the mouse, menu keys.
#include <algorithm>
#include <string>

#include "platform/display/mvdisplay.h"
#include "platform/win/ctlshared.h"
#include "platform/win/mvdc.h"
#include "platform/win/mvwindowclass.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/wingdi.h"
#include "platform/win/winsysparams.h"
#include "platform/win/winsystemmenu.h"

namespace {

// Answers window messages by looking up the window's mvwindowrecord afresh in each helper and
// reading or changing its text, icons, styles and rectangles. DefWindowProcW at the end is the
// entry point; it either deals with a message on the spot or hands it to one helper. Helpers that
// change what the title bar shows store the new value first and then ask for a frame redraw, and
// PaintFrame draws from the record when WM_NCPAINT comes. Several cases send a further message to
// the window instead of acting, so the window's own procedure gets a say at each step. A handle
// without a record mostly yields 0.
constexpr int EdgeWidth = 2;
constexpr int TitleIndent = 6;
constexpr int CaptionIconIndent = 2;

void FillSolid(HDC dc, const RECT& rect, int systemColor) {
    FillRect(dc, &rect, GetSysColorBrush(systemColor));
}

// A one-pixel edge: colour a on the top and left, b on the bottom and right.
void DrawEdgePair(HDC dc, const RECT& r, int a, int b) {
    // Right and bottom are exclusive, so the top and left strips stop one pixel short and the b
    // strips own the top right and bottom left corners.
    FillSolid(dc, {r.left, r.top, r.right - 1, r.top + 1}, a);
    FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, a);
    FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, b);
    FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, b);
}

// The small icon, else the big one drawn small, at the bar's left; returns
// where the title's text may start.
int DrawCaptionIcon(HDC dc, const mvwindowrecord& record, const RECT& bar) {
    HICON icon = record.smallIcon != nullptr ? record.smallIcon : record.bigIcon;
    // The icon keeps at least a pixel free above and below, so a low bar shrinks it; a bar of two
    // pixels or less gets no icon at all.
    const int side = std::min<int>(GetSystemMetrics(SM_CXSMICON), bar.bottom - bar.top - 2);
    if (icon == nullptr || side <= 0) {
        return bar.left + TitleIndent;
    }
    const int top = bar.top + (bar.bottom - bar.top - side) / 2;
    DrawIconEx(dc, bar.left + CaptionIconIndent, top, icon, side, side, 0, nullptr, DI_NORMAL);
    // With a 16 pixel icon in a bar 18 high that starts at x = 3, the icon is drawn at 5 and the
    // text starts at 3 + 2 + 16 + 3 = 24.
    return bar.left + CaptionIconIndent + side + TitleIndent / 2;
}

void DrawCaption(HDC dc, const mvwindowrecord& record, RECT bar) {
    // The colours follow the active window at the time of painting, not a stored flag, so a change
    // of activation shows only once the frame is painted again.
    bool active = GetActiveWindow() == record.handle;
    FillSolid(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const int textLeft = DrawCaptionIcon(dc, record, bar);
    if (record.text.empty()) {
        return;
    }
    NONCLIENTMETRICSW metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT handle = CreateFontIndirectW(&metrics.lfCaptionFont);
    // The font must be out of the context before it is deleted, so the previous one is kept here
    // and put back after the text is drawn.
    HGDIOBJ previous = SelectObject(dc, handle);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text{textLeft, bar.top, bar.right, bar.bottom};
    // DT_NOPREFIX keeps an ampersand in a title as a plain character instead of an underline mark.
    DrawTextW(dc, record.text.c_str(), static_cast<int>(record.text.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, previous);
    DeleteObject(handle);
}

void PaintFrame(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    RECT outer = record->WindowRectLocal();
    RECT client = record->client;
    // Both record rectangles share one coordinate space, while the window's context starts at its
    // top left corner. With the window's left at 100 and the client's at 104, the client starts at
    // 4 here.
    OffsetRect(&client, -record->window.left, -record->window.top);
    // Without a frame there is nothing to paint, and no context is taken that would need
    // releasing.
    if (EqualRect(&outer, &client)) {
        return;
    }
    HDC dc = GetWindowDC(window);
    mvregiondata frame(outer);
    // Only the ring around the client area is filled; filling the whole outer rectangle would wipe
    // out what the window has drawn inside.
    frame.Subtract(client);
    for (const RECT& rect : frame.Rectangles()) {
        FillSolid(dc, rect, COLOR_BTNFACE);
    }
    RECT r = outer;
    if ((record->style & WS_BORDER) != 0) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be present; a test
    // for nonzero would give a title bar to a window that has just a border.
    if ((record->style & WS_CAPTION) == WS_CAPTION) {
        RECT insets = mvwindowrecord::FrameInsets(record->style, record->exStyle);
        int frameWidth = insets.left;
        // The left inset serves as the frame's width on three sides. With insets of 3 at the left
        // and 22 at the top, a window 200 wide gets the bar {3, 3, 197, 22}.
        DrawCaption(dc, *record, {frameWidth, frameWidth, outer.right - frameWidth, insets.top});
    }
    if ((record->exStyle & WS_EX_CLIENTEDGE) != 0) {
        // The edge lies outside the client area, in frame pixels already filled above. With the
        // client's left at 5, the outer ring is drawn at 3 and, after the rectangle shrinks by
        // one, the inner ring at 4.
        RECT edge{client.left - EdgeWidth, client.top - EdgeWidth, client.right + EdgeWidth,
                  client.bottom + EdgeWidth};
        DrawEdgePair(dc, edge, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        InflateRect(&edge, -1, -1);
        DrawEdgePair(dc, edge, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    } else if ((record->exStyle & WS_EX_STATICEDGE) != 0) {
        RECT edge{client.left - 1, client.top - 1, client.right + 1, client.bottom + 1};
        DrawEdgePair(dc, edge, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    }
    ReleaseDC(window, dc);
}

LRESULT HitTest(HWND window, LPARAM lParam) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    // The point is in screen coordinates and its halves are read as signed, since a screen
    // position can be negative.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT area;
    GetWindowRect(window, &area);
    if (record == nullptr || !PtInRect(&area, point)) {
        return HTNOWHERE;
    }
    POINT origin = record->ClientOriginOnScreen();
    RECT client = record->ClientRectLocal();
    OffsetRect(&client, origin.x, origin.y);
    if (PtInRect(&client, point)) {
        return HTCLIENT;
    }
    // Everything above the client area and between its sides counts as caption, the strip of frame
    // over the title bar included. The rest of the frame answers HTBORDER, and no sizing codes are
    // given.
    bool caption = (record->style & WS_CAPTION) == WS_CAPTION && point.y < client.top &&
                   point.x >= client.left && point.x < client.right;
    return caption ? HTCAPTION : HTBORDER;
}

// Returns 1 only after filling; 0 tells the sender that the background is still to be erased, as
// for a class without a brush.
LRESULT EraseBackground(HWND window, HDC dc) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    mvdc* found = mvdc::Find(dc);
    if (record == nullptr || found == nullptr || record->windowClass == nullptr ||
        record->windowClass->background == nullptr) {
        return 0;
    }
    HBRUSH brush = record->windowClass->background;
    auto value = reinterpret_cast<uintptr_t>(brush);
    // A class may give a system colour index plus one in place of a brush handle, so small values
    // are turned back into an index: COLOR_WINDOW + 1 is 6 and yields index 5. The added one keeps
    // index 0 apart from a null brush.
    if (value <= static_cast<uintptr_t>(COLOR_MENUBAR + 1)) {
        brush = GetSysColorBrush(static_cast<int>(value) - 1);
    }
    auto* fill = mvgdiobject::FindAs<mvgdibrush>(reinterpret_cast<HGDIOBJ>(brush));
    if (fill == nullptr) {
        return 0;
    }
    // Whatever the context's mapping: the visible device pixels are filled.
    found->driver->PatternFill(*found, found->EffectiveClip(), fill->Resolve(found->state.dcBrushColor),
                               PATCOPY);
    return 1;
}

LRESULT SetText(HWND window, LPARAM lParam) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return FALSE;
    }
    auto text = reinterpret_cast<LPCWSTR>(lParam);
    record->text = text == nullptr ? std::u16string() : std::u16string(text);
    // The frame shows the text only in a title bar, so other windows are not redrawn here; a
    // control that displays its text must see to that itself.
    if ((record->style & WS_CAPTION) == WS_CAPTION) {
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    }
    return TRUE;
}

// Keeps the icon and answers the one it replaces; the caption shows it at
// once, and a top-level window's desktop window takes it.
LRESULT SetIcon(HWND window, WPARAM which, LPARAM lParam) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || which > ICON_BIG) {
        return 0;
    }
    // A reference into the record, so the old icon has to be read before the assignment below
    // overwrites it. Neither icon is destroyed here; the replaced handle goes back to the sender.
    HICON& kept = which == ICON_BIG ? record->bigIcon : record->smallIcon;
    HICON previous = kept;
    kept = reinterpret_cast<HICON>(lParam);
    if ((record->style & WS_CAPTION) == WS_CAPTION) {
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    }
    if (!record->IsChildWindow()) {
        GetDisplay().TopLevelIconChanged(window);
    }
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT GetIcon(HWND window, WPARAM which) {
    const mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return 0;
    }
    HICON icon = nullptr;
    // ICON_SMALL reports just what was set, null included, while ICON_SMALL2 falls back on the big
    // icon, the same choice the caption makes.
    if (which == ICON_BIG) {
        icon = record->bigIcon;
    } else if (which == ICON_SMALL) {
        icon = record->smallIcon;
    } else if (which == ICON_SMALL2) {
        icon = record->smallIcon != nullptr ? record->smallIcon : record->bigIcon;
    }
    return reinterpret_cast<LRESULT>(icon);
}

LRESULT GetText(HWND window, WPARAM capacity, LPARAM lParam) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    auto buffer = reinterpret_cast<LPWSTR>(lParam);
    // The capacity counts the closing zero, so 0 leaves no room even for that, and capacity - 1
    // below would wrap round to a huge number.
    if (record == nullptr || buffer == nullptr || capacity == 0) {
        return 0;
    }
    // The text "Hello" with a capacity of 4 is copied as "Hel" and a zero, and the answer is 3.
    size_t count = std::min<size_t>(record->text.size(), capacity - 1);
    std::copy_n(record->text.begin(), count, buffer);
    buffer[count] = 0;
    return static_cast<LRESULT>(count);
}

// A parent that also leaves the message to DefWindowProcW passes it on in turn, so it climbs until
// some procedure answers it or a top-level window ends the chain with 0.
LRESULT ForwardToParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record != nullptr && record->IsChildWindow()) {
        return SendMessageW(record->parent, message, wParam, lParam);
    }
    return 0;
}

LRESULT SetCursorFor(HWND window, WPARAM wParam, LPARAM lParam) {
    // The parent goes first, and a nonzero answer from it settles the cursor; this window's class
    // cursor counts only when the parent answers 0.
    if (ForwardToParent(window, WM_SETCURSOR, wParam, lParam) != 0) {
        return TRUE;
    }
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))) == HTCLIENT) {
        if (record != nullptr && record->windowClass != nullptr && record->windowClass->cursor != nullptr) {
            SetCursor(record->windowClass->cursor);
            return TRUE;
        }
        return FALSE;
    }
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

void SendMoveAndSize(HWND window, const WINDOWPOS* position) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || position == nullptr) {
        return;
    }
    // A copy is taken before any message goes out, so WM_SIZE reports the size of this change and
    // the record is not touched again, whatever the WM_MOVE handler does to the window.
    RECT client = record->client;
    if ((position->flags & SWP_NOMOVE) == 0) {
        // The casts keep the low 16 bits, so a left of -5 travels as 0xFFFB and comes back as -5
        // through GET_X_LPARAM.
        SendMessageW(window, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
    }
    if ((position->flags & SWP_NOSIZE) == 0) {
        SendMessageW(window, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(client.right - client.left),
                                static_cast<WORD>(client.bottom - client.top)));
    }
}

// The text background and the returned brush use the same system colour, so the cells behind the
// letters blend into the control's fill. The brush belongs to the system and must not be deleted
// by the receiver.
LRESULT ControlColor(UINT message, WPARAM wParam) {
    auto dc = reinterpret_cast<HDC>(wParam);
    bool onWindow = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int background = onWindow ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

// A client point packed in lParam, packed again in screen coordinates.
LPARAM ScreenPointOf(HWND window, LPARAM clientPoint) {
    POINT point{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    ClientToScreen(window, &point);
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

} // namespace

// Messages not listed get 0. Closing runs through a chain: Alt+F4 sends WM_SYSCOMMAND, that sends
// WM_CLOSE, and only WM_CLOSE destroys the window, so a procedure can stop it at any link.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The name may be a resource number packed into the pointer, which must not be read as a
        // string.
        if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName)) {
            if (mvwindowrecord* record = mvwindowrecord::Find(window)) {
                record->text = create->lpszName;
            }
        }
        // FALSE here would make the creation of the window fail.
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        // This serves both forms of the message: when wParam is TRUE, lParam points to
        // NCCALCSIZE_PARAMS, whose first member is this same rectangle. It comes in as the
        // window's rectangle and leaves as the client's.
        auto* rect = reinterpret_cast<RECT*>(lParam);
        mvwindowrecord* record = mvwindowrecord::Find(window);
        if (rect != nullptr && record != nullptr) {
            RECT insets = mvwindowrecord::FrameInsets(record->style, record->exStyle);
            *rect = {rect->left + insets.left, rect->top + insets.top, rect->right - insets.right,
                     rect->bottom - insets.bottom};
        }
        return 0;
    }
    case WM_NCHITTEST:
        return HitTest(window, lParam);
    case WM_NCPAINT:
        PaintFrame(window);
        return 0;
    case WM_NCACTIVATE:
        // The title bar's colour depends on activation, so the frame is painted anew; TRUE lets
        // the change go ahead.
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(window)) {
            SetFocus(window);
        }
        return 0;
    case WM_MOUSEACTIVATE: {
        LRESULT answer = ForwardToParent(window, message, wParam, lParam);
        // Zero means that no ancestor had an opinion, and the click then activates the window.
        return answer != 0 ? answer : MA_ACTIVATE;
    }
    case WM_SETCURSOR:
        return SetCursorFor(window, wParam, lParam);
    case WM_SETTEXT:
        return SetText(window, lParam);
    case WM_SETICON:
        return SetIcon(window, wParam, lParam);
    case WM_GETICON:
        return GetIcon(window, wParam);
    case WM_GETTEXT:
        return GetText(window, wParam, lParam);
    case WM_GETTEXTLENGTH: {
        mvwindowrecord* record = mvwindowrecord::Find(window);
        return record == nullptr ? 0 : static_cast<LRESULT>(record->text.size());
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // The pair draws nothing itself but validates the update region; without it the window
        // would be sent WM_PAINT over and over.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of wParam are reserved for the system and are masked off before
        // comparing, so 0xF063 still counts as SC_CLOSE, 0xF060.
        if ((wParam & 0xFFF0) == SC_CLOSE && mvIsSystemCommandEnabled(window, SC_CLOSE)) {
            SendMessageW(window, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 of lParam is set while Alt is held, which tells Alt+F4 from an F4 that arrives as
        // a system key for another reason.
        if (wParam == VK_F4 && (lParam & (1 << 29)) != 0) {
            // Alt+F4 closes the top-level window.
            SendMessageW(GetAncestor(window, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_RBUTTONUP:
        // The context menu of the point released, given in screen coordinates.
        SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), ScreenPointOf(window, lParam));
        return 0;
    case WM_KEYUP:
        // The menu key asks for the context menu of the focus, at no point (-1, -1).
        if (wParam == VK_APPS) {
            SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), static_cast<LPARAM>(-1));
        }
        return 0;
    case WM_WINDOWPOSCHANGED:
        SendMoveAndSize(window, reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_HELP:
        return ForwardToParent(window, message, wParam, lParam);
    case WM_CANCELMODE:
        // The capture may belong to another window, which must not lose it.
        if (GetCapture() == window) {
            ReleaseCapture();
        }
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ControlColor(message, wParam);
    default:
        return 0;
    }
}
