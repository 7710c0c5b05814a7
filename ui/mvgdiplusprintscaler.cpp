/*
 * Sets page unit and scale of a GDI+ graphics from a print quality, after checking the context's
 * class; both setters are called even if the first fails.
 */
#include "ui/mvgdiplusprintscaler.h"

#include <typeinfo>

#include "platform/owl/TPrintDC.h"
#include "ui/mvprinterservices.h"

namespace {

// GDI+'s document unit: dots per inch of UnitDocument.
constexpr double DocumentUnitsPerInch = 300.0;

// The later failure of two calls, or Ok.
Gdiplus::Status LastFailure(Gdiplus::Status first, Gdiplus::Status second) {
    // When both calls fail, the second status hides the first.
    return second != Gdiplus::Ok ? second : first;
}

} // namespace

Gdiplus::Status mvgdiplusprintscaler::ScaleForPrinter() {
    int printQuality = 0;
    if (!GetApplicationPrintQuality(printQuality)) {
        return graphics_->SetPageUnit(Gdiplus::UnitDocument);
    }
    return ScaleForPrintQuality(printQuality);
}

Gdiplus::Status mvgdiplusprintscaler::ScaleForPrintQuality(int printQuality) {
    const Gdiplus::Status unit = graphics_->SetPageUnit(Gdiplus::UnitDocument);
    // At 600 dots per inch the scale is 300 / 600 = 0.5, so one unit is 1/600 inch. Zero or a
    // negative quality takes the graphics' own resolution.
    const double dotsPerInch = printQuality > 0 ? printQuality : graphics_->GetDpiX();
    const Gdiplus::Status scale =
        graphics_->SetPageScale(static_cast<Gdiplus::REAL>(DocumentUnitsPerInch / dotsPerInch));
    return LastFailure(unit, scale);
}

bool IsScaledForPrinter(const TDC& dc) {
    // typeid of a reference gives the object's dynamic class, so a class derived from TPrintDC
    // does not match.
    return typeid(dc) == typeid(TPrintDC);
}

Gdiplus::Status ScaleForPrinterDC(Gdiplus::Graphics& graphics, const TDC& dc) {
    if (!IsScaledForPrinter(dc)) {
        return Gdiplus::Ok;
    }
    return mvgdiplusprintscaler(&graphics).ScaleForPrinter();
}
