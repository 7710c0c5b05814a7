/*
 * Edits the values of a list's constants in place and takes the edits back unless the dialog ends
 * with IDOK. The constructor records each constant's value and change time; after that a typed
 * value is written straight into the selected constant when the field loses focus or the dialog
 * closes with IDOK. Execute puts the recorded values back for every other result, so the constants
 * must outlive that call. The edit field serves whichever line is selected, and its modify flag
 * tells typed text from text the dialog put there.
 */
#include "expressions/mvconstantlistdialog.h"

#include "core/mvdoublelistinstance.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvconstantlistcontrol.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "platform/win/clock.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvconstantlistdialog, mvdialog)
    EV_LBN_SELCHANGE(ListId, EvListSelChange),
    EV_LBN_DBLCLK(ListId, EvListDoubleClick),
    EV_EN_KILLFOCUS(ValueId, EvValueKillFocus),
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

// ---------------------------------------------------------------------------
// Construction.

mvconstantlistdialog::mvconstantlistdialog(mvconstantlist* list, TWindow* parent, TResId resId,
                                           TModule* module)
    : mvdialog(parent, resId, module), list_(list) {
    // SortByName reorders the caller's own list, and RestoreValues does not bring the earlier
    // order back. A null list leaves nothing recorded, so restoring then does nothing.
    if (mvdoublelistinstance* instance = list_ != nullptr ? list_->GetInstance() : nullptr) {
        instance->SortByName();
        for (int32_t index = 0; index < instance->GetCount(); ++index) {
            if (auto* constant = dynamic_cast<mvconstant*>(instance->GetAt(index))) {
                saved_.push_back({constant, constant->value, constant->changeTime});
            }
        }
    }
    listBox_ = new mvconstantlistcontrol(list_, this, ListId, mvdoublelistcontrol::Sorted);
    valueEdit_ = new mvequationeditcontrol(this, ValueId);
}

// ---------------------------------------------------------------------------
// Overridden operations.

int mvconstantlistdialog::Execute() {
    const int result = mvdialog::Execute();
    if (result != IDOK) {
        RestoreValues();
    }
    return result;
}

bool mvconstantlistdialog::EvInitDialog(HWND focus) {
    mvdialog::EvInitDialog(focus);
    // The equation's text holds mathematical characters.
    SetControlFont(GetDlgItem(OwnerTextId));
    // False tells the dialog manager not to place the focus itself, which would override the focus
    // given to the value field.
    return false;
}

void mvconstantlistdialog::SetupWindow() {
    mvdialog::SetupWindow();
    // The owner text is set once, from the constant selected at opening; later selection changes
    // update only the letter and the value.
    if (const mvconstant* constant = SelectedConstant()) {
        ShowSelectedConstant();
        ::SetDlgItemTextW(GetHandle(), OwnerTextId, constant->GetOwnerText().GetText());
    }
    FocusValue();
}

void mvconstantlistdialog::CloseWindow(int retVal) {
    if (retVal == IDOK) {
        // Pressing Enter can close the dialog while the value field still has the focus, so its
        // text is applied here, before the base class closes the window.
        ApplyTypedValue();
    }
    mvdialog::CloseWindow(retVal);
}

// ---------------------------------------------------------------------------
// New operations.

void mvconstantlistdialog::EvListSelChange() {
    ShowSelectedConstant();
}

void mvconstantlistdialog::EvListDoubleClick() {
    ShowSelectedConstant();
    FocusValue();
}

void mvconstantlistdialog::EvValueKillFocus() {
    ApplyTypedValue();
}

void mvconstantlistdialog::CmHelp() {
    ShowHelpTopic(*this, HelpTopic);
}

// ---------------------------------------------------------------------------
// Helpers.

mvconstant* mvconstantlistdialog::SelectedConstant() const {
    return dynamic_cast<mvconstant*>(listBox_->GetSelectedObject());
}

// Without a selection the field ends up empty, while the letter label keeps its last text.
void mvconstantlistdialog::ShowSelectedConstant() {
    valueEdit_->Clear();
    if (const mvconstant* constant = SelectedConstant()) {
        valueEdit_->Insert(constant->GetDescription().GetText());
        mvstring label = constant->GetDisplayName();
        label += mvstring(u" =");
        ::SetDlgItemTextW(GetHandle(), LetterId, label.GetText());
    }
    // Only the user's typing counts as a new value.
    valueEdit_->ClearModify();
}

void mvconstantlistdialog::FocusValue() {
    valueEdit_->SetFocus();
    valueEdit_->SetSelection(0, -1);
}

// A text the user did not change is not taken again: the shown value is
// rounded to six digits, and a range or list description is no number.
// A text that fails to evaluate (1/0) leaves the value as it was.
void mvconstantlistdialog::ApplyTypedValue() {
    mvconstant* constant = SelectedConstant();
    // The text goes to the constant selected at this moment, so a pending edit has to be applied
    // before the selection moves to another line.
    if (constant == nullptr || valueEdit_->GetHandle() == nullptr || listBox_->GetHandle() == nullptr ||
        !valueEdit_->IsModified()) {
        return;
    }
    double value = constant->value;
    if (!EvaluateTypedNumber(mvstring(valueEdit_->GetText()), value)) {
        return;
    }
    // Cleared only after a successful evaluation: a text that failed stays marked and is tried
    // again at the next loss of focus or IDOK.
    valueEdit_->ClearModify();
    // The change time moves only with a real change: typing 2 over a value of 2 still refills the
    // list but leaves changeTime alone.
    if (value != constant->value) {
        constant->value = value;
        constant->changeTime = static_cast<int32_t>(GetTickCount());
    }
    listBox_->Refill();
}

// The change time goes back together with the value, so a cancelled edit leaves no trace in either
// field.
void mvconstantlistdialog::RestoreValues() {
    for (const savedvalue& saved : saved_) {
        saved.constant->value = saved.value;
        saved.constant->changeTime = saved.changeTime;
    }
}
