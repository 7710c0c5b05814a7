#include "expressions/mvfunctiondefinitionsdialog.h"

#include "expressions/mvequation.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvequationlist.h"
#include "expressions/mvexpressionresults.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"

namespace {

// The page's equation list opens this dialog.
[[maybe_unused]] const bool functionDefinitionsInstalled =
    (mvequationlist::SetDefinitionsDialogRunner(&mvfunctiondefinitionsdialog::Run), true);

// The classifier's verdict on an equation that calls one function under
// the definitions.
int ClassifyCall(const mvequationstring& f, const mvequationstring& g, const char16_t* call) {
    mvequation probe;
    probe.SetFDefinition(f);
    probe.SetGDefinition(g);
    probe.SetInternalForm(mvstring(call));
    return probe.Classify();
}

} // namespace

// Construction.

mvfunctiondefinitionsdialog::mvfunctiondefinitionsdialog(TWindow* parent, mvequationstringpair& definitions,
                                                         TResId resId, TModule* module)
    : mvdialog(parent, resId, module), fEdit_(new mvequationeditcontrol(this, FEditId)),
      gEdit_(new mvequationeditcontrol(this, GEditId)) {
    fEdit_->entryMode = mvequationeditcontrol::ENTRY_EQUATION;
    gEdit_->entryMode = mvequationeditcontrol::ENTRY_EQUATION;
    SetTransferBuffer(&definitions);
}

// Overridden operations.

void mvfunctiondefinitionsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    fEdit_->SetFocus();
}

// The set-up chose the focus.
bool mvfunctiondefinitionsdialog::EvInitDialog(HWND focus) {
    mvdialog::EvInitDialog(focus);
    return false;
}

void mvfunctiondefinitionsdialog::CloseWindow(int retVal) {
    if (retVal == IDOK) {
        if (const int code = CheckDefinitions(fEdit_->GetEquationString(), gEdit_->GetEquationString())) {
            ShowError(code);
            return;
        }
    }
    mvdialog::CloseWindow(retVal);
}

// New operations.

// A definition that calls its own function, with any argument or through
// the other one, is left unexpanded by substitution; the classifier
// reports it.
int mvfunctiondefinitionsdialog::CheckDefinitions(const mvequationstring& f, const mvequationstring& g) {
    for (const char16_t* call : {u"y=f(x)", u"y=g(x)"}) {
        const int result = ClassifyCall(f, g, call);
        if (result == mvexpressionresults::FDefinitionCallsF ||
            result == mvexpressionresults::GDefinitionCallsG) {
            return result;
        }
    }
    return 0;
}

int mvfunctiondefinitionsdialog::Run(TWindow* parent, mvequationstringpair& definitions) {
    mvfunctiondefinitionsdialog dialog(parent, definitions);
    const int result = dialog.Execute();
    return result < 0 ? IDCANCEL : result;
}

// Helpers.

void mvfunctiondefinitionsdialog::ShowError(int code) {
    mvstring text;
    // Code -N is shown as string 65536 - N.
    text.LoadString(65536 + code, GetLanguageModule());
    mvstring caption;
    caption.LoadString(ErrorCaptionStringId, GetLanguageModule());
    MessageBoxW(GetHandle(), text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}
