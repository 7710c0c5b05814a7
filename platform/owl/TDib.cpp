/*
 * Turns bitmaps from memory blocks, resources, pixel arrays and BMP files into one packed form,
 * and back out again. The constructors and ReadFile pass their data through Take, which checks the
 * layout and then sets the bytes, the layout and the OK flag together. The output methods test
 * that flag first, so a failed load is an object that yields null, false or no pixels.
 */
#include "platform/owl/TDib.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/win/mvreplacingfile.h"
#include "platform/win/resource.h"
#include "platform/win/winclipboard.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdiblend.h"

namespace {

// BITMAPFILEHEADER: "BM", the file's size, two reserved words, then where
// the pixels start, counted from the start of the file.
constexpr size_t FileHeaderSize = 14;
constexpr size_t PixelsAtOffset = 10;
constexpr uint32_t BitsOfPixels = 32;

// Writes the low byte first, whatever the machine's own byte order, as BMP headers require: 54
// (0x36) becomes 36 00 00 00.
void PutDWord(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

} // namespace

// Construction

TDib::TDib(const void* packed, size_t size) {
    Take(static_cast<const uint8_t*>(packed), size);
}

TDib::TDib(HGLOBAL block) {
    const auto* packed = static_cast<const uint8_t*>(block != nullptr ? GlobalLock(block) : nullptr);
    if (packed != nullptr) {
        // Take copies the bytes it needs, so the block can be unlocked straight afterwards.
        Take(packed, GlobalSize(block));
        GlobalUnlock(block);
    }
}

TDib::TDib(const uint32_t* pixels, int width, int height) {
    const std::vector<uint8_t> packed = mvPackDib(pixels, width, height);
    Take(packed.data(), packed.size());
}

TDib::TDib(HINSTANCE module, int resId) {
    HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(static_cast<WORD>(resId)));
    BITMAP description;
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof description, &description) == 0) {
        return;
    }
    const int width = description.bmWidth;
    const int height = description.bmHeight;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for the top row first, the order the pixel constructor expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = BitsOfPixels;
    info.bmiHeader.biCompression = BI_RGB;
    const int rows = GetDIBits(nullptr, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    if (rows != height) {
        return;
    }
    for (uint32_t& pixel : pixels) {
        // The high byte of a 32-bit BI_RGB pixel carries no colour, so it is cleared to give
        // 0x00RRGGBB.
        pixel &= 0x00FFFFFF;
    }
    *this = TDib(pixels.data(), width, height);
}

TDib TDib::ReadFile(const std::string& path) {
    TDib dib;
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // A file that failed to open gives no bytes and stops here; the size test also keeps the
    // signature and offset reads within the buffer.
    if (bytes.size() <= FileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return dib;
    }
    // The packed part starts after the file header; the pixels must start
    // where the file header says, else the file is not what it claims.
    dib.Take(bytes.data() + FileHeaderSize, bytes.size() - FileHeaderSize);
    uint32_t pixelsAt = 0;
    std::memcpy(&pixelsAt, bytes.data() + PixelsAtOffset, sizeof pixelsAt);
    // With a 40-byte header and no masks or colour table, the only accepted offset is 14 + 40 =
    // 54.
    if (dib.ok_ && pixelsAt != FileHeaderSize + dib.layout_.pixelOffset) {
        dib = TDib();
    }
    return dib;
}

// Operations

std::vector<uint32_t> TDib::Pixels() const {
    return ok_ ? mvDibPixels(bytes_.data(), layout_) : std::vector<uint32_t>();
}

HBITMAP TDib::CreateBitmap() const {
    if (!ok_) {
        return nullptr;
    }
    const std::vector<uint32_t> pixels = Pixels();
    // The leading :: picks the Win32 function, which the member of the same name would otherwise
    // hide.
    return ::CreateBitmap(layout_.width, layout_.height, 1, BitsOfPixels, pixels.data());
}

HGLOBAL TDib::ToGlobal() const {
    return ok_ ? mvGlobalCopy(bytes_.data(), bytes_.size()) : nullptr;
}

bool TDib::WriteFile(const std::string& path) const {
    if (!ok_) {
        return false;
    }
    uint8_t header[FileHeaderSize] = {'B', 'M'};
    PutDWord(header + 2, static_cast<uint32_t>(FileHeaderSize + bytes_.size()));
    PutDWord(header + PixelsAtOffset, static_cast<uint32_t>(FileHeaderSize + layout_.pixelOffset));
    // Written as every other file is: what the umask leaves, or the replaced file's permissions.
    mvreplacingfile file(path);
    // Each step runs only if the one before it succeeded, so Replace is reached only after both
    // parts are written, synced and closed.
    return file.IsOpen() && file.SetPermissions(mvreplacingfile::PermissionsFor(path)) &&
           file.WriteAll({reinterpret_cast<const char*>(header), sizeof header}) &&
           file.WriteAll({reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}) &&
           file.SyncAndClose() && file.Replace(path);
}

// Helpers

// Only the bytes the layout covers are kept: a block may be longer than its bitmap.
void TDib::Take(const uint8_t* packed, size_t size) {
    mvdiblayout layout;
    // A refused layout assigns nothing, so a new object keeps ok_ false.
    if (!mvDibLayout(packed, size, layout)) {
        return;
    }
    bytes_.assign(packed, packed + layout.pixelOffset + layout.pixelBytes);
    layout_ = layout;
    ok_ = true;
}
