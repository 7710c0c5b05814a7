// TDialog: a dialog of the class library, made from a dialog template of
// its module by the platform's dialog manager, modal (Execute) or modeless
// (Create). The object binds to the dialog window when the dialog manager
// first calls it (so its response tables see the dialog's messages before
// the dialog manager does), and sets itself up in WM_INITDIALOG: its
// children bind to the template's controls by id and are filled from the
// transfer buffer.
//
// OK (IDOK) runs CloseWindow(IDOK): when every child may close (validators
// included), the controls are copied into the transfer buffer and the
// dialog ends with IDOK. Cancel (IDCANCEL, also Escape and the close box)
// ends it with IDCANCEL and copies nothing. A caption set before the window
// exists replaces the template's.
//
// The template comes from the dialog's module (GetModule), or, without
// one, from the current language module.
//
// Not implemented: templates in memory, dialogs as child windows of an
// existing window's client area (DS_CONTROL pages come with property sheets).
#pragma once

#include "platform/owl/TResId.h"
#include "platform/owl/TWindow.h"
#include "platform/win/windialog.h"

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, TResId resId, TModule* module = nullptr);
    ~TDialog() override;

    // Runs the dialog modally: the value it ended with (IDOK, IDCANCEL or
    // what CloseWindow or Destroy was given); -1 when it could not be made.
    virtual int Execute();
    // Makes the dialog modeless; false when it could not be made.
    bool Create() override;
    void SetupWindow() override;
    // When the dialog may close: the controls into the transfer buffer, then the end with retVal.
    void CloseWindow(int retVal = IDCANCEL) override;
    // Ends a modal dialog with retVal, or destroys a modeless one.
    void Destroy(int retVal = IDCANCEL) override;
    // A modeless dialog's keyboard: Tab, arrows, Enter and Escape.
    bool PreProcessMsg(MSG& msg) override;

    // The dialog procedure's part: sees each message after the response
    // tables left it to the dialog manager; TRUE when it handled it (for
    // WM_INITDIALOG: give the first control the focus).
    virtual INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_INITDIALOG: the set-up; true to let the dialog manager focus the first control.
    virtual bool EvInitDialog(HWND focus);
    // Moves the keyboard focus to a control as the dialog manager does.
    void SetControlFocus(HWND control);

    TResId GetResId() const { return resId_; }

    void CmOk();
    void CmCancel();

protected:
    LPCWSTR GetClassName() override { return WC_DIALOG; }
    bool Register() override { return true; }
    // Closing the dialog window is Cancel, as the dialog manager does it.
    void EvClose();

private:
    static INT_PTR StdDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HINSTANCE TemplateInstance() const;

    TResId resId_;

    DECLARE_RESPONSE_TABLE(TDialog);
};
