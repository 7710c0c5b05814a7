// TDibSectionDC: a memory device context drawing into a 32-bit
// device-independent bitmap of its own (rows top-down, pixels 0x00RRGGBB),
// white until drawn on, whose pixels the owner reads in place: for
// pictures of a page that leave the program (clipboard, files).
#pragma once

#include <cstdint>

#include "platform/owl/TDC.h"

class TDibSectionDC : public TDC {
public:
    // A context compatible with the reference, at its resolution; without
    // pixels (Bits() null) when the size is 0 or too large.
    TDibSectionDC(const TDC& reference, int width, int height);
    ~TDibSectionDC() override;

    // The pixels, row after row from the top; null when there are none.
    const uint32_t* Bits() const { return bits_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
