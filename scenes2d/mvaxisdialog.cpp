/*
 * Builds the axes settings sheet with its two pages and registers with mvaxis a function that runs
 * it modally and returns its result.
 */
#include "scenes2d/mvaxisdialog.h"

#include "core/mvstring.h"
#include "platform/win/resource.h"
#include "scenes2d/mvaxis.h"
#include "scenes2d/mvaxislabelspage.h"
#include "scenes2d/mvaxisrangespage.h"

namespace {

mvstring Caption() {
    mvstring caption;
    caption.LoadString(mvaxisdialog::CaptionStringId, GetLanguageModule());
    return caption;
}

// The axes of a page kind without a sheet of its own.
int RunAxisDialog(mvaxis& axes, TWindow* parent, bool) {
    mvaxisdialog dialog(&axes, parent);
    return dialog.Execute();
}

// Initialising this constant is what installs the runner, during static initialisation, so it must
// stay although nothing reads it.
[[maybe_unused]] const mvaxis::DialogRunner<mvaxis> replacedRunner = mvaxis::SetDialogRunner(RunAxisDialog);

} // namespace

mvaxisdialog::mvaxisdialog(mvaxis* axes, TWindow* parent, TModule* module)
    : mvpropertysheet(parent, Caption().GetText(), 0, false, SheetFlags, module), axes_(axes),
      ranges_(new mvaxisrangespage(axes, this, module)), labels_(new mvaxislabelspage(axes, this, module)) {}
