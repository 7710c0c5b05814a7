/*
 * Makes a printer context from a setup, deletes it at the end when owned, and splits each band
 * result into a success flag and a negative error code.
 */
#include "platform/owl/TPrintDC.h"

#include "platform/win/mvprinterdevice.h"

namespace {

HDC NewPrinterContext(const mvprinterdevice& setup) {
    // The bytes need a named holder because CreateDCW reads them through a raw pointer.
    const std::string mode = setup.DevModeBytes();
    return CreateDCW(setup.driver.c_str(), setup.device.c_str(), setup.port.c_str(),
                     reinterpret_cast<const DEVMODEW*>(mode.data()));
}

} // namespace

TPrintDC::TPrintDC(const mvprinterdevice& setup) : TDC(NewPrinterContext(setup)), owned_(true) {}

TPrintDC::~TPrintDC() {
    if (owned_ && GetHDC() != nullptr) {
        RestoreObjects();
        RestoreBitmap();
        DeleteDC(GetHDC());
    }
}

bool TPrintDC::NextBand(TRect& band, int& error) {
    RECT next{};
    const int result = mvNextBand(GetHDC(), &next);
    error = result < 0 ? result : 0;
    band = TRect(next.left, next.top, next.right, next.bottom);
    return result > 0;
}
