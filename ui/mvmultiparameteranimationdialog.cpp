/*
 * Animates several parameters of one object from a single tool window. Button presses, keys, typed
 * values and timer ticks that change a value all end in Animate, which hands the change and the
 * page to the object's AdjustStep. Each parameter has its own record in settings_, and index_
 * picks the one shown in the edits and driven by the Forward and Back buttons. The timer looks
 * only at a record's active field, while state_ sums up the window for the Play All button.
 * SetParameters must size settings_ before anything can move, because CanAnimate refuses an empty
 * list.
 */
#include "ui/mvmultiparameteranimationdialog.h"

#include <algorithm>

#include "app/TMVantaMDIBaseChild.h"
#include "core/mvaxisobject.h"
#include "core/mvstreams.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvtoolbuttonicons.h"
#include "platform/owl/TButton.h"
#include "platform/owl/TComboBox.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/winkeys.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvanimationsetupdialog.h"
#include "ui/mvbutton.h"
#include "ui/mvuiresults.h"

namespace {

using settings = mvmultiparameteranimationsettings;

// Ticks of the 10 ms timer between two moves at speed 0: a parameter moves
// every 11 - speed ticks.
constexpr int32_t TicksAtSpeedZero = 10;
// A repeated key-down of a held key has bit 30 of lParam set.
constexpr LPARAM KeyWasDown = 0x40000000;
// The smallest stored settings record: an empty class name is not
// possible, so at least its frame words and its body.
constexpr size_t SettingsRecordSize = 4 + 1 + 4 + 4 + 3 * 8 + 4 * 4;

// Play All, Stop All and AnyAutomaticIn pass over manual records, so a manual parameter has no say
// in the window's state.
bool IsAutomatic(const settings& record) {
    return !record.range.IsManual();
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvmultiparameteranimationdialog, mvanimationwindow)
    EV_BN_CLICKED(PlayAllId, CmPlayAll),
    EV_BN_CLICKED(StopAllId, CmStopAll),
    EV_BN_CLICKED(AnimateId, CmAnimate),
    EV_BN_CLICKED(BackId, CmBack),
    EV_BN_CLICKED(ForwardId, CmForward),
    EV_BN_CLICKED(LargerStepId, CmLargerStep),
    EV_BN_CLICKED(SmallerStepId, CmSmallerStep),
    EV_CBN_SELCHANGE(ParameterId, SelectParameter),
    EV_EN_KILLFOCUS(ValueId, ApplyValueText),
    EV_MESSAGE(mvbutton::RepeatMessage, EvRepeat),
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The combo box and the edits first: they are the slots of the transfer record.
mvmultiparameteranimationdialog::mvmultiparameteranimationdialog(mvaxisobject* object, TWindow* parent,
                                                                 mvparametercombotransfer* transfer,
                                                                 TResId resId, TModule* module)
    : mvanimationwindow(object, parent, resId, module), parameters_(new TComboBox(this, ParameterId)),
      valueEdit_(new mvequationeditcontrol(this, ValueId, TextLimit)),
      stepEdit_(new mvequationeditcontrol(this, StepId, TextLimit)) {
    // The three controls of the initializer list exist before these, and they are built in the
    // order the class declares them, so moving those fields changes the slots of the transfer
    // record. The parent window owns the buttons, hence no pointers are kept.
    for (int id : {PlayAllId, StopAllId, SmallerStepId, LargerStepId}) {
        new mvbutton(this, id);
    }
    // The repeat times make a held button send RepeatMessage, which EvRepeat turns into further
    // steps.
    for (int id : {ForwardId, BackId}) {
        (new mvbutton(this, id))->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    }
    new TButton(this, AnimateId);
    SetEntryEdits(valueEdit_, stepEdit_);
    if (transfer != nullptr) {
        SetTransferBuffer(transfer);
    }
}

// With a null object CanAnimate is false, so such a window only carries data; Streamer::Read then
// sizes it from the stored count.
mvmultiparameteranimationdialog::mvmultiparameteranimationdialog(StreamableInit)
    : mvmultiparameteranimationdialog(nullptr, nullptr, nullptr) {}

// Overridden operations

void mvmultiparameteranimationdialog::SetupWindow() {
    // Has to come first: the lines below use the handles of the controls and the item count of the
    // combo box.
    mvdialog::SetupWindow();
    SetControlFont(valueEdit_->GetHandle());
    SetControlFont(stepEdit_->GetHandle());
    // index_ may come from a stored record, so the combo box is brought to it rather than to its
    // first item.
    if (parameters_->GetCount() > 0) {
        parameters_->SetSelIndex(index_);
    }
    if (const mvmultiparameteranimationsettings* current = Current()) {
        stepEdit_->EnableWindow(current->range.IsManual());
    }
    UpdateButtonImages();
    // The timer runs even while nothing animates; EvTimer then finds no active record and returns
    // without a repaint.
    SetTimer(TimerId, TimerPeriod);
    ShowValueText();
}

void mvmultiparameteranimationdialog::CloseWindow(int retVal) {
    // The timer is stopped while the window handle it belongs to still exists.
    KillTimer(TimerId);
    mvdialog::CloseWindow(retVal);
}

// Returning true ends the message here, so the focused control does not act on the same key;
// whatever is not handled goes on to mvdialog.
bool mvmultiparameteranimationdialog::PreProcessMsg(MSG& msg) {
    if (!IsOwnKeyDown(msg)) {
        return mvdialog::PreProcessMsg(msg);
    }
    const int selected = parameters_->GetSelIndex();
    switch (msg.wParam) {
    case VK_PRIOR:
        if (selected > 0) {
            parameters_->SetSelIndex(selected - 1);
        }
        // Selecting an item from code sends no CBN_SELCHANGE, so the change has to be followed up
        // by hand.
        SelectParameter();
        return true;
    case VK_NEXT:
        // With no selection the index is -1: Page Down then picks item 0 of a filled list, and
        // does nothing to an empty one, as -1 < -1 is false.
        if (selected < parameters_->GetCount() - 1) {
            parameters_->SetSelIndex(selected + 1);
        }
        SelectParameter();
        return true;
    case VK_LEFT:
    case VK_RIGHT: {
        // Inside an edit these keys move the caret, so they are left to it.
        if (IsEntryEdit(GetFocus())) {
            break;
        }
        // Repeats of a held key are swallowed without effect. Otherwise three repeats would change
        // the step by a further factor of 1000.
        if ((msg.lParam & KeyWasDown) == 0) {
            const bool larger = msg.wParam == VK_RIGHT;
            SetControlFocus(GetDlgItem(larger ? LargerStepId : SmallerStepId));
            ChangeStep(larger);
        }
        return true;
    }
    case VK_UP:
        // This works from inside an edit too. When the value edit loses the focus here,
        // ApplyValueText takes the typed value first, and the step then starts from it.
        SetControlFocus(GetDlgItem(ForwardId));
        CmForward();
        return true;
    case VK_DOWN:
        SetControlFocus(GetDlgItem(BackId));
        CmBack();
        return true;
    default:
        break;
    }
    return mvdialog::PreProcessMsg(msg);
}

// New operations

void mvmultiparameteranimationdialog::SetParameters(int count, int angleUnit) {
    // Old records are dropped, not merged, and a negative count gives an empty list. Pointers
    // obtained from Current or GetSettings are invalid afterwards.
    settings_.assign(static_cast<size_t>(std::max(count, 0)), mvmultiparameteranimationsettings());
    angleUnit_ = angleUnit;
    index_ = 0;
    for (int index = 0; index < GetParameterCount(); ++index) {
        mvanimationrange& range = settings_[static_cast<size_t>(index)].range;
        const int flags = object_ != nullptr ? object_->GetParameterFlags(index) : 0;
        if ((flags & mvaxisobject::PARAMETER_ANGLE) != 0) {
            range.SetValues(0.0, mvanimationrange::FullTurn, mvanimationrange::DegreeFactor);
            range.flags |= mvanimationrange::ANGLE;
        }
        // Comes after the angle values are set, so a parameter with both flags has its final range
        // truncated.
        if ((flags & mvaxisobject::PARAMETER_WHOLE_NUMBERS) != 0) {
            range.flags |= mvanimationrange::WHOLE_NUMBERS;
            range.TruncateToWhole();
        }
    }
}

void mvmultiparameteranimationdialog::ShowValueText() {
    // Callers need not check whether the window is open or has parameters; without them the call
    // does nothing.
    if (object_ == nullptr || GetHandle() == nullptr || settings_.empty()) {
        return;
    }
    const int format = IsAngle(index_) ? mvaxisobject::FORMAT_ANGLE | mvaxisobject::FORMAT_FROM_RADIANS
                                       : mvaxisobject::FORMAT_PLAIN;
    valueEdit_->SetWindowText(
        object_->FormatValue(0.0, mvaxisobject::FORMAT_VALUE | format, index_).GetText());
}

void mvmultiparameteranimationdialog::UpdateButtonImages() {
    if (GetHandle() == nullptr) {
        return;
    }
    SetButtonIcon(PlayAllId, state_ == RUNNING ? mvtoolbuttonicons::Pause : mvtoolbuttonicons::PlayAll);
    SetButtonIcon(StopAllId, mvtoolbuttonicons::StopAll);
    SetButtonIcon(LargerStepId, mvtoolbuttonicons::TriangleRightBar);
    SetButtonIcon(SmallerStepId, mvtoolbuttonicons::BarTriangleLeft);
    const mvmultiparameteranimationsettings* current = Current();
    // Forward and Back change meaning with the mode: step up and down for a manual parameter,
    // start or pause and stop for an automatic one. With no current parameter the step icons are
    // shown.
    if (current == nullptr || current->range.IsManual()) {
        SetButtonIcon(ForwardId, mvtoolbuttonicons::BarTriangleUp);
        SetButtonIcon(BackId, mvtoolbuttonicons::TriangleDownBar);
    } else {
        const bool active = current->active == settings::ACTIVE;
        SetButtonIcon(ForwardId, active ? mvtoolbuttonicons::Pause : mvtoolbuttonicons::Play);
        SetButtonIcon(BackId, mvtoolbuttonicons::Stop);
    }
}

void mvmultiparameteranimationdialog::SelectParameter() {
    const int selected = parameters_->GetSelIndex();
    // An empty selection (-1) leaves the current parameter as it was, so index_ stays in range.
    if (selected >= 0 && selected < GetParameterCount()) {
        index_ = selected;
    }
    UpdateButtonImages();
    RepaintButton(ForwardId);
    RepaintButton(BackId);
    if (const mvmultiparameteranimationsettings* current = Current()) {
        stepEdit_->EnableWindow(current->range.IsManual());
    }
    ShowValueText();
    if (object_ != nullptr) {
        ShowStep(object_->GetAltValue(index_), mvaxisobject::FORMAT_PLAIN);
    }
    Invalidate(true);
}

// Running pauses every automatic parameter; stopped or paused starts them,
// a stopped window each from its start. The window's state at the press
// decides for all.
void mvmultiparameteranimationdialog::CmPlayAll() {
    if (!CanAnimate()) {
        return;
    }
    // The copy is needed because the loop changes state_. With two stopped automatic parameters,
    // the first sets state_ to RUNNING; testing state_ itself would then pause the second.
    const int32_t pressedIn = state_;
    for (int index = 0; index < GetParameterCount(); ++index) {
        mvmultiparameteranimationsettings& record = settings_[static_cast<size_t>(index)];
        if (!IsAutomatic(record)) {
            continue;
        }
        if (pressedIn == RUNNING) {
            record.active = settings::PAUSED;
            state_ = PAUSED;
            continue;
        }
        // After a pause this is skipped, so the parameters go on from their present values.
        if (pressedIn == STOPPED) {
            Animate(mvaxisobject::ANIMATE_SET_VALUE, record.range.start, index);
        }
        record.active = settings::ACTIVE;
        state_ = RUNNING;
    }
    UpdateButtonImages();
    RepaintButton(ForwardId);
    ShowValueText();
    InvalidatePage();
}

// The values stay where they are.
void mvmultiparameteranimationdialog::CmStopAll() {
    // Only records and icons change here, so no object or page is needed.
    for (mvmultiparameteranimationsettings& record : settings_) {
        if (IsAutomatic(record)) {
            record.active = settings::STOPPED;
        }
    }
    state_ = STOPPED;
    UpdateButtonImages();
    RepaintButton(PlayAllId);
    RepaintButton(ForwardId);
}

void mvmultiparameteranimationdialog::CmAnimate() {
    // The pointer leads into settings_ and is used again after the dialog closes, so the list must
    // not be resized while the dialog is open.
    mvmultiparameteranimationsettings* current = Current();
    if (object_ == nullptr || current == nullptr) {
        return;
    }
    const int index = index_;
    const int format = IsAngle(index) ? mvaxisobject::FORMAT_ANGLE | mvaxisobject::FORMAT_FROM_RADIANS : 0;
    mvanimationsetuptransfer transfer;
    current->range.Describe(
        transfer, [this, format, index](double x) { return object_->FormatValue(x, format, index); });
    if (mvanimationsetupdialog::Run(this, transfer) != IDOK) {
        return;
    }
    // The unit factor goes along because angles are typed in the page's unit but kept in radians.
    current->range.Apply(transfer, {true, true, TypedUnit(index)});
    if (current->range.IsManual()) {
        stepEdit_->EnableWindow(true);
        // The timer does not check the mode, so a record left ACTIVE would keep moving after its
        // switch to manual.
        current->active = settings::STOPPED;
    } else {
        stepEdit_->EnableWindow(false);
    }
    UpdateButtonImages();
    Invalidate(true);
}

void mvmultiparameteranimationdialog::CmForward() {
    mvmultiparameteranimationsettings* current = Current();
    if (!CanAnimate() || current == nullptr) {
        return;
    }
    if (current->range.IsManual()) {
        Animate(mvaxisobject::ANIMATE_STEP_UP, 0.0, index_);
        ShowValueText();
        InvalidatePage();
        return;
    }
    if (current->active == settings::ACTIVE) {
        current->active = settings::PAUSED;
        // The window counts as paused only when no automatic parameter is active or stopped. If
        // one of two is stopped and the other is paused here, state_ stays as it was.
        if (!AnyAutomaticIn(settings::ACTIVE) && !AnyAutomaticIn(settings::STOPPED)) {
            state_ = PAUSED;
        }
    } else {
        // Only a stopped parameter jumps to its start; a paused one resumes where it stands.
        if (current->active == settings::STOPPED) {
            Animate(mvaxisobject::ANIMATE_SET_VALUE, current->range.start, index_);
        }
        current->active = settings::ACTIVE;
        state_ = RUNNING;
    }
    UpdateButtonImages();
    RepaintButton(PlayAllId);
    ShowValueText();
    InvalidatePage();
}

void mvmultiparameteranimationdialog::CmBack() {
    mvmultiparameteranimationsettings* current = Current();
    if (!CanAnimate() || current == nullptr) {
        return;
    }
    if (current->range.IsManual()) {
        Animate(mvaxisobject::ANIMATE_STEP_DOWN, 0.0, index_);
    } else {
        // The value stays put now, but the next Forward begins again at the start of the range.
        current->active = settings::STOPPED;
        if (!AnyAutomaticIn(settings::ACTIVE) && !AnyAutomaticIn(settings::PAUSED)) {
            state_ = STOPPED;
        }
        UpdateButtonImages();
        RepaintButton(ForwardId);
        RepaintButton(PlayAllId);
    }
    ShowValueText();
    InvalidatePage();
}

void mvmultiparameteranimationdialog::CmLargerStep() {
    ChangeStep(true);
}

void mvmultiparameteranimationdialog::CmSmallerStep() {
    ChangeStep(false);
}

// A text that does not evaluate changes nothing: the edit shows the value again.
void mvmultiparameteranimationdialog::ApplyValueText() {
    if (!CanAnimate()) {
        return;
    }
    double value = 0.0;
    if (EvaluateTypedNumber(valueEdit_->GetEquationString(), value)) {
        // On a page in degrees a typed 90 for an angle becomes about 1.5708 radians; for other
        // parameters the factor is 1.
        Animate(mvaxisobject::ANIMATE_SET_VALUE, value * TypedUnit(index_), index_);
    }
    ShowValueText();
    InvalidatePage();
}

// Handlers

// A held button repeats the step of a manual parameter; an automatic one
// is started or stopped by a press alone.
LRESULT mvmultiparameteranimationdialog::EvRepeat(WPARAM id, LPARAM) {
    const mvmultiparameteranimationsettings* current = Current();
    // Without this test a held Forward button would flip an automatic parameter between running
    // and paused at each repeat.
    if (current == nullptr || !current->range.IsManual()) {
        return 0;
    }
    if (id == static_cast<WPARAM>(ForwardId)) {
        CmForward();
    } else if (id == static_cast<WPARAM>(BackId)) {
        CmBack();
    }
    return 0;
}

// The page is repainted only when a parameter moved.
void mvmultiparameteranimationdialog::EvTimer(UINT timerId) {
    DefaultProcessing();
    if (timerId != TimerId || !CanAnimate()) {
        return;
    }
    bool moved = false;
    for (int index = 0; index < GetParameterCount(); ++index) {
        mvmultiparameteranimationsettings& record = settings_[static_cast<size_t>(index)];
        if (record.active != settings::ACTIVE) {
            continue;
        }
        // At speed 5 the limit is 5: five ticks raise the counter from 0 to 5 and the sixth moves
        // the parameter, so it moves every 11 - 5 = 6 ticks, nominally 60 ms.
        if (record.counter < TicksAtSpeedZero - record.range.ClampedSpeed()) {
            ++record.counter;
            continue;
        }
        // The next value is worked out from the object's present one, so a value typed during the
        // run is carried on from.
        Animate(mvaxisobject::ANIMATE_SET_VALUE,
                record.range.NextValue(object_->GetValue(index), record.direction), index);
        record.counter = 0;
        moved = true;
    }
    if (!moved) {
        return;
    }
    // Current cannot be null here: CanAnimate has ruled out an empty list, and index_ is only ever
    // set to 0 or to a checked index.
    if (Current()->active == settings::ACTIVE) {
        ShowValueText();
    }
    InvalidatePage();
}

// Helpers

mvmultiparameteranimationsettings* mvmultiparameteranimationdialog::Current() {
    if (index_ < 0 || index_ >= GetParameterCount()) {
        return nullptr;
    }
    return &settings_[static_cast<size_t>(index_)];
}

// Uses object_ unchecked; each caller tests CanAnimate first.
void mvmultiparameteranimationdialog::Animate(int mode, double value, int index) {
    object_->AdjustStep(GetPage(), mode, value, index);
}

bool mvmultiparameteranimationdialog::IsAngle(int index) const {
    return index >= 0 && index < GetParameterCount() &&
           (settings_[static_cast<size_t>(index)].range.flags & mvanimationrange::ANGLE) != 0;
}

// The page's own unit where it can be read, else the one given to SetParameters.
double mvmultiparameteranimationdialog::TypedUnit(int index) const {
    if (!IsAngle(index)) {
        return 1.0;
    }
    const mvgrid* grid = object_ != nullptr ? object_->GetGrid() : nullptr;
    const int32_t unit = grid != nullptr ? grid->angleUnit : angleUnit_;
    return unit == mvgrid::DEGREES ? mvanimationrange::DegreeFactor : 1.0;
}

// False when there are no automatic parameters. CmForward and CmBack set their own record before
// asking, so its new state counts.
bool mvmultiparameteranimationdialog::AnyAutomaticIn(int32_t state) const {
    return std::any_of(settings_.begin(), settings_.end(), [state](const settings& record) {
        return IsAutomatic(record) && record.active == state;
    });
}

// Uses object_ unchecked, so callers test it first.
void mvmultiparameteranimationdialog::ShowStep(double step, int format) {
    stepEdit_->SetWindowText(object_->FormatValue(step, format, index_).GetText());
}

// The step of the current parameter, ten times larger or smaller; the
// object takes it from the step text.
void mvmultiparameteranimationdialog::ChangeStep(bool larger) {
    const mvmultiparameteranimationsettings* current = Current();
    // The window must be open, since the new step travels through the text of the step edit.
    if (object_ == nullptr || current == nullptr || GetHandle() == nullptr) {
        return;
    }
    const double step = current->range.ScaledStep(object_->GetAltValue(index_), larger);
    ShowStep(step, IsAngle(index_) ? mvaxisobject::FORMAT_ANGLE : mvaxisobject::FORMAT_PLAIN);
    // The order matters: the edit gets the new text, the transfer copies it to the buffer, and
    // only then does the object read it. An earlier transfer would hand over the old step.
    TransferData(tdGetData);
    object_->ApplyAnimationTexts();
}

// Persistence
//
// Record, version 1:
//   the mvdialog part (its version word, then visibility and place)
//   word32 count, then count mvmultiparameteranimationsettings records (embedded)
//   word32 current index, word32 state of the window, word32 angle unit
// A window that belongs to an object was sized by it (SetParameters): a
// stored count above that, or an index outside the parameters, is a
// corrupt record. A window without an object takes the stored count.

void mvmultiparameteranimationdialog::Streamer::Write(opstream& os) const {
    const mvmultiparameteranimationdialog& window = *GetObject();
    // The order of everything written from here on must match Read.
    WriteBaseObject<mvdialog>(&window, os);
    os.writeWord32(static_cast<uint32_t>(window.settings_.size()));
    for (const mvmultiparameteranimationsettings& record : window.settings_) {
        WriteEmbeddedObject(os, record);
    }
    for (int32_t word : {window.index_, window.state_, window.angleUnit_}) {
        os.writeWord32(static_cast<uint32_t>(word));
    }
}

int mvmultiparameteranimationdialog::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvmultiparameteranimationdialog& window = *GetObject();
    if (ReadBaseObject<mvdialog>(&window, is) != PS_OK) {
        return is.result();
    }
    const uint32_t count = is.readWord32();
    // A smaller count is accepted: with three parameters and two stored records, the third keeps
    // the values from SetParameters.
    if (window.object_ != nullptr && count > window.settings_.size()) {
        return MV_BAD_ANIMATION_RECORD;
    }
    // Tested before the count is used to size the list. A record takes at least 53 bytes, so a
    // count of 100 stands for at least 5300.
    if (!is.checkCount(count, SettingsRecordSize)) {
        return is.result();
    }
    // Comes before the loop, which fills existing elements; the index and angle unit it resets are
    // replaced by the stored ones below.
    if (window.object_ == nullptr) {
        window.SetParameters(static_cast<int>(count), Radians);
    }
    for (uint32_t index = 0; index < count && is.good(); ++index) {
        ReadEmbeddedObject(is, window.settings_[index]);
    }
    const uint32_t current = is.readWord32();
    window.state_ = static_cast<int32_t>(is.readWord32());
    window.angleUnit_ = static_cast<int32_t>(is.readWord32());
    if (!is.good()) {
        return is.result();
    }
    // Index 0 is allowed for an empty list, which is written with it. The comparison is unsigned,
    // so a stored -1 reads as 4294967295 and is refused.
    if (current >= window.settings_.size() && current != 0) {
        return MV_BAD_ANIMATION_RECORD;
    }
    window.index_ = static_cast<int32_t>(current);
    return PS_OK;
}

REGISTER_STREAMABLE(mvmultiparameteranimationdialog);
