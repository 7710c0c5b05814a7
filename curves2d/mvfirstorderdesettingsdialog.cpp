/*
 * Edits the options of a first-order equation through a transfer record that stands between them
 * and the controls. Fill turns the options into texts and check-box words, and Apply turns the
 * record back into options after OK. Numbers travel as text, so a typed expression gets its value
 * only in Apply. UpdateControls keeps the edits in step with the boxes and buttons that govern
 * them.
 */
#include "curves2d/mvfirstorderdesettingsdialog.h"

#include "curves2d/mvcartesiansettingstransfer.h"
#include "curves2d/mvfirstorderdestartupoptions.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TUpDown.h"
#include "platform/win/commctrl.h"
#include "platform/win/winmessages.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvparameterentry.h"

namespace {

uint16_t Checked(bool on) {
    return on ? BST_CHECKED : BST_UNCHECKED;
}

double TypedNumber(const mvequationstring& text) {
    return mvaxisobjectdrawoptionsdialog::NumberOfText(text.GetText());
}

} // namespace

// Construction

// The controls are made in the order of the transfer record's fields.
mvfirstorderdesettingsdialog::mvfirstorderdesettingsdialog(TWindow* parent, TTransfer& transfer)
    : mvdesettingsdialog(parent, ResourceId,
                         {ID_EQUATION, ID_MANUAL, ID_POINT, ID_POINT_SET, ID_ENTER_START_POINTS},
                         TTransfer::EquationTextLength, transfer.startPoints,
                         {ID_EQUATION, ID_X_STEP_LABEL, ID_Y_STEP_LABEL},
                         {ID_MANUAL, ID_POINT, ID_POINT_SET, ID_X_AUTO, ID_Y_AUTO}) {
    // OWL moves through the transfer buffer control by control, so a control added, removed or
    // moved here needs the matching change in TTransfer.
    new mvequationeditcontrol(this, ID_X_STEP, ParameterTextLimit);
    new mvequationeditcontrol(this, ID_Y_STEP, ParameterTextLimit);
    new TCheckBox(this, ID_X_AUTO);
    new TCheckBox(this, ID_Y_AUTO);
    new TCheckBox(this, ID_SLOPE_FIELD);
    new TCheckBox(this, ID_STOP_OFF_SCREEN);
    auto* iterations = new mvequationeditcontrol(this, ID_ITERATIONS, ParameterTextLimit);
    iterations->entryMode = IterationsEditMode;
    new TUpDown(this, ID_ITERATIONS_UPDOWN);
    // The dialog keeps the address of the record, not a copy, so the record has to outlive it.
    SetTransferBuffer(&transfer);
}

int mvfirstorderdesettingsdialog::Edit(mvfirstorderdestartupoptions& options, TWindow* parent,
                                       const mvstring& caption) {
    return RunDESettingsDialog<mvfirstorderdesettingsdialog>(options, parent, caption);
}

void mvfirstorderdesettingsdialog::TTransfer::Fill(const mvfirstorderdestartupoptions& options) {
    mvcartesiansettingstransfer::FillTextField(equationText, EquationTextLength, options.GetEquationText());
    modes.Fill(options.startPointMode);
    xStep = mvequationstring(mvstring(options.xStep));
    yStep = mvequationstring(mvstring(options.yStep));
    xAuto = Checked((options.flags & mvfirstorderdestartupoptions::FLAG_AUTO_X_STEP) != 0);
    yAuto = Checked((options.flags & mvfirstorderdestartupoptions::FLAG_AUTO_Y_STEP) != 0);
    slopeField = Checked((options.flags & mvfirstorderdestartupoptions::FLAG_SLOPE_FIELD) != 0);
    stopOffScreen = Checked((options.flags & mvfirstorderdestartupoptions::FLAG_STOP_OFF_SCREEN) != 0);
    iterations = mvequationstring(mvstring(static_cast<int>(options.iterations)));
    startPoints = mvequationstring(options.GetStartPointsText());
}

void mvfirstorderdesettingsdialog::TTransfer::Apply(mvfirstorderdestartupoptions& options) const {
    // The mode has to be set first, because ParseStartPoints at the end reads startPointMode to
    // decide whether the text counts. The equation text is not written back here.
    modes.Apply(options);
    options.xStep = TypedNumber(xStep);
    options.yStep = TypedNumber(yStep);
    // Only the bits in DIALOG_FLAGS are replaced, the others survive. With flags 0x13 and just
    // xAuto and slopeField ticked, 0x13 & ~0xF leaves 0x10, and adding 0x1 and 0x4 gives 0x15.
    options.flags = (options.flags & ~mvfirstorderdestartupoptions::DIALOG_FLAGS) |
                    (xAuto == BST_CHECKED ? mvfirstorderdestartupoptions::FLAG_AUTO_X_STEP : 0) |
                    (yAuto == BST_CHECKED ? mvfirstorderdestartupoptions::FLAG_AUTO_Y_STEP : 0) |
                    (slopeField == BST_CHECKED ? mvfirstorderdestartupoptions::FLAG_SLOPE_FIELD : 0) |
                    (stopOffScreen == BST_CHECKED ? mvfirstorderdestartupoptions::FLAG_STOP_OFF_SCREEN : 0);
    options.iterations = mvfirstorderdestartupoptions::HeldIterations(TypedNumber(iterations));
    // ParseStartPoints expects the internal form; the conversion works on a copy because Apply is
    // const.
    mvequationstring points(startPoints);
    points.ToInternalForm();
    options.ParseStartPoints(points.GetInternalForm());
}

// Overridden operations

void mvfirstorderdesettingsdialog::SetupWindow() {
    // The range, 1 in wParam and MaxIterations in lParam, binds the arrows but not what is typed,
    // which is why Apply passes the count through HeldIterations.
    mvdesettingsdialog::SetupWindow();
    ::SendMessageW(::GetDlgItem(GetHandle(), ID_ITERATIONS_UPDOWN), UDM_SETRANGE32, 1,
                   mvfirstorderdestartupoptions::MaxIterations);
}

// Helpers

void mvfirstorderdesettingsdialog::UpdateControls() {
    EnableControl(ID_ENTER_START_POINTS, IsChecked(ID_POINT_SET));
    // Apply stores a step even when its edit is disabled, so the number is kept for the time when
    // Auto is cleared.
    EnableControl(ID_X_STEP, !IsChecked(ID_X_AUTO));
    EnableControl(ID_Y_STEP, !IsChecked(ID_Y_AUTO));
}
