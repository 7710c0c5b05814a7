#include "expressions/mvequationentrydialog.h"

#include "app/TMVantaApp.h"
#include "app/mvhistorydialog.h"
#include "core/mvaxisobject.h"
#include "core/mvdoublelistcontrol.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvtoolbuttonicons.h"
#include "platform/owl/TButton.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TFont.h"
#include "platform/win/resource.h"

namespace {

// A symbol button's text is read up to this many characters.
constexpr int SymbolTextLength = 9;

} // namespace

// The buttons the dialog procedure answers, by id range.
const mvequationentrydialog::commandrange mvequationentrydialog::commands[] = {
    {FirstSymbolId, LastSymbolId, &mvequationentrydialog::TypeSymbol},
    {HistoryId, HistoryId, &mvequationentrydialog::ShowHistory},
    {EditConstantsId, EditConstantsId, &mvequationentrydialog::EditConstantsCommand},
    {StartupOptionsId, StartupOptionsId, &mvequationentrydialog::EditStartupOptionsCommand},
    {DrawOptionsId, DrawOptionsId, &mvequationentrydialog::EditDrawOptionsCommand},
};

// Construction

mvequationentrydialog::mvequationentrydialog(TWindow* parent, TResId resId, TModule* module, int nameLength,
                                             int typeCodeLength)
    : mvdialog(parent, resId, module) {
    new TEdit(this, NameId, nameLength);
    equationEdit_ = new mvequationeditcontrol(this, EquationId, 0);
    new TEdit(this, TypeCodeId, typeCodeLength);
    new TButton(this, HistoryId);
}

mvequationentrydialog::~mvequationentrydialog() {
    // The window goes before the font its equation field draws with.
    Destroy(IDCANCEL);
}

// Overridden operations

void mvequationentrydialog::SetupWindow() {
    mvdialog::SetupWindow();
    equationFont_ = CreateCommonFont(GetHandle(), EquationFontPoints);
    equationEdit_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(equationFont_->GetHandle()), TRUE);
    for (int id = FirstSymbolId; id <= LastSymbolId; ++id) {
        SetControlFont(GetDlgItem(id));
    }
    if (TMVantaApp::GetApplicationObject() != nullptr) {
        mvtoolbuttonicons::SetOnButton(GetHandle(), HistoryId, mvtoolbuttonicons::EquationHistory);
    }
    FocusEquation();
}

void mvequationentrydialog::CloseWindow(int retVal) {
    const int result = TakeControls();
    if (result < 1) {
        // The message of an equation-entry error -N is string 65536 - N.
        if (ShowMessage(0x10000 + result, ErrorCaptionStringId, MB_OK | MB_ICONEXCLAMATION) == IDOK) {
            FocusEquation();
        }
        return;
    }
    Accept();
    mvdialog::CloseWindow(retVal);
}

INT_PTR mvequationentrydialog::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) {
    const INT_PTR result = mvdialog::DialogFunction(message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        // The set-up gave the equation field the focus.
        return FALSE;
    }
    if (message != WM_COMMAND || HIWORD(wParam) != 0) {
        return result;
    }
    const int id = LOWORD(wParam);
    for (const commandrange& command : commands) {
        if (id >= command.first && id <= command.last) {
            (this->*command.handler)(id);
            return TRUE;
        }
    }
    return result;
}

// Helpers

int mvequationentrydialog::ShowMessage(int textId, int captionId, UINT style) {
    mvstring text;
    text.LoadString(textId, GetLanguageModule());
    mvstring caption;
    caption.LoadString(captionId, GetLanguageModule());
    return MessageBoxW(GetHandle(), text.GetText(), caption.GetText(), style);
}

void mvequationentrydialog::FocusEquation() {
    equationEdit_->SetFocus();
}

// Buttons

// Each character goes through the maths edit's key translation, as if typed.
void mvequationentrydialog::TypeSymbol(int id) {
    WCHAR text[SymbolTextLength + 1] = {};
    const UINT length = GetDlgItemTextW(GetHandle(), id, text, SymbolTextLength + 1);
    for (UINT i = 0; i < length; ++i) {
        equationEdit_->SendMessage(WM_CHAR, text[i], 0);
    }
    FocusEquation();
}

// The first chosen equation's text replaces the equation field's; the name
// and the rest of the equation stay.
void mvequationentrydialog::ShowHistory(int) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    mvhistorydialog history(application->EquationHistory, this, mvdoublelistcontrol::ExtendedSelection,
                            HistoryDialogId);
    if (history.Execute() != IDOK) {
        return;
    }
    const mvdoublelist chosen = history.GetChosenList();
    const mvdoublelistnode* first = chosen.GetInstance()->GetHead();
    if (first != nullptr && dynamic_cast<mvaxisobject*>(first->object) != nullptr) {
        equationEdit_->SetWindowText(first->object->GetDescription().GetText());
    }
}
