// The class library's drawing objects and device contexts: ownership of
// platform objects, selection and restoration, drawing into memory bitmaps,
// mapping and saved states.
#include <gtest/gtest.h>

#include "platform/owl/TBitmap.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TMemoryDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TScreenDC.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// Checks the drawing wrappers against the platform's own state: handles are examined with
// GetObjectType after their wrappers are gone, and drawing is read back with GetPixel. The
// OwlDrawing tests share a fixture of a memory context and a 20 by 20 bitmap; a test that draws
// must select the bitmap first, because a new memory context has only a one-pixel monochrome
// surface. The last test uses a real window and the screen instead.
TEST(OwlGdiObjects, OwnedHandlesAreDeletedAndLentOnesKept) {
    HPEN lent = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    // Declared outside the block so that the handle's value can still be examined once its TPen is
    // destroyed.
    HPEN owned = nullptr;
    {
        const TPen borrowed(lent);
        const TPen pen(TColor(10, 20, 30), 3, PS_SOLID);
        owned = pen.GetHandle();
        LOGPEN description;
        ASSERT_TRUE(pen.GetObject(description));
        EXPECT_EQ(description.lopnColor, RGB(10, 20, 30));
        EXPECT_EQ(description.lopnWidth.x, 3);
        ASSERT_TRUE(borrowed.GetObject(description));
        EXPECT_EQ(description.lopnStyle, PS_DOT);
    }
    EXPECT_EQ(GetObjectType(owned), 0u) << "the pen the object made is gone";
    EXPECT_EQ(GetObjectType(lent), OBJ_PEN) << "a lent pen stays";
    DeleteObject(lent);

    // Stock objects belong to the system, so this brush wraps a handle it did not create.
    const TBrush stock = TBrush::Stock(NULL_BRUSH);
    LOGBRUSH brush;
    ASSERT_TRUE(stock.GetObject(brush));
    EXPECT_EQ(brush.lbStyle, BS_NULL);
    const TBrush hatched(TColor::LtBlue, HS_CROSS);
    ASSERT_TRUE(hatched.GetObject(brush));
    EXPECT_EQ(brush.lbStyle, BS_HATCHED);
    EXPECT_EQ(brush.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
}

// The fixture is built anew for each test, so pens, modes and clipping set by one test don't reach
// the next. Valid pixels run from 0 to 19 both ways.
class OwlDrawing : public ::testing::Test {
protected:
    TMemoryDC dc;
    TBitmap bitmap{20, 20};
};

TEST_F(OwlDrawing, DrawsIntoTheSelectedBitmapAndPutsTheOriginalsBack) {
    // The handles present at the start are noted here, as the restores below must bring back these
    // very objects.
    const HGDIOBJ originalPen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ originalBrush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ originalBitmap = GetCurrentObject(dc, OBJ_BITMAP);
    const TPen pen(TColor::LtRed);
    const TBrush fill(TColor::LtBlue);
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, 20, 20), TBrush(TColor::White));
    dc.SelectObject(pen);
    dc.SelectObject(fill);
    // Covers pixels 2 to 9 both ways: the pen draws the border and the brush fills the inside.
    dc.Rectangle(TRect(2, 2, 10, 10));
    EXPECT_EQ(dc.GetPixel(2, 2), TColor::LtRed) << "outline";
    EXPECT_EQ(dc.GetPixel(5, 5), TColor::LtBlue) << "inside";
    EXPECT_EQ(dc.GetPixel(10, 10), TColor::White) << "right and bottom edges are left out";
    dc.MoveTo(0, 15);
    // LineTo leaves out its end point, so the last pixel inked is x = 18, yet the current position
    // still moves to 19.
    dc.LineTo(TPoint(19, 15));
    EXPECT_EQ(dc.GetCurrentPosition(), TPoint(19, 15));
    EXPECT_EQ(dc.GetPixel(12, 15), TColor::LtRed);
    EXPECT_EQ(dc.SetPixel(18, 2, TColor::Black), TColor::Black);

    // The tools go back; the bitmap stays the surface drawn on (a back
    // buffer's painter restores its tools between objects) until it is
    // restored itself.
    dc.RestoreObjects();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), originalPen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), originalBrush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), reinterpret_cast<HGDIOBJ>(bitmap.GetHandle()));
    // Drawing still works after RestoreObjects, which shows that the bitmap is still the surface.
    EXPECT_EQ(dc.SetPixel(0, 0, TColor::Black), TColor::Black);
    EXPECT_EQ(dc.GetPixel(0, 0), TColor::Black);
    dc.RestoreBitmap();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), originalBitmap);
}

TEST_F(OwlDrawing, NotXorPenDrawnTwiceRestoresThePixels) {
    dc.SelectObject(bitmap);
    dc.PatBlt(TRect(0, 0, 20, 20), WHITENESS);
    dc.SetPixel(5, 5, TColor(12, 200, 7));
    // Without a hollow brush the rectangle's inside would be combined with the pixels too.
    dc.SelectStockObject(NULL_BRUSH);
    const TPen pen(TColor::Black, 1, PS_DOT);
    dc.SelectObject(pen);
    // SetROP2 returns the mode it replaces, here the default. R2_NOTXORPEN stores NOT (pen XOR
    // pixel); with a black pen that inverts the pixel, so (12, 200, 7) becomes (243, 55, 248) and
    // the second pass turns it back.
    EXPECT_EQ(dc.SetROP2(R2_NOTXORPEN), R2_COPYPEN);
    dc.Rectangle(5, 5, 15, 15);
    EXPECT_NE(dc.GetPixel(5, 5), TColor(12, 200, 7));
    dc.Rectangle(5, 5, 15, 15);
    EXPECT_EQ(dc.GetPixel(5, 5), TColor(12, 200, 7));
    EXPECT_EQ(dc.GetPixel(6, 5), TColor::White);
}

TEST_F(OwlDrawing, BitBltCopiesBetweenContexts) {
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, 20, 20), TBrush(TColor::LtYellow));
    // The base-class reference selects the constructor that takes another context; passing dc
    // itself would select TMemoryDC's copy constructor.
    const TDC& source = dc;
    TMemoryDC target(source);
    // Made to match dc, which has a colour bitmap selected. In GDI a bitmap compatible with a
    // fresh memory context is monochrome.
    TBitmap copy(dc, 10, 10);
    EXPECT_EQ(copy.Size(), TSize(10, 10));
    target.SelectObject(copy);
    target.PatBlt(0, 0, 10, 10, BLACKNESS);
    // Fills pixels 2 to 5 both ways, so (3, 3) is copied and (7, 7) keeps the black laid down
    // before.
    EXPECT_TRUE(target.BitBlt(TRect(2, 2, 6, 6), dc, TPoint(0, 0)));
    EXPECT_EQ(target.GetPixel(3, 3), TColor::LtYellow);
    EXPECT_EQ(target.GetPixel(7, 7), TColor::Black);
}

TEST_F(OwlDrawing, MappingAndSavedStates) {
    // The mode comes first because GDI ignores extents set under its fixed mapping modes.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(TSize(100, -100));
    dc.SetViewportExt(TSize(50, 50));
    dc.SetViewportOrg(TPoint(10, 60));
    TRect rect(0, 0, 20, 40);
    ASSERT_TRUE(dc.LPtoDP(rect));
    // x becomes 10 + x * 50 / 100 and y becomes 60 - y * 50 / 100, so (20, 40) maps to (20, 40)
    // and the origin to (10, 60). The y axis is flipped, which leaves top greater than bottom.
    EXPECT_EQ(rect, TRect(10, 60, 20, 40));
    TPoint back[] = {TPoint(20, 40)};
    ASSERT_TRUE(dc.DPtoLP(back));
    EXPECT_EQ(back[0], TPoint(20, 40));

    const int saved = dc.SaveDC();
    ASSERT_NE(saved, 0);
    // Both changes come after SaveDC, so RestoreDC must undo them while the mapping set before it
    // survives.
    dc.SetTextColor(TColor::LtRed);
    dc.SetMapMode(MM_TEXT);
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetTextColor(), TColor::Black);
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetViewportOrg(), TPoint(10, 60));
}

TEST_F(OwlDrawing, ClippingLimitsDrawing) {
    dc.SelectObject(bitmap);
    dc.PatBlt(TRect(0, 0, 20, 20), WHITENESS);
    // GDI clips with a copy of the region, so the temporary may be destroyed at once.
    dc.SelectClipRgn(TRegion(TRect(0, 0, 10, 20)));
    TRect box;
    EXPECT_EQ(dc.GetClipBox(box), SIMPLEREGION);
    EXPECT_EQ(box, TRect(0, 0, 10, 20));
    dc.PatBlt(TRect(0, 0, 20, 20), BLACKNESS);
    EXPECT_TRUE(dc.PtVisible(TPoint(9, 5)));
    EXPECT_FALSE(dc.PtVisible(TPoint(10, 5)));
    // An empty TRegion removes the clipping. This has to precede the pixel checks, because
    // GetPixel gives an invalid colour outside the clip region.
    dc.SelectClipRgn(TRegion());
    EXPECT_TRUE(dc.PtVisible(TPoint(15, 5)));
    EXPECT_EQ(dc.GetPixel(9, 5), TColor::Black);
    EXPECT_EQ(dc.GetPixel(10, 5), TColor::White);
}

TEST_F(OwlDrawing, TextIsMeasuredAsItIsDrawn) {
    const TFont font(u"Arial", -16);
    dc.SelectObject(bitmap);
    dc.SelectObject(font);
    const TSize extent = dc.GetTextExtent(u"Mirror", 6);
    TRect calculated(0, 0, 0, 0);
    // DT_CALCRECT only sizes the rectangle and draws nothing; -1 means the text ends at its null.
    const int height = dc.DrawText(u"Mirror", -1, calculated, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calculated.Width(), extent.cx);
    EXPECT_EQ(height, extent.cy);
    dc.PatBlt(TRect(0, 0, 20, 20), WHITENESS);
    dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(dc.TextOut(0, 0, u"MM"));
    // Which pixels the glyphs cover depends on the font, so one pixel that isn't white is enough.
    bool inked = false;
    for (int x = 0; x < 20 && !inked; ++x) {
        for (int y = 0; y < 20 && !inked; ++y) {
            inked = dc.GetPixel(x, y) != TColor::White;
        }
    }
    EXPECT_TRUE(inked);
}

using OwlWindowDC = mvwindowtest;

TEST_F(OwlWindowDC, ClientAndScreenContexts) {
    HWND window = TopLevel(100, 100, 200, 100);
    // Messages queued by creating the window are handled before anything is drawn on it.
    mvmessagepump::PumpPending();
    {
        TClientDC dc(window);
        ASSERT_NE(dc.GetHDC(), nullptr);
        EXPECT_EQ(WindowFromDC(dc), window);
        dc.FillRect(TRect(0, 0, 10, 10), TBrush(TColor::LtRed));
        EXPECT_EQ(dc.GetPixel(5, 5), TColor::LtRed);
    }
    const TScreenDC screen;
    EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSY), 96);
}

} // namespace
