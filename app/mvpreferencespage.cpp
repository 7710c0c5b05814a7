/*
 * Routes a preferences page's reset button and Help command to their handlers; the options record
 * is held by reference, so it must outlive every page built on it.
 */
#include "app/mvpreferencespage.h"

#include "ui/mvdialog.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvpreferencespage, mvpropertypage)
    EV_BN_CLICKED(mvpreferencespage::ResetId, CmReset),
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

mvpreferencespage::mvpreferencespage(mvapplicationoptions& options, TPropertySheet* sheet, TResId resId,
                                     TModule* module)
    : mvpropertypage(sheet, resId, nullptr, TResId(), module), options_(options) {}

void mvpreferencespage::CmHelp() {
    mvdialog::ShowHelpTopic(*this, GetHelpTopic());
}
