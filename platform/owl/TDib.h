// TDib: a device-independent bitmap kept as its packed bytes (header,
// masks, colour table, pixel rows), checked when it is made. It comes from
// a clipboard or drop block, a BMP file or 32-bit pixels; it makes a
// device bitmap of itself, and gives itself back as a clipboard block or
// a BMP file.
//
// Reads what mvDibLayout reads (platform/win/mvdib.h); makes 32-bit BI_RGB
// bitmaps. Not here: palettes realised on a device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/mvdib.h"
#include "platform/win/windef.h"

class TDib {
public:
    // A copy of a packed DIB; not OK when the block is short or its header lies.
    TDib(const void* packed, size_t size);
    // A copy of the packed DIB in a global memory block (which stays the caller's).
    explicit TDib(HGLOBAL block);
    // Pixels 0x00RRGGBB, the top row first; kept bottom-up, as BMP files are.
    TDib(const uint32_t* pixels, int width, int height);
    // A bitmap resource of the module (an integer id); not OK when the
    // module has none of that id.
    TDib(HINSTANCE module, int resId);

    // A BMP file: its file header, then a packed DIB; not OK when the file
    // cannot be read, is no BMP or holds a bitmap not read here.
    static TDib ReadFile(const std::string& path);

    bool IsOK() const { return ok_; }
    int Width() const { return layout_.width; }
    int Height() const { return layout_.height; }
    int BitsPixel() const { return layout_.bitCount; }
    uint32_t Compression() const { return layout_.compression; }
    // Width x height values 0x00RRGGBB, the top row first; empty when not OK.
    std::vector<uint32_t> Pixels() const;

    // A device bitmap holding the pixels (the caller deletes it); null when not OK.
    HBITMAP CreateBitmap() const;
    // The packed bytes in a new movable global block; null when not OK.
    HGLOBAL ToGlobal() const;
    // The BMP file, replacing what was there only once it is written whole;
    // false (the old file kept) when not OK or the disk refused it.
    bool WriteFile(const std::string& path) const;

private:
    TDib() = default;
    void Take(const uint8_t* packed, size_t size);

    std::vector<uint8_t> bytes_;
    mvdiblayout layout_;
    bool ok_ = false;
};
