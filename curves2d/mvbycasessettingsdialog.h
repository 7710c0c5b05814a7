// mvpiecewisesettingsdialog: "Edit Piecewise Equation Settings" (template
// 5015) over the transfer record of a piecewise equation's start-up
// options: the equation text and, in a maths edit, the boundary values of
// x (the left limit of every piece and the right limit of the last). The
// edit has the focus when the dialog opens.
#pragma once

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvpiecewisesettingsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5015;
    enum : int {
        ID_EQUATION = 5750,
        ID_BOUNDARIES = 5752,
    };

    // The transfer record, in control order.
    struct TTransfer {
        static constexpr int EquationTextLength = 255;

        // The equation text (cut to the field) and the boundary text.
        void Fill(const mvstring& equation, const mvstring& boundaryText);

        WCHAR equationText[EquationTextLength] = {};
        mvequationstring boundaries;
    };

    mvpiecewisesettingsdialog(TWindow* parent, TTransfer& transfer);

    // Runs the dialog over the record (a non-empty caption replaces the
    // title): IDOK after the record took the fields, or the other result.
    static int Run(TWindow* parent, const mvstring& caption, TTransfer& transfer);

    void SetupWindow() override;

private:
    TWindow* boundariesEdit_;
};
