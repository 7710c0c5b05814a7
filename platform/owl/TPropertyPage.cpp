#include "platform/owl/TPropertyPage.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TPropertyPage, TDialog)
    EV_NOTIFY(0, PSN_KILLACTIVE, EvKillActive),
    EV_NOTIFY(0, PSN_APPLY, EvApply),
END_RESPONSE_TABLE;
// clang-format on

TPropertyPage::TPropertyPage(TPropertySheet* sheet, TResId resId, LPCWSTR title, TResId iconRes,
                             TModule* module)
    : TDialog(sheet, resId, module), sheet_(sheet), pageTitle_(title != nullptr ? title : u""),
      iconRes_(iconRes) {
    Attr.Style = WS_CHILD;
    if (sheet_ != nullptr) {
        sheet_->AddPage(*this);
    }
}

TPropertyPage::~TPropertyPage() {
    if (sheet_ != nullptr) {
        sheet_->RemovePage(*this);
    }
}

bool TPropertyPage::Create() {
    return sheet_ != nullptr && sheet_->CreatePage(*this);
}

void TPropertyPage::Destroy(int retVal) {
    if (sheet_ != nullptr) {
        sheet_->PressButton(retVal == IDOK ? PSBTN_OK : PSBTN_CANCEL);
    }
}

// Leaving the page checks its controls' validators only: a page's own
// CanClose may write what it holds, which waits for OK.
bool TPropertyPage::EvKillActive(PSHNOTIFY&) {
    // True keeps the page.
    return !TWindow::CanClose();
}

LRESULT TPropertyPage::EvApply(PSHNOTIFY&) {
    if (!CanClose()) {
        return PSNRET_INVALID;
    }
    TransferData(tdGetData);
    return PSNRET_NOERROR;
}
