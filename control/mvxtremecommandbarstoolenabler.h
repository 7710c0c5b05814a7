// mvxtremecommandbarstoolenabler: the class library's command-enable
// question for one command-bar control: the page's enablers answer it, and
// the answers go to the control's enabled, checked and caption properties.
#pragma once

#include "platform/com/mvcomptr.h"
#include "platform/com/oleauto.h"
#include "platform/owl/TCommandEnabler.h"

class mvxtremecommandbarstoolenabler : public TCommandEnabler {
public:
    // control: the command-bar control asked about; id: its command.
    mvxtremecommandbarstoolenabler(IDispatch* control, UINT id, HWND receiver, bool flag);

    void Enable(bool enable = true) override;
    void SetCheck(int state) override;
    void SetText(LPCWSTR text) override;

private:
    mvcomptr<IDispatch> control_;
};
