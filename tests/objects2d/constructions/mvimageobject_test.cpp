// The picture on a page: each format drawn from its file, the working
// bitmap and the fit to the plot, following the axes or not, hit testing,
// the adjustments and their dialog, moving with the tracker, and the record
// in page files (PNG) and undo snapshots (the bytes as read).
#include "objects2d/constructions/mvimageobject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvundooutstream.h"
#include "objects2d/constructions/mvimageobjectdialog.h"
#include "platform/com/mvcomobject.h"
#include "platform/com/mvmemorystream.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TPrintDC.h"
#include "platform/owl/TWindow.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/winmessages.h"
#include "tests/objects2d/constructions/mvpointtesting.h"
#include "tests/support/mvmetafilefixtures.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using namespace Gdiplus;

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
// The test pictures: 64 x 32 pixels, the left half red, the bottom-right
// quarter blue (the top-right quarter blue too in rasters).
constexpr int PictureWidth = 64;
constexpr int PictureHeight = 32;

// Image::Save wants an encoder's class id, so the installed encoders are searched for the MIME
// type first. If none matches, the result is an empty vector.
std::vector<uint8_t> Encoded(Image& image, const char16_t* mimeType) {
    UINT count = 0;
    UINT size = 0;
    GetImageEncodersSize(&count, &size);
    std::vector<ImageCodecInfo> encoders(count);
    GetImageEncoders(count, size, encoders.data());
    for (const ImageCodecInfo& encoder : encoders) {
        // The view makes this compare characters; two bare pointers would compare addresses.
        if (std::u16string_view(encoder.MimeType) == mimeType) {
            auto stream = mvcomobjectnolock<mvmemorystream>::Create();
            image.Save(stream.Get(), &encoder.Clsid);
            return stream->Bytes();
        }
    }
    return {};
}

// The colour changes between x = 31 and x = 32 over the full height. Samples at 0.25 and 0.75 of
// the width fall on x = 16 and x = 48, well away from the edge, where lossy compression may mix
// the colours.
std::vector<uint8_t> TwoColourPicture(const char16_t* mimeType) {
    Bitmap bitmap(PictureWidth, PictureHeight);
    for (int y = 0; y < PictureHeight; ++y) {
        for (int x = 0; x < PictureWidth; ++x) {
            bitmap.SetPixel(x, y, x < PictureWidth / 2 ? Color(255, 0, 0) : Color(0, 0, 255));
        }
    }
    return Encoded(bitmap, mimeType);
}

// Each channel is compared on its own and the limit is inclusive, so a tolerance of 0 asks for the
// exact colour. The channel bytes are widened to int before the subtraction, so a negative
// difference is not wrapped.
bool Near(COLORREF pixel, COLORREF expected, int tolerance) {
    return std::abs(GetRValue(pixel) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(pixel) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(pixel) - GetBValue(expected)) <= tolerance;
}

// The picture's pixels, for comparing pictures.
std::vector<ARGB> PixelsOf(const Image* picture) {
    std::vector<ARGB> pixels;
    if (picture == nullptr) {
        return pixels;
    }
    // The pixels are read from a clone, which leaves the object's own picture untouched.
    std::unique_ptr<Image> copy(const_cast<Image*>(picture)->Clone());
    // Only a Bitmap has pixels to read. For a metafile the cast gives null, the loop does not
    // start and the result is empty, as for a null picture.
    auto* bitmap = dynamic_cast<Bitmap*>(copy.get());
    for (UINT y = 0; bitmap != nullptr && y < bitmap->GetHeight(); ++y) {
        for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
            Color colour;
            bitmap->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &colour);
            pixels.push_back(colour.GetValue());
        }
    }
    return pixels;
}

// Writes the record's body without a version. Both branches call the same Write, so the class of
// the stream alone decides between the page form and the undo form. Each stream ends with its
// block, before the buffer is read.
std::string Body(const mvimageobject& image, bool undo) {
    std::stringbuf buffer;
    if (undo) {
        mvundooutstream os(&buffer, mvstring(u"step"), false);
        mvimageobject::Streamer(const_cast<mvimageobject*>(&image)).Write(os);
    } else {
        mvmemoryoutstream os(&buffer, false);
        mvimageobject::Streamer(const_cast<mvimageobject*>(&image)).Write(os);
    }
    return buffer.str();
}

// The bytes carry no version of their own here, so the caller must name the one they were written
// in. The result is the streamer's status: PS_OK, or a negative value on failure.
int Read(const std::string& bytes, uint32_t version, mvimageobject& image) {
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    return mvimageobject::Streamer(&image).Read(is, version);
}

// The needle is built from its iterators, so zero bytes inside a picture do not cut the search
// short. An empty needle would be found in any record.
bool Holds(const std::string& haystack, const std::vector<uint8_t>& needle) {
    return haystack.find(std::string(needle.begin(), needle.end())) != std::string::npos;
}

// Adds to the point fixture a TWindow over its window, for dialogs and dragging, and a folder for
// the picture files, since most pictures here are loaded by file name.
class ImageObject : public mvpointtest {
protected:
    void SetUp() override {
        // The base goes first because page_ is built on its window_; TearDown() runs the other way
        // round and releases page_ before the base cleans up.
        mvpointtest::SetUp();
        page_ = std::make_unique<TWindow>(window_);
        // The process id keeps test runs going on at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("mvimage-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        page_.reset();
        std::filesystem::remove_all(folder_);
        mvpointtest::TearDown();
    }

    mvstring FileOf(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path path = folder_ / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything opens it by the returned name. Writing the same name again
        // replaces the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return mvstring::FromUtf8(path.string());
    }
    // A picture centred on the origin, on the grid.
    std::unique_ptr<mvimageobject> Inserted(const std::string& name, const std::vector<uint8_t>& bytes) {
        auto image = std::make_unique<mvimageobject>(FileOf(name, bytes), mvpoint(0, 0, 0));
        image->SetAxis(&grid);
        return image;
    }
    // The world point at a share of the picture's rectangle (0 to 1 across,
    // 0 to 1 down).
    COLORREF At(const mvimageobject& image, double across, double down) const {
        // The corners are world points, whose y grows upwards, so b.y lies below a.y and a growing
        // share still moves down the picture. For corners at x = -2 and 2, a share of 0.25 gives
        // -1. Shares above 1 fall outside, to the right or below.
        const mvpoint& a = image.GetTopLeft();
        const mvpoint& b = image.GetBottomRight();
        return WorldPixel(grid, a.x + (b.x - a.x) * across, a.y + (b.y - a.y) * down);
    }

    std::unique_ptr<TWindow> page_;
    std::filesystem::path folder_;
};

TEST_F(ImageObject, EachFormatDrawsFromItsFile) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // JPEG is lossy, so its colours may be off by up to 24 per channel; the other formats must
        // match exactly.
        int tolerance;
    };
    const Case cases[] = {
        {"a.png", TwoColourPicture(u"image/png"), 0},  {"a.bmp", TwoColourPicture(u"image/bmp"), 0},
        {"a.tif", TwoColourPicture(u"image/tiff"), 0}, {"a.jpg", TwoColourPicture(u"image/jpeg"), 24},
        {"a.emf", mvTestEnhancedMetafile(), 0},        {"a.wmf", mvTestWindowsMetafile(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the previous case's picture, which could otherwise satisfy the checks of this one.
        Fill(White);
        std::unique_ptr<mvimageobject> image = Inserted(c.name, c.bytes);
        ASSERT_NE(image->GetPicture(), nullptr);
        ASSERT_NE(image->GetTextureBrush(), nullptr);
        image->DrawImage(*dc_);
        EXPECT_TRUE(Near(At(*image, 0.25, 0.5), Red, c.tolerance));
        // Sampled in the lower half because the metafiles are blue only in the bottom-right
        // quarter.
        EXPECT_TRUE(Near(At(*image, 0.75, 0.75), Blue, c.tolerance));
        EXPECT_EQ(At(*image, 1.2, 0.5), White);
    }
}

TEST_F(ImageObject, APictureThatDoesNotDecodeDrawsNothingAndStoresNoBytes) {
    // The bytes start like a PNG file but break off after the first four, so there is nothing to
    // decode.
    std::unique_ptr<mvimageobject> image = Inserted("bad.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_EQ(image->GetWorkingBitmap(), nullptr);
    image->DrawImage(*dc_);
    EXPECT_EQ(WorldPixel(grid, 0, 0), White);
    mvimageobject copy{streamableInit};
    ASSERT_EQ(Read(Body(*image, false), 2, copy), PS_OK);
    EXPECT_EQ(copy.GetWorkingBitmap(), nullptr);
    // An object without a picture must survive a round trip too: what was read back writes the
    // same record again.
    EXPECT_EQ(Body(copy, false), Body(*image, false));
}

// Printers get the picture itself, not the screen's brush, through the
// adjustments, in page units of 1/300 inch (with no printer set up, at
// this surface's resolution), the right way up.
TEST_F(ImageObject, APrinterGetsThePictureThroughTheAdjustments) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        double transparency;
        COLORREF left;
        COLORREF bottomRight;
        COLORREF topRight;
    };
    const Case cases[] = {
        {"a.png", TwoColourPicture(u"image/png"), 0, Red, Blue, Blue},
        {"a.emf", mvTestEnhancedMetafile(), 0, Red, Blue, White},
        {"a.emf", mvTestEnhancedMetafile(), 100, White, White, White},
    };
    // Converts the printer's page units to pixels of this surface: at 96 dpi the factor is 0.32,
    // so 300 units, one inch, become 96 pixels.
    const double scale = dpi_ / 300.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at transparency " +
                     std::to_string(static_cast<int>(c.transparency)));
        Fill(White);
        std::unique_ptr<mvimageobject> image = Inserted(c.name, c.bytes);
        // Brightness 50 and contrast 25 leave the colours as they are, so the cases differ only in
        // picture and transparency.
        image->SetAdjustments(50, 25, c.transparency);
        // The printer context is laid over the test's own surface, so what is printed can be read
        // back as pixels.
        TPrintDC printer(handle_);
        image->DrawImage(printer);
        const TRect& rect = image->GetRect();
        // Takes a share of the picture's rectangle, scales it from page units to device pixels and
        // reads the pixel there.
        const auto printed = [&](double across, double down) {
            return Pixel(Device(static_cast<int>(scale * (rect.left + (rect.right - rect.left) * across)),
                                static_cast<int>(scale * (rect.top + (rect.bottom - rect.top) * down))));
        };
        EXPECT_EQ(printed(0.25, 0.5), c.left);
        EXPECT_EQ(printed(0.75, 0.8), c.bottomRight);
        // The metafile is white here and blue below, so a picture printed upside down would fail.
        // The raster is blue in both places and cannot show that.
        EXPECT_EQ(printed(0.75, 0.2), c.topRight);
        EXPECT_EQ(printed(1.3, 0.5), White);
    }
}

// 4000 x 3000 on a 1920 x 1080 screen: k = 0.36. Pictures that fit, and
// metafiles, are cloned.
TEST_F(ImageObject, TheWorkingBitmapIsReducedToTheScreen) {
    HBITMAP large = CreateBitmap(4000, 3000, 1, 32, nullptr);
    mvimageobject photo(large, mvpoint(0, 0, 0), true);
    // The handle is gone before the picture is looked at, so the object must hold its own copy of
    // the pixels.
    DeleteObject(large);
    ASSERT_NE(photo.GetWorkingBitmap(), nullptr);
    EXPECT_EQ(photo.GetPicture()->GetWidth(), 4000u);
    // The smaller of 1920 / 4000 = 0.48 and 1080 / 3000 = 0.36 wins, so that both sides fit: 4000
    // x 0.36 = 1440 and 3000 x 0.36 = 1080.
    EXPECT_EQ(photo.GetWorkingBitmap()->GetWidth(), 1440u);
    EXPECT_EQ(photo.GetWorkingBitmap()->GetHeight(), 1080u);
    // The result tells whether the picture was reduced (1) or cloned at its own size (0).
    EXPECT_EQ(photo.PrepareWorkingBitmap(), 1);
    std::unique_ptr<mvimageobject> small = Inserted("small.png", TwoColourPicture(u"image/png"));
    EXPECT_EQ(small->PrepareWorkingBitmap(), 0);
    EXPECT_EQ(small->GetWorkingBitmap()->GetWidth(), static_cast<UINT>(PictureWidth));
}

// A picture shows at its pixel size, reduced to exactly 90 % of the plot's
// width or height, whichever it would cover more of, keeping its shape.
TEST_F(ImageObject, ANewPictureFitsNinetyPerCentOfThePlot) {
    std::unique_ptr<mvimageobject> small = Inserted("small.png", TwoColourPicture(u"image/png"));
    EXPECT_NEAR(small->GetBottomRight().x - small->GetTopLeft().x, PictureWidth * grid.GetXPixelWorld(),
                1e-12);
    // World y grows upwards, so the height is top minus bottom; the other order would be negative.
    EXPECT_NEAR(small->GetTopLeft().y - small->GetBottomRight().y, PictureHeight * grid.GetYPixelWorld(),
                1e-12);
    // Four times as wide as high, so that the width is the side that reaches the limit.
    Bitmap wide(2000, 500, PixelFormat32bppRGB);
    std::unique_ptr<mvimageobject> large = Inserted("wide.png", Encoded(wide, u"image/png"));
    const double width = large->GetBottomRight().x - large->GetTopLeft().x;
    const double height = large->GetTopLeft().y - large->GetBottomRight().y;
    EXPECT_NEAR(width / (grid.xMax - grid.xMin), 0.9, 1e-12);
    // The axes may have different scales, so both sides are turned back into pixels before the
    // ratio is taken: 2000 / 500 = 4.
    EXPECT_NEAR((width / grid.GetXPixelWorld()) / (height / grid.GetYPixelWorld()), 4.0, 1e-9);
    EXPECT_NEAR(large->GetCentre().x, 0, 1e-12);
}

TEST_F(ImageObject, ScaleWithAxesDecidesWhatZoomingDoes) {
    for (const bool follow : {true, false}) {
        SCOPED_TRACE(follow);
        // The pass before left the axes at -10 to 10, so each pass starts by laying them out
        // afresh.
        LayOut(grid, -5, 5, -5, 5);
        std::unique_ptr<mvimageobject> image = Inserted("a.png", TwoColourPicture(u"image/png"));
        image->SetScaleWithAxes(follow);
        image->UpdatePixelRect(false);
        // Kept as a number, because GetRect() hands out a reference and the rectangle is
        // recomputed below.
        const int before = image->GetRect().Width();
        const double worldPerPixel = grid.GetXPixelWorld();
        LayOut(grid, -10, 10, -10, 10);
        image->UpdatePixelRect(false);
        // The range grows from 10 to 20 units, so a pixel covers about twice as much of the world.
        // A picture that follows drops to half its width, say from 64 to 32, and one that does not
        // stays at 64.
        const TRect& after = image->GetRect();
        // Following the axes, it shrinks as the world per pixel grows.
        EXPECT_NEAR(after.Width(), follow ? before * worldPerPixel / grid.GetXPixelWorld() : before, 2);
        // In both cases the picture stays centred on the world point it was inserted at, x = 0.
        EXPECT_NEAR((after.left + after.right) / 2.0, grid.WorldToPixelX(0), 1);
    }
}

TEST_F(ImageObject, ASelectedPictureIsHitUpToFivePixelsOutside) {
    std::unique_ptr<mvimageobject> image = Inserted("a.png", TwoColourPicture(u"image/png"));
    // Normalized so that right is the larger edge and adding to it leads outwards.
    const TRect area = image->GetRect().Normalized();
    const int y = (area.top + area.bottom) / 2;
    struct Case {
        int pixelsOutside;
        int selected;
        int hit;
    };
    // One pixel inside hits without a selection; three outside hit only when selected; seven are
    // beyond the margin even then.
    for (const Case c : {Case{-1, 0, 1}, Case{3, 0, 0}, Case{3, 1, 1}, Case{7, 1, 0}}) {
        image->SetSelected(c.selected);
        // The distances are in device pixels, and GetXPixel() turns them into the page units of
        // the rectangle.
        TPoint point(area.right + c.pixelsOutside * grid.GetXPixel(), y);
        EXPECT_EQ(image->HitTest(&point), c.hit) << c.pixelsOutside << " pixels out, selected " << c.selected;
    }
}

TEST_F(ImageObject, DefaultAdjustmentsLeaveThePictureAndFullTransparencyHidesIt) {
    // Brightness 50, contrast 25 and transparency 0 must give the identity matrix, which maps each
    // colour to itself.
    const ColorMatrix matrix = mvimageobject::AdjustmentMatrix(50, 25, 0);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_NEAR(matrix.m[row][column], row == column ? 1.0 : 0.0, 1e-6) << row << ", " << column;
        }
    }
    std::unique_ptr<mvimageobject> image = Inserted("a.png", TwoColourPicture(u"image/png"));
    image->SetAdjustments(50, 25, 100);
    image->DrawImage(*dc_);
    EXPECT_EQ(At(*image, 0.25, 0.5), White);
    image->SetAdjustments(100, 25, 0); // every channel up by one: white
    image->DrawImage(*dc_);
    EXPECT_EQ(At(*image, 0.25, 0.5), White);
}

// The slider at 100 hides the picture at once (the page is redrawn from
// the preview); Cancel gives back the values the dialog was given.
TEST_F(ImageObject, TheDialogPreviewsAndCancelRestores) {
    std::unique_ptr<mvimageobject> image = Inserted("a.png", TwoColourPicture(u"image/png"));
    mvscripteddialogs script;
    std::u16string shown;
    // A value the check cannot accept, so the test fails if the step never runs.
    double previewed = -1;
    script
        .Act([&](HWND dialog) {
            HWND slider = GetDlgItem(dialog, mvimageobjectdialog::TransparencySliderId);
            // The End key takes the slider to its maximum. The message is sent, not posted, so the
            // text and the preview are up to date on the next lines.
            SendMessageW(slider, WM_KEYDOWN, VK_END, 0);
            char16_t text[16] = {};
            GetDlgItemTextW(dialog, mvimageobjectdialog::TransparencyTextId, text, 16);
            shown = text;
            // Read while the dialog is still open: the picture itself carries the previewed value
            // until Cancel puts the old one back.
            previewed = image->GetTransparency();
        })
        .Cancel();
    mvstring caption;
    EXPECT_EQ(image->Edit(page_.get(), caption), IDCANCEL);
    EXPECT_EQ(shown, u"100 %");
    EXPECT_EQ(previewed, 100);
    EXPECT_EQ(image->GetTransparency(), 0);
    script
        .Act([](HWND dialog) {
            // The text is typed with its per cent sign, as the field shows it, and must still be
            // read as 70.
            SetDlgItemTextW(dialog, mvimageobjectdialog::BrightnessTextId, u"70 %");
            CheckDlgButton(dialog, mvimageobjectdialog::ScaleWithAxesId, BST_UNCHECKED);
        })
        .Press(IDOK);
    EXPECT_EQ(image->Edit(page_.get(), caption), IDOK);
    EXPECT_EQ(image->GetBrightness(), 70);
    EXPECT_FALSE(image->GetScaleWithAxes());
    // The cancelled preview has left no trace: the transparency this second dialog started from,
    // and kept, is 0.
    EXPECT_FALSE(image->IsTransparent());
}

TEST_F(ImageObject, DraggingWithTheTrackerMovesThePicture) {
    std::unique_ptr<mvimageobject> image = Inserted("a.png", TwoColourPicture(u"image/png"));
    // A copy, since the drag changes the picture's own rectangle.
    const TRect before = image->GetRect();
    TPoint inside((before.left + before.right) / 2, (before.top + before.bottom) / 2);
    // Mouse messages carry device coordinates while HandleMouse takes page units, so both forms of
    // the point are needed.
    TPoint device = inside;
    dc_->LPtoDP(&device);
    // The tracker reads the queue in a loop of its own, so the move and the release must be
    // waiting before the press is handled. Without the release the call below would not come back.
    PostMessageW(window_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(device.x + 40, device.y + 10));
    PostMessageW(window_, WM_LBUTTONUP, 0, MAKELPARAM(device.x + 40, device.y + 10));
    EXPECT_EQ(image->HandleMouse(page_.get(), dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &inside), 1);
    EXPECT_NEAR(image->GetCentre().x, 40 * grid.GetXPixelWorld(), 2 * grid.GetXPixelWorld());
    // Ten pixels down on the screen is a step down in the world, hence the minus sign.
    EXPECT_NEAR(image->GetCentre().y, -10 * grid.GetYPixelWorld(), 2 * grid.GetYPixelWorld());
    // The size is kept to the device pixel the tracker works in.
    EXPECT_NEAR(image->GetRect().Width(), before.Width(), grid.GetXPixel());
}

TEST_F(ImageObject, FilesKeepPngAndUndoKeepsTheBytesAsRead) {
    const std::vector<uint8_t> jpeg = TwoColourPicture(u"image/jpeg");
    std::unique_ptr<mvimageobject> image = Inserted("a.jpg", jpeg);
    image->SetAdjustments(60, 30, 10);
    const std::string page = Body(*image, false);
    const std::string undo = Body(*image, true);
    EXPECT_TRUE(Holds(page, {0x89, 'P', 'N', 'G'}));
    EXPECT_FALSE(Holds(page, jpeg));
    // The undo record holds the file's bytes unchanged, so taking a snapshot does not need the
    // picture encoded again.
    EXPECT_TRUE(Holds(undo, jpeg));
    for (const std::string& record : {page, undo}) {
        mvimageobject copy{streamableInit};
        ASSERT_EQ(Read(record, 2, copy), PS_OK);
        copy.SetAxis(&grid);
        // PNG is lossless, so even the page record gives back exactly the pixels decoded from the
        // JPEG.
        EXPECT_EQ(PixelsOf(copy.GetPicture()), PixelsOf(image->GetPicture()));
        EXPECT_EQ(copy.GetContrast(), 30);
        EXPECT_EQ(copy.GetRect(), image->GetRect());
        EXPECT_EQ(copy.GetCentre(), image->GetCentre());
        EXPECT_EQ(Body(copy, false), page) << "saved again, the same bytes";
    }
}

// Version 1 begins with the object part in place of the drawn object's.
TEST_F(ImageObject, VersionOneRecordsReadAndDamagedOnesFailCleanly) {
    std::unique_ptr<mvimageobject> image = Inserted("a.png", TwoColourPicture(u"image/png"));
    const std::string current = Body(*image, false);
    // A version 2 body begins with the bytes of this base part. Written alone, it gives the length
    // to cut off, and the rest of the record is the same in both versions.
    const std::string axisPart =
        Written([&](opstream& os) { WriteBaseObject<mvaxisobject>(image.get(), os); });
    const std::string objectPart = Written([&](opstream& os) { WriteBaseObject<mvobject>(image.get(), os); });
    const std::string older = objectPart + current.substr(axisPart.size());
    mvimageobject copy{streamableInit};
    ASSERT_EQ(Read(older, 1, copy), PS_OK);
    EXPECT_EQ(PixelsOf(copy.GetPicture()), PixelsOf(image->GetPicture()));
    // Version 3 is newer than the streamer knows, so it is refused even though the bytes
    // themselves are sound.
    EXPECT_EQ(Read(current, 3, copy), PS_UNKNOWN_VERSION);
    // Cuts the record every 97 bytes, from an empty one upwards, so that the end falls in many
    // different fields without trying each length. Every cut must report an error.
    for (size_t length = 0; length < current.size(); length += 97) {
        // A new object for each length, so nothing from an earlier read can help or hide a
        // failure.
        mvimageobject cut{streamableInit};
        EXPECT_LT(Read(current.substr(0, length), 2, cut), 0) << length;
    }
    // A byte count beyond the record fails before anything is made.
    std::string huge = current;
    const uint32_t count = 0x7FFFFFFF;
    // The picture's byte count comes directly after the base part. It is overwritten with the
    // largest signed 32-bit value, far more than the bytes that follow.
    std::memcpy(huge.data() + axisPart.size(), &count, sizeof count);
    mvimageobject bad{streamableInit};
    EXPECT_LT(Read(huge, 2, bad), 0);
    EXPECT_EQ(bad.GetPicture(), nullptr);
}

} // namespace
