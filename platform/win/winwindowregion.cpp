/*
 * Keeps a window's shape as a copy of the region's data in its record and hands out copies of it,
 * so later changes to a region do not reach the window.
 */
#include "platform/win/winwindowregion.h"

#include "platform/win/mvgdiregion.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/wingdi.h"

int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    mvgdiregion* given = mvgdiobject::FindAs<mvgdiregion>(region);
    // A null region is valid and clears the shape; a handle that is not a region fails before
    // anything changes.
    if (record == nullptr || (region != nullptr && given == nullptr)) {
        return 0;
    }
    if (given != nullptr) {
        // The window keeps its own copy, so the handle is spent at once.
        record->shape = given->data;
        DeleteObject(region);
    } else {
        record->shape.reset();
    }
    mvwindowrecord::GeometryChanged();
    if (redraw) {
        // The parent redraws the whole rectangle, since parts the new shape cuts off must show
        // what lies behind.
        record->ExposeInParent(record->window);
        mvwindowrecord::InvalidateWhole(window);
    }
    return 1;
}

int GetWindowRgn(HWND window, HRGN region) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    mvgdiregion* target = mvgdiobject::FindAs<mvgdiregion>(region);
    if (record == nullptr || target == nullptr || !record->shape) {
        return ERROR;
    }
    target->data = *record->shape;
    return target->data.Kind();
}
