/*
 * Runs the text box dialog and converts the record it exchanges with the box. Text, alignment and
 * preset number travel in that record, while font, frame and presets act on the box's style
 * through box_ at once, or do nothing when box_ is null. The preset handlers keep one rule: the
 * prompt is entry 0 of a closed list and absent from an open one, so they shift indexes by one
 * between the two forms.
 */
#include "objects2d/calculus/mvtextboxdialog.h"

#include <cmath>

#include "app/TMVantaApp.h"
#include "objects2d/calculus/mvdefaulttextboxstyle.h"
#include "objects2d/calculus/mveditabletextbox.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TComboBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/resource.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvrichedit.h"

// The transfer record

int32_t mvtextboxtransfer::GetAlignment() const {
    if (left == BST_CHECKED) {
        return mvtextboxdrawoptions::ALIGN_LEFT;
    }
    if (centre == BST_CHECKED) {
        return mvtextboxdrawoptions::ALIGN_CENTRE;
    }
    // The first checked button wins, and a record with none checked reads as left.
    return right == BST_CHECKED ? mvtextboxdrawoptions::ALIGN_RIGHT : mvtextboxdrawoptions::ALIGN_LEFT;
}

void mvtextboxtransfer::SetAlignment(int32_t alignment) {
    left = alignment == mvtextboxdrawoptions::ALIGN_CENTRE || alignment == mvtextboxdrawoptions::ALIGN_RIGHT
               ? BST_UNCHECKED
               : BST_CHECKED;
    centre = alignment == mvtextboxdrawoptions::ALIGN_CENTRE ? BST_CHECKED : BST_UNCHECKED;
    right = alignment == mvtextboxdrawoptions::ALIGN_RIGHT ? BST_CHECKED : BST_UNCHECKED;
}

void mvtextboxtransfer::FillPresets(int32_t presetIndex) {
    presets.Clear();
    for (int index = 0; index < mvtextboxdrawoptions::PresetCount; ++index) {
        const mvstring name = mvstring::LoadLanguageText(mvtextboxdrawoptions::PresetNameStringId + index);
        presets.AddString(name.GetText(), index == presetIndex);
    }
}

void mvtextboxtransfer::SetDistance(double millimetres) {
    const mvstring number(millimetres);
    // At most 255 characters are kept, which leaves room for the terminator in the 256 of
    // distance.
    const std::u16string_view shown = number.View().substr(0, DistanceLength - 1);
    std::copy(shown.begin(), shown.end(), distance);
    distance[shown.size()] = u'\0';
}

double mvtextboxtransfer::GetDistance() const {
    return std::fabs(mvaxisobjectdrawoptionsdialog::NumberOfText(distance));
}

// clang-format off
DEFINE_RESPONSE_TABLE1(mvtextboxdialog, mvdialog)
    EV_COMMAND(IDHELP, CmHelpTopic),
    EV_BN_CLICKED(mvtextboxdialog::IdEditFont, CmEditFont),
    EV_BN_CLICKED(mvtextboxdialog::IdEditFrame, CmEditFrame),
    EV_BN_CLICKED(mvtextboxdialog::IdSetAsDefault, CmSetAsDefault),
    EV_CBN_DROPDOWN(mvtextboxdialog::IdPresets, CbnPresetsDropDown),
    EV_CBN_SELCHANGE(mvtextboxdialog::IdPresets, CbnPresetsSelChange),
    EV_CBN_SELENDOK(mvtextboxdialog::IdPresets, CbnPresetsSelEndOk),
    EV_CBN_SELENDCANCEL(mvtextboxdialog::IdPresets, CbnPresetsSelEndCancel),
    EV_CBN_CLOSEUP(mvtextboxdialog::IdPresets, CbnPresetsCloseUp),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvtextboxdialog::mvtextboxdialog(mveditabletextbox* box, TWindow* parent, mvtextboxtransfer& transfer,
                                 TResId resId, TModule* module)
    : mvdialog(parent, resId, module), box_(box), transfer_(transfer),
      editor_(new mvrichedit(this, IdEditor, 0)), left_(new TRadioButton(this, IdLeft)),
      centre_(new TRadioButton(this, IdCentre)), right_(new TRadioButton(this, IdRight)),
      presets_(new TComboBox(this, IdPresets)) {
    editor_->Attr.ExStyle |= WS_EX_STATICEDGE;
    // The buffer is matched to the controls in creation order, and members are initialised in
    // declaration order, so the control members and the slots of mvtextboxtransfer must be kept in
    // the same order.
    SetTransferBuffer(&transfer_, sizeof transfer_);
}

mvtextboxdialog::~mvtextboxdialog() = default;

// Overridden operations

void mvtextboxdialog::SetupWindow() {
    // The base creates the control windows and fills them from the record; the steps below need
    // both done.
    mvdialog::SetupWindow();
    RebuildEditorFont();
    if (box_ != nullptr && !box_->KeepsPictures()) {
        editor_->RefusePictures(
            std::u16string(mvstring::LoadLanguageText(box_->PicturesRefusedStringId()).View()));
    }
    editor_->SetFocus();
    InsertPrompt();
    remembered_ = 0;
    presets_->SetSelIndex(0);
}

int mvtextboxdialog::GetPresetSelection() const {
    return transfer_.presets.GetSelIndex();
}

// New operations

void mvtextboxdialog::RebuildEditorFont() {
    if (box_ == nullptr) {
        return;
    }
    LOGFONTW font = box_->GetStyle().GetLogFont();
    TClientDC screen(GetHandle());
    // The style's height is in page units, so it is replaced by one in screen pixels: 8 points at
    // 96 dots per inch give MulDiv(8, 96, 72) = 11, negative to mean character height.
    font.lfHeight = -MulDiv(mvdialog::CommonFontPoints, screen.GetDeviceCaps(LOGPIXELSY), 72);
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = 0;
    font.lfCharSet = DEFAULT_CHARSET;
    // The member keeps the font alive, because WM_SETFONT does not hand over ownership.
    editorFont_ = std::make_unique<TFont>(font);
    editor_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(editorFont_->GetHandle()), TRUE);
}

// Both text box dialogs share one help topic.
void mvtextboxdialog::CmHelpTopic() {
    ShowHelpTopic(*this, HelpTopic);
}

void mvtextboxdialog::CmEditFont() {
    if (box_ != nullptr && box_->GetStyle().ChooseFont(this) == IDOK) {
        RebuildEditorFont();
    }
}

void mvtextboxdialog::CmEditFrame() {
    if (box_ != nullptr) {
        box_->GetStyle().EditFrameProperties(this);
    }
}

void mvtextboxdialog::CmSetAsDefault() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (box_ != nullptr && application != nullptr) {
        DefaultTextBoxStyle() = box_->GetStyle();
        RebuildEditorFont();
    }
}

// The open list holds the four presets only.
void mvtextboxdialog::CbnPresetsDropDown() {
    remembered_ = presets_->GetSelIndex();
    presets_->DeleteString(0);
    // Without the prompt a closed selection of 3 becomes 2. The prompt's own 0 highlights the
    // first preset but does not apply it.
    presets_->SetSelIndex(std::max(remembered_ - 1, 0));
}

void mvtextboxdialog::CbnPresetsSelChange() {
    // A closed list can change too, by keyboard for instance, and still counts the prompt. The
    // prompt itself gives -1, which ApplyPresetAt ignores.
    const int index = presets_->GetSelIndex() - (presets_->GetDroppedState() ? 0 : 1);
    ApplyPresetAt(index);
}

void mvtextboxdialog::CbnPresetsSelEndOk() {
    const mvstring prompt = mvstring::LoadLanguageText(PromptStringId);
    // A prompt already at entry 0 must not be inserted twice. Otherwise it goes back in, and
    // preset 2 becomes entry 3.
    if (presets_->GetCount() > 0 && presets_->GetString(0) != prompt.View()) {
        const int selected = presets_->GetSelIndex();
        InsertPrompt();
        presets_->SetSelIndex(selected + 1);
    }
}

void mvtextboxdialog::CbnPresetsSelEndCancel() {
    InsertPrompt();
    // CBN_SELENDCANCEL arrives before CBN_CLOSEUP, so the flag tells that handler to restore the
    // earlier choice.
    cancelled_ = true;
}

void mvtextboxdialog::CbnPresetsCloseUp() {
    if (!cancelled_) {
        return;
    }
    // The prompt is back, so the closed-list index fits again. Moving through the open list may
    // have changed the style, so the earlier preset is reapplied: 3 applies preset 2, 0 applies
    // none.
    presets_->SetSelIndex(remembered_);
    ApplyPresetAt(remembered_ - 1);
    cancelled_ = false;
}

// Helpers

void mvtextboxdialog::ApplyPresetAt(int index) {
    if (index < 0 || box_ == nullptr) {
        return;
    }
    box_->ApplyPreset(index);
    // The preset can change the box's alignment, and the buttons would otherwise go on showing the
    // old one.
    ShowAlignment();
    RebuildEditorFont();
}

void mvtextboxdialog::InsertPrompt() {
    const mvstring prompt = mvstring::LoadLanguageText(PromptStringId);
    presets_->InsertString(prompt.GetText(), 0);
}

void mvtextboxdialog::ShowAlignment() {
    const int32_t alignment = box_->GetAlignment();
    left_->SetCheck(alignment == mvtextboxdrawoptions::ALIGN_LEFT ? BST_CHECKED : BST_UNCHECKED);
    centre_->SetCheck(alignment == mvtextboxdrawoptions::ALIGN_CENTRE ? BST_CHECKED : BST_UNCHECKED);
    right_->SetCheck(alignment == mvtextboxdrawoptions::ALIGN_RIGHT ? BST_CHECKED : BST_UNCHECKED);
}
