/*
 * Runs a small window that steps an iteration object and lists its results. Button clicks, button
 * repeats and the Up and Down keys all end in StepForward or StepBack, which let the owner draw on
 * a device context of the parent window and then bring the list and step count up to date. Leaving
 * a start edit leads to ApplyStartValues, which resets the owner before fetching the typed texts
 * and empties the list. The constructor only prepares child objects and their attributes;
 * SetupWindow needs the real windows and reads flags, so flags must be set before the window is
 * created.
 */
#include "ui/mviterationdialog.h"

#include <utility>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIBaseChild.h"
#include "core/mvstringlocale.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mviterationbaseobject.h"
#include "expressions/mvtoolbuttonicons.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TGroupBox.h"
#include "platform/owl/TStatic.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/resource.h"
#include "ui/mvbutton.h"
#include "ui/mvdialog.h"

namespace {

constexpr LPCWSTR DialogFontFace = u"MS Shell Dlg 2";
constexpr int FontPoints = 8;
constexpr BYTE IterationFontCharSet = 1;
constexpr int RepeatPeriod = 100;
constexpr int RepeatDelay = 500;
// Gaps kept below the values frame and the results list.
constexpr int FrameBottomMargin = 10;
constexpr int ResultsBottomMargin = 20;

// The negative height asks for a character height instead of a cell height: 8 points at 96 dots
// per inch give -MulDiv(8, 96, 72) = -11. The window serves only to find the resolution.
std::unique_ptr<TFont> MakeFont(HWND window, LPCWSTR face) {
    TClientDC dc(window);
    return std::make_unique<TFont>(face, -MulDiv(FontPoints, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0,
                                   FW_NORMAL, DEFAULT_PITCH | FF_DONTCARE, 0, 0, 0, IterationFontCharSet);
}

// WM_SETFONT passes just the handle, so the TFont must outlive the control's use of it. The final
// 0 asks for no immediate redraw.
void SetFont(const TWindow* window, const TFont& font) {
    SendMessageW(window->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.GetHandle()), 0);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mviterationdialog, TWindow)
    EV_BN_CLICKED(mviterationdialog::StepForwardId, StepForward),
    EV_BN_CLICKED(mviterationdialog::StepBackId, StepBack),
    EV_EN_KILLFOCUS(mviterationdialog::FirstStartId, ApplyStartValues),
    EV_EN_KILLFOCUS(mviterationdialog::SecondStartId, ApplyStartValues),
    EV_MESSAGE(mvbutton::RepeatMessage, EvRepeat),
    EV_WM_SIZE,
    EV_MESSAGE(WM_WINDOWPOSCHANGING, EvWindowPosChanging),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mviterationdialog::mviterationdialog(mviterationbaseobject* owner, TWindow* parent, void* transfer,
                                     TModule* module)
    : TWindow(parent, nullptr, module), owner_(owner) {
    Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    Attr.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    Attr.W = Width;
    Attr.H = MinimumHeight;
    SetBkgndColor(TColor(GetSysColor(COLOR_BTNFACE)));
    parametersFrame_ = new TGroupBox(this, -1, u"", 12, 10, 249, 55);
    firstLabel_ = new TStatic(this, -1, u"", 21, 36, 15, 13);
    firstLabel_->Attr.Style |= SS_RIGHT;
    secondLabel_ = new TStatic(this, -1, u"", 105, 36, 15, 13);
    secondLabel_->Attr.Style |= SS_RIGHT;
    firstStart_ = new mvequationeditcontrol(this, FirstStartId, u"", 39, 33, 57, 20);
    secondStart_ = new mvequationeditcontrol(this, SecondStartId, u"", 123, 33, 57, 20);
    for (mvequationeditcontrol* edit : {firstStart_, secondStart_}) {
        // Changing the style here works because the edit's window does not exist yet; it is
        // created later from Attr.
        edit->Attr.Style = (edit->Attr.Style & ~WS_BORDER) | WS_TABSTOP;
    }
    stepForward_ = new mvbutton(this, StepForwardId, u"", 225, 31, 24, 23);
    stepBack_ = new mvbutton(this, StepBackId, u"", 195, 31, 24, 23);
    for (mvbutton* button : {stepForward_, stepBack_}) {
        button->SetRepeatTimes(RepeatPeriod, RepeatDelay);
    }
    valuesFrame_ = new TGroupBox(this, -1, u"", 12, 78, 249, 96);
    xHead_ = new TStatic(this, -1, u"x", 33, 98, 9, 13);
    stepHead_ = new TStatic(this, -1, u"", 135, 98, 21, 13);
    stepCount_ = new TStatic(this, -1, u"n=0", 219, 96, 30, 13);
    results_ = new mvequationeditcontrol(this, ResultsId, u"", 24, 114, 225, 49, 0, true);
    results_->Attr.Style = (results_->Attr.Style & ~WS_BORDER) | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN;
    // Only the three edits take part in the transfer.
    for (TWindow* child : GetChildren()) {
        // A child left enabled would take a share of the buffer and shift the texts that follow
        // it.
        if (child != firstStart_ && child != secondStart_ && child != results_) {
            child->DisableTransfer();
        }
    }
    // The transfer goes through the children in the order they were constructed, so the first
    // start, second start and results edits must stay in the order of the buffer's three texts.
    SetTransferBuffer(transfer);
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT)) {
        MirrorForRightToLeft();
    }
}

mviterationdialog::~mviterationdialog() {
    // The window goes first: its controls may still be drawing with the fonts.
    Destroy();
}

// Overridden operations

void mviterationdialog::SetupWindow() {
    // The base call comes first because the fonts need this window's handle and the children need
    // windows before they can take a font or text.
    TWindow::SetupWindow();
    mathsFont_ = MakeFont(GetHandle(), mvdialog::CommonFontFace);
    dialogFont_ = MakeFont(GetHandle(), DialogFontFace);
    for (TWindow* child : GetChildren()) {
        const bool maths = child == firstLabel_ || child == secondLabel_;
        SetFont(child, maths ? *mathsFont_ : *dialogFont_);
    }
    parametersFrame_->SetWindowText(mvstring::LoadLanguageText(ParametersStringId).GetText());
    valuesFrame_->SetWindowText(mvstring::LoadLanguageText(ValuesStringId).GetText());
    firstLabel_->SetWindowText(u"x\u2080:");
    secondLabel_->SetWindowText(u"x\u2081:");
    stepHead_->SetWindowText(u"|\u2206x|");
    // Hiding the second edit does not take it out of the transfer, so the buffer keeps its three
    // texts whatever the flags.
    if ((flags & ONE_START_VALUE) != 0) {
        secondLabel_->ShowWindow(SW_HIDE);
        secondStart_->ShowWindow(SW_HIDE);
    }
    if ((flags & LOCK_START_VALUES) != 0) {
        firstStart_->EnableWindow(false);
        secondStart_->EnableWindow(false);
    }
    if (TMVantaApp::GetApplicationObject() != nullptr) {
        mvtoolbuttonicons::SetOnButton(GetHandle(), StepForwardId, mvtoolbuttonicons::TriangleUp);
        mvtoolbuttonicons::SetOnButton(GetHandle(), StepBackId, mvtoolbuttonicons::TriangleDown);
    }
}

void mviterationdialog::CloseWindow(int retVal) {
    // The texts are fetched before the base class closes the window, while the edits can still be
    // read.
    TransferData(tdGetData);
    TWindow::CloseWindow(retVal);
}

bool mviterationdialog::PreProcessMsg(MSG& msg) {
    // The keys are caught before the focused control sees them, so in the edits too Up and Down
    // step the iteration and do not move the caret.
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_UP || msg.wParam == VK_DOWN)) {
        // Focus moves to the button before the step. If a start edit had the focus, it sends
        // EN_KILLFOCUS at once, so a value just typed is applied and the list emptied before the
        // step runs.
        const bool forward = msg.wParam == VK_UP;
        (forward ? stepForward_ : stepBack_)->SetFocus();
        forward ? StepForward() : StepBack();
        return true;
    }
    return TWindow::PreProcessMsg(msg);
}

// New operations

void mviterationdialog::ShowResults(const mvstring& text) {
    results_->SetWindowText(u"");
    results_->Insert(text.GetText());
}

void mviterationdialog::ShowInterval(double a, double b, int n) {
    // Setting a text sends no EN_KILLFOCUS, so showing an interval does not reset the iteration
    // through ApplyStartValues.
    firstStart_->SetWindowText(mvstring(a).GetText());
    secondStart_->SetWindowText(mvstring(b).GetText());
    ShowStepCount(n);
}

void mviterationdialog::StepForward() {
    if (owner_ == nullptr) {
        return;
    }
    TClientDC dc(GetParentH());
    // A result of 0 or less adds no line, but the count below is still read back from the owner.
    if (owner_->Step(&dc) > 0) {
        const int end = results_->GetWindowTextLength();
        // An empty selection at the end makes Insert append instead of replacing text the user has
        // selected.
        results_->SetSelection(end, end);
        results_->Insert(owner_->GetLastStepText().GetText());
    }
    ShowStepCount(owner_->GetStepCount());
}

// The last line goes with the line break before it. Lines are found by
// their breaks, so that a line the edit wraps still goes whole.
void mviterationdialog::StepBack() {
    if (owner_ == nullptr) {
        return;
    }
    TClientDC dc(GetParentH());
    owner_->StepBack(&dc);
    // The extra character leaves room for the terminating null; the resize then cuts the string to
    // the length actually copied.
    std::u16string text(static_cast<size_t>(results_->GetWindowTextLength()) + 1, u'\0');
    text.resize(static_cast<size_t>(results_->GetWindowText(text.data(), static_cast<int>(text.size()))));
    // With "a\r\nb" the break is found at 1, and deleting from 1 to 4 leaves "a". With a single
    // line there is no break, so deletion starts at 0 and empties the list.
    const size_t lineBreak = text.rfind(u"\r\n");
    const int start = lineBreak == std::u16string::npos ? 0 : static_cast<int>(lineBreak);
    results_->DeleteSubText(start, static_cast<int>(text.size()));
    ShowStepCount(owner_->GetStepCount());
    RefreshPage();
}

void mviterationdialog::ApplyStartValues() {
    if (owner_ == nullptr) {
        return;
    }
    TClientDC dc(GetParentH());
    // Reset runs while the owner's buffer still holds the previous start texts; the transfer after
    // it brings in the new ones for ApplyStartValue.
    owner_->Reset(&dc);
    TransferData(tdGetData);
    owner_->ApplyStartValue();
    results_->SetWindowText(u"");
    ShowStepCount(owner_->GetStepCount());
    RefreshPage();
}

void mviterationdialog::RefreshPage() {
    // A parent of another type is left alone, as the cast then gives null.
    if (auto* page = dynamic_cast<TMVantaMDIBaseChild*>(GetParentO())) {
        page->Invalidate(true);
    }
}

// Handlers

void mviterationdialog::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    StretchToBottom(valuesFrame_, FrameBottomMargin);
    StretchToBottom(results_, ResultsBottomMargin);
}

LRESULT mviterationdialog::EvWindowPosChanging(WPARAM, LPARAM position) {
    auto* change = reinterpret_cast<WINDOWPOS*>(position);
    // Overwriting the proposed size before it takes effect fixes the width and stops the height
    // from going below the minimum, whichever way the change was requested.
    change->cx = Width;
    change->cy = std::max(change->cy, MinimumHeight);
    return 0;
}

LRESULT mviterationdialog::EvRepeat(WPARAM id, LPARAM) {
    // Repeats from a held button take the same path as single clicks; other ids are ignored.
    if (id == StepForwardId) {
        StepForward();
    } else if (id == StepBackId) {
        StepBack();
    }
    return 0;
}

// Helpers

void mviterationdialog::ShowStepCount(int count) {
    stepCount_->SetWindowText((mvstring(u"n=") + mvstring(count)).GetText());
}

void mviterationdialog::StretchToBottom(TWindow* child, int margin) {
    // A size message can arrive before the children have windows, and there is nothing to stretch
    // then.
    if (!child->IsWindow()) {
        return;
    }
    TRect place = child->GetWindowRect();
    TPoint topLeft = place.TopLeft();
    ScreenToClient(topLeft);
    // With a client height of 170, the values frame (margin 10) ends at 160 and the results list
    // (margin 20) at 150.
    const int bottom = GetClientRect().bottom - margin;
    child->SetWindowPos(nullptr, TRect(topLeft.x, topLeft.y, topLeft.x + place.Width(), bottom),
                        SWP_NOZORDER | SWP_NOACTIVATE);
}

// The buttons change places; a layout the language itself does not turn
// keeps its frames, buttons and labels turned and the column heads mirrored.
void mviterationdialog::MirrorForRightToLeft() {
    Attr.ExStyle |= WS_EX_LAYOUTRTL;
    // Mirroring alone would put the forward button to the left of the back button; exchanging
    // their positions keeps forward on the right.
    std::swap(stepForward_->Attr.X, stepBack_->Attr.X);
    if (IsRightToLeft()) {
        return;
    }
    // Without inheritance the edits keep their left-to-right layout, and just the children listed
    // below are turned one by one.
    Attr.ExStyle |= WS_EX_NOINHERITLAYOUT;
    for (TWindow* child : {parametersFrame_, valuesFrame_, static_cast<TWindow*>(stepForward_),
                           static_cast<TWindow*>(stepBack_), static_cast<TWindow*>(firstLabel_),
                           static_cast<TWindow*>(secondLabel_)}) {
        child->Attr.ExStyle |= WS_EX_LAYOUTRTL;
    }
    for (TStatic* head : {xHead_, stepHead_, stepCount_}) {
        // In a mirrored window x counts from the right edge. The "x" head moves from 33 to 278 -
        // 33 - 9 = 236, which brings it back near the left side, above its column.
        head->Attr.X = Width - head->Attr.X - head->Attr.W;
    }
}
