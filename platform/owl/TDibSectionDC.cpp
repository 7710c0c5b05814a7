/*
 * Builds a memory device context with a 32-bit bitmap selected into it, and takes both down again.
 * The size and bits_ are set only once the bitmap exists, so a constructor that stops early leaves
 * bits_ null and the destructor releases just what was made.
 */
#include "platform/owl/TDibSectionDC.h"

#include <algorithm>

#include "platform/win/wingdiblend.h"

namespace {

constexpr uint32_t White = 0x00FFFFFF;

} // namespace

TDibSectionDC::TDibSectionDC(const TDC& reference, int width, int height) {
    SetHandle(CreateCompatibleDC(reference.GetHDC()));
    if (GetHDC() == nullptr || width <= 0 || height <= 0) {
        return;
    }
    BITMAPINFO info;
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(GetHDC(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap_ == nullptr || bits == nullptr) {
        return;
    }
    bits_ = static_cast<uint32_t*>(bits);
    width_ = width;
    height_ = height;
    std::fill_n(bits_, static_cast<size_t>(width) * static_cast<size_t>(height), White);
    previousBitmap_ = ::SelectObject(GetHDC(), bitmap_);
}

TDibSectionDC::~TDibSectionDC() {
    RestoreObjects();
    RestoreBitmap();
    // A bitmap should not be deleted while a context holds it, so the previous one is selected
    // back before DeleteDC and DeleteObject.
    if (previousBitmap_ != nullptr) {
        ::SelectObject(GetHDC(), previousBitmap_);
    }
    if (GetHDC() != nullptr) {
        DeleteDC(GetHDC());
    }
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    }
}
