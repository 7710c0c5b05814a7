// mvxtremecommandbarstoolenabler: the class library's command-enable
// question for one command-bar control: the enablers of the pages, the MDI
// client and the application answer it, and the answers go to the
// control's enabled, checked, caption and shortcut properties, each only
// when it changes. Only buttons (kinds 1, 3 and 4) take a check mark; a
// disabled control loses it. A list shown before the control (the recent
// files before Exit) becomes buttons of its bar just before it, the first
// starting a group; a list as it stands is left alone.
#pragma once

#include "platform/com/mvcomptr.h"
#include "platform/com/oleauto.h"
#include "platform/owl/TCommandEnabler.h"

class mvxtremecommandbarstoolenabler : public TCommandEnabler {
public:
    // control: the command-bar control asked about; id: its command.
    mvxtremecommandbarstoolenabler(IDispatch* control, UINT id, HWND receiver, bool flag = false);

    void Enable(bool enable = true) override;
    void SetCheck(int state) override;
    // A text after a TAB is the shortcut; an empty text changes nothing.
    void SetText(LPCWSTR text) override;
    void SetListBefore(UINT first, UINT last, const std::vector<TListEntry>& entries) override;

private:
    mvcomptr<IDispatch> control_;
};
