// The class library's printer and printouts: a job asks for the printer
// and pages, prints each page band by band into the chosen PDF file with
// the abort window told the page, keeps the parent disabled meanwhile, and
// stops with SP_APPABORT when the abort window names its context; a
// cancelled dialog prints nothing and reports nothing. A preview page shows
// a page of a printout scaled into its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mvtestfiles.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TPreviewPage.h"
#include "platform/owl/TPrintDC.h"
#include "platform/owl/TPrinter.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/unicode.h"
#include "support/mvrasterizedpdf.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// Runs whole print jobs against scripted dialogs and then looks at what came out: the pages the
// printout was asked for, the numbers sent to the abort window, the errors reported and the file
// itself. The printout paints each page in one flat colour, so a single pixel tells which page is
// shown. The printer subclass replaces the abort window and the error report with recording ones.
// Each test scripts the dialog's answer before it calls Print, and reads the records after the job
// has ended.
constexpr COLORREF PageColours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0)};

// Pages 1 to count, each filled with its colour; page stopAt names its
// context to the printer as the abort window would.
class TColourPrintout : public TPrintout {
public:
    explicit TColourPrintout(int count, int stopAt = 0)
        : TPrintout(u"Colours"), count_(count), stopAt_(stopAt) {}

    // The selection is left at 0 to 0; the smallest and largest page are what the dialog offers as
    // a range.
    void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) override {
        minPage = 1;
        maxPage = count_;
        selFromPage = selToPage = 0;
    }
    // This bounds a job as well as a preview: page 0 and pages above the count do not exist.
    bool HasPage(int page) override { return page >= 1 && page <= count_; }
    void PrintPage(int page, TRect& rect, unsigned) override {
        // One entry is added for each call, not for each page, so a page printed in two bands
        // would appear twice.
        printed.push_back(page);
        // Pages count from 1 and colours from 0, so page 1 takes the first colour and a page 4
        // would take it again.
        GetPrintDC()->FillRect(rect, TBrush(PageColours[(page - 1) % 3]));
        if (page == stopAt_) {
            // The page is already recorded and filled when the abort is named, so the page that
            // stops the job still appears in the list.
            TPrinter::UserAbortDC = GetPrintDC()->GetHDC();
        }
    }
    std::vector<int> printed;

private:
    int count_;
    int stopAt_;
};

// A printer that records its hooks: the abort window is a plain window
// whose page control keeps the numbers it is sent.
class TRecordingPrinter : public TPrinter {
public:
    // Called by the printer during the job. The plain window must be created first, because the
    // page control needs its handle as parent.
    TWindow* CreateAbortWindow(TWindow* parent, TPrintout&) override {
        auto* window = new TWindow(parent, u"Printing");
        window->Attr.Style = WS_POPUP | WS_VISIBLE;
        window->Create();
        // For a child window the menu argument is its control id. With PageNumberControl as its id
        // and the recording class behind it, the numbers sent to it can be read back later.
        page_ = CreateWindowExW(0, RecordingClass(), u"", WS_CHILD, 0, 0, 10, 10, window->GetHandle(),
                                reinterpret_cast<HMENU>(intptr_t{PageNumberControl}), nullptr, nullptr);
        // The parent's state has to be read here, while the job is running; after Print it is
        // enabled again. A job without a parent counts as enabled.
        parentEnabled = parent == nullptr || parent->IsWindowEnabled();
        return window;
    }
    // Keeps the code that is current at the moment of the report, so a test can check both that a
    // report came and for which error.
    void ReportError(TWindow*, TPrintout&) override { reported.push_back(GetError()); }

    // The numbers the abort window's page control was sent.
    std::vector<WPARAM> PageNumbers() const {
        std::vector<WPARAM> numbers;
        for (const mvrecordedmessage& entry : RecordedMessages()) {
            if (entry.window == page_ && entry.message == SetNumberMessage) {
                numbers.push_back(entry.wParam);
            }
        }
        return numbers;
    }

    std::vector<int> reported;
    bool parentEnabled = true;

private:
    HWND page_ = nullptr;
};

class OwlPrinting : public mvwindowtest {
protected:
    // The scripted dialog takes a UTF-16 path, while the test folder works with narrow file names.
    std::u16string PathOf(const std::string& name) const { return Utf8ToUtf16((folder_ / name).string()); }

    mvtestfolder folder_;
    mvscripteddialogs script_;
};

TEST_F(OwlPrinting, AJobPrintsEveryPageIntoTheChosenFile) {
    TWindow parent(static_cast<TWindow*>(nullptr), u"Parent");
    parent.Attr.Style = WS_POPUP | WS_VISIBLE;
    ASSERT_TRUE(parent.Create());
    TRecordingPrinter printer;
    TColourPrintout printout(3);
    // The answer names the file, the resolution and the page range; 0 to 0 chooses no range, so
    // all three pages are printed.
    script_.ChoosePrinter({PathOf("colours.pdf"), 100, 0, 0});
    ASSERT_TRUE(printer.Print(&parent, printout, true));
    EXPECT_EQ(printer.GetError(), 0);
    EXPECT_TRUE(printer.reported.empty());
    EXPECT_FALSE(printer.parentEnabled) << "the parent is disabled while the job prints";
    EXPECT_TRUE(parent.IsWindowEnabled());
    EXPECT_EQ(printer.PageNumbers(), (std::vector<WPARAM>{1, 2, 3}));
    EXPECT_EQ(printout.printed, (std::vector<int>{1, 2, 3})) << "at 100 dpi a page is one band";
    ASSERT_EQ(mvrasterizedpdf::PageCount(folder_ / "colours.pdf"), 3);
    for (int page = 1; page <= 3; ++page) {
        const auto sheet = mvrasterizedpdf::Rasterize(folder_ / "colours.pdf", 20, page);
        // Stops the test when a page can't be read, since the next line dereferences the result.
        ASSERT_TRUE(sheet.has_value());
        EXPECT_TRUE(sheet->ColourNear(sheet->Width() / 2, sheet->Height() / 2, PageColours[page - 1], 0));
    }
    // The dialog was offered the document's pages.
    ASSERT_EQ(script_.Asked().size(), 1u);
    EXPECT_EQ(script_.Asked()[0].style & PD_NOPAGENUMS, 0u);
}

TEST_F(OwlPrinting, TheAbortWindowStopsTheJobWithNothingWritten) {
    TRecordingPrinter printer;
    // Three pages with the stop at the second: page 3 must not be asked for, and the two pages
    // already drawn must not leave a file behind.
    TColourPrintout printout(3, 2);
    script_.ChoosePrinter({PathOf("stopped.pdf"), 100, 0, 0});
    EXPECT_FALSE(printer.Print(nullptr, printout, true));
    EXPECT_EQ(printer.GetError(), SP_APPABORT);
    EXPECT_EQ(printer.reported, std::vector<int>{SP_APPABORT});
    EXPECT_EQ(printout.printed, (std::vector<int>{1, 2}));
    EXPECT_TRUE(folder_.Names().empty());
    EXPECT_EQ(TPrinter::UserAbortDC, nullptr) << "the next job starts afresh";
}

TEST_F(OwlPrinting, ACancelledDialogPrintsAndReportsNothing) {
    TRecordingPrinter printer;
    TColourPrintout printout(1);
    script_.Cancel();
    EXPECT_FALSE(printer.Print(nullptr, printout, true));
    // Print gives false here as it does on a failure; the error of 0 is what tells a cancelled job
    // from a failed one.
    EXPECT_EQ(printer.GetError(), 0);
    EXPECT_TRUE(printer.reported.empty());
    EXPECT_TRUE(printout.printed.empty());
}

TEST_F(OwlPrinting, AChosenRangeIsPrintedAndADocumentWithoutOneOffersNone) {
    TRecordingPrinter printer;
    TColourPrintout printout(3);
    // The range includes both ends, so pages 2 and 3 are printed and page 1 is skipped.
    script_.ChoosePrinter({PathOf("range.pdf"), 100, 2, 3});
    ASSERT_TRUE(printer.Print(nullptr, printout, true));
    EXPECT_EQ(printout.printed, (std::vector<int>{2, 3}));

    // Reports no page numbers at all. The page is still printed, because HasPage is inherited and
    // accepts page 1.
    class TOnePage : public TColourPrintout {
    public:
        TOnePage() : TColourPrintout(1) {}
        void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) override {
            minPage = maxPage = selFromPage = selToPage = 0;
        }
    } single;
    script_.ChoosePrinter({PathOf("single.pdf"), 100, 0, 0});
    ASSERT_TRUE(printer.Print(nullptr, single, true));
    // The script keeps both dialogs of this test, and the last one belongs to the single page.
    EXPECT_NE(script_.Asked().back().style & PD_NOPAGENUMS, 0u);
    EXPECT_EQ(single.printed, std::vector<int>{1});
}

TEST_F(OwlPrinting, APrintSetupWithoutAFileFailsAndIsReported) {
    TRecordingPrinter printer;
    TColourPrintout printout(1);
    // Without the dialog nobody names a file. Unlike a cancelled dialog, this counts as an error
    // and is reported.
    EXPECT_FALSE(printer.Print(nullptr, printout, false));
    EXPECT_EQ(printer.reported, std::vector<int>{SP_ERROR});
}

TEST_F(OwlPrinting, APreviewPageShowsItsPageScaledIntoItsWindow) {
    TWindow parent(static_cast<TWindow*>(nullptr), u"Preview");
    parent.Attr = {WS_POPUP | WS_VISIBLE, 0, 10, 10, 300, 300};
    TPrinter printer;
    TPrintDC printerDC(printer.GetSetup().GetSetup());
    TColourPrintout printout(1);
    // The page's size in the printer's pixels is what the preview scales down to its window.
    const TSize extent(printerDC.GetDeviceCaps(HORZRES), printerDC.GetDeviceCaps(VERTRES));
    auto* page = new TPreviewPage(&parent, printout, printerDC, extent, 1);
    page->Attr = {WS_CHILD | WS_VISIBLE, 0, 20, 20, 100, 140};
    // Page 0 fails HasPage, so this window must stay white and add nothing to the printed list.
    auto* missing = new TPreviewPage(&parent, printout, printerDC, extent, 0);
    missing->Attr = {WS_CHILD | WS_VISIBLE, 0, 150, 20, 100, 140};
    ASSERT_TRUE(parent.Create());
    // The pages are drawn when their paint messages arrive, so those must be handled before any
    // pixel is read.
    mvmessagepump::PumpPending();
    EXPECT_EQ(printout.printed, std::vector<int>{1});
    // The point is the middle of the 100 by 140 window, which the scaled page has to cover.
    EXPECT_EQ(mvReadWindowPixel(page->GetHandle(), {50, 70}), PageColours[0]);
    EXPECT_EQ(mvReadWindowPixel(missing->GetHandle(), {50, 70}), RGB(255, 255, 255)) << "no page 0";
    EXPECT_EQ(printout.GetPrintDC(), nullptr) << "the printout keeps no preview context";
}

} // namespace
