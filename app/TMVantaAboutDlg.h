// TMVantaAboutDlg: the About dialog (template 22000): the product's name
// and version and its legal notice from the version block of the dialog's
// module (the language module), its two icons from the language module
// when the application is ours, and "Further Credits", which opens the
// credits topic of the help.
#pragma once

#include <vector>

#include "ui/mvdialog.h"

class TMVantaAboutDlg : public mvdialog {
public:
    static constexpr int TemplateId = 22000;
    static constexpr int VersionId = 22001;
    static constexpr int LegalNoticeId = 22002;
    static constexpr int CreditsId = 22004;
    static constexpr int CreditsTopic = 1560;
    static constexpr int ProductIconId = 22005;
    static constexpr int MakerIconId = 22007;
    static constexpr int ProductIconResource = 1050;
    static constexpr int MakerIconResource = 1051;

    TMVantaAboutDlg(TWindow* parent, TResId resId = TemplateId, TModule* module = nullptr);
    ~TMVantaAboutDlg() override;

    void SetupWindow() override;

protected:
    void CmCredits();

private:
    // Loads the language module's icon into the static; the dialog keeps it.
    void ShowIcon(int staticId, int iconResource);

    std::vector<HICON> icons_;

    DECLARE_RESPONSE_TABLE(TMVantaAboutDlg);
};
