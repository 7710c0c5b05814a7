/*
 * Copies the clipboard's bitmap into a string and reads the header and pixels from that copy, so
 * the clipboard is closed again before any decoding.
 */
#include "mvclipboarddib.h"

#include <cstring>

#include "platform/win/winclipboard.h"

std::string mvClipboardDib() {
    if (!OpenClipboard(nullptr)) {
        return {};
    }
    std::string bytes;
    if (auto data = static_cast<HGLOBAL>(GetClipboardData(CF_DIB))) {
        bytes.assign(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

// Too few bytes give a zeroed header, in which mvDibPixel finds every point out of range.
BITMAPINFOHEADER mvDibHeader(const std::string& dib) {
    BITMAPINFOHEADER header{};
    if (dib.size() >= sizeof(header)) {
        std::memcpy(&header, dib.data(), sizeof(header));
    }
    return header;
}

COLORREF mvDibPixel(const std::string& dib, POINT at) {
    const BITMAPINFOHEADER header = mvDibHeader(dib);
    // Rows are stored bottom-up: with a height of 10, y = 0 is stored row 9.
    const size_t offset =
        sizeof(header) + (static_cast<size_t>(header.biHeight - 1 - at.y) * header.biWidth + at.x) * 4;
    if (at.x < 0 || at.y < 0 || at.x >= header.biWidth || at.y >= header.biHeight ||
        offset + 4 > dib.size()) {
        return CLR_INVALID;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(dib.data()) + offset;
    // The bytes are in the order blue, green, red.
    return RGB(p[2], p[1], p[0]);
}
