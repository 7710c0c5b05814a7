/*
 * Supplies the inherited preview frame with the 3D page's own printout: the constructor hands the
 * page to the base and also keeps the pointer, without owning it, for CreatePrintout.
 */
#include "ui/TApxDirectXPreviewWin.h"

#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "ui/TApxDirectXPrintout.h"
#include "ui/mvprinter.h"

TApxDirectXPreviewWin::TApxDirectXPreviewWin(TWindow* parent, mvprinter& printer,
                                             TMVantaMDIDirectX3dGraphChild* page, LPCWSTR title,
                                             TLayoutWindow* client)
    : TApxPreviewWin(parent, printer, page, title, client), page_(page) {}

std::unique_ptr<TPrintout> TApxDirectXPreviewWin::CreatePrintout(LPCWSTR title) {
    return std::make_unique<TApxDirectXPrintout>(&GetPrinter(), title, page_, true);
}
