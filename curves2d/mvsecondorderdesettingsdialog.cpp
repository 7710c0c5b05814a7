/*
 * Carries a second-order equation's start-up options into a dialog and back. Fill turns flags and
 * numbers into button states and texts, the controls edit that record, and Apply writes it to the
 * options. Apply ends by having the options rebuild their start points, so each setting that this
 * rebuilding reads has to be stored before it.
 */
#include "curves2d/mvsecondorderdesettingsdialog.h"

#include "curves2d/mvcartesiansettingstransfer.h"
#include "curves2d/mvsecondorderdestartupoptions.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"
#include "platform/win/winmessages.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvparameterentry.h"

namespace {

using options2 = mvsecondorderdestartupoptions;

// The record holds button states as 16-bit words, so flags are translated here and Apply tests the
// words against BST_CHECKED.
uint16_t Checked(bool on) {
    return on ? BST_CHECKED : BST_UNCHECKED;
}

} // namespace

// Construction

// The controls are made in the order of the transfer record's fields.
mvsecondorderdesettingsdialog::mvsecondorderdesettingsdialog(TWindow* parent, TTransfer& transfer)
    : mvdesettingsdialog(parent, ResourceId,
                         {ID_EQUATION, ID_MANUAL, ID_POINT, ID_POINT_SET, ID_ENTER_START_POINTS},
                         TTransfer::EquationTextLength, transfer.startPoints, {ID_EQUATION, ID_STEP_LABEL},
                         {ID_MANUAL, ID_POINT, ID_POINT_SET, ID_SINGLE, ID_MULTIPLE, ID_AUTO}) {
    for (const int id : {ID_SINGLE, ID_MULTIPLE}) {
        new TRadioButton(this, id);
    }
    for (const int id : {ID_SINGLE_GRADIENT, ID_GRADIENT_LIST, ID_STEP}) {
        new mvequationeditcontrol(this, id, ParameterTextLimit);
    }
    for (const int id : {ID_AUTO, ID_DRAW_GRADIENT, ID_STOP_OFF_SCREEN}) {
        new TCheckBox(this, id);
    }
    // The controls exchange data with the caller's record itself, so that record must outlive the
    // dialog.
    SetTransferBuffer(&transfer);
}

int mvsecondorderdesettingsdialog::Edit(mvsecondorderdestartupoptions& options, TWindow* parent) {
    return RunDESettingsDialog<mvsecondorderdesettingsdialog>(options, parent, mvstring());
}

void mvsecondorderdesettingsdialog::TTransfer::Fill(const mvsecondorderdestartupoptions& options) {
    mvcartesiansettingstransfer::FillTextField(equationText, EquationTextLength, options.GetEquationText());
    modes.Fill(options.startPointMode);
    // Both radio words come from the one flag, so exactly one of them is checked, and Apply need
    // read only multiple.
    multiple = Checked((options.flags & options2::FLAG_MULTIPLE) != 0);
    single = Checked((options.flags & options2::FLAG_MULTIPLE) == 0);
    singleGradient = mvequationstring(mvstring(options.singleGradient));
    gradientList = mvequationstring(options.gradientText);
    step = mvequationstring(mvstring(options.step));
    automatic = Checked((options.flags & options2::FLAG_AUTO_STEP) != 0);
    drawGradient = Checked((options.flags & options2::FLAG_DRAW_GRADIENT) != 0);
    stopOffScreen = Checked((options.flags & options2::FLAG_STOP_OFF_SCREEN) != 0);
    startPoints = mvequationstring(options.GetStartPointsText());
}

void mvsecondorderdesettingsdialog::TTransfer::Apply(mvsecondorderdestartupoptions& options) const {
    modes.Apply(options);
    options.step = mvaxisobjectdrawoptionsdialog::NumberOfText(step.GetText());
    // Bits outside DIALOG_FLAGS are kept and the four inside are rebuilt. With Multiple and Auto
    // checked and the other two boxes clear, those four become 0x8 | 0x1 = 0x9.
    options.flags = (options.flags & ~options2::DIALOG_FLAGS) |
                    (multiple == BST_CHECKED ? options2::FLAG_MULTIPLE : 0) |
                    (automatic == BST_CHECKED ? options2::FLAG_AUTO_STEP : 0) |
                    (drawGradient == BST_CHECKED ? options2::FLAG_DRAW_GRADIENT : 0) |
                    (stopOffScreen == BST_CHECKED ? options2::FLAG_STOP_OFF_SCREEN : 0);
    // A single gradient that does not evaluate keeps its value.
    EvaluateTypedNumber(singleGradient, options.singleGradient);
    options.gradientText = gradientList;
    // The conversion changes the string it works on and Apply is const, so a copy is converted.
    // Parsing reads the mode, FLAG_MULTIPLE, the single gradient and the gradient text, hence its
    // place at the end.
    mvequationstring points(startPoints);
    points.ToInternalForm();
    options.ParseStartPoints(points.GetInternalForm());
}

// Helpers

void mvsecondorderdesettingsdialog::UpdateControls() {
    EnableControl(ID_ENTER_START_POINTS, IsChecked(ID_POINT_SET));
    // Both gradient fields hang on the one button, so exactly one of them is enabled.
    EnableControl(ID_SINGLE_GRADIENT, IsChecked(ID_SINGLE));
    EnableControl(ID_GRADIENT_LIST, !IsChecked(ID_SINGLE));
    EnableControl(ID_STEP, !IsChecked(ID_AUTO));
}
