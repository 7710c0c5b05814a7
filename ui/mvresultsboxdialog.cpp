#include "ui/mvresultsboxdialog.h"

#include "core/mvstringlocale.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/resource.h"
#include "ui/mvdialog.h"
#include "ui/mvrichedit.h"

namespace {

constexpr int FontPoints = 10;
constexpr BYTE ResultsFontCharSet = 1;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvresultsboxdialog, TWindow)
    EV_WM_SIZE,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvresultsboxdialog::mvresultsboxdialog(TWindow* parent, mvstring* resultsText, TModule* module)
    : TWindow(parent, nullptr, module) {
    mvstring caption;
    caption.LoadString(CaptionStringId, GetLanguageModule());
    SetCaption(caption.GetText());
    Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    Attr.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft()) {
        Attr.ExStyle |= WS_EX_LAYOUTRTL;
    }
    Attr.W = Width;
    Attr.H = Height;
    SetBkgndColor(TColor(GetSysColor(COLOR_BTNFACE)));
    richEdit_ = new mvrichedit(this, RichEditId, u"", Margin, Margin, Width - 2 * Margin, Height - 2 * Margin,
                               mvrichedit::OPTION_PROTECTED);
    richEdit_->Attr.Style = (richEdit_->Attr.Style & ~WS_BORDER) | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN;
    richEdit_->Attr.ExStyle |= WS_EX_STATICEDGE;
    SetTransferBuffer(resultsText);
}

mvresultsboxdialog::~mvresultsboxdialog() {
    // The window goes first: the view may still be drawing with the font.
    Destroy();
}

// Overridden operations

void mvresultsboxdialog::SetupWindow() {
    TWindow::SetupWindow();
    TClientDC dc(GetHandle());
    font_ = std::make_unique<TFont>(mvdialog::CommonFontFace,
                                    -MulDiv(FontPoints, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                                    DEFAULT_PITCH | FF_DONTCARE, 0, 0, 0, ResultsFontCharSet);
    richEdit_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_->GetHandle()), TRUE);
    richEdit_->SetFocus();
    richEdit_->ShowEnd();
}

// New operations

void mvresultsboxdialog::AppendText(const mvstring& text) {
    if (!richEdit_->IsWindow()) {
        return;
    }
    richEdit_->ShowEnd();
    richEdit_->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.GetText()));
    richEdit_->ShowEnd();
}

// Handlers

void mvresultsboxdialog::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    const TRect client = GetClientRect();
    richEdit_->MoveWindow(Margin, Margin, client.Width() - 2 * Margin, client.Height() - 2 * Margin, true);
}
