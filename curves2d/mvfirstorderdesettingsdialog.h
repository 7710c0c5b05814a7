// mvfirstorderdesettingsdialog: "Edit 1st Order D.E. Options" (template
// 5050) over the transfer record of a first-order equation's start-up
// options: the equation, how start points are given (Manual, Point, Point
// Set), the x and y steps with their "Auto" boxes, "Show Slope Field",
// "Stop at first off screen" and the iterations (1 to 10000 on the
// up-down). "Enter Start Points" (enabled with Point Set) edits the point
// set in the start points dialog; each step's edit is enabled while its
// "Auto" is clear.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "curves2d/mvdesettingsdialog.h"
#include "curves2d/mvdesettingstransfer.h"

class mvfirstorderdestartupoptions;

class mvfirstorderdesettingsdialog : public mvdesettingsdialog {
public:
    static constexpr int ResourceId = 5050;
    enum : int {
        ID_EQUATION = 7060,
        ID_MANUAL = 7061,
        ID_POINT = 7062,
        ID_POINT_SET = 7063,
        ID_ENTER_START_POINTS = 7064,
        ID_X_STEP_LABEL = 7065,
        ID_Y_STEP_LABEL = 7066,
        ID_X_STEP = 7067,
        ID_Y_STEP = 7068,
        ID_X_AUTO = 7069,
        ID_Y_AUTO = 7070,
        ID_SLOPE_FIELD = 7071,
        ID_STOP_OFF_SCREEN = 7072,
        ID_ITERATIONS = 7073,
        ID_ITERATIONS_UPDOWN = 7074,
    };
    // Edit mode of the iterations' maths edit (whole numbers).
    static constexpr int IterationsEditMode = 2;

    // The transfer record, in control order; the start-points text is not
    // transferred (Enter Start Points edits it).
    struct TTransfer {
        static constexpr int EquationTextLength = 255;

        void Fill(const mvfirstorderdestartupoptions& options);
        // What OK gives the options: mode (Manual also selects the start
        // point tool), steps, switches, iterations and the start points.
        void Apply(mvfirstorderdestartupoptions& options) const;

        WCHAR equationText[EquationTextLength] = {};
        mvdestartmodewords modes;
        mvequationstring xStep;
        mvequationstring yStep;
        uint16_t xAuto = 0;
        uint16_t yAuto = 0;
        uint16_t slopeField = 0;
        uint16_t stopOffScreen = 0;
        mvequationstring iterations;
        mvequationstring startPoints;
    };

    mvfirstorderdesettingsdialog(TWindow* parent, TTransfer& transfer);

    // mvobject::Edit of the options: fills the record, runs the dialog over
    // the options' page and applies the record on OK. The dialog's result.
    static int Edit(mvfirstorderdestartupoptions& options, TWindow* parent, const mvstring& caption);

    void SetupWindow() override;

protected:
    void UpdateControls() override;
};
