// TApxPreviewWin: the print preview of a page window: a frame with a tool
// bar (previous and next page, one or two pages, the page number, Print and
// Close) above a layout window that shows one or two preview pages of the
// page's printout on the application's printer. The frame runs modally:
// Close and the window's close box end the application's modal loop with 2;
// Print asks the main window's client to print the active page. Under a
// right-to-left interface the frame, its client and its bar are mirrored.
//
// The printout, what Print does and whether the bar is mirrored are chosen
// by virtual functions, so that the previews of pages drawn otherwise (the
// 3D page) and of other printouts (a rich text's, on as many pages as it
// fills) derive from it.
#pragma once

#include <memory>
#include <string>

#include "platform/owl/TButtonGadget.h"
#include "platform/owl/TControlBar.h"
#include "platform/owl/TDecoratedFrame.h"
#include "platform/owl/TLayoutWindow.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TPreviewPage.h"
#include "platform/owl/TPrintDC.h"
#include "platform/owl/TTextGadget.h"
#include "ui/TApxPrintout.h"

class mvprinter;

class TApxPreviewWin : public TDecoratedFrame {
public:
    // Commands of the tool bar.
    static constexpr int CmPreviousPage = 24500;
    static constexpr int CmNextPage = 24501;
    static constexpr int CmOnePage = 24502;
    static constexpr int CmTwoPages = 24503;
    static constexpr int PageTextId = 24504;
    static constexpr int CmClose = 24505;
    static constexpr int CmPrint = 24337;
    // Texts.
    static constexpr int PreviewTitleId = 16079;
    static constexpr int PageWordId = 32550;
    static constexpr int CloseTextId = 34505;
    static constexpr int IconId = 1001;
    // The result of the modal loop when the preview ends.
    static constexpr int PreviewEnded = 2;

    TApxPreviewWin(TWindow* parent, mvprinter& printer, TWindow* page, LPCWSTR title, TLayoutWindow* client);
    ~TApxPreviewWin() override;

    // Builds the printer's context, the printout and the tool bar, then the frame.
    bool Create() override;
    void SetupWindow() override;
    // Escape ends the preview, as Close does.
    bool PreProcessMsg(MSG& msg) override;

    // The page window's printout (null when the preview shows another kind).
    TApxPrintout* GetPrintout() const { return dynamic_cast<TApxPrintout*>(printout_.get()); }
    TPrintout* GetPreviewPrintout() const { return printout_.get(); }
    TControlBar* GetToolBar() const { return toolBar_; }
    TLayoutWindow* GetLayoutClient() const { return client_; }
    TPreviewPage* GetPage1() const { return page1_; }
    TPreviewPage* GetPage2() const { return page2_; }
    int GetFirstPage() const { return firstPage_; }
    int GetLastPage() const { return lastPage_; }
    const TSize& GetPrinterPageSize() const { return pageSize_; }

protected:
    // The printout shown: the page window's, titled "Print Preview".
    virtual std::unique_ptr<TPrintout> CreatePrintout(LPCWSTR title);
    virtual bool MirrorsToolBar() const { return true; }
    // Print: the active page of the main window's client prints itself.
    virtual void CmPrintPage();
    TWindow* GetPreviewedWindow() const { return window_; }
    mvprinter& GetPrinter() const { return printer_; }

    void CmPrevious();
    void CmNext();
    void CmOne();
    void CmTwo();
    void CmDone();
    void CePrevious(TCommandEnabler& enabler);
    void CeNext(TCommandEnabler& enabler);
    void CeTwoPages(TCommandEnabler& enabler);
    void EvClose();

private:
    void SetupBar();
    // Places the first page in the client by the page's proportions.
    void LayoutPages();
    void RenumberPages();
    void UpdatePageText();
    int SetupFirstPage() const;
    int SetupLastPage() const;

    int firstPage_ = 1;
    int lastPage_ = 1;
    TWindow* window_;
    TControlBar* toolBar_ = nullptr;
    TPreviewPage* page1_ = nullptr;
    TPreviewPage* page2_ = nullptr;
    mvprinter& printer_;
    std::unique_ptr<TPrintDC> printerDC_;
    TSize pageSize_{0, 0};
    std::unique_ptr<TPrintout> printout_;
    TLayoutWindow* client_;
    std::u16string pageWord_;
    // The module the bar's bitmaps come from (the language module).
    std::unique_ptr<TModule> barModule_;

    DECLARE_RESPONSE_TABLE(TApxPreviewWin);
};
