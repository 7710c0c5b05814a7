// Printing: the records that describe a printer setup (DEVMODEW, DEVNAMES),
// printer device contexts (CreateDCW) and the print spooler's result codes,
// with three calls of our own in place of the spooler's document and band
// escapes: mvPrintDocument runs a print job, mvNextBand hands out the bands
// of the page being printed, and mvCreatePreviewDC makes the context of a
// print preview, which shows a printer's page on the screen.
//
// A printer context draws through the same rasteriser as the screen: each
// page is drawn band by band at the printer's resolution into an image,
// which then goes to the print job's cairo context. The setup's driver
// name chooses who runs the job: "mvfile" is our own writer of PDF (or
// PostScript or SVG) files (the output port names the file), any other
// driver belongs to the display's print system (GTK's on the live display).
//
// Not here: escapes, metafiles, printer enumeration and driver dialogs of
// their own; copies and page order are left to the print system.
#pragma once

#include <functional>
#include <string>

#include "platform/win/wingdi.h"

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

// DEVMODEW::dmFields.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_YRESOLUTION = 0x00002000;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A3 = 8;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_A5 = 11;
constexpr short DMPAPER_USER = 256;

// dmPrintQuality: a resolution in dots per inch, or one of these codes.
constexpr short DMRES_DRAFT = -1;
constexpr short DMRES_LOW = -2;
constexpr short DMRES_MEDIUM = -3;
constexpr short DMRES_HIGH = -4;

// The spooler's failures, as print jobs report them.
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;

// GetDeviceCaps(RASTERCAPS): the device prints in bands.
constexpr int RC_BANDING = 0x0002;

// A printer's settings. dmDriverExtra bytes of the driver's own follow the
// record (DEVMODEW::Extra): here the printable area's margins and the print
// system's own settings.
struct DEVMODEW {
    WCHAR dmDeviceName[CCHDEVICENAME] = {};
    WORD dmSpecVersion = 0x0401;
    WORD dmDriverVersion = 0;
    WORD dmSize = sizeof(DEVMODEW);
    WORD dmDriverExtra = 0;
    DWORD dmFields = 0;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = DMPAPER_A4;
    // Tenths of a millimetre, of the paper as named (portrait).
    short dmPaperLength = 0;
    short dmPaperWidth = 0;
    short dmScale = 100;
    short dmCopies = 1;
    short dmDefaultSource = 0;
    short dmPrintQuality = DMRES_HIGH;
    short dmColor = 2;
    short dmDuplex = 1;
    short dmYResolution = 0;
    short dmTTOption = 0;
    short dmCollate = 0;
    WCHAR dmFormName[CCHFORMNAME] = {};
};

// The names of a printer: offsets (in characters from the record's start)
// of three texts that follow it, each with its terminator.
struct DEVNAMES {
    WORD wDriverOffset = 0;
    WORD wDeviceOffset = 0;
    WORD wOutputOffset = 0;
    WORD wDefault = 0;
};
constexpr WORD DN_DEFAULTPRN = 0x0001;

// A printer's device context, or null when the setup is not one this
// platform can print with (an unknown driver, a record too short).
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* mode);

// One document to print: pages 1 to pageCount, each drawn by printPage
// while the printer context is bound to that page; printPage returns 1 to
// go on or a negative spooler code, which ends the job.
struct mvprintdocument {
    std::u16string title;
    int pageCount = 0;
    std::function<int(int page)> printPage;
};
// Runs the job on the printer context's device: 1 when every page went to
// the print system, else the spooler code (the job is then dropped whole:
// no output is left behind).
int mvPrintDocument(HDC printer, const mvprintdocument& document);
// The next band of the page being printed, in device units: 1 with the
// band, 1 with an empty rectangle once the page is done, or a spooler code.
// The band starts white; what is drawn in it goes to the page when the
// next band is asked for.
int mvNextBand(HDC printer, RECT* band);

// A context that draws on the screen context's pixels while it looks like
// the printer's: its device units are the printer's dots (the printable
// area), mapped onto the page rectangle of the screen context (its device
// pixels), which shows the whole sheet with the printable area inset by the
// sheet's margins, and it answers the printer's capabilities, but as a display. The
// caller deletes it with DeleteDC before the screen context goes.
HDC mvCreatePreviewDC(HDC screen, HDC printer, const RECT& page);

inline HDC CreateDC(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* mode) {
    return CreateDCW(driver, device, port, mode);
}
using DEVMODE = DEVMODEW;
