/*
 * Keeps one object-text block inside a rich edit control and lets the user insert, refresh, remove
 * or flatten it. The block's place is not stored: commands look the markers up again in the
 * current text through FindBlock, so typing before the block cannot leave a stale offset. New
 * blocks pass through InsertObjectText, which asks the box for the text and has MarkBlock protect
 * it. From then on the control reports changes touching the block to EnProtected, which also sees
 * the dialog's own edits and must let those through.
 */
#include "objects2d/calculus/mvdependenttextboxdialog.h"

#include "objects2d/calculus/mvdependenttextbox.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/win/resource.h"
#include "ui/mvrichedit.h"

namespace {

// The object text's look, and that of what is typed beside it.
CHARFORMATW ObjectTextFormat(bool objectText) {
    CHARFORMATW format;
    format.dwMask = CFM_PROTECTED | CFM_BOLD | CFM_COLOR;
    // The mask names protection and bold in both cases, so zero effects switch them off; without
    // those mask bits they would stay as they were.
    format.dwEffects = objectText ? CFE_PROTECTED | CFE_BOLD : 0;
    format.crTextColor = objectText ? TColor::LtRed.GetValue() : TColor::Black.GetValue();
    return format;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvdependenttextboxdialog, mvtextboxdialog)
    EV_NOTIFY(mvtextboxdialog::IdEditor, EN_PROTECTED, EnProtected),
    EV_BN_CLICKED(mvdependenttextboxdialog::IdInsertObjectText, CmInsertOrRemove),
    EV_BN_CLICKED(mvdependenttextboxdialog::IdConvertToStatic, CmConvertToStatic),
    EV_BN_CLICKED(mvdependenttextboxdialog::IdDetailed, CmDetailed),
    EV_BN_CLICKED(mvdependenttextboxdialog::IdAnchored, CmAnchored),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvdependenttextboxdialog::mvdependenttextboxdialog(mveditabletextbox* box, TWindow* parent,
                                                   mvtextboxtransfer& transfer, TResId resId, TModule* module)
    : mvtextboxdialog(box, parent, transfer, resId, module), detailed_(new TCheckBox(this, IdDetailed)),
      anchored_(new TCheckBox(this, IdAnchored)),
      distance_(new TEdit(this, IdDistance, mvtextboxtransfer::DistanceLength)) {}

// Overridden operations

void mvdependenttextboxdialog::SetupWindow() {
    mvtextboxdialog::SetupWindow();
    ::EnableWindow(anchored_->GetHandle(), anchoringAllowed_);
    ::EnableWindow(distance_->GetHandle(), anchoringAllowed_ && anchored_->IsChecked());
    for (int id : {IdInsertObjectText, IdConvertToStatic, IdDetailed}) {
        ::EnableWindow(GetDlgItem(id), objectTextAllowed_);
    }
    // A rich edit control sends EN_PROTECTED only when this mask asks for it; without it
    // EnProtected is not called.
    editor_->SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(ENM_PROTECTED));
    int start = 0;
    int end = 0;
    const bool hasBlock = FindBlock(start, end);
    if (hasBlock) {
        MarkBlock(start, end);
        // MarkBlock leaves the block selected, so the caret is moved to the start of the text.
        editor_->SetSelection(0, 0);
    }
    ShowBlockButton(hasBlock);
    setUp_ = true;
}

// The end is exclusive: "ab{{x}}c" gives start 2 and end 7. When there is no block, both arguments
// keep their values.
bool mvdependenttextboxdialog::FindBlock(int& start, int& end) const {
    size_t open = 0;
    size_t close = 0;
    if (!mvdependenttextbox::FindObjectTextSpan(EditorText(), open, close)) {
        return false;
    }
    start = static_cast<int>(open);
    end = static_cast<int>(close);
    return true;
}

void mvdependenttextboxdialog::RebuildEditorFont() {
    mvtextboxdialog::RebuildEditorFont();
    // Before SetupWindow has finished, a font change leaves the object text alone.
    if (setUp_) {
        RebuildObjectText();
    }
}

// Only formats, the whole text, copies and clearing reach protected text;
// a character gets in only just before "{{" or just after the block's
// "}}" (a caret at the end of the text after the object text types there),
// and then in plain black.
LRESULT mvdependenttextboxdialog::EnProtected(ENPROTECTED& notice) {
    // Zero lets the change happen, non-zero refuses it.
    switch (notice.msg) {
    case WM_SETTEXT:
    case WM_COPY:
    case WM_CLEAR:
    case EM_SETCHARFORMAT:
        return 0;
    case WM_CHAR: {
        int caret = 0;
        int end = 0;
        editor_->GetSelection(caret, end);
        const std::u16string text = EditorText();
        int blockStart = 0;
        int blockEnd = 0;
        // In "a{{x}}b" the block is 1 to 6: a caret at 6 passes here, one at 1 passes the marker
        // comparison below, and one at 3 finds "x}" and is refused.
        const bool afterBlock = notice.chrg.cpMin == notice.chrg.cpMax && FindBlock(blockStart, blockEnd) &&
                                notice.chrg.cpMin == blockEnd;
        if (!afterBlock &&
            text.compare(static_cast<size_t>(std::min<int>(caret, static_cast<int>(text.size()))), 2,
                         mvdependenttextbox::OpenMarker) != 0) {
            return 1;
        }
        // Set at the caret so the new character does not take on the block's red, protected
        // format.
        CHARFORMATW plain = ObjectTextFormat(false);
        editor_->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&plain));
        return 0;
    }
    default:
        return 1;
    }
}

void mvdependenttextboxdialog::CmInsertOrRemove() {
    int start = 0;
    int end = 0;
    if (!FindBlock(start, end)) {
        // With no block found, start and end are reused for the selection, whose start is where
        // the new block will lie.
        editor_->GetSelection(start, end);
        InsertObjectText(start);
        return;
    }
    editor_->SetSelection(start, end);
    editor_->SendMessage(WM_CLEAR);
    ShowBlockButton(false);
    editor_->SetFocus();
}

void mvdependenttextboxdialog::CmConvertToStatic() {
    int start = 0;
    int end = 0;
    int caret = 0;
    int selectionEnd = 0;
    // Read first, because the selections made below move the caret.
    editor_->GetSelection(caret, selectionEnd);
    if (FindBlock(start, end)) {
        editor_->SetSelection(start, end);
        CHARFORMATW plain = ObjectTextFormat(false);
        editor_->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&plain));
        // The closing marker goes first, so that start still points at the opening one. With the
        // markers gone, ApplyDialogText finds no pair and makes the box static.
        const int markers = static_cast<int>(mvdependenttextbox::OpenMarker.size());
        editor_->SetSelection(end - markers, end);
        editor_->SendMessage(WM_CLEAR);
        editor_->SetSelection(start, start + markers);
        editor_->SendMessage(WM_CLEAR);
        // The caret moves back by the markers removed before it. In "a{{xy}}b", with the block 1
        // to 7, a caret at 7 goes to 3 and one at 4 goes to 2; max stops a caret inside the
        // opening marker from landing before the block.
        const int back =
            caret > start ? std::max(start, caret - markers - (caret >= end ? markers : 0)) : caret;
        editor_->SetSelection(back, back);
    }
    ShowBlockButton(false);
    editor_->SetFocus();
}

void mvdependenttextboxdialog::CmDetailed() {
    RebuildObjectText();
}

void mvdependenttextboxdialog::CmAnchored() {
    ::EnableWindow(distance_->GetHandle(), anchored_->IsChecked());
}

// Helpers

// The block replaces the selection at the caret; the caret goes back to
// the block's start.
void mvdependenttextboxdialog::InsertObjectText(int at) {
    if (box_ == nullptr || !objectTextAllowed_) {
        return;
    }
    // An explicit level is passed because the check box may differ from the box's own setting,
    // which changes only on OK.
    const int level =
        detailed_->IsChecked() ? mvdependenttextbox::TEXT_DETAILED : mvdependenttextbox::TEXT_BRIEF;
    const mvstring block = mvstring(mvdependenttextbox::OpenMarker) + box_->GetObjectText(level) +
                           mvstring(mvdependenttextbox::CloseMarker);
    // The text goes in at the editor's selection, while the argument only serves to mark it, so
    // callers must pass the selection's start.
    editor_->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(block.GetText()));
    MarkBlock(at, at + block.GetLength());
    editor_->SetSelection(at, at);
    ShowBlockButton(true);
}

void mvdependenttextboxdialog::MarkBlock(int start, int end) {
    editor_->SetSelection(start, end);
    CHARFORMATW format = ObjectTextFormat(true);
    editor_->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void mvdependenttextboxdialog::ShowBlockButton(bool hasBlock) {
    const mvstring caption = mvstring::LoadLanguageText(hasBlock ? RemoveTextStringId : InsertTextStringId);
    ::SetWindowTextW(GetDlgItem(IdInsertObjectText), caption.GetText());
}

// Without a block nothing is inserted, so changing the detail level or font does not make a static
// text live.
void mvdependenttextboxdialog::RebuildObjectText() {
    int start = 0;
    int end = 0;
    if (box_ == nullptr || !FindBlock(start, end)) {
        return;
    }
    // Cleared before inserting, since EnProtected lets WM_CLEAR through but not EM_REPLACESEL.
    editor_->SetSelection(start, end);
    editor_->SendMessage(WM_CLEAR);
    InsertObjectText(start);
}

std::u16string mvdependenttextboxdialog::EditorText() const {
    const int length = editor_->GetWindowTextLength();
    // One extra character holds the terminating null; the resize then cuts the string to the count
    // copied, so searches and comparisons see no trailing null.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(editor_->GetWindowText(text.data(), length + 1)));
    return text;
}
