// mvcartesiansettingsdialog: "Edit Cartesian Equation Settings" (template
// 5024), over the transfer record of a cartesian equation's start-up
// options: the equation text, Automatic or Manual range, the start, finish
// and step in maths edits with labels along x or y ("x-start:"), and
// "Evaluate on axis pips". Automatic disables the three edits and enables
// the pip check box; Manual the other way round. OK closes only on a valid
// range (mvcartesiansettingstransfer::ConfirmClose). The 3D page's form of
// the dialog derives from it with its own controls.
#pragma once

#include "curves2d/mvcartesiansettingstransfer.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

class mvcartesiansettingsdialog : public mvdialog {
public:
    // The controls of one form of the dialog; 0 for one it does not have.
    struct TControlIds {
        int equation;
        int automatic;
        int manual;
        int firstLabel; // three labels, then three edits, in field order
        int firstEdit;
        int pips;
    };
    static constexpr TControlIds Controls{5900, 5901, 5902, 5903, 5906, 5909};

    // alongX: the labels read "x-..." (else "y-...").
    mvcartesiansettingsdialog(TWindow* parent, mvcartesiansettingstransfer& transfer, bool alongX);

    void SetupWindow() override;
    // Either radio button brings the controls up to date.
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    // OK: the three fields must give a valid range.
    bool CanClose() override;

protected:
    mvcartesiansettingsdialog(TWindow* parent, mvcartesiansettingstransfer& transfer, bool alongX,
                              int resourceId, const TControlIds& ids);

private:
    // The edits enabled for Manual; the pip check box for Automatic.
    void UpdateControls();

    TControlIds ids_;
    bool alongX_;
    mvequationeditcontrol* edits_[mvcartesiansettingstransfer::FIELD_COUNT];
};
