/*
 * Prints a 3D scene by having the page render it to a bitmap in memory and stretching that onto
 * the printer's context. BeginPrinting and EndPrinting must bracket a job: while printing_ is set,
 * PrintPage keeps picture_ so that later bands reuse the first render. Outside a job, each paint
 * renders afresh and drops the picture afterwards.
 */
#include "ui/TApxDirectXPrintout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "core/mvstring.h"
#include "platform/owl/TPrintDC.h"
#include "platform/win/mvgdibitmap.h"

TApxDirectXPrintout::TApxDirectXPrintout(TPrinter* printer, LPCWSTR title,
                                         TMVantaMDIDirectX3dGraphChild* page, bool scale)
    : TApxPrintout(printer, title, page, scale), page_(page) {}

void TApxDirectXPrintout::BeginPrinting() {
    printing_ = true;
    picture_.clear();
}

void TApxDirectXPrintout::EndPrinting() {
    printing_ = false;
    picture_.clear();
    // clear() keeps the capacity, and a printed picture can run to millions of pixels, so the
    // memory is released too.
    picture_.shrink_to_fit();
}

RECT TApxDirectXPrintout::PlaceOnSheet(SIZE view, SIZE sheet) {
    if (view.cx < 1 || view.cy < 1 || sheet.cx < 1 || sheet.cy < 1) {
        return RECT{0, 0, 0, 0};
    }
    // The smaller ratio fits both sides: an 800 x 600 view on a 4000 x 6000 sheet scales by min(5,
    // 10) = 5 to 4000 x 3000, with top at 1500.
    const double scale = std::min(static_cast<double>(sheet.cx) / static_cast<double>(view.cx),
                                  static_cast<double>(sheet.cy) / static_cast<double>(view.cy));
    const LONG width =
        std::clamp(static_cast<LONG>(std::lround(static_cast<double>(view.cx) * scale)), LONG{1}, sheet.cx);
    const LONG height =
        std::clamp(static_cast<LONG>(std::lround(static_cast<double>(view.cy) * scale)), LONG{1}, sheet.cy);
    const LONG left = (sheet.cx - width) / 2;
    const LONG top = (sheet.cy - height) / 2;
    return RECT{left, top, left + width, top + height};
}

SIZE TApxDirectXPrintout::RenderedSize(SIZE placed) {
    const double pixels = static_cast<double>(placed.cx) * static_cast<double>(placed.cy);
    if (pixels <= static_cast<double>(MaxPicturePixels)) {
        return placed;
    }
    // The square root spreads the reduction over both sides: 12000 x 12000 is 144 million pixels,
    // sqrt(36 / 144) is 0.5, so 6000 x 6000 is rendered.
    const double reduce = std::sqrt(static_cast<double>(MaxPicturePixels) / pixels);
    return SIZE{std::max(LONG{1}, static_cast<LONG>(static_cast<double>(placed.cx) * reduce)),
                std::max(LONG{1}, static_cast<LONG>(static_cast<double>(placed.cy) * reduce))};
}

// The picture is rendered into memory rather than a fixed file in the
// temporary folder, which another program or print job could change or
// read between the render and the print.
void TApxDirectXPrintout::PrintPage(int, TRect&, unsigned) {
    TPrintDC* dc = GetPrintDC();
    if (dc == nullptr || !GetScaleToPage() || page_ == nullptr || !page_->IsWindow()) {
        return;
    }
    const SIZE view = page_->ViewSize();
    const RECT placed = PlaceOnSheet(view, GetPageSize());
    if (placed.right <= placed.left || placed.bottom <= placed.top) {
        return;
    }
    if (!printing_ || picture_.empty()) {
        const bool preview =
            std::u16string_view(GetTitle()) == mvstring::LoadLanguageText(PreviewTitleId).View();
        const SIZE rendered =
            preview ? view : RenderedSize(SIZE{placed.right - placed.left, placed.bottom - placed.top});
        picture_.clear();
        // A failed render leaves picture_ empty, so the next band tries again.
        if (FAILED(page_->RenderSceneImage(rendered, picture_))) {
            picture_.clear();
            return;
        }
        // Bands that skip the render still need the dimensions of the kept pixels.
        pictureSize_ = rendered;
    }
    mvStretchPixels(dc->GetHDC(), placed, picture_.data(), pictureSize_.cx, pictureSize_.cy);
    if (!printing_) {
        picture_.clear();
    }
}
