// The dialog API: CreateDialogParam and CreateDialogIndirectParam
// (modeless), DialogBoxParam and DialogBoxIndirectParam (modal; each run is
// recorded for a test's script) and EndDialog.
#include "platform/win/module.h"
#include "platform/win/mvdialogfactory.h"
#include "platform/win/mvdialogrecord.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/resource.h"

namespace {

// Only numeric resource ids are looked up; a template named by a string fails. Null needs its own
// test because IS_INTRESOURCE accepts it as id 0.
bool LoadTemplate(HINSTANCE instance, LPCWSTR name, mvdialogtemplate& dialog) {
    if (name == nullptr || !IS_INTRESOURCE(name)) {
        return false;
    }
    const auto id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
    return dialog.Read(FindResourceData(instance, RT_DIALOG, id));
}

// The caller hands over a bare pointer without a size, so RecordAt supplies the bytes to read; an
// empty span counts as no template.
bool ReadTemplate(LPCDLGTEMPLATEW head, mvdialogtemplate& dialog) {
    std::span<const BYTE> bytes = mvdialogtemplate::RecordAt(head);
    return !bytes.empty() && dialog.Read(bytes);
}

HWND CreateModeless(HINSTANCE instance, const mvdialogtemplate& dialog, HWND parent, DLGPROC procedure,
                    LPARAM param) {
    HWND window = mvdialogfactory::Create(instance, dialog, parent, procedure, param);
    if (window != nullptr && (dialog.style & WS_VISIBLE) != 0) {
        ShowWindow(window, SW_SHOWNORMAL);
    }
    // ShowWindow sends messages, and the dialog procedure may destroy the window while handling
    // them, so the handle is checked again before it is returned. The same test turns a failed
    // Create into null.
    return IsWindow(window) ? window : nullptr;
}

INT_PTR RunRecorded(HINSTANCE instance, const mvdialogtemplate& dialog, HWND owner, DLGPROC procedure,
                    LPARAM param) {
    // Noted before the run starts, because RunModal returns only when the dialog is over and the
    // record has to exist while it is up.
    mvscripteddialogs::NoteAsked({mvdialogkind::Dialog, dialog.caption, u"", dialog.style, owner});
    return mvdialogfactory::RunModal(instance, dialog, owner, procedure, param);
}

} // namespace

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure,
                        LPARAM param) {
    mvdialogtemplate dialog;
    return LoadTemplate(instance, templateName, dialog)
               ? CreateModeless(instance, dialog, parent, procedure, param)
               : nullptr;
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC procedure, LPARAM param) {
    mvdialogtemplate dialog;
    return ReadTemplate(dialogTemplate, dialog) ? CreateModeless(instance, dialog, parent, procedure, param)
                                                : nullptr;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM param) {
    mvdialogtemplate dialog;
    // A template that cannot be read gives -1 and leaves no record, since RunRecorded is not
    // reached.
    return LoadTemplate(instance, templateName, dialog)
               ? RunRecorded(instance, dialog, owner, procedure, param)
               : -1;
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM param) {
    mvdialogtemplate dialog;
    return ReadTemplate(dialogTemplate, dialog) ? RunRecorded(instance, dialog, owner, procedure, param) : -1;
}

// Marks the dialog as ended and hides it, but does not destroy the window. The result goes into
// the dialog's record and, for a modal dialog, into its run as well; a window without a record
// gives FALSE.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    mvdialogrecord* record = mvdialogrecord::Find(dialog);
    if (record == nullptr) {
        return FALSE;
    }
    record->ended = true;
    record->result = result;
    HWND owner = nullptr;
    if (mvmodalrun* run = record->modal) {
        run->ended = true;
        run->result = result;
        owner = run->disabledOwner;
        // The owner is enabled before the dialog gives up activation and is hidden; while it was
        // still disabled, the activation could go to some other window.
        if (owner != nullptr && IsWindow(owner)) {
            EnableWindow(owner, TRUE);
        }
        // Once cleared, a second EndDialog finds no owner to enable again.
        run->disabledOwner = nullptr;
    }
    if (GetActiveWindow() == dialog) {
        // Without an owner from the run, as for a modeless dialog, activation goes to the window's
        // own owner.
        SetActiveWindow(owner != nullptr ? owner : GetWindow(dialog, GW_OWNER));
    }
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}
