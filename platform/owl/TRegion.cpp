/*
 * Gives each copy of a region its own platform object through CopyOf, so that every destructor can
 * delete its handle without affecting the source.
 */
#include "platform/owl/TRegion.h"

TRegion::TRegion(const TRect& rect) : handle_(CreateRectRgnIndirect(&rect)) {}

TRegion::TRegion(const TRegion& other) : handle_(CopyOf(other.handle_)) {}

TRegion& TRegion::operator=(const TRegion& other) {
    if (this != &other) {
        // Copied before the old region is deleted; if copying fails, this object ends up holding
        // none.
        HRGN copy = CopyOf(other.handle_);
        if (handle_ != nullptr) {
            DeleteObject(handle_);
        }
        handle_ = copy;
    }
    return *this;
}

TRegion::~TRegion() {
    if (handle_ != nullptr) {
        DeleteObject(handle_);
    }
}

HRGN TRegion::CopyOf(HRGN handle) {
    if (handle == nullptr) {
        return nullptr;
    }
    // CombineRgn needs an existing region as its destination.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    if (copy != nullptr && CombineRgn(copy, handle, nullptr, RGN_COPY) == ERROR) {
        DeleteObject(copy);
        return nullptr;
    }
    return copy;
}
