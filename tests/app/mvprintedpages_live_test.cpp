// What a teacher prints, reached with real clicks: a 3D page printed to a
// PDF file through GTK's print dialog, and previewed, fills the printable
// width as every other page does; a selected text box prints without its
// handle.
#include "mvlivecommands.h"
#include "objects2d/calculus/mvtextbox.h"
#include "platform/owl/TClientDC.h"
#include "support/mvprintdialoghand.h"
#include "support/mvrasterizedpdf.h"
#include "ui/TApxPreviewWin.h"
#include "ui/mvprinter.h"

namespace {

// Sheets are rasterised at this resolution.
constexpr int SheetDpi = 60;
// The 3D page's background (black) against the white sheet.
constexpr BYTE Dark = 40;
constexpr LONG CmTextBox = 2107;
constexpr int TextBoxTextId = 7240;

bool IsDark(COLORREF colour) {
    return GetRValue(colour) < Dark && GetGValue(colour) < Dark && GetBValue(colour) < Dark;
}

// The columns from the leftmost to the rightmost dark pixel of a picture
// (0 wide when it has none).
struct TDarkSpan {
    int left = 0;
    int right = -1;
    int Width() const { return right - left + 1; }
};

TDarkSpan DarkColumns(int width, int height, const std::function<COLORREF(int, int)>& pixel) {
    TDarkSpan span{width, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (IsDark(pixel(x, y))) {
                span.left = std::min(span.left, x);
                span.right = std::max(span.right, x);
            }
        }
    }
    return span.right < 0 ? TDarkSpan{} : span;
}

// The print preview that shows now; null while there is none.
TApxPreviewWin* ShownPreview() {
    for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        auto* preview = dynamic_cast<TApxPreviewWin*>(TWindow::GetWindowPtr(window));
        if (preview != nullptr && IsWindowVisible(window) && preview->GetPage1() != nullptr) {
            return preview;
        }
    }
    return nullptr;
}

class LivePrintedPages : public LiveCommands {
protected:
    // File > Print, answered in GTK's print dialog: the active page printed
    // to the PDF file, rasterised.
    std::optional<mvrasterizedpdf> PrintToPdf(const std::filesystem::path& pdf) {
        application_->GetPrinter().GetSetup().SetSetup(mvPrintToPdfSetup(pdf.string(), 150));
        mvprintdialoghand print;
        if (!Hand(FromMenu(FileMenuId, TMVantaMDIClient::CmPrintId)) ||
            !PumpUntil([&] { return print.Finished() && std::filesystem::exists(pdf); })) {
            ADD_FAILURE() << "the page was not printed";
            return std::nullopt;
        }
        return mvrasterizedpdf::Rasterize(pdf, SheetDpi);
    }
    // The printable area's width on a rasterised sheet, in its pixels.
    double PrintableWidth(const mvrasterizedpdf& sheet) {
        mvprinter& printer = application_->GetPrinter();
        return sheet.InPixels(static_cast<double>(printer.GetPageSize().cx) / printer.GetResolution().cx);
    }

    const mvtestfolder folder_;
};

TEST_F(LivePrintedPages, PagesPrintWholeAndWithoutHandles) {
    // A 3D page with a surface, printed: the picture (its black background)
    // spans the printable width, centred, as the printed 2D pages do.
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNewDirectX3dGraphPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIDirectX3dGraphChild>() != nullptr; }));
    auto* space = ActivePage<TMVantaMDIDirectX3dGraphChild>();
    ASSERT_TRUE(Hand(EnterEquationFrom(Graph3dBar, u"z=sin(x)*cos(y)")));
    ASSERT_TRUE(PumpUntil([&] { return space->GetScene().equations.GetInstance()->GetCount() == 1; }));
    {
        const auto sheet = PrintToPdf(folder_ / "space.pdf");
        ASSERT_TRUE(sheet.has_value());
        const TDarkSpan picture =
            DarkColumns(sheet->Width(), sheet->Height(), [&](int x, int y) { return sheet->Pixel(x, y); });
        const double printable = PrintableWidth(*sheet);
        EXPECT_GE(picture.Width(), printable * 0.8)
            << "the picture is " << picture.Width() << " of the printable " << printable << " pixels";
        EXPECT_LE(picture.Width(), printable + 2) << "within the printable area";
        EXPECT_NEAR(picture.left, sheet->Width() - 1 - picture.right, 3) << "centred";
    }

    // Its print preview shows the same: the picture fills the width of the
    // preview's sheet within its margins. Close ends the preview.
    {
        TDarkSpan shown;
        double printable = 0;
        const auto measure = [&] {
            TApxPreviewWin* preview = ShownPreview();
            if (preview == nullptr) {
                return false;
            }
            const HWND page = preview->GetPage1()->GetHandle();
            const TRect client = preview->GetPage1()->GetClientRect();
            TPrintDC printer(application_->GetPrinter().GetSetup().GetSetup());
            printable = static_cast<double>(preview->GetPrinterPageSize().cx) * client.Width() /
                        printer.GetDeviceCaps(PHYSICALWIDTH);
            shown = DarkColumns(client.Width(), 1, [&](int x, int) {
                return mvReadWindowPixel(page, {x, client.Height() / 2});
            });
            return shown.Width() > 0;
        };
        const auto closeButton = [] {
            TApxPreviewWin* preview = ShownPreview();
            return preview != nullptr ? preview->GetToolBar()->GetHandle() : nullptr;
        };
        ASSERT_TRUE(
            Hand(Join(FromMenu(FileMenuId, TMVantaMDIClient::CmPrintPreviewId),
                      std::vector<mvstep>{
                          Shows("the preview's picture", measure),
                          {"a click on Close",
                           [&] {
                               TApxPreviewWin* preview = ShownPreview();
                               if (preview == nullptr) {
                                   return false;
                               }
                               const TRect bounds =
                                   preview->GetToolBar()->GadgetWithId(TApxPreviewWin::CmClose)->GetBounds();
                               ClickAt(closeButton(),
                                       {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
                               return true;
                           },
                           [] { return ShownPreview() == nullptr; }}})));
        EXPECT_GE(shown.Width(), printable * 0.8)
            << "the preview's picture is " << shown.Width() << " of the printable " << printable << " pixels";
    }

    // A text box on a 2D page, from its toolbar, selected with a click:
    // the page shows its yellow anchor handle, the printed sheet does not.
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNew2dGraphPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIGraphChild>() != nullptr; }));
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    mvgraphaxis& scene = graph->GetScene();
    const std::u16string editTextBox = u"Edit Text Box";
    ASSERT_TRUE(Hand(Join(
        std::vector<mvstep>{ClickDocked(
            GraphBar, CmTextBox, [&] { return mvlivehand::ActiveDialog(editTextBox) != nullptr; }, true)},
        TypeInto(editTextBox, TextBoxTextId, u"Note"), std::vector<mvstep>{PressOk(editTextBox)})));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.textBoxes) == 1; }));
    auto* box = dynamic_cast<mvtextbox*>(scene.textBoxes.GetInstance()->GetAt(0));
    ASSERT_NE(box, nullptr);
    TRect place = box->GetRect();
    {
        TClientDC dc(graph->GetHandle());
        dc.LPtoDP(place);
    }
    ClickAt(graph->GetHandle(), {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return box->IsSelected() != 0; })) << "the box is selected";
    // The handle stands on the box's anchor, at its edge.
    const auto yellowOnScreen = [&] {
        for (LONG y = place.top - 10; y <= place.bottom + 10; ++y) {
            for (LONG x = place.left - 10; x <= place.right + 10; ++x) {
                if (mvReadWindowPixel(graph->GetHandle(), {x, y}) == RGB(255, 255, 0)) {
                    return true;
                }
            }
        }
        return false;
    };
    ASSERT_TRUE(PumpUntil(yellowOnScreen)) << "the page shows the handle";
    const auto sheet = PrintToPdf(folder_ / "note.pdf");
    ASSERT_TRUE(sheet.has_value());
    int yellow = 0;
    int ink = 0;
    for (int y = 0; y < sheet->Height(); ++y) {
        for (int x = 0; x < sheet->Width(); ++x) {
            const COLORREF pixel = sheet->Pixel(x, y);
            yellow += GetRValue(pixel) > 200 && GetGValue(pixel) > 200 && GetBValue(pixel) < 80 ? 1 : 0;
            ink += GetRValue(pixel) < 200 || GetGValue(pixel) < 200 || GetBValue(pixel) < 200 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 50) << "the page is printed";
    EXPECT_EQ(yellow, 0) << "no handle on the sheet";
}

} // namespace
