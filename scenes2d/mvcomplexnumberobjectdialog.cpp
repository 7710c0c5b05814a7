/*
 * Runs the modal editing of a complex number through a transfer buffer, with three radio buttons
 * choosing which edits accept typing. Setup fills the controls first and then applies the enabling
 * rule, which each later click on a radio button applies again. Closing with OK passes through a
 * check of the typed expression when that form is chosen, and a refusal leaves the window open for
 * correction.
 */
#include "scenes2d/mvcomplexnumberobjectdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvexpressionresults.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvcomplexnumberobject.h"
#include "ui/mvparameterentry.h"

namespace {

constexpr int ErrorCaptionStringId = 4000;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvcomplexnumberobjectdialog, mvdialog)
    EV_BN_CLICKED(8220, EvModeClicked),
    EV_BN_CLICKED(8221, EvModeClicked),
    EV_BN_CLICKED(8222, EvModeClicked),
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

static_assert(mvcomplexnumberobjectdialog::ID_CARTESIAN == 8220 &&
              mvcomplexnumberobjectdialog::ID_POLAR == 8221 &&
              mvcomplexnumberobjectdialog::ID_EXPRESSION == 8222);

// Construction

// The controls in the transfer order: the five edits, the radios, the check.
mvcomplexnumberobjectdialog::mvcomplexnumberobjectdialog(TWindow* parent, mvcomplexnumbertransfer* transfer,
                                                         mvcomplexnumberobject* number, TModule* module)
    : mvdialog(parent, ResourceId, module), number_(number) {
    const int editIds[] = {ID_X, ID_Y, ID_R, ID_THETA, ID_EXPRESSION_TEXT};
    for (int i = 0; i < 5; ++i) {
        edits_[i] = new mvequationeditcontrol(this, editIds[i], ParameterTextLimit);
    }
    const int modeIds[] = {ID_CARTESIAN, ID_POLAR, ID_EXPRESSION};
    for (int i = 0; i < 3; ++i) {
        modes_[i] = new TRadioButton(this, modeIds[i]);
    }
    showVector_ = new TCheckBox(this, ID_SHOW_VECTOR);
    // The buffer is matched to the controls by their order of creation, so a control added or
    // moved above needs the same change in mvcomplexnumbertransfer.
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvcomplexnumberobjectdialog::SetupWindow() {
    // Must come first: the enabling below reads the radio states, which exist only once the
    // controls are created and filled.
    mvdialog::SetupWindow();
    FocusFirstParameter(*edits_[mvcomplexnumbertransfer::X]);
    EvModeClicked();
}

// A refused expression keeps the dialog open: OK would otherwise give the
// number empty texts.
void mvcomplexnumberobjectdialog::CloseWindow(int result) {
    // Cancel, the other two forms and a dialog without a number close unchecked.
    if (result == IDOK && number_ != nullptr && modes_[2]->GetCheck() == BST_CHECKED) {
        mvequationeditcontrol& edit = *edits_[mvcomplexnumbertransfer::EXPRESSION];
        const int code = mvcomplexnumberobject::CheckExpression(edit.GetEquationString());
        if (code < 1) {
            // Evaluator codes are negative and index the texts from the top of the 16-bit range:
            // -119 gives string 65417.
            const mvstring text = mvstring::LoadLanguageText(65536 + code);
            const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionStringId);
            MessageBoxW(GetHandle(), text.GetText(), caption.GetText(), MB_ICONEXCLAMATION | MB_OK);
            edit.SetFocus();
            edit.SetSelection(0, -1);
            return;
        }
    }
    mvdialog::CloseWindow(result);
}

// New operations

void mvcomplexnumberobjectdialog::EvModeClicked() {
    // Reads the states instead of the button clicked, so SetupWindow can call it with no click at
    // all.
    const bool cartesian = modes_[0]->GetCheck() == BST_CHECKED;
    const bool polar = modes_[1]->GetCheck() == BST_CHECKED;
    const bool expression = modes_[2]->GetCheck() == BST_CHECKED;
    edits_[mvcomplexnumbertransfer::X]->EnableWindow(cartesian);
    edits_[mvcomplexnumbertransfer::Y]->EnableWindow(cartesian);
    edits_[mvcomplexnumbertransfer::R]->EnableWindow(polar);
    edits_[mvcomplexnumbertransfer::THETA]->EnableWindow(polar);
    edits_[mvcomplexnumbertransfer::EXPRESSION]->EnableWindow(expression);
}

void mvcomplexnumberobjectdialog::CmHelp() {
    ShowHelpTopic(*this, HelpTopic);
}
