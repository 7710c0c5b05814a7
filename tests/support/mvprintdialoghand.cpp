/*
 * Presses Print in GTK's print dialog from a timer, which keeps firing while the dialog runs the
 * main loop. Each tick looks for the dialog and moves the state on: waiting until the button can
 * be used, clicked after the press, answered once the dialog has gone, or failed past the
 * deadline. The printer back ends are narrowed for the object's lifetime and put back at its end.
 */
#include "support/mvprintdialoghand.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include "platform/display/gtk_testing.h"
#include "platform/display/xvfb_testing.h"

namespace {

// A click not answered by then is given again.
constexpr auto RetryAfter = std::chrono::seconds(5);

GtkWidget* ShownPrintDialog() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr && found == nullptr; at = at->next) {
        auto* window = GTK_WIDGET(at->data);
        GdkWindow* shown = gtk_widget_get_window(window);
        // A dialog without a GdkWindow is not realized yet, so that is tested before asking
        // whether it is viewable.
        if (GTK_IS_PRINT_UNIX_DIALOG(window) && shown != nullptr && gdk_window_is_viewable(shown)) {
            found = window;
        }
    }
    // Frees the list alone; the windows in it belong to GTK.
    g_list_free(windows);
    return found;
}

} // namespace

mvprinterdevice mvPrintToPdfSetup(const std::string& path, short dotsPerInch) {
    mvprinterdevice setup = mvGtkPrintToFile(path);
    setup.printQuality = dotsPerInch;
    setup.yResolution = dotsPerInch;
    return setup;
}

// The patience runs from construction, not from the moment the dialog appears.
mvprintdialoghand::mvprintdialoghand()
    : deadline_(std::chrono::steady_clock::now() + mvxvfb::Patience),
      source_(g_timeout_add(100, &Tick, this)) {
    GtkSettings* settings = gtk_settings_get_default();
    // The string read is a copy owned by this object, which the destructor sets back and then
    // frees.
    g_object_get(settings, "gtk-print-backends", &backends_, nullptr);
    g_object_set(settings, "gtk-print-backends", "file", nullptr);
}

mvprintdialoghand::~mvprintdialoghand() {
    // The timer holds a bare pointer to this object, so it has to go before the object does.
    g_source_remove(source_);
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", backends_, nullptr);
    g_free(backends_);
}

int mvprintdialoghand::Tick(void* self) {
    static_cast<mvprintdialoghand*>(self)->Run();
    // Keeps the source alive even in an end state, so its id is still valid when the destructor
    // removes it.
    return G_SOURCE_CONTINUE;
}

void mvprintdialoghand::Run() {
    if (state_ == answered || state_ == failed) {
        return;
    }
    GtkWidget* dialog = ShownPrintDialog();
    if (dialog == nullptr) {
        // A missing dialog counts as answered only after a click; before that it has simply not
        // opened yet.
        state_ = state_ == clicked ? answered : state_;
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now > deadline_) {
        ADD_FAILURE() << "GTK's print dialog did not print";
        // Set before the cancel, so the dialog's closing is not taken for an answer.
        state_ = failed;
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return;
    }
    GtkWidget* print = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    const bool ready = print != nullptr && printer != nullptr && gtk_printer_is_virtual(printer) &&
                       gtk_widget_is_drawable(print) && gtk_widget_is_sensitive(print);
    // A click at 2 s is repeated no earlier than 7 s, and only if the dialog is still open and
    // ready.
    if (!ready || (state_ == clicked && now - clickedAt_ < RetryAfter)) {
        return;
    }
    int x = 0;
    int y = 0;
    // The button's middle in dialog coordinates; adding the window's origin gives the screen
    // position the pointer needs.
    gtk_widget_translate_coordinates(print, dialog, gtk_widget_get_allocated_width(print) / 2,
                                     gtk_widget_get_allocated_height(print) / 2, &x, &y);
    gint left = 0;
    gint top = 0;
    gdk_window_get_origin(gtk_widget_get_window(dialog), &left, &top);
    mvxdotool("mousemove --sync " + std::to_string(left + x) + " " + std::to_string(top + y) + " click 1");
    state_ = clicked;
    clickedAt_ = now;
}
