/*
 * Runs modal and modeless dialogs by binding each object to the window that the dialog manager
 * makes. Execute and Create put the object in the pending slot; the first call of StdDlgProc
 * attaches the window to it, and WM_INITDIALOG then leads through DialogFunction and EvInitDialog
 * to PerformSetup. CloseWindow checks and copies the data before it ends the dialog, while Destroy
 * ends it directly.
 */
#include "platform/owl/TDialog.h"

#include "platform/owl/TModule.h"
#include "platform/win/resource.h"

namespace {

// The dialog being made; the dialog manager's first call binds it.
TDialog*& PendingDialog() {
    static TDialog* pending = nullptr;
    return pending;
}

class PendingDialogScope {
public:
    // Keeps the earlier entry, so that making one dialog while another is pending puts the outer
    // one back afterwards.
    explicit PendingDialogScope(TDialog* dialog) : previous_(PendingDialog()) { PendingDialog() = dialog; }
    ~PendingDialogScope() { PendingDialog() = previous_; }
    PendingDialogScope(const PendingDialogScope&) = delete;
    PendingDialogScope& operator=(const PendingDialogScope&) = delete;

private:
    TDialog* previous_;
};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDialog, TWindow)
    EV_COMMAND(IDOK, CmOk),
    EV_COMMAND(IDCANCEL, CmCancel),
    EV_WM_CLOSE,
END_RESPONSE_TABLE;
// clang-format on

TDialog::TDialog(TWindow* parent, TResId resId, TModule* module)
    : TWindow(parent, nullptr, module), resId_(resId) {
    // A dialog is made by Execute or Create, never with its parent.
    DisableAutoCreate();
    Attr.Style = WS_POPUP;
}

TDialog::~TDialog() {
    // The slot must not keep a pointer to a destroyed dialog.
    if (PendingDialog() == this) {
        PendingDialog() = nullptr;
    }
}

int TDialog::Execute() {
    if (GetHandle() != nullptr) {
        return -1;
    }
    HWND owner = GetParentO() != nullptr ? GetParentO()->GetHandle() : nullptr;
    // Set before the dialog runs, because Destroy and PreProcessMsg choose their path by it while
    // DialogBoxParamW is still busy.
    SetFlag(wfModal);
    PendingDialogScope pending(this);
    INT_PTR result =
        DialogBoxParamW(TemplateInstance(), resId_, owner, StdDlgProc, reinterpret_cast<LPARAM>(this));
    ClearFlag(wfModal);
    return static_cast<int>(result);
}

bool TDialog::Create() {
    if (GetHandle() != nullptr) {
        return true;
    }
    HWND owner = GetParentO() != nullptr ? GetParentO()->GetHandle() : nullptr;
    PendingDialogScope pending(this);
    return CreateDialogParamW(TemplateInstance(), resId_, owner, StdDlgProc,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

void TDialog::SetupWindow() {
    TWindow::SetupWindow();
    if (!Title.empty()) {
        SetWindowText(Title.c_str());
    }
}

void TDialog::CloseWindow(int retVal) {
    if (CanClose()) {
        // The data is read before Destroy, while the controls still exist.
        TransferData(tdGetData);
        Destroy(retVal);
    }
}

void TDialog::Destroy(int retVal) {
    if (GetHandle() != nullptr && IsFlagSet(wfModal)) {
        // Only asks the modal loop to end; DialogBoxParamW then destroys the window and returns
        // retVal to Execute.
        EndDialog(GetHandle(), retVal);
        return;
    }
    TWindow::Destroy(retVal);
}

bool TDialog::PreProcessMsg(MSG& msg) {
    // A modal dialog's own loop already handles these keys.
    return GetHandle() != nullptr && !IsFlagSet(wfModal) && IsDialogMessageW(GetHandle(), &msg) != FALSE;
}

INT_PTR TDialog::DialogFunction(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        return EvInitDialog(reinterpret_cast<HWND>(wParam)) ? TRUE : FALSE;
    }
    return FALSE;
}

bool TDialog::EvInitDialog(HWND) {
    PerformSetup();
    return true;
}

void TDialog::SetControlFocus(HWND control) {
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void TDialog::CmOk() {
    CloseWindow(IDOK);
}

void TDialog::CmCancel() {
    Destroy(IDCANCEL);
}

void TDialog::EvClose() {
    DefaultProcessing();
}

INT_PTR TDialog::StdDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = dynamic_cast<TDialog*>(GetWindowPtr(window));
    if (dialog == nullptr) {
        // Messages can arrive before WM_INITDIALOG, and their lParam does not carry the object, so
        // the pending slot supplies it. A dialog that already has a handle is not bound again.
        dialog = message == WM_INITDIALOG ? reinterpret_cast<TDialog*>(lParam) : PendingDialog();
        if (dialog == nullptr || dialog->GetHandle() != nullptr) {
            return FALSE;
        }
        PendingDialog() = nullptr;
        dialog->AttachHandle(window, true);
    }
    return dialog->DialogFunction(message, wParam, lParam);
}

HINSTANCE TDialog::TemplateInstance() const {
    TModule* module = GetModule();
    HINSTANCE instance = module != nullptr ? module->GetHandle() : nullptr;
    // A module whose handle is null also falls back to the language module.
    return instance != nullptr ? instance : GetLanguageModule();
}
