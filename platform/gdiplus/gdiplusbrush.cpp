/*
 * Keeps a brush's last failure: a later success does not erase it, reading it does.
 */
#include "platform/gdiplus/gdiplusbrush.h"

namespace Gdiplus {

Status Brush::GetLastStatus() const {
    const Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

Status Brush::SetStatus(Status status) const {
    if (status != Ok) {
        lastStatus_ = status;
    }
    return status;
}

} // namespace Gdiplus
