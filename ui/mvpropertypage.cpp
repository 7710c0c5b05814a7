/*
 * Gives property pages their template module, a common font and their help. The sheet's Help
 * notification and the caption's context help both end in ShowHelpTopic with GetHelpTopic, so a
 * page that overrides that method changes both.
 */
#include "ui/mvpropertypage.h"

#include "ui/mvdialog.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvpropertypage, TPropertyPage)
    EV_WM_SYSCOMMAND,
    EV_NOTIFY(0, PSN_HELP, EvHelpNotify),
END_RESPONSE_TABLE;
// clang-format on

mvpropertypage::mvpropertypage(TPropertySheet* sheet, TResId resId, LPCWSTR title, TResId iconRes,
                               TModule* module)
    : TPropertyPage(sheet, resId, title, iconRes, module) {
    // Set here and not through the base constructor, because languageModule_ does not exist until
    // the base is built.
    SetModule(mvdialog::ResourceModule(module, languageModule_));
}

mvpropertypage::~mvpropertypage() {
    // The window goes first: its controls may still be drawing with the font.
    if (GetHandle() != nullptr) {
        DestroyWindow(GetHandle());
    }
}

void mvpropertypage::SetupWindow() {
    TPropertyPage::SetupWindow();
    font_ = mvdialog::CreateCommonFont(GetHandle());
}

void mvpropertypage::SetControlFont(HWND control) {
    mvdialog::SetControlFont(font_.get(), control);
}

int mvpropertypage::GetHelpTopic() const {
    return mvdialog::HelpTopicOf(GetResId());
}

void mvpropertypage::EvSysCommand(UINT command, const TPoint&) {
    if (mvdialog::IsContextHelpCommand(command)) {
        mvdialog::ShowHelpTopic(*this, GetHelpTopic());
        return;
    }
    // Other system commands must still reach the default handling, or they would be lost.
    DefaultProcessing();
}

LRESULT mvpropertypage::EvHelpNotify(PSHNOTIFY&) {
    mvdialog::ShowHelpTopic(*this, GetHelpTopic());
    return 0;
}
