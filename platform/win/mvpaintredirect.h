// While a window is printed into another device context (PrintWindow), the
// device contexts of that window and of its descendants draw into the
// target's surface instead of the top-level window's, each at its place
// relative to the printed window, and nothing outside the printed window
// (its parent, windows over it, the screen's edge) clips them. Drawing so
// redirected changes nothing on the screen. One redirection at a time.
#pragma once

#include "platform/win/windef.h"

class mvwindowrecord;
typedef struct _cairo_surface cairo_surface_t;

class mvpaintredirect {
public:
    // Redirects the window's tree into the surface, the window's
    // whole-window origin at origin (surface pixels).
    mvpaintredirect(HWND window, cairo_surface_t* surface, POINT origin);
    ~mvpaintredirect();
    mvpaintredirect(const mvpaintredirect&) = delete;
    mvpaintredirect& operator=(const mvpaintredirect&) = delete;

    // The redirection that covers the window (the printed one or one of its
    // descendants), else null.
    static const mvpaintredirect* Of(HWND window);
    // Whether a redirection runs now.
    static bool IsActive();

    HWND Root() const { return root_; }
    cairo_surface_t* Surface() const { return surface_; }
    // Where a window of the tree has its client (or whole-window) origin in the surface.
    POINT OriginOf(mvwindowrecord& record, bool wholeWindow) const;

private:
    static mvpaintredirect*& Current();

    HWND root_;
    cairo_surface_t* surface_;
    POINT origin_;
};
