/*
 * Lets the user choose a preset or type a function, and hands the result to the object being
 * edited. One transfer record carries the data both ways: OWL fills the controls from it at
 * set-up, and OK reads them back into it before the object is asked to accept it.
 */
#include "scenes2d/mvcomplextransformationobjectdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TComboBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvcomplextransformationobject.h"
#include "ui/mvparameterentry.h"

namespace {

constexpr int ErrorCaptionStringId = 4000;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvcomplextransformationobjectdialog, mvdialog)
    EV_BN_CLICKED(8260, EvModeClicked),
    EV_BN_CLICKED(8261, EvModeClicked),
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

static_assert(mvcomplextransformationobjectdialog::ID_PRESET == 8260 &&
              mvcomplextransformationobjectdialog::ID_EXPRESSION == 8261);

// Construction

mvcomplextransformationobjectdialog::mvcomplextransformationobjectdialog(
    mvcomplextransformationobject* object, TWindow* parent, mvcomplextransformationtransfer* transfer,
    TModule* module)
    : mvdialog(parent, ResourceId, module), object_(object), transfer_(transfer) {
    // OWL transfers data child by child in creation order, so these four must be created in the
    // order of the record's fields: two radio states, combo box, text.
    preset_ = new TRadioButton(this, ID_PRESET);
    expression_ = new TRadioButton(this, ID_EXPRESSION);
    presets_ = new TComboBox(this, ID_PRESETS);
    edit_ = new mvequationeditcontrol(this, ID_EXPRESSION_TEXT, ParameterTextLimit);
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvcomplextransformationobjectdialog::SetupWindow() {
    mvdialog::SetupWindow();
    // Must follow the base set-up, which checks the radio button this reads.
    EvModeClicked();
}

void mvcomplextransformationobjectdialog::CloseWindow(int result) {
    if (result == IDOK && transfer_ != nullptr && object_ != nullptr) {
        TransferData(tdGetData);
        if (!object_->ApplyDialogData(*transfer_)) {
            // The negative code is looked up as its unsigned 16-bit value: 65536 - 329 = 65207.
            const mvstring text = mvstring::LoadLanguageText(65536 + InvalidTransformationCode);
            const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionStringId);
            MessageBoxW(GetHandle(), text.GetText(), caption.GetText(), MB_ICONEXCLAMATION | MB_OK);
            FocusFirstParameter(*edit_);
            // Returning without the base call is what keeps the dialog open.
            return;
        }
    }
    mvdialog::CloseWindow(result);
}

// New operations

void mvcomplextransformationobjectdialog::EvModeClicked() {
    // Both radio buttons report here, but one check state decides both controls, so exactly one is
    // enabled.
    const bool preset = preset_->GetCheck() == BST_CHECKED;
    presets_->EnableWindow(preset);
    edit_->EnableWindow(!preset);
}

void mvcomplextransformationobjectdialog::CmHelp() {
    ShowHelpTopic(*this, HelpTopic);
}
