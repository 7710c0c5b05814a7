#include "ui/mvstatusboxdialog.h"

#include "platform/owl/TClientDC.h"

namespace {

// Sent while the user drags an edge of the window (lParam the proposed RECT).
constexpr UINT WM_SIZING = 0x0214;
constexpr BYTE StatusFontCharSet = 1;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvstatusboxdialog, mvdialog)
    EV_MESSAGE(WM_SIZING, EvSizing),
    EV_WM_SIZE,
    EV_MESSAGE(WM_NCLBUTTONDBLCLK, EvNcLButtonDblClk),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvstatusboxdialog::mvstatusboxdialog(TWindow* parent, TResId resId, TModule* module)
    : mvdialog(parent, resId, module) {}

// Overridden operations

void mvstatusboxdialog::SetupWindow() {
    mvdialog::SetupWindow();
    TClientDC dc(GetHandle());
    font_ = std::make_unique<TFont>(CommonFontFace, -MulDiv(FontPoints, dc.GetDeviceCaps(LOGPIXELSY), 72), 0,
                                    0, 0, FW_NORMAL, DEFAULT_PITCH | FF_DONTCARE, 0, 0, 0, StatusFontCharSet);
    SendDlgItemMessage(TextId, WM_SETFONT, reinterpret_cast<WPARAM>(font_->GetHandle()), TRUE);
}

// Handlers

// Only the width may change: the proposed top and bottom are the present ones.
LRESULT mvstatusboxdialog::EvSizing(WPARAM, LPARAM rect) {
    auto* proposed = reinterpret_cast<RECT*>(rect);
    const TRect current = GetWindowRect();
    proposed->top = current.top;
    proposed->bottom = current.bottom;
    return TRUE;
}

void mvstatusboxdialog::EvSize(UINT sizeType, const TSize& size) {
    mvdialog::EvSize(sizeType, size);
    HWND text = GetDlgItem(TextId);
    if (text == nullptr) {
        return;
    }
    const TRect client = GetClientRect();
    ::MoveWindow(text, client.left + MarginX, client.top + MarginY, client.Width() - 2 * MarginX,
                 client.Height() - 2 * MarginY, FALSE);
    RedrawWindow(text, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT mvstatusboxdialog::EvNcLButtonDblClk(WPARAM, LPARAM) {
    DefaultProcessing();
    CloseWindow(IDCANCEL);
    return 0;
}
