#include "app/mvwindowsdialog.h"

#include "platform/owl/TListBox.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvwindowsdialog, mvdialog)
    EV_LBN_DBLCLK(PageListId, LbnDblClk),
END_RESPONSE_TABLE;
// clang-format on

mvwindowsdialog::mvwindowsdialog(TWindow* parent, TListBoxData& buffer, TResId resId, TModule* module)
    : mvdialog(parent, resId, module), list_(new TListBox(this, PageListId)) {
    list_->EnableTransfer();
    SetTransferBuffer(&buffer);
}

// A double click chooses the page as OK does.
void mvwindowsdialog::LbnDblClk() {
    CloseWindow(IDOK);
}
