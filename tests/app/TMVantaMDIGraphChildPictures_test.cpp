// Pictures on a 2D page: inserted as a user inserts them, painted by the
// page's image pass, and given back by Undo with the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/TMVantaMDIGraphChild.h"
#include "app/mvpagedroptarget.h"
#include "objects2d/constructions/mvimageobject.h"
#include "platform/com/oleidl.h"
#include "platform/display/mvdropdata.h"
#include "platform/display/mvwindowimage.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TDib.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/winclipboard.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvgraphpagetest.h"
#include "support/mvmetafilefixtures.h"
#include "support/mvpicturespage.h"
#include "support/mvtestdib.h"
#include "tests/app/mvtestfiles.h"

namespace {

class TPicturesPage : public mvgraphpagetest::TTopLevelPage {
public:
    TPicturesPage() : TTopLevelPage(20, 20, 480, 400) {}
};

class PagePictures : public mvgraphpagetest {
protected:
    static std::vector<mvimageobject*> Pictures(TMVantaMDIGraphChild& page) {
        std::vector<mvimageobject*> pictures;
        ForEachMember<mvimageobject>(page.GetScene().images,
                                     [&](mvimageobject& image) { pictures.push_back(&image); });
        return pictures;
    }
    static std::vector<Gdiplus::ARGB> PixelsOf(const mvimageobject& image) {
        std::vector<Gdiplus::ARGB> pixels;
        std::unique_ptr<Gdiplus::Image> copy(const_cast<Gdiplus::Image*>(image.GetPicture())->Clone());
        auto* bitmap = dynamic_cast<Gdiplus::Bitmap*>(copy.get());
        for (UINT y = 0; bitmap != nullptr && y < bitmap->GetHeight(); ++y) {
            for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
                Gdiplus::Color colour;
                bitmap->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &colour);
                pixels.push_back(colour.GetValue());
            }
        }
        return pixels;
    }
    // The window's pixel at a share of the picture (0 to 1 across and down).
    static COLORREF At(TMVantaMDIGraphChild& page, const mvimageobject& image, double across, double down) {
        const mvpoint& a = image.GetTopLeft();
        const mvpoint& b = image.GetBottomRight();
        const POINT pixel = PixelOf(page, a.x + (b.x - a.x) * across, a.y + (b.y - a.y) * down);
        return mvReadWindowPixel(page.GetHandle(), pixel);
    }
    static int32_t Snapshots(TMVantaMDIGraphChild& page) { return page.UndoList.GetInstance()->GetCount(); }
    // Replaces the clipboard's contents with one block (none for an empty clipboard).
    static void SetClipboard(UINT format, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        if (!bytes.empty()) {
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
            GlobalUnlock(block);
            SetClipboardData(format, block);
        }
        CloseClipboard();
    }
    static void Paste(TMVantaMDIGraphChild& page) {
        SendMessageW(page.GetHandle(), WM_COMMAND, CmPasteImageId, 0);
    }
    static mvpoint ViewCentre(TMVantaMDIGraphChild& page) {
        const mvgrid& grid = page.GetScene().grid;
        return mvpoint((grid.xMin + grid.xMax) / 2, (grid.yMin + grid.yMax) / 2, 0);
    }
    // The screen point of a world point.
    static POINT ScreenOf(TMVantaMDIGraphChild& page, double x, double y) {
        POINT point = PixelOf(page, x, y);
        ClientToScreen(page.GetHandle(), &point);
        return point;
    }
};

// The page paints each picture through its image pass: the photograph's
// colours where they lie, the drawing's red half (brightened a little).
TEST_F(PagePictures, ThePagePaintsItsPictures) {
    TPicturesPage page;
    ASSERT_TRUE(page.Create());
    Pump();
    ASSERT_TRUE(BuildPicturesPage(page));
    page.Invalidate();
    Pump();
    const std::vector<mvimageobject*> pictures = Pictures(page);
    ASSERT_EQ(pictures.size(), 2u);
    const COLORREF photo = At(page, *pictures[0], 0.9, 0.1); // much red, no blue
    EXPECT_GT(GetRValue(photo), 200);
    EXPECT_NEAR(GetGValue(photo), 160, 8);
    EXPECT_LT(GetBValue(photo), 50);
    const COLORREF drawing = At(page, *pictures[1], 0.25, 0.5);
    EXPECT_EQ(GetRValue(drawing), 255);
    EXPECT_NEAR(GetGValue(drawing), 51, 2) << "brightness 60: every channel up by a fifth";
}

// An undo snapshot carries the picture; stepping back to it restores the
// same pixels after the picture was deleted.
TEST_F(PagePictures, UndoRestoresThePicturesPixels) {
    TPicturesPage page;
    ASSERT_TRUE(page.Create());
    Pump();
    ASSERT_TRUE(BuildPicturesPage(page));
    page.SaveUndoState(false);
    std::vector<std::vector<Gdiplus::ARGB>> before;
    for (mvimageobject* image : Pictures(page)) {
        before.push_back(PixelsOf(*image));
    }
    page.GetScene().images.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    page.SaveUndoState(true);
    ASSERT_TRUE(Pictures(page).empty());
    ASSERT_GT(page.Undo(), 0);
    std::vector<std::vector<Gdiplus::ARGB>> after;
    for (mvimageobject* image : Pictures(page)) {
        after.push_back(PixelsOf(*image));
    }
    EXPECT_EQ(after, before);
}

// Paste Image takes the first picture format the clipboard holds and puts
// the picture at the centre of the view.
TEST_F(PagePictures, PastedBitmapsAndMetafilesGoToTheCentreOfTheView) {
    TPicturesPage page;
    ASSERT_TRUE(page.Create());
    Pump();
    const struct {
        const char* name;
        UINT format;
        std::vector<uint8_t> bytes;
        UINT width;
    } cases[] = {
        {"a DIB", CF_DIB, mvTestDib24().Bytes(), 2},
        {"a DIB with colour masks", CF_DIB, mvTestDib16Masked().Bytes(), 2},
        {"a bitmap block", CF_BITMAP, mvTestDib8().Bytes(), 4},
        {"a metafile", CF_ENHMETAFILE, mvTestEnhancedMetafile(), 0},
    };
    for (const auto& c : cases) {
        page.GetScene().images.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
        SetClipboard(c.format, c.bytes);
        Paste(page);
        const std::vector<mvimageobject*> pictures = Pictures(page);
        ASSERT_EQ(pictures.size(), 1u) << c.name;
        EXPECT_EQ(pictures[0]->GetCentre().x, ViewCentre(page).x) << c.name;
        EXPECT_EQ(pictures[0]->GetCentre().y, ViewCentre(page).y) << c.name;
        ASSERT_NE(pictures[0]->GetPicture(), nullptr) << c.name;
        if (c.width != 0) {
            EXPECT_EQ(const_cast<Gdiplus::Image*>(pictures[0]->GetPicture())->GetWidth(), c.width) << c.name;
        }
    }
    SetClipboard(CF_DIB, mvTestDib24().Bytes());
    page.GetScene().images.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    Paste(page);
    EXPECT_EQ(PixelsOf(*Pictures(page)[0]),
              (std::vector<Gdiplus::ARGB>{0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0xFFFFFFFF}));
}

// A DIB whose header claims more than the block holds adds nothing; the
// page still records a step, as it does after any paste. With no picture on
// the clipboard Paste Image is greyed and choosing it does nothing.
TEST_F(PagePictures, ATruncatedOrMissingPictureAddsNothingButTheStepIsRecorded) {
    TPicturesPage page;
    ASSERT_TRUE(page.Create());
    Pump();
    page.SaveUndoState(false);
    std::vector<uint8_t> truncated = mvTestDib8().Bytes();
    truncated.resize(truncated.size() - 1);
    size_t added = 0;
    for (const auto& bytes : {truncated, std::vector<uint8_t>()}) {
        const int32_t before = Snapshots(page);
        SetClipboard(CF_DIB, bytes);
        // A change the page has not recorded yet: the paste records it.
        HBITMAP bitmap = TDib(std::vector<uint32_t>(4, 0xFF).data(), 2, 2).CreateBitmap();
        page.GetScene().InsertImage(bitmap, nullptr, 0);
        DeleteObject(bitmap);
        ++added;
        clock_.Advance(5000);
        TCommandEnabler enabler(CmPasteImageId);
        page.EvCommandEnable(enabler);
        EXPECT_EQ(enabler.IsEnabled(), !bytes.empty());
        Paste(page);
        EXPECT_EQ(Pictures(page).size(), added) << "only the pictures added directly";
        EXPECT_EQ(Snapshots(page), before + (bytes.empty() ? 0 : 1));
    }
}

// Dropped pictures land where they were dropped, and the page records a step.
TEST_F(PagePictures, DroppedPicturesGoWhereTheyWereDropped) {
    TPicturesPage page;
    ASSERT_TRUE(page.Create());
    Pump();
    page.SaveUndoState(false);
    const mvgrid& grid = page.GetScene().grid;
    // About a screen pixel of logical units (0.01 mm), in world units.
    const double pixelWidth = 30 / std::min(std::abs(grid.GetXScale()), std::abs(grid.GetYScale()));
    POINT screen = ScreenOf(page, 2, 3);
    const std::vector<uint8_t> dib = mvTestDib24().Bytes();
    HBITMAP bitmap = TDib(dib.data(), dib.size()).CreateBitmap();
    EXPECT_EQ(page.DropBitmap(bitmap, screen), 1);
    DeleteObject(bitmap);
    clock_.Advance(5000);
    const std::vector<uint8_t> emf = mvTestEnhancedMetafile();
    screen = ScreenOf(page, -4, -1);
    EXPECT_EQ(page.DropMetafile(SetEnhMetaFileBits(static_cast<UINT>(emf.size()), emf.data()), screen), 1);

    const std::vector<mvimageobject*> pictures = Pictures(page);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NEAR(pictures[0]->GetCentre().x, 2, pixelWidth);
    EXPECT_NEAR(pictures[0]->GetCentre().y, 3, pixelWidth);
    EXPECT_NEAR(pictures[1]->GetCentre().x, -4, pixelWidth);
    EXPECT_NEAR(pictures[1]->GetCentre().y, -1, pixelWidth);
    EXPECT_EQ(Snapshots(page), 3);
}

// Drags onto the page: the first of several files, a DIB, a truncated DIB,
// a file that is no picture. Each picture lands at the drop point.
TEST_F(PagePictures, DragsOntoThePageAddPicturesAtTheDropPoint) {
    TPicturesPage page;
    ASSERT_TRUE(page.Create());
    Pump();
    ASSERT_NE(page.GetDropTarget(), nullptr);
    page.SaveUndoState(false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("mvdrops-" + std::to_string(reinterpret_cast<uintptr_t>(&page)));
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return std::u16string(mvstring::FromUtf8((folder / name).string()).GetText());
    };
    const std::u16string photo = write("photo.png", PicturesPagePhoto());
    const std::u16string drawing = write("drawing.emf", mvTestEnhancedMetafile());
    const std::u16string text = write("notes.txt", {'h', 'i'});
    std::vector<uint8_t> truncated = mvTestDib8().Bytes();
    truncated.pop_back();

    const auto drop = [&](mvdataobject* data, double x, double y) {
        clock_.Advance(5000);
        DWORD effect = DROPEFFECT_MOVE;
        EXPECT_TRUE(mvDragOnto(ScreenOf(page, x, y), data, 0, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect));
        EXPECT_EQ(effect, DROPEFFECT_NONE) << "the source keeps its data";
        data->Release();
        return Pictures(page).size();
    };
    EXPECT_EQ(drop(mvDropDataOfFiles({photo, drawing, text}), 2, 3), 1u) << "only the first of three files";
    EXPECT_EQ(drop(mvDropDataOfFiles({drawing}), -4, -1), 2u) << "a metafile file";
    EXPECT_EQ(drop(mvDropDataOfFiles({text}), 0, 0), 2u) << "no picture in the file";
    mvdataobject* dib = mvdataobject::Create();
    dib->Add(CF_DIB, mvTestDib24().Bytes());
    EXPECT_EQ(drop(dib, 1, -2), 3u) << "a DIB";
    mvdataobject* shortDib = mvdataobject::Create();
    shortDib->Add(CF_DIB, truncated);
    EXPECT_EQ(drop(shortDib, 0, 0), 3u) << "a truncated DIB adds nothing";
    std::filesystem::remove_all(folder);

    const std::vector<mvimageobject*> pictures = Pictures(page);
    const mvgrid& grid = page.GetScene().grid;
    const double pixelWidth = 30 / std::min(std::abs(grid.GetXScale()), std::abs(grid.GetYScale()));
    const double places[][2] = {{2, 3}, {-4, -1}, {1, -2}};
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_NEAR(pictures[i]->GetCentre().x, places[i][0], pixelWidth) << i;
        EXPECT_NEAR(pictures[i]->GetCentre().y, places[i][1], pixelWidth) << i;
    }
    EXPECT_EQ(pictures[0]->GetPicture()->GetType(), Gdiplus::ImageTypeBitmap);
    EXPECT_EQ(pictures[0]->GetPicture()->GetWidth(), 160u);
    EXPECT_EQ(pictures[1]->GetPicture()->GetType(), Gdiplus::ImageTypeMetafile);
    EXPECT_EQ(Snapshots(page), 4) << "a step for each picture added";

    page.Destroy();
    mvdataobject* late = mvDropDataOfFiles({photo});
    EXPECT_FALSE(mvDragOnto(POINT{30, 30}, late, 0, DROPEFFECT_COPY)) << "the target went with the window";
    late->Release();
}

} // namespace

namespace {

// A page file whose pictures do not decode opens with the rest: the
// pictures that decode keep their pixels, the others are left out, the
// page says so once and counts as changed; saved, it opens without a word.
TEST_F(PagePictures, PicturesThatDoNotDecodeAreLeftOutAndTold) {
    const mvtestfolder folder;
    std::string saved;
    std::vector<std::vector<Gdiplus::ARGB>> pixels;
    {
        TPicturesPage page;
        ASSERT_TRUE(page.Create());
        Pump();
        ASSERT_TRUE(BuildPicturesPage(page));
        for (mvimageobject* image : Pictures(page)) {
            pixels.push_back(PixelsOf(*image));
        }
        page.PageFilePath = mvstring::FromUtf8((folder / "pictures.mvg").string());
        ASSERT_EQ(page.SavePageFile(), 1);
        saved = ReadWholeFile(folder / "pictures.mvg");
    }
    // Both pictures are stored as PNG, the second after the first.
    const size_t second = saved.find("\x89PNG", saved.find("\x89PNG") + 1);
    ASSERT_NE(second, std::string::npos);
    // The header's width word follows the signature (8 bytes) and the
    // header chunk's length and type (8 bytes).
    constexpr size_t WidthOffset = 16;
    std::string noSignature = saved;
    noSignature[second + 1] = 'X';
    std::string noWidth = saved;
    noWidth.replace(second + WidthOffset, 4, std::string(4, '\0'));
    for (const auto& [name, bytes] : {std::pair{"a broken signature", noSignature}, {"no width", noWidth}}) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = folder / "damaged.mvg";
        WriteWholeFile(path, bytes);
        TPicturesPage page;
        ASSERT_TRUE(page.Create());
        mvscripteddialogs script;
        script.Press(IDOK);
        ASSERT_EQ(page.ReadPageFile(mvstring::FromUtf8(path.string())), 1);
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.Asked()[0].text, u"1 picture could not be read and was left out.");
        EXPECT_EQ(script.Asked()[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(page.Modified, 1);
        const std::vector<mvimageobject*> pictures = Pictures(page);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(PixelsOf(*pictures[0]), pixels[0]);

        page.PageFilePath = mvstring::FromUtf8((folder / "again.mvg").string());
        ASSERT_EQ(page.SavePageFile(), 1);
        TPicturesPage again;
        ASSERT_TRUE(again.Create());
        EXPECT_EQ(again.ReadPageFile(page.PageFilePath), 1);
        EXPECT_EQ(Pictures(again).size(), 1u);
        EXPECT_EQ(again.Modified, 0);
    }
}

} // namespace
