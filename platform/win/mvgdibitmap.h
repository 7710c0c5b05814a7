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
