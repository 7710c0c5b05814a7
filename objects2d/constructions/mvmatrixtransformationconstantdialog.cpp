/*
 * Drives one number of a matrix transformation by hand or by timer: the value of the chosen
 * constant, or the count n when the matrix has no constants. Steps, typed values and a newly
 * chosen constant first go through TakeTexts, which copies the controls into the record shared
 * with the object and has the object read it. For a step, Change then lets the object recompute
 * and draw on a page context, and ShowValue writes the result back. Timer ticks skip the texts and
 * start from the object's own number.
 */
#include "objects2d/constructions/mvmatrixtransformationconstantdialog.h"

#include "app/TMVantaMDIGraphChild.h"
#include "app/mvpageclientdc.h"
#include "core/mvstreams.h"
#include "expressions/mvequationeditcontrol.h"
#include "objects2d/constructions/mvmatrixtransformationobject.h"
#include "platform/owl/TButton.h"
#include "platform/owl/TComboBox.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "platform/win/winuser.h"
#include "ui/mvanimationsetupdialog.h"
#include "ui/mvbutton.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvmatrixtransformationconstantdialog, mvanimationwindow)
    EV_BN_CLICKED(AnimateId, CmAnimate),
    EV_BN_CLICKED(UpId, StepUp),
    EV_BN_CLICKED(DownId, StepDown),
    EV_EN_KILLFOCUS(ValueId, ApplyTypedValue),
    EV_EN_KILLFOCUS(StepId, ApplyTypedValue),
    EV_CBN_SELCHANGE(ConstantsId, SelectConstant),
    EV_CBN_EDITCHANGE(ConstantsId, SelectConstant),
    EV_MESSAGE(mvbutton::RepeatMessage, EvRepeat),
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The combo box and the edits first: they are the slots of the record.
mvmatrixtransformationconstantdialog::mvmatrixtransformationconstantdialog(
    mvmatrixtransformationobject* object, TWindow* parent, mvparametercombotransfer* transfer, TResId resId,
    TModule* module)
    : mvanimationwindow(object, parent, resId, module), constants_(new TComboBox(this, ConstantsId)),
      valueEdit_(new mvequationeditcontrol(this, ValueId, TextLimit)),
      stepEdit_(new mvequationeditcontrol(this, StepId, TextLimit)), upButton_(new mvbutton(this, UpId)),
      downButton_(new mvbutton(this, DownId)) {
    // While a button is held it sends RepeatMessage, which EvRepeat turns into further steps.
    upButton_->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    downButton_->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    new TButton(this, AnimateId);
    SetEntryEdits(valueEdit_, stepEdit_);
    if (transfer != nullptr) {
        SetTransferBuffer(transfer);
    }
}

// With no object and no parent, GetMatrix gives null and CanAct is false, so the handlers return
// early until both are attached.
mvmatrixtransformationconstantdialog::mvmatrixtransformationconstantdialog(StreamableInit)
    : mvmatrixtransformationconstantdialog(nullptr, nullptr, nullptr) {}

// Overridden operations

void mvmatrixtransformationconstantdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetControlFont(valueEdit_->GetHandle());
    SetControlFont(stepEdit_->GetHandle());
    UpdateButtonImages();
    RefreshControls();
    // The timer itself is not stored, so StepDown starts it anew. An animation therefore resumes
    // from the range's start value and upwards, not from the value and direction it was saved
    // with.
    if (playing != 0) {
        StepDown();
    }
}

// Page Up and Down choose the constant without a notification; Left and
// Right scale the step (else act as Page Up); Up and Down are the buttons.
bool mvmatrixtransformationconstantdialog::PreProcessMsg(MSG& msg) {
    if (!IsOwnKeyDown(msg)) {
        return mvdialog::PreProcessMsg(msg);
    }
    // The index is -1 when nothing is selected. Page Down then picks item 0 if there is one; with
    // an empty list -1 < -1 fails and nothing happens.
    const int selected = constants_->GetSelIndex();
    switch (msg.wParam) {
    case VK_LEFT:
    case VK_RIGHT:
        if (HasConstants() && GetFocus() != stepEdit_->GetHandle()) {
            ChangeStep(msg.wParam == VK_RIGHT);
            return true;
        }
        [[fallthrough]];
    case VK_PRIOR:
        if (selected > 0) {
            // The object learns of the new choice at the next TakeTexts. RefreshText then sees an
            // index other than its current one and loads that constant's value, ignoring the old
            // number still in the value box.
            constants_->SetSelIndex(selected - 1);
        }
        return true;
    case VK_NEXT:
        if (selected < constants_->GetCount() - 1) {
            constants_->SetSelIndex(selected + 1);
        }
        return true;
    case VK_UP:
        // Taking the focus from an edit raises EN_KILLFOCUS, so ApplyTypedValue handles a
        // half-typed value before the step.
        SetControlFocus(upButton_->GetHandle());
        StepUp();
        return true;
    case VK_DOWN:
        SetControlFocus(downButton_->GetHandle());
        StepDown();
        return true;
    default:
        return mvdialog::PreProcessMsg(msg);
    }
}

// New operations

void mvmatrixtransformationconstantdialog::RefreshControls() {
    // The object calls this whenever its window object exists, even before there is a handle,
    // hence the second test.
    mvmatrixtransformationobject* matrix = GetMatrix();
    if (matrix == nullptr || GetHandle() == nullptr) {
        return;
    }
    const bool constants = HasConstants();
    SetWindowText(
        mvstring::LoadLanguageText(constants ? ConstantCaptionStringId : CountCaptionStringId).GetText());
    constants_->EnableWindow(constants);
    // The count n moves by whole ones and an automatic run takes its step from the range, so the
    // box matters only for constants in the manual mode.
    stepEdit_->EnableWindow(constants && range.IsManual());
    // EntryIds and the object's entries share the order a, c, b, d, so one index serves both.
    for (size_t entry = 0; entry < 4; ++entry) {
        SetDlgItemTextW(GetHandle(), EntryIds[entry],
                        matrix->GetEntryText(static_cast<int>(entry)).GetText());
    }
    ShowValue();
}

// RefreshText reaches this through the object's ShowToolWindowTexts, so it only writes the box and
// leaves reading the texts to its callers.
void mvmatrixtransformationconstantdialog::ShowValue() {
    mvmatrixtransformationobject* matrix = GetMatrix();
    if (matrix == nullptr || GetHandle() == nullptr) {
        return;
    }
    const mvstring value =
        HasConstants() ? mvstring(matrix->GetCurrentValue()) : mvstring(static_cast<int>(matrix->GetCount()));
    valueEdit_->SetWindowText(value.GetText());
}

void mvmatrixtransformationconstantdialog::StepUp() {
    if (!CanAct()) {
        return;
    }
    // The typed value and step count before the step is made: with 2 and 0.5 in the boxes, the
    // result is 2.5.
    TakeTexts();
    if (range.IsManual()) {
        Change(mvmatrixtransformationobject::CHANGE_UP, 0.0);
    } else {
        // Stopping leaves the value where the last tick put it.
        KillTimer(TimerId);
        playing = 0;
    }
    ShowValue();
    UpdatePageStatus();
}

void mvmatrixtransformationconstantdialog::StepDown() {
    if (!CanAct()) {
        return;
    }
    TakeTexts();
    if (range.IsManual()) {
        Change(mvmatrixtransformationobject::CHANGE_DOWN, 0.0);
    } else {
        // The start value is set before the timer runs, so the first tick already moves on from
        // it. For n the object drops the fraction: a start of 2.7 gives 2.
        Change(mvmatrixtransformationobject::CHANGE_SET, range.start);
        direction = 1;
        // Setting a timer under an id already in use replaces it, so a second press restarts the
        // run and does not double its speed.
        SetTimer(TimerId, range.TimerPeriod());
        playing = 1;
    }
    ShowValue();
    UpdatePageStatus();
}

void mvmatrixtransformationconstantdialog::ApplyTypedValue() {
    if (!CanAct()) {
        return;
    }
    TakeTexts();
    // The 0.0 is a filler: ChangeValue reads its value argument only for CHANGE_SET.
    Change(mvmatrixtransformationobject::CHANGE_READ_TEXTS, 0.0);
    UpdatePageStatus();
}

// An object is enough here, without a page, since nothing is drawn.
void mvmatrixtransformationconstantdialog::SelectConstant() {
    if (GetMatrix() == nullptr) {
        return;
    }
    TakeTexts();
    ShowValue();
}

// Manual stops a running animation; the step box serves the manual mode.
void mvmatrixtransformationconstantdialog::CmAnimate() {
    if (GetMatrix() == nullptr) {
        return;
    }
    mvanimationsetuptransfer transfer;
    range.Describe(
        transfer, [](double x) { return mvstring(x); }, true);
    // The object is tested again because the modal dialog runs its own message loop, in which it
    // may have been detached.
    if (mvanimationsetupdialog::Run(this, transfer) != IDOK || GetMatrix() == nullptr) {
        return;
    }
    range.Apply(transfer, {false, false, 1.0});
    if (range.IsManual()) {
        KillTimer(TimerId);
        playing = 0;
    }
    stepEdit_->EnableWindow(range.IsManual() && HasConstants());
    UpdateButtonImages();
    Invalidate(true);
}

// Handlers

void mvmatrixtransformationconstantdialog::EvTimer(UINT timerId) {
    DefaultProcessing();
    if (timerId != TimerId || !CanAct()) {
        return;
    }
    mvmatrixtransformationobject& matrix = *GetMatrix();
    const double value = HasConstants() ? matrix.GetCurrentValue() : matrix.GetCount();
    // The next value comes from the object's number and not from the box, so rounding for display
    // does not build up over the ticks.
    Change(mvmatrixtransformationobject::CHANGE_SET, range.NextValue(value, direction));
    ShowValue();
    UpdatePageStatus();
}

// A held step button repeats its step, in the manual mode only.
LRESULT mvmatrixtransformationconstantdialog::EvRepeat(WPARAM id, LPARAM) {
    // In the automatic modes a repeated down press would jump back to the start value each time.
    if (!range.IsManual()) {
        return 0;
    }
    if (id == static_cast<WPARAM>(UpId)) {
        StepUp();
    } else if (id == static_cast<WPARAM>(DownId)) {
        StepDown();
    }
    return 0;
}

// Helpers

mvmatrixtransformationobject* mvmatrixtransformationconstantdialog::GetMatrix() const {
    // The cast is unchecked; it holds because the constructor accepts only this type of object.
    return static_cast<mvmatrixtransformationobject*>(object_);
}

bool mvmatrixtransformationconstantdialog::CanAct() const {
    // A null parent also fails the dynamic_cast, so this covers a window that is not on a page
    // yet.
    return object_ != nullptr && dynamic_cast<TMVantaMDIGraphChild*>(GetParentO()) != nullptr;
}

bool mvmatrixtransformationconstantdialog::HasConstants() const {
    mvmatrixtransformationobject* matrix = GetMatrix();
    return matrix != nullptr && matrix->Constants().GetInstance()->GetCount() > 0;
}

// Needs both object and page: callers test CanAct first, as neither pointer is checked here.
void mvmatrixtransformationconstantdialog::Change(int kind, double value) {
    mvpageclientdc context(GetParentO());
    GetMatrix()->ChangeValue(context.Get(), kind, value);
    InvalidatePage();
}

// The order matters: the object reads the same record that TransferData has just filled. Without a
// handle the record is used as it stands. The object must not be null.
void mvmatrixtransformationconstantdialog::TakeTexts() {
    if (GetHandle() != nullptr) {
        TransferData(tdGetData);
    }
    GetMatrix()->RefreshText();
}

void mvmatrixtransformationconstantdialog::UpdateButtonImages() {
    SetStepButtonIcons(UpId, DownId, range.IsManual());
}

// The new step goes through the box and is parsed back, so the object holds just what the text
// shows. From 0.1, larger gives 1 and smaller gives 0.01.
void mvmatrixtransformationconstantdialog::ChangeStep(bool larger) {
    mvmatrixtransformationobject& matrix = *GetMatrix();
    const double step = larger ? matrix.GetStep() * 10.0 : matrix.GetStep() / 10.0;
    stepEdit_->SetWindowText(mvstring(step).GetText());
    TakeTexts();
}

// Persistence
//
// Record, version 1:
//   the mvdialog part (its version word, then visibility and place)
//   double start, double finish, double step, word32 speed, word32 mode
//   word32 playing, word32 direction
// The object and the page are not stored: the object makes its window
// again and shows it on a page.

void mvmatrixtransformationconstantdialog::Streamer::Write(opstream& os) const {
    const mvmatrixtransformationconstantdialog& window = *GetObject();
    // Read takes the fields in this same order; a change to one needs the same change in the other
    // and a new version.
    WriteBaseObject<mvdialog>(&window, os);
    window.range.Write(os);
    os.writeWord32(static_cast<uint32_t>(window.playing));
    os.writeWord32(static_cast<uint32_t>(window.direction));
}

int mvmatrixtransformationconstantdialog::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvmatrixtransformationconstantdialog& window = *GetObject();
    if (ReadBaseObject<mvdialog>(&window, is) != PS_OK) {
        return is.result();
    }
    window.range.Read(is);
    // Only the flag is restored here; SetupWindow acts on it once the window exists.
    window.playing = static_cast<int32_t>(is.readWord32());
    window.direction = static_cast<int32_t>(is.readWord32());
    return is.result();
}

REGISTER_STREAMABLE(mvmatrixtransformationconstantdialog);
