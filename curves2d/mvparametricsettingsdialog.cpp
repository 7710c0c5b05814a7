/*
 * Runs the dialog that edits a parameter range as text. Fill puts the options into a transfer
 * record, Run works out the automatic texts and executes the parametric or polar form over that
 * record, and CanClose checks the typed fields before the record takes them. Run leaves the range
 * in the options as it found it, so applying the record after OK is the caller's task.
 */
#include "curves2d/mvparametricsettingsdialog.h"

#include <memory>

#include "curves2d/mvcartesiansettingstransfer.h"
#include "curves2d/mvparametricequationstartupoptions.h"
#include "curves2d/mvpolarsettingsdialog.h"
#include "curves2d/mvrangecheck.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TStatic.h"
#include "scenes2d/mvgrid.h"

namespace {

// The three values as the page grid writes an angle value.
void FormatRange(const mvgrid& grid, const double (&values)[mvparametricsettingsdialog::FIELD_COUNT],
                 mvstring (&texts)[mvparametricsettingsdialog::FIELD_COUNT]) {
    for (int field = 0; field < mvparametricsettingsdialog::FIELD_COUNT; ++field) {
        grid.FormatCoordinate(texts[field], values[field], mvgrid::KIND_ANGLE);
    }
}

} // namespace

// Construction

mvparametricsettingsdialog::mvparametricsettingsdialog(TWindow* parent, TTransfer& transfer,
                                                       const mvstring* automaticTexts)
    : mvparametricsettingsdialog(parent, transfer, automaticTexts, ResourceId, Controls) {}

// The controls are made in the order of the transfer record's fields.
mvparametricsettingsdialog::mvparametricsettingsdialog(TWindow* parent, TTransfer& transfer,
                                                       const mvstring* automaticTexts, int resourceId,
                                                       const TControlIds& ids)
    : mvdialog(parent, resourceId), ids_(ids) {
    auto* equation = new TStatic(this, ids_.equation, TTransfer::EquationTextLength);
    // The equation text is the first field of the record, so this static control has to take part
    // in the transfer; left out, the later controls would be matched with the wrong fields.
    equation->EnableTransfer();
    new TRadioButton(this, ids_.automatic);
    new TRadioButton(this, ids_.manual);
    for (int field = 0; field < FIELD_COUNT; ++field) {
        // The caller must pass FIELD_COUNT texts, in the order start, finish, step.
        automaticTexts_[field] = automaticTexts[field];
        edits_[field] = new mvequationeditcontrol(this, ids_.edits[field], RangeTextLimit);
    }
    // The window keeps the address of the record, so the record must outlive the dialog.
    SetTransferBuffer(&transfer);
}

int mvparametricsettingsdialog::Run(int resourceId, TWindow* parent, const mvstring& caption,
                                    TTransfer& transfer, mvparametricequationstartupoptions& options) {
    // The automatic range of the options' own kind, found without keeping it.
    const double kept[FIELD_COUNT] = {options.start, options.finish, options.step};
    // The call is virtual and overwrites the range in place, hence the saved values. Polar options
    // give a full turn here; a class whose override does nothing, such as the gradient options,
    // gives its present range as the automatic one.
    options.SetAutomaticRange();
    const double automatic[FIELD_COUNT] = {options.start, options.finish, options.step};
    options.start = kept[FIELD_START];
    options.finish = kept[FIELD_FINISH];
    options.step = kept[FIELD_STEP];
    mvstring automaticTexts[FIELD_COUNT];
    // Without a grid there is nothing to format with, and the texts keep their default value.
    if (options.grid != nullptr) {
        FormatRange(*options.grid, automatic, automaticTexts);
    }

    std::unique_ptr<mvparametricsettingsdialog> dialog;
    // The id picks the class and goes no further: each class brings its own template and control
    // ids. A value other than the polar one gives the parametric form.
    if (resourceId == mvpolarsettingsdialog::ResourceId) {
        dialog = std::make_unique<mvpolarsettingsdialog>(parent, transfer, automaticTexts);
    } else {
        dialog = std::make_unique<mvparametricsettingsdialog>(parent, transfer, automaticTexts);
    }
    if (!caption.IsEmpty()) {
        dialog->SetCaption(caption.GetText());
    }
    return dialog->Execute();
}

void mvparametricsettingsdialog::TTransfer::Fill(const mvparametricequationstartupoptions& options) {
    mvcartesiansettingstransfer::FillTextField(equationText, EquationTextLength, options.GetEquationText());
    // Exactly one of the two flags is 1, as for a pair of radio buttons.
    automatic = options.IsAutomatic() ? 1 : 0;
    manual = options.IsAutomatic() ? 0 : 1;
    // The text and the buttons are filled by now; the range fields stay as they were.
    if (options.grid == nullptr) {
        return;
    }
    const double values[FIELD_COUNT] = {options.start, options.finish, options.step};
    mvstring texts[FIELD_COUNT];
    FormatRange(*options.grid, values, texts);
    for (int field = 0; field < FIELD_COUNT; ++field) {
        fields[field] = mvequationstring(texts[field]);
    }
}

// Overridden operations

void mvparametricsettingsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    // The base set-up comes first because it creates the controls and fills them from the record;
    // UpdateControls then reads the state of the Manual button.
    SetControlFont(::GetDlgItem(GetHandle(), ids_.equation));
    UpdateControls();
}

LRESULT mvparametricsettingsdialog::EvCommand(UINT id, HWND control, UINT notifyCode) {
    const LRESULT result = mvdialog::EvCommand(id, control, notifyCode);
    if (notifyCode != BN_CLICKED) {
        return result;
    }
    if (static_cast<int>(id) == ids_.automatic) {
        // A later click on Manual does not bring earlier typed values back: the automatic texts
        // stay in the edits as the starting point for typing.
        for (int field = 0; field < FIELD_COUNT; ++field) {
            SetDlgItemTextW(GetHandle(), ids_.edits[field], automaticTexts_[field].GetText());
        }
        UpdateControls();
    } else if (static_cast<int>(id) == ids_.manual) {
        UpdateControls();
    }
    return result;
}

// The fields as typed now; the caller's record changes only once OK succeeds.
bool mvparametricsettingsdialog::CanClose() {
    mvequationstring typed[FIELD_COUNT];
    for (int field = 0; field < FIELD_COUNT; ++field) {
        typed[field] = edits_[field]->GetEquationString();
    }
    // The range is checked first, and the base class is asked only if it passes. The check covers
    // Automatic too, as the edits then hold the automatic texts.
    return mvrangecheck(typed[FIELD_START], typed[FIELD_FINISH], typed[FIELD_STEP])
               .ConfirmClose(GetHandle()) &&
           mvdialog::CanClose();
}

// Helpers

void mvparametricsettingsdialog::UpdateControls() {
    // The button itself is asked, not the record, which still holds the old choice while the
    // dialog is open.
    const bool manual = IsDlgButtonChecked(GetHandle(), ids_.manual) == BST_CHECKED;
    for (mvequationeditcontrol* edit : edits_) {
        ::EnableWindow(edit->GetHandle(), manual ? TRUE : FALSE);
    }
}
