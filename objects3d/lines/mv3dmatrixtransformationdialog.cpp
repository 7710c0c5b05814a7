/*
 * Fills nine formula fields from a preset, from the object's inverse or with blanks, and keeps the
 * preset box in step with them. WriteEntries raises writing_ while it sets the texts, and
 * EntryChanged ignores notifications during that time, so only other edits move the box to index
 * 0. InverseMatrix goes through the transfer record to the object and back to the fields, and so
 * changes the object while the dialog is still open.
 */
#include "objects3d/lines/mv3dmatrixtransformationdialog.h"

#include "core/mvstringlocale.h"
#include "expressions/mvequationeditcontrol.h"
#include "objects3d/solids/mv3duserdefinedplanedialog.h"
#include "platform/owl/TComboBox.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "ui/mvparameterentry.h"

namespace {

// Words and letters of the presets, from the language module.
enum : int {
    WORD_SIN = 19029,
    WORD_COS = 19032,
    LETTER_THETA = 19094,
    LETTER_K = 19069,
    LETTER_K_RIGHT_TO_LEFT = 19080,
};

// The fallback keeps the presets usable when the language module gives no text for the id.
mvstring TextOr(int id, const WCHAR* fallback) {
    const mvstring text = mvstring::LoadLanguageText(id);
    return text.View().empty() ? mvstring(fallback) : text;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mv3dmatrixtransformationdialog, mvdialog)
    EV_WM_DRAWITEM,
    EV_BN_CLICKED(ClearId, ClearElements),
    EV_BN_CLICKED(InverseId, InverseMatrix),
    EV_CBN_SELCHANGE(PresetsId, FillPreset),
    EV_EN_CHANGE(7810, EntryChanged),
    EV_EN_CHANGE(7811, EntryChanged),
    EV_EN_CHANGE(7812, EntryChanged),
    EV_EN_CHANGE(7813, EntryChanged),
    EV_EN_CHANGE(7814, EntryChanged),
    EV_EN_CHANGE(7815, EntryChanged),
    EV_EN_CHANGE(7816, EntryChanged),
    EV_EN_CHANGE(7817, EntryChanged),
    EV_EN_CHANGE(7818, EntryChanged),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The entries, then the presets: the slots of the record.
mv3dmatrixtransformationdialog::mv3dmatrixtransformationdialog(mv3dmatrixtransformationobject* object,
                                                               TWindow* parent,
                                                               mv3dmatrixtransformationtransfer* transfer,
                                                               TModule* module)
    : mvdialog(parent, ResourceId, module), object_(object), transfer_(transfer) {
    // The controls register as children of this window, and OWL deletes children with their
    // parent, so the raw pointers are not freed here.
    for (size_t entry = 0; entry < entries_.size(); ++entry) {
        entries_[entry] = new mvequationeditcontrol(this, EntryIds[entry]);
    }
    presets_ = new TComboBox(this, PresetsId);
    if (transfer != nullptr) {
        SetTransferBuffer(transfer);
    }
}

void mv3dmatrixtransformationdialog::SetupWindow() {
    // The base fills the fields from the transfer record. Without the flag their change
    // notifications would reset the preset that the record selects.
    writing_ = true;
    mvdialog::SetupWindow();
    writing_ = false;
    FocusFirstParameter(*entries_[0]);
}

// Presets

std::array<mvstring, 9> mv3dmatrixtransformationdialog::PresetEntries(int preset) {
    const bool rightToLeft = IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft();
    const mvstring theta = TextOr(LETTER_THETA, u"\u03B8");
    const mvstring c = TextOr(WORD_COS, u"cos") + theta;
    const mvstring s = TextOr(WORD_SIN, u"sin") + theta;
    const mvstring minusS = mvstring(u"-") + s;
    const mvstring k = rightToLeft ? TextOr(LETTER_K_RIGHT_TO_LEFT, u"k") : TextOr(LETTER_K, u"k");
    const mvstring o(u"0");
    const mvstring i(u"1");
    switch (preset) {
    // Acting on column vectors, the three rotations turn the same way round: at 90 degrees X takes
    // y to z, Y takes z to x and Z takes x to y. That is why the minus sign lies below the
    // diagonal for Y and above it for the others.
    case mv3dmatrixtransformationobject::PRESET_ABOUT_X:
        return {i, o, o, o, c, minusS, o, s, c};
    case mv3dmatrixtransformationobject::PRESET_ABOUT_Y:
        return {c, o, s, o, i, o, minusS, o, c};
    case mv3dmatrixtransformationobject::PRESET_ABOUT_Z:
        return {c, minusS, o, s, c, o, o, o, i};
    case mv3dmatrixtransformationobject::PRESET_ENLARGEMENT:
        return {k, o, o, o, k, o, o, o, k};
    default:
        return {};
    }
}

// Handlers

// The cleared matrix is the user's own.
void mv3dmatrixtransformationdialog::ClearElements() {
    WriteEntries({});
    // Set by hand, because EntryChanged ignores the texts that WriteEntries puts in.
    presets_->SetSelIndex(0);
}

void mv3dmatrixtransformationdialog::InverseMatrix() {
    if (object_ == nullptr || transfer_ == nullptr) {
        return;
    }
    // The record must be refreshed from the fields first, or the object would invert the texts of
    // an earlier transfer.
    TransferData(tdGetData);
    object_->ApplyDialogTexts(*transfer_);
    // On 0 the fields keep the typed matrix. The message's id is the code taken as an unsigned
    // 16-bit number: 65536 - 309 = 65227.
    if (object_->InvertMatrix() == 0) {
        ::MessageBox(GetHandle(), mvstring::LoadLanguageText(65536 + NoInverseCode).GetText(),
                     mvstring::LoadLanguageText(ErrorCaptionStringId).GetText(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::array<mvstring, 9> texts;
    for (size_t entry = 0; entry < texts.size(); ++entry) {
        texts[entry] = object_->Entry(static_cast<int>(entry)).text;
    }
    WriteEntries(texts);
}

void mv3dmatrixtransformationdialog::FillPreset() {
    const int preset = presets_->GetSelIndex();
    // Index 0 is the user's own matrix and leaves the entries alone, as does -1 for no selection.
    if (preset > 0) {
        WriteEntries(PresetEntries(preset));
    }
}

void mv3dmatrixtransformationdialog::EntryChanged() {
    if (!writing_) {
        // Selecting from code sends no CBN_SELCHANGE, so this does not run FillPreset and
        // overwrite what was typed.
        presets_->SetSelIndex(0);
    }
}

void mv3dmatrixtransformationdialog::EvDrawItem(UINT controlId, DRAWITEMSTRUCT& drawInfo) {
    mv3duserdefinedplanedialog::DrawBracket(controlId, drawInfo);
}

// Helpers

void mv3dmatrixtransformationdialog::WriteEntries(const std::array<mvstring, 9>& texts) {
    // Edit controls send EN_CHANGE before SetWindowText returns, so a flag held just for the loop
    // covers each notification.
    writing_ = true;
    for (size_t entry = 0; entry < entries_.size(); ++entry) {
        entries_[entry]->SetWindowText(texts[entry].GetText());
    }
    writing_ = false;
}
