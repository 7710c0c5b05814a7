/*
 * Gives a top-level window one cairo image for its whole tree and carries the changed parts of it
 * to the display. MarkChanged gathers one rectangle per window in a shared map, and PresentChanged
 * empties the map, putting back windows that still wait for a paint. ShowNow paints first and then
 * presents, so that the window it is asked for need not wait.
 */
#include "platform/win/mvwindowsurface.h"

#include <algorithm>
#include <cairo.h>
#include <map>
#include <utility>

#include "platform/display/mvdisplay.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/winuser.h"

namespace {

std::map<HWND, RECT>& ChangedAreas() {
    static std::map<HWND, RECT> areas;
    return areas;
}

cairo_surface_t* NewSurface(const mvwindowrecord& topLevel) {
    RECT local = topLevel.WindowRectLocal();
    // At least one pixel each way, so an empty window still has an image to draw on. It is painted
    // white because a new cairo image starts black.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max<LONG>(local.right, 1),
                                                          std::max<LONG>(local.bottom, 1));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

// Whether a window shown, or one of its children, still waits for its
// paint (as the message loop hands out paints: the hidden ones never).
bool PaintPending(const mvwindowrecord& record) {
    // A hidden window ends the search for its whole subtree, or a child that is never painted
    // would hold the window back for good.
    if (!record.IsVisibleItself()) {
        return false;
    }
    if (record.NeedsPaint()) {
        return true;
    }
    for (HWND child : record.children) {
        const mvwindowrecord* childRecord = mvwindowrecord::Find(child);
        if (childRecord != nullptr && PaintPending(*childRecord)) {
            return true;
        }
    }
    return false;
}

} // namespace

void mvwindowsurface::Create(mvwindowrecord& topLevel) {
    topLevel.surface = NewSurface(topLevel);
}

void mvwindowsurface::Resize(mvwindowrecord& topLevel) {
    cairo_surface_t* old = topLevel.surface;
    RECT local = topLevel.WindowRectLocal();
    // The old size is compared with the same minimum of 1 that NewSurface uses; otherwise an empty
    // window would get a new image on each call.
    if (old != nullptr && cairo_image_surface_get_width(old) == std::max<LONG>(local.right, 1) &&
        cairo_image_surface_get_height(old) == std::max<LONG>(local.bottom, 1)) {
        return;
    }
    topLevel.surface = NewSurface(topLevel);
    if (old != nullptr) {
        cairo_t* cr = cairo_create(topLevel.surface);
        // The old picture keeps its place at the top left: added room stays white, and what no
        // longer fits is cut off.
        cairo_set_source_surface(cr, old, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(old);
    }
}

void mvwindowsurface::Destroy(mvwindowrecord& topLevel) {
    ChangedAreas().erase(topLevel.handle);
    if (topLevel.surface != nullptr) {
        cairo_surface_destroy(topLevel.surface);
        topLevel.surface = nullptr;
    }
}

cairo_surface_t* mvwindowsurface::Of(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    return record == nullptr ? nullptr : record->TopLevelRecord()->surface;
}

// Keeps a single bounding rectangle: (0, 0, 10, 10) and (50, 50, 60, 60) become (0, 0, 60, 60),
// unchanged middle included.
void mvwindowsurface::MarkChanged(HWND topLevel, const RECT& surfaceArea) {
    auto [it, added] = ChangedAreas().try_emplace(topLevel, surfaceArea);
    if (!added) {
        RECT& area = it->second;
        area = {std::min(area.left, surfaceArea.left), std::min(area.top, surfaceArea.top),
                std::max(area.right, surfaceArea.right), std::max(area.bottom, surfaceArea.bottom)};
    }
}

void mvwindowsurface::PresentChanged() {
    // Areas marked while these are presented wait for the next time.
    const std::map<HWND, RECT> areas = std::move(ChangedAreas());
    // A map that was moved from is valid but need not be empty, so it is cleared before new marks
    // go in.
    ChangedAreas().clear();
    for (const auto& [window, area] : areas) {
        const mvwindowrecord* record = mvwindowrecord::Find(window);
        if (record == nullptr) {
            continue;
        }
        // A window half painted (a page drawn over its children, which
        // paint next) waits until the rest is painted: the screen shows
        // whole frames only.
        if (PaintPending(*record)) {
            // The mark goes into the shared map, not the local one being walked, so it is not met
            // again in this loop.
            MarkChanged(window, area);
            continue;
        }
        GetDisplay().Present(window, area);
    }
}

void mvwindowsurface::ShowNow(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    // The handle is taken before UpdateWindow, as painting runs window procedures that could
    // destroy the record.
    HWND topLevel = record->TopLevelRecord()->handle;
    UpdateWindow(topLevel);
    PresentChanged();
    GetDisplay().ShowNow(topLevel);
}
