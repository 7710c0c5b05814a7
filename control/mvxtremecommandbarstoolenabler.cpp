/*
 * Passes each answer to TCommandEnabler first and then writes it by dispatch id to the one
 * command-bar control given at construction.
 */
#include "control/mvxtremecommandbarstoolenabler.h"

#include "control/mvantaaxids.h"
#include "platform/com/mvdispatchdriver.h"

mvxtremecommandbarstoolenabler::mvxtremecommandbarstoolenabler(IDispatch* control, UINT id, HWND receiver,
                                                               bool)
    : TCommandEnabler(id, receiver), control_(control) {}

void mvxtremecommandbarstoolenabler::Enable(bool enable) {
    TCommandEnabler::Enable(enable);
    mvdispatchdriver(control_.Get()).Put(mvcommandbarsdispid::ControlEnabled, mvvariant(enable));
}

void mvxtremecommandbarstoolenabler::SetCheck(int state) {
    TCommandEnabler::SetCheck(state);
    // The property takes a yes or no, so only a state equal to Checked writes true; any other, an
    // indeterminate one included, writes false.
    mvdispatchdriver(control_.Get()).Put(mvcommandbarsdispid::ControlChecked, mvvariant(state == Checked));
}

void mvxtremecommandbarstoolenabler::SetText(LPCWSTR text) {
    TCommandEnabler::SetText(text);
    mvdispatchdriver(control_.Get()).Put(mvcommandbarsdispid::ControlCaption, mvvariant(text));
}
