/*
 * Applies the equation dialog's commands directly to the caller's equation, not to a copy.
 * TakeControls moves the typed values into it and has it prepare its text; the three editing
 * commands call it first, so that constants, start-up options and draw options belong to what is
 * on the screen. The type code for which start-up options were last made is kept in
 * optionsTypeCode_, and both Accept and EditStartupOptions compare against it.
 */
#include "objects3d/equations/mv3dequationdialog.h"

#include "expressions/mvconstantlistdialog.h"
#include "expressions/mvequationeditcontrol.h"
#include "objects3d/equations/mv3dequation.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/resource.h"

namespace {

// The curves (a space curve, plane curves) are drawn as lines; every
// other form is a filled surface.
bool IsCurveType(int32_t typeCode) {
    return typeCode == mv3dequation::TYPE_SPACE_CURVE || typeCode == mv3dequation::TYPE_Y_OF_X_IN_PLANE ||
           typeCode == mv3dequation::TYPE_X_OF_Y_IN_PLANE;
}

} // namespace

// Construction

// After the shared controls, those of the record's three settings.
mv3dequationdialog::mv3dequationdialog(mv3dequation* equation, TWindow* parent,
                                       mv3dequationtransfer& transfer, TResId resId, TModule* module)
    : mvequationentrydialog(parent, resId, module, mv3dequationtransfer::NameLength,
                            mv3dequationtransfer::TypeTextLength),
      equation_(equation), optionsTypeCode_(equation->typeCode) {
    equationEdit_->entryMode = mvequationeditcontrol::ENTRY_EQUATION_3D;
    // Transfer follows the order in which the controls are created, so these three must stay in
    // the order of the record's fields.
    new TRadioButton(this, CylindricalId);
    new TRadioButton(this, SphericalId);
    new TCheckBox(this, PlotAs2dId);
    SetTransferBuffer(&transfer, sizeof transfer);
}

// Overridden operations

int mv3dequationdialog::TakeControls() {
    // The record has to be filled from the controls before the equation reads it, and the text is
    // prepared last because it depends on both.
    TransferData(tdGetData);
    equation_->ApplyTransferBuffer();
    return equation_->PrepareText(1);
}

void mv3dequationdialog::Accept() {
    RemakeStartupOptions();
}

void mv3dequationdialog::EditConstants() {
    TakeControls();
    if (equation_->BuildConstants() == 0 || equation_->constants.GetInstance()->GetCount() == 0) {
        ShowMessage(NoConstantsStringId, InformationCaptionStringId, MB_OK | MB_ICONINFORMATION);
        return;
    }
    mvconstantlistdialog(&equation_->constants, this).Execute();
}

void mv3dequationdialog::EditStartupOptions() {
    TakeControls();
    RemakeStartupOptions();
    if (equation_->startupOptions == nullptr) {
        ShowMessage(NoStartupOptionsStringId, InformationCaptionStringId, MB_OK | MB_ICONINFORMATION);
        return;
    }
    mvstring caption;
    equation_->EditStartupOptions(this, caption);
}

void mv3dequationdialog::EditDrawOptions() {
    TakeControls();
    const uint32_t flags = equation_->GetFlags();
    // The typed text may have turned a surface into a curve or back, so the flag is set anew from
    // the type code; a plane curve "y=" clears it, a "z=" surface sets it.
    equation_->SetFlags(IsCurveType(equation_->typeCode) ? flags & ~mv3dequation::FLAG_SURFACE
                                                         : flags | mv3dequation::FLAG_SURFACE);
    mvstring caption;
    equation_->EditDrawOptions(this, caption);
}

// Helpers

void mv3dequationdialog::RemakeStartupOptions() {
    // Options are replaced only for a different type, so settings already made for an unchanged
    // type survive repeated calls.
    if (equation_->typeCode != optionsTypeCode_) {
        equation_->CreateStartupOptions();
        optionsTypeCode_ = equation_->typeCode;
    }
}
