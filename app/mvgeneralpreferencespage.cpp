/*
 * Copies a record of options into a page of controls and back again. SetupWindow fills the
 * controls from the record, and CanClose writes them back once the base class agrees to close.
 * Between the two, edits and Reset touch the controls alone, so the record keeps its old values
 * until CanClose succeeds. The level held at construction is kept aside, so that CanClose can tell
 * whether the user changed it.
 */
#include "app/mvgeneralpreferencespage.h"

#include <string>

#include "app/mvapplicationoptions.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TRangeValidator.h"
#include "platform/owl/TUpDown.h"

namespace {

constexpr int StandardLevel = 0;
constexpr int AdvancedLevel = 1;
constexpr int DefaultAccuracy = 4;
// The spin arrows step within a narrower range than may be typed.
constexpr int UpDownLow = 2;
constexpr int UpDownHigh = 9;
// The largest text this admits, 999999999, stays below the int limit of 2147483647.
constexpr size_t AccuracyCharactersRead = 9;

UINT CheckState(bool checked) {
    return checked ? BST_CHECKED : BST_UNCHECKED;
}

} // namespace

// Construction

mvgeneralpreferencespage::mvgeneralpreferencespage(mvapplicationoptions& options, TPropertySheet* sheet,
                                                   TModule* module)
    : mvpreferencespage(options, sheet, ResourceId, module), levelAtStart_(options.ComplexityMode),
      shadeAccept_(new TRadioButton(this, ShadeAcceptId)),
      shadeReject_(new TRadioButton(this, ShadeRejectId)), standard_(new TRadioButton(this, StandardLevelId)),
      advanced_(new TRadioButton(this, AdvancedLevelId)),
      showLevelSelector_(new TCheckBox(this, ShowLevelSelectorId)), noShift_(new TCheckBox(this, NoShiftId)),
      symbolic_(new TCheckBox(this, SymbolicId)), disableUnhide_(new TCheckBox(this, DisableUnhideId)),
      accuracy_(new TEdit(this, AccuracyId, AccuracyLength)),
      accuracyUpDown_(new TUpDown(this, AccuracyUpDownId)) {
    accuracy_->SetValidator(new TRangeValidator(MinAccuracy, MaxAccuracy));
}

// Overridden operations

void mvgeneralpreferencespage::SetupWindow() {
    mvpreferencespage::SetupWindow();
    // Symbolic calculations are kept but not offered.
    symbolic_->ShowWindow(SW_HIDE);
    // Each radio button is tested against its own value, so a record holding neither 0 nor 1 shows
    // both buttons of the pair clear.
    shadeAccept_->SetCheck(CheckState(options_.InequalityShadeRegion == 1));
    shadeReject_->SetCheck(CheckState(options_.InequalityShadeRegion == 0));
    standard_->SetCheck(CheckState(options_.ComplexityMode == StandardLevel));
    advanced_->SetCheck(CheckState(options_.ComplexityMode == AdvancedLevel));
    showLevelSelector_->SetCheck(CheckState(options_.ShowComplexitySelector != 0));
    noShift_->SetCheck(CheckState(options_.NoShiftMultiSelect != 0));
    // The hidden box still carries its option: CanClose reads it back, so the stored choice
    // survives unless Reset clears it.
    symbolic_->SetCheck(CheckState(options_.UseSymbolicCalculations != 0));
    disableUnhide_->SetCheck(CheckState(options_.DisableUnhide != 0));
    const std::u16string accuracy = mvstring(static_cast<int>(options_.GlobalAccuracy)).GetText();
    accuracy_->SetText(accuracy.c_str());
    accuracyUpDown_->SetRange(UpDownLow, UpDownHigh);
}

bool mvgeneralpreferencespage::CanClose() {
    if (!mvpreferencespage::CanClose()) {
        return false;
    }
    options_.InequalityShadeRegion = shadeAccept_->IsChecked() ? 1 : 0;
    // With neither button checked, the level is stored as Advanced.
    options_.ComplexityMode = standard_->IsChecked() ? StandardLevel : AdvancedLevel;
    options_.ShowComplexitySelector = showLevelSelector_->IsChecked() ? 1 : 0;
    options_.NoShiftMultiSelect = noShift_->IsChecked() ? 1 : 0;
    options_.UseSymbolicCalculations = symbolic_->IsChecked() ? 1 : 0;
    options_.DisableUnhide = disableUnhide_->IsChecked() ? 1 : 0;
    options_.GlobalAccuracy = LeadingWholeNumber(accuracy_->GetText());
    // An unchanged level leaves the thick lines setting alone. Starting at 0 and choosing Advanced
    // gives 1, which differs, so thick lines become 0.
    if (options_.ComplexityMode != levelAtStart_) {
        options_.GlobalThickLines = standard_->IsChecked() ? 1 : 0;
    }
    return true;
}

// New operations

void mvgeneralpreferencespage::Reset() {
    // Both buttons of a pair are set, so that exactly one ends up checked.
    shadeAccept_->Uncheck();
    shadeReject_->Check();
    standard_->Uncheck();
    advanced_->Check();
    showLevelSelector_->Check();
    noShift_->Uncheck();
    symbolic_->Uncheck();
    disableUnhide_->Uncheck();
    accuracy_->SetText(mvstring(DefaultAccuracy).GetText());
}

// The cut comes before the blanks are skipped, so blanks use up the nine characters: "  -12ab"
// gives -12, but a 5 after nine blanks gives 0.
int mvgeneralpreferencespage::LeadingWholeNumber(std::u16string_view text) {
    text = text.substr(0, AccuracyCharactersRead);
    size_t at = text.find_first_not_of(u" \t");
    if (at == std::u16string_view::npos) {
        return 0;
    }
    const bool negative = text[at] == u'-';
    if (text[at] == u'-' || text[at] == u'+') {
        // A sign with no digit after it ends the loop at once and gives 0.
        ++at;
    }
    int value = 0; // nine characters cannot overflow
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        value = value * 10 + (text[at] - u'0');
    }
    return negative ? -value : value;
}
