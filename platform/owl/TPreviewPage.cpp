/*
 * Paint runs a small one-page print job against a preview context, calling the printout's begin,
 * print and end steps in the order TPrinter uses. A new page number or window size only
 * invalidates the window, so drawing stays in Paint.
 */
#include "platform/owl/TPreviewPage.h"

#include "platform/owl/TPrintPreviewDC.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TPreviewPage, TWindow)
    EV_WM_SIZE,
END_RESPONSE_TABLE;
// clang-format on

TPreviewPage::TPreviewPage(TWindow* parent, TPrintout& printout, TPrintDC& printerDC,
                           const TSize& printExtent, int pageNumber)
    : TWindow(parent), printout_(printout), printerDC_(printerDC), printExtent_(printExtent),
      pageNumber_(pageNumber) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    SetBkgndColor(TColor::White);
}

void TPreviewPage::SetPageNumber(int pageNumber) {
    if (pageNumber == pageNumber_) {
        return;
    }
    pageNumber_ = pageNumber;
    // Before the window exists the number is just stored for the first paint.
    if (IsWindow()) {
        Invalidate(true);
    }
}

void TPreviewPage::Paint(TDC& dc, bool, TRect&) {
    if (!printout_.HasPage(pageNumber_)) {
        return;
    }
    TPrintPreviewDC preview(dc, printerDC_, GetClientRect());
    if (!preview.IsValid()) {
        return;
    }
    printout_.SetPrintParams(&preview, printExtent_);
    // The whole page goes out as one band in printer dots.
    TRect page(0, 0, printExtent_.cx, printExtent_.cy);
    printout_.BeginPrinting();
    printout_.BeginDocument(pageNumber_, pageNumber_, pfBoth);
    printout_.PrintPage(pageNumber_, page, pfBoth);
    printout_.EndDocument();
    printout_.EndPrinting();
    // The preview context dies on return, so the printout must not keep its address.
    printout_.SetPrintParams(nullptr, TSize(0, 0));
}

// The page is drawn to the window's size: a new size draws it anew.
void TPreviewPage::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    Invalidate(true);
}
