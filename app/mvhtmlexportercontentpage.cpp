/*
 * Copies four texts between the export settings and the page's edit fields. SetupWindow fills the
 * fields from the settings, and EvApply writes them back when the sheet sends its apply
 * notification. Until then, typing changes nothing in the settings.
 */
#include "app/mvhtmlexportercontentpage.h"

#include "app/mvhtmlexportsettings.h"
#include "expressions/mvequationeditcontrol.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvhtmlexportercontentpage, mvhtmlexporterpage)
    EV_NOTIFY(0, PSN_APPLY, EvApply),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvhtmlexportercontentpage::mvhtmlexportercontentpage(mvhtmlexportsettings& settings, TPropertySheet* sheet,
                                                     TModule* module)
    : mvhtmlexporterpage(settings, sheet, ResourceId, module), title_(MakeTextField(TitleId)),
      author_(MakeTextField(AuthorId)), descriptionAbove_(MakeTextField(DescriptionAboveId)),
      descriptionBelow_(MakeTextField(DescriptionBelowId)) {}

// Overridden operations

void mvhtmlexportercontentpage::SetupWindow() {
    // The base set-up comes first, so that the fields have their windows before they are given
    // text.
    mvhtmlexporterpage::SetupWindow();
    title_->SetWindowText(settings_.Title.GetText());
    author_->SetWindowText(settings_.Author.GetText());
    descriptionAbove_->SetWindowText(settings_.DescriptionAbove.GetText());
    descriptionBelow_->SetWindowText(settings_.DescriptionBelow.GetText());
}

// Handlers

LRESULT mvhtmlexportercontentpage::EvApply(PSHNOTIFY& notify) {
    // All four fields are stored before FinishApply, because on the last page made that call
    // previews or generates from the settings at once.
    settings_.Title = TextOf(*title_);
    settings_.Author = TextOf(*author_);
    settings_.DescriptionAbove = TextOf(*descriptionAbove_);
    settings_.DescriptionBelow = TextOf(*descriptionBelow_);
    return FinishApply(notify);
}
