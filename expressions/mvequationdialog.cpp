#include "expressions/mvequationdialog.h"

#include <string_view>

#include "app/TMVantaApp.h"
#include "app/mvhistorydialog.h"
#include "core/mvdoublelistcontrol.h"
#include "core/mvequationstring.h"
#include "expressions/mvconstantlistdialog.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvtoolbuttonicons.h"
#include "platform/owl/TButton.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TFont.h"
#include "platform/win/resource.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

constexpr int ErrorCaptionStringId = 4000;
constexpr int InformationCaptionStringId = 5000;
// A symbol button's text is read up to this many characters.
constexpr int SymbolTextLength = 9;
// Dash styles of inequalities: a strict relation is drawn dashed.
constexpr int32_t SolidDash = 0;
constexpr int32_t StrictInequalityDash = 3;

// Runs the dialog for mvequation::Edit over the transfer record it filled.
int RunEquationDialog(mvequation& equation, TWindow* parent, const mvstring& caption) {
    mvequationdialog dialog(&equation, parent, mvequation::DialogResourceId);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    dialog.SetVariableNames(equation.xName, equation.yName);
    mvequationstring f;
    mvequationstring g;
    equation.GetFunctionDefinitions(f, g);
    dialog.SetFunctionDefinitions(f.GetInternalForm(), g.GetInternalForm());
    return dialog.Execute();
}

// Editing an equation opens this dialog from the library's start.
[[maybe_unused]] const mvequation::DialogRunner replacedRunner =
    mvequation::SetDialogRunner(RunEquationDialog);

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvequationdialog, mvdialog)
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

// The buttons the dialog procedure answers, by id range.
const mvequationdialog::commandrange mvequationdialog::commands[] = {
    {FirstSymbolId, LastSymbolId, &mvequationdialog::TypeSymbol},
    {HistoryId, HistoryId, &mvequationdialog::ShowHistory},
    {EditConstantsId, EditConstantsId, &mvequationdialog::EditConstants},
    {StartupOptionsId, StartupOptionsId, &mvequationdialog::EditStartupOptions},
    {DrawOptionsId, DrawOptionsId, &mvequationdialog::EditDrawOptions},
};

// Construction

// The controls are made in the order of their slots in the transfer record.
mvequationdialog::mvequationdialog(mvequation* equation, TWindow* parent, TResId resId, TModule* module)
    : mvdialog(parent, resId, module), equation(equation), optionsTypeCode(equation->typeCode),
      nameEdit(new TEdit(this, NameId, mvequation::TransferNameLength)),
      equationEdit(new mvequationeditcontrol(this, EquationId, 0)),
      typeCodeEdit(new TEdit(this, TypeCodeId, mvequation::TransferTypeCodeLength)),
      historyButton(new TButton(this, HistoryId)) {
    auto* first = reinterpret_cast<char*>(equation->transferName);
    auto* end = reinterpret_cast<char*>(equation->transferTypeCode + mvequation::TransferTypeCodeLength);
    SetTransferBuffer(first, static_cast<size_t>(end - first));
}

mvequationdialog::~mvequationdialog() {
    // The window goes before the font its equation field draws with.
    Destroy(IDCANCEL);
}

// New operations

void mvequationdialog::SetVariableNames(const mvstring& newXName, const mvstring& newYName) {
    xName = newXName;
    yName = newYName;
    equationEdit->xName = newXName;
    equationEdit->yName = newYName;
}

void mvequationdialog::SetFunctionDefinitions(const mvstring& f, const mvstring& g) {
    fText = f;
    gText = g;
}

// Overridden operations

void mvequationdialog::SetupWindow() {
    mvdialog::SetupWindow();
    equationFont = CreateCommonFont(GetHandle(), EquationFontPoints);
    equationEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(equationFont->GetHandle()), TRUE);
    for (int id = FirstSymbolId; id <= LastSymbolId; ++id) {
        SetControlFont(GetDlgItem(id));
    }
    if (TMVantaApp::GetApplicationObject() != nullptr) {
        // No visual themes here, so no image list: the icon goes straight on.
        historyButton->SendMessage(
            BM_SETIMAGE, IMAGE_ICON,
            reinterpret_cast<LPARAM>(mvtoolbuttonicons::Get(mvtoolbuttonicons::EquationHistory)));
    }
    FocusEquation();
}

void mvequationdialog::CloseWindow(int retVal) {
    const int result = TakeControls();
    if (result < 1) {
        // The message of an equation-entry error -N is string 65536 - N.
        if (ShowMessage(0x10000 + result, ErrorCaptionStringId, MB_OK | MB_ICONEXCLAMATION) == IDOK) {
            FocusEquation();
        }
        return;
    }
    RemakeStartupOptions();
    ApplyInequalityDashStyle();
    mvdialog::CloseWindow(retVal);
}

INT_PTR mvequationdialog::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) {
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

void mvequationdialog::CmHelp() {
    ShowHelpTopic(*this, HelpTopic);
}

// Buttons

// Each character goes through the maths edit's key translation, as if typed.
void mvequationdialog::TypeSymbol(int id) {
    WCHAR text[SymbolTextLength + 1] = {};
    const UINT length = GetDlgItemTextW(GetHandle(), id, text, SymbolTextLength + 1);
    for (UINT i = 0; i < length; ++i) {
        equationEdit->SendMessage(WM_CHAR, text[i], 0);
    }
    FocusEquation();
}

// The first chosen equation's text replaces the equation field's; the name
// and the rest of the equation stay.
void mvequationdialog::ShowHistory(int) {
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
        equationEdit->SetWindowText(first->object->GetDescription().GetText());
    }
}

void mvequationdialog::EditConstants(int) {
    TakeControls();
    if (equation->BuildConstants() == 0) {
        ShowMessage(NoConstantsStringId, InformationCaptionStringId, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (equation->constants.GetInstance()->GetCount() > 0) {
        mvconstantlistdialog(&equation->constants, this).Execute();
    }
}

void mvequationdialog::EditStartupOptions(int) {
    TakeControls();
    RemakeStartupOptions();
    if (equation->startupOptions == nullptr) {
        ShowMessage(NoStartupOptionsStringId, InformationCaptionStringId, MB_OK | MB_ICONINFORMATION);
        return;
    }
    mvstring caption;
    equation->EditStartupOptions(this, caption);
}

void mvequationdialog::EditDrawOptions(int) {
    TakeControls();
    ApplyInequalityDashStyle();
    mvstring caption;
    equation->EditDrawOptions(this, caption);
}

// Helpers

int mvequationdialog::TakeControls() {
    TransferData(tdGetData);
    equation->ApplyDialogTransfer();
    return equation->PrepareText(1);
}

void mvequationdialog::RemakeStartupOptions() {
    if (equation->typeCode != optionsTypeCode) {
        equation->CreateStartupOptions();
        optionsTypeCode = equation->typeCode;
    }
}

void mvequationdialog::ApplyInequalityDashStyle() {
    if (equation->typeCode != mvequation::TYPE_Y_INEQUALITY &&
        equation->typeCode != mvequation::TYPE_X_INEQUALITY) {
        return;
    }
    const bool strict = equation->text.View().find_first_of(u"<>") != std::u16string_view::npos;
    const int32_t current = equation->GetDrawOptions().dashStyle;
    mvaxisobjectdrawoptions options;
    if (strict && current == SolidDash) {
        options.dashStyle = StrictInequalityDash;
    } else if (!strict && current == StrictInequalityDash) {
        options.dashStyle = SolidDash;
    } else {
        return;
    }
    equation->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_DASH_STYLE);
}

int mvequationdialog::ShowMessage(int textId, int captionId, UINT style) {
    mvstring text;
    text.LoadString(textId, GetLanguageModule());
    mvstring caption;
    caption.LoadString(captionId, GetLanguageModule());
    return MessageBoxW(GetHandle(), text.GetText(), caption.GetText(), style);
}

void mvequationdialog::FocusEquation() {
    equationEdit->SetFocus();
}
