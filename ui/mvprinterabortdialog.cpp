/*
 * Builds the printing window's static controls on a template from the language module, greys its
 * Close command, and turns Cancel into a request to the printer. CmCancel does not close the
 * window; it only stores the job's context in the printer's shared UserAbortDC.
 */
#include "ui/mvprinterabortdialog.h"

#include "platform/owl/TPrinter.h"
#include "platform/win/winsystemmenu.h"
#include "ui/mvdialog.h"
#include "ui/mvformattedstatic.h"
#include "ui/mvnumericstatic.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvprinterabortdialog, TDialog)
    EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;
// clang-format on

mvprinterabortdialog::mvprinterabortdialog(TWindow* parent, LPCWSTR title, LPCWSTR device, LPCWSTR port,
                                           HDC printerDC)
    : TDialog(parent, TemplateId), printerDC_(printerDC) {
    SetModule(mvdialog::ResourceModule(nullptr, languageModule_));
    new mvnumericstatic(this, PageControl);
    new mvformattedstatic(this, TitleControl, title);
    new mvformattedstatic(this, DeviceControl, device, port);
    new mvnumericstatic(this, BandControl);
}

void mvprinterabortdialog::SetupWindow() {
    TDialog::SetupWindow();
    // FALSE asks for this window's own copy of the system menu, so other windows keep their Close.
    EnableMenuItem(GetSystemMenu(GetHandle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

// The dialog stays until the job ends; Cancel only stops the job, once.
void mvprinterabortdialog::CmCancel() {
    TPrinter::UserAbortDC = printerDC_;
    if (HWND cancel = GetDlgItem(IDCANCEL); cancel != nullptr) {
        ::EnableWindow(cancel, FALSE);
    }
}
