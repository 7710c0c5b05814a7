/*
 * Runs the equation dialog and moves data between its controls and the equation being edited.
 * TakeControls carries the typed text into the equation, and the buttons for constants, start-up
 * options and draw options call it before they act, so they work on the text as it stands at that
 * moment. The type code found there steers what follows: whether start-up options are rebuilt,
 * whether an inequality's dash style is adjusted and whether a side without a value is looked for.
 * The dialog is started through a runner registered during static initialisation.
 */
#include "expressions/mvequationdialog.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "core/mvequationstring.h"
#include "expressions/mvconstantlistdialog.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "platform/win/resource.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Dash styles of inequalities: a strict relation is drawn dashed.
constexpr int32_t SolidDash = 0;
constexpr int32_t StrictInequalityDash = 3;

// Runs the dialog for mvequation::Edit over the transfer record it filled.
int RunEquationDialog(mvequation& equation, TWindow* parent, const mvstring& caption) {
    mvequationdialog dialog(&equation, parent, mvequation::DialogResourceId);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    dialog.SetVariableNames(equation.GetXName(), equation.GetYName());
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
DEFINE_RESPONSE_TABLE1(mvequationdialog, mvequationentrydialog)
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The controls are made in the order of their slots in the transfer record.
mvequationdialog::mvequationdialog(mvequation* equation, TWindow* parent, TResId resId, TModule* module)
    : mvequationentrydialog(parent, resId, module, mvequation::TransferNameLength,
                            mvequation::TransferTypeCodeLength),
      equation(equation), optionsTypeCode(equation->GetTypeCode()) {
    // The buffer is one stretch of memory from the start of transferName to the end of
    // transferTypeCode. The members in that stretch must keep the order and sizes of the controls'
    // slots, or a control would read and write its neighbour's data.
    auto* first = reinterpret_cast<char*>(equation->transferName);
    auto* end = reinterpret_cast<char*>(equation->transferTypeCode + mvequation::TransferTypeCodeLength);
    SetTransferBuffer(first, static_cast<size_t>(end - first));
}

// New operations

void mvequationdialog::SetVariableNames(const mvstring& newXName, const mvstring& newYName) {
    xName = newXName;
    yName = newYName;
    equationEdit_->xName = newXName;
    equationEdit_->yName = newYName;
}

void mvequationdialog::SetFunctionDefinitions(const mvstring& f, const mvstring& g) {
    fText = f;
    gText = g;
}

// Overridden operations

void mvequationdialog::Accept() {
    RemakeStartupOptions();
    ApplyInequalityDashStyle();
}

void mvequationdialog::CmHelp() {
    ShowHelpTopic(*this, HelpTopic);
}

// Buttons

void mvequationdialog::EditConstants() {
    TakeControls();
    if (equation->BuildConstants() == 0) {
        ShowMessage(NoConstantsStringId, InformationCaptionStringId, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (equation->GetConstantList().GetInstance()->GetCount() > 0) {
        mvconstantlistdialog(&equation->GetConstantList(), this).Execute();
    }
}

void mvequationdialog::EditStartupOptions() {
    TakeControls();
    // This needs the type code that TakeControls has just set. A null pointer after it means that
    // this type of equation has no start-up options to edit.
    RemakeStartupOptions();
    if (equation->GetStartupOptions() == nullptr) {
        ShowMessage(NoStartupOptionsStringId, InformationCaptionStringId, MB_OK | MB_ICONINFORMATION);
        return;
    }
    mvstring caption;
    equation->EditStartupOptions(this, caption);
}

void mvequationdialog::EditDrawOptions() {
    TakeControls();
    ApplyInequalityDashStyle();
    mvstring caption;
    equation->EditDrawOptions(this, caption);
}

// Helpers

int mvequationdialog::TakeControls() {
    // The three steps depend on each other: the controls fill the transfer record, the record is
    // copied into the equation, and only then can the new text be prepared.
    TransferData(tdGetData);
    equation->ApplyDialogTransfer();
    const int result = equation->PrepareText(1);
    // Results below 1 pass through unchanged. Only a prepared equation is tested, because
    // HasNoValue relies on its type code and internal form.
    return result >= 1 && HasNoValue(*equation) ? mvexpressionresults::UndefinedEverywhere : result;
}

// An equation of one variable whose other side is a constant without a
// value ("y=1/0", "x=LN(0)") would be accepted and draw nothing.
bool mvequationdialog::HasNoValue(const mvequation& equation) {
    static constexpr int32_t OneSidedTypes[] = {mvequation::TYPE_Y_OF_X, mvequation::TYPE_STRAIGHT_LINE,
                                                mvequation::TYPE_X_OF_Y, mvequation::TYPE_X_ONLY,
                                                mvequation::TYPE_POLAR};
    if (std::find(std::begin(OneSidedTypes), std::end(OneSidedTypes), equation.GetTypeCode()) ==
        std::end(OneSidedTypes)) {
        return false;
    }
    const std::u16string_view form = equation.GetInternalForm().View();
    const size_t equals = form.find(u'=');
    if (equals == std::u16string_view::npos) {
        return false;
    }
    // Everything after the first equals sign is tested: "y=1/0" leaves "1/0", which goes on to the
    // evaluator, while "y=x+1" leaves "x+1" and stops at the letter x.
    const std::u16string_view side = form.substr(equals + 1);
    // Lower-case letters are variables and constants, whose values vary.
    if (std::any_of(side.begin(), side.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; })) {
        return false;
    }
    mvevaluator evaluator;
    double value = 0;
    // A side that does not parse counts as having a value here, so this check reports only a side
    // that parses and then fails to evaluate or gives an infinite or undefined number.
    return evaluator.Parse(mvstring(side)) == mvexpressionresults::ParseOk &&
           (evaluator.Evaluate(&value, 0) != mvexpressionresults::EvaluateOk || !std::isfinite(value));
}

void mvequationdialog::RemakeStartupOptions() {
    // optionsTypeCode remembers the type for which the options were last made. While the type
    // stays the same, options the user has edited survive further changes to the text.
    if (equation->GetTypeCode() != optionsTypeCode) {
        equation->CreateStartupOptions();
        optionsTypeCode = equation->GetTypeCode();
    }
}

void mvequationdialog::ApplyInequalityDashStyle() {
    if (equation->GetTypeCode() != mvequation::TYPE_Y_INEQUALITY &&
        equation->GetTypeCode() != mvequation::TYPE_X_INEQUALITY) {
        return;
    }
    // The signs ≤ and ≥ are characters of their own, so finding < or > means a strict relation.
    // With "y<x" style 0 becomes 3; after a change to "y≤x" style 3 goes back to 0; a style such
    // as 1 is left alone in both cases.
    const bool strict = equation->GetText().View().find_first_of(u"<>") != std::u16string_view::npos;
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
