// TPrintout: one document to print or preview, as the class library's
// printer and preview pages drive it. The printer (or a preview page) gives
// it the device context and the page size in device units
// (SetPrintParams), asks which pages exist (GetDialogInfo, HasPage), and
// has it print each page band by band (PrintPage, with the band in device
// units) between BeginPrinting, BeginDocument, EndDocument and
// EndPrinting. Derived printouts fill PrintPage; the base prints nothing.
#pragma once

#include <string>

#include "platform/owl/TRect.h"
#include "platform/owl/TSize.h"

class TPrintDC;

// PrintPage flags: what of the page this pass draws (text, graphics or both).
enum TPrintoutFlags { pfGraphics = 0x01, pfText = 0x02, pfBoth = pfGraphics | pfText };

class TPrintout {
public:
    explicit TPrintout(LPCWSTR title);
    virtual ~TPrintout() = default;
    TPrintout(const TPrintout&) = delete;
    TPrintout& operator=(const TPrintout&) = delete;

    // The device context and page size (device units) the next pages go to.
    virtual void SetPrintParams(TPrintDC* dc, const TSize& pageSize);
    // The document's pages and the selection (all 0: no page range to offer).
    virtual void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage);
    virtual bool HasPage(int page);
    virtual void BeginPrinting() {}
    virtual void BeginDocument(int startPage, int endPage, unsigned flags);
    virtual void PrintPage(int page, TRect& rect, unsigned flags);
    virtual void EndDocument() {}
    virtual void EndPrinting() {}

    LPCWSTR GetTitle() const { return title_.c_str(); }
    void SetTitle(LPCWSTR title) { title_ = title != nullptr ? title : u""; }
    TPrintDC* GetPrintDC() const { return dc_; }
    const TSize& GetPageSize() const { return pageSize_; }

private:
    std::u16string title_;
    TPrintDC* dc_ = nullptr;
    TSize pageSize_{0, 0};
};
