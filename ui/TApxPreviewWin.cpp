/*
 * Runs a modal print preview. Create builds the printer context, the printout and the tool bar;
 * SetupWindow then counts the pages and lays out the first sheet, after which the tool bar's
 * commands drive the paging. firstPage_ and lastPage_ hold the numbers shown, while the limits
 * live in the printer's setup, where SetupWindow writes them and the paging commands read them.
 * page2_ exists only while two pages are shown.
 */
#include "ui/TApxPreviewWin.h"

#include <algorithm>
#include <string>

#include "core/mvstring.h"
#include "core/mvstringlocale.h"
#include "platform/owl/TApplication.h"
#include "platform/owl/TCommandEnabler.h"
#include "ui/mvdialog.h"
#include "ui/mvprinter.h"

namespace {

constexpr int GadgetFontPoints = 10;
constexpr int PageTextCharacters = 10;
constexpr int CaptionLimit = 256;
// Room around the first page and between the two pages, in layout units.
constexpr int PageMargin = 15;
constexpr int PageGap = 30;
// The share of the page's proportion that the preview page takes, in percent.
constexpr int PageProportion = 95;

// WS_EX_NOINHERITLAYOUT stops the mirroring at the window that carries it, so the frame, client
// and bar each get the flags themselves and the preview pages do not inherit them.
constexpr DWORD Mirrored = WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT;

std::u16string Text(const mvstring& text) {
    return std::u16string(text.GetText(), static_cast<size_t>(text.GetLength()));
}

std::u16string Number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TApxPreviewWin, TDecoratedFrame)
    EV_COMMAND(CmPreviousPage, CmPrevious),
    EV_COMMAND(CmNextPage, CmNext),
    EV_COMMAND(CmOnePage, CmOne),
    EV_COMMAND(CmTwoPages, CmTwo),
    EV_COMMAND(CmPrint, CmPrintPage),
    EV_COMMAND(CmClose, CmDone),
    EV_COMMAND_ENABLE(CmPreviousPage, CePrevious),
    EV_COMMAND_ENABLE(CmNextPage, CeNext),
    EV_COMMAND_ENABLE(CmTwoPages, CeTwoPages),
    EV_WM_CLOSE,
END_RESPONSE_TABLE;
// clang-format on

// Construction

TApxPreviewWin::TApxPreviewWin(TWindow* parent, mvprinter& printer, TWindow* page, LPCWSTR title,
                               TLayoutWindow* client)
    : TDecoratedFrame(parent, title, client), window_(page), printer_(printer), client_(client) {
    // Its grey never paints over the pages.
    client_->Attr.Style |= WS_CLIPCHILDREN;
    if (IsRightToLeftInterface()) {
        Attr.ExStyle |= Mirrored;
        client_->Attr.ExStyle |= Mirrored;
    }
}

// The pages show the printout on the printer's context: they go before them.
TApxPreviewWin::~TApxPreviewWin() {
    // page2_ is null when one page is shown, and both are null if the window was never set up;
    // deleting null does nothing.
    delete page2_;
    delete page1_;
}

// SetupBar has to come first: SetupWindow dereferences the context, printout and bar it makes.
// Calling it here rather than in the constructor also lets a derived class's CreatePrintout and
// MirrorsToolBar take effect.
bool TApxPreviewWin::Create() {
    SetupBar();
    return TDecoratedFrame::Create();
}

void TApxPreviewWin::SetupWindow() {
    TDecoratedFrame::SetupWindow();
    TApplication* application = GetApplication();
    TWindow* main = application != nullptr ? application->GetMainWindow() : nullptr;
    // The frame takes over the main window's caption, cut to 255 characters and a terminator;
    // without a main window the constructor's title stays.
    if (main != nullptr && main->IsWindow()) {
        WCHAR caption[CaptionLimit] = {};
        main->GetWindowText(caption, CaptionLimit);
        SetWindowText(caption);
    }
    SetIcon(application, IconId);
    SetIconSm(application, IconId);
    // The printout counts its pages on the printer.
    printout_->SetPrintParams(printerDC_.get(), pageSize_);
    int minPage = 0;
    int maxPage = 0;
    int selFromPage = 0;
    int selToPage = 0;
    printout_->GetDialogInfo(minPage, maxPage, selFromPage, selToPage);
    printout_->SetPrintParams(nullptr, TSize(0, 0));
    printer_.GetSetup().MinPage = 1;
    // TApxPrintout reports a maximum of 0 because it offers no range. Raising it to 1 makes the
    // limits 1 to 1, which keeps Next disabled; a printout that reports 7 pages gets 1 to 7.
    printer_.GetSetup().MaxPage = std::max(maxPage, 1);
    page1_ = new TPreviewPage(client_, *printout_, *printerDC_, pageSize_, 1);
    page1_->Create();
    LayoutPages();
    client_->Layout();
    // The enablers compare against the page limits stored above, so the buttons are refreshed once
    // those are in place.
    toolBar_->UpdateCommandStates();
}

bool TApxPreviewWin::PreProcessMsg(MSG& msg) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        CmDone();
        return true;
    }
    return TDecoratedFrame::PreProcessMsg(msg);
}

// New operations

std::unique_ptr<TPrintout> TApxPreviewWin::CreatePrintout(LPCWSTR title) {
    return std::make_unique<TApxPrintout>(&printer_, title, window_, true);
}

// Commands

void TApxPreviewWin::CmPrevious() {
    // Both numbers move together, so paging goes by one sheet even with two shown: 4 - 5 becomes 3
    // - 4.
    if (SetupFirstPage() < firstPage_) {
        --firstPage_;
        --lastPage_;
        RenumberPages();
    }
    UpdatePageText();
}

void TApxPreviewWin::CmNext() {
    if (lastPage_ < SetupLastPage()) {
        ++firstPage_;
        ++lastPage_;
        RenumberPages();
    }
    UpdatePageText();
}

void TApxPreviewWin::CmOne() {
    if (page2_ != nullptr) {
        // The metrics go before the window does, otherwise the client's next layout would still
        // refer to a deleted child.
        client_->RemoveChildLayoutMetrics(*page2_);
        delete page2_;
        page2_ = nullptr;
        client_->Layout();
        lastPage_ = firstPage_;
    }
    UpdatePageText();
}

void TApxPreviewWin::CmTwo() {
    // Pressing the button again while two pages are shown must not create another sheet.
    if (page2_ == nullptr) {
        page2_ = new TPreviewPage(client_, *printout_, *printerDC_, pageSize_, firstPage_ + 1);
        page2_->Create();
        // Everything is tied to page 1, so the second sheet follows it when the client is resized.
        // With equal tops, sharing the bottom edge gives equal heights.
        TLayoutMetrics metrics;
        metrics.X.Set(lmLeft, lmRightOf, page1_, lmRight, PageGap);
        metrics.Y.SameAs(page1_, lmTop);
        metrics.Width.SameAs(page1_, lmWidth);
        metrics.Height.SameAs(page1_, lmBottom);
        client_->SetChildLayoutMetrics(*page2_, metrics);
        // With 5 pages, showing page 3 gives the pair 3 - 4. Showing page 5 leaves no page after
        // it, so the first sheet steps back and the pair is 4 - 5.
        if (firstPage_ != SetupLastPage()) {
            lastPage_ = firstPage_ + 1;
        } else if (firstPage_ >= 2) {
            lastPage_ = firstPage_;
            --firstPage_;
            page1_->SetPageNumber(firstPage_);
        } else {
            lastPage_ = 0;
        }
        // The sheet was created with firstPage_ + 1, which is past the end if the last page was
        // showing, so it gets its settled number here.
        page2_->SetPageNumber(lastPage_);
        client_->Layout();
    }
    UpdatePageText();
}

// The active page of the main window's client prints itself.
void TApxPreviewWin::CmPrintPage() {
    TApplication* application = GetApplication();
    auto* frame =
        dynamic_cast<TFrameWindow*>(application != nullptr ? application->GetMainWindow() : nullptr);
    TWindow* client = frame != nullptr ? frame->GetClientWindow() : nullptr;
    if (client != nullptr && client->IsWindow()) {
        client->SendMessage(WM_COMMAND, CmPrint, 0);
    }
}

void TApxPreviewWin::CmDone() {
    if (TApplication* application = GetApplication()) {
        application->EndModal(PreviewEnded);
    }
}

// The close box only ends the modal loop, as the Close button does; the code that runs the loop
// gets PreviewEnded.
void TApxPreviewWin::EvClose() {
    CmDone();
}

void TApxPreviewWin::CePrevious(TCommandEnabler& enabler) {
    enabler.Enable(firstPage_ != 1);
}

void TApxPreviewWin::CeNext(TCommandEnabler& enabler) {
    enabler.Enable(lastPage_ != SetupLastPage());
}

void TApxPreviewWin::CeTwoPages(TCommandEnabler& enabler) {
    // A pair side by side is offered only when the printable area is no wider than it is high:
    // 4800 x 6800 enables the button, 6800 x 4800 disables it.
    enabler.Enable(pageSize_.cy >= pageSize_.cx);
}

// Helpers

void TApxPreviewWin::SetupBar() {
    printerDC_ = std::make_unique<TPrintDC>(printer_.GetSetup().GetSetup());
    const std::u16string previewTitle = Text(mvstring::LoadLanguageText(PreviewTitleId));
    pageWord_ = Text(mvstring::LoadLanguageText(PageWordId));
    // HORZRES and VERTRES give the printable area in device pixels, not the physical paper, so the
    // preview's proportions are those of the area that can be printed.
    pageSize_ = TSize(printerDC_->GetDeviceCaps(HORZRES), printerDC_->GetDeviceCaps(VERTRES));
    printout_ = CreatePrintout(previewTitle.c_str());
    SetBkgndColor(GetSysColor(COLOR_APPWORKSPACE));
    // The client around the pages too: a white page on white would show
    // no sheet, only the drawing somewhere on the window.
    client_->SetBkgndColor(GetSysColor(COLOR_APPWORKSPACE));

    toolBar_ = new TControlBar(this, TGadgetWindow::Horizontal, new TGadgetWindowFont(GadgetFontPoints),
                               mvdialog::ResourceModule(nullptr, barModule_));
    toolBar_->EnableFlatStyle(true);
    toolBar_->Insert(*new TButtonGadget(CmPreviousPage, CmPreviousPage, TButtonGadget::Command, true));
    toolBar_->Insert(*new TButtonGadget(CmNextPage, CmNextPage, TButtonGadget::Command, true));
    toolBar_->Insert(*new TSeparatorGadget(6));
    // The two exclusive buttons work as a radio pair; this one starts down to match the single
    // page shown at first.
    toolBar_->Insert(
        *new TButtonGadget(CmOnePage, CmOnePage, TButtonGadget::Exclusive, true, TButtonGadget::Down));
    toolBar_->Insert(
        *new TButtonGadget(CmTwoPages, CmTwoPages, TButtonGadget::Exclusive, true, TButtonGadget::Up));
    toolBar_->Insert(*new TSeparatorGadget(12));
    // UpdatePageText finds this gadget by its id. The text starts at 1 because setting up the
    // window does not call UpdatePageText.
    toolBar_->Insert(*new TTextGadget(PageTextId, TGadget::Recessed, TTextGadget::Left, PageTextCharacters,
                                      (pageWord_ + u" 1").c_str()));
    toolBar_->Insert(*new TSeparatorGadget(20));
    toolBar_->Insert(*new TButtonGadget(CmPrint, CmPrint, TButtonGadget::Command, true));
    toolBar_->Insert(*new TSeparatorGadget(20));
    const std::u16string close = Text(mvstring::LoadLanguageText(CloseTextId));
    toolBar_->Insert(*new TButtonTextGadget(CmClose, CmClose, close.c_str(), TButtonGadget::Command, true));
    if (MirrorsToolBar() && IsRightToLeftInterface()) {
        toolBar_->Attr.ExStyle |= Mirrored;
    }
    Insert(*toolBar_, Top);
    // Clearing the style before the window exists creates the frame hidden, so it does not appear
    // before its pages are laid out.
    Attr.Style &= ~WS_VISIBLE;
}

// The first page follows the client's longer side: its height when the
// client is wider than the page's proportion, else its width; the other
// side keeps the page's proportion.
void TApxPreviewWin::LayoutPages() {
    const TRect client = client_->GetClientRect();
    const long shorter = std::min(pageSize_.cx, pageSize_.cy);
    const long longer = std::max<long>(std::max(pageSize_.cx, pageSize_.cy), 1);
    // For a 4800 x 6800 sheet this is 480000 / 6800 = 70. A client of 1000 x 600 has 600 < 700, so
    // its height governs; one of 600 x 800 has 800 >= 420, so its width does. The lower bound of 1
    // on the divisor guards against a context that reports no size.
    const long proportion = shorter * 100 / longer;
    TLayoutMetrics metrics;
    metrics.X.Set(lmLeft, lmRightOf, lmParent, lmLeft, PageMargin);
    metrics.Y.Set(lmTop, lmBelow, lmParent, lmTop, PageMargin);
    if (client.Height() < proportion * client.Width() / 100) {
        metrics.Height.Set(lmBottom, lmAbove, lmParent, lmBottom, PageMargin);
        // The width is a percentage of the page's own height, which the line above fixes: 4800 *
        // 95 / 6800 = 67 percent for that sheet.
        metrics.Width.PercentOf(
            page1_, static_cast<int>(long{pageSize_.cx} * PageProportion / std::max(pageSize_.cy, 1)),
            lmHeight);
    } else {
        metrics.Width.Set(lmRight, lmLeftOf, lmParent, lmRight, PageMargin);
        // The roles swap here: 6800 * 95 / 4800 makes the height 134 percent of the width.
        metrics.Height.PercentOf(
            page1_, static_cast<int>(long{pageSize_.cy} * PageProportion / std::max(pageSize_.cx, 1)),
            lmWidth);
    }
    client_->SetChildLayoutMetrics(*page1_, metrics);
}

void TApxPreviewWin::RenumberPages() {
    page1_->SetPageNumber(firstPage_);
    if (page2_ != nullptr) {
        page2_->SetPageNumber(lastPage_);
    }
}

void TApxPreviewWin::UpdatePageText() {
    std::u16string text = pageWord_ + u" " + Number(firstPage_);
    if (page2_ != nullptr && lastPage_ != firstPage_) {
        text += u" - " + Number(lastPage_);
    }
    if (auto* gadget = dynamic_cast<TTextGadget*>(toolBar_->GadgetWithId(PageTextId))) {
        gadget->SetText(text.c_str());
    }
    // Each paging command ends here, so Previous and Next are re-enabled or disabled as soon as
    // the numbers change.
    toolBar_->UpdateCommandStates();
}

int TApxPreviewWin::SetupFirstPage() const {
    return printer_.GetSetup().MinPage;
}

int TApxPreviewWin::SetupLastPage() const {
    return printer_.GetSetup().MaxPage;
}
