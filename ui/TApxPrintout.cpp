#include "ui/TApxPrintout.h"

#include <algorithm>
#include <cstdlib>

#include "platform/owl/TClientDC.h"
#include "platform/owl/TPrintDC.h"

TApxPrintout::TApxPrintout(TPrinter* printer, LPCWSTR title, TWindow* window, bool scale)
    : TPrintout(title), window_(window), scale_(scale), printer_(printer), mapMode_(MM_ISOTROPIC) {}

void TApxPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
    minPage = 0;
    maxPage = 0;
    selFromPage = 0;
    selToPage = 0;
}

bool TApxPrintout::HasPage(int page) {
    return page == 1;
}

// The key lies below the client area in the page's logical units, whose y
// grows upwards: it has height when its top lies above its bottom.
TRect TApxPrintout::SourceRect() const {
    TRect source = window_->GetClientRect();
    {
        TClientDC dc(window_->GetHandle());
        dc.DPtoLP(source);
    }
    source.right = std::max(source.right, keyRect_.right);
    if (keyRect_.top - keyRect_.bottom > 0) {
        source.bottom = keyRect_.bottom - KeyTrim;
    }
    return source;
}

void TApxPrintout::PrintPage(int, TRect& rect, unsigned) {
    TPrintDC* dc = GetPrintDC();
    if (dc == nullptr || window_ == nullptr || !window_->IsWindow()) {
        return;
    }
    if (!scale_) {
        TRect band = rect;
        dc->DPtoLP(band);
        window_->Paint(*dc, false, band);
        return;
    }
    const TRect source = SourceRect();
    const int width = source.right - source.left;
    const int height = source.bottom - source.top;
    const int oldMode = dc->SetMapMode(mapMode_);
    TSize oldWindowExtent;
    TSize oldViewportExtent;
    TPoint oldWindowOrigin;
    dc->SetWindowExt(TSize(width, height), &oldWindowExtent);
    dc->SetViewportExt(GetPageSize(), &oldViewportExtent);
    TRect page(0, 0, GetPageSize().cx, GetPageSize().cy);
    dc->DPtoLP(page);
    const int pageWidth = std::abs(page.right - page.left);
    const int pageHeight = std::abs(page.bottom - page.top);
    const int sourceWidth = std::abs(width);
    const int sourceHeight = std::abs(height);
    // Centred both ways (halves truncate toward zero), from the source's
    // top-left corner: a source that ends below the key has its bottom away
    // from the client's (logical 0), and measuring from there would move
    // the page by that much, and part of it off the sheet.
    dc->SetWindowOrg(
        TPoint(source.left - (pageWidth - sourceWidth) / 2, source.top + (pageHeight - sourceHeight) / 2),
        &oldWindowOrigin);
    TRect band = rect;
    dc->DPtoLP(band);
    window_->Paint(*dc, false, band);
    dc->SetWindowExt(oldWindowExtent);
    dc->SetViewportExt(oldViewportExtent);
    dc->SetWindowOrg(oldWindowOrigin);
    dc->SetMapMode(oldMode);
}
