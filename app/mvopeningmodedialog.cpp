/*
 * Creates the control objects in the constructor and ties them to the caller's buffer, then
 * finishes the work that needs real windows in two later steps. SetupWindow gives the two extra
 * buttons their place and font, and EvInitDialog sets the icon and greys Close. The extra button
 * pointers stay null unless the user locale is right-to-left, and SetupWindow relies on that to
 * tell the two cases apart.
 */
#include "app/mvopeningmodedialog.h"

#include "core/mvstring.h"
#include "core/mvstringlocale.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "platform/win/winsysparams.h"
#include "platform/win/winsystemmenu.h"

namespace {

constexpr int FullArabicTextId = 16256;
constexpr int ArabicMenusOnlyTextId = 16257;
// Where the extra buttons stand, in dialog units: below the level's choices.
constexpr RECT FullArabicPlace{16, 76, 176, 86};
constexpr RECT ArabicMenusOnlyPlace{16, 90, 176, 100};

// MapDialogRect overwrites the rectangle with pixels, so place is a copy and the constants stay in
// dialog units. A control without a window, or a failed mapping, leaves the control where it was.
void PlaceInDialogUnits(HWND dialog, TWindow& control, RECT place) {
    if (control.IsWindow() && MapDialogRect(dialog, &place)) {
        control.MoveWindow(TRect(place.left, place.top, place.right, place.bottom), false);
    }
}

} // namespace

// The transfer order is the order of construction: the three controls of
// the template, then the two this dialog makes.
mvopeningmodedialog::mvopeningmodedialog(TWindow* parent, TTransferBuffer& buffer, TResId resId,
                                         TModule* module)
    : mvdialog(parent, resId, module) {
    new TRadioButton(this, StandardId);
    new TRadioButton(this, AdvancedId);
    new TCheckBox(this, DontShowAgainId);
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT)) {
        const mvstring fullArabic = mvstring::LoadLanguageText(FullArabicTextId);
        const mvstring menusOnly = mvstring::LoadLanguageText(ArabicMenusOnlyTextId);
        // Created with no size, because dialog units can be turned into pixels only once the
        // dialog has a window; SetupWindow does that.
        fullArabic_ = new TRadioButton(this, FullArabicId, fullArabic.GetText(), 0, 0, 0, 0);
        // WS_GROUP starts a new group here, so choosing an Arabic option does not clear Standard
        // or Advanced.
        fullArabic_->Attr.Style |= WS_GROUP | WS_TABSTOP;
        arabicMenusOnly_ = new TRadioButton(this, ArabicMenusOnlyId, menusOnly.GetText(), 0, 0, 0, 0);
    }
    // The address of the caller's buffer is handed over, so the buffer must outlive the dialog.
    SetTransferBuffer(&buffer);
    const TModule languageOnly;
    const TModule& icons = GetModule() != nullptr ? *GetModule() : languageOnly;
    smallIcon_ = icons.LoadIcon(SmallIconId, GetSystemMetrics(SM_CXSMICON));
}

// Icon handles are never reused, so the window may outlive the icon.
mvopeningmodedialog::~mvopeningmodedialog() {
    if (smallIcon_ != nullptr) {
        DestroyIcon(smallIcon_);
    }
}

// No close box: the choice is made with OK.
bool mvopeningmodedialog::EvInitDialog(HWND focus) {
    const bool result = mvdialog::EvInitDialog(focus);
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    EnableMenuItem(GetSystemMenu(HWindow, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    return result;
}

void mvopeningmodedialog::SetupWindow() {
    mvdialog::SetupWindow();
    if (fullArabic_ == nullptr || arabicMenusOnly_ == nullptr) {
        return;
    }
    PlaceInDialogUnits(HWindow, *fullArabic_, FullArabicPlace);
    PlaceInDialogUnits(HWindow, *arabicMenusOnly_, ArabicMenusOnlyPlace);
    NONCLIENTMETRICSW metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        // The font is kept in a member because a control goes on using a font it does not own. If
        // the metrics cannot be read, messageFont_ stays null and the buttons keep the font they
        // have.
        messageFont_ = std::make_unique<TFont>(metrics.lfMessageFont);
        SetControlFont(messageFont_.get(), fullArabic_->GetHandle());
        SetControlFont(messageFont_.get(), arabicMenusOnly_->GetHandle());
    }
}

void mvopeningmodedialog::GetWindowClass(WNDCLASSEXW& windowClass) {
    mvdialog::GetWindowClass(windowClass);
    // With CS_NOCLOSE cleared the class leaves the Close command alone, and EvInitDialog does the
    // greying.
    windowClass.style &= ~CS_NOCLOSE;
}
