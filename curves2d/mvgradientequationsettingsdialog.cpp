/*
 * Lets the user choose an automatic or a typed range for a gradient curve, and switch pips, the
 * tangent and pauses. The constructor ties the controls to the caller's transfer record,
 * SetupWindow writes the labels and sets which controls are enabled, and CanClose checks the typed
 * range before the dialog may close. The kind passed in picks the letter in the labels and,
 * together with pauseAvailable_, decides which check boxes can be used.
 */
#include "curves2d/mvgradientequationsettingsdialog.h"

#include "curves2d/mvrangecheck.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TStatic.h"
#include "platform/win/windialog.h"
#include "ui/mvparameterentry.h"

namespace {

// The words of the three fields, in field order.
constexpr int FieldWords[mvgradientequationsettingsdialog::FieldCount] = {16211, 16212, 16213};
// The language's letters of x and y.
constexpr int LetterXStringId = 19081;
constexpr int LetterYStringId = 19082;

} // namespace

// Construction

// The controls are made in the order of the transfer record; the labels
// take no part in the transfer.
mvgradientequationsettingsdialog::mvgradientequationsettingsdialog(TWindow* parent, TTransfer& transfer,
                                                                   int32_t kind, int32_t pauseAvailable)
    : mvdialog(parent, ResourceId), kind_(kind), pauseAvailable_(pauseAvailable) {
    // The controls are not deleted here: an OWL parent window owns the children created with it.
    new TRadioButton(this, ID_AUTOMATIC);
    new TRadioButton(this, ID_MANUAL);
    for (int field = 0; field < FieldCount; ++field) {
        new TStatic(this, ID_FIRST_LABEL + field);
    }
    for (int field = 0; field < FieldCount; ++field) {
        // The edits are the only controls whose pointers are kept, because CanClose reads them and
        // UpdateControls enables them.
        edits_[field] = new mvequationeditcontrol(this, ID_FIRST_EDIT + field, ParameterTextLimit);
    }
    new TCheckBox(this, ID_PIPS);
    new TCheckBox(this, ID_TANGENT);
    new TCheckBox(this, ID_PAUSE_FUNCTION);
    new TCheckBox(this, ID_PAUSE_GRADIENT);
    // The dialog keeps the address of the record, so the record must outlive it.
    SetTransferBuffer(&transfer);
}

int mvgradientequationsettingsdialog::Run(TWindow* parent, const mvstring& caption, TTransfer& transfer,
                                          int32_t kind, int32_t pauseAvailable) {
    mvgradientequationsettingsdialog dialog(parent, transfer, kind, pauseAvailable);
    // An empty caption leaves the title of the dialog resource.
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    return dialog.Execute();
}

mvstring mvgradientequationsettingsdialog::RangeLabel(int32_t kind, int field) {
    mvstring prefix;
    // Kind KIND_T with field 0 gives "t-", then string 16211, then ":". θ and t are the same in
    // every language, while x and y are loaded as the language's own letters.
    switch (kind) {
    case KIND_THETA:
        prefix = mvstring(u"\u03B8");
        break;
    case KIND_T:
        prefix = mvstring(u"t");
        break;
    case KIND_Y:
        prefix = mvstring::LoadLanguageText(LetterYStringId);
        break;
    default:
        prefix = mvstring::LoadLanguageText(LetterXStringId);
        break;
    }
    return prefix + mvstring(u"-") + mvstring::LoadLanguageText(FieldWords[field]) + mvstring(u":");
}

void mvgradientequationsettingsdialog::TTransfer::TakeField(int field, double& value) const {
    EvaluateTypedNumber(fields[field], value);
}

// Overridden operations

void mvgradientequationsettingsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    for (int field = 0; field < FieldCount; ++field) {
        SetDlgItemTextW(GetHandle(), ID_FIRST_LABEL + field, RangeLabel(kind_, field).GetText());
    }
    // Needs the radio buttons in their initial state, so it follows the base call, which sets up
    // the controls.
    UpdateControls();
}

LRESULT mvgradientequationsettingsdialog::EvCommand(UINT id, HWND control, UINT notifyCode) {
    const LRESULT result = mvdialog::EvCommand(id, control, notifyCode);
    // Only a click on one of the two radio buttons changes which fields can be edited; other
    // commands need no update.
    if ((id == ID_AUTOMATIC || id == ID_MANUAL) && notifyCode == BN_CLICKED) {
        UpdateControls();
    }
    return result;
}

// The fields as typed now; the caller's record changes only once OK succeeds.
bool mvgradientequationsettingsdialog::CanClose() {
    mvequationstring typed[FieldCount];
    for (int field = 0; field < FieldCount; ++field) {
        typed[field] = edits_[field]->GetEquationString();
    }
    // A refused range ends the test at once, so the base class is asked only when the range has
    // passed.
    return mvrangecheck(typed[0], typed[1], typed[2]).ConfirmClose(GetHandle()) && mvdialog::CanClose();
}

// Helpers

void mvgradientequationsettingsdialog::UpdateControls() {
    const bool manual = IsDlgButtonChecked(GetHandle(), ID_MANUAL) == BST_CHECKED;
    // In automatic mode the edits are greyed, but their text is not cleared, so it is there again
    // when manual is chosen.
    for (mvequationeditcontrol* edit : edits_) {
        ::EnableWindow(edit->GetHandle(), manual ? TRUE : FALSE);
    }
    // The check boxes are found by id, as no pointers to them were kept.
    const auto enable = [this](int id, bool on) {
        ::EnableWindow(::GetDlgItem(GetHandle(), id), on ? TRUE : FALSE);
    };
    // Pips are offered only when the independent variable is x.
    enable(ID_PIPS, kind_ == KIND_X);
    enable(ID_PAUSE_FUNCTION, pauseAvailable_ != 0);
    enable(ID_PAUSE_GRADIENT, pauseAvailable_ != 0);
    enable(ID_TANGENT, true);
}
