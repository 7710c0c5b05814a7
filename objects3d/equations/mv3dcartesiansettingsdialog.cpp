#include "objects3d/equations/mv3dcartesiansettingsdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"
#include "platform/owl/TStatic.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"
#include "ui/mvparameterentry.h"

namespace {

constexpr int ErrorCaptionId = 4000;
constexpr int DivisionsWordId = 16214;
// The letters x, y and z.
constexpr int LetterIds[3] = {19081, 19082, 19083};

// The letters of the two independent variables of a curve kind: y and z
// for x=f(y,z), x and z for y=f(x,z), x and y for z=f(x,y).
struct labelletters {
    int first;
    int second;
};
labelletters LettersOf(int32_t curveKind) {
    switch (curveKind) {
    case 0:
        return {LetterIds[1], LetterIds[2]};
    case 1:
        return {LetterIds[0], LetterIds[2]};
    default:
        return {LetterIds[0], LetterIds[1]};
    }
}

} // namespace

// Construction

// The controls are made in the order of the record's fields; the labels
// take no part in the transfer.
mv3dcartesiansettingsdialog::mv3dcartesiansettingsdialog(mv3dcartesianequationstartupoptions* options,
                                                         TWindow* parent, mvsettingstransferbuffer& transfer,
                                                         TModule* module)
    : mvdialog(parent, ResourceId, module), options_(options) {
    auto* equation = new TStatic(this, EquationId, mvsettingstransferbuffer::EquationTextLength);
    equation->EnableTransfer();
    firstEntry_ = new mvequationeditcontrol(this, FirstEntryId, ParameterTextLimit);
    secondEntry_ = new mvequationeditcontrol(this, SecondEntryId, ParameterTextLimit);
    SetTransferBuffer(&transfer, sizeof transfer);
}

// Overridden operations

void mv3dcartesiansettingsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetControlFont(::GetDlgItem(GetHandle(), EquationId));
    if (options_ == nullptr) {
        return;
    }
    const labelletters letters = LettersOf(options_->curveKind);
    SetDlgItemTextW(GetHandle(), FirstLabelId, DivisionsLabel(letters.first).GetText());
    SetDlgItemTextW(GetHandle(), SecondLabelId, DivisionsLabel(letters.second).GetText());
}

// An entry that does not evaluate, or a count below 1, is refused as well:
// a surface would have no cells.
bool mv3dcartesiansettingsdialog::CanClose() {
    int32_t first = 0;
    int32_t second = 0;
    const bool usable =
        mv3dcartesianequationstartupoptions::EvaluateDivisions(firstEntry_->GetEquationString(), first) &&
        mv3dcartesianequationstartupoptions::EvaluateDivisions(secondEntry_->GetEquationString(), second) &&
        mv3dcartesianequationstartupoptions::AreDivisionsUsable(first, second);
    if (!usable) {
        const mvstring message = mvstring::LoadLanguageText(DivisionsMessageId);
        const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
        MessageBoxW(GetHandle(), message.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return mvdialog::CanClose();
}

// New operations

mvstring mv3dcartesiansettingsdialog::DivisionsLabel(int letterStringId) {
    return mvstring::LoadLanguageText(letterStringId) + mvstring(u"-") +
           mvstring::LoadLanguageText(DivisionsWordId);
}
