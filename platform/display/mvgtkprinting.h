// Printing on the GTK display: GTK's print dialog and page-setup dialog
// (GtkPrintUnixDialog, GtkPageSetupUnixDialog) choose the printer and the
// page. GtkPrintOperation runs the jobs of the print system's printers
// (CUPS), handing each page's cairo context to the printer context that
// draws it; GTK's "Print to File" becomes the platform's own file writer
// with the file and format chosen, since GtkPrintOperation finds no virtual
// printer without its dialog, and the file writer leaves no partial file.
// GTK's own settings and page setup travel in the setup's extra bytes, so
// that a job prints with everything the user chose; the setup's paper,
// orientation, margins and resolution follow them for the pages' size and
// the preview. A job whose printer the print system does not find within
// the lookup time fails (SP_ERROR) instead of waiting for ever.
//
// Not here: GTK's own print preview and progress dialog (the program shows
// its own), and printing while another GTK print operation runs.
#pragma once

#include <optional>

#include "platform/win/commdlg.h"
#include "platform/win/mvprintjob.h"

typedef struct _GtkPrintSettings GtkPrintSettings;
typedef struct _GtkPageSetup GtkPageSetup;

namespace mvgtkprinting {

// The driver name of GTK's printers.
constexpr std::u16string_view Driver = u"gtk";

// A setup for GTK's printer of that name with these settings and page; for
// GTK's file printer (fileOutput), the file writer with the settings' file.
mvprinterdevice SetupOf(const char* printerName, const char* location, bool fileOutput,
                        GtkPrintSettings* settings, GtkPageSetup* pageSetup);
// GTK's settings and page for a setup (new references): from its extra
// bytes when it has them, else made from its paper and orientation.
GtkPrintSettings* SettingsOf(const mvprinterdevice& setup);
GtkPageSetup* PageSetupOf(const mvprinterdevice& setup);

// The dialogs, modal over parent (a GtkWindow*, or null).
std::optional<mvprintchoice> ChoosePrinter(void* parent, const PRINTDLGW& request,
                                           const mvprinterdevice& current);
std::optional<mvprinterdevice> ChoosePageSetup(void* parent, const mvprinterdevice& current);
// GTK's default printer as far as known without asking the print system:
// no printer named (the print system's default prints), GTK's default
// paper and margins.
mvprinterdevice DefaultPrinter();

// Runs the jobs of GTK's printers through GtkPrintOperation.
class mvgtkprintjob : public mvprintjobbackend {
public:
    // How long a job waits for the print system to find its printer.
    static constexpr unsigned DefaultLookupMilliseconds = 30000;
    // Sets it (tests wait less); returns the previous time.
    static unsigned SetLookupMilliseconds(unsigned milliseconds);

    bool Serves(const mvprinterdevice& device) const override { return device.driver == Driver; }
    int Run(const mvprinterdevice& device, const std::u16string& title, int pageCount,
            const mvprintpagefunction& drawPage) override;
};

} // namespace mvgtkprinting
