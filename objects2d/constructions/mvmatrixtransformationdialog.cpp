/*
 * Edits the four entry texts of a matrix in a modal dialog, with presets and an inverse as
 * shortcuts. Preset texts, cleared entries and the computed inverse reach the boxes through
 * WriteEntries, which raises a flag while it writes; EntryTyped looks at that flag, so only the
 * user's typing resets the preset list to its first item. For the inverse the object parses the
 * texts and hands back numbers. Texts run in the order a, c, b, d, column by column.
 */
#include "objects2d/constructions/mvmatrixtransformationdialog.h"

#include "core/mvstringlocale.h"
#include "expressions/mvequationeditcontrol.h"
#include "objects2d/constructions/mvmatrixtransformationobject.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TComboBox.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"

namespace {

// Letters and words of the presets, from the language module.
enum : int {
    LETTER_A = 19061,
    LETTER_B = 19062,
    LETTER_K = 19069,
    LETTER_K_RIGHT_TO_LEFT = 19080,
    WORD_SIN = 19029,
    WORD_COS = 19032,
    LETTER_THETA = 19094,
    SIGN_ROOT = 19059,
    SIGN_HALF = 19054,
    SIGN_SLASH = 19096,
};

mvstring Text(int id) {
    return mvstring::LoadLanguageText(id);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvmatrixtransformationdialog, mvdialog)
    EV_BN_CLICKED(ClearId, CmClear),
    EV_BN_CLICKED(InverseId, CmInverse),
    EV_CBN_SELCHANGE(PresetsId, PresetChosen),
    EV_EN_CHANGE(6050, EntryTyped),
    EV_EN_CHANGE(6051, EntryTyped),
    EV_EN_CHANGE(6052, EntryTyped),
    EV_EN_CHANGE(6053, EntryTyped),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The entries, the presets and the check box: the slots of the record.
mvmatrixtransformationdialog::mvmatrixtransformationdialog(mvmatrixtransformationobject* object,
                                                           TWindow* parent,
                                                           mvmatrixtransformationdialogtransfer* transfer,
                                                           TResId resId, TModule* module)
    : mvdialog(parent, resId, module), object_(object), transfer_(transfer) {
    for (size_t entry = 0; entry < entries_.size(); ++entry) {
        entries_[entry] = new mvequationeditcontrol(this, EntryIds[entry], TextLimit);
    }
    presets_ = new TComboBox(this, PresetsId);
    eigenvectors_ = new TCheckBox(this, EigenvectorsId);
    if (transfer != nullptr) {
        SetTransferBuffer(transfer);
    }
}

void mvmatrixtransformationdialog::SetupWindow() {
    // Filling the boxes during setup raises EN_CHANGE too. Without the flag, EntryTyped would put
    // the stored preset back to item 0 as the dialog opens.
    writing_ = true;
    mvdialog::SetupWindow();
    writing_ = false;
    for (mvequationeditcontrol* entry : entries_) {
        SetControlFont(entry->GetHandle());
    }
    SetControlFocus(entries_[0]->GetHandle());
    entries_[0]->SetSelection(0, -1);
}

// Presets

std::array<mvstring, 4> mvmatrixtransformationdialog::PresetEntries(int preset) {
    const bool rightToLeft = IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft();
    const mvstring k = Text(rightToLeft ? LETTER_K_RIGHT_TO_LEFT : LETTER_K);
    const mvstring a = Text(LETTER_A);
    const mvstring b = Text(LETTER_B);
    const mvstring theta = Text(LETTER_THETA);
    const mvstring cos = Text(WORD_COS);
    const mvstring sin = Text(WORD_SIN);
    const mvstring half = Text(SIGN_HALF);
    // Builds the text for half the root of 3. The right-to-left mark U+200F before the 3 affects
    // only how the text is laid out.
    const mvstring rootThreeHalves =
        Text(SIGN_ROOT) + mvstring(rightToLeft ? u"\u200F3" : u"3") + Text(SIGN_SLASH) + mvstring(u"2");
    const mvstring zero(u"0");
    const mvstring one(u"1");
    const mvstring minusOne(u"-1");
    const mvstring minus(u"-");
    switch (preset) {
    case 1:
        return {k, zero, zero, k};
    case 2:
        return {minusOne, zero, zero, one};
    case 3:
        return {one, zero, zero, minusOne};
    case 4:
        return {zero, one, one, zero};
    case 5:
        return {zero, minusOne, minusOne, zero};
    // The first column is (cos2θ, sin2θ) and the second (sin2θ, -cos2θ). For θ = 45 degrees that
    // is (0, 1) and (1, 0), which swaps x and y like preset 4.
    case 6:
        return {cos + mvstring(u"2") + theta, sin + mvstring(u"2") + theta, sin + mvstring(u"2") + theta,
                minus + cos + mvstring(u"2") + theta};
    case 7:
        return {cos + theta, sin + theta, minus + sin + theta, cos + theta};
    // Here a = 0, c = -1, b = 1 and d = 0, so (1, 0) goes to (0, -1), a quarter turn clockwise;
    // preset 10 turns the other way.
    case 8:
        return {zero, minusOne, one, zero};
    case 9:
        return {rootThreeHalves, half, minus + half, rootThreeHalves};
    case 10:
        return {zero, one, minusOne, zero};
    case 11:
        return {minusOne, zero, zero, minusOne};
    case 12:
        return {a, zero, zero, b};
    // The third text is b, so x becomes x + ky and y stays; preset 14 puts k into c and shears
    // along y.
    case 13:
        return {one, zero, k, one};
    case 14:
        return {one, k, zero, one};
    // The second column is k times the first, so the determinant a·kb - ka·b is 0 and the plane
    // falls onto one line.
    case 15:
        return {a, b, k + a, k + b};
    // Item 0 and numbers outside the list give four empty texts.
    default:
        return {};
    }
}

// Handlers

void mvmatrixtransformationdialog::CmClear() {
    // Clearing counts as the dialog's own writing, so the chosen preset stays selected.
    WriteEntries({});
}

void mvmatrixtransformationdialog::CmInverse() {
    if (object_ == nullptr || transfer_ == nullptr) {
        return;
    }
    TransferData(tdGetData);
    // The object takes the entries here already, before OK, because only it can evaluate texts
    // that hold constants.
    object_->ApplyDialogData(*transfer_);
    const double a = object_->GetEntry(mvmatrixtransformationobject::ENTRY_A);
    const double b = object_->GetEntry(mvmatrixtransformationobject::ENTRY_B);
    const double c = object_->GetEntry(mvmatrixtransformationobject::ENTRY_C);
    const double d = object_->GetEntry(mvmatrixtransformationobject::ENTRY_D);
    const double det = d * a - b * c;
    // The test comes before the divisions below and is exact.
    if (det == 0.0) {
        ::MessageBox(GetHandle(), Text(65536 + NoInverseCode).GetText(), Text(ErrorCaptionStringId).GetText(),
                     MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The order is a, c, b, d again. With a = 2 and b = c = d = 1 the determinant is 1 and the
    // boxes get 1, -1, -1, 2.
    WriteEntries({mvstring(d / det), mvstring(-c / det), mvstring(-b / det), mvstring(a / det)});
}

void mvmatrixtransformationdialog::PresetChosen() {
    const int preset = presets_->GetSelIndex();
    // Choosing "User Defined" (0) or having no selection (-1) leaves the typed entries alone.
    if (preset > 0) {
        WriteEntries(PresetEntries(preset));
    }
}

void mvmatrixtransformationdialog::EntryTyped() {
    if (!writing_) {
        presets_->SetSelIndex(0);
    }
}

// Helpers

void mvmatrixtransformationdialog::WriteEntries(const std::array<mvstring, 4>& texts) {
    // An edit sends EN_CHANGE from within SetWindowText, so holding the flag for the length of the
    // loop is enough.
    writing_ = true;
    for (size_t entry = 0; entry < entries_.size(); ++entry) {
        entries_[entry]->SetWindowText(texts[entry].GetText());
    }
    writing_ = false;
}
