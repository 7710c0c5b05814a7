/*
 * Keeps a combo box whose header entry is taken out while the list is dropped, and runs the font
 * dialog on a font record. DropDown saves the selection and removes the header; ChoiceMade or
 * ChoiceCancelled puts it back while the list still counts as dropped. ClosedUp then selects the
 * saved entry again, but only after a cancel.
 */
#include "ui/mvpresetthemelist.h"

#include <algorithm>
#include <string>

#include "core/mvstring.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TComboBox.h"
#include "platform/win/resource.h"

namespace {

// Logical units (0.01 mm) per inch.
constexpr int LogicalPerInch = 2540;
constexpr int PointsPerInch = 72;

// A text of the current language module; empty when it has none.
std::u16string LanguageText(int id) {
    mvstring text;
    text.LoadString(id, GetLanguageModule());
    return std::u16string(text.View());
}

} // namespace

void mvpresetthemelist::Fill(int firstNameId, int count) {
    list_->AddString(LanguageText(HeaderStringId).c_str());
    for (int theme = 0; theme < count; ++theme) {
        list_->AddString(LanguageText(firstNameId + theme).c_str());
    }
    list_->SetSelIndex(saved_);
}

int mvpresetthemelist::SelectedTheme() const {
    // Entry 3 is theme 3 while dropped but theme 2 while closed; the closed list's entry 0, the
    // header, gives -1.
    const int index = list_->GetSelIndex();
    return index < 0 ? -1 : index - (IsDropped() ? 0 : 1);
}

bool mvpresetthemelist::IsDropped() const {
    return list_->GetDroppedState();
}

void mvpresetthemelist::DropDown() {
    // Read before the header goes, so the saved index counts the header: 3 becomes 2 in the
    // dropped list, while 0 (the header) or no selection becomes the first theme.
    saved_ = list_->GetSelIndex();
    list_->DeleteString(0);
    list_->SetSelIndex(std::max(saved_ - 1, 0));
}

void mvpresetthemelist::ChoiceMade() {
    // The text check keeps a second header out when one is already back on top.
    if (IsDropped() && list_->GetString(0) != LanguageText(HeaderStringId)) {
        InsertHeader();
    }
}

void mvpresetthemelist::ChoiceCancelled() {
    if (IsDropped()) {
        InsertHeader();
    }
    cancelled_ = 1;
}

bool mvpresetthemelist::ClosedUp() {
    if (cancelled_ == 0) {
        return false;
    }
    // The saved index counts the header, so the header must be back by now.
    list_->SetSelIndex(saved_);
    cancelled_ = 0;
    return true;
}

void mvpresetthemelist::InsertHeader() {
    list_->InsertString(LanguageText(HeaderStringId).c_str(), 0);
}

// The dialog shows sizes in points: a record in logical units is turned
// into pixels of the screen for it, and back from the point size chosen.
int mvEditFontRecord(TWindow* parent, TChooseFontDialog::TData& font, bool convert) {
    TChooseFontDialog::TData working = font;
    working.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_FORCEFONTEXIST;
    working.FontType = SCREEN_FONTTYPE;
    working.Style = nullptr;
    working.SizeMin = 0;
    working.SizeMax = 0;
    if (convert) {
        const TClientDC dc(parent->GetHandle());
        // The point size is in tenths of a point: a height of -423 gives 120 (12 points), which is
        // -16 pixels at 96 dots per inch and turns back into -423 below.
        working.PointSize = -MulDiv(working.LogFont.lfHeight, PointsPerInch, LogicalPerInch / 10);
        working.LogFont.lfHeight =
            -MulDiv(working.PointSize, dc.GetDeviceCaps(LOGPIXELSY), PointsPerInch * 10);
    }
    const int result = TChooseFontDialog(parent, working).Execute();
    if (result != IDOK) {
        return result;
    }
    if (convert) {
        working.LogFont.lfHeight = -MulDiv(working.PointSize, LogicalPerInch / 10, PointsPerInch);
    }
    font = working;
    return result;
}
