// The print and page-setup common dialogs. The current printer comes from
// the caller's DEVMODEW and DEVNAMES blocks (the default printer when there
// are none); the live print system's dialog or a test's script chooses;
// the chosen setup goes back in new blocks, which replace the caller's.
// Tests answer with a file to print to and a paper and orientation.
#include <algorithm>
#include <cmath>

#include "platform/win/commdlg.h"
#include "platform/win/mvcommondialogask.h"
#include "platform/win/winclipboard.h"

namespace {

using mvcommondialog::Ask;
using mvcommondialog::CheckRequest;
using mvcommondialog::LastError;
using mvcommondialog::mvoutcome;

// Thousandths of an inch in a hundredth of a millimetre.
constexpr double ThousandthsPerHundredthMm = 1000.0 / 2540.0;

// While a test's script is active the backend is not asked, even if there is one, so scripted runs
// start from the same built-in printer whatever the machine has. That printer also serves when
// there is no backend.
mvprinterdevice DefaultSetup() {
    mvcommondialogbackend* backend = GetCommonDialogBackend();
    return backend != nullptr && !mvscripteddialogs::IsActive() ? backend->DefaultPrinter()
                                                                : mvprinterdevice::Default();
}

// The setup the caller's blocks describe; nothing when they are damaged.
template <typename Request> std::optional<mvprinterdevice> CurrentSetup(const Request& request) {
    // Three cases follow: no blocks gives the default setup, settings alone borrow the default
    // printer's names, and names, with or without settings, are read as they stand.
    if (request.hDevMode == nullptr && request.hDevNames == nullptr) {
        return DefaultSetup();
    }
    if (request.hDevNames == nullptr) {
        const mvprinterdevice fallback = DefaultSetup();
        // Settings without names keep the default printer's names.
        std::optional<mvprinterdevice> mode = mvprinterdevice::FromHandles(nullptr, request.hDevMode);
        if (!mode) {
            return std::nullopt;
        }
        // Only the three names are replaced; paper, orientation and the other settings stay as the
        // caller's block gave them.
        mode->driver = fallback.driver;
        mode->device = fallback.device;
        mode->port = fallback.port;
        return mode;
    }
    return mvprinterdevice::FromHandles(request.hDevNames, request.hDevMode);
}

// Puts the setup into new blocks in place of the caller's.
template <typename Request> bool StoreSetup(Request& request, const mvprinterdevice& setup) {
    // Both new blocks are made before either old one is freed, so when memory runs out the caller
    // still holds its own valid handles.
    HGLOBAL names = setup.NewDevNames();
    HGLOBAL mode = setup.NewDevMode();
    if (names == nullptr || mode == nullptr) {
        // One of the two may have succeeded and must be released; GlobalFree accepts the null one.
        GlobalFree(names);
        GlobalFree(mode);
        LastError() = CDERR_MEMALLOCFAILURE;
        return false;
    }
    // From here the caller's old handles are dead, and any copies it kept of them must not be
    // used; the new ones are its to free.
    GlobalFree(request.hDevNames);
    GlobalFree(request.hDevMode);
    request.hDevNames = names;
    request.hDevMode = mode;
    return true;
}

HDC CreateFor(const mvprinterdevice& setup) {
    // Held in a local because CreateDCW is given a pointer into these bytes, which must live until
    // the call returns.
    const std::string mode = setup.DevModeBytes();
    return CreateDCW(setup.driver.c_str(), setup.device.c_str(), setup.port.c_str(),
                     reinterpret_cast<const DEVMODEW*>(mode.data()));
}

// A scripted print answer: the file writer, printing to the file named.
mvprintchoice ScriptedPrint(const mvprinterdevice& current, const mvscriptedprint& answer) {
    // Starts from the current setup, so whatever the answer does not name, such as paper and
    // orientation, carries over.
    mvprintchoice choice{current};
    choice.setup.driver = mvprinterdevice::FileDriver;
    choice.setup.device = mvprinterdevice::FileDevice;
    choice.setup.port = answer.outputFile;
    choice.setup.settings.clear();
    // Zero in the answer means that the current quality is kept.
    if (answer.printQuality != 0) {
        choice.setup.printQuality = answer.printQuality;
    }
    choice.fromPage = answer.fromPage;
    choice.toPage = answer.toPage;
    return choice;
}

mvprinterdevice ScriptedPageSetup(const mvprinterdevice& current, const mvscriptedpagesetup& answer) {
    mvprinterdevice setup = current;
    // PaperOf is handed the width and length to fill in, and the paper's code is taken over only
    // when it succeeds.
    if (mvprinterdevice::PaperOf(answer.paperSize, setup.paperWidth, setup.paperLength)) {
        setup.paperSize = answer.paperSize;
    }
    // Any answer other than landscape counts as portrait.
    setup.orientation = answer.orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return setup;
}

// The pages a print choice names, within the caller's limits.
void FillPages(PRINTDLGW& request, const mvprintchoice& choice) {
    // A first page of 0 means that no range was chosen. The flags are then cleared of PD_PAGENUMS
    // and PD_SELECTION, which stands for all pages, and the caller's page numbers stay as they
    // were.
    const bool ranged = (request.Flags & PD_NOPAGENUMS) == 0 && choice.fromPage != 0;
    request.Flags &= ~(PD_PAGENUMS | PD_SELECTION);
    if (ranged) {
        const WORD low = request.nMinPage;
        // std::clamp requires its lower bound not to exceed the upper one, so a maximum below the
        // minimum is raised to it.
        const WORD high = std::max(request.nMaxPage, low);
        request.nFromPage = std::clamp(choice.fromPage, low, high);
        // The last page is never before the first. With limits 1 to 10, a choice of 8 to 20
        // becomes 8 to 10, and 5 to 2 becomes 5 to 5.
        request.nToPage = std::clamp(std::max(choice.toPage, choice.fromPage), request.nFromPage, high);
        request.Flags |= PD_PAGENUMS;
    }
    request.nCopies = std::max<WORD>(choice.copies, 1);
}

// Hands the chosen setup back: blocks and, when asked, a device context.
BOOL FillPrintRequest(PRINTDLGW& request, const mvprinterdevice& setup) {
    // The blocks are stored first, so if the device context then fails, the call returns FALSE but
    // the caller already holds the new blocks.
    if (!StoreSetup(request, setup)) {
        return FALSE;
    }
    if ((request.Flags & (PD_RETURNDC | PD_RETURNIC)) != 0) {
        request.hDC = CreateFor(setup);
        if (request.hDC == nullptr) {
            LastError() = PDERR_CREATEICFAILURE;
            return FALSE;
        }
    }
    return TRUE;
}

// Hundredths of a millimetre are the default unit. In thousandths of an inch 2540 becomes 1000,
// and the 21000 of an A4 width becomes 8268 after rounding.
LONG InUnits(const PAGESETUPDLGW& request, LONG hundredthsOfMm) {
    if ((request.Flags & PSD_INTHOUSANDTHSOFINCHES) != 0) {
        return static_cast<LONG>(std::lround(hundredthsOfMm * ThousandthsPerHundredthMm));
    }
    return hundredthsOfMm;
}

void FillPaper(PAGESETUPDLGW& request, const mvprinterdevice& setup) {
    const bool landscape = setup.orientation == DMORIENT_LANDSCAPE;
    // The setup keeps paper in tenths of a millimetre and as if upright: times 10 gives the unit
    // InUnits expects, and landscape swaps the sides. An upright width of 2100 becomes 21000.
    const LONG width = (landscape ? setup.paperLength : setup.paperWidth) * 10;
    const LONG length = (landscape ? setup.paperWidth : setup.paperLength) * 10;
    request.ptPaperSize = {InUnits(request, width), InUnits(request, length)};
    request.rtMinMargin = {InUnits(request, setup.margins.left), InUnits(request, setup.margins.top),
                           InUnits(request, setup.margins.right), InUnits(request, setup.margins.bottom)};
    request.rtMargin = request.rtMinMargin;
    // When the caller named no unit, InUnits has left the values in hundredths of a millimetre;
    // the flag tells the caller so.
    if ((request.Flags & (PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS)) == 0) {
        request.Flags |= PSD_INHUNDREDTHSOFMILLIMETERS;
    }
}

} // namespace

BOOL PrintDlgW(PRINTDLGW* request) {
    if (!CheckRequest(request, [](const PRINTDLGW&) { return true; })) {
        return FALSE;
    }
    // No dialog is shown for this flag. Both handles must be null, as the request is for the
    // default printer and not for one the caller describes.
    if ((request->Flags & PD_RETURNDEFAULT) != 0) {
        if (request->hDevMode != nullptr || request->hDevNames != nullptr) {
            LastError() = PDERR_RETDEFFAILURE;
            return FALSE;
        }
        return FillPrintRequest(*request, DefaultSetup());
    }
    std::optional<mvprinterdevice> current = CurrentSetup(*request);
    if (!current) {
        LastError() = CDERR_INITIALIZATION;
        return FALSE;
    }
    const std::u16string title = (request->Flags & PD_PRINTSETUP) != 0 ? u"Print Setup" : u"Print";
    // Noted before Ask, so the question is on record whatever its outcome.
    mvscripteddialogs::NoteAsked(
        {mvdialogkind::Print, title, current->port, request->Flags, request->hwndOwner});
    mvprintchoice choice;
    // Ask is given both ways to an answer, the live dialog and the script; each starts from the
    // same current setup and fills choice.
    const mvoutcome outcome = Ask(
        mvdialogkind::Print, choice,
        [&](mvcommondialogbackend& backend) { return backend.ChoosePrinter(*request, *current); },
        [&](const mvscriptedanswer& answer) { return ScriptedPrint(*current, answer.print); });
    if (outcome != mvoutcome::Chosen) {
        return FALSE;
    }
    // A file writer needs a file name in its port, or there is nowhere to print to. Print Setup is
    // exempt because it only chooses a printer.
    if (choice.setup.IsFileWriter() && choice.setup.port.empty() && (request->Flags & PD_PRINTSETUP) == 0) {
        mvscripteddialogs::ReportUnanswered("the print dialog was given no file to print to");
        return FALSE;
    }
    // The page fields are filled before the blocks are stored, so they are already changed if
    // FillPrintRequest fails.
    FillPages(*request, choice);
    return FillPrintRequest(*request, choice.setup);
}

BOOL PageSetupDlgW(PAGESETUPDLGW* request) {
    if (!CheckRequest(request, [](const PAGESETUPDLGW&) { return true; })) {
        return FALSE;
    }
    // Each branch below either fills this or returns, so it holds a value when StoreSetup
    // dereferences it.
    std::optional<mvprinterdevice> setup;
    if ((request->Flags & PSD_RETURNDEFAULT) != 0) {
        if (request->hDevMode != nullptr || request->hDevNames != nullptr) {
            LastError() = PDERR_RETDEFFAILURE;
            return FALSE;
        }
        setup = DefaultSetup();
    } else {
        std::optional<mvprinterdevice> current = CurrentSetup(*request);
        if (!current) {
            LastError() = CDERR_INITIALIZATION;
            return FALSE;
        }
        mvscripteddialogs::NoteAsked(
            {mvdialogkind::PageSetup, u"Page Setup", current->device, request->Flags, request->hwndOwner});
        mvprinterdevice chosen;
        const mvoutcome outcome = Ask(
            mvdialogkind::PageSetup, chosen,
            [&](mvcommondialogbackend& backend) { return backend.ChoosePageSetup(*request, *current); },
            [&](const mvscriptedanswer& answer) { return ScriptedPageSetup(*current, answer.pageSetup); });
        if (outcome != mvoutcome::Chosen) {
            return FALSE;
        }
        setup = std::move(chosen);
    }
    // The paper size and margins are written only once the blocks are in place; if storing fails,
    // those fields stay as they were.
    if (!StoreSetup(*request, *setup)) {
        return FALSE;
    }
    FillPaper(*request, *setup);
    return TRUE;
}
