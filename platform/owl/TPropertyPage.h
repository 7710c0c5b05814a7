// TPropertyPage: one page of a TPropertySheet, a dialog of its own
// template made as a child of the sheet (its frame and caption dropped;
// the caption names the tab unless a title is given). It joins the sheet
// when constructed; the sheet makes its window when the page is first
// shown and deletes the page with itself.
//
// Its table answers the sheet: PSN_KILLACTIVE refuses to leave the page
// while a control may not close (validators); PSN_APPLY, on OK, asks the
// page's CanClose (false shows the page and keeps the sheet open) and then
// copies the controls into the transfer buffer. Derived tables add PSN_HELP
// and the others (EV_NOTIFY with sender id 0).
//
// Not implemented: page icons (the id is kept only), PSN_QUERYCANCEL.
#pragma once

#include <string>

#include "platform/owl/TDialog.h"
#include "platform/owl/TPropertySheet.h"

class TPropertyPage : public TDialog {
public:
    TPropertyPage(TPropertySheet* sheet, TResId resId, LPCWSTR title = nullptr, TResId iconRes = TResId(),
                  TModule* module = nullptr);
    ~TPropertyPage() override;

    // Made by the sheet, as a child of its window.
    bool Create() override;
    // A page ends with its sheet, never by itself.
    void Destroy(int retVal = IDCANCEL) override;

    TPropertySheet* GetSheet() const { return sheet_; }
    // The tab's text given at construction; empty when the template's caption serves.
    const std::u16string& GetPageTitle() const { return pageTitle_; }

protected:
    bool EvKillActive(PSHNOTIFY& notify);
    LRESULT EvApply(PSHNOTIFY& notify);

private:
    friend class TPropertySheet;

    TPropertySheet* sheet_;
    std::u16string pageTitle_;
    TResId iconRes_;

    DECLARE_RESPONSE_TABLE(TPropertyPage);
};
