// TMVantaAboutDlg: the About dialog (template 22000): the product's name
// and version and its legal notice from the version block of the dialog's
// module (the language module), and "Further Credits", which opens the
// credits topic of the help.
//
// Not here: the pictures of the dialog (the window layer loads no icons).
#pragma once

#include "ui/mvdialog.h"

class TMVantaAboutDlg : public mvdialog {
public:
    static constexpr int TemplateId = 22000;
    static constexpr int VersionId = 22001;
    static constexpr int LegalNoticeId = 22002;
    static constexpr int CreditsId = 22004;
    static constexpr int CreditsTopic = 1560;

    TMVantaAboutDlg(TWindow* parent, TResId resId = TemplateId, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    void CmCredits();

    DECLARE_RESPONSE_TABLE(TMVantaAboutDlg);
};
