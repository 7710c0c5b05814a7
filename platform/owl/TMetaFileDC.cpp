#include "platform/owl/TMetaFileDC.h"

#include <cassert>
#include <fstream>

#include "platform/win/wingdiblend.h"

namespace {

constexpr uint32_t MetafileVersion = 0x10000;
constexpr uint32_t HeaderSize = 108;       // ENHMETAHEADER up to szlMicrometers
constexpr uint32_t StretchRecordSize = 80; // EMRSTRETCHDIBITS before its bitmap
constexpr uint32_t BitmapHeaderSize = 40;  // BITMAPINFOHEADER
constexpr uint32_t EndRecordSize = 20;
constexpr uint32_t StretchSourceCopy = 0x00CC0020; // SRCCOPY
constexpr int HundredthsPerInch = 2540;

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void PutSigned(std::vector<uint8_t>& out, int64_t value) {
    Put32(out, static_cast<uint32_t>(static_cast<int32_t>(value)));
}

void PutRect(std::vector<uint8_t>& out, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    PutSigned(out, left);
    PutSigned(out, top);
    PutSigned(out, right);
    PutSigned(out, bottom);
}

} // namespace

TMetaFileDC::TMetaFileDC(const TDC& reference, int width, int height)
    : TDibSectionDC(reference, width, height) {
    if (GetHDC() != nullptr) {
        dpiX_ = GetDeviceCaps(LOGPIXELSX);
        dpiY_ = GetDeviceCaps(LOGPIXELSY);
    }
}

std::vector<uint8_t> TMetaFileDC::Close() {
    std::vector<uint8_t> out;
    if (Bits() == nullptr || closed_) {
        return out;
    }
    closed_ = true;
    RestoreObjects();
    const int width = Width();
    const int height = Height();
    // 24-bit rows bottom-up, each padded to a multiple of four bytes.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint64_t pixelBytes = static_cast<uint64_t>(rowBytes) * static_cast<uint64_t>(height);
    const uint64_t stretchSize = StretchRecordSize + BitmapHeaderSize + pixelBytes;
    const uint64_t total = HeaderSize + stretchSize + EndRecordSize;
    if (total > UINT32_MAX) {
        return out;
    }
    out.reserve(static_cast<size_t>(total));
    const int64_t frameRight = (static_cast<int64_t>(width) * HundredthsPerInch + dpiX_ / 2) / dpiX_ - 1;
    const int64_t frameBottom = (static_cast<int64_t>(height) * HundredthsPerInch + dpiY_ / 2) / dpiY_ - 1;
    const int64_t millimetresX = (static_cast<int64_t>(width) * 254 + dpiX_ * 5) / (dpiX_ * 10);
    const int64_t millimetresY = (static_cast<int64_t>(height) * 254 + dpiY_ * 5) / (dpiY_ * 10);

    Put32(out, EMR_HEADER);
    Put32(out, HeaderSize);
    PutRect(out, 0, 0, width - 1, height - 1);   // bounds, pixels inclusive
    PutRect(out, 0, 0, frameRight, frameBottom); // frame, 0.01 mm inclusive
    Put32(out, ENHMETA_SIGNATURE);
    Put32(out, MetafileVersion);
    Put32(out, static_cast<uint32_t>(total));
    Put32(out, 3);         // records
    Put32(out, 1);         // handles (16 bits): the reserved one only; 16 reserved bits
    Put32(out, 0);         // description length
    Put32(out, 0);         // description offset
    Put32(out, 0);         // palette entries
    PutSigned(out, width); // reference device, pixels
    PutSigned(out, height);
    PutSigned(out, millimetresX); // reference device, millimetres
    PutSigned(out, millimetresY);
    Put32(out, 0);                       // pixel format size
    Put32(out, 0);                       // pixel format offset
    Put32(out, 0);                       // not OpenGL
    PutSigned(out, millimetresX * 1000); // micrometres
    PutSigned(out, millimetresY * 1000);
    assert(out.size() == HeaderSize);

    Put32(out, EMR_STRETCHDIBITS);
    Put32(out, static_cast<uint32_t>(stretchSize));
    PutRect(out, 0, 0, width - 1, height - 1);
    PutSigned(out, 0); // destination x, y
    PutSigned(out, 0);
    PutSigned(out, 0); // source x, y, width, height
    PutSigned(out, 0);
    PutSigned(out, width);
    PutSigned(out, height);
    Put32(out, StretchRecordSize);                    // bitmap header offset
    Put32(out, BitmapHeaderSize);                     // and size
    Put32(out, StretchRecordSize + BitmapHeaderSize); // pixels offset
    Put32(out, static_cast<uint32_t>(pixelBytes));    // and size
    Put32(out, DIB_RGB_COLORS);
    Put32(out, StretchSourceCopy);
    PutSigned(out, width); // destination width, height
    PutSigned(out, height);
    Put32(out, BitmapHeaderSize);
    PutSigned(out, width);
    PutSigned(out, height);      // rows bottom-up
    Put32(out, 1 | (24u << 16)); // planes, bits per pixel
    Put32(out, BI_RGB);
    Put32(out, static_cast<uint32_t>(pixelBytes));
    PutSigned(out, (static_cast<int64_t>(dpiX_) * 10000 + 127) / 254); // pixels per metre
    PutSigned(out, (static_cast<int64_t>(dpiY_) * 10000 + 127) / 254);
    Put32(out, 0); // colours used
    Put32(out, 0); // colours important
    for (int row = height - 1; row >= 0; --row) {
        const uint32_t* source = Bits() + static_cast<size_t>(row) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            out.push_back(static_cast<uint8_t>(source[x]));       // blue
            out.push_back(static_cast<uint8_t>(source[x] >> 8));  // green
            out.push_back(static_cast<uint8_t>(source[x] >> 16)); // red
        }
        out.resize(out.size() + (rowBytes - static_cast<uint32_t>(width) * 3), 0);
    }

    assert(out.size() == HeaderSize + stretchSize);
    Put32(out, EMR_EOF);
    Put32(out, EndRecordSize);
    Put32(out, 0);  // palette entries
    Put32(out, 16); // palette offset
    Put32(out, EndRecordSize);
    return out;
}

bool TMetaFileDC::CloseToFile(const std::string& path) {
    const std::vector<uint8_t> bytes = Close();
    if (bytes.empty()) {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}
