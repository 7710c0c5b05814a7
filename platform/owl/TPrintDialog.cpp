/*
 * Moves one printer setup between stored strings and the global memory blocks that the common
 * dialogs exchange. Execute and ExecutePageSetup share RunDialog, which builds blocks from the
 * data, runs the dialog and reads the returned blocks back. GetDefaultPrinter needs only the
 * reading half, since its call supplies the blocks.
 */
#include "platform/owl/TPrintDialog.h"

#include <algorithm>

#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"

namespace {

// The caller's blocks, freed however the call ends.
struct TBlocks {
    HGLOBAL devNames = nullptr;
    HGLOBAL devMode = nullptr;
    ~TBlocks() {
        GlobalFree(devNames);
        GlobalFree(devMode);
    }
};

// Page numbers and copies are 16-bit in PRINTDLGW; clamping avoids wrap-around, so 70000 becomes
// 65535 and -1 becomes 0.
WORD ToWord(int value) {
    return static_cast<WORD>(std::clamp(value, 0, 0xFFFF));
}

} // namespace

TPrintDialog::TData::TData() {
    SetSetup(mvprinterdevice::Default());
}

// The pointer looks into devMode_ and goes stale when SetSetup replaces the bytes.
const DEVMODEW* TPrintDialog::TData::GetDevMode() const {
    return reinterpret_cast<const DEVMODEW*>(devMode_.data());
}

void TPrintDialog::TData::SetDevNames(LPCWSTR driver, LPCWSTR device, LPCWSTR output) {
    driver_ = driver != nullptr ? driver : u"";
    device_ = device != nullptr ? device : u"";
    output_ = output != nullptr ? output : u"";
}

// Falls back to the default printer when the stored names and settings make no setup.
mvprinterdevice TPrintDialog::TData::GetSetup() const {
    std::optional<mvprinterdevice> setup =
        mvprinterdevice::FromSetup(driver_.c_str(), device_.c_str(), output_.c_str(), GetDevMode());
    return setup ? *setup : mvprinterdevice::Default();
}

void TPrintDialog::TData::SetSetup(const mvprinterdevice& setup) {
    SetDevNames(setup.driver.c_str(), setup.device.c_str(), setup.port.c_str());
    devMode_ = setup.DevModeBytes();
}

void TPrintDialog::TData::ToBlocks(HGLOBAL& devNames, HGLOBAL& devMode) const {
    const mvprinterdevice setup = GetSetup();
    devNames = setup.NewDevNames();
    devMode = setup.NewDevMode();
}

// Blocks that cannot be read leave the old setup in place; the caller still owns both handles.
bool TPrintDialog::TData::FromBlocks(HGLOBAL devNames, HGLOBAL devMode) {
    std::optional<mvprinterdevice> setup = mvprinterdevice::FromHandles(devNames, devMode);
    if (setup) {
        SetSetup(*setup);
    }
    return setup.has_value();
}

TPrintDialog::TPrintDialog(TWindow* parent, TData& data) : parent_(parent), data_(data) {}

// Runs a common dialog on the data's setup: the request gets the owner and
// the setup's blocks, the dialog runs, and a chosen setup comes back into
// the data. True when the user chose.
template <typename Request, typename Dialog> bool TPrintDialog::RunDialog(Request& request, Dialog dialog) {
    TBlocks blocks;
    data_.ToBlocks(blocks.devNames, blocks.devMode);
    request.hwndOwner = parent_ != nullptr ? parent_->GetHandle() : nullptr;
    request.hDevNames = blocks.devNames;
    request.hDevMode = blocks.devMode;
    const BOOL chosen = dialog(&request);
    // The dialog may have replaced the blocks, so the handles to free are the ones now in the
    // request, not those passed in.
    blocks.devNames = request.hDevNames;
    blocks.devMode = request.hDevMode;
    // CommDlgExtendedError gives 0 for a plain cancel, which sets it apart from a failure.
    data_.Error = chosen ? 0 : CommDlgExtendedError();
    return chosen && data_.FromBlocks(request.hDevNames, request.hDevMode);
}

int TPrintDialog::Execute() {
    PRINTDLGW request;
    // No context is asked of the dialog: jobs make theirs from the setup.
    request.Flags = data_.Flags & ~(PD_RETURNDC | PD_RETURNIC);
    request.nFromPage = ToWord(data_.FromPage);
    request.nToPage = ToWord(data_.ToPage);
    request.nMinPage = ToWord(data_.MinPage);
    request.nMaxPage = ToWord(data_.MaxPage);
    request.nCopies = ToWord(data_.Copies);
    // Returning here keeps the flags, page range and copies as they were before the dialog.
    if (!RunDialog(request, PrintDlgW)) {
        return IDCANCEL;
    }
    // The returned flags carry PD_PAGENUMS when the user chose a range; TPrinter::PagesToPrint
    // depends on it.
    data_.Flags = request.Flags;
    data_.FromPage = request.nFromPage;
    data_.ToPage = request.nToPage;
    data_.Copies = request.nCopies;
    return IDOK;
}

int TPrintDialog::ExecutePageSetup() {
    PAGESETUPDLGW request;
    return RunDialog(request, PageSetupDlgW) ? IDOK : IDCANCEL;
}

bool TPrintDialog::GetDefaultPrinter() {
    PRINTDLGW request;
    request.hwndOwner = parent_ != nullptr ? parent_->GetHandle() : nullptr;
    request.Flags = PD_RETURNDEFAULT;
    const BOOL found = PrintDlgW(&request);
    // The call allocated these blocks and leaves them to the caller, so the holder takes them
    // before anything can return.
    TBlocks blocks{request.hDevNames, request.hDevMode};
    data_.Error = found ? 0 : CommDlgExtendedError();
    return found && data_.FromBlocks(request.hDevNames, request.hDevMode);
}
