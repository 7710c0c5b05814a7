// Printing on the platform: printer setups and their records, printer
// contexts that print band by band into PDF files (rasterised back and
// probed), jobs that fail or are cancelled leaving no output, the print
// preview's context, the print and page-setup dialogs with scripted
// answers, the greyed Close of a system menu and bitmap resources.
#include <gtest/gtest.h>

#include <string>

#include "app/mvtestfiles.h"
#include "platform/display/mvwindowimage.h"
#include "platform/gdiplus/mvimagecodec.h"
#include "platform/owl/TPrintDC.h"
#include "platform/owl/TRichEditPrintout.h"
#include "platform/win/commdlg.h"
#include "platform/win/mvdib.h"
#include "platform/win/mvprinterdevice.h"
#include "platform/win/mvprinterstate.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winprint.h"
#include "platform/win/winsystemmenu.h"
#include "resources/mvresources.h"
#include "support/mvrasterizedpdf.h"
#include "support/mvtestcolours.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// The port carries the output path, so `setup.port` decides where a job writes; an empty path
// leaves the port empty, which the failing-job test uses. `quality` takes either a DMRES code or a
// plain number of dots per inch: with the default code the setup prints at 300.
mvprinterdevice PdfSetup(const std::filesystem::path& file, short quality = DMRES_HIGH) {
    mvprinterdevice setup = mvprinterdevice::Default();
    setup.port = Utf8ToUtf16(file.string());
    setup.printQuality = quality;
    return setup;
}

// The device mode is handed over as raw bytes, because the record continues with private data
// after the DEVMODEW, such as the margins. `mode` has to stay alive until CreateDCW returns, since
// the pointer reaches into it. The caller owns the context and ends it with DeleteDC.
HDC PrinterFor(const mvprinterdevice& setup) {
    const std::string mode = setup.DevModeBytes();
    return CreateDCW(setup.driver.c_str(), setup.device.c_str(), setup.port.c_str(),
                     reinterpret_cast<const DEVMODEW*>(mode.data()));
}

// FillRect leaves out the right and bottom edges, so {100, 100, 200, 200} covers dots 100 to 199
// both ways. The brush is passed directly and not selected, so it can be deleted at once.
void Fill(HDC dc, RECT rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Prints one page: a red square of dots at (100, 100) to (200, 200) and a
// blue line, 15 dots wide, across the whole printable area; band by band.
int PrintTestPage(HDC printer, int* bands = nullptr) {
    mvprintdocument document;
    document.title = u"Test page";
    document.pageCount = 1;
    // A positive return lets the job go on, a negative one ends it and becomes the result of
    // mvPrintDocument. The lambda captures locals by reference, so it may run only while
    // PrintTestPage is still active.
    document.printPage = [&](int) {
        RECT band;
        int count = 0;
        for (;;) {
            const int result = mvNextBand(printer, &band);
            if (result < 0) {
                return result;
            }
            // An empty band marks the end of the page, not an error. The whole page is drawn again
            // for each band before it, as a band receives only its own strip of the drawing.
            if (band.bottom <= band.top) {
                break;
            }
            ++count;
            Fill(printer, {100, 100, 200, 200}, Red);
            HPEN pen = CreatePen(PS_SOLID, 15, Blue);
            HGDIOBJ old = SelectObject(printer, pen);
            MoveToEx(printer, 0, 0, nullptr);
            LineTo(printer, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES));
            // The old pen goes back first, because GDI does not delete a pen that is still
            // selected into a context.
            SelectObject(printer, old);
            DeleteObject(pen);
        }
        // The count is handed out only when the page was finished; on an error the early return
        // leaves the caller's number untouched.
        if (bands != nullptr) {
            *bands = count;
        }
        return 1;
    };
    return mvPrintDocument(printer, document);
}

class Printing : public mvwindowtest {
protected:
    // gtest builds a new fixture for each test, so names such as page.pdf in one test do not meet
    // those of another.
    mvtestfolder folder_;
};

// Setups

TEST(PrinterSetup, SizesFollowPaperOrientationResolutionAndMargins) {
    struct Case {
        const char* name;
        short orientation;
        short quality;
        // Goes into `yResolution`. It counts only when `quality` is a code and not a number of
        // dots: 0 leaves the 300 of the default, 150 gives 150.
        short ownResolution;
        int dpi;
        int horizontal;
        int vertical;
    };
    // A4 is 210 by 297 mm; the margins are a quarter of an inch each side.
    const Case cases[] = {
        {"portrait at the default resolution", DMORIENT_PORTRAIT, DMRES_HIGH, 0, 300, 2480 - 150, 3508 - 150},
        {"landscape", DMORIENT_LANDSCAPE, DMRES_HIGH, 0, 300, 3508 - 150, 2480 - 150},
        {"a quality in dots per inch", DMORIENT_PORTRAIT, 600, 0, 600, 4961 - 300, 7016 - 300},
        {"a quality code takes the device's own", DMORIENT_PORTRAIT, DMRES_DRAFT, 150, 150, 1240 - 76,
         1754 - 76},
    };
    // The expected sizes are the sheet in dots less the margins. At 300 dpi 210 mm are 2480.3 dots
    // and a margin is 75, hence 2480 - 150; at 600 dpi it is 4961 - 300. At 150 dpi a margin is
    // 37.5 dots and is rounded up to 38, which makes 76 for the two sides.
    for (const Case& c : cases) {
        mvprinterdevice setup = mvprinterdevice::Default();
        setup.orientation = c.orientation;
        setup.printQuality = c.quality;
        setup.yResolution = c.ownResolution;
        EXPECT_EQ(setup.DeviceCaps(LOGPIXELSX), c.dpi) << c.name;
        EXPECT_EQ(setup.DeviceCaps(HORZRES), c.horizontal) << c.name;
        EXPECT_EQ(setup.DeviceCaps(VERTRES), c.vertical) << c.name;
        EXPECT_EQ(setup.DeviceCaps(TECHNOLOGY), DT_RASPRINTER) << c.name;
    }
}

TEST(PrinterSetup, RecordsGoThroughGlobalBlocksWhole) {
    mvprinterdevice setup = PdfSetup("/tmp/out.pdf", 600);
    setup.orientation = DMORIENT_LANDSCAPE;
    setup.paperSize = DMPAPER_LETTER;
    // Looks up the sheet in tenths of a millimetre: Letter is 215.9 mm wide, so 2159. The width
    // stays the short side although the orientation is landscape; turning the sheet is left to the
    // size calculation.
    mvprinterdevice::PaperOf(DMPAPER_LETTER, setup.paperWidth, setup.paperLength);
    setup.margins = {100, 200, 300, 400};
    setup.settings = "[Print Settings]\nprinter=Office\n";
    HGLOBAL names = setup.NewDevNames();
    HGLOBAL mode = setup.NewDevMode();
    const std::optional<mvprinterdevice> read = mvprinterdevice::FromHandles(names, mode);
    // Both blocks are freed before the result is looked at, so the setup that was read must hold
    // its own copies of the strings.
    GlobalFree(names);
    GlobalFree(mode);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->port, u"/tmp/out.pdf");
    EXPECT_EQ(read->device, mvprinterdevice::FileDevice);
    EXPECT_EQ(read->orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(read->paperWidth, 2159);
    EXPECT_EQ(read->printQuality, 600);
    EXPECT_EQ(read->margins.bottom, 400);
    EXPECT_EQ(read->settings, setup.settings);
}

TEST(PrinterSetup, DamagedRecordsAreRefused) {
    const mvprinterdevice setup = mvprinterdevice::Default();
    std::string bytes = setup.DevModeBytes();
    // `mode` points into the string. Each later case assigns new bytes, which undoes the previous
    // damage but may move the buffer, so the pointer is taken again every time.
    auto* mode = reinterpret_cast<DEVMODEW*>(bytes.data());
    mode->dmDriverExtra = 4; // fewer bytes than the margins need
    EXPECT_FALSE(mvprinterdevice::FromSetup(nullptr, nullptr, nullptr, mode).has_value());
    bytes = setup.DevModeBytes();
    mode = reinterpret_cast<DEVMODEW*>(bytes.data());
    // Ten bytes end inside the device name, before the fields that describe paper and quality.
    mode->dmSize = 10;
    EXPECT_FALSE(mvprinterdevice::FromSetup(nullptr, nullptr, nullptr, mode).has_value());
    bytes = setup.DevModeBytes();
    mode = reinterpret_cast<DEVMODEW*>(bytes.data());
    // A user-defined paper has no standard size to fall back on, so a width of zero leaves the
    // sheet without dimensions.
    mode->dmPaperSize = DMPAPER_USER;
    mode->dmPaperWidth = 0;
    EXPECT_FALSE(mvprinterdevice::FromSetup(nullptr, nullptr, nullptr, mode).has_value());
    // A names block whose offsets point past it.
    HGLOBAL names = GlobalAlloc(GHND, sizeof(DEVNAMES));
    // GHND gives a movable block filled with zeros, so it must be locked to get a pointer. A
    // DEVNAMES is four WORDs, the first being the offset of the driver name: 1000 characters in
    // lies far behind these 8 bytes.
    auto* words = static_cast<WORD*>(GlobalLock(names));
    words[0] = 1000;
    GlobalUnlock(names);
    EXPECT_FALSE(mvprinterdevice::FromHandles(names, nullptr).has_value());
    GlobalFree(names);
}

// Print jobs

TEST_F(Printing, APageIsDrawnBandByBandIntoAPdfOfTheSheet) {
    const std::filesystem::path file = folder_ / "page.pdf";
    HDC printer = PrinterFor(PdfSetup(file, 100));
    ASSERT_NE(printer, nullptr);
    int bands = 0;
    // SetBandPixels returns the previous limit, which is put back below because the setting
    // outlives this printer context. At 100 dpi a row has 827 - 50 = 777 dots, so 200000 dots
    // allow 257 rows, and 1119 rows need four full bands and a fifth of 91.
    const long limit = mvprinterstate::SetBandPixels(200000);
    EXPECT_EQ(PrintTestPage(printer, &bands), 1);
    mvprinterstate::SetBandPixels(limit);
    DeleteDC(printer);
    EXPECT_EQ(bands, 5) << "1119 rows of 777 dots, at most 257 rows a band";
    ASSERT_EQ(mvrasterizedpdf::PageCount(file), 1);
    // Half the printing resolution: two printed dots become one pixel in each direction.
    const auto sheet = mvrasterizedpdf::Rasterize(file, 50);
    ASSERT_TRUE(sheet.has_value());
    // A4 at 50 dpi.
    EXPECT_NEAR(sheet->Width(), 413, 1);
    EXPECT_NEAR(sheet->Height(), 585, 1);
    // The printable area starts a quarter of an inch in; the square is one
    // to two inches further.
    EXPECT_TRUE(sheet->ColourNear(sheet->InPixels(0.25 + 1.5), sheet->InPixels(0.25 + 1.5), Red, 1));
    EXPECT_TRUE(sheet->ColourNear(sheet->InPixels(0.1), sheet->InPixels(0.1), White, 0));
    // The line runs through every band, corner to corner of the printable area.
    const double width = 827.0 - 50;
    const double height = 1169.0 - 50;
    // Ten samples from 0.05 to 0.95. A full band covers about 0.23 of the height and the last one
    // starts near 0.92, so at least one sample falls into each of the five; a band missing its
    // part of the line would show.
    for (double t = 0.05; t < 1; t += 0.1) {
        const double x = sheet->InPixels(0.25 + t * width / 100);
        const double y = sheet->InPixels(0.25 + t * height / 100);
        EXPECT_TRUE(sheet->ColourNear(x, y, Blue, 2, 60)) << "at " << t;
    }
}

TEST_F(Printing, AStoppedOrFailedJobLeavesNoOutputBehind) {
    const std::filesystem::path file = folder_ / "kept.pdf";
    WriteWholeFile(file, "the earlier print");
    HDC printer = PrinterFor(PdfSetup(file, 100));
    mvprintdocument stopped;
    stopped.title = u"Stopped";
    stopped.pageCount = 2;
    // Page 1 succeeds and page 2 gives up after drawing, so the job is abandoned when it already
    // has content to throw away.
    stopped.printPage = [&](int page) {
        RECT band;
        mvNextBand(printer, &band);
        Fill(printer, band, Red);
        return page == 2 ? SP_APPABORT : 1;
    };
    EXPECT_EQ(mvPrintDocument(printer, stopped), SP_APPABORT);
    EXPECT_EQ(ReadWholeFile(file), "the earlier print");
    // The folder listing also shows that no partly written file stays beside the old one.
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"kept.pdf"});
    {
        // The file cannot grow: writing fails as on a full disk.
        const mvscopedfilesizelimit limit(1000);
        // The same context takes a new job after the aborted one. Only the sign is checked here,
        // as the failure may surface while a band is fetched or at the end of the job.
        EXPECT_LT(PrintTestPage(printer), 0);
    }
    EXPECT_EQ(ReadWholeFile(file), "the earlier print");
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"kept.pdf"});
    DeleteDC(printer);

    // Printing does not create a missing folder; the job fails with SP_ERROR. The empty port
    // below, which names no file, ends the same way.
    HDC nowhere = PrinterFor(PdfSetup(folder_ / "missing" / "page.pdf"));
    EXPECT_EQ(PrintTestPage(nowhere), SP_ERROR);
    DeleteDC(nowhere);
    HDC noFile = PrinterFor(PdfSetup(""));
    EXPECT_EQ(PrintTestPage(noFile), SP_ERROR);
    DeleteDC(noFile);
}

TEST_F(Printing, BandsAreHandedOutOnlyWhileAPageIsPrinted) {
    HDC printer = PrinterFor(PdfSetup(folder_ / "page.pdf"));
    RECT band{1, 2, 3, 4};
    // The context exists but no document or page has been started, so there is no band to give.
    EXPECT_EQ(mvNextBand(printer, &band), SP_ERROR);
    // Drawing outside a job goes nowhere.
    Fill(printer, {0, 0, 100, 100}, Red);
    EXPECT_EQ(GetPixel(printer, 10, 10), CLR_INVALID);
    DeleteDC(printer);
    HDC screen = GetDC(nullptr);
    // A screen context has no pages at all and gets the same answer as an idle printer.
    EXPECT_EQ(mvNextBand(screen, &band), SP_ERROR);
    ReleaseDC(nullptr, screen);
}

// The print preview's context

TEST_F(Printing, APreviewDrawsThePrintersDotsIntoItsRectangleOfTheWindow) {
    HWND window = TopLevel(20, 20, 200, 300);
    mvmessagepump::PumpPending();
    HDC screen = GetDC(window);
    Fill(screen, {0, 0, 200, 300}, White);
    HDC printer = PrinterFor(PdfSetup(folder_ / "page.pdf"));
    const int width = GetDeviceCaps(printer, HORZRES);
    const int height = GetDeviceCaps(printer, VERTRES);
    // The target is 100 by 200 pixels from (10, 20). The sheet is fitted to it separately in x and
    // y, so its proportions need not match.
    HDC preview = mvCreatePreviewDC(screen, printer, {10, 20, 110, 220});
    ASSERT_NE(preview, nullptr);
    // It answers for the printer, as a display.
    EXPECT_EQ(GetDeviceCaps(preview, HORZRES), width);
    EXPECT_EQ(GetDeviceCaps(preview, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(preview, TECHNOLOGY), DT_RASDISPLAY);
    // Its device units are the printer's dots, whatever the mapping.
    SetMapMode(preview, MM_LOMETRIC);
    POINT oneInch{254, -254};
    LPtoDP(preview, &oneInch, 1);
    EXPECT_EQ(oneInch.x, 300);
    EXPECT_EQ(oneInch.y, 300);
    DPtoLP(preview, &oneInch, 1);
    EXPECT_EQ(oneInch.x, 254);
    // The fills below count in dots with y downwards, so the plain mapping has to be back first.
    SetMapMode(preview, MM_TEXT);
    // The rectangle shows the whole sheet: the dots lie inset by its margins.
    const int sheetWidth = GetDeviceCaps(printer, PHYSICALWIDTH);
    const int sheetHeight = GetDeviceCaps(printer, PHYSICALHEIGHT);
    // Turns a printer dot into a window pixel: add the unprintable margin, scale by the sheet,
    // then add the rectangle's corner. Dot (0, 0) gives 10 + 75 * 100 / 2480 = 13 and 20 + 75 *
    // 200 / 3508 = 24. `dx` and `dy` move the probe two pixels off an edge, where rounding could
    // decide the colour.
    const auto shown = [&](int x, int y, int dx, int dy) {
        return POINT{10 + (GetDeviceCaps(printer, PHYSICALOFFSETX) + x) * 100 / sheetWidth + dx,
                     20 + (GetDeviceCaps(printer, PHYSICALOFFSETY) + y) * 200 / sheetHeight + dy};
    };
    Fill(preview, {0, 0, width / 2, height / 2}, Red);
    EXPECT_EQ(mvReadWindowPixel(window, shown(0, 0, 2, 2)), Red);
    EXPECT_EQ(mvReadWindowPixel(window, shown(width / 2, height / 2, -2, -2)), Red);
    EXPECT_EQ(mvReadWindowPixel(window, shown(width / 2, height / 2, 2, 2)), White);
    EXPECT_EQ(mvReadWindowPixel(window, {5, 15}), White);
    // A clip region in dots comes back in dots, within the window's pixel.
    HRGN region = CreateRectRgn(0, 0, width / 4, height / 4);
    SelectClipRgn(preview, region);
    // GetClipRgn copies into an existing region, so an empty one is made first. Its result 1 means
    // that a clip region is set; 0 would mean none.
    HRGN read = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetClipRgn(preview, read), 1);
    RECT box;
    GetRgnBox(read, &box);
    // One preview pixel spans about 24 dots across, 2480 / 100, and 17 down. An edge that went
    // through window pixels can be off by that much, hence the tolerance.
    EXPECT_NEAR(box.right, width / 4, sheetWidth / 100 + 1);
    EXPECT_NEAR(box.bottom, height / 4, sheetHeight / 200 + 1);
    Fill(preview, {0, 0, width, height}, Blue);
    // Three eighths lies between the clip edge at a quarter and the red area's edge at a half, so
    // the red must have survived the blue fill there.
    EXPECT_EQ(mvReadWindowPixel(window, shown(width * 3 / 8, height * 3 / 8, 0, 0)), Red);
    EXPECT_EQ(mvReadWindowPixel(window, shown(0, 0, 2, 2)), Blue);
    DeleteObject(region);
    DeleteObject(read);
    // The preview goes before the two contexts it was made from.
    DeleteDC(preview);
    DeleteDC(printer);
    ReleaseDC(window, screen);
}

// A rich text's picture prints at its size on its own line, in place of
// its object character: an inch by half an inch, below the first line, at
// the left margin (three quarters of an inch inside the printable area).
TEST_F(Printing, ARichTextPrintsItsPicturesAtTheirSize) {
    // A solid red picture of 96 by 48 pixels. Its printed size comes from the 1440 by 720 twips
    // given below, an inch being 1440 twips, and not from the pixels.
    const std::vector<uint32_t> pixels(96 * 48, 0xFF0000);
    const std::vector<uint8_t> dib = mvPackDib(pixels.data(), 96, 48);
    std::vector<uint8_t> png;
    ASSERT_TRUE(mvEncodeDibAsPng(dib.data(), dib.size(), png));
    const mvembeddedpicture picture{"png", std::string(png.begin(), png.end()), 1440, 720};
    const mvrichtext text = mvrichtext::FromParagraphs(
        {{{mvformattedrun{u"Above", {}, std::nullopt}}}, {{mvrichtext::PictureRun(picture)}}});
    const std::filesystem::path file = folder_ / "text.pdf";
    HDC printer = PrinterFor(PdfSetup(file, 100));
    ASSERT_NE(printer, nullptr);
    TPrintDC dc(printer);
    TRichEditPrintout printout(text, u"Text");
    // The printout learns the page size in dots before it is asked for its page count, since the
    // line and page breaks depend on it.
    printout.SetPrintParams(&dc, TSize(GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)));
    EXPECT_EQ(printout.GetPageCount(), 1);
    mvprintdocument document;
    document.title = u"Text";
    document.pageCount = 1;
    document.printPage = [&](int) {
        RECT band;
        for (;;) {
            const int result = mvNextBand(printer, &band);
            if (result < 0) {
                return result;
            }
            if (band.bottom <= band.top) {
                return 1;
            }
            // The same page is printed again for each band, with that band as the rectangle to
            // draw.
            TRect rect(band);
            printout.PrintPage(1, rect, 0);
        }
    };
    EXPECT_EQ(mvPrintDocument(printer, document), 1);
    DeleteDC(printer);
    const auto sheet = mvrasterizedpdf::Rasterize(file, 50);
    ASSERT_TRUE(sheet.has_value());
    const double left = 0.25 + 0.75;
    const double top = 0.25 + 0.75;
    // The first line is less than a quarter of an inch high.
    for (const double x : {0.1, 0.5, 0.9}) {
        EXPECT_TRUE(sheet->ColourNear(sheet->InPixels(left + x), sheet->InPixels(top + 0.45), Red, 1)) << x;
    }
    EXPECT_TRUE(sheet->ColourNear(sheet->InPixels(left + 1.2), sheet->InPixels(top + 0.45), White, 0));
    EXPECT_TRUE(sheet->ColourNear(sheet->InPixels(left + 0.5), sheet->InPixels(top + 0.85), White, 0));
}

// The print and page-setup dialogs

TEST_F(Printing, ThePrintDialogHandsBackTheChosenFileAndAContext) {
    mvscripteddialogs script;
    // The answer holds the file, the resolution, and the first and last page; zeros for the pages
    // mean that no range was chosen, so PD_PAGENUMS stays clear.
    script.ChoosePrinter({u"/tmp/chosen.pdf", 600, 0, 0});
    PRINTDLGW request;
    request.Flags = PD_RETURNDC | PD_NOPAGENUMS;
    ASSERT_TRUE(PrintDlgW(&request));
    const auto setup = mvprinterdevice::FromHandles(request.hDevNames, request.hDevMode);
    ASSERT_TRUE(setup.has_value());
    EXPECT_TRUE(setup->IsFileWriter());
    EXPECT_EQ(setup->port, u"/tmp/chosen.pdf");
    ASSERT_NE(request.hDC, nullptr);
    EXPECT_EQ(GetDeviceCaps(request.hDC, LOGPIXELSX), 600);
    EXPECT_EQ(request.Flags & PD_PAGENUMS, 0u);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].kind, mvdialogkind::Print);
    // The context and both blocks belong to the caller once the dialog has returned.
    DeleteDC(request.hDC);
    GlobalFree(request.hDevNames);
    GlobalFree(request.hDevMode);
}

TEST_F(Printing, ThePrintDialogKeepsPageRangesWithinTheDocument) {
    mvscripteddialogs script;
    // Answers are used up in order: the first PrintDlgW gets the printer with pages 2 to 40, the
    // second is cancelled.
    script.ChoosePrinter({u"/tmp/a.pdf", 0, 2, 40}).Cancel();
    PRINTDLGW request;
    request.nMinPage = 1;
    request.nMaxPage = 5;
    ASSERT_TRUE(PrintDlgW(&request));
    EXPECT_NE(request.Flags & PD_PAGENUMS, 0u);
    EXPECT_EQ(request.nFromPage, 2);
    // The asked-for 40 is cut to `nMaxPage`, while 2 already lies within 1 to 5.
    EXPECT_EQ(request.nToPage, 5);
    // Cancel is no failure, and leaves the setup as it was.
    HGLOBAL names = request.hDevNames;
    EXPECT_FALSE(PrintDlgW(&request));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(request.hDevNames, names);
    // The default printer is asked for only with empty blocks.
    request.Flags = PD_RETURNDEFAULT;
    // The blocks from the first call are still set, so this request is refused before a dialog is
    // needed; no scripted answer is left for one.
    EXPECT_FALSE(PrintDlgW(&request));
    EXPECT_EQ(CommDlgExtendedError(), PDERR_RETDEFFAILURE);
    GlobalFree(request.hDevNames);
    GlobalFree(request.hDevMode);
}

TEST_F(Printing, ThePageSetupDialogChangesPaperAndOrientation) {
    mvscripteddialogs script;
    script.ChoosePageSetup({DMPAPER_LETTER, DMORIENT_LANDSCAPE});
    PAGESETUPDLGW request;
    request.Flags = PSD_INHUNDREDTHSOFMILLIMETERS;
    ASSERT_TRUE(PageSetupDlgW(&request));
    // Letter is 215.9 by 279.4 mm. The reported size follows the orientation, so in hundredths of
    // a millimetre the long side comes first.
    EXPECT_EQ(request.ptPaperSize.x, 27940);
    EXPECT_EQ(request.ptPaperSize.y, 21590);
    EXPECT_EQ(request.rtMargin.left, mvprinterdevice::DefaultMargin);
    const auto setup = mvprinterdevice::FromHandles(request.hDevNames, request.hDevMode);
    ASSERT_TRUE(setup.has_value());
    EXPECT_EQ(setup->paperSize, DMPAPER_LETTER);
    EXPECT_EQ(setup->orientation, DMORIENT_LANDSCAPE);
    EXPECT_GT(setup->DeviceCaps(HORZRES), setup->DeviceCaps(VERTRES));
    GlobalFree(request.hDevNames);
    GlobalFree(request.hDevMode);
}

// Windows and resources

TEST_F(Printing, AGreyedCloseKeepsTheWindowOpen) {
    HWND window = TopLevel(10, 10, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU menu = GetSystemMenu(window, FALSE);
    EXPECT_EQ(GetSystemMenu(window, FALSE), menu);
    // EnableMenuItem returns the previous state, here enabled, and 0xFFFFFFFF for an item that the
    // menu does not have.
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 1234, MF_BYCOMMAND | MF_GRAYED), 0xFFFFFFFFu);
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(window));
    // TRUE discards the changed menu and restores the standard one, where Close works again. The
    // handle is fetched anew because the old one belongs to the discarded menu.
    GetSystemMenu(window, TRUE);
    HMENU again = GetSystemMenu(window, FALSE);
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    // SendMessageW returns only after the command has been handled, so the window is already gone
    // without pumping messages.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetMenuState(again, SC_CLOSE, MF_BYCOMMAND), 0xFFFFFFFFu) << "the menu went with the window";
}

TEST(BitmapResources, APngBitmapLoadsOverTheButtonFace) {
    HBITMAP bitmap = LoadBitmapW(GetLibraryInstance(), MAKEINTRESOURCEW(24502));
    ASSERT_NE(bitmap, nullptr);
    BITMAP description{};
    GetObjectW(bitmap, sizeof(description), &description);
    EXPECT_EQ(description.bmWidth, 16);
    EXPECT_EQ(description.bmHeight, 16);
    // GetPixel reads through a context, so the bitmap is selected into a memory context, and taken
    // out again before it is deleted.
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    EXPECT_EQ(GetPixel(memory, 0, 0), GetSysColor(COLOR_BTNFACE)) << "transparent";
    EXPECT_EQ(GetPixel(memory, 3, 1), RGB(32, 32, 32)) << "the page's edge";
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    // A number without a bitmap resource gives null and no substitute picture.
    EXPECT_EQ(LoadBitmapW(GetLibraryInstance(), MAKEINTRESOURCEW(1)), nullptr);
}

} // namespace
