// mvgradientequationsettingsdialog: "Edit Gradient Equation Options"
// (template 5018), shared by the three kinds of a gradient function's
// start-up options. Over its transfer record it shows the range (Automatic
// or Manual, start, finish and step labelled by the kind's variable:
// "x-start:", "y-step:", "t-finish:", "θ-start:"), "Evaluate on axis pips"
// (a range along x only) and the slow-plotting choices: "Draw Tangent" and,
// for a y=f(x) source only, the two pauses. OK closes only on a range whose
// start lies below its finish with a positive step.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

class mvgradientequationsettingsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5018;
    enum : int {
        ID_AUTOMATIC = 5830,
        ID_MANUAL = 5831,
        ID_FIRST_LABEL = 5832, // start, finish, step
        ID_FIRST_EDIT = 5835,
        ID_PIPS = 5838,
        ID_PAUSE_FUNCTION = 5839,
        ID_PAUSE_GRADIENT = 5840,
        ID_TANGENT = 5841,
    };
    // Kinds: the variable the range runs over.
    enum : int32_t {
        KIND_Y = 0,
        KIND_X = 1,
        KIND_T = 2,
        KIND_THETA = 3,
    };
    static constexpr int FieldCount = 3;

    // The transfer record, in control order.
    struct TTransfer {
        uint16_t automatic = 1;
        uint16_t manual = 0;
        mvequationstring fields[FieldCount]; // start, finish, step
        uint16_t pips = 0;
        uint16_t drawTangent = 1;
        uint16_t pauseFunction = 0;
        uint16_t pauseGradient = 0;

        bool IsManual() const { return manual != 0; }
        // The field's value when its text parses and evaluates; else value
        // stays.
        void TakeField(int field, double& value) const;
    };

    mvgradientequationsettingsdialog(TWindow* parent, TTransfer& transfer, int32_t kind,
                                     int32_t pauseAvailable);

    // Runs the dialog (a non-empty caption replaces the title): IDOK after
    // the record took the fields, or the other result.
    static int Run(TWindow* parent, const mvstring& caption, TTransfer& transfer, int32_t kind,
                   int32_t pauseAvailable);
    // A field's label for the kind: "x-start:", "θ-step:" ...
    static mvstring RangeLabel(int32_t kind, int field);

    void SetupWindow() override;
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    // OK: the three fields must give a valid range.
    bool CanClose() override;

private:
    void UpdateControls();

    int32_t kind_;
    int32_t pauseAvailable_;
    mvequationeditcontrol* edits_[FieldCount];
};
