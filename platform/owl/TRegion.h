// TRegion: a region object of the class library that owns its platform
// region, or holds none (the "no clip region" of GetClipRgn). A copy is a
// new region of the same pixels.
//
// Implemented: empty, rectangular and adopted regions, copying. Not
// implemented: the other shapes and region arithmetic.
#pragma once

#include "platform/owl/TRect.h"
#include "platform/win/wingdi.h"

class TRegion {
public:
    // No region at all.
    TRegion() = default;
    explicit TRegion(const TRect& rect);
    // Takes ownership of a platform region.
    explicit TRegion(HRGN handle) : handle_(handle) {}
    TRegion(const TRegion& other);
    TRegion& operator=(const TRegion& other);
    ~TRegion();

    HRGN GetHandle() const { return handle_; }
    operator HRGN() const { return handle_; }

private:
    static HRGN CopyOf(HRGN handle);

    HRGN handle_ = nullptr;
};
