#include "app/mvfunctioncalculatorwindow.h"

#include "app/mvcalculatorrichedit.h"
#include "app/mvfunctioncalculator.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/commctrl.h"
#include "ui/mvdialog.h"

namespace {

constexpr LPCWSTR Caption = u"Function Calculator";
constexpr BYTE FontCharSet = 1;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvfunctioncalculatorwindow, TWindow)
    EV_WM_SIZE,
    EV_WM_CLOSE,
    EV_WM_SETFOCUS,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvfunctioncalculatorwindow::mvfunctioncalculatorwindow(mvfunctioncalculator* holder, TWindow* parent)
    : TWindow(parent, Caption), holder_(holder) {
    Attr.Style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    Attr.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    Attr.W = Width;
    Attr.H = Height;
    SetBkgndColor(TColor(GetSysColor(COLOR_BTNFACE)));
    edit_ = new mvcalculatorrichedit(this, holder, Margin, Margin, Width - 2 * Margin, Height - 2 * Margin);
    edit_->Attr.Style |= ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL;
    edit_->Attr.ExStyle = WS_EX_CLIENTEDGE;
}

mvfunctioncalculatorwindow::~mvfunctioncalculatorwindow() {
    // The window goes first: the editor may still be drawing with the font.
    Destroy();
    if (holder_ != nullptr) {
        holder_->ForgetWindow(this);
    }
}

// Overridden operations

void mvfunctioncalculatorwindow::SetupWindow() {
    TWindow::SetupWindow();
    TClientDC dc(GetHandle());
    font_ = std::make_unique<TFont>(mvdialog::CommonFontFace,
                                    -MulDiv(FontPoints, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                                    DEFAULT_PITCH | FF_DONTCARE, 0, 0, 0, FontCharSet);
    edit_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_->GetHandle()), TRUE);
    edit_->SetFocus();
    edit_->ShowEnd();
}

// Handlers

void mvfunctioncalculatorwindow::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    const TRect client = GetClientRect();
    edit_->SetWindowPos(nullptr, TRect(Margin, Margin, client.Width() - Margin, client.Height() - Margin),
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// Activation gives the window the focus; typing belongs in the editor.
void mvfunctioncalculatorwindow::EvSetFocus(HWND) {
    edit_->SetFocus();
}

// The close box hides the window; the holder keeps it, with its text.
void mvfunctioncalculatorwindow::EvClose() {
    ShowWindow(SW_HIDE);
}
