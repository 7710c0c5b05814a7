#include "ui/TApxDirectXPrintout.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "core/mvstring.h"
#include "platform/owl/TPrintDC.h"
#include "platform/win/mvgdibitmap.h"

TApxDirectXPrintout::TApxDirectXPrintout(TPrinter* printer, LPCWSTR title,
                                         TMVantaMDIDirectX3dGraphChild* page, bool scale)
    : TApxPrintout(printer, title, page, scale), page_(page) {}

// The picture is rendered into memory rather than a fixed file in the
// temporary folder, which another program or print job could change or
// read between the render and the print.
void TApxDirectXPrintout::PrintPage(int, TRect&, unsigned) {
    TPrintDC* dc = GetPrintDC();
    if (dc == nullptr || !GetScaleToPage() || page_ == nullptr || !page_->IsWindow()) {
        return;
    }
    const bool preview = std::u16string_view(GetTitle()) == mvstring::LoadLanguageText(PreviewTitleId).View();
    const TRect client = page_->GetClientRect();
    const TSize sheet = GetPageSize();
    if (client.Width() < 1 || client.Height() < 1) {
        return;
    }
    const double s = std::min(static_cast<double>(sheet.cx) / client.Width(),
                              static_cast<double>(sheet.cy) / client.Height());
    const int factor = std::max(1, static_cast<int>(s));
    std::vector<uint8_t> pixels;
    SIZE size{};
    if (FAILED(page_->RenderSceneImage(preview ? 1 : factor, pixels, size))) {
        return;
    }
    const int width = preview ? size.cx * factor : size.cx;
    const int height = preview ? size.cy * factor : size.cy;
    const RECT centred{sheet.cx / 2 - width / 2, sheet.cy / 2 - height / 2, sheet.cx / 2 - width / 2 + width,
                       sheet.cy / 2 - height / 2 + height};
    mvStretchPixels(dc->GetHDC(), centred, pixels.data(), size.cx, size.cy);
}
