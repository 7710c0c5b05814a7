// The program's printer, its "Printing" window, the page printout and the
// print preview window: failure messages of any title length, the abort
// window's texts, greyed Close and single Cancel, the printout's centred
// isotropic placement with the key's room (probed on a surface of known
// size), and the preview's tool bar, pages, layout and modal end.
#include <gtest/gtest.h>

#include <string>

#include "core/mvstring.h"
#include "mvprintingtesting.h"
#include "mvuitesting.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TApplication.h"
#include "platform/owl/TBitmap.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TMemoryDC.h"
#include "platform/owl/TPrintDC.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winsystemmenu.h"
#include "ui/TApxPreviewWin.h"
#include "ui/TApxPrintout.h"
#include "ui/mvprinter.h"
#include "ui/mvprinterabortdialog.h"

namespace {

// The source window paints itself in this colour, so wherever a surface shows it, the page was
// drawn there.
constexpr COLORREF Red = TSourceWindow::Colour;
constexpr COLORREF White = RGB(255, 255, 255);

// Where a colour lies along one line of a surface: the first place and one
// past the last, along a column (rows) or a row (columns).
struct TSpan {
    // Both stay at -1 when the colour is not found, which cannot be taken for a span beginning at
    // 0.
    int first = -1;
    int last = -1;
};

// The line is a column when going down and a row when going across. Red pixels from 200 to 799
// give first 200 and last 800, so last - first is the length. Gaps inside the span go unnoticed,
// as only the outermost matches count.
TSpan SpanOf(TDC& dc, bool alongColumn, int line, int length, COLORREF colour) {
    TSpan span;
    for (int at = 0; at < length; ++at) {
        const TColor pixel = alongColumn ? dc.GetPixel(line, at) : dc.GetPixel(at, line);
        if (pixel.GetValue() == colour) {
            span.first = span.first < 0 ? at : span.first;
            span.last = at + 1;
        }
    }
    return span;
}

TSpan RowsOf(TDC& dc, int column, int height, COLORREF colour) {
    return SpanOf(dc, true, column, height, colour);
}

TSpan ColumnsOf(TDC& dc, int row, int width, COLORREF colour) {
    return SpanOf(dc, false, row, width, colour);
}

// While a test runs, a script that fails is reported as a failure of that test. The earlier
// handler is put back at the end, after the pending messages are pumped, so that a failure they
// cause still reaches this test. The locale is fixed because the tests compare English texts.
class Printing : public ::testing::Test {
protected:
    Printing()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {}
    ~Printing() override {
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    // Prints the source through a printout onto a white surface of the size.
    void PrintOnSurface(TApxPrintout& printout, int width, int height) {
        // The surface is kept in the fixture, not in a local, because the tests read its pixels
        // after this returns.
        surface_ = std::make_unique<TMemoryDC>();
        bitmap_ = std::make_unique<TBitmap>(width, height);
        surface_->SelectObject(*bitmap_);
        // A fresh bitmap has no promised content; the white ground makes everything outside the
        // page differ from red.
        surface_->FillRect(TRect(0, 0, width, height), TBrush(White));
        // The printer context draws through the memory context's handle, so the printed page lands
        // in the bitmap.
        TPrintDC printer(surface_->GetHDC());
        printout.SetPrintParams(&printer, TSize(width, height));
        // The band is the whole sheet and pfBoth asks for text and graphics together, so one call
        // prints the page.
        TRect band(0, 0, width, height);
        printout.PrintPage(1, band, pfBoth);
        // The printout still points at the local printer context, which ends with this function,
        // so the pointer is cleared.
        printout.SetPrintParams(nullptr, TSize(0, 0));
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    const mvscopedlocale english_{0x0409};
    std::unique_ptr<TMemoryDC> surface_;
    std::unique_ptr<TBitmap> bitmap_;
};

// The printer's messages

TEST_F(Printing, EachSpoolerFailureHasItsMessage) {
    struct Case {
        int code;
        std::u16string message;
    };
    const Case cases[] = {
        {SP_ERROR, u"'Graph' not printed. Error encountered during print."},
        {SP_APPABORT, u"'Graph' not printed. Printing cancelled."},
        {SP_USERABORT, u"'Graph' not printed. Printing aborted in Print Manager."},
        {SP_OUTOFDISK, u"'Graph' not printed. Out of disk space."},
        {SP_OUTOFMEMORY, u"'Graph' not printed. Out of memory."},
        {0, u""},
        {-6, u""},
        {1, u""},
    };
    // The last three rows are codes without a message: zero, a positive value and a negative one
    // outside the known errors. They give an empty text, not a general one.
    for (const Case& c : cases) {
        EXPECT_EQ(mvprinter::ErrorMessage(c.code, u"Graph"), c.message) << c.code;
    }
    // The message holds whatever the title holds, "%s" and all.
    const std::u16string title = u"%s " + std::u16string(260 - 3, u'x');
    // The title is 260 characters long and begins with "%s". It must come through whole and
    // unchanged, so it may be neither cut to a fixed length nor read as a format.
    const std::u16string message = mvprinter::ErrorMessage(SP_APPABORT, title);
    EXPECT_EQ(message, u"'" + title + u"' not printed. Printing cancelled.");
}

// The "Printing" window

TEST_F(Printing, TheAbortWindowShowsTheJobAndCancelsItOnce) {
    // This is no real context. The dialog has only to hand the value back when the user cancels,
    // and the test compares it.
    const HDC job = reinterpret_cast<HDC>(intptr_t{0x1234});
    // UserAbortDC is static and so shared with other tests; it is cleared here and again at the
    // end.
    TPrinter::UserAbortDC = nullptr;
    mvprinterabortdialog dialog(nullptr, u"Graph 1", u"Print to File", u"/tmp/graph.pdf", job);
    ASSERT_TRUE(dialog.Create());
    WCHAR text[128] = {};
    GetDlgItemTextW(dialog.GetHandle(), mvprinterabortdialog::TitleControl, text, 128);
    EXPECT_EQ(std::u16string(text), u"'Graph 1' on the");
    GetDlgItemTextW(dialog.GetHandle(), mvprinterabortdialog::DeviceControl, text, 128);
    EXPECT_EQ(std::u16string(text), u"Print to File on /tmp/graph.pdf");
    const HWND page = dialog.GetDlgItem(mvprinterabortdialog::PageControl);
    // There is no page number yet, so the line stays hidden until the first number message fills
    // and shows it.
    EXPECT_FALSE(IsWindowVisible(page));
    dialog.SendDlgItemMessage(mvprinterabortdialog::PageControl, TPrinter::SetNumberMessage, 3);
    GetDlgItemTextW(dialog.GetHandle(), mvprinterabortdialog::PageControl, text, 128);
    EXPECT_EQ(std::u16string(text), u"Now printing Page 3 of");
    EXPECT_TRUE(IsWindowVisible(page));

    EXPECT_EQ(GetMenuState(GetSystemMenu(dialog.GetHandle(), FALSE), SC_CLOSE, MF_BYCOMMAND), MF_GRAYED);
    // The command is sent directly because greying the menu item stops only the user; the window
    // itself must ignore it too.
    dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(dialog.IsWindow()) << "the close box does not close it";

    const HWND cancel = dialog.GetDlgItem(IDCANCEL);
    mvuserinput::Click(cancel, {5, 5});
    mvmessagepump::PumpPending();
    // Cancelling marks the job by storing its context here. The dialog neither ends the job nor
    // closes itself.
    EXPECT_EQ(TPrinter::UserAbortDC, job);
    EXPECT_FALSE(IsWindowEnabled(cancel)) << "the job is cancelled once";
    EXPECT_TRUE(dialog.IsWindow()) << "the window stays until the job ends";
    TPrinter::UserAbortDC = nullptr;
}

// The page printout

TEST_F(Printing, TheSourceIsCentredOnTheSheetWithItsAspectKept) {
    TSourceWindow page(800, 600);
    ASSERT_TRUE(page.Create());
    TApxPrintout printout(nullptr, u"Page", &page, true);
    // The array starts at ones so that the zeros can only come from GetDialogInfo.
    int pages[4] = {1, 1, 1, 1};
    printout.GetDialogInfo(pages[0], pages[1], pages[2], pages[3]);
    EXPECT_EQ(std::vector<int>(pages, pages + 4), std::vector<int>(4, 0)) << "no page range";
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    PrintOnSurface(printout, 800, 1000);
    const TSpan rows = RowsOf(*surface_, 400, 1000, Red);
    // The scale is the smaller of 800 / 800 and 1000 / 600, so 1. The 600 rows leave 400 over, and
    // half of that, 200, lies above the page.
    EXPECT_EQ(rows.first, 200);
    EXPECT_EQ(rows.last, 800);
    const TSpan columns = ColumnsOf(*surface_, 500, 800, Red);
    EXPECT_EQ(columns.first, 0);
    EXPECT_EQ(columns.last, 800);
}

TEST_F(Printing, APrintedKeyWidensAndLengthensTheSource) {
    TSourceWindow page(800, 600);
    ASSERT_TRUE(page.Create());
    TApxPrintout printout(nullptr, u"Page", &page, true);
    // A key below the client, wider than it: the source becomes 1000 wide
    // and reaches 300 units below the key.
    printout.SetKeyRect(TRect(16, 0, 1000, -200));
    // The right side is the larger of 800 and 1000, and the bottom is -200 - 300 = -500, which
    // makes the source 1000 by 1100.
    EXPECT_EQ(printout.SourceRect(), TRect(0, 600, 1000, -500));
    PrintOnSurface(printout, 800, 1000);
    // Scaled by 0.8 to fit the width: 880 rows, centred.
    const TSpan rows = RowsOf(*surface_, 300, 1000, Red);
    // The width decides the scale, since 800 / 1000 is less than 1000 / 1100. The margin is (1000
    // - 880) / 2 = 60, and the red page takes 600 * 0.8 = 480 rows from there.
    EXPECT_EQ(rows.first, 60);
    EXPECT_EQ(rows.last, 540);
    const TSpan columns = ColumnsOf(*surface_, 300, 800, Red);
    EXPECT_EQ(columns.first, 0);
    // The page itself is 800 of the 1000 units wide, so red ends at 640 and the rest is the key's
    // room.
    EXPECT_EQ(columns.last, 640);
    // A key without height leaves the bottom where it was.
    printout.SetKeyRect(TRect(16, 0, 400, 0));
    // This key is also narrower than the client, so neither the width nor the bottom changes.
    EXPECT_EQ(printout.SourceRect(), TRect(0, 600, 800, 0));
}

TEST_F(Printing, WithoutScalingThePagePaintsInTheContextsOwnMapping) {
    TSourceWindow page(80, 60);
    ASSERT_TRUE(page.Create());
    // The last argument turns scaling off. Scaled, the page would grow by 200 / 80 = 2.5 to 150
    // rows and be centred; here it keeps its 60 rows at the top.
    TApxPrintout printout(nullptr, u"Page", &page, false);
    PrintOnSurface(printout, 200, 200);
    // The page fills (0, 60) to (80, 0) in MM_TEXT units of the surface.
    const TSpan rows = RowsOf(*surface_, 40, 200, Red);
    EXPECT_EQ(rows.first, 0);
    EXPECT_EQ(rows.last, 60);
}

// The print preview

class PrintPreview : public Printing {
protected:
    // The source is created once for each test, so every preview has a real window to print. The
    // printer's first page is set before any preview opens.
    PrintPreview() : source_(400, 300) {
        source_.Create();
        printer_.GetSetup().MinPage = 1;
    }

    // A preview of the source on the printer, shown.
    std::unique_ptr<TApxPreviewWin> Open() {
        // The caller owns the preview. Create leaves it hidden, so it is shown here, and the
        // messages are pumped so that it has been laid out and painted before a test reads it.
        auto preview = NewPreview(printer_, source_);
        EXPECT_TRUE(preview->Create());
        EXPECT_FALSE(preview->IsWindowVisible()) << "made hidden";
        preview->ShowWindow(SW_SHOW);
        mvmessagepump::PumpPending();
        return preview;
    }

    // The cast gives null when the id is missing or belongs to another kind of gadget, and the
    // test then sees an empty text instead of a crash.
    static std::u16string PageText(TApxPreviewWin& preview) {
        auto* text =
            dynamic_cast<TTextGadget*>(preview.GetToolBar()->GadgetWithId(TApxPreviewWin::PageTextId));
        return text != nullptr ? text->GetText() : u"";
    }

    // The id must belong to a gadget on the bar, since the result of the search is used directly.
    static bool Enabled(TApxPreviewWin& preview, int id) {
        return preview.GetToolBar()->GadgetWithId(id)->GetEnabled();
    }

    // The command is sent, not posted, so its effect is complete when this returns. It also
    // bypasses the button, which lets a test try a command whose button is disabled.
    static void Command(TApxPreviewWin& preview, int id) {
        preview.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
    }

    // Members are built in this order, so the application exists before the source window and the
    // printer.
    TApplication application_{u"Preview test"};
    TSourceWindow source_;
    mvprinter printer_;
};

TEST_F(PrintPreview, ASinglePageShowsPageOneWithNoPagesToGoTo) {
    auto preview = Open();
    EXPECT_EQ(PageText(*preview), u"Page 1");
    EXPECT_EQ(printer_.GetSetup().MaxPage, 1);
    EXPECT_FALSE(Enabled(*preview, TApxPreviewWin::CmPreviousPage));
    EXPECT_FALSE(Enabled(*preview, TApxPreviewWin::CmNextPage));
    EXPECT_TRUE(Enabled(*preview, TApxPreviewWin::CmTwoPages));
    EXPECT_TRUE(Enabled(*preview, TApxPreviewWin::CmPrint));
    // The command arrives although its button is greyed, and the page must still not move past the
    // last one.
    Command(*preview, TApxPreviewWin::CmNextPage);
    EXPECT_EQ(preview->GetFirstPage(), 1);
    // The page shows the source as printed: red in the middle.
    TPreviewPage* page = preview->GetPage1();
    const TRect client = page->GetClientRect();
    EXPECT_EQ(mvReadWindowPixel(page->GetHandle(), {client.Width() / 2, client.Height() / 2}), Red);
}

TEST_F(PrintPreview, TheFirstPageFollowsTheClientsLongerSide) {
    auto preview = Open();
    const TSize sheet = preview->GetPrinterPageSize();
    const TRect client = preview->GetLayoutClient()->GetClientRect();
    const int margin = preview->GetLayoutClient()->LayoutUnitsToPixels(15);
    const TRect page = preview->GetLayoutClient()->GetChildRect(*preview->GetPage1());
    // A portrait sheet in a wide client: the height follows the client.
    ASSERT_LT(client.Height(), sheet.cx * 100 / sheet.cy * client.Width() / 100);
    EXPECT_EQ(page.left, margin);
    EXPECT_EQ(page.top, margin);
    EXPECT_EQ(page.bottom, client.bottom - margin);
    // The divisions are whole-number and their order matters. A sheet of 2100 by 2970 gives 2100 *
    // 95 / 2970 = 67, so a page 400 high is 400 * 67 / 100 = 268 wide.
    EXPECT_EQ(page.Width(), page.Height() * (sheet.cx * 95 / sheet.cy) / 100);
}

TEST_F(PrintPreview, TwoPagesBesideTheLastOneShowPageZero) {
    auto preview = Open();
    Command(*preview, TApxPreviewWin::CmTwoPages);
    ASSERT_NE(preview->GetPage2(), nullptr);
    // The document has one page, so there is nothing to stand beside it; the second window exists
    // but carries number 0.
    EXPECT_EQ(preview->GetPage2()->GetPageNumber(), 0);
    EXPECT_EQ(PageText(*preview), u"Page 1 - 0");
    const TRect first = preview->GetLayoutClient()->GetChildRect(*preview->GetPage1());
    const TRect second = preview->GetLayoutClient()->GetChildRect(*preview->GetPage2());
    // The gap between the pages is 30 layout units, twice the margin of 15 around a single page.
    EXPECT_EQ(second.left, first.right + preview->GetLayoutClient()->LayoutUnitsToPixels(30));
    EXPECT_EQ(second.Width(), first.Width());
    EXPECT_EQ(second.bottom, first.bottom);
    mvmessagepump::PumpPending();
    EXPECT_EQ(mvReadWindowPixel(preview->GetPage2()->GetHandle(), {20, 20}), White) << "page 0 is blank";
    Command(*preview, TApxPreviewWin::CmOnePage);
    // Going back removes the second page's window, so a pointer to it must not be kept across this
    // command.
    EXPECT_EQ(preview->GetPage2(), nullptr);
    EXPECT_EQ(PageText(*preview), u"Page 1");
}

TEST_F(PrintPreview, TwoPagesAreUnavailableOnALandscapeSheet) {
    mvscripteddialogs script;
    // The script has to be waiting before Setup opens its dialog, and Setup has to run before the
    // preview, which takes the sheet's shape from the printer.
    script.ChoosePageSetup({DMPAPER_A4, DMORIENT_LANDSCAPE});
    printer_.Setup(nullptr);
    auto preview = Open();
    EXPECT_FALSE(Enabled(*preview, TApxPreviewWin::CmTwoPages));
}

TEST_F(PrintPreview, TheCloseBoxEndsThePreviewAsCloseDoes) {
    auto preview = Open();
    // The message is posted so that it is still in the queue when BeginModal starts its loop;
    // there it ends the loop.
    preview->PostMessage(WM_CLOSE);
    EXPECT_EQ(application_.BeginModal(nullptr), TApxPreviewWin::PreviewEnded);
    // Ending the preview does not destroy its window, which is why the same one can be ended a
    // second time, by its Close button.
    EXPECT_TRUE(preview->IsWindow()) << "its owner destroys it";
    const TRect close = preview->GetToolBar()->GadgetWithId(TApxPreviewWin::CmClose)->GetBounds();
    mvuserinput::Click(preview->GetToolBar()->GetHandle(), {close.left + 4, close.top + 4});
    EXPECT_EQ(application_.BeginModal(nullptr), TApxPreviewWin::PreviewEnded);
}

// The main window's client, where the active page prints: it counts the
// print commands it is sent.
class TPrintingClient : public TWindow {
public:
    // The cast tells the compiler which TWindow constructor is meant, as a bare nullptr does not
    // say what it points to.
    TPrintingClient() : TWindow(static_cast<TWindow*>(nullptr), u"") {}
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override {
        prints += id == TApxPreviewWin::CmPrint ? 1 : 0;
        return TWindow::EvCommand(id, control, notifyCode);
    }
    int prints = 0;
};

TEST_F(PrintPreview, PrintAsksTheMainWindowsClientAndTheCaptionIsTheMainWindows) {
    auto* client = new TPrintingClient;
    auto* main = new TFrameWindow(nullptr, u"Mirovanta - Graph 1", client);
    main->Attr = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 300, 200};
    // The main window is set before the preview opens because the preview takes its caption from
    // it and sends it the print command.
    application_.SetMainWindow(main);
    ASSERT_TRUE(main->Create());
    auto preview = Open();
    WCHAR caption[64] = {};
    preview->GetWindowText(caption, 64);
    EXPECT_EQ(std::u16string(caption), u"Mirovanta - Graph 1");
    const TRect print = preview->GetToolBar()->GadgetWithId(TApxPreviewWin::CmPrint)->GetBounds();
    mvuserinput::Click(preview->GetToolBar()->GetHandle(), {print.left + 4, print.top + 4});
    mvmessagepump::PumpPending();
    EXPECT_EQ(client->prints, 1);
    EXPECT_TRUE(preview->IsWindow()) << "the preview stays open while the page prints";
    // The preview is destroyed while the main window is still set, and only then is the main
    // window taken from the application.
    preview.reset();
    application_.SetMainWindow(nullptr);
}

TEST_F(PrintPreview, ARightToLeftInterfaceMirrorsTheFrameAndItsBar) {
    // Locale and interface language are both changed before the preview is made, as the mirrored
    // style is checked on windows that Open creates. Both are scoped to this test.
    const mvscopedlocale arabic(0x0401);
    mvtestuilanguage language(mvtestuilanguage::Arabic());
    auto preview = Open();
    EXPECT_NE(preview->GetExStyle() & WS_EX_LAYOUTRTL, 0u);
    EXPECT_NE(preview->GetLayoutClient()->GetExStyle() & WS_EX_LAYOUTRTL, 0u);
    const TRect bar = preview->GetToolBar()->GetClientRect();
    const TRect previous = preview->GetToolBar()->GadgetWithId(TApxPreviewWin::CmPreviousPage)->GetBounds();
    // Previous is the bar's first button, so finding it beyond the middle shows that the order of
    // the gadgets is mirrored, not just the window's style.
    EXPECT_GT(previous.left, bar.Width() / 2) << "the first button is at the right";
}

} // namespace
