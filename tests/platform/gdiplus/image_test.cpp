/*
 * Checks how pictures are read, written and drawn: bitmaps in several file formats, enhanced and
 * Windows metafiles, and images painted on a window or into another bitmap. Most tests take bytes
 * from a fixture or from Encode, pass them through Decode, and read single pixels from a Bitmap
 * clone of the result. A metafile has no pixels to read, so it is first saved as PNG and decoded
 * again. Images are handed out as raw pointers which the caller must own, and the image type has
 * to be known before a clone is cast to Bitmap.
 */
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/mvcomobject.h"
#include "platform/com/mvmemorystream.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/win/mvgdiobject.h"
#include "platform/win/unicode.h"
#include "platform/win/winmetafile.h"
#include "support/mvtestcolours.h"
#include "tests/platform/win/mvdrawingtesting.h"
#include "tests/support/mvmetafilefixtures.h"

namespace {

using namespace Gdiplus;

// Window pixels are COLORREFs, with red in the lowest byte, while bitmap pixels are Colors, with
// blue there and alpha on top. The raw values of the two can't be compared, hence separate
// constants and separate helpers for nearness.
constexpr COLORREF RedPixel = RGB(255, 0, 0);
constexpr COLORREF BluePixel = RGB(0, 0, 255);

// Finds an encoder by its MIME type instead of a fixed CLSID. The list's size has to be asked for
// first, as it determines how many entries to allocate.
CLSID EncoderOf(const char16_t* mimeType) {
    UINT count = 0;
    UINT size = 0;
    EXPECT_EQ(GetImageEncodersSize(&count, &size), Ok);
    std::vector<ImageCodecInfo> encoders(count);
    EXPECT_EQ(GetImageEncoders(count, size, encoders.data()), Ok);
    for (const ImageCodecInfo& encoder : encoders) {
        // Wrapped in a string so that the characters are compared and not the two pointers.
        if (std::u16string(encoder.MimeType) == mimeType) {
            return encoder.Clsid;
        }
    }
    // Marks the test as failed without stopping it; the caller then gets an all-zero CLSID.
    ADD_FAILURE() << "no encoder for " << Utf16ToUtf8(mimeType);
    return {};
}

// A picture whose left half is red and right half blue, the top-right
// pixel half transparent green; 4 x 2 pixels, or 32 x 16 for lossy formats
// (whole blocks of one colour).
Bitmap* TwoColourBitmap(int scale = 1) {
    // The caller owns the bitmap; the tests put it in a unique_ptr at once.
    auto* bitmap = new Bitmap(4 * scale, 2 * scale);
    for (int y = 0; y < 2 * scale; ++y) {
        for (int x = 0; x < 4 * scale; ++x) {
            bitmap->SetPixel(x, y, x < 2 * scale ? Color(255, 0, 0) : Color(0, 0, 255));
        }
    }
    // Set after the loops, which would otherwise paint it blue. It is pixel (3, 0) at scale 1 and
    // (31, 0) at scale 8; tests after plain colours therefore probe the bottom row.
    bitmap->SetPixel(4 * scale - 1, 0, Color(128, 0, 255, 0));
    return bitmap;
}

// Compares window pixels channel by channel. The bytes are promoted to int before subtracting, so
// a negative difference is kept for abs.
bool NearPixel(COLORREF pixel, COLORREF expected, int tolerance) {
    return std::abs(GetRValue(pixel) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(pixel) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(pixel) - GetBValue(expected)) <= tolerance;
}

// Saves the image to a memory stream and returns the bytes by value, so they outlast the stream. A
// failed save is recorded as a test failure, but whatever was written is still returned.
std::vector<BYTE> Encode(Image& image, const char16_t* mimeType) {
    auto stream = mvcomobjectnolock<mvmemorystream>::Create();
    const CLSID encoder = EncoderOf(mimeType);
    EXPECT_EQ(image.Save(stream.Get(), &encoder), Ok);
    return stream->Bytes();
}

// The caller owns the image. Unreadable bytes still give an object, whose GetLastStatus tells the
// reason, so callers check the status or the type and not for null.
Image* Decode(const std::vector<BYTE>& bytes) {
    auto stream = mvcomobjectnolock<mvmemorystream>::Create();
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    // Writing leaves the stream's position at its end; without going back, the decoder would find
    // nothing to read.
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    return Image::FromStream(stream.Get());
}

// The same comparison for bitmap colours. Alpha is left out, so a test that cares about it must
// check it separately.
bool Near(const Color& color, BYTE r, BYTE g, BYTE b, int tolerance) {
    return std::abs(color.GetR() - r) <= tolerance && std::abs(color.GetG() - g) <= tolerance &&
           std::abs(color.GetB() - b) <= tolerance;
}

// A JPEG with an EXIF block (APP1) after its start marker, as cameras write.
std::vector<BYTE> WithExif(std::vector<BYTE> jpeg) {
    const std::string exif = std::string("Exif\0\0", 6) + "II*\0\x08\0\0\0\0\0";
    // A JPEG segment's length counts its own two bytes but not the marker before them, and is
    // stored high byte first.
    const auto length = static_cast<uint16_t>(exif.size() + 2);
    std::vector<BYTE> segment = {0xFF, 0xE1, static_cast<BYTE>(length >> 8),
                                 static_cast<BYTE>(length & 0xFF)};
    segment.insert(segment.end(), exif.begin(), exif.end());
    // The start marker takes two bytes, and the segment goes directly behind it.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// A 2 x 1 GIF (red, blue) written out by hand: gdk-pixbuf cannot write one.
std::vector<BYTE> TwoPixelGif() {
    return {'G',  'I', 'F',  '8',  '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, // screen, 2-colour table
            255,  0,   0,    0,    0,   255,                         // red, blue
            0x2C, 0,   0,    0,    0,   2,   0, 1, 0, 0,             // image descriptor
            2,    2,   0x44, 0x0A, 0,   0x3B};                       // LZW: clear, 0, 1, end
}

TEST(GdiplusImage, EachFormatDecodesToItsPixels) {
    constexpr int Lossy = 8;
    std::unique_ptr<Bitmap> source(TwoColourBitmap());
    std::unique_ptr<Bitmap> large(TwoColourBitmap(Lossy));
    // The tolerance is 0 where the format is lossless. The alpha flag says whether the format is
    // expected to keep transparency, which also decides the pixel format expected after decoding.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        int scale;
        int tolerance;
        bool alpha;
    };
    const Case cases[] = {
        {"png", Encode(*source, u"image/png"), 1, 0, true},
        {"bmp", Encode(*source, u"image/bmp"), 1, 0, false},
        {"tiff", Encode(*source, u"image/tiff"), 1, 0, true},
        {"jpeg", Encode(*large, u"image/jpeg"), Lossy, 12, false},
        {"jpeg with exif", WithExif(Encode(*large, u"image/jpeg")), Lossy, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Image> image(Decode(c.bytes));
        ASSERT_EQ(image->GetLastStatus(), Ok);
        EXPECT_EQ(image->GetType(), ImageTypeBitmap);
        EXPECT_EQ(image->GetWidth(), 4u * c.scale);
        EXPECT_EQ(image->GetHeight(), 2u * c.scale);
        EXPECT_EQ(image->GetPixelFormat(), c.alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB);
        // GetPixel belongs to Bitmap, so the decoded Image is cloned and the clone cast. The clone
        // is an object of its own and needs its own owner.
        std::unique_ptr<Bitmap> bitmap(static_cast<Bitmap*>(image->Clone()));
        Color left;
        Color right;
        // The bottom corners, away from the translucent pixel at the top right: (0, 1) and (3, 1)
        // at scale 1, (0, 15) and (31, 15) at scale 8.
        bitmap->GetPixel(0, 2 * c.scale - 1, &left);
        bitmap->GetPixel(4 * c.scale - 1, 2 * c.scale - 1, &right);
        EXPECT_TRUE(Near(left, 255, 0, 0, c.tolerance)) << std::hex << left.GetValue();
        EXPECT_TRUE(Near(right, 0, 0, 255, c.tolerance)) << std::hex << right.GetValue();
        if (c.alpha) {
            Color translucent;
            // The fixed position works because the cases with alpha all have scale 1.
            bitmap->GetPixel(3, 0, &translucent);
            EXPECT_EQ(translucent.GetA(), 128);
        }
    }
    std::unique_ptr<Image> gif(Decode(TwoPixelGif()));
    // ASSERT, because the cast in the next statement holds only for a bitmap.
    ASSERT_EQ(gif->GetType(), ImageTypeBitmap);
    std::unique_ptr<Bitmap> gifPixels(static_cast<Bitmap*>(gif->Clone()));
    Color first;
    Color second;
    gifPixels->GetPixel(0, 0, &first);
    gifPixels->GetPixel(1, 0, &second);
    EXPECT_EQ(first.GetValue(), Color(255, 0, 0).GetValue());
    EXPECT_EQ(second.GetValue(), Color(0, 0, 255).GetValue());
}

TEST(GdiplusImage, PngRoundTripIsExactAndStable) {
    std::unique_ptr<Bitmap> source(TwoColourBitmap());
    const std::vector<BYTE> first = Encode(*source, u"image/png");
    std::unique_ptr<Image> again(Decode(first));
    // Compares the files and not just the pixels: the encoder must give the same bytes for the
    // same picture, with nothing in them that changes from one save to the next.
    EXPECT_EQ(Encode(*again, u"image/png"), first);
}

TEST(GdiplusImage, UnreadableInputFailsWithAReason) {
    std::unique_ptr<Image> missing(Image::FromFile(u"/nonexistent/picture.png"));
    EXPECT_EQ(missing->GetLastStatus(), FileNotFound);
    EXPECT_EQ(missing->GetType(), ImageTypeUnknown);
    std::unique_ptr<Bitmap> source(TwoColourBitmap());
    std::vector<BYTE> png = Encode(*source, u"image/png");
    // Each of these has to end in the same status, whether there are no bytes at all, bytes of no
    // picture format, or a valid start with the rest lacking.
    const std::vector<std::pair<const char*, std::vector<BYTE>>> bad = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png cut short",
         std::vector<BYTE>(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2))},
        {"svg is not ours", {'<', 's', 'v', 'g', '>', '<', '/', 's', 'v', 'g', '>'}},
    };
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        std::unique_ptr<Image> image(Decode(bytes));
        EXPECT_EQ(image->GetLastStatus(), UnknownImageFormat);
        EXPECT_EQ(image->GetType(), ImageTypeUnknown);
        auto out = mvcomobjectnolock<mvmemorystream>::Create();
        const CLSID encoder = EncoderOf(u"image/png");
        // Saved directly and not through Encode, which expects success. Which error comes back is
        // left open.
        EXPECT_NE(image->Save(out.Get(), &encoder), Ok);
    }
}

// An EMF's size is its frame's: a reference device sixteen times finer than
// the screen's pixels (as our own metafiles have) draws the same picture.
TEST(GdiplusImage, MetafilesKeepTheirSizeAndRasteriseWithTransparency) {
    const std::pair<const char*, std::vector<uint8_t>> metafiles[] = {
        {"emf", mvTestEnhancedMetafile()},
        {"emf on a finer device", mvTestEnhancedMetafile(16)},
        {"wmf", mvTestWindowsMetafile()},
    };
    for (const auto& [name, bytes] : metafiles) {
        SCOPED_TRACE(name);
        std::unique_ptr<Image> image(Decode(bytes));
        // Must hold before the sizes mean anything: they are the metafile's own, and the finer
        // device must not multiply them by 16.
        ASSERT_EQ(image->GetType(), ImageTypeMetafile);
        EXPECT_EQ(image->GetWidth(), 100u);
        EXPECT_EQ(image->GetHeight(), 50u);
        // Saved as PNG, it is its picture at its own size.
        std::unique_ptr<Image> raster(Decode(Encode(*image, u"image/png")));
        std::unique_ptr<Bitmap> pixels(static_cast<Bitmap*>(raster->Clone()));
        ASSERT_EQ(pixels->GetWidth(), 100u);
        Color colour;
        pixels->GetPixel(20, 20, &colour);
        EXPECT_EQ(colour.GetValue(), Color(255, 0, 0).GetValue());
        pixels->GetPixel(80, 40, &colour);
        EXPECT_EQ(colour.GetValue(), Color(0, 0, 255).GetValue());
        // The metafiles paint nothing here, and the raster must show that as full transparency,
        // not as a white background.
        pixels->GetPixel(80, 10, &colour);
        EXPECT_EQ(colour.GetA(), 0);
    }
}

// Bitmap rows may be stored from the bottom up or from the top down, and both must show the same
// picture.
TEST(GdiplusImage, BitmapsInEnhancedMetafilesPlayTheRightWayUp) {
    struct Case {
        uint16_t bitCount;
        bool topDown;
    };
    for (const Case c : {Case{24, false}, Case{24, true}, Case{8, false}}) {
        SCOPED_TRACE(std::to_string(c.bitCount) + (c.topDown ? " bits, top-down" : " bits, bottom-up"));
        std::unique_ptr<Image> image(Decode(mvTestBitmapMetafile(c.bitCount, c.topDown)));
        ASSERT_EQ(image->GetType(), ImageTypeMetafile);
        std::unique_ptr<Image> raster(Decode(Encode(*image, u"image/png")));
        std::unique_ptr<Bitmap> pixels(static_cast<Bitmap*>(raster->Clone()));
        ASSERT_EQ(pixels->GetWidth(), 100u);
        // The left half is red throughout and the right half green above blue. A picture upside
        // down would swap the two right-hand probes, and one mirrored sideways would fail on the
        // left.
        const struct {
            int x, y;
            Color colour;
        } probes[] = {{20, 10, Color(255, 0, 0)},
                      {20, 40, Color(255, 0, 0)},
                      {80, 10, Color(0, 255, 0)},
                      {80, 40, Color(0, 0, 255)}};
        for (const auto& probe : probes) {
            Color colour;
            pixels->GetPixel(probe.x, probe.y, &colour);
            EXPECT_EQ(colour.GetValue(), probe.colour.GetValue()) << probe.x << ", " << probe.y;
        }
    }
}

// Text stands on its baseline (the alignment given) in its font and colour.
TEST(GdiplusImage, TextInEnhancedMetafilesStandsOnItsBaseline) {
    std::unique_ptr<Image> image(Decode(mvTestTextMetafile()));
    ASSERT_EQ(image->GetType(), ImageTypeMetafile);
    std::unique_ptr<Image> raster(Decode(Encode(*image, u"image/png")));
    std::unique_ptr<Bitmap> pixels(static_cast<Bitmap*>(raster->Clone()));
    int inked = 0;
    int misplaced = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            Color colour;
            pixels->GetPixel(x, y, &colour);
            // Skips the background and the fainter half of the smoothed glyph edges, whose colour
            // says little.
            if (colour.GetA() < 128) {
                continue;
            }
            EXPECT_TRUE(colour.GetG() > 128 && colour.GetR() < 64 && colour.GetB() < 64) << x << ", " << y;
            // The condition picks the counter that is incremented. Ink belongs in rows 10 to 41
            // from column 9 on; a pixel at (20, 45), say, would hang below the baseline and count
            // as misplaced.
            ++(y <= 41 && y >= 10 && x >= 9 ? inked : misplaced);
        }
    }
    // Without this a picture with no text at all would pass, since nothing would be misplaced
    // either.
    EXPECT_GT(inked, 100);
    EXPECT_EQ(misplaced, 0);
}

// Playing leaves none of a metafile's objects behind, those still selected
// at its end included.
TEST(GdiplusImage, PlayingAMetafileLeavesNoObjectsBehind) {
    for (const std::vector<uint8_t>& bytes :
         {mvTestEnhancedMetafile(), mvTestWindowsMetafile(), mvTestTextMetafile()}) {
        std::unique_ptr<Image> image(Decode(bytes));
        // A first playing before the count, so that objects created once and then kept are not
        // mistaken for leftovers of the second.
        Encode(*image, u"image/png");
        const size_t objects = mvgdiobject::Table().Count();
        Encode(*image, u"image/png");
        // The table is counted as a whole, so an object left by any step of the second playing or
        // saving shows up.
        EXPECT_EQ(mvgdiobject::Table().Count(), objects);
    }
}

TEST(GdiplusImage, EnhancedMetafileHandlesGiveTheirBytesBack) {
    const std::vector<uint8_t> bytes = mvTestEnhancedMetafile();
    HENHMETAFILE handle = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(handle, nullptr);
    // With no buffer the call only returns the size needed, which becomes the vector's length.
    std::vector<BYTE> back(GetEnhMetaFileBits(handle, 0, nullptr));
    EXPECT_EQ(GetEnhMetaFileBits(handle, static_cast<UINT>(back.size()), back.data()), bytes.size());
    EXPECT_EQ(back, bytes);
    {
        // TRUE hands the handle to the metafile, which deletes it at the end of this block.
        // Deleting it again afterwards must therefore fail.
        Metafile metafile(handle, TRUE);
        EXPECT_EQ(metafile.GetType(), ImageTypeMetafile);
    }
    // The metafile took the handle over.
    EXPECT_FALSE(DeleteEnhMetaFile(handle));
    const BYTE junk[] = {1, 0, 0, 0, 8, 0, 0, 0};
    // Eight bytes can't hold an enhanced metafile's header, so no handle is made and there is none
    // to delete.
    EXPECT_EQ(SetEnhMetaFileBits(sizeof junk, junk), nullptr);
}

// Every cut of a metafile plays without reading past its bytes: what
// remains shows, or nothing does.
TEST(GdiplusImage, TruncatedMetafilesNeverReadPastTheirBytes) {
    for (const std::vector<uint8_t>& whole :
         {mvTestEnhancedMetafile(), mvTestWindowsMetafile(), mvTestBitmapMetafile(8, false)}) {
        // Starts with no bytes at all and grows by two, the size of a WMF word, so cuts fall
        // inside records as well as between them.
        for (size_t cut = 0; cut < whole.size(); cut += 2) {
            std::vector<BYTE> part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(cut));
            std::unique_ptr<Image> image(Decode(part));
            // Cuts that are too short to be recognised as a metafile end here; the others must
            // still play and save.
            if (image->GetType() != ImageTypeMetafile) {
                continue;
            }
            std::unique_ptr<Image> raster(Decode(Encode(*image, u"image/png")));
            // The size comes from the start of the file, so losing records from the end must not
            // change it.
            EXPECT_EQ(raster->GetWidth(), 100u);
        }
    }
}

class GdiplusImageDrawing : public mvdrawingtest {
protected:
    void SetUp() override {
        mvdrawingtest::SetUp();
        // Painted white, so a pixel that still reads White was not drawn on.
        Fill(White);
    }
};

TEST_F(GdiplusImageDrawing, DrawImageStretchesASourcePartOverTheRectangle) {
    std::unique_ptr<Bitmap> bitmap(TwoColourBitmap());
    Graphics graphics(dc_);
    // The bottom row's right half (blue) over 40 x 20 pixels.
    EXPECT_EQ(graphics.DrawImage(bitmap.get(), Rect(10, 10, 40, 20), 2, 1, 2, 1, UnitPixel), Ok);
    EXPECT_EQ(Pixel(30, 20), BluePixel);
    // Close to the corner of the target, where the source part borders on red to its left.
    // Smoothing must not take in pixels from outside the part asked for.
    EXPECT_EQ(Pixel(12, 12), BluePixel);
    // The rectangle ends at x = 50.
    EXPECT_EQ(Pixel(55, 20), White);
    // The whole picture: red on the left, blue on the right.
    EXPECT_EQ(graphics.DrawImage(bitmap.get(), 100, 50, 80, 40), Ok);
    // Ten pixels into a width of 80 is 10 / 80 × 4 = 0.5, the first source column, and 30 / 40 × 2
    // = 1.5 is the bottom row. In the same way x = 170 gives 3.5, the last column.
    EXPECT_EQ(Pixel(110, 80), RedPixel);
    EXPECT_EQ(Pixel(170, 80), BluePixel);
    // The source rectangle can be given in pixels only; another unit is refused.
    EXPECT_EQ(graphics.DrawImage(bitmap.get(), Rect(0, 0, 10, 10), 0, 0, 4, 2, UnitInch), InvalidParameter);
}

TEST_F(GdiplusImageDrawing, MetafilesPlayOverTheRectangleLeavingTheRestUntouched) {
    for (const std::vector<uint8_t>& bytes : {mvTestEnhancedMetafile(), mvTestWindowsMetafile()}) {
        Fill(White);
        std::unique_ptr<Image> image(Decode(bytes));
        Graphics graphics(dc_);
        // Twice the metafile's 100 x 50, so each probe stands for the point at half its
        // coordinates: (150, 80) is (75, 40) in the picture.
        ASSERT_EQ(graphics.DrawImage(image.get(), 0, 0, 200, 100), Ok);
        EXPECT_EQ(Pixel(50, 50), RedPixel);
        EXPECT_EQ(Pixel(150, 80), BluePixel);
        EXPECT_EQ(Pixel(150, 20), White);
        // Below the rectangle, which ends at y = 100.
        EXPECT_EQ(Pixel(150, 120), White);
    }
}

TEST_F(GdiplusImageDrawing, ColourMatrixChangesColoursAndAlpha) {
    std::unique_ptr<Bitmap> bitmap(TwoColourBitmap());
    // Red and blue swapped, green zero; then no alpha at all.
    ColorMatrix swap = {
        {{0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}};
    // Rows of the matrix stand for the incoming red, green, blue, alpha and a constant; columns
    // for the outgoing ones. The 1 in the first row's third column sends red to blue.
    ImageAttributes attributes;
    attributes.SetColorMatrix(&swap);
    Graphics graphics(dc_);
    graphics.DrawImage(bitmap.get(), Rect(0, 0, 80, 40), 0, 0, 4, 2, UnitPixel, &attributes);
    EXPECT_EQ(Pixel(10, 30), BluePixel);
    EXPECT_EQ(Pixel(70, 30), RedPixel);
    // Alpha now contributes nothing to the result, so every pixel comes out transparent and the
    // white window shows through.
    swap.m[3][3] = 0;
    attributes.SetColorMatrix(&swap);
    graphics.DrawImage(bitmap.get(), Rect(100, 0, 80, 40), 0, 0, 4, 2, UnitPixel, &attributes);
    EXPECT_EQ(Pixel(110, 30), White);
}

TEST_F(GdiplusImageDrawing, TextureBrushPlacesItsTileByItsTransform) {
    std::unique_ptr<Bitmap> bitmap(TwoColourBitmap());
    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTile, Color(0, 0, 0));
    TextureBrush brush(bitmap.get(), Rect(0, 0, 4, 2), &attributes);
    // The 4 x 2 tile scaled to 100 x 50 and placed at (50, 50).
    brush.ScaleTransform(25, 25);
    // Appended, the shift comes after the scaling and stays 50 pixels. Put before it, the shift
    // would be scaled as well, to 50 × 25 = 1250.
    brush.TranslateTransform(50, 50, MatrixOrderAppend);
    Graphics graphics(dc_);
    EXPECT_EQ(graphics.FillRectangle(&brush, 50, 50, 100, 50), Ok);
    // Probed at the middle of a tile pixel: tiles are smoothed into their
    // neighbours (the other edge, as they repeat) towards their borders.
    EXPECT_TRUE(NearPixel(Pixel(62, 87), RedPixel, 8));
    // Back through the transform, (137 - 50) / 25 = 3.48 and (87 - 50) / 25 = 1.48: the last
    // column of the bottom row, which is blue.
    EXPECT_TRUE(NearPixel(Pixel(137, 87), BluePixel, 8));
    EXPECT_EQ(Pixel(45, 90), White);
    // The tile repeats without end, but only the filled rectangle, x from 50 to 150, may be
    // painted.
    EXPECT_EQ(Pixel(155, 90), White);
    // This matrix flattens everything onto a line. Its determinant is 0, so it has no inverse to
    // lead from a pixel back to the tile.
    Matrix flat(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(brush.SetTransform(&flat), InvalidParameter);
}

TEST(GdiplusImageGraphics, DrawingIntoABitmapScalesThePicture) {
    std::unique_ptr<Bitmap> source(TwoColourBitmap());
    Bitmap target(40, 20, PixelFormat32bppARGB);
    Graphics graphics(&target);
    // Ten times the size each way, so (5, 15) falls in the middle of source pixel (0, 1) and (35,
    // 15) in that of (3, 1).
    EXPECT_EQ(graphics.DrawImage(source.get(), Rect(0, 0, 40, 20), 0, 0, 4, 2, UnitPixel), Ok);
    Color colour;
    target.GetPixel(5, 15, &colour);
    EXPECT_EQ(colour.GetValue(), Color(255, 0, 0).GetValue());
    target.GetPixel(35, 15, &colour);
    EXPECT_EQ(colour.GetValue(), Color(0, 0, 255).GetValue());
    std::unique_ptr<Image> metafile(Decode(mvTestEnhancedMetafile()));
    Graphics none(metafile.get());
    // A constructor can't return a status, so the refusal to draw into a metafile is read from the
    // object.
    EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
}

TEST(GdiplusImageGraphics, BitmapsFromPixelsAndGdiBitmapsCopyTheirColours) {
    // B, G, R, A bytes: one opaque green pixel, one transparent one.
    const BYTE argb[] = {0, 255, 0, 255, 0, 0, 255, 0};
    Bitmap withAlpha(2, 1, 8, PixelFormat32bppARGB, argb);
    // The same bytes with the fourth one ignored: the second pixel, transparent red above, is
    // opaque red here. The 8 is the length of a row, two pixels of four bytes.
    Bitmap withoutAlpha(2, 1, 8, PixelFormat32bppRGB, argb);
    Color colour;
    withAlpha.GetPixel(1, 0, &colour);
    EXPECT_EQ(colour.GetA(), 0);
    withoutAlpha.GetPixel(1, 0, &colour);
    EXPECT_EQ(colour.GetValue(), Color(255, 0, 0).GetValue());
    HBITMAP gdi = CreateBitmap(3, 1, 1, 32, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, gdi);
    SetPixel(memory, 2, 0, RGB(0, 0, 255));
    // The bitmap has to be out of the device context before it is converted and deleted; GDI
    // doesn't delete a bitmap that is still selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    std::unique_ptr<Bitmap> copy(Bitmap::FromHBITMAP(gdi, nullptr));
    // Deleted before any pixel is read, so the copy must hold the colours itself.
    DeleteObject(gdi);
    EXPECT_EQ(copy->GetPixelFormat(), PixelFormat32bppRGB);
    copy->GetPixel(2, 0, &colour);
    EXPECT_EQ(colour.GetValue(), Color(0, 0, 255).GetValue());
    copy->GetPixel(0, 0, &colour);
    EXPECT_EQ(colour.GetValue(), Color(255, 255, 255).GetValue());
}

} // namespace
