// TApxDirectXPrintout: the printout of the 3D page. The page renders its
// scene into memory (the whole-number part of the printer-to-window ratio
// times the window's size when printing, the window's size for a preview)
// and the picture is put centred on the sheet, a preview's enlarged by that
// ratio. No file is written on the way.
#pragma once

#include "ui/TApxPrintout.h"

class TMVantaMDIDirectX3dGraphChild;

class TApxDirectXPrintout : public TApxPrintout {
public:
    // The title of a preview's printout (string 16079, "Print Preview").
    static constexpr int PreviewTitleId = 16079;

    TApxDirectXPrintout(TPrinter* printer, LPCWSTR title, TMVantaMDIDirectX3dGraphChild* page, bool scale);

    void PrintPage(int page, TRect& rect, unsigned flags) override;

private:
    TMVantaMDIDirectX3dGraphChild* page_;
};
