/*
 * Fills the About dialog when its window is set up: icons first, then the version line and the
 * legal notice, each left as the template has it when its source is missing. Loaded icons stay in
 * icons_ until the dialog is destroyed.
 */
#include "app/TMVantaAboutDlg.h"

#include <string>

#include "app/TMVantaApp.h"
#include "app/TProjectRCVersion.h"
#include "platform/owl/TModule.h"
#include "platform/win/commctrl.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"

namespace {

// Applied to each text by itself, so the version line holds at most 255 + 1 + 255 = 511
// characters.
constexpr size_t TextLimit = 255;

std::u16string Limited(std::u16string_view text) {
    return std::u16string(text.substr(0, TextLimit));
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaAboutDlg, mvdialog)
    EV_COMMAND(CreditsId, CmCredits),
END_RESPONSE_TABLE;
// clang-format on

TMVantaAboutDlg::TMVantaAboutDlg(TWindow* parent, TResId resId, TModule* module)
    : mvdialog(parent, resId, module) {}

// Icon handles are never reused, so the statics may outlive the icons.
TMVantaAboutDlg::~TMVantaAboutDlg() {
    for (HICON icon : icons_) {
        DestroyIcon(icon);
    }
}

void TMVantaAboutDlg::ShowIcon(int staticId, int iconResource) {
    const TModule language(u"", GetLanguageModule());
    HICON icon = language.LoadIcon(iconResource, GetSystemMetrics(SM_CXICON));
    if (icon != nullptr) {
        // STM_SETIMAGE does not hand the icon over to the static, so the handle is kept for the
        // destructor to free.
        icons_.push_back(icon);
        SendDlgItemMessageW(HWindow, staticId, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
}

// "Version" becomes the product's name and version only when both exist.
void TMVantaAboutDlg::SetupWindow() {
    // The base goes first, because the controls filled below have to exist.
    mvdialog::SetupWindow();
    if (dynamic_cast<TMVantaApp*>(GetApplication()) != nullptr) {
        ShowIcon(ProductIconId, ProductIconResource);
        ShowIcon(MakerIconId, MakerIconResource);
    }
    const TProjectRCVersion version(GetModule() != nullptr ? GetModule()->GetHandle() : GetLanguageModule());
    LPCWSTR name = nullptr;
    LPCWSTR number = nullptr;
    if (version.GetProductName(name) && version.GetProductVersion(number)) {
        const std::u16string text = Limited(name) + u" " + Limited(number);
        SetDlgItemTextW(HWindow, VersionId, text.c_str());
    }
    LPCWSTR notice = nullptr;
    // Independent of the version line: a module without a product name can still show its notice.
    if (version.GetLegalNotice(notice)) {
        SetDlgItemTextW(HWindow, LegalNoticeId, Limited(notice).c_str());
    }
}

void TMVantaAboutDlg::CmCredits() {
    ShowHelpTopic(*this, CreditsTopic);
}
