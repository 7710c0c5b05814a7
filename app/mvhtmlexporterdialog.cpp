/*
 * Puts four pages that edit one settings record into a property sheet, and runs it modally. The
 * sheet relabels the standard buttons, and tells the pages which of them was the last to get a
 * window, so that just one does the export work.
 */
#include "app/mvhtmlexporterdialog.h"

#include "app/mvhtmlexportercontentpage.h"
#include "app/mvhtmlexporteroptionspage.h"
#include "app/mvhtmlexporterthemepage.h"
#include "app/mvhtmlexporteruploadpage.h"
#include "app/mvhtmlexportsettings.h"
#include "core/mvstring.h"

// Construction

mvhtmlexporterdialog::mvhtmlexporterdialog(mvhtmlexportsettings& settings, TWindow* parent, TModule* module)
    : mvpropertysheet(parent, u"HTML Export", 0, false, SheetFlags, module),
      content_(new mvhtmlexportercontentpage(settings, this, module)),
      theme_(new mvhtmlexporterthemepage(settings, this, module)),
      options_(new mvhtmlexporteroptionspage(settings, this, module)),
      upload_(new mvhtmlexporteruploadpage(settings, this, module)) {}

// Overridden operations

void mvhtmlexporterdialog::SetupWindow() {
    // The buttons can be reached only after the base set-up. Apply is enabled here because a
    // property sheet keeps it grey until a page reports a change.
    mvpropertysheet::SetupWindow();
    SetWindowText(mvstring::LoadLanguageText(CaptionStringId).GetText());
    ::EnableWindow(GetDlgItem(ApplyNowId), TRUE);
    ::SetWindowTextW(GetDlgItem(ApplyNowId), mvstring::LoadLanguageText(PreviewStringId).GetText());
    ::SetWindowTextW(GetDlgItem(IDOK), mvstring::LoadLanguageText(GenerateStringId).GetText());
}

// New operations

TPropertyPage* mvhtmlexporterdialog::GetLastCreatedPage() const {
    // A page gets its window when it is first shown, so the search runs from the back. If only
    // Content and Options were opened, Options is returned.
    for (int index = GetPageCount() - 1; index >= 0; --index) {
        if (GetPage(index)->GetHandle() != nullptr) {
            return GetPage(index);
        }
    }
    return nullptr;
}

// The export's entry

int ExecuteHtmlExportDialog(mvhtmlexportsettings& settings, TWindow* parent) {
    mvhtmlexporterdialog dialog(settings, parent);
    const int result = dialog.Execute();
    // A negative result, such as a dialog that could not be made, reaches the caller as a cancel.
    return result < 0 ? IDCANCEL : result;
}
