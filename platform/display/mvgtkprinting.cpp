/*
 * Converts between a mvprinterdevice and GTK's print settings and page setup, shows the print and
 * page setup dialogs, and runs print jobs. SetupOf packs GTK's objects into a setup together with
 * their full text; SettingsOf and PageSetupOf unpack that text and lay the setup's own fields over
 * it. The dialogs pass through both directions, in with the current setup and out with the chosen
 * one. Run hands the unpacked objects to a print operation and turns the GLib loop while signal
 * handlers record progress in an mvjob, which CodeOf finally translates into a spooler code.
 */
#include "platform/display/mvgtkprinting.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/win/unicode.h"

namespace mvgtkprinting {

namespace {

// GTK's names of the papers that have a DMPAPER_ code.
struct mvgtkpaper {
    short code;
    const char* name;
};
constexpr mvgtkpaper Papers[] = {
    {DMPAPER_LETTER, GTK_PAPER_NAME_LETTER}, {DMPAPER_LEGAL, GTK_PAPER_NAME_LEGAL},
    {DMPAPER_A3, GTK_PAPER_NAME_A3},         {DMPAPER_A4, GTK_PAPER_NAME_A4},
    {DMPAPER_A5, GTK_PAPER_NAME_A5},
};

// What the dialog offers and the print operation then does itself.
constexpr GtkPrintCapabilities Capabilities = static_cast<GtkPrintCapabilities>(
    GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE |
    GTK_PRINT_CAPABILITY_REVERSE | GTK_PRINT_CAPABILITY_SCALE | GTK_PRINT_CAPABILITY_GENERATE_PDF |
    GTK_PRINT_CAPABILITY_GENERATE_PS | GTK_PRINT_CAPABILITY_NUMBER_UP |
    GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT);

template <typename Object> class mvgobject {
public:
    // Takes over the reference it is given and adds none, so it may hold just objects the caller
    // owns; what a dialog lends out must stay unwrapped. Null is allowed.
    explicit mvgobject(Object* object) : object_(object) {}
    ~mvgobject() {
        if (object_ != nullptr) {
            g_object_unref(object_);
        }
    }
    mvgobject(const mvgobject&) = delete;
    mvgobject& operator=(const mvgobject&) = delete;
    Object* Get() const { return object_; }

private:
    Object* object_;
};

// A key file holding GTK's settings and page setup (GTK's own groups).
std::string SettingsText(GtkPrintSettings* settings, GtkPageSetup* pageSetup) {
    GKeyFile* file = g_key_file_new();
    // The null group names select GTK's default groups, which differ for settings and page setup,
    // so that both fit into one file.
    gtk_print_settings_to_key_file(settings, file, nullptr);
    gtk_page_setup_to_key_file(pageSetup, file, nullptr);
    gsize length = 0;
    gchar* data = g_key_file_to_data(file, &length, nullptr);
    std::string text(data != nullptr ? data : "", data != nullptr ? length : 0);
    g_free(data);
    g_key_file_free(file);
    return text;
}

// The key file of a setup's extra bytes; null when it has none or they are not one.
GKeyFile* SettingsFile(const mvprinterdevice& setup) {
    if (setup.settings.empty()) {
        return nullptr;
    }
    GKeyFile* file = g_key_file_new();
    if (!g_key_file_load_from_data(file, setup.settings.data(), setup.settings.size(), G_KEY_FILE_NONE,
                                   nullptr)) {
        g_key_file_free(file);
        return nullptr;
    }
    return file;
}

// The DMRES_ codes are negative, which lets SettingsOf tell them from a resolution in dots per
// inch. QualityOf is the reverse for the four qualities named by GTK.
short QualityCode(GtkPrintQuality quality) {
    switch (quality) {
    case GTK_PRINT_QUALITY_DRAFT:
        return DMRES_DRAFT;
    case GTK_PRINT_QUALITY_LOW:
        return DMRES_LOW;
    case GTK_PRINT_QUALITY_NORMAL:
        return DMRES_MEDIUM;
    default:
        return DMRES_HIGH;
    }
}

GtkPrintQuality QualityOf(short code) {
    switch (code) {
    case DMRES_DRAFT:
        return GTK_PRINT_QUALITY_DRAFT;
    case DMRES_LOW:
        return GTK_PRINT_QUALITY_LOW;
    case DMRES_MEDIUM:
        return GTK_PRINT_QUALITY_NORMAL;
    default:
        return GTK_PRINT_QUALITY_HIGH;
    }
}

// GTK's paper for a setup: its named paper when it has a code, else one of its size.
GtkPaperSize* PaperOf(const mvprinterdevice& setup) {
    for (const mvgtkpaper& paper : Papers) {
        if (paper.code == setup.paperSize) {
            return gtk_paper_size_new(paper.name);
        }
    }
    // The setup measures paper in tenths of a millimetre: 2100 is 210.0 mm. The caller frees the
    // paper.
    return gtk_paper_size_new_custom("custom", "Custom", setup.paperWidth / 10.0, setup.paperLength / 10.0,
                                     GTK_UNIT_MM);
}

bool SameSize(GtkPaperSize* paper, const mvprinterdevice& setup) {
    // Compares in whole tenths of a millimetre, rounded as SetupOf rounds them, because GTK's
    // sizes are floating point: Letter's 215.9 mm is 2159 on both sides.
    return std::lround(gtk_paper_size_get_width(paper, GTK_UNIT_MM) * 10) == setup.paperWidth &&
           std::lround(gtk_paper_size_get_height(paper, GTK_UNIT_MM) * 10) == setup.paperLength;
}

LONG Hundredths(double millimetres) {
    return static_cast<LONG>(std::lround(millimetres * 100));
}

// A local file's path of a file URI; the URI itself otherwise.
std::u16string PathOfUri(const char* uri) {
    if (uri == nullptr) {
        return {};
    }
    gchar* path = g_filename_from_uri(uri, nullptr, nullptr);
    std::u16string result = Utf8ToUtf16(path != nullptr ? path : uri);
    g_free(path);
    return result;
}

// A job while it runs: it has started once the print system found the
// printer and asks for pages; it is done when GTK says so.
struct mvjob {
    const mvprintpagefunction* drawPage;
    int failure = 0;
    bool started = false;
    bool done = false;
    bool lookupOver = false;
    GtkPrintOperationResult result = GTK_PRINT_OPERATION_RESULT_ERROR;
};

unsigned& LookupMilliseconds() {
    static unsigned milliseconds = mvgtkprintjob::DefaultLookupMilliseconds;
    return milliseconds;
}

void BeginPrint(GtkPrintOperation*, GtkPrintContext*, gpointer data) {
    static_cast<mvjob*>(data)->started = true;
}

void Done(GtkPrintOperation*, GtkPrintOperationResult result, gpointer data) {
    auto* job = static_cast<mvjob*>(data);
    job->done = true;
    job->result = result;
}

gboolean EndLookup(gpointer data) {
    static_cast<mvjob*>(data)->lookupOver = true;
    // The timer removes itself here, which is why Run removes it only while lookupOver is unset.
    return G_SOURCE_REMOVE;
}

// The spooler's code for what GTK reported.
int CodeOf(const mvjob& job, GtkPrintOperation* operation) {
    if (!job.done) {
        return SP_ERROR;
    }
    switch (job.result) {
    case GTK_PRINT_OPERATION_RESULT_ERROR: {
        GError* error = nullptr;
        gtk_print_operation_get_error(operation, &error);
        const bool memory =
            error != nullptr && error->domain == GTK_PRINT_ERROR && error->code == GTK_PRINT_ERROR_NOMEM;
        g_clear_error(&error);
        return memory ? SP_OUTOFMEMORY : SP_ERROR;
    }
    case GTK_PRINT_OPERATION_RESULT_CANCEL:
        // GTK also reports a printer the print system says it lacks as a
        // cancel, before the job starts; only the job itself cancels here.
        if (job.failure != 0) {
            // DrawPage cancelled the operation itself; the code drawPage returned goes back to the
            // caller.
            return job.failure;
        }
        return job.started ? SP_USERABORT : SP_ERROR;
    default:
        return 1;
    }
}

void DrawPage(GtkPrintOperation* operation, GtkPrintContext* context, gint page, gpointer data) {
    auto* job = static_cast<mvjob*>(data);
    // Keeps a page that GTK still asks for after the cancel from being drawn, and the first
    // failure from being overwritten.
    if (job->failure != 0) {
        return;
    }
    // GTK counts pages from 0 and drawPage from 1. A negative result ends the job; 0 and above let
    // it go on.
    const int result = (*job->drawPage)(page + 1, gtk_print_context_get_cairo_context(context));
    if (result < 0) {
        job->failure = result;
        gtk_print_operation_cancel(operation);
    }
}

} // namespace

// Condenses GTK's objects into a setup and adds their whole text as a key file, from which
// SettingsOf and PageSetupOf restore what the setup has no field for. Takes no ownership; both
// names may be null and then count as empty.
mvprinterdevice SetupOf(const char* printerName, const char* location, bool fileOutput,
                        GtkPrintSettings* settings, GtkPageSetup* pageSetup) {
    mvprinterdevice setup;
    setup.driver = fileOutput ? std::u16string(mvprinterdevice::FileDriver) : std::u16string(Driver);
    setup.device = Utf8ToUtf16(printerName != nullptr ? printerName : "");
    const char* outputUri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    setup.port = fileOutput ? PathOfUri(outputUri) : Utf8ToUtf16(location != nullptr ? location : "");
    GtkPaperSize* paper = gtk_page_setup_get_paper_size(pageSetup);
    // The paper's size doesn't depend on the orientation: A4 is 2100 by 2970 in landscape too.
    setup.paperWidth = static_cast<int>(std::lround(gtk_paper_size_get_width(paper, GTK_UNIT_MM) * 10));
    setup.paperLength = static_cast<int>(std::lround(gtk_paper_size_get_height(paper, GTK_UNIT_MM) * 10));
    setup.paperSize = mvprinterdevice::PaperCodeOf(setup.paperWidth, setup.paperLength);
    const GtkPageOrientation orientation = gtk_page_setup_get_orientation(pageSetup);
    const bool landscape = orientation == GTK_PAGE_ORIENTATION_LANDSCAPE ||
                           orientation == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
    setup.orientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    setup.margins = {Hundredths(gtk_page_setup_get_left_margin(pageSetup, GTK_UNIT_MM)),
                     Hundredths(gtk_page_setup_get_top_margin(pageSetup, GTK_UNIT_MM)),
                     Hundredths(gtk_page_setup_get_right_margin(pageSetup, GTK_UNIT_MM)),
                     Hundredths(gtk_page_setup_get_bottom_margin(pageSetup, GTK_UNIT_MM))};
    const int resolution = gtk_print_settings_get_resolution(settings);
    setup.yResolution = static_cast<short>(
        std::clamp(resolution > 0 ? resolution : mvprinterdevice::DefaultResolution,
                   mvprinterdevice::MinimumResolution, mvprinterdevice::MaximumResolution));
    setup.printQuality = QualityCode(gtk_print_settings_get_quality(settings));
    setup.copies = static_cast<short>(std::clamp(gtk_print_settings_get_n_copies(settings), 1, 999));
    setup.settings = SettingsText(settings, pageSetup);
    return setup;
}

// Starts from the stored key file, or from empty settings when there is none, and then writes the
// setup's own fields over it, so a field changed since SetupOf wins. The caller owns the result.
GtkPrintSettings* SettingsOf(const mvprinterdevice& setup) {
    GKeyFile* file = SettingsFile(setup);
    GtkPrintSettings* settings =
        file != nullptr ? gtk_print_settings_new_from_key_file(file, nullptr, nullptr) : nullptr;
    if (file != nullptr) {
        g_key_file_free(file);
    }
    if (settings == nullptr) {
        settings = gtk_print_settings_new();
    }
    if (!setup.device.empty()) {
        gtk_print_settings_set_printer(settings, Utf16ToUtf8(setup.device).c_str());
    }
    // As in DEVMODE, a positive value is a resolution and a negative one a DMRES_ code: 600 sets
    // 600 dpi, DMRES_LOW sets low quality. Zero goes through QualityOf and ends as high.
    if (setup.printQuality > 0) {
        gtk_print_settings_set_resolution(settings, setup.printQuality);
    } else {
        gtk_print_settings_set_quality(settings, QualityOf(setup.printQuality));
    }
    gtk_print_settings_set_n_copies(settings, setup.copies);
    return settings;
}

// Works like SettingsOf, from the same key file; the caller owns the result.
GtkPageSetup* PageSetupOf(const mvprinterdevice& setup) {
    GKeyFile* file = SettingsFile(setup);
    GtkPageSetup* page = file != nullptr ? gtk_page_setup_new_from_key_file(file, nullptr, nullptr) : nullptr;
    if (file != nullptr) {
        g_key_file_free(file);
    }
    if (page == nullptr) {
        page = gtk_page_setup_new();
    }
    // A paper of the right size is kept, because the one from the key file may carry a name that
    // the setup's fields don't hold. When the size differs the setup wins.
    if (!SameSize(gtk_page_setup_get_paper_size(page), setup)) {
        GtkPaperSize* paper = PaperOf(setup);
        gtk_page_setup_set_paper_size(page, paper);
        gtk_paper_size_free(paper);
    }
    gtk_page_setup_set_orientation(page, setup.orientation == DMORIENT_LANDSCAPE
                                             ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                             : GTK_PAGE_ORIENTATION_PORTRAIT);
    // Margins are hundredths of a millimetre; dividing by 100.0 keeps the fraction, so 635 is 6.35
    // mm.
    gtk_page_setup_set_left_margin(page, setup.margins.left / 100.0, GTK_UNIT_MM);
    gtk_page_setup_set_top_margin(page, setup.margins.top / 100.0, GTK_UNIT_MM);
    gtk_page_setup_set_right_margin(page, setup.margins.right / 100.0, GTK_UNIT_MM);
    gtk_page_setup_set_bottom_margin(page, setup.margins.bottom / 100.0, GTK_UNIT_MM);
    return page;
}

// Blocks in the dialog and returns nothing when it is dismissed or no printer is selected. An
// accepted dialog is read back through SetupOf before it is destroyed.
std::optional<mvprintchoice> ChoosePrinter(void* parent, const PRINTDLGW& request,
                                           const mvprinterdevice& current) {
    const char* title = (request.Flags & PD_PRINTSETUP) != 0 ? "Print Setup" : "Print";
    GtkWidget* widget = gtk_print_unix_dialog_new(title, static_cast<GtkWindow*>(parent));
    auto* dialog = GTK_PRINT_UNIX_DIALOG(widget);
    {
        const mvgobject<GtkPrintSettings> settings(SettingsOf(current));
        const mvgobject<GtkPageSetup> page(PageSetupOf(current));
        gtk_print_unix_dialog_set_settings(dialog, settings.Get());
        gtk_print_unix_dialog_set_page_setup(dialog, page.Get());
    }
    gtk_print_unix_dialog_set_embed_page_setup(dialog, TRUE);
    gtk_print_unix_dialog_set_manual_capabilities(dialog, Capabilities);
    std::optional<mvprintchoice> choice;
    GtkPrinter* printer = nullptr;
    if (gtk_dialog_run(GTK_DIALOG(widget)) == GTK_RESPONSE_OK &&
        (printer = gtk_print_unix_dialog_get_selected_printer(dialog)) != nullptr) {
        const mvgobject<GtkPrintSettings> settings(gtk_print_unix_dialog_get_settings(dialog));
        // This page setup, like the printer, belongs to the dialog, while the settings above came
        // with a reference of their own. SetupOf has to copy what is needed before the widget
        // goes.
        GtkPageSetup* page = gtk_print_unix_dialog_get_page_setup(dialog);
        // A virtual printer counts as file output, so SetupOf takes the output path as its port.
        choice = mvprintchoice{SetupOf(gtk_printer_get_name(printer), gtk_printer_get_location(printer),
                                       gtk_printer_is_virtual(printer), settings.Get(), page)};
        choice->copies = static_cast<WORD>(choice->setup.copies);
        gint count = 0;
        GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings.Get(), &count);
        // Just the first range is taken, since a choice has one pair of pages. GTK counts from 0:
        // start 2 and end 4 become pages 3 to 5. Without a range the pair keeps its initial
        // values.
        if (gtk_print_settings_get_print_pages(settings.Get()) == GTK_PRINT_PAGES_RANGES && count > 0) {
            choice->fromPage = static_cast<WORD>(std::clamp(ranges[0].start + 1, 1, 0xFFFF));
            choice->toPage = static_cast<WORD>(std::clamp(ranges[0].end + 1, 1, 0xFFFF));
        }
        g_free(ranges);
    }
    gtk_widget_destroy(widget);
    return choice;
}

std::optional<mvprinterdevice> ChoosePageSetup(void* parent, const mvprinterdevice& current) {
    GtkWidget* widget = gtk_page_setup_unix_dialog_new("Page Setup", static_cast<GtkWindow*>(parent));
    auto* dialog = GTK_PAGE_SETUP_UNIX_DIALOG(widget);
    {
        const mvgobject<GtkPrintSettings> settings(SettingsOf(current));
        const mvgobject<GtkPageSetup> page(PageSetupOf(current));
        gtk_page_setup_unix_dialog_set_print_settings(dialog, settings.Get());
        gtk_page_setup_unix_dialog_set_page_setup(dialog, page.Get());
    }
    std::optional<mvprinterdevice> chosen;
    if (gtk_dialog_run(GTK_DIALOG(widget)) == GTK_RESPONSE_OK) {
        GtkPageSetup* page = gtk_page_setup_unix_dialog_get_page_setup(dialog);
        GtkPrintSettings* settings = gtk_page_setup_unix_dialog_get_print_settings(dialog);
        // Page and settings are lent by the dialog and not released here. The null names and the
        // false only fill driver, device and port until the lines below replace them.
        mvprinterdevice setup = SetupOf(nullptr, nullptr, false, settings, page);
        // The printer stays the one chosen before.
        setup.driver = current.driver;
        setup.device = current.device;
        setup.port = current.port;
        chosen = std::move(setup);
    }
    gtk_widget_destroy(widget);
    return chosen;
}

// Built from fresh GTK objects, so the paper is GTK's default one. Without a printer name the
// device stays empty, and SettingsOf then names no printer.
mvprinterdevice DefaultPrinter() {
    const mvgobject<GtkPrintSettings> settings(gtk_print_settings_new());
    const mvgobject<GtkPageSetup> page(gtk_page_setup_new());
    mvprinterdevice setup = SetupOf(nullptr, nullptr, false, settings.Get(), page.Get());
    setup.printQuality = DMRES_HIGH;
    return setup;
}

// Returns the former time, so a caller can put it back. A job reads the value when it sets up its
// timer, so one already waiting keeps its own.
unsigned mvgtkprintjob::SetLookupMilliseconds(unsigned milliseconds) {
    return std::exchange(LookupMilliseconds(), milliseconds);
}

// The operation runs asynchronously while this waits on the GLib loop, so
// that a printer the print system never finds (or a print system that
// never answers) ends the job after the lookup time.
int mvgtkprintjob::Run(const mvprinterdevice& device, const std::u16string& title, int pageCount,
                       const mvprintpagefunction& drawPage) {
    if (pageCount < 1) {
        return SP_ERROR;
    }
    const mvgobject<GtkPrintOperation> operation(gtk_print_operation_new());
    const mvgobject<GtkPrintSettings> settings(SettingsOf(device));
    const mvgobject<GtkPageSetup> page(PageSetupOf(device));
    GtkPrintOperation* job = operation.Get();
    gtk_print_operation_set_print_settings(job, settings.Get());
    gtk_print_operation_set_default_page_setup(job, page.Get());
    gtk_print_operation_set_n_pages(job, pageCount);
    // Coordinates handed to drawPage are in points, with the origin at the corner inside the
    // margins because full page is off.
    gtk_print_operation_set_unit(job, GTK_UNIT_POINTS);
    gtk_print_operation_set_use_full_page(job, FALSE);
    gtk_print_operation_set_job_name(job, Utf16ToUtf8(title).c_str());
    gtk_print_operation_set_show_progress(job, FALSE);
    // Lets the run below return as in progress, so that the loop here does the waiting and can
    // give up.
    gtk_print_operation_set_allow_async(job, TRUE);
    mvjob state{&drawPage};
    // Connected ahead of the run, during which signals may already arrive. The handlers keep the
    // address of state on this stack frame, so they must be gone before it returns.
    g_signal_connect(job, "begin-print", G_CALLBACK(BeginPrint), &state);
    g_signal_connect(job, "draw-page", G_CALLBACK(DrawPage), &state);
    g_signal_connect(job, "done", G_CALLBACK(Done), &state);
    GError* error = nullptr;
    const GtkPrintOperationResult result =
        gtk_print_operation_run(job, GTK_PRINT_OPERATION_ACTION_PRINT, nullptr, &error);
    g_clear_error(&error);
    if (result != GTK_PRINT_OPERATION_RESULT_IN_PROGRESS) {
        state.done = true;
        state.result = result;
    }
    // The time limits the lookup alone: once begin-print has set started, the loop waits for done
    // however long printing takes. The timer also makes sure that the blocking iteration wakes up
    // when nothing else happens.
    const guint lookup = g_timeout_add(LookupMilliseconds(), EndLookup, &state);
    while (!state.done && !(state.lookupOver && !state.started)) {
        // This dispatches the application's other events as well, so code outside the job can run
        // in here before Run returns.
        g_main_context_iteration(nullptr, TRUE);
    }
    if (!state.lookupOver) {
        // A timer still pending would write to state after this frame is gone.
        g_source_remove(lookup);
    }
    // An operation still looking for its printer keeps itself alive: it
    // must not reach this job's state when it ends.
    g_signal_handlers_disconnect_by_data(job, &state);
    if (!state.done) {
        gtk_print_operation_cancel(job);
    }
    return CodeOf(state, job);
}

} // namespace mvgtkprinting
