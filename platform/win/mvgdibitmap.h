// Bitmaps: 24-bit colour images (a cairo image surface) that memory device
// contexts draw into. A bitmap is selected into at most one device context
// at a time. Monochrome bitmaps are not modelled: 1-bit data given to
// CreateBitmap becomes black and white colour pixels.
#pragma once

#include "platform/win/mvgdiobject.h"

typedef struct _cairo_surface cairo_surface_t;

class mvgdibitmap : public mvgdiobject {
public:
    static constexpr mvgdikind ObjectKind = mvgdikind::Bitmap;
    mvgdikind Kind() const override { return ObjectKind; }
    int Describe(int size, void* buffer) const override;
    DWORD ObjectType() const override { return OBJ_BITMAP; }
    ~mvgdibitmap() override;

    cairo_surface_t* surface = nullptr;
    HDC selectedInto = nullptr;

    int Width() const;
    int Height() const;
    // A white bitmap of the given size (at least 1 by 1).
    static HBITMAP Create(int width, int height);
};

// Draws 32-bit pixels (B, G, R, X, top row first; width by height)
// stretched over a rectangle of device pixels, whatever mapping the context
// keeps (its clip still applies): how a rendered frame reaches a window, a
// printer or a memory context. False when no bitmap could be made.
bool mvStretchPixels(HDC dc, const RECT& to, const void* pixels, int width, int height);
