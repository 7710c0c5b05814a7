/*
 * Moves four texts between the axes and four edit controls: SetupWindow fills the controls,
 * CmDefaultLabels can replace their contents with resource strings, and CanClose stores them.
 * Until CanClose runs, the axes keep their old texts.
 */
#include "scenes2d/mvaxislabelspage.h"

#include <array>

#include "app/TMVantaApp.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/win/resource.h"
#include "scenes2d/mvaxis.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvaxislabelspage, mvaxispage)
    EV_BN_CLICKED(mvaxislabelspage::DefaultLabelsId, CmDefaultLabels),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The axis names are typed as maths text; the variable names as plain names.
mvaxislabelspage::mvaxislabelspage(mvaxis* axes, TPropertySheet* sheet, TModule* module)
    : mvaxispage(axes, sheet, ResourceId, module), xLabel_(new mvequationeditcontrol(this, XLabelId)),
      yLabel_(new mvequationeditcontrol(this, YLabelId)),
      xVariable_(new mvequationeditcontrol(this, XVariableId)),
      yVariable_(new mvequationeditcontrol(this, YVariableId)) {
    xLabel_->entryMode = mvequationeditcontrol::ENTRY_PLAIN_TEXT;
    yLabel_->entryMode = mvequationeditcontrol::ENTRY_PLAIN_TEXT;
    xVariable_->entryMode = mvequationeditcontrol::ENTRY_VARIABLE;
    yVariable_->entryMode = mvequationeditcontrol::ENTRY_VARIABLE;
}

// Overridden operations

void mvaxislabelspage::SetupWindow() {
    mvaxispage::SetupWindow();
    SetControlFont(GetDlgItem(XRowLabelId));
    SetControlFont(GetDlgItem(YRowLabelId));
    // The axis names are read from the grid, while the variable names come from entries 2 and 3 of
    // the axes' labels.
    xLabel_->SetText(axes_->grid.xLabel.GetText());
    yLabel_->SetText(axes_->grid.yLabel.GetText());
    xVariable_->SetText(axes_->labels[2].GetText());
    yVariable_->SetText(axes_->labels[3].GetText());
    ::EnableWindow(GetDlgItem(ActiveLabelsId), FALSE);
}

bool mvaxislabelspage::CanClose() {
    // The answer is kept and returned at the end; it does not decide whether the texts are stored.
    const bool result = TWindow::CanClose();
    axes_->labels[0] = xLabel_->GetEquationString();
    axes_->labels[1] = yLabel_->GetEquationString();
    // The names are held twice, in the labels and in the grid, and SetupWindow reads the grid's
    // copy, so both must be written.
    axes_->grid.xLabel = axes_->labels[0];
    axes_->grid.yLabel = axes_->labels[1];
    axes_->labels[2] = xVariable_->GetEquationString();
    axes_->labels[3] = yVariable_->GetEquationString();
    return result;
}

// Handlers

void mvaxislabelspage::CmDefaultLabels() {
    // Without an application object the controls keep their texts.
    if (TMVantaApp::GetApplicationObject() == nullptr) {
        return;
    }
    // The order must match the string ids, which are counted up from the first: xVariable_ at
    // index 2 loads 15402.
    const std::array<mvequationeditcontrol*, 4> edits = {xLabel_, yLabel_, xVariable_, yVariable_};
    for (size_t index = 0; index < edits.size(); ++index) {
        mvstring text;
        text.LoadString(FirstDefaultLabelId + static_cast<int>(index), GetLanguageModule());
        edits[index]->Clear();
        edits[index]->SetText(text.GetText());
    }
}
