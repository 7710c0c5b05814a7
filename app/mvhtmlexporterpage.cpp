/*
 * Gives the export pages their shared steps: making plain-text fields, reading them, reporting
 * failures and finishing an apply. A page stores its own fields first and then returns what
 * FinishApply returns.
 */
#include "app/mvhtmlexporterpage.h"

#include "app/mvhtmlexporterdialog.h"
#include "app/mvhtmlexportsettings.h"
#include "app/mvpagefile.h"
#include "expressions/mvequationeditcontrol.h"

mvhtmlexporterpage::mvhtmlexporterpage(mvhtmlexportsettings& settings, TPropertySheet* sheet, TResId resId,
                                       TModule* module)
    : mvpropertypage(sheet, resId, nullptr, TResId(), module), settings_(settings) {}

void mvhtmlexporterpage::ReportResult(int result) {
    // Results of 1 and above are successes and show nothing.
    if (result < 1) {
        mvpagefile::ReportError(GetHandle(), result, result);
    }
}

LRESULT mvhtmlexporterpage::FinishApply(const PSHNOTIFY& notify) {
    // On a sheet of another type the cast gives null, and the page just accepts the apply.
    const auto* sheet = dynamic_cast<const mvhtmlexporterdialog*>(GetSheet());
    if (sheet == nullptr || sheet->GetLastCreatedPage() != this) {
        return PSNRET_NOERROR;
    }
    // PSN_APPLY carries TRUE in lParam for OK and FALSE for Apply. The value returned below keeps
    // the sheet open on the current page, even after a success.
    const bool generate = notify.lParam != FALSE;
    ReportResult(generate ? settings_.GenerateWebPage(this) : settings_.PreviewWebPage());
    return PSNRET_INVALID_NOCHANGEPAGE;
}

mvequationeditcontrol* mvhtmlexporterpage::MakeTextField(int id) {
    auto* field = new mvequationeditcontrol(this, id);
    field->entryMode = mvequationeditcontrol::ENTRY_PLAIN_TEXT;
    return field;
}

mvstring mvhtmlexporterpage::TextOf(const mvequationeditcontrol& field) {
    return mvstring(field.GetEquationString());
}
