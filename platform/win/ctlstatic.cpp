// The "Static" class: texts (left, centred or right-aligned, wrapped at
// words unless SS_LEFTNOWORDWRAP or SS_SIMPLE, '&' prefixes unless
// SS_NOPREFIX, an ellipsis with SS_ENDELLIPSIS, vertically centred with
// SS_CENTERIMAGE), icons and bitmaps (STM_SETICON, STM_SETIMAGE; the control
// takes the image's size unless SS_CENTERIMAGE centres it), filled and framed
// rectangles, etched lines and frames, and owner-drawn statics. The parent
// chooses the colours through WM_CTLCOLORSTATIC. Transparent to the mouse
// unless SS_NOTIFY, which adds STN_CLICKED, STN_DBLCLK, STN_ENABLE and
// STN_DISABLE.
//
// Not here: icons and bitmaps named by the window text (resources are
// loaded by the caller), SS_PATHELLIPSIS, SS_WORDELLIPSIS, SS_REALSIZEIMAGE.
#include <iterator>

#include "platform/win/ctlshared.h"

namespace {

struct mvstaticstate : mvcontrolstate {
    mvcontrolimage image{IMAGE_ICON};
};

enum class mvstatickind { Text, Image, Fill, Frame, Etched, OwnerDraw };

struct mvstatictype {
    mvstatickind kind;
    // The fill or frame colour, or the DrawText format of a text.
    int colorOrFormat;
};

// Indexed by the style's SS_TYPEMASK bits.
constexpr mvstatictype StaticTypes[] = {
    {mvstatickind::Text, DT_LEFT | DT_WORDBREAK},   // SS_LEFT
    {mvstatickind::Text, DT_CENTER | DT_WORDBREAK}, // SS_CENTER
    {mvstatickind::Text, DT_RIGHT | DT_WORDBREAK},  // SS_RIGHT
    {mvstatickind::Image, IMAGE_ICON},              // SS_ICON
    {mvstatickind::Fill, COLOR_3DDKSHADOW},         // SS_BLACKRECT
    {mvstatickind::Fill, COLOR_BTNSHADOW},          // SS_GRAYRECT
    {mvstatickind::Fill, COLOR_BTNHIGHLIGHT},       // SS_WHITERECT
    {mvstatickind::Frame, COLOR_3DDKSHADOW},        // SS_BLACKFRAME
    {mvstatickind::Frame, COLOR_BTNSHADOW},         // SS_GRAYFRAME
    {mvstatickind::Frame, COLOR_BTNHIGHLIGHT},      // SS_WHITEFRAME
    {mvstatickind::Text, DT_LEFT | DT_WORDBREAK},   // 0x0A (user item)
    {mvstatickind::Text, DT_LEFT | DT_SINGLELINE},  // SS_SIMPLE
    {mvstatickind::Text, DT_LEFT},                  // SS_LEFTNOWORDWRAP
    {mvstatickind::OwnerDraw, 0},                   // SS_OWNERDRAW
    {mvstatickind::Image, IMAGE_BITMAP},            // SS_BITMAP
    {mvstatickind::Text, DT_LEFT | DT_WORDBREAK},   // 0x0F (enhanced metafile)
    {mvstatickind::Etched, BF_TOP},                 // SS_ETCHEDHORZ
    {mvstatickind::Etched, BF_LEFT},                // SS_ETCHEDVERT
    {mvstatickind::Etched, BF_RECT},                // SS_ETCHEDFRAME
};

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

mvstatictype TypeOf(HWND window) {
    DWORD type = StyleOf(window) & SS_TYPEMASK;
    return type < std::size(StaticTypes) ? StaticTypes[type] : StaticTypes[SS_LEFT];
}

void PaintText(HWND window, HDC dc, RECT client, UINT format) {
    DWORD style = StyleOf(window);
    format |= DT_EXPANDTABS;
    format |= (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
    format |= (style & SS_ENDELLIPSIS) != 0 ? DT_END_ELLIPSIS : 0;
    if ((style & SS_CENTERIMAGE) != 0) {
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    }
    mvDrawControlText(dc, mvWindowText(window), client, format, IsWindowEnabled(window) != FALSE);
}

void PaintImage(HWND window, const mvstaticstate& state, HDC dc, RECT client) {
    if (state.image.handle == nullptr) {
        return;
    }
    POINT at{client.left, client.top};
    if ((StyleOf(window) & SS_CENTERIMAGE) != 0) {
        SIZE size = mvImageSize(state.image.type, state.image.handle);
        at = {(client.right - size.cx) / 2, (client.bottom - size.cy) / 2};
    }
    mvDrawImage(dc, state.image.type, state.image.handle, at.x, at.y);
}

void DrawOwnerStatic(HWND window, HDC dc, RECT client) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(GetWindowLongPtrW(window, GWLP_ID));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = IsWindowEnabled(window) ? 0 : ODS_DISABLED;
    item.hwndItem = window;
    item.hDC = dc;
    item.rcItem = client;
    SendMessageW(GetParent(window), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Paint(HWND window, mvstaticstate& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    mvscopedfont font(dc, mvControlFont(state));
    mvstatictype type = TypeOf(window);
    if (type.kind == mvstatickind::Text || type.kind == mvstatickind::Image) {
        FillRect(dc, &client, mvControlBrush(window, dc, WM_CTLCOLORSTATIC));
    }
    switch (type.kind) {
    case mvstatickind::Text:
        PaintText(window, dc, client, static_cast<UINT>(type.colorOrFormat));
        break;
    case mvstatickind::Image:
        PaintImage(window, state, dc, client);
        break;
    case mvstatickind::Fill:
        FillRect(dc, &client, GetSysColorBrush(type.colorOrFormat));
        break;
    case mvstatickind::Frame:
        FrameRect(dc, &client, GetSysColorBrush(type.colorOrFormat));
        break;
    case mvstatickind::Etched:
        DrawEdge(dc, &client, EDGE_ETCHED, static_cast<UINT>(type.colorOrFormat));
        break;
    case mvstatickind::OwnerDraw:
        DrawOwnerStatic(window, dc, client);
        break;
    }
    EndPaint(window, &paint);
}

// Shows a new image; the control takes its size unless it centres it.
LRESULT SetImage(HWND window, mvstaticstate& state, UINT type, HANDLE image) {
    std::optional<HANDLE> previous = state.image.Replace(type, image);
    if (!previous) {
        return 0;
    }
    if (image != nullptr && TypeOf(window).kind == mvstatickind::Image &&
        (StyleOf(window) & SS_CENTERIMAGE) == 0) {
        SIZE size = mvImageSize(type, image);
        RECT client;
        RECT outside;
        GetClientRect(window, &client);
        GetWindowRect(window, &outside);
        int frameWidth = (outside.right - outside.left) - client.right;
        int frameHeight = (outside.bottom - outside.top) - client.bottom;
        SetWindowPos(window, nullptr, 0, 0, size.cx + frameWidth, size.cy + frameHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(window, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(*previous);
}

bool Notifies(HWND window) {
    return (StyleOf(window) & SS_NOTIFY) != 0;
}

LRESULT StaticHandler(HWND window, mvstaticstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        if ((reinterpret_cast<const CREATESTRUCTW*>(lParam)->style & SS_SUNKEN) != 0) {
            SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_STATICEDGE);
        }
        break;
    case WM_PAINT:
        Paint(window, state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        if (!Notifies(window)) {
            return HTTRANSPARENT;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (Notifies(window)) {
            mvNotifyParent(window, message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
        }
        return 0;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        if (Notifies(window)) {
            mvNotifyParent(window, wParam != 0 ? STN_ENABLE : STN_DISABLE);
        }
        return 0;
    case WM_SETTEXT: {
        LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case STM_SETICON:
        return SetImage(window, state, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETICON:
        return state.image.Of(IMAGE_ICON);
    case STM_SETIMAGE:
        return SetImage(window, state, static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
    case STM_GETIMAGE:
        return state.image.Of(wParam);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

LRESULT mvStaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return mvControlProcedure<mvstaticstate, StaticHandler>(window, message, wParam, lParam);
}
