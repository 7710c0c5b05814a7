// Printing on the GTK display of an X server of the test's own (Xvfb),
// driven as a user would: clicks given through the X server's test
// extension choose landscape in GTK's page-setup dialog and print in GTK's
// print dialog, and the job writes the file chosen; the print preview shows
// the page on the screen and answers clicks on its tool bar.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mvprintingtesting.h"
#include "platform/display/gtk_testing.h"
#include "platform/owl/TApplication.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/unicode.h"
#include "support/mvrasterizedpdf.h"
#include "ui/TApxPreviewWin.h"
#include "ui/mvprinter.h"

// X's own headers last: they define macros (None, Bool, Status) our headers must not see.
#include "mvtestpaths.h"
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace {

constexpr COLORREF Red = TSourceWindow::Colour;
constexpr COLORREF White = RGB(255, 255, 255);

Display* Server() {
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

// A press and release of the first button at a point of the screen.
void ClickAt(int x, int y) {
    XTestFakeMotionEvent(Server(), -1, x, y, CurrentTime);
    XTestFakeButtonEvent(Server(), 1, True, CurrentTime);
    XTestFakeButtonEvent(Server(), 1, False, CurrentTime);
    XFlush(Server());
}

void ClickWidget(GtkWidget* widget) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(widget, top, gtk_widget_get_allocated_width(widget) / 2,
                                     gtk_widget_get_allocated_height(widget) / 2, &x, &y);
    gint left = 0;
    gint upper = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &left, &upper);
    ClickAt(left + x, upper + y);
}

// The dialog of the type that the X server shows; null while there is none.
GtkWidget* ShownDialog(GType type) {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr && found == nullptr; at = at->next) {
        auto* window = GTK_WIDGET(at->data);
        GdkWindow* shown = gtk_widget_get_window(window);
        if (G_TYPE_CHECK_INSTANCE_TYPE(window, type) && shown != nullptr && gdk_window_is_viewable(shown)) {
            found = window;
        }
    }
    g_list_free(windows);
    return found;
}

GtkWidget* OkButtonOf(GtkWidget* dialog) {
    return dialog != nullptr ? gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK)
                             : nullptr;
}

// Whether the widget is, or holds, a label that reads text.
bool HasLabel(GtkWidget* widget, const char* text) {
    if (GTK_IS_LABEL(widget)) {
        return g_strcmp0(gtk_label_get_text(GTK_LABEL(widget)), text) == 0;
    }
    bool found = false;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* at = children; at != nullptr && !found; at = at->next) {
            found = HasLabel(GTK_WIDGET(at->data), text);
        }
        g_list_free(children);
    }
    return found;
}

// The radio button within the widget whose label reads text; null when none.
GtkWidget* RadioLabelled(GtkWidget* widget, const char* text) {
    if (GTK_IS_RADIO_BUTTON(widget)) {
        return HasLabel(widget, text) ? widget : nullptr;
    }
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* at = children; at != nullptr && found == nullptr; at = at->next) {
            found = RadioLabelled(GTK_WIDGET(at->data), text);
        }
        g_list_free(children);
    }
    return found;
}

// Clicks GTK widgets one after another, each once it shows and can be
// clicked, while a dialog runs its own loop. A dialog still open after the
// patience is cancelled, so that a failing test ends.
class mvgtkclicks {
public:
    using mvtarget = std::function<GtkWidget*()>;

    explicit mvgtkclicks(std::vector<mvtarget> targets)
        : targets_(std::move(targets)), deadline_(std::chrono::steady_clock::now() + Patience),
          source_(g_timeout_add(100, Tick, this)) {}
    ~mvgtkclicks() { g_source_remove(source_); }
    mvgtkclicks(const mvgtkclicks&) = delete;
    mvgtkclicks& operator=(const mvgtkclicks&) = delete;

    size_t Clicked() const { return next_; }

private:
    static constexpr auto Patience = mvxvfb::Patience;

    static gboolean Tick(gpointer data) {
        auto* self = static_cast<mvgtkclicks*>(data);
        if (self->next_ < self->targets_.size()) {
            GtkWidget* widget = self->targets_[self->next_]();
            if (widget != nullptr && gtk_widget_is_drawable(widget) && gtk_widget_is_sensitive(widget)) {
                ClickWidget(widget);
                ++self->next_;
            }
        }
        if (std::chrono::steady_clock::now() > self->deadline_) {
            for (GType type : {GTK_TYPE_PRINT_UNIX_DIALOG, GTK_TYPE_PAGE_SETUP_UNIX_DIALOG}) {
                if (GtkWidget* dialog = ShownDialog(type)) {
                    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
                }
            }
        }
        return G_SOURCE_CONTINUE;
    }

    std::vector<mvtarget> targets_;
    size_t next_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    guint source_;
};

// The program's printer, keeping a failure's code instead of showing it.
class TQuietPrinter : public mvprinter {
public:
    void ReportError(TWindow*, TPrintout&) override { reported = GetError(); }
    int reported = 0;
};

class LivePrinting : public mvgtkdisplaytest {
protected:
    static void SetUpTestSuite() {
        mvgtkdisplaytest::SetUpTestSuite();
        if (mvxvfb::Installed() && failure_.empty()) {
            // Only GTK's own file printer: without a print server or its
            // discovery on the bus, the other back ends keep the print
            // dialog looking for printers for a minute.
            g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        }
    }

    // Runs the message loop and GTK until the condition holds (at most ten seconds).
    static bool PumpUntil(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            mvmessagepump::PumpPending();
            GetDisplay().WaitForEvents(10);
        }
        return true;
    }

    // The X window that shows a top-level window's client area, once the server shows it.
    GdkWindow* Shown(HWND window) {
        auto* area = static_cast<GtkWidget*>(display_->DrawingAreaOf(window));
        const bool shown = area != nullptr && PumpUntil([&] {
                               GdkWindow* on = gtk_widget_get_window(area);
                               return on != nullptr && gdk_window_is_viewable(on);
                           });
        return shown ? gtk_widget_get_window(area) : nullptr;
    }

    // The colour the X server shows at a client point of a window under the top-level one.
    static COLORREF ScreenPixel(GdkWindow* area, HWND topLevel, HWND window, POINT at) {
        MapWindowPoints(window, topLevel, &at, 1);
        GdkPixbuf* pixels = gdk_pixbuf_get_from_window(area, at.x, at.y, 1, 1);
        if (pixels == nullptr) {
            return CLR_INVALID;
        }
        const guchar* bytes = gdk_pixbuf_get_pixels(pixels);
        const COLORREF color = RGB(bytes[0], bytes[1], bytes[2]);
        g_object_unref(pixels);
        return color;
    }

    // A click through the X server at a client point of a window under the top-level one.
    static void Click(GdkWindow* area, HWND topLevel, HWND window, POINT at) {
        MapWindowPoints(window, topLevel, &at, 1);
        gint left = 0;
        gint upper = 0;
        gdk_window_get_origin(area, &left, &upper);
        ClickAt(left + at.x, upper + at.y);
    }

    const mvscopedlocale english_{0x0409};
};

TEST_F(LivePrinting, ClicksInGtksDialogsChooseLandscapeAndPrintThePageToTheFile) {
    TSourceWindow page(400, 300);
    ASSERT_TRUE(page.Create());
    page.ShowWindow(SW_HIDE); // printed, not shown: it covers nothing the clicks aim at
    const std::string folder = std::string(MV_BINARY_DIR) + "/live-print";
    g_mkdir_with_parents(folder.c_str(), 0755);
    const std::string path = folder + "/page.pdf";
    std::remove(path.c_str());
    TQuietPrinter printer;
    // Portrait A5 to start with.
    printer.GetSetup().SetSetup(mvGtkPrintToFile(path));

    {
        const mvgtkclicks user({[] {
                                    GtkWidget* dialog = ShownDialog(GTK_TYPE_PAGE_SETUP_UNIX_DIALOG);
                                    return dialog != nullptr ? RadioLabelled(dialog, "Landscape") : nullptr;
                                },
                                [] { return OkButtonOf(ShownDialog(GTK_TYPE_PAGE_SETUP_UNIX_DIALOG)); }});
        printer.Setup(nullptr);
        EXPECT_EQ(user.Clicked(), 2u) << "Landscape, then Apply";
    }
    EXPECT_EQ(printer.GetSetup().GetSetup().orientation, DMORIENT_LANDSCAPE);
    EXPECT_GT(printer.GetPageSize().cx, printer.GetPageSize().cy);

    TApxPrintout printout(&printer, u"Live page", &page, true);
    {
        // Print once the dialog has found the printer the setup names.
        const mvgtkclicks user({[] {
            GtkWidget* dialog = ShownDialog(GTK_TYPE_PRINT_UNIX_DIALOG);
            return dialog != nullptr && gtk_print_unix_dialog_get_selected_printer(
                                            GTK_PRINT_UNIX_DIALOG(dialog)) != nullptr
                       ? OkButtonOf(dialog)
                       : nullptr;
        }});
        EXPECT_TRUE(printer.Print(nullptr, printout, true));
        EXPECT_EQ(user.Clicked(), 1u) << "Print";
    }
    EXPECT_EQ(printer.reported, 0);
    EXPECT_EQ(printer.GetSetup().GetSetup().port, Utf8ToUtf16(path));

    const auto sheet = mvrasterizedpdf::Rasterize(path, 20);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_GT(sheet->Width(), sheet->Height()) << "a landscape sheet";
    EXPECT_TRUE(sheet->ColourNear(sheet->Width() / 2, sheet->Height() / 2, Red, 0)) << "the page, centred";
    EXPECT_TRUE(sheet->ColourNear(0, 0, White, 0)) << "the margin stays white";
}

TEST_F(LivePrinting, ThePreviewShowsThePageAndAnswersClicksOnItsToolBar) {
    TApplication application(u"Live preview");
    TSourceWindow page(400, 300);
    ASSERT_TRUE(page.Create());
    page.ShowWindow(SW_HIDE); // printed, not shown: it covers nothing the clicks aim at
    mvprinter printer;
    printer.GetSetup().SetSetup(mvprinterdevice::Default());
    auto preview = NewPreview(printer, page);
    ASSERT_TRUE(preview->Create());
    preview->ShowWindow(SW_SHOW);
    const HWND frame = preview->GetHandle();
    GdkWindow* area = Shown(frame);
    ASSERT_NE(area, nullptr) << "the X server shows the preview";

    // The first page shows the printed page: red in its middle.
    const HWND first = preview->GetPage1()->GetHandle();
    const TRect shown = preview->GetPage1()->GetClientRect();
    const POINT middle{shown.Width() / 2, shown.Height() / 2};
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(area, frame, first, middle) == Red; }));

    // Two Pages, clicked: page 0 shows blank beside page 1.
    const HWND bar = preview->GetToolBar()->GetHandle();
    const auto middleOf = [&](int id) {
        const TRect bounds = preview->GetToolBar()->GadgetWithId(id)->GetBounds();
        return POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    };
    Click(area, frame, bar, middleOf(TApxPreviewWin::CmTwoPages));
    ASSERT_TRUE(PumpUntil([&] { return preview->GetPage2() != nullptr; })) << "two pages";
    EXPECT_EQ(preview->GetPage2()->GetPageNumber(), 0);
    const HWND second = preview->GetPage2()->GetHandle();
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(area, frame, second, {20, 20}) == White; }));

    // Close, clicked, ends the modal run with 2.
    Click(area, frame, bar, middleOf(TApxPreviewWin::CmClose));
    const guint patience = g_timeout_add_seconds(
        30,
        [](gpointer data) {
            static_cast<TApplication*>(data)->EndModal(-1);
            return G_SOURCE_REMOVE;
        },
        &application);
    const int ended = application.BeginModal(nullptr);
    if (ended != -1) {
        g_source_remove(patience);
    }
    EXPECT_EQ(ended, TApxPreviewWin::PreviewEnded);
}

} // namespace
