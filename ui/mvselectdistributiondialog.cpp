/*
 * Binds a run of radio buttons to the caller's array of check states.
 */
#include "ui/mvselectdistributiondialog.h"

#include "platform/owl/TRadioButton.h"

// Construction

mvselectdistributiondialog::mvselectdistributiondialog(TWindow* parent, mvtransfer* transfer, TResId resId,
                                                       TModule* module)
    : mvdialog(parent, resId, module) {
    // Creation order follows the array: button 7400 goes with states[0], 7407 with states[7].
    for (int index = 0; index < ChoiceCount; ++index) {
        new TRadioButton(this, FirstChoiceId + index);
    }
    SetTransferBuffer(transfer);
}
