// TApxDirectXPreviewWin: the print preview of the 3D page. It is the print
// preview frame with the 3D page's printout (the scene rendered into
// memory, TApxDirectXPrintout), and its tool bar stays unmirrored under a
// right-to-left interface.
#pragma once

#include "ui/TApxPreviewWin.h"

class TMVantaMDIDirectX3dGraphChild;

class TApxDirectXPreviewWin : public TApxPreviewWin {
public:
    TApxDirectXPreviewWin(TWindow* parent, mvprinter& printer, TMVantaMDIDirectX3dGraphChild* page,
                          LPCWSTR title, TLayoutWindow* client);

protected:
    std::unique_ptr<TPrintout> CreatePrintout(LPCWSTR title) override;
    bool MirrorsToolBar() const override { return false; }

private:
    TMVantaMDIDirectX3dGraphChild* page_;
};
