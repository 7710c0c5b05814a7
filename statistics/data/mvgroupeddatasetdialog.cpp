/*
 * Lets the user choose how a grouped data set forms its classes and where its frequencies come
 * from. Fill turns the data set into the transfer record, the record fills the controls, and
 * ApplyControls takes the way back into data_. The recalculate handlers each apply the controls,
 * rebuild the classes and write a generated text into its field, so a value set only in data_ must
 * reach its control before they run. Handlers change data_ while the dialog is open, not just on
 * OK. Closing with OK checks the classes first and stays open when they are refused.
 */
#include "statistics/data/mvgroupeddatasetdialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/winuser.h"
#include "statistics/data/mvgroupeddatasetobject.h"

namespace {

enum : int { ErrorCaptionId = 4000, WarningCaptionId = 6000 };
// A negative result's message is the string of this plus the code.
constexpr int MessageBase = 65536;

// Keeps at most TextLimit - 1 characters, so that the closing null still fits in the record's
// array.
void CopyText(const mvstring& text, char16_t* destination) {
    const size_t length = std::min(static_cast<size_t>(text.GetLength()),
                                   static_cast<size_t>(mvgroupeddatasettransferbuffer::TextLimit - 1));
    std::copy_n(text.GetText(), length, destination);
    destination[length] = u'\0';
}

uint16_t Checked(bool on) {
    return on ? BST_CHECKED : BST_UNCHECKED;
}

} // namespace

// Each radio button has a field of its own, so one setting is spread over several: of the three
// grouping fields, only the one that equals groupingKind is checked. Any discrete value other than
// 0 counts as discrete.
void mvgroupeddatasettransferbuffer::Fill(const mvgroupeddatasetobject& data) {
    name = mvequationstring(data.name);
    byWidth = Checked(data.groupingKind == mvgroupeddatasetobject::GROUP_BY_WIDTH);
    integers = Checked(data.groupingKind == mvgroupeddatasetobject::GROUP_INTEGERS);
    byBoundaries = Checked(data.groupingKind == mvgroupeddatasetobject::GROUP_BY_BOUNDARIES);
    CopyText(mvstring(data.classStart), minimum);
    CopyText(mvstring(data.classEnd), maximum);
    CopyText(mvstring(data.classWidth), width);
    includeExtraClass = Checked(data.includeExtraClass);
    CopyText(data.integerRangeText, integerRange);
    boundaries = mvequationstring(data.boundariesText);
    enterManually = Checked(data.sourceMode == mvgroupeddatasetobject::SOURCE_CLASSES);
    useRawData = Checked(data.sourceMode == mvgroupeddatasetobject::SOURCE_RAW_DATA);
    useXfTable = Checked(data.sourceMode == mvgroupeddatasetobject::SOURCE_XF_TABLE);
    frequencies = mvequationstring(data.frequenciesText);
    continuous = Checked(data.discrete == 0);
    discrete = Checked(data.discrete != 0);
    CopyText(mvstring(data.unit), unit);
}

// clang-format off
DEFINE_RESPONSE_TABLE1(mvgroupeddatasetdialog, mvdialog)
    EV_BN_CLICKED(mvgroupeddatasetdialog::ByWidthId, CmGroupingKind),
    EV_BN_CLICKED(mvgroupeddatasetdialog::IntegersId, CmGroupingKind),
    EV_BN_CLICKED(mvgroupeddatasetdialog::ByBoundariesId, CmGroupingKind),
    EV_BN_CLICKED(mvgroupeddatasetdialog::ContinuousId, UpdateControls),
    EV_BN_CLICKED(mvgroupeddatasetdialog::DiscreteId, UpdateControls),
    EV_BN_CLICKED(mvgroupeddatasetdialog::EnterManuallyId, CmFrequencySource),
    EV_BN_CLICKED(mvgroupeddatasetdialog::UseRawDataId, CmFrequencySource),
    EV_BN_CLICKED(mvgroupeddatasetdialog::UseXfTableId, CmFrequencySource),
    EV_BN_CLICKED(mvgroupeddatasetdialog::EditSourceId, CmEditSource),
    EV_BN_CLICKED(mvgroupeddatasetdialog::RecalculateClassesId, CmRecalculateClasses),
    EV_BN_CLICKED(mvgroupeddatasetdialog::RecalculateFrequenciesId, CmRecalculateFrequencies),
END_RESPONSE_TABLE;
// clang-format on

// Construction: the controls in the order of the transfer record.

mvgroupeddatasetdialog::mvgroupeddatasetdialog(mvgroupeddatasetobject& data, TWindow* parent,
                                               mvgroupeddatasettransferbuffer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module), data_(data), transfer_(transfer) {
    // The transfer pairs controls and record fields by position, so a new control must be created
    // where its field stands in the record.
    constexpr UINT limit = mvgroupeddatasettransferbuffer::TextLimit;
    name_ = new mvequationeditcontrol(this, NameId, limit);
    name_->entryMode = mvequationeditcontrol::ENTRY_PLAIN_TEXT;
    byWidth_ = new TRadioButton(this, ByWidthId);
    integers_ = new TRadioButton(this, IntegersId);
    byBoundaries_ = new TRadioButton(this, ByBoundariesId);
    minimum_ = new TEdit(this, MinimumId, limit);
    maximum_ = new TEdit(this, MaximumId, limit);
    width_ = new TEdit(this, WidthId, limit);
    includeExtraClass_ = new TCheckBox(this, IncludeExtraClassId);
    integerRange_ = new TEdit(this, IntegerRangeId, limit);
    boundaries_ = new mvequationeditcontrol(this, BoundariesId, limit);
    boundaries_->entryMode = mvequationeditcontrol::ENTRY_PLAIN_TEXT;
    enterManually_ = new TRadioButton(this, EnterManuallyId);
    useRawData_ = new TRadioButton(this, UseRawDataId);
    useXfTable_ = new TRadioButton(this, UseXfTableId);
    frequencies_ = new mvequationeditcontrol(this, FrequenciesId, limit);
    frequencies_->entryMode = mvequationeditcontrol::ENTRY_PLAIN_TEXT;
    continuous_ = new TRadioButton(this, ContinuousId);
    discrete_ = new TRadioButton(this, DiscreteId);
    unit_ = new TEdit(this, UnitId, limit);
    SetTransferBuffer(transfer);
}

void mvgroupeddatasetdialog::SetupWindow() {
    mvdialog::SetupWindow();
    // Reads the check marks, so it has to follow the base call, which moves the record into the
    // controls.
    UpdateControls();
}

void mvgroupeddatasetdialog::CloseWindow(int retVal) {
    // Cancel skips the checks, but whatever the handlers have already written to data_ stays
    // there.
    if (retVal != IDOK) {
        mvdialog::CloseWindow(retVal);
        return;
    }
    // The check must see what is in the fields now, so the controls are applied and the classes
    // rebuilt before it.
    ApplyControls();
    data_.RebuildClasses();
    int difference = 0;
    const int code = data_.CheckClasses(&difference);
    // Codes from 1 up pass; 0 and negative ones select a message.
    if (code < 1) {
        mvstring message = mvstring::LoadLanguageText(MessageBase + code);
        // Values outside the classes are only a warning: Yes goes on with closing, and any other
        // answer returns to the open dialog.
        if (code == mvgroupeddatasetobject::VALUES_OUTSIDE_CLASSES) {
            if (MessageBoxW(GetHandle(), message.GetText(),
                            mvstring::LoadLanguageText(WarningCaptionId).GetText(),
                            MB_YESNO | MB_ICONQUESTION) != IDYES) {
                return;
            }
        } else {
            if (code == mvgroupeddatasetobject::FREQUENCY_COUNT_MISMATCH) {
                message += DifferenceLine(difference);
            }
            MessageBoxW(GetHandle(), message.GetText(), mvstring::LoadLanguageText(ErrorCaptionId).GetText(),
                        MB_OK | MB_ICONEXCLAMATION);
            // The focus goes to the field that caused the refusal; codes not named here lead to
            // the boundaries.
            TWindow* field = code == mvgroupeddatasetobject::MINIMUM_NOT_BELOW_MAXIMUM ? minimum_
                             : code == mvgroupeddatasetobject::BAD_CLASS_WIDTH         ? width_
                             : code == mvgroupeddatasetobject::FREQUENCY_COUNT_MISMATCH
                                 ? static_cast<TWindow*>(frequencies_)
                                 : static_cast<TWindow*>(boundaries_);
            field->SetFocus();
            // Returning without the base call is what keeps the dialog open.
            return;
        }
    }
    // The calls below start by reading the fields into data_ again, so the frequencies that data_
    // holds must be in their field first or the older text would replace them.
    frequencies_->SetWindowText(data_.frequenciesText.GetText());
    // Typed boundaries are the user's own input and stay as they are; for the other two kinds the
    // text is generated from the classes.
    if (!byBoundaries_->IsChecked()) {
        CmRecalculateClasses();
    }
    // Typed frequencies are kept in the same way, while those of a source data set are counted
    // anew. This comes second because the counts depend on the classes.
    if (!enterManually_->IsChecked()) {
        CmRecalculateFrequencies();
    }
    mvdialog::CloseWindow(retVal);
}

// New operations

void mvgroupeddatasetdialog::UpdateControls() {
    const bool byWidth = byWidth_->IsChecked();
    const bool integers = integers_->IsChecked();
    const bool byBoundaries = byBoundaries_->IsChecked();
    const bool fromRaw = useRawData_->IsChecked();
    const bool fromTable = useXfTable_->IsChecked();
    // A frequency table brings its own grouping, so with it all grouping fields are disabled,
    // whatever kind is checked. With raw data and "by width" these four are enabled.
    for (TWindow* control : {static_cast<TWindow*>(minimum_), static_cast<TWindow*>(maximum_),
                             static_cast<TWindow*>(width_), static_cast<TWindow*>(includeExtraClass_)}) {
        control->EnableWindow(byWidth && !fromTable);
    }
    integerRange_->EnableWindow(integers && !fromTable);
    boundaries_->EnableWindow(byBoundaries && !fromTable);
    ::EnableWindow(GetDlgItem(RecalculateClassesId), !byBoundaries && !fromTable);
    unit_->EnableWindow(discrete_->IsChecked());
    for (TWindow* radio : {static_cast<TWindow*>(byWidth_), static_cast<TWindow*>(integers_),
                           static_cast<TWindow*>(byBoundaries_)}) {
        radio->EnableWindow(!fromTable);
    }
    ::EnableWindow(GetDlgItem(EditSourceId), fromRaw || fromTable);
    // Frequencies can be typed only when no source supplies them; the edit and recalculate buttons
    // are enabled in exactly the opposite case.
    frequencies_->EnableWindow(!fromRaw && !fromTable);
    ::EnableWindow(GetDlgItem(RecalculateFrequenciesId), fromRaw || fromTable);
}

// A positive difference means missing frequencies, a negative one too many. One has a text of its
// own for the singular; otherwise the count stands between two texts, so -3 shows 3 with the
// "extra" wording. 0 gives an empty line.
mvstring mvgroupeddatasetdialog::DifferenceLine(int difference) {
    const auto text = [](int id) { return mvstring::LoadLanguageText(id); };
    if (difference == 1) {
        return text(OneMissingId);
    }
    if (difference >= 2) {
        return text(SomeMissingId) + mvstring(difference) + text(MissingAfterCountId);
    }
    if (difference == -1) {
        return text(OneExtraId);
    }
    if (difference <= -2) {
        return text(SomeExtraId) + mvstring(std::abs(difference)) + text(ExtraAfterCountId);
    }
    return {};
}

// Handlers

void mvgroupeddatasetdialog::CmGroupingKind() {
    // By width is the fallback when neither of the other two buttons is checked.
    data_.groupingKind = integers_->IsChecked()       ? mvgroupeddatasetobject::GROUP_INTEGERS
                         : byBoundaries_->IsChecked() ? mvgroupeddatasetobject::GROUP_BY_BOUNDARIES
                                                      : mvgroupeddatasetobject::GROUP_BY_WIDTH;
    UpdateControls();
}

void mvgroupeddatasetdialog::CmFrequencySource() {
    data_.sourceMode = useRawData_->IsChecked()   ? mvgroupeddatasetobject::SOURCE_RAW_DATA
                       : useXfTable_->IsChecked() ? mvgroupeddatasetobject::SOURCE_XF_TABLE
                                                  : mvgroupeddatasetobject::SOURCE_CLASSES;
    // UpdateControls enables the edit button for these modes, so the data set it opens is asked
    // for first.
    if (data_.sourceMode != mvgroupeddatasetobject::SOURCE_CLASSES) {
        data_.CreateSourceDataSet();
    }
    UpdateControls();
}

void mvgroupeddatasetdialog::CmEditSource() {
    // Kept to tell afterwards whether editing the source has renamed the data set.
    const mvstring name = data_.name;
    // Any result but 1 leaves the classes and the texts as they were.
    if (data_.EditSourceDataSet(this) != 1) {
        return;
    }
    // The recalculations below pass the field's text back to data_, so a new name has to be in the
    // field by then. When the name is unchanged, the field is not touched and keeps what the user
    // may have typed there.
    if (!(data_.name == name)) {
        name_->SetWindowText(data_.name.GetText());
    }
    // The proposal must be in the controls before the classes are recalculated, and the classes
    // must be settled before values are counted into them.
    ProposeClasses();
    CmRecalculateClasses();
    CmRecalculateFrequencies();
}

void mvgroupeddatasetdialog::CmRecalculateClasses() {
    ApplyControls();
    data_.RebuildClasses();
    // The text is made from the classes just rebuilt, so it replaces what the boundaries field
    // held.
    data_.BuildBoundariesText();
    boundaries_->SetWindowText(data_.boundariesText.GetText());
}

void mvgroupeddatasetdialog::CmRecalculateFrequencies() {
    ApplyControls();
    // Counting needs classes that match the current fields, so this handler rebuilds them itself
    // and does not rely on the classes button having been pressed.
    data_.RebuildClasses();
    data_.BuildFrequenciesText();
    frequencies_->SetWindowText(data_.frequenciesText.GetText());
}

void mvgroupeddatasetdialog::ProposeClasses() {
    data_.SetDefaultClassesFromRawData();
    // The proposed values are shown at once because ApplyControls would otherwise overwrite them
    // with the old field texts.
    minimum_->SetWindowText(mvstring(data_.classStart).GetText());
    maximum_->SetWindowText(mvstring(data_.classEnd).GetText());
    width_->SetWindowText(mvstring(data_.classWidth).GetText());
    integerRange_->SetWindowText(data_.integerRangeText.GetText());
    const bool integers = data_.groupingKind == mvgroupeddatasetobject::GROUP_INTEGERS;
    integers_->SetCheck(Checked(integers));
    // The proposal is either integers or by width: any kind other than integers checks this
    // button, and the boundaries button is always cleared.
    byWidth_->SetCheck(Checked(!integers));
    byBoundaries_->SetCheck(BST_UNCHECKED);
    // Setting a check mark from code sends no click notification, so the enabled states have to be
    // updated here.
    UpdateControls();
}

// Helpers

void mvgroupeddatasetdialog::ApplyControls() {
    // Fills the record from the controls; transfer_ is the buffer given to SetTransferBuffer, so
    // it must outlive the dialog and must not be null.
    TransferData(tdGetData);
    data_.ApplyDialogData(*transfer_);
}
