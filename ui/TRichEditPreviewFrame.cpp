/*
 * Adapts the page preview to a rich text through two overrides: the base calls CreatePrintout
 * while building its bar, and its Print command lands in CmPrintPage, which forwards it to the
 * previewed window.
 */
#include "ui/TRichEditPreviewFrame.h"

#include "platform/owl/TRichEditPrintout.h"

TRichEditPreviewFrame::TRichEditPreviewFrame(TWindow* parent, mvprinter& printer, TWindow* window,
                                             const mvrichtext& text, LPCWSTR title, TLayoutWindow* client)
    : TApxPreviewWin(parent, printer, window, title, client), text_(text) {}

std::unique_ptr<TPrintout> TRichEditPreviewFrame::CreatePrintout(LPCWSTR title) {
    return std::make_unique<TRichEditPrintout>(text_, title);
}

void TRichEditPreviewFrame::CmPrintPage() {
    TWindow* window = GetPreviewedWindow();
    if (window != nullptr && window->IsWindow()) {
        window->SendMessage(WM_COMMAND, CmPrintText, 0);
    }
}
