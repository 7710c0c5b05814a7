// The GDI+ helpers: line-style codes as dash patterns, and the printer
// scaling of GDI+ output.
#include <gtest/gtest.h>

#include <vector>

#include "platform/owl/TPrintDC.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

using namespace Gdiplus;

// Checks the helpers by reading back the state of real Pen and Graphics objects; nothing is drawn.
// Each mvlinestylecase carries one code and the style, pattern and cap expected of it, and the
// parameterised test runs once per case. The scaling tests share a memory context, made anew for
// each test, and look at the page unit and page scale.
struct mvlinestylecase {
    int code;
    DashStyle style;
    std::vector<REAL> pattern;
    DashCap cap;
};

class LineStyleCodes : public ::testing::TestWithParam<mvlinestylecase> {};

TEST_P(LineStyleCodes, GiveTheirDashStylePatternAndCap) {
    const mvlinestylecase& expected = GetParam();
    Pen pen(Color(0, 0, 0), 2.0f);
    // A pen that had another style first: every code sets all three.
    pen.SetDashStyle(DashStyleDashDotDot);
    // No case expects DashStyleDashDotDot or DashCapTriangle, so a setting left over from before
    // shows up as a failure.
    pen.SetDashCap(DashCapTriangle);
    SetGdiplusPenLineStyle(pen, expected.code);
    EXPECT_EQ(pen.GetDashStyle(), expected.style);
    EXPECT_EQ(pen.GetDashCap(), expected.cap);
    if (expected.style == DashStyleCustom) {
        // The pattern is read only for custom styles, and the buffer has to be sized to the pen's
        // own count first.
        std::vector<REAL> pattern(static_cast<size_t>(pen.GetDashPatternCount()));
        pen.GetDashPattern(pattern.data(), static_cast<INT>(pattern.size()));
        EXPECT_EQ(pattern, expected.pattern);
    }
    // Reports the pen's most recent failure, so it covers the earlier calls as well.
    EXPECT_EQ(pen.GetLastStatus(), Ok);
}

// Codes 8 and -1 lie outside the range 0 to 7 and fall back to a solid line. Pattern lengths count
// in pen widths: {8, 3} on the pen of width 2 is a dash of 16 and a gap of 6.
INSTANTIATE_TEST_SUITE_P(AllCodes, LineStyleCodes,
                         ::testing::Values(mvlinestylecase{0, DashStyleSolid, {}, DashCapFlat},
                                           mvlinestylecase{1, DashStyleDot, {}, DashCapRound},
                                           mvlinestylecase{2, DashStyleDot, {}, DashCapFlat},
                                           mvlinestylecase{3, DashStyleDash, {}, DashCapFlat},
                                           mvlinestylecase{4, DashStyleDashDot, {}, DashCapFlat},
                                           mvlinestylecase{5, DashStyleCustom, {8, 3}, DashCapFlat},
                                           mvlinestylecase{6, DashStyleCustom, {8, 3, 2, 3}, DashCapFlat},
                                           mvlinestylecase{
                                               7, DashStyleCustom, {8, 3, 2, 3, 2, 3}, DashCapFlat},
                                           mvlinestylecase{8, DashStyleSolid, {}, DashCapFlat},
                                           mvlinestylecase{-1, DashStyleSolid, {}, DashCapFlat}));

// A graphics on a memory context of the screen's resolution.
class PrintScaling : public ::testing::Test {
protected:
    // The Graphics objects are local to the test bodies, so they are gone before their context is
    // deleted.
    void TearDown() override { DeleteDC(dc_); }
    HDC dc_ = CreateCompatibleDC(nullptr);
};

TEST_F(PrintScaling, OnePageUnitIsOnePrinterDot) {
    Graphics graphics(dc_);
    EXPECT_EQ(mvgdiplusprintscaler(&graphics).ScaleForPrintQuality(600), Ok);
    EXPECT_EQ(graphics.GetPageUnit(), UnitDocument);
    // UnitDocument is 1/300 inch, so at 600 dots per inch a dot is 300 / 600 = 0.5 of it.
    EXPECT_EQ(graphics.GetPageScale(), 0.5f);
}

TEST_F(PrintScaling, AQualityCodeInPlaceOfAResolutionTakesTheContextsResolution) {
    Graphics graphics(dc_);
    // The platform's DMRES_HIGH.
    EXPECT_EQ(mvgdiplusprintscaler(&graphics).ScaleForPrintQuality(-4), Ok);
    // A negative value is no resolution, so the context's own is used: at 96 dots per inch the
    // scale would be 300 / 96 = 3.125.
    EXPECT_FLOAT_EQ(graphics.GetPageScale(), 300.0f / graphics.GetDpiX());
}

TEST_F(PrintScaling, WithoutAnApplicationPrinterOnlyTheUnitChanges) {
    Graphics graphics(dc_);
    EXPECT_EQ(mvgdiplusprintscaler(&graphics).ScaleForPrinter(), Ok);
    EXPECT_EQ(graphics.GetPageUnit(), UnitDocument);
    EXPECT_EQ(graphics.GetPageScale(), 1.0f);
}

TEST_F(PrintScaling, OnlyAPrinterContextItselfIsScaled) {
    Graphics screen(dc_);
    ScaleForPrinterDC(screen, TDC(dc_));
    // UnitDisplay is what a new Graphics starts with, so this one was left alone.
    EXPECT_EQ(screen.GetPageUnit(), UnitDisplay);

    // A context of a class derived from the printer's (as a preview's is) is not a printer's.
    class mvpreviewlikedc : public TPrintDC {
    public:
        using TPrintDC::TPrintDC;
    };
    Graphics preview(dc_);
    ScaleForPrinterDC(preview, mvpreviewlikedc(dc_));
    EXPECT_EQ(preview.GetPageUnit(), UnitDisplay);

    // The same dc_ is behind all three contexts: the exact class of the wrapper decides, not the
    // device.
    Graphics printer(dc_);
    ScaleForPrinterDC(printer, TPrintDC(dc_));
    EXPECT_EQ(printer.GetPageUnit(), UnitDocument);
}

} // namespace
