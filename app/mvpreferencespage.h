// mvpreferencespage: the base of the pages of the Preferences sheet. A page
// keeps the preferences record its sheet edits (not owned), fills its
// controls from it in SetupWindow and writes them back in CanClose, which
// the sheet calls only on OK; "Reset to Default" puts the page's controls
// at the record's defaults (written only on OK). Every page opens the one
// help topic of the preferences.
#pragma once

#include "ui/mvpropertypage.h"

class mvapplicationoptions;

class mvpreferencespage : public mvpropertypage {
public:
    static constexpr int ResetId = 7127;
    static constexpr int HelpTopic = 3053;

    mvpreferencespage(mvapplicationoptions& options, TPropertySheet* sheet, TResId resId,
                      TModule* module = nullptr);

    int GetHelpTopic() const override { return HelpTopic; }
    // Puts the controls at the record's defaults.
    virtual void Reset() = 0;

protected:
    void CmReset() { Reset(); }
    void CmHelp();

    mvapplicationoptions& options_;

    DECLARE_RESPONSE_TABLE(mvpreferencespage);
};
