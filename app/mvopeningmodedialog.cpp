#include "app/mvopeningmodedialog.h"

#include "core/mvstring.h"
#include "core/mvstringlocale.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/windialog.h"
#include "platform/win/winsystemmenu.h"

namespace {

constexpr int FullArabicTextId = 16256;
constexpr int ArabicMenusOnlyTextId = 16257;
// Where the extra buttons stand, in dialog units: below the level's choices.
constexpr RECT FullArabicPlace{16, 76, 176, 86};
constexpr RECT ArabicMenusOnlyPlace{16, 90, 176, 100};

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
        fullArabic_ = new TRadioButton(this, FullArabicId, fullArabic.GetText(), 0, 0, 0, 0);
        fullArabic_->Attr.Style |= WS_GROUP | WS_TABSTOP;
        arabicMenusOnly_ = new TRadioButton(this, ArabicMenusOnlyId, menusOnly.GetText(), 0, 0, 0, 0);
    }
    SetTransferBuffer(&buffer);
}

// No close box: the choice is made with OK.
bool mvopeningmodedialog::EvInitDialog(HWND focus) {
    const bool result = mvdialog::EvInitDialog(focus);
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
    SetControlFont(fullArabic_->GetHandle());
    SetControlFont(arabicMenusOnly_->GetHandle());
}

void mvopeningmodedialog::GetWindowClass(WNDCLASSEXW& windowClass) {
    mvdialog::GetWindowClass(windowClass);
    windowClass.style &= ~CS_NOCLOSE;
}
