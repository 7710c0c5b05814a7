#include "app/mvlinethicknesslistboxhost.h"

#include "core/mvstring.h"
#include "core/mvstringlocale.h"
#include "platform/win/winuser.h"
#include "ui/mvlineselectorlistbox.h"

namespace {

constexpr int PointsUnitStringId = 16395;
// Options of the list box: decimal labels in place of fraction characters.
constexpr int DecimalLabels = 2;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvlinethicknesslistboxhost, TWindow)
    EV_LBN_SELCHANGE(CmLineThicknessListId, LbnSelChange),
END_RESPONSE_TABLE;
// clang-format on

// The list box fills the toolbar's control without a frame of its own.
mvlinethicknesslistboxhost::mvlinethicknesslistboxhost(TWindow* parent, TModule* module)
    : TWindow(parent, u"", module), listBox_(new mvlineselectorlistbox(this, CmLineThicknessListId, 0, 0,
                                                                       ListBoxWidth, ListBoxHeight, module)) {
    Attr.Style &= ~WS_VISIBLE;
    listBox_->Attr.Style &= ~(WS_VISIBLE | WS_BORDER);
    listBox_->Attr.ExStyle &= ~WS_EX_CLIENTEDGE;
    const mvstring unit = mvstring::LoadLanguageText(PointsUnitStringId);
    if (!unit.IsEmpty()) {
        listBox_->units = unit;
    }
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT)) {
        listBox_->options = DecimalLabels;
    }
}

void mvlinethicknesslistboxhost::LbnSelChange() {
    if (TWindow* parent = GetParentO()) {
        ForwardMessage(parent->GetHandle());
    }
}
