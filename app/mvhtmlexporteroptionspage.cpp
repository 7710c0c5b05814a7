/*
 * Edits the player's size and toolbar choice, and shows the embedding code built from them. Each
 * change in a field runs UpdatePlayerCode, which stores the fields in the settings and rebuilds
 * the code from there, so the settings are always written before the code is shown. A flag holds
 * this back while SetupWindow fills the fields. The page owns the code field's font, which has to
 * outlive the field's window.
 */
#include "app/mvhtmlexporteroptionspage.h"

#include "app/mvhtmlexportsettings.h"
#include "core/mvwholenumbers.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TFont.h"

namespace {

constexpr int PointsPerInch = 72;

// Text that cannot be read, an empty field included, counts as 0, so a half-typed number never
// stops the update.
int32_t WholeNumberOr0(const mvstring& text) {
    int value = 0;
    return mvReadWholeNumber(text.View(), value) ? value : 0;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvhtmlexporteroptionspage, mvhtmlexporterpage)
    EV_EN_CHANGE(mvhtmlexporteroptionspage::WidthId, UpdatePlayerCode),
    EV_EN_CHANGE(mvhtmlexporteroptionspage::HeightId, UpdatePlayerCode),
    EV_BN_CLICKED(mvhtmlexporteroptionspage::ShowToolbarId, UpdatePlayerCode),
    EV_BN_CLICKED(mvhtmlexporteroptionspage::CopyToClipboardId, BnClickedCopyToClipboard),
    EV_NOTIFY(0, PSN_SETACTIVE, EvSetActive),
    EV_NOTIFY(0, PSN_APPLY, EvApply),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvhtmlexporteroptionspage::mvhtmlexporteroptionspage(mvhtmlexportsettings& settings, TPropertySheet* sheet,
                                                     TModule* module)
    : mvhtmlexporterpage(settings, sheet, ResourceId, module), width_(MakeTextField(WidthId)),
      height_(MakeTextField(HeightId)), showToolbar_(new TCheckBox(this, ShowToolbarId)),
      playerCode_(new TEdit(this, PlayerCodeId)) {}

mvhtmlexporteroptionspage::~mvhtmlexporteroptionspage() {
    // The window goes first: the code field draws with the page's font.
    if (GetHandle() != nullptr) {
        DestroyWindow(GetHandle());
    }
}

// Overridden operations

void mvhtmlexporteroptionspage::SetupWindow() {
    mvhtmlexporterpage::SetupWindow();
    // A negative height asks for the character height without internal leading. At 96 pixels per
    // inch, 8 points give 8 * 96 / 72 = 10.67, which MulDiv rounds to 11, so the height is -11.
    const int height =
        -MulDiv(CodeFontPoints, TClientDC(GetHandle()).GetDeviceCaps(LOGPIXELSY), PointsPerInch);
    codeFont_ = std::make_unique<TFont>(u"Courier New", height, 0, 0, 0, FW_NORMAL);
    playerCode_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(codeFont_->GetHandle()), TRUE);
    // Setting a field's text raises a change notification. Without the flag, filling the width
    // would store the still empty height as 0 and lose the saved value.
    filling_ = true;
    width_->SetWindowText(mvstring(settings_.PageWidth).GetText());
    height_->SetWindowText(mvstring(settings_.PageHeight).GetText());
    showToolbar_->SetCheck(settings_.ShowToolbar != 0 ? BST_CHECKED : BST_UNCHECKED);
    ShowPlayerCode();
    filling_ = false;
}

// New operations

void mvhtmlexporteroptionspage::StoreFields() {
    settings_.PageWidth = WholeNumberOr0(TextOf(*width_));
    settings_.PageHeight = WholeNumberOr0(TextOf(*height_));
    settings_.ShowToolbar = showToolbar_->GetCheck() == BST_CHECKED ? 1 : 0;
}

void mvhtmlexporteroptionspage::ShowPlayerCode() {
    playerCode_->SetWindowText(settings_.BuildPlayerCode().GetText());
}

// Handlers

void mvhtmlexporteroptionspage::UpdatePlayerCode() {
    if (filling_) {
        return;
    }
    StoreFields();
    ShowPlayerCode();
}

void mvhtmlexporteroptionspage::BnClickedCopyToClipboard() {
    // WM_COPY takes only the selected text, so everything is selected first and the selection is
    // removed afterwards.
    playerCode_->SetSelection(0, -1);
    playerCode_->SendMessage(WM_COPY);
    playerCode_->SetSelection(-1, -1);
}

LRESULT mvhtmlexporteroptionspage::EvSetActive(PSHNOTIFY&) {
    // The code is built anew on each visit, since the other pages edit the same settings in the
    // meantime.
    ShowPlayerCode();
    return 0;
}

LRESULT mvhtmlexporteroptionspage::EvApply(PSHNOTIFY& notify) {
    StoreFields();
    return FinishApply(notify);
}
