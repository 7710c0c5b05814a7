// TBitmap: a bitmap of the class library that owns its platform bitmap
// (unless made from a handle without auto-delete). Every platform bitmap
// has 24-bit colour.
//
// Implemented: bitmaps compatible with a device context, bitmaps of a size
// with optional initial bits, adopted handles, the size and description.
// Not implemented: loading bitmap resources and device-independent bitmaps
// (their users bring them).
#pragma once

#include "platform/owl/TGdiObject.h"
#include "platform/owl/TSize.h"

class TDC;

class TBitmap : public TGdiObject<HBITMAP> {
public:
    TBitmap(const TDC& dc, int width, int height);
    TBitmap(int width, int height, UINT planes = 1, UINT bitsPerPixel = 24, const void* bits = nullptr);
    TBitmap(HBITMAP handle, TAutoDelete autoDelete = NoAutoDelete) : TGdiObject(handle, autoDelete) {}

    int Width() const { return Size().cx; }
    int Height() const { return Size().cy; }
    // (0, 0) when there is no bitmap.
    TSize Size() const;
    bool GetObject(BITMAP& bitmap) const;
};
