// TDib: bitmaps kept as packed DIBs, written to and read from BMP files,
// handed over as clipboard blocks and made into device bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/owl/TDib.h"
#include "platform/win/winclipboard.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdiblend.h"
#include "support/mvtestdib.h"

namespace {

// Takes small pictures through TDib's forms (a BMP file, a global memory block, a device bitmap)
// and checks that damaged input gives an object whose IsOK is false. The fixture makes a scratch
// folder in its constructor and removes it in its destructor; its Read and Write move raw bytes,
// so a test can inspect or damage a file without going through TDib. Pixels is a picture of 3 by
// 2, written as 0xRRGGBB row by row from the top, and is compared whole with what comes back.
const std::vector<uint32_t> Pixels = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080};

class OwlDib : public ::testing::Test {
protected:
    OwlDib() {
        // The fixture's address in the name keeps fixtures that are alive together in one process
        // out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("mvdib-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(folder_);
    }
    ~OwlDib() override { std::filesystem::remove_all(folder_); }

    static std::string Read(const std::filesystem::path& path) {
        // Binary mode keeps line-end translation from changing the byte counts and offsets the
        // tests check. A file that can't be opened reads as an empty string.
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the caller reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path folder_;
};

TEST_F(OwlDib, ABmpFileGivesBackThePixelsWritten) {
    const TDib dib(Pixels.data(), 3, 2);
    ASSERT_TRUE(dib.IsOK());
    const std::filesystem::path path = folder_ / "page.bmp";
    ASSERT_TRUE(dib.WriteFile(path.string()));
    const std::string bytes = Read(path);
    // File header, info header and two rows of 12 bytes: three pixels fill 12 at 32 bits each, or
    // 9 padded to 12 at 24 bits.
    ASSERT_EQ(bytes.size(), 14u + 40u + 24u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    uint32_t fileSize = 0;
    uint32_t pixelsAt = 0;
    std::memcpy(&fileSize, bytes.data() + 2, 4);
    std::memcpy(&pixelsAt, bytes.data() + 10, 4);
    EXPECT_EQ(fileSize, bytes.size());
    // 14 + 40: the pixels follow the headers directly, with no colour table between.
    EXPECT_EQ(pixelsAt, 54u);

    const TDib read = TDib::ReadFile(path.string());
    ASSERT_TRUE(read.IsOK());
    EXPECT_EQ(read.Width(), 3);
    EXPECT_EQ(read.Height(), 2);
    EXPECT_EQ(read.Pixels(), Pixels);
}

TEST_F(OwlDib, AFileThatIsNoSoundBmpIsNotRead) {
    const std::filesystem::path good = folder_ / "good.bmp";
    ASSERT_TRUE(TDib(Pixels.data(), 3, 2).WriteFile(good.string()));
    const std::string bytes = Read(good);
    std::string shifted = bytes;
    // Byte 10 is the low byte of the little-endian offset, so 54 becomes 60 and the other bytes
    // stay valid.
    shifted[10] = 60; // the pixels said to start past where the table ends
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no signature", "XX" + bytes.substr(2)},
        {"a pixel offset that disagrees", shifted},
        {"cut short", bytes.substr(0, bytes.size() - 1)},
        {"only the file header", bytes.substr(0, 14)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = folder_ / "bad.bmp";
        Write(path, c.bytes);
        EXPECT_FALSE(TDib::ReadFile(path.string()).IsOK()) << c.name;
    }
    EXPECT_FALSE(TDib::ReadFile((folder_ / "missing.bmp").string()).IsOK());
}

TEST_F(OwlDib, AFailedWriteKeepsTheOldFile) {
    const std::filesystem::path path = folder_ / "kept.bmp";
    Write(path, "old");
    // The refusal has to come before the target is truncated, or the old content would be lost.
    EXPECT_FALSE(TDib(nullptr, 0).WriteFile(path.string())) << "nothing to write";
    EXPECT_EQ(Read(path), "old");
    // The folder "no" is never made, so the file can't be created.
    EXPECT_FALSE(TDib(Pixels.data(), 3, 2).WriteFile((folder_ / "no" / "such.bmp").string()));
}

// A block keeps only the bitmap's bytes; the device bitmap holds its pixels.
TEST_F(OwlDib, BlocksAndBitmapsCarryThePixels) {
    std::vector<uint8_t> packed = mvTestDib8().Bytes();
    packed.resize(packed.size() + 100, 0xAB); // a block longer than its bitmap
    const TDib dib(packed.data(), packed.size());
    ASSERT_TRUE(dib.IsOK());
    HGLOBAL block = dib.ToGlobal();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), packed.size() - 100);
    const TDib again(block);
    // Freed before the pixels are compared, so the object must hold its own copy of the block.
    GlobalFree(block);
    ASSERT_TRUE(again.IsOK());
    EXPECT_EQ(again.Pixels(), dib.Pixels());

    HBITMAP bitmap = dib.CreateBitmap();
    ASSERT_NE(bitmap, nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    // A negative height asks for rows from the top down, the order Pixels() uses.
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> bits(8);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDIBits(screen, bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    for (uint32_t& bit : bits) {
        // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is cleared before
        // comparing.
        bit &= 0xFFFFFF;
    }
    EXPECT_EQ(bits, dib.Pixels());

    // 30 bytes are fewer than the 40 of a BITMAPINFOHEADER.
    EXPECT_EQ(TDib(packed.data(), 30).CreateBitmap(), nullptr) << "a short block makes no bitmap";
    EXPECT_EQ(TDib(packed.data(), 30).ToGlobal(), nullptr);
}

} // namespace
