// The common dialogs the program calls: file open and save with filters
// (GetOpenFileNameW, GetSaveFileNameW), colour (ChooseColorW, with the 16
// custom colours) and font (ChooseFontW, with its LOGFONT). The structures
// are filled as the platform's dialogs fill them: the chosen path with its
// name and extension offsets, the default extension added to a name that
// has none, the filter index, the replace question for an existing file
// (OFN_OVERWRITEPROMPT, a message box) and the checks of
// OFN_PATHMUSTEXIST and OFN_FILEMUSTEXIST; the colour; the font at the
// resolution of the given device (CF_PRINTERFONTS) or of the screen, its
// point size, effects and colour (CF_EFFECTS) and size limits
// (CF_LIMITSIZE); the printer, pages and device context of the print dialog
// (PrintDlgW) and the paper and orientation of the page-setup dialog
// (PageSetupDlgW), each exchanging the printer's DEVMODEW and DEVNAMES as
// global memory blocks.
//
// Who chooses: in tests the answers scripted with mvscripteddialogs; else
// the display back end's live dialog (mvcommondialogbackend). With neither
// the call fails loudly instead of waiting.
//
// Not here: hooks and custom templates (lpfnHook, lpTemplateName: the live
// dialogs are the back end's own), multiple selection, the read-only box,
// custom filters, whether a font named by the user exists
// (CF_FORCEFONTEXIST), a print dialog's selection and print-to-file boxes
// (the print system's own printers include a file), and margins typed in
// the page-setup dialog (the printer's own are kept).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/mvprinterdevice.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using LPCFHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// File dialog flags (OPENFILENAMEW::Flags).
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OPENFILENAMEW {
    DWORD lStructSize = sizeof(OPENFILENAMEW);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    // Pairs of description and patterns ("*.csv;*.txt"), each ending in a
    // zero, the list ending in a second zero.
    LPCWSTR lpstrFilter = nullptr;
    LPWSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    // 1-based index of the chosen filter.
    DWORD nFilterIndex = 0;
    // In: the initial name; out: the chosen path.
    LPWSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    // Out: the chosen name without its folder.
    LPWSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCWSTR lpstrInitialDir = nullptr;
    LPCWSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    // Out: where the name and the extension begin in lpstrFile.
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCWSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
    LPCWSTR lpTemplateName = nullptr;
};
using LPOPENFILENAMEW = OPENFILENAMEW*;

// Colour dialog flags (CHOOSECOLORW::Flags).
constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_ENABLEHOOK = 0x00000010;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLORW {
    DWORD lStructSize = sizeof(CHOOSECOLORW);
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    COLORREF rgbResult = 0;
    // The 16 custom colours, kept by the caller between runs.
    COLORREF* lpCustColors = nullptr;
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    LPCWSTR lpTemplateName = nullptr;
};
using LPCHOOSECOLORW = CHOOSECOLORW*;

// Font dialog flags (CHOOSEFONTW::Flags).
constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_SHOWHELP = 0x00000004;
constexpr DWORD CF_ENABLEHOOK = 0x00000008;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_USESTYLE = 0x00000080;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_NOVECTORFONTS = 0x00000800;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_NOFACESEL = 0x00080000;
constexpr DWORD CF_NOSTYLESEL = 0x00100000;
constexpr DWORD CF_NOSIZESEL = 0x00200000;
constexpr DWORD CF_NOSCRIPTSEL = 0x00800000;

// Font types (CHOOSEFONTW::nFontType).
constexpr WORD BOLD_FONTTYPE = 0x0100;
constexpr WORD ITALIC_FONTTYPE = 0x0200;
constexpr WORD REGULAR_FONTTYPE = 0x0400;
constexpr WORD SCREEN_FONTTYPE = 0x2000;
constexpr WORD PRINTER_FONTTYPE = 0x4000;

struct CHOOSEFONTW {
    DWORD lStructSize = sizeof(CHOOSEFONTW);
    HWND hwndOwner = nullptr;
    // The printer's device context with CF_PRINTERFONTS.
    HDC hDC = nullptr;
    LOGFONTW* lpLogFont = nullptr;
    // Out: the size in tenths of a point.
    INT iPointSize = 0;
    DWORD Flags = 0;
    // The text colour with CF_EFFECTS.
    COLORREF rgbColors = 0;
    LPARAM lCustData = 0;
    LPCFHOOKPROC lpfnHook = nullptr;
    LPCWSTR lpTemplateName = nullptr;
    HINSTANCE hInstance = nullptr;
    LPWSTR lpszStyle = nullptr;
    WORD nFontType = 0;
    // Limits in points with CF_LIMITSIZE.
    INT nSizeMin = 0;
    INT nSizeMax = 0;
};
using LPCHOOSEFONTW = CHOOSEFONTW*;

// Print dialog flags (PRINTDLGW::Flags).
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

using LPPRINTHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct PRINTDLGW {
    DWORD lStructSize = sizeof(PRINTDLGW);
    HWND hwndOwner = nullptr;
    // In and out: the printer's DEVMODEW and DEVNAMES (null for the default
    // printer); the dialog frees the blocks it replaces.
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    // Out with PD_RETURNDC: the printer's device context, the caller's to delete.
    HDC hDC = nullptr;
    DWORD Flags = 0;
    // The pages chosen (PD_PAGENUMS), within nMinPage to nMaxPage.
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 1;
    HINSTANCE hInstance = nullptr;
    LPARAM lCustData = 0;
    LPPRINTHOOKPROC lpfnPrintHook = nullptr;
    LPPRINTHOOKPROC lpfnSetupHook = nullptr;
    LPCWSTR lpPrintTemplateName = nullptr;
    LPCWSTR lpSetupTemplateName = nullptr;
};
using LPPRINTDLGW = PRINTDLGW*;

// Page-setup dialog flags (PAGESETUPDLGW::Flags).
constexpr DWORD PSD_DEFAULTMINMARGINS = 0x00000000;
constexpr DWORD PSD_MINMARGINS = 0x00000001;
constexpr DWORD PSD_MARGINS = 0x00000002;
constexpr DWORD PSD_INTHOUSANDTHSOFINCHES = 0x00000004;
constexpr DWORD PSD_INHUNDREDTHSOFMILLIMETERS = 0x00000008;
constexpr DWORD PSD_DISABLEPRINTER = 0x00000020;
constexpr DWORD PSD_RETURNDEFAULT = 0x00000400;

using LPPAGESETUPHOOK = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct PAGESETUPDLGW {
    DWORD lStructSize = sizeof(PAGESETUPDLGW);
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    DWORD Flags = 0;
    // Out: the paper as oriented, and the printer's margins, in thousandths
    // of an inch with PSD_INTHOUSANDTHSOFINCHES, else hundredths of a millimetre.
    POINT ptPaperSize{};
    RECT rtMinMargin{};
    RECT rtMargin{};
    HINSTANCE hInstance = nullptr;
    LPARAM lCustData = 0;
    LPPAGESETUPHOOK lpfnPageSetupHook = nullptr;
    LPPAGESETUPHOOK lpfnPagePaintHook = nullptr;
    LPCWSTR lpPageSetupTemplateName = nullptr;
    HGLOBAL hPageSetupTemplate = nullptr;
};
using LPPAGESETUPDLGW = PAGESETUPDLGW*;

// CommDlgExtendedError answers.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;
constexpr DWORD PDERR_RETDEFFAILURE = 0x1009;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// TRUE when the user chose; FALSE when cancelled or on an error, which
// CommDlgExtendedError then tells (0 for a cancel). When the path does not
// fit lpstrFile, its first two code units hold the length needed.
BOOL GetOpenFileNameW(OPENFILENAMEW* request);
BOOL GetSaveFileNameW(OPENFILENAMEW* request);
BOOL ChooseColorW(CHOOSECOLORW* request);
BOOL ChooseFontW(CHOOSEFONTW* request);
BOOL PrintDlgW(PRINTDLGW* request);
BOOL PageSetupDlgW(PAGESETUPDLGW* request);
DWORD CommDlgExtendedError();

// What the user chose in a file dialog: the whole path, and the filter
// shown at the time (1-based; 0 leaves the caller's index).
struct mvfilechoice {
    std::u16string path;
    DWORD filterIndex = 0;
};

// What the user chose in a font dialog.
struct mvfontchoice {
    std::u16string face;
    // In tenths of a point.
    INT pointSize = 100;
    LONG weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    COLORREF color = 0;
};

// What the user chose in a print dialog: the printer with its settings,
// and the pages when a range was chosen (fromPage 0: all of them).
struct mvprintchoice {
    mvprinterdevice setup;
    WORD fromPage = 0;
    WORD toPage = 0;
    WORD copies = 1;
};

// The pairs of a filter list (lpstrFilter): description and patterns.
std::vector<std::pair<std::u16string, std::u16string>> mvFilterPairs(LPCWSTR filter);

// The names without the W suffix.
using OPENFILENAME = OPENFILENAMEW;
using CHOOSECOLOR = CHOOSECOLORW;
using CHOOSEFONT = CHOOSEFONTW;
using PRINTDLG = PRINTDLGW;
using PAGESETUPDLG = PAGESETUPDLGW;
inline BOOL GetOpenFileName(OPENFILENAMEW* request) {
    return GetOpenFileNameW(request);
}
inline BOOL GetSaveFileName(OPENFILENAMEW* request) {
    return GetSaveFileNameW(request);
}
inline BOOL ChooseColor(CHOOSECOLORW* request) {
    return ChooseColorW(request);
}
inline BOOL ChooseFont(CHOOSEFONTW* request) {
    return ChooseFontW(request);
}
inline BOOL PrintDlg(PRINTDLGW* request) {
    return PrintDlgW(request);
}
inline BOOL PageSetupDlg(PAGESETUPDLGW* request) {
    return PageSetupDlgW(request);
}
