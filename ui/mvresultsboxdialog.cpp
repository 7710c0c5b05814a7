/*
 * Shows a read-only text view in a resizable popup and keeps the underscore rules in its text
 * short enough for one line. The view takes its text from the transfer buffer when the window is
 * set up and then grows by AppendText. shown_ holds the same text with its rules at full length,
 * so a refit starts from that and not from rules already shortened. SetupWindow has to make the
 * font before anything is measured; after that a change of size refits the rules when another
 * number of underscores fits.
 */
#include "ui/mvresultsboxdialog.h"

#include <algorithm>
#include <string>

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
// Room kept beside a fitted rule for the view's own margins.
constexpr int RuleSlack = 8;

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
    // The view's constructor clears ES_AUTOHSCROLL and WS_HSCROLL, so the styles below have to be
    // set after it.
    richEdit_ = new mvrichedit(this, RichEditId, u"", Margin, Margin, Width - 2 * Margin, Height - 2 * Margin,
                               mvrichedit::OPTION_PROTECTED);
    // A results table keeps its rows on one line each, its columns at the
    // tab stops: a narrow view scrolls sideways rather than wrap them.
    richEdit_->Attr.Style = (richEdit_->Attr.Style & ~WS_BORDER) | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                            ES_WANTRETURN | ES_AUTOHSCROLL;
    richEdit_->Attr.ExStyle |= WS_EX_STATICEDGE;
    SetTransferBuffer(resultsText);
}

// font_ is a member and would be freed before the base class's destructor runs, so the window
// cannot be left to that.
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
    SetTabStops(dc);
    shown_ = richEdit_->GetHandle() != nullptr ? mvstring(richEdit_->GetWindowText()) : mvstring();
    // RuleFitting gives at least 1, so the 0 makes sure that Refit sets the text, also when the
    // window is opened again.
    fittedRule_ = 0;
    Refit();
    richEdit_->SetFocus();
}

// New operations

void mvresultsboxdialog::AppendText(const mvstring& text) {
    // Without a window nothing is kept here; SetupWindow reads the view's text afresh.
    if (!richEdit_->IsWindow()) {
        return;
    }
    shown_ += text;
    const mvstring fitted = Fitted(text);
    // With the caret at the end EM_REPLACESEL replaces nothing and so appends.
    richEdit_->ShowEnd();
    richEdit_->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(fitted.GetText()));
    richEdit_->ShowEnd();
}

mvstring mvresultsboxdialog::Fitted(const mvstring& text) {
    const std::u16string rule(RuleLength, u'_');
    const std::u16string fitted(static_cast<size_t>(RuleFitting()), u'_');
    std::u16string out(text.View());
    // A rule counts only as a whole line; 70 underscores within a longer run stay as they are.
    for (size_t at = out.find(rule); at != std::u16string::npos; at = out.find(rule, at + fitted.size())) {
        const bool wholeLine = (at == 0 || out[at - 1] == u'\n') &&
                               (at + rule.size() == out.size() || out[at + rule.size()] == u'\r');
        if (wholeLine) {
            out.replace(at, rule.size(), fitted);
        } else {
            // The loop adds the fitted length itself: with 40 fitting, 30 are added here and the
            // search goes on 70 further, past the unchanged run.
            at += rule.size() - fitted.size();
        }
    }
    return mvstring(std::u16string_view(out));
}

// The columns stand TabStopTwips apart, in dialog units of the font.
void mvresultsboxdialog::SetTabStops(TDC& dc) {
    constexpr int TwipsPerInch = 1440;
    HGDIOBJ previous = SelectObject(dc, font_->GetHandle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    const int pixels = MulDiv(TabStopTwips, dc.GetDeviceCaps(LOGPIXELSX), TwipsPerInch);
    // A dialog unit is a quarter of the average character width. At 96 pixels per inch 1500 twips
    // are 100 pixels, and characters 5 pixels wide make that 80 units.
    int units = MulDiv(pixels, 4, std::max(1, static_cast<int>(metrics.tmAveCharWidth)));
    richEdit_->SendMessage(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&units));
}

int mvresultsboxdialog::RuleFitting() {
    if (richEdit_ == nullptr || !richEdit_->IsWindow() || font_ == nullptr) {
        return RuleLength;
    }
    TClientDC dc(richEdit_->GetHandle());
    HGDIOBJ previous = SelectObject(dc, font_->GetHandle());
    SIZE underscore{};
    GetTextExtentPoint32W(dc, u"_", 1, &underscore);
    SelectObject(dc, previous);
    const int width = richEdit_->GetClientRect().Width() - RuleSlack;
    if (underscore.cx <= 0 || width <= 0) {
        return RuleLength;
    }
    // A view 350 pixels wide with underscores of 7 gives 342 / 7 = 48. A wide view does not
    // lengthen a rule beyond RuleLength.
    return std::clamp(width / static_cast<int>(underscore.cx), 1, RuleLength);
}

void mvresultsboxdialog::Refit() {
    if (richEdit_ == nullptr || !richEdit_->IsWindow()) {
        return;
    }
    const int fitting = RuleFitting();
    // Setting the text again loses the selection and the scroll position, so it is done only when
    // the number has changed.
    if (fitting == fittedRule_) {
        return;
    }
    fittedRule_ = fitting;
    richEdit_->SetWindowText(Fitted(shown_).GetText());
    richEdit_->ShowEnd();
}

// Handlers

void mvresultsboxdialog::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    const TRect client = GetClientRect();
    richEdit_->MoveWindow(Margin, Margin, client.Width() - 2 * Margin, client.Height() - 2 * Margin, true);
    // WM_SIZE can arrive while the window is being created, before SetupWindow has made the font.
    if (font_ != nullptr) {
        Refit();
    }
}
