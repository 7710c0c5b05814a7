/*
 * Answers size and capability queries from the context's printer setup, and falls back to the
 * surface driver when the context has none.
 */
#include "platform/win/mvprinterdriver.h"

#include "platform/win/mvdc.h"
#include "platform/win/mvprinterstate.h"

int mvprinterdriver::DeviceCaps(const mvdc& dc, int index) const {
    if (dc.printer == nullptr) {
        return mvsurfacedriver::DeviceCaps(dc, index);
    }
    const bool preview = dc.kind != mvdckind::Printer;
    if (preview && (index == TECHNOLOGY || index == RASTERCAPS)) {
        return mvsurfacedriver::DeviceCaps(dc, index);
    }
    return dc.printer->Device().DeviceCaps(index);
}

RECT mvprinterdriver::DeviceBounds(const mvdc& dc) const {
    // A preview falls back here too: its bounds are its own surface's, though DeviceCaps gives it
    // the printer's HORZRES and VERTRES.
    if (dc.kind != mvdckind::Printer || dc.printer == nullptr) {
        return mvsurfacedriver::DeviceBounds(dc);
    }
    return {0, 0, dc.printer->Device().DeviceCaps(HORZRES), dc.printer->Device().DeviceCaps(VERTRES)};
}
