// mvsecondorderdesettingsdialog: "Edit 2nd Order D.E. Options" (template
// 5051) over the transfer record of a second-order equation's start-up
// options: the equation, how start points are given (Manual, Point, Point
// Set), the initial slope (Single, or Multiple from a typed list), the
// step with "Auto", "Draw Gradient" and "Stop at first off screen".
// "Enter Start Points" (enabled with Point Set) edits the point set.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "curves2d/mvdesettingsdialog.h"
#include "curves2d/mvdesettingstransfer.h"

class mvsecondorderdestartupoptions;

class mvsecondorderdesettingsdialog : public mvdesettingsdialog {
public:
    static constexpr int ResourceId = 5051;
    enum : int {
        ID_EQUATION = 7095,
        ID_MANUAL = 7096,
        ID_POINT = 7097,
        ID_POINT_SET = 7098,
        ID_ENTER_START_POINTS = 7099,
        ID_SINGLE = 7100,
        ID_MULTIPLE = 7101,
        ID_GRADIENT_LIST = 7102,
        ID_SINGLE_GRADIENT = 7103,
        ID_STEP_LABEL = 7104,
        ID_STEP = 7105,
        ID_AUTO = 7106,
        ID_DRAW_GRADIENT = 7107,
        ID_STOP_OFF_SCREEN = 7108,
    };

    // The transfer record, in control order; the start-points text is not
    // transferred (Enter Start Points edits it).
    struct TTransfer {
        static constexpr int EquationTextLength = 255;

        void Fill(const mvsecondorderdestartupoptions& options);
        // What OK gives the options: mode (Manual also selects the start
        // point tool), step, switches, gradients and the start points.
        void Apply(mvsecondorderdestartupoptions& options) const;

        WCHAR equationText[EquationTextLength] = {};
        mvdestartmodewords modes;
        uint16_t single = 0;
        uint16_t multiple = 0;
        mvequationstring singleGradient;
        mvequationstring gradientList;
        mvequationstring step;
        uint16_t automatic = 0;
        uint16_t drawGradient = 0;
        uint16_t stopOffScreen = 0;
        mvequationstring startPoints;
    };

    mvsecondorderdesettingsdialog(TWindow* parent, TTransfer& transfer);

    // mvobject::Edit of the options: fills the record, runs the dialog over
    // the options' page and applies the record on OK. The dialog's result.
    // Unlike the first order's, this dialog keeps its own title: an
    // object's caption is not passed on.
    static int Edit(mvsecondorderdestartupoptions& options, TWindow* parent);

protected:
    void UpdateControls() override;
};
