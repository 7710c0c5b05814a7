#include "curves2d/mvfirstorderdesettingsdialog.h"

#include "curves2d/mvcartesiansettingstransfer.h"
#include "curves2d/mvfirstorderdestartupoptions.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TStatic.h"
#include "platform/owl/TUpDown.h"
#include "platform/win/commctrl.h"
#include "platform/win/winmessages.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvdeenterstartpointsdialog.h"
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
    : mvdialog(parent, ResourceId), transfer_(transfer) {
    auto* equation = new TStatic(this, ID_EQUATION, TTransfer::EquationTextLength);
    equation->EnableTransfer();
    new TRadioButton(this, ID_MANUAL);
    new TRadioButton(this, ID_POINT);
    new TRadioButton(this, ID_POINT_SET);
    new mvequationeditcontrol(this, ID_X_STEP, ParameterTextLimit);
    new mvequationeditcontrol(this, ID_Y_STEP, ParameterTextLimit);
    new TCheckBox(this, ID_X_AUTO);
    new TCheckBox(this, ID_Y_AUTO);
    new TCheckBox(this, ID_SLOPE_FIELD);
    new TCheckBox(this, ID_STOP_OFF_SCREEN);
    auto* iterations = new mvequationeditcontrol(this, ID_ITERATIONS, ParameterTextLimit);
    iterations->entryMode = IterationsEditMode;
    new TUpDown(this, ID_ITERATIONS_UPDOWN);
    SetTransferBuffer(&transfer);
}

int mvfirstorderdesettingsdialog::Edit(mvfirstorderdestartupoptions& options, TWindow* parent,
                                       const mvstring& caption) {
    return RunDESettingsDialog<mvfirstorderdesettingsdialog>(options, parent, caption);
}

void mvfirstorderdesettingsdialog::TTransfer::Fill(const mvfirstorderdestartupoptions& options) {
    mvcartesiansettingstransfer::FillTextField(equationText, EquationTextLength, options.equationText);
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
    modes.Apply(options);
    options.xStep = TypedNumber(xStep);
    options.yStep = TypedNumber(yStep);
    options.flags = (options.flags & ~mvfirstorderdestartupoptions::DIALOG_FLAGS) |
                    (xAuto == BST_CHECKED ? mvfirstorderdestartupoptions::FLAG_AUTO_X_STEP : 0) |
                    (yAuto == BST_CHECKED ? mvfirstorderdestartupoptions::FLAG_AUTO_Y_STEP : 0) |
                    (slopeField == BST_CHECKED ? mvfirstorderdestartupoptions::FLAG_SLOPE_FIELD : 0) |
                    (stopOffScreen == BST_CHECKED ? mvfirstorderdestartupoptions::FLAG_STOP_OFF_SCREEN : 0);
    options.iterations = mvfirstorderdestartupoptions::HeldIterations(TypedNumber(iterations));
    mvequationstring points(startPoints);
    points.ToInternalForm();
    options.ParseStartPoints(points.GetInternalForm());
}

// Overridden operations

void mvfirstorderdesettingsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    for (const int id : {ID_EQUATION, ID_X_STEP_LABEL, ID_Y_STEP_LABEL}) {
        SetControlFont(::GetDlgItem(GetHandle(), id));
    }
    ::SendMessageW(::GetDlgItem(GetHandle(), ID_ITERATIONS_UPDOWN), UDM_SETRANGE32, 1,
                   mvfirstorderdestartupoptions::MaxIterations);
    UpdateControls();
}

INT_PTR mvfirstorderdesettingsdialog::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) {
    const INT_PTR result = mvdialog::DialogFunction(message, wParam, lParam);
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) {
        return result;
    }
    switch (LOWORD(wParam)) {
    case ID_MANUAL:
    case ID_POINT:
    case ID_POINT_SET:
    case ID_X_AUTO:
    case ID_Y_AUTO:
        UpdateControls();
        break;
    case ID_ENTER_START_POINTS:
        mvdeenterstartpointsdialog::EditPointSet(this, page, transfer_.startPoints);
        break;
    default:
        break;
    }
    return FALSE;
}

// Helpers

void mvfirstorderdesettingsdialog::UpdateControls() {
    const auto enable = [this](int id, int checkId, UINT state) {
        ::EnableWindow(::GetDlgItem(GetHandle(), id),
                       IsDlgButtonChecked(GetHandle(), checkId) == state ? TRUE : FALSE);
    };
    enable(ID_ENTER_START_POINTS, ID_POINT_SET, BST_CHECKED);
    enable(ID_X_STEP, ID_X_AUTO, BST_UNCHECKED);
    enable(ID_Y_STEP, ID_Y_AUTO, BST_UNCHECKED);
}
