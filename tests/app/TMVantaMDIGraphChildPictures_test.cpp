// Pictures on a 2D page: inserted as a user inserts them, painted by the
// page's image pass, and given back by Undo with the same pixels.
#include <gtest/gtest.h>

#include <vector>

#include "app/TMVantaMDIGraphChild.h"
#include "objects2d/constructions/mvimageobject.h"
#include "platform/display/mvwindowimage.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/win/mvmessagepump.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvgraphpagetest.h"
#include "support/mvpicturespage.h"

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

} // namespace
