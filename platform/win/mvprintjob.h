// Print systems: who runs a print job for a printer setup. Our own file
// writer serves the driver "mvfile"; the display installs its print system
// (GTK's on the live display) for the printers its dialog offers. A job
// hands each page's cairo context (units of points, the origin at the
// printable area's top-left corner) to the caller, which draws the page,
// and delivers the document only when every page was drawn: a job that
// fails or is cancelled leaves no output behind.
#pragma once

#include <functional>
#include <string>

#include "platform/win/mvprinterdevice.h"

typedef struct _cairo cairo_t;

// Draws page `page` (1-based) on the page's cairo context: 1 to go on, or a
// negative spooler code that ends the job.
using mvprintpagefunction = std::function<int(int page, cairo_t* target)>;

class mvprintjobbackend {
public:
    virtual ~mvprintjobbackend() = default;
    // Whether the setup's driver is this system's.
    virtual bool Serves(const mvprinterdevice& device) const = 0;
    // Runs a job of pageCount pages: 1 when the document went to the
    // printer, else a spooler code (SP_APPABORT when a page asked to stop).
    virtual int Run(const mvprinterdevice& device, const std::u16string& title, int pageCount,
                    const mvprintpagefunction& drawPage) = 0;
};

// Installs the display's print system (null removes it) and returns the
// previous one; the caller keeps ownership.
mvprintjobbackend* SetPrintJobBackend(mvprintjobbackend* backend);
// The print system for a setup: the file writer, the display's, or null.
mvprintjobbackend* FindPrintJobBackend(const mvprinterdevice& device);

// The file writer: the setup's port names the file, whose extension
// chooses PostScript (".ps"), SVG (".svg", one page) or else PDF. It is
// written beside its place under another name and put there when the last
// page is done.
class mvfileprintjob : public mvprintjobbackend {
public:
    bool Serves(const mvprinterdevice& device) const override { return device.IsFileWriter(); }
    int Run(const mvprinterdevice& device, const std::u16string& title, int pageCount,
            const mvprintpagefunction& drawPage) override;
};
