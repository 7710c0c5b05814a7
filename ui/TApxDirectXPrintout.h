// TApxDirectXPrintout: the printout of the 3D page. The page renders its
// scene into memory and the picture is put on the sheet as every page is:
// scaled to fit the printable area, its aspect kept, centred. Printing
// renders it at the printer's resolution (once for all the bands of the
// sheet); a preview, which repaints often, renders it at the view's size
// and stretches it. No file is written on the way.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/windef.h"
#include "ui/TApxPrintout.h"

class TMVantaMDIDirectX3dGraphChild;

class TApxDirectXPrintout : public TApxPrintout {
public:
    // The title of a preview's printout (string 16079, "Print Preview").
    static constexpr int PreviewTitleId = 16079;
    // The most pixels a printed picture is rendered with (A4 at 600 dots
    // per inch); a larger sheet gets the picture stretched up to its size.
    static constexpr int64_t MaxPicturePixels = int64_t{36} * 1000 * 1000;

    TApxDirectXPrintout(TPrinter* printer, LPCWSTR title, TMVantaMDIDirectX3dGraphChild* page, bool scale);

    void BeginPrinting() override;
    void PrintPage(int page, TRect& rect, unsigned flags) override;
    void EndPrinting() override;

    // Where the picture of a view of that size lies on a sheet of that
    // size (device units): scaled to fit, aspect kept, centred.
    static RECT PlaceOnSheet(SIZE view, SIZE sheet);
    // The size a picture of that place is rendered at: the place's own,
    // reduced (aspect kept) to at most MaxPicturePixels.
    static SIZE RenderedSize(SIZE placed);

private:
    TMVantaMDIDirectX3dGraphChild* page_;
    bool printing_ = false;
    // The picture rendered for the sheet being printed, kept for its bands.
    std::vector<uint8_t> picture_;
    SIZE pictureSize_{0, 0};
};
