// A 2D graph page printed and previewed as a user does it: y=x² printed
// headless into a PDF file through the print dialog, the sheet rasterised
// and probed where the centred mapping puts the curve's points, at a print
// quality in dots per inch and at a quality code alike; the key printed
// with the page, which ends 3 mm below it; a job cancelled in the "Printing" window reported once,
// whatever the title's length, with no file written; and the preview page
// showing the curve where the page maps its points; text boxes printing
// their pictures, and a point's typeset box its text at the box's size; a
// selected text box's handle neither printed nor previewed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/TMVantaMDIGraphChild.h"
#include "app/mvtestfiles.h"
#include "expressions/mvequation.h"
#include "objects2d/calculus/mvdependentmathstextbox.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TPrintDC.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvrtf.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "support/mvgraphpagetest.h"
#include "support/mvrasterizedpdf.h"
#include "support/mvsolidpicture.h"
#include "support/mvtypedequation.h"
#include "ui/TApxPreviewWin.h"
#include "ui/TApxPrintout.h"
#include "ui/mvprinter.h"
#include "ui/mvprinterabortdialog.h"
#include "ui/mvprinterservices.h"

namespace {

// Rasterised sheets are read at this resolution.
constexpr int SheetDpi = 150;
// A printed quarter-inch margin.
constexpr double MarginInches = 0.25;

// Where a world point of the page lands on the printer's printable area,
// in the printer's dots: the source rectangle scaled by one factor to fit
// and centred, with y growing downwards on the device.
struct TPrintedPlace {
    double x;
    double y;
};

// The same for a point in the page's logical units.
TPrintedPlace PlaceLogicalOnPrinter(const TRect& source, const TSize& printable, double x, double y) {
    const double width = source.right - source.left;
    const double height = source.top - source.bottom;
    const double scale = std::min(printable.cx / width, printable.cy / height);
    return {(x - source.left) * scale + (printable.cx - width * scale) / 2,
            (source.top - y) * scale + (printable.cy - height * scale) / 2};
}

TPrintedPlace PlaceOnPrinter(TMVantaMDIGraphChild& page, const TRect& source, const TSize& printable,
                             double x, double y) {
    const mvgrid& grid = page.GetScene().grid;
    return PlaceLogicalOnPrinter(source, printable, grid.WorldToPixelX(x), grid.WorldToPixelY(y));
}

// A printer whose "Printing" window is cancelled by the user as soon as it
// shows: Cancel is clicked twice, as an impatient user would.
class TCancelledPrinter : public mvprinter {
public:
    using mvprinter::mvprinter;
    TWindow* CreateAbortWindow(TWindow* parent, TPrintout& printout) override {
        TWindow* window = mvprinter::CreateAbortWindow(parent, printout);
        const HWND cancel = window->GetDlgItem(IDCANCEL);
        mvuserinput::Click(cancel, {5, 5});
        mvuserinput::Click(cancel, {5, 5});
        return window;
    }
};

class GraphPagePrinting : public mvgraphpagetest {
protected:
    GraphPagePrinting() { UseA5(application_.GetPrinter()); }

    // A5 keeps the sheets small.
    static void UseA5(mvprinter& printer) {
        mvprinterdevice setup = mvprinterdevice::Default();
        setup.paperSize = DMPAPER_A5;
        mvprinterdevice::PaperOf(DMPAPER_A5, setup.paperWidth, setup.paperLength);
        printer.GetSetup().SetSetup(setup);
    }

    // A page showing y=x².
    std::unique_ptr<TTopLevelPage> OpenParabola() {
        auto page = std::make_unique<TTopLevelPage>(20, 20, 420, 320);
        EXPECT_TRUE(page->Create());
        mvmessagepump::PumpPending();
        EXPECT_EQ(EnterEquation(page->GetHandle(), u"y=x^2"), 0u);
        mvmessagepump::PumpPending();
        return page;
    }

    // The print dialog's answer: the file and the quality.
    static void AnswerPrint(mvscripteddialogs& script, const std::filesystem::path& file, short quality) {
        script.ChoosePrinter({Utf8ToUtf16(file.string()), quality, 0, 0});
    }

    // Prints the page as the frame's Print command does: whether it printed.
    bool Print(TMVantaMDIGraphChild& page) {
        mvprinter& printer = application_.GetPrinter();
        std::unique_ptr<TPrintout> printout = page.CreatePrintout(printer);
        page.PreparePrintout(*printout);
        ++application_.PrintingDepth;
        const bool printed = printer.Print(&page, *printout, true);
        --application_.PrintingDepth;
        source_ = dynamic_cast<TApxPrintout&>(*printout).SourceRect();
        key_ = dynamic_cast<TApxPrintout&>(*printout).GetKeyRect();
        title_ = printout->GetTitle();
        printable_ = application_.GetPrinter().GetPageSize();
        dpi_ = application_.GetPrinter().GetResolution().cx;
        return printed;
    }

    // Where a logical point of the page lies on the rasterised sheet.
    TPrintedPlace OnSheet(const mvrasterizedpdf& sheet, double x, double y) const {
        const TPrintedPlace dots = PlaceLogicalOnPrinter(source_, printable_, x, y);
        return {sheet.InPixels(MarginInches + dots.x / dpi_), sheet.InPixels(MarginInches + dots.y / dpi_)};
    }

    // Whether the curve's colour lies on the sheet where the page's world
    // point was printed.
    bool CurveNear(TMVantaMDIGraphChild& page, const mvrasterizedpdf& sheet, double x, double y) const {
        const TPrintedPlace dots = PlaceOnPrinter(page, source_, printable_, x, y);
        const COLORREF curve = page.GetScene().GetCurrentEquation()->GetDrawOptions().lineColour;
        return sheet.ColourNear(sheet.InPixels(MarginInches + dots.x / dpi_),
                                sheet.InPixels(MarginInches + dots.y / dpi_), curve, 2, 60);
    }

    // The page's print preview as the frame's Print Preview shows it, the
    // application previewing until the test says otherwise; null when it
    // could not be made.
    std::unique_ptr<TApxPreviewWin> OpenPreview(TMVantaMDIGraphChild& page) {
        std::unique_ptr<TApxPreviewWin> preview = page.ShowPrintPreview(nullptr, application_.GetPrinter());
        preview->Attr = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 900, 700};
        ++application_.PrintingDepth;
        if (!preview->Create()) {
            return nullptr;
        }
        page.PreparePrintout(*preview->GetPrintout());
        preview->ShowWindow(SW_SHOW);
        mvmessagepump::PumpPending();
        return preview;
    }

    mvtestfolder folder_;
    TRect source_;
    TRect key_;
    TSize printable_;
    int dpi_ = 0;
    std::u16string title_;
};

TEST_F(GraphPagePrinting, AParabolaPrintsWhereTheCentredMappingPutsItsPoints) {
    auto page = OpenParabola();
    mvscripteddialogs script;
    AnswerPrint(script, folder_ / "parabola.pdf", 0);
    ASSERT_TRUE(Print(*page));
    const auto sheet = mvrasterizedpdf::Rasterize(folder_ / "parabola.pdf", SheetDpi);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_TRUE(CurveNear(*page, *sheet, 1, 1));
    EXPECT_TRUE(CurveNear(*page, *sheet, -1, 1));
    EXPECT_TRUE(CurveNear(*page, *sheet, 2, 4));
    EXPECT_FALSE(CurveNear(*page, *sheet, 1, 2));
    EXPECT_FALSE(CurveNear(*page, *sheet, 0, 2));
}

TEST_F(GraphPagePrinting, ASmoothCurvePrintsAtTheSamePlaceAtAResolutionAndAtAQualityCode) {
    auto page = OpenParabola();
    ASSERT_EQ(page->GetScene().GetCurrentEquation()->GetDrawOptions().drawingMode, 2) << "smooth drawing";
    for (const short quality : {short{600}, DMRES_HIGH}) {
        mvscripteddialogs script;
        const std::filesystem::path file = folder_ / ("quality" + std::to_string(quality) + ".pdf");
        AnswerPrint(script, file, quality);
        ASSERT_TRUE(Print(*page));
        EXPECT_EQ(dpi_, quality > 0 ? quality : mvprinterdevice::DefaultResolution);
        int printQuality = 0;
        ASSERT_TRUE(GetApplicationPrintQuality(printQuality));
        EXPECT_EQ(printQuality, quality);
        const auto sheet = mvrasterizedpdf::Rasterize(file, SheetDpi);
        ASSERT_TRUE(sheet.has_value());
        EXPECT_TRUE(CurveNear(*page, *sheet, 1, 1)) << quality;
        EXPECT_TRUE(CurveNear(*page, *sheet, -2, 4)) << quality;
        EXPECT_FALSE(CurveNear(*page, *sheet, 1, 2)) << quality;
    }
}

TEST_F(GraphPagePrinting, ThePrintedPageCarriesItsKeyTrimmedBelowIt) {
    auto page = OpenParabola();
    mvscripteddialogs script;
    AnswerPrint(script, folder_ / "key.pdf", 0);
    ASSERT_TRUE(Print(*page));
    ASSERT_GT(key_.top - key_.bottom, 0) << "the page gave its key's place";
    EXPECT_EQ(source_.bottom, key_.bottom - TApxPrintout::KeyTrim);
    const auto sheet = mvrasterizedpdf::Rasterize(folder_ / "key.pdf", SheetDpi);
    ASSERT_TRUE(sheet.has_value());
    // The key's text lies between its top and bottom.
    const double height = source_.top - source_.bottom;
    const double scale = std::min(printable_.cx / double(source_.Width()), printable_.cy / height);
    const auto row = [&](int logical) {
        const double dots = (source_.top - logical) * scale + (printable_.cy - height * scale) / 2;
        return static_cast<int>(sheet->InPixels(MarginInches + dots / dpi_));
    };
    int dark = 0;
    for (int y = row(key_.top); y < row(key_.bottom); ++y) {
        for (int x = 0; x < sheet->Width(); ++x) {
            const COLORREF pixel = sheet->Pixel(x, y);
            dark += GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20) << "the key's text is printed";
}

// A text box holding a picture (a 48 by 32 red picture in the editor's
// RTF) prints it where the box holds it; a point's typeset box prints its
// text across the box, as large as on the screen: the sheet is probed at
// the places the boxes' own rectangles give.
TEST_F(GraphPagePrinting, TextBoxesPrintTheirPicturesAndTheirTextAtTheirSize) {
    auto page = std::make_unique<TTopLevelPage>(20, 20, 420, 320);
    ASSERT_TRUE(page->Create());
    mvmessagepump::PumpPending();
    mvgraphaxis& scene = page->GetScene();
    constexpr int PictureWidth = 48;
    constexpr int PictureHeight = 32;
    const mvembeddedpicture picture = mvSolidPicture(PictureWidth, PictureHeight, 0xDC0000);
    ASSERT_FALSE(picture.Data.empty());
    const mvrichtext rich =
        mvrichtext::FromParagraphs({{{mvrichtext::PictureRun(picture)}, mvalignment::Left}});
    auto* box = new mvtextbox(mvpoint(-3, 2, 0));
    box->SetText(mvstring(std::u16string_view(Utf8ToUtf16(mvWriteRtf(rich)))));
    auto* point = new mvcursor(&scene.points);
    point->SetAxis(&scene.grid);
    point->SetState(mvcursor::STATE_FREE | mvcursor::STATE_MARKER);
    point->SetSnapping(0);
    auto* maths = new mvdependentmathstextbox(mvpoint(2, -2, 0));
    {
        TClientDC dc(page->GetHandle());
        page->PrepareDC(dc);
        point->MoveTo(&dc, 2, -2, 0);
        scene.points.GetInstance()->Append(point);
        maths->SetParent(point, 0);
        point->AddChild(maths);
        for (mvtextbox* shown : {box, static_cast<mvtextbox*>(maths)}) {
            shown->GetStyle().fillColour = TColor::None;
            shown->GetStyle().frameShown = 0;
            shown->GetStyle().textColour = TColor(0, 0, 255);
            shown->Attach(dc, &scene.grid);
            scene.textBoxes.GetInstance()->Append(shown);
        }
        maths->Recalculate();
        maths->Layout(dc);
    }
    page->Invalidate();
    mvmessagepump::PumpPending();

    mvscripteddialogs script;
    AnswerPrint(script, folder_ / "boxes.pdf", 0);
    ASSERT_TRUE(Print(*page));
    const auto sheet = mvrasterizedpdf::Rasterize(folder_ / "boxes.pdf", SheetDpi);
    ASSERT_TRUE(sheet.has_value());
    // The picture stands at the top left of the box's text.
    const int margin = static_cast<int>(box->GetStyle().margin * 100);
    const double pictureWidth = MulDiv(PictureWidth, 2540, 96);
    const double pictureHeight = MulDiv(PictureHeight, 2540, 96);
    const TRect& placed = box->GetRect();
    const TPrintedPlace middle =
        OnSheet(*sheet, placed.left + margin + pictureWidth / 2, placed.top - margin - pictureHeight / 2);
    EXPECT_TRUE(sheet->ColourNear(middle.x, middle.y, RGB(0xDC, 0, 0), 1, 40)) << "the picture is printed";
    const TPrintedPlace beside =
        OnSheet(*sheet, placed.left + margin + pictureWidth * 1.5, placed.top - margin - pictureHeight / 2);
    EXPECT_FALSE(sheet->ColourNear(beside.x, beside.y, RGB(0xDC, 0, 0), 1, 40)) << "at its own size";

    // The typeset text spans most of the box's inside, as on the screen.
    const TRect& typeset = maths->GetRect();
    const TPrintedPlace from = OnSheet(*sheet, typeset.left + margin, typeset.top - margin);
    const TPrintedPlace to = OnSheet(*sheet, typeset.right - margin, typeset.bottom + margin);
    int leftmost = sheet->Width();
    int rightmost = -1;
    for (int y = static_cast<int>(from.y); y <= static_cast<int>(to.y); ++y) {
        for (int x = static_cast<int>(from.x) - 2; x <= static_cast<int>(to.x) + 2; ++x) {
            const COLORREF pixel = sheet->Pixel(x, y);
            if (GetBValue(pixel) > 150 && GetRValue(pixel) < 120 && GetGValue(pixel) < 120) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    ASSERT_GE(rightmost, leftmost) << "the typeset text is printed";
    EXPECT_GT(rightmost - leftmost, (to.x - from.x) * 0.6) << "across the box, not shrunk into its corner";
}

// A selected text box shows its yellow anchor handle on the page; neither
// the printed sheet nor the preview shows it, while the box itself prints.
TEST_F(GraphPagePrinting, ASelectedTextBoxPrintsAndPreviewsWithoutItsHandle) {
    auto page = std::make_unique<TTopLevelPage>(20, 20, 420, 320);
    ASSERT_TRUE(page->Create());
    mvmessagepump::PumpPending();
    mvgraphaxis& scene = page->GetScene();
    auto* box = new mvtextbox(mvpoint(1, 1, 0));
    box->SetText(mvstring(u"Note"));
    box->GetStyle().textColour = TColor(0, 0, 255);
    {
        TClientDC dc(page->GetHandle());
        page->PrepareDC(dc);
        box->Attach(dc, &scene.grid);
    }
    scene.textBoxes.GetInstance()->Append(box);
    box->SetSelected(1);
    page->Invalidate();
    mvmessagepump::PumpPending();
    const mvpoint& anchor = box->GetAnchorPoint();
    const auto yellowNear = [](const std::function<COLORREF(int, int)>& pixel, double x, double y,
                               int reach) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const COLORREF colour = pixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
                if (GetRValue(colour) > 200 && GetGValue(colour) > 200 && GetBValue(colour) < 80) {
                    return true;
                }
            }
        }
        return false;
    };
    const POINT onScreen = PixelOf(*page, anchor.x, anchor.y);
    ASSERT_TRUE(yellowNear(
        [&](int x, int y) {
            return mvReadWindowPixel(page->GetHandle(), {x, y});
        },
        onScreen.x, onScreen.y, 3))
        << "the page shows the handle";

    mvscripteddialogs script;
    AnswerPrint(script, folder_ / "note.pdf", 0);
    ASSERT_TRUE(Print(*page));
    const auto sheet = mvrasterizedpdf::Rasterize(folder_ / "note.pdf", SheetDpi);
    ASSERT_TRUE(sheet.has_value());
    const TPrintedPlace printed =
        OnSheet(*sheet, scene.grid.WorldToPixelX(anchor.x), scene.grid.WorldToPixelY(anchor.y));
    EXPECT_FALSE(yellowNear([&](int x, int y) { return sheet->Pixel(x, y); }, printed.x, printed.y, 8))
        << "the sheet shows no handle";
    const TRect& placed = box->GetRect();
    const TPrintedPlace from = OnSheet(*sheet, placed.left, placed.top);
    const TPrintedPlace to = OnSheet(*sheet, placed.right, placed.bottom);
    int text = 0;
    for (int y = static_cast<int>(from.y); y <= static_cast<int>(to.y); ++y) {
        for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x) {
            const COLORREF pixel = sheet->Pixel(x, y);
            text += GetBValue(pixel) > 150 && GetRValue(pixel) < 120 && GetGValue(pixel) < 120 ? 1 : 0;
        }
    }
    EXPECT_GT(text, 10) << "the box's text is printed";

    // The preview draws the page through its own context: no handle either.
    std::unique_ptr<TApxPreviewWin> preview = OpenPreview(*page);
    ASSERT_NE(preview, nullptr);
    TPreviewPage* shown = preview->GetPage1();
    const TRect client = shown->GetClientRect();
    int previewYellow = 0;
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x < client.Width(); ++x) {
            const COLORREF pixel = mvReadWindowPixel(shown->GetHandle(), {x, y});
            previewYellow +=
                GetRValue(pixel) > 200 && GetGValue(pixel) > 200 && GetBValue(pixel) < 80 ? 1 : 0;
        }
    }
    EXPECT_EQ(previewYellow, 0) << "the preview shows no handle";
    --application_.PrintingDepth;
}

TEST_F(GraphPagePrinting, CancellingInThePrintingWindowReportsOnceAndWritesNothing) {
    auto page = OpenParabola();
    application_.Printer = std::make_unique<TCancelledPrinter>(&application_);
    UseA5(*application_.Printer);
    const std::u16string longTitle(300, u'T');
    page->SetWindowText(longTitle.c_str());
    mvscripteddialogs script;
    AnswerPrint(script, folder_ / "cancelled.pdf", 0);
    script.Press(IDOK);
    EXPECT_FALSE(Print(*page));
    EXPECT_EQ(application_.Printer->GetError(), SP_APPABORT);
    EXPECT_EQ(title_.size(), 260u);
    int boxes = 0;
    for (const mvaskeddialog& asked : script.Asked()) {
        if (asked.kind == mvdialogkind::MessageBox) {
            ++boxes;
            EXPECT_EQ(asked.caption, u"Print Error");
            EXPECT_EQ(asked.text, u"'" + std::u16string(260, u'T') + u"' not printed. Printing cancelled.");
        }
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(GraphPagePrinting, ThePrinterIsMadeOnFirstUseAndGivesItsQuality) {
    application_.Printer.reset();
    int quality = 0;
    EXPECT_FALSE(GetApplicationPrintQuality(quality)) << "no printer yet";
    mvprinter& printer = application_.GetPrinter();
    EXPECT_EQ(&printer, application_.Printer.get());
    EXPECT_EQ(&application_.GetPrinter(), &printer) << "made once";
    ASSERT_TRUE(GetApplicationPrintQuality(quality));
    EXPECT_EQ(quality, DMRES_HIGH);
}

TEST_F(GraphPagePrinting, ThePreviewShowsTheCurveWhereThePageMapsItsPoints) {
    auto page = OpenParabola();
    mvprinter& printer = application_.GetPrinter();
    std::unique_ptr<TApxPreviewWin> preview = OpenPreview(*page);
    ASSERT_NE(preview, nullptr);
    TPreviewPage* shown = preview->GetPage1();
    const TRect client = shown->GetClientRect();
    const TSize printable = preview->GetPrinterPageSize();
    TPrintDC printerDC(printer.GetSetup().GetSetup());
    const TSize sheet(printerDC.GetDeviceCaps(PHYSICALWIDTH), printerDC.GetDeviceCaps(PHYSICALHEIGHT));
    const TPoint margin(printerDC.GetDeviceCaps(PHYSICALOFFSETX), printerDC.GetDeviceCaps(PHYSICALOFFSETY));
    const TRect source = preview->GetPrintout()->SourceRect();
    const COLORREF curve = page->GetScene().GetCurrentEquation()->GetDrawOptions().lineColour;
    const auto near = [&](double x, double y) {
        // The preview page shows the whole sheet, the printable area inset by its margins.
        const TPrintedPlace dots = PlaceOnPrinter(*page, source, printable, x, y);
        const POINT at{static_cast<LONG>((margin.x + dots.x) * client.Width() / sheet.cx),
                       static_cast<LONG>((margin.y + dots.y) * client.Height() / sheet.cy)};
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const COLORREF pixel = mvReadWindowPixel(shown->GetHandle(), {at.x + dx, at.y + dy});
                if (std::abs(GetRValue(pixel) - GetRValue(curve)) < 60 &&
                    std::abs(GetGValue(pixel) - GetGValue(curve)) < 60 &&
                    std::abs(GetBValue(pixel) - GetBValue(curve)) < 60) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(near(1, 1));
    EXPECT_TRUE(near(-1, 1));
    EXPECT_FALSE(near(1, 2));
    --application_.PrintingDepth;
}

} // namespace
