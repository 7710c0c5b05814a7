/*
 * Sets up two dialogs whose controls exchange values with a buffer supplied by the caller; the
 * first also moves the choice off an unavailable source before disabling its button.
 */
#include "statistics/diagrams/mvboxandwhiskerdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"

namespace {

constexpr UINT TextLimit = 255;

} // namespace

mvboxandwhiskerdialog::mvboxandwhiskerdialog(TWindow* parent, mvtransfer* transfer, int32_t restriction,
                                             TModule* module)
    : mvdialog(parent, ResourceId, module), restriction(restriction) {
    raw_ = new TRadioButton(this, RawDataId);
    grouped_ = new TRadioButton(this, GroupedDataId);
    SetTransferBuffer(transfer);
}

void mvboxandwhiskerdialog::SetupWindow() {
    mvdialog::SetupWindow();
    if (restriction != RESTRICT_RAW && restriction != RESTRICT_GROUPED) {
        return;
    }
    TRadioButton* unavailable = restriction == RESTRICT_RAW ? raw_ : grouped_;
    TRadioButton* other = restriction == RESTRICT_RAW ? grouped_ : raw_;
    // The base SetupWindow has already loaded the buttons from the buffer, so the check must move
    // here; otherwise a disabled button could stay chosen.
    if (unavailable->IsChecked()) {
        unavailable->Uncheck();
        other->Check();
    }
    unavailable->EnableWindow(false);
}

mvmanualboxandwhiskerdialog::mvmanualboxandwhiskerdialog(TWindow* parent, mvfiveequationstrings* transfer,
                                                         TModule* module)
    : mvdialog(parent, ResourceId, module) {
    // The ids run from 7942 to 7946, and edit k belongs to string k of the buffer.
    for (int k = 0; k < 5; ++k) {
        new mvequationeditcontrol(this, FirstEditId + k, TextLimit);
    }
    SetTransferBuffer(transfer);
}
