/*
 * Opens a cairo context on a device context's surface, limited to the pixels it may change, and on
 * destruction hands the reported changes back to the device context.
 */
#include "platform/win/mvdccairo.h"

#include <algorithm>
#include <cairo.h>

#include "platform/win/mvdc.h"

mvdccairo::mvdccairo(HDC dc) : dc_(dc) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return;
    }
    POINT origin{};
    cairo_surface_t* surface = found->TargetSurface(&origin);
    if (surface == nullptr) {
        return;
    }
    const mvregiondata clip = found->EffectiveClip();
    // Leaving early keeps cairo_ null, which makes the destructor do nothing.
    if (clip.IsEmpty()) {
        return;
    }
    surface_ = surface;
    clipBounds_ = clip.Bounds();
    cairo_ = cairo_create(surface);
    cairo_translate(cairo_, origin.x, origin.y);
    // Added after the translation, so the rectangles can stay in device coordinates.
    for (const RECT& rect : clip.Rectangles()) {
        cairo_rectangle(cairo_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    cairo_clip(cairo_);
}

mvdccairo::~mvdccairo() {
    if (cairo_ == nullptr) {
        return;
    }
    cairo_destroy(cairo_);
    cairo_surface_flush(surface_);
    if (!hasChanged_) {
        return;
    }
    // Callers may report more than the clip let through, so the area is cut to its bounds.
    RECT area{std::max(changed_.left, clipBounds_.left), std::max(changed_.top, clipBounds_.top),
              std::min(changed_.right, clipBounds_.right), std::min(changed_.bottom, clipBounds_.bottom)};
    // Looked up again by handle, because the device context may have been destroyed meanwhile.
    mvdc* found = mvdc::Find(dc_);
    if (found != nullptr && area.left < area.right && area.top < area.bottom) {
        found->TargetChanged(area);
    }
}

void mvdccairo::Changed(const RECT& area) {
    if (!hasChanged_) {
        changed_ = area;
        hasChanged_ = true;
        return;
    }
    changed_ = {std::min(changed_.left, area.left), std::min(changed_.top, area.top),
                std::max(changed_.right, area.right), std::max(changed_.bottom, area.bottom)};
}
