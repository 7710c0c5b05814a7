/*
 * Keeps the preview context as owned, so the base destructor deletes it.
 */
#include "platform/owl/TPrintPreviewDC.h"

TPrintPreviewDC::TPrintPreviewDC(TDC& screen, TPrintDC& printer, const TRect& screenRect) {
    SetOwnedHandle(mvCreatePreviewDC(screen.GetHDC(), printer.GetHDC(), screenRect));
}
