// mv3dimplicitsettingsdialog: "Edit Implicit Equation Settings" (template
// 5113) of an implicit surface: the equation's text, the x, y and z
// division counts of its marching-cubes lattice (whole numbers 1 to 30,
// refused otherwise by the entries' range validators) and "Use equal
// divisions", which copies the x count into y and z (when the x entry
// loses the focus, and when the box is ticked) and greys them.
#pragma once

#include "curves2d/mvsettingstransferbuffer.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

class mv3dimplicitsettingsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5113;
    enum : int {
        ID_EQUATION = 7770,
        ID_X_DIVISIONS = 7771,
        ID_Y_DIVISIONS = 7772,
        ID_Z_DIVISIONS = 7773,
        ID_EQUAL = 7774,
    };
    // The y and z entries take at most this much of the x entry's text.
    static constexpr int CopiedLength = 49;

    // The record is the dialog's transfer buffer.
    mv3dimplicitsettingsdialog(TWindow* parent, mvthreesettingstransferbuffer& transfer,
                               TModule* module = nullptr);

    void SetupWindow() override;
    // The x entry losing the focus, and a click on the check box.
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;

private:
    bool IsEqual() const;
    // While the divisions are equal: x copied into y and z.
    void CopyDivisions();
    // Copies, then greys y and z while the divisions are equal.
    void ApplyCheckBox();
};
