/*
 * Makes printer contexts, runs print jobs on them and shows printed pages inside windows. A
 * printer context holds a shared state with the chosen device; a job hands that device to a
 * backend, which calls back for each page and supplies the cairo target to draw on. A preview
 * context shares the same state but belongs to a window, with a device map that scales the sheet
 * into a rectangle.
 */
#include "platform/win/winprint.h"

#include <algorithm>
#include <memory>

#include "platform/win/mvdc.h"
#include "platform/win/mvprinterdriver.h"
#include "platform/win/mvprinterstate.h"
#include "platform/win/mvprintjob.h"

namespace {

mvprintjobbackend* displayBackend = nullptr;

// Asks for the kind as well as the state: a preview context has a printer state too, but must not
// start jobs or fetch bands.
mvdc* FindPrinter(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    return found != nullptr && found->kind == mvdckind::Printer && found->printer != nullptr ? found
                                                                                             : nullptr;
}

} // namespace

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* mode) {
    // The setup is resolved first, so a printer that cannot be found leaves no context behind.
    std::optional<mvprinterdevice> setup = mvprinterdevice::FromSetup(driver, device, port, mode);
    if (!setup) {
        return nullptr;
    }
    HDC handle = mvdc::Create(mvdckind::Printer, nullptr);
    mvdc* dc = mvdc::Find(handle);
    dc->driver = std::make_unique<mvprinterdriver>();
    dc->printer = std::make_shared<mvprinterstate>(std::move(*setup));
    return handle;
}

int mvPrintDocument(HDC printer, const mvprintdocument& document) {
    mvdc* dc = FindPrinter(printer);
    if (dc == nullptr || document.pageCount < 1 || !document.printPage) {
        return SP_ERROR;
    }
    // The context may go while the job runs; its state stays for the job.
    std::shared_ptr<mvprinterstate> state = dc->printer;
    mvprintjobbackend* backend = FindPrintJobBackend(state->Device());
    if (backend == nullptr) {
        return SP_ERROR;
    }
    // The callback refers to locals of this call, so a backend must make its last call before Run
    // returns. EndPage follows whatever printPage answers, and that answer goes back to the
    // backend.
    return backend->Run(state->Device(), document.title, document.pageCount, [&](int page, cairo_t* target) {
        state->BeginPage(target);
        const int result = document.printPage(page);
        state->EndPage();
        return result;
    });
}

int mvNextBand(HDC printer, RECT* band) {
    mvdc* dc = FindPrinter(printer);
    if (dc == nullptr || band == nullptr) {
        return SP_ERROR;
    }
    return dc->printer->NextBand(*band);
}

// The page rectangle is in the window context's device units. The new context is the caller's to
// release.
HDC mvCreatePreviewDC(HDC screen, HDC printer, const RECT& page) {
    mvdc* shown = mvdc::Find(screen);
    mvdc* printed = mvdc::Find(printer);
    if (shown == nullptr || printed == nullptr || printed->printer == nullptr ||
        (shown->kind != mvdckind::Client && shown->kind != mvdckind::WholeWindow)) {
        return nullptr;
    }
    const mvprinterdevice& device = printed->printer->Device();
    const int width = device.DeviceCaps(HORZRES);
    const int height = device.DeviceCaps(VERTRES);
    if (width <= 0 || height <= 0 || page.right <= page.left || page.bottom <= page.top) {
        return nullptr;
    }
    // The rectangle shows the whole sheet, the printable area inset by the
    // sheet's margins, as the printed sheet holds it.
    const int sheetWidth = std::max(device.DeviceCaps(PHYSICALWIDTH), width);
    const int sheetHeight = std::max(device.DeviceCaps(PHYSICALHEIGHT), height);
    const int left = std::clamp(device.DeviceCaps(PHYSICALOFFSETX), 0, sheetWidth - width);
    const int top = std::clamp(device.DeviceCaps(PHYSICALOFFSETY), 0, sheetHeight - height);
    HDC handle = mvdc::Create(shown->kind, shown->window);
    mvdc* preview = mvdc::Find(handle);
    // Takes over the paint region, so a preview made between BeginPaint and EndPaint is held to
    // the same area as the context it came from.
    preview->painting = shown->painting;
    preview->paintRegion = shown->paintRegion;
    preview->driver = std::make_unique<mvprinterdriver>();
    preview->printer = printed->printer;
    const double scaleX = static_cast<double>(page.right - page.left) / sheetWidth;
    const double scaleY = static_cast<double>(page.bottom - page.top) / sheetHeight;
    // Scale, then the place of the printable area's corner. A sheet 5100 wide with a left margin
    // of 100, shown 510 pixels wide from x 20, gives a scale of 0.1 and a corner at 20 + 100 * 0.1
    // = 30.
    preview->deviceMap = {scaleX, scaleY, page.left + left * scaleX, page.top + top * scaleY};
    return handle;
}

// The backend is not owned: it must outlive its registration. The previous one is returned so that
// the caller can put it back; null unregisters.
mvprintjobbackend* SetPrintJobBackend(mvprintjobbackend* backend) {
    mvprintjobbackend* previous = displayBackend;
    displayBackend = backend;
    return previous;
}

mvprintjobbackend* FindPrintJobBackend(const mvprinterdevice& device) {
    static mvfileprintjob fileWriter;
    // Asked first, so a registered backend gets only the devices the file writer does not serve.
    if (fileWriter.Serves(device)) {
        return &fileWriter;
    }
    return displayBackend != nullptr && displayBackend->Serves(device) ? displayBackend : nullptr;
}
