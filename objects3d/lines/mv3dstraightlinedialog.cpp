#include "objects3d/lines/mv3dstraightlinedialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/win/windialog.h"
#include "ui/mvparameterentry.h"

namespace {

// A plus sign, three blanks and the Greek small letter lambda.
constexpr char16_t LambdaText[] = u"+   \u03BB";

} // namespace

// Construction

mv3dstraightlinedialog::mv3dstraightlinedialog(TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module) {
    for (int i = 0; i < 6; ++i) {
        edits_[i] = new mvequationeditcontrol(this, EditIds[i], ParameterTextLimit);
    }
    SetTransferBuffer(transfer);
}

// Overridden operations

void mv3dstraightlinedialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetDlgItemTextW(GetHandle(), LambdaId, LambdaText);
    FocusFirstParameter(*edits_[0]);
}
