// TPreviewPage: one page of a print preview: a white child window showing
// a page of the printout as the printer would print it, scaled from the
// printer's printable area to the window's client area through a
// TPrintPreviewDC. A page number the printout does not have shows a blank
// page.
#pragma once

#include "platform/owl/TPrintDC.h"
#include "platform/owl/TPrintout.h"
#include "platform/owl/TWindow.h"

class TPreviewPage : public TWindow {
public:
    // printExtent: the printable area in the printer's dots.
    TPreviewPage(TWindow* parent, TPrintout& printout, TPrintDC& printerDC, const TSize& printExtent,
                 int pageNumber = 1);

    void SetPageNumber(int pageNumber);
    int GetPageNumber() const { return pageNumber_; }
    TPrintout& GetPrintout() const { return printout_; }

    void Paint(TDC& dc, bool erase, TRect& rect) override;

protected:
    void EvSize(UINT sizeType, const TSize& size);

private:
    TPrintout& printout_;
    TPrintDC& printerDC_;
    TSize printExtent_;
    int pageNumber_;

    DECLARE_RESPONSE_TABLE(TPreviewPage);
};
