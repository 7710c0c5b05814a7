/*
 * Publishes the object being constructed through one static pointer, so that a window's drawing
 * can be matched to it by climbing the parent records, and shifts origins into the target surface.
 */
#include "platform/win/mvpaintredirect.h"

#include "platform/win/mvwindowrecord.h"

mvpaintredirect::mvpaintredirect(HWND window, cairo_surface_t* surface, POINT origin)
    : root_(window), surface_(surface), origin_(origin) {
    // Set before the geometry notice, so that what is recomputed afterwards already finds the
    // redirection.
    Current() = this;
    // Device contexts recompute what they may paint.
    mvwindowrecord::GeometryChanged();
}

mvpaintredirect::~mvpaintredirect() {
    Current() = nullptr;
    mvwindowrecord::GeometryChanged();
}

mvpaintredirect*& mvpaintredirect::Current() {
    static mvpaintredirect* current = nullptr;
    return current;
}

bool mvpaintredirect::IsActive() {
    return Current() != nullptr;
}

const mvpaintredirect* mvpaintredirect::Of(HWND window) {
    const mvpaintredirect* current = Current();
    if (current == nullptr) {
        return nullptr;
    }
    for (const mvwindowrecord* w = mvwindowrecord::Find(window); w != nullptr; w = w->ParentRecord()) {
        if (w->handle == current->root_) {
            return current;
        }
    }
    return nullptr;
}

POINT mvpaintredirect::OriginOf(mvwindowrecord& record, bool wholeWindow) const {
    mvwindowrecord* root = mvwindowrecord::Find(root_);
    const POINT rootOrigin = root != nullptr ? root->WindowOriginInSurface() : POINT{};
    const POINT own = wholeWindow ? record.WindowOriginInSurface() : record.ClientOriginInSurface();
    // With the target origin at (10, 10), the printed window at (100, 50) and a child at (120,
    // 80), the child lands at (30, 40).
    return {origin_.x + own.x - rootOrigin.x, origin_.y + own.y - rootOrigin.y};
}
