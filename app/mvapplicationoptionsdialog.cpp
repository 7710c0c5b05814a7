#include "app/mvapplicationoptionsdialog.h"

#include "app/mv3dgraphingpreferencespage.h"
#include "app/mvgeneralpreferencespage.h"
#include "app/mvplottingpreferencespage.h"
#include "app/mvwhiteboardpreferencespage.h"
#include "core/mvstring.h"

mvapplicationoptionsdialog::mvapplicationoptionsdialog(mvapplicationoptions& options, TWindow* parent,
                                                       TModule* module)
    : mvpropertysheet(parent, mvstring::LoadLanguageText(CaptionStringId).GetText(), 0, false, SheetFlags,
                      module),
      plotting_(new mvplottingpreferencespage(options, this, module)),
      general_(new mvgeneralpreferencespage(options, this, module)),
      whiteboard_(new mvwhiteboardpreferencespage(options, this, module)),
      graphing3d_(new mv3dgraphingpreferencespage(options, this, module)) {}

// The pages' own checks (their controls' validators) run on every page
// shown before any page writes, so a refusal on a later page cannot leave
// an earlier page's changes in the record. The refusing page is shown.
void mvapplicationoptionsdialog::CmOk() {
    for (int index = 0; index < GetPageCount(); ++index) {
        TPropertyPage* page = GetPage(index);
        if (page->GetHandle() != nullptr && !page->TWindow::CanClose()) {
            if (index != GetCurrentPageIndex()) {
                SelectPage(index);
            }
            return;
        }
    }
    TPropertySheet::CmOk();
}
