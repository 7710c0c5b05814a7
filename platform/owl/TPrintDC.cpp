#include "platform/owl/TPrintDC.h"

TPrintDC::TPrintDC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* mode)
    : TDC(CreateDCW(driver, device, output, mode)), owned_(true) {}

TPrintDC::~TPrintDC() {
    if (owned_ && GetHDC() != nullptr) {
        RestoreObjects();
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
