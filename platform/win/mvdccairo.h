// mvdccairo: a cairo context that draws straight onto the device behind a
// device context, for platform layers that render on their own (GDI+). It
// works in device pixels of the context (device (0, 0) is the context's
// origin), is clipped to the pixels the context may change (its clip region,
// the visible part of its window, the paint area) and reports what was
// drawn as changed when it ends, so windows show it.
//
// Not here: the raster operation (such layers paint over, as GDI+ does) and
// devices without a surface (the screen context, printers), for which the
// context is null.
#pragma once

#include "platform/win/windef.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class mvdccairo {
public:
    explicit mvdccairo(HDC dc);
    ~mvdccairo();
    mvdccairo(const mvdccairo&) = delete;
    mvdccairo& operator=(const mvdccairo&) = delete;

    // Null when the device context draws nowhere or nothing of it may change.
    cairo_t* Cairo() const { return cairo_; }
    // The box of the pixels that may change, in device pixels.
    const RECT& ClipBounds() const { return clipBounds_; }
    // Records device pixels that drawing changed.
    void Changed(const RECT& area);

private:
    HDC dc_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
    RECT clipBounds_{};
    RECT changed_{};
    bool hasChanged_ = false;
};
