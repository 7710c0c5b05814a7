/*
 * Runs the shared two-value dialog over a pair of texts, with labels built from the caller's
 * variable name, so that "x" gives "x-min" and "x-max".
 */
#include "statistics/distributions/mvrectangulardialog.h"

#include "platform/win/commctrl.h"
#include "ui/mventerdoubleparametersdialog.h"

namespace {

// Strings.
constexpr int CaptionId = 16065; // "Edit Rectangular"
constexpr int GroupId = 16210;   // "Parameters"
constexpr int MinimumId = 16216; // "min"
constexpr int MaximumId = 16217; // "max"

} // namespace

namespace mvrectangulardialog {

int Run(TWindow* parent, mvequationstringpair& bounds, const mvstring& variable) {
    mventerdoubleparametersdialog dialog(parent, &bounds);
    const mvstring dash(u"-");
    dialog.SetLabels(mvstring::LoadLanguageText(GroupId),
                     variable + dash + mvstring::LoadLanguageText(MinimumId),
                     variable + dash + mvstring::LoadLanguageText(MaximumId));
    dialog.captionText = mvstring::LoadLanguageText(CaptionId);
    // Any result other than IDOK becomes IDCANCEL, so callers need to compare with just one value.
    return dialog.Execute() == IDOK ? IDOK : IDCANCEL;
}

} // namespace mvrectangulardialog
