/*
 * Creates device-compatible bitmaps or bitmaps of a given format, passing the new handle to the
 * base class with AutoDelete, and reads their size back through the platform's description.
 */
#include "platform/owl/TBitmap.h"

#include "platform/owl/TDC.h"

TBitmap::TBitmap(const TDC& dc, int width, int height)
    : TGdiObject(CreateCompatibleBitmap(dc.GetHDC(), width, height), AutoDelete) {}

TBitmap::TBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    : TGdiObject(CreateBitmap(width, height, planes, bitsPerPixel, bits), AutoDelete) {}

TSize TBitmap::Size() const {
    BITMAP description;
    return GetObject(description) ? TSize(description.bmWidth, description.bmHeight) : TSize();
}

// Succeeds only when the whole BITMAP was filled in; Size depends on this to answer an empty size
// instead of reading unset fields.
bool TBitmap::GetObject(BITMAP& bitmap) const {
    return GetHandle() != nullptr &&
           GetObjectW(GetHandle(), sizeof(bitmap), &bitmap) == static_cast<int>(sizeof(bitmap));
}
