/*
 * Runs print jobs from one stored setup. Print gathers the page range, optionally asks the user,
 * makes the context, lists the pages and gives mvPrintDocument a callback that prints one page
 * through PrintBands. Between bands PumpMessages lets the abort window react, and UserAbortDC
 * carries its request back to the band loop. The printout must get its context before the final
 * page range is read and lose it before the context is destroyed.
 */
#include "platform/owl/TPrinter.h"

#include <memory>

#include "platform/owl/TApplication.h"
#include "platform/win/windialog.h"

namespace {

// A document without pages of its own is printed up to this page at most.
constexpr int LastPageWithoutRange = 9999;

// The parent is disabled while the job prints and enabled again however it ends.
class TDisabledWhilePrinting {
public:
    // Remembers the window only if it was enabled, so a parent that was already disabled stays so
    // afterwards.
    explicit TDisabledWhilePrinting(TWindow* window)
        : window_(window != nullptr && window->IsWindow() && window->IsWindowEnabled() ? window : nullptr) {
        if (window_ != nullptr) {
            window_->EnableWindow(false);
        }
    }
    ~TDisabledWhilePrinting() {
        // Messages run during the job, so the window may have been destroyed by now.
        if (window_ != nullptr && window_->IsWindow()) {
            window_->EnableWindow(true);
        }
    }
    TDisabledWhilePrinting(const TDisabledWhilePrinting&) = delete;
    TDisabledWhilePrinting& operator=(const TDisabledWhilePrinting&) = delete;

private:
    TWindow* window_;
};

void SendNumber(TWindow* abortWindow, int control, int number) {
    if (abortWindow != nullptr && abortWindow->IsWindow()) {
        abortWindow->SendDlgItemMessage(control, TPrinter::SetNumberMessage, static_cast<WPARAM>(number));
    }
}

} // namespace

HDC TPrinter::UserAbortDC = nullptr;

// data_ already holds a default setup from its own constructor, so a failed lookup here still
// leaves one.
TPrinter::TPrinter(TApplication* application) : application_(application) {
    TPrintDialog(nullptr, data_).GetDefaultPrinter();
}

TSize TPrinter::GetPageSize() const {
    const mvprinterdevice setup = data_.GetSetup();
    return TSize(setup.DeviceCaps(HORZRES), setup.DeviceCaps(VERTRES));
}

TSize TPrinter::GetResolution() const {
    const mvprinterdevice setup = data_.GetSetup();
    return TSize(setup.DeviceCaps(LOGPIXELSX), setup.DeviceCaps(LOGPIXELSY));
}

void TPrinter::Setup(TWindow* parent) {
    TPrintDialog(parent, data_).ExecutePageSetup();
}

bool TPrinter::ExecPrintDialog(TWindow* parent) {
    return TPrintDialog(parent, data_).Execute() == IDOK;
}

bool TPrinter::Print(TWindow* parent, TPrintout& printout, bool prompt) {
    error_ = 0;
    int minPage = 0;
    int maxPage = 0;
    int selFromPage = 0;
    int selToPage = 0;
    printout.GetDialogInfo(minPage, maxPage, selFromPage, selToPage);
    data_.MinPage = minPage;
    data_.MaxPage = maxPage;
    // A zero selection falls back to the document's range: pages 1 to 5 with selection 0 and 0
    // offer 1 to 5, with 2 and 3 they offer 2 to 3.
    data_.FromPage = selFromPage != 0 ? selFromPage : minPage;
    data_.ToPage = selToPage != 0 ? selToPage : maxPage;
    // Clears the range choice of the previous job, which would otherwise limit this one when no
    // dialog is shown.
    data_.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_NOPAGENUMS);
    if (minPage == 0 && maxPage == 0) {
        data_.Flags |= PD_NOPAGENUMS;
    }
    if (prompt && !ExecPrintDialog(parent)) {
        return false;
    }
    TPrintDC dc(data_.GetSetup());
    if (!dc.IsValid()) {
        error_ = SP_ERROR;
        ReportError(parent, printout);
        return false;
    }
    // The printout holds the context only while the job runs; it knows its
    // pages once it has it.
    printout.SetPrintParams(&dc, TSize(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)));
    // Only the local limits are refreshed; a range the user chose stays in data_.
    printout.GetDialogInfo(minPage, maxPage, selFromPage, selToPage);
    const std::vector<int> pages = PagesToPrint(printout, minPage, maxPage);
    if (pages.empty()) {
        printout.SetPrintParams(nullptr, TSize(0, 0));
        error_ = SP_ERROR;
        ReportError(parent, printout);
        return false;
    }
    {
        // The enclosing block ends before ReportError, so by then the abort window is gone and the
        // parent is enabled again.
        const TDisabledWhilePrinting disabled(parent);
        std::unique_ptr<TWindow> abortWindow(CreateAbortWindow(parent, printout));
        // A mark left from an earlier job could match a reused handle and stop this one.
        UserAbortDC = nullptr;
        printout.BeginPrinting();
        printout.BeginDocument(pages.front(), pages.back(), pfBoth);
        mvprintdocument document;
        document.title = printout.GetTitle();
        document.pageCount = static_cast<int>(pages.size());
        // The index counts from 1 within the job, not the document: when printing pages 3 to 5,
        // index 1 is page 3.
        document.printPage = [&](int index) {
            return PrintBands(dc, printout, pages[static_cast<size_t>(index - 1)], abortWindow.get());
        };
        const int result = mvPrintDocument(dc, document);
        printout.EndDocument();
        printout.EndPrinting();
        printout.SetPrintParams(nullptr, TSize(0, 0));
        UserAbortDC = nullptr;
        error_ = result < 0 ? result : 0;
    }
    if (error_ < 0) {
        ReportError(parent, printout);
    }
    return error_ == 0;
}

void TPrinter::ReportError(TWindow*, TPrintout&) {}

TWindow* TPrinter::CreateAbortWindow(TWindow*, TPrintout&) {
    return nullptr;
}

// Stops at the first page the printout lacks, even if later ones exist. A range of 0 to 3 gives 1,
// 2, 3, or just 1, 2 for a two-page printout; an empty list makes Print fail.
std::vector<int> TPrinter::PagesToPrint(TPrintout& printout, int minPage, int maxPage) {
    int first = 1;
    int last = LastPageWithoutRange;
    if ((data_.Flags & PD_PAGENUMS) != 0) {
        first = data_.FromPage;
        last = data_.ToPage;
    } else if (minPage != 0 || maxPage != 0) {
        first = minPage;
        last = maxPage;
    }
    std::vector<int> pages;
    for (int page = std::max(first, 1); page <= last && printout.HasPage(page); ++page) {
        pages.push_back(page);
    }
    return pages;
}

int TPrinter::PrintBands(TPrintDC& dc, TPrintout& printout, int page, TWindow* abortWindow) {
    SendNumber(abortWindow, PageNumberControl, page);
    TRect band;
    int error = 0;
    // An empty band ends the page normally; a failed NextBand ends the loop with its code in
    // error.
    for (int number = 1; dc.NextBand(band, error) && !band.IsEmpty(); ++number) {
        SendNumber(abortWindow, BandNumberControl, number);
        printout.PrintPage(page, band, pfBoth);
        PumpMessages(abortWindow);
        // Tested after the messages have run, so a cancel takes effect once the current band is
        // drawn. A mark naming another context is ignored.
        if (UserAbortDC != nullptr && UserAbortDC == dc.GetHDC()) {
            return SP_APPABORT;
        }
    }
    return error < 0 ? error : 1;
}

void TPrinter::PumpMessages(TWindow* abortWindow) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit belongs to the loop that runs the application.
            PostQuitMessage(static_cast<int>(msg.wParam));
            // Leaving at once matters: another peek would fetch the reposted WM_QUIT and loop
            // forever.
            return;
        }
        // The abort window gets first look for dialog keys such as Tab and Esc; a message it
        // handles must not be dispatched again.
        if (abortWindow != nullptr && abortWindow->IsWindow() &&
            IsDialogMessageW(abortWindow->GetHandle(), &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
