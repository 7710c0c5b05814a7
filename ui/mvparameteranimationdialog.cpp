/*
 * Moves one parameter of an object, by hand or by a timer. Step buttons, the Up and Down keys and
 * timer ticks all end in Animate, which hands a mode and a value to the object's AdjustStep;
 * ShowChange then copies the object's texts into the edits and refreshes the page and its status.
 * Typed texts go the other way, through the transfer record into the object. The range decides
 * between manual stepping and the timer, and with it what the two step buttons do. Animate uses
 * the object unchecked, so its callers test CanAnimate first.
 */
#include "ui/mvparameteranimationdialog.h"

#include <cwctype>

#include "app/TMVantaMDIBaseChild.h"
#include "core/mvaxisobject.h"
#include "core/mvstreams.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TButton.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/winkeys.h"
#include "ui/mvanimationsetupdialog.h"
#include "ui/mvbutton.h"

namespace {

// The leading whole number of a text (an optional sign and digits), as the
// text of that number: "2.7" gives "2", "-3x" gives "-3", no digits "0".
mvequationstring LeadingWholeNumber(const mvstring& text) {
    std::u16string_view rest = text.View();
    while (!rest.empty() && std::iswspace(static_cast<wint_t>(rest.front()))) {
        rest.remove_prefix(1);
    }
    // A plus sign is dropped, so "+5" gives "5". The digits are copied as text and never
    // converted, so a long number cannot overflow.
    bool negative = false;
    if (!rest.empty() && (rest.front() == u'-' || rest.front() == u'+')) {
        negative = rest.front() == u'-';
        rest.remove_prefix(1);
    }
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= u'0' && rest[digits] <= u'9') {
        ++digits;
    }
    std::u16string number;
    // A sign with no digit right after it also ends here: "- 5" gives "0".
    if (digits == 0) {
        number.push_back(u'0');
    } else {
        if (negative) {
            number.push_back(u'-');
        }
        number.append(rest.substr(0, digits));
    }
    return mvequationstring(mvstring(number));
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvparameteranimationdialog, mvanimationwindow)
    EV_BN_CLICKED(AnimateId, CmAnimate),
    EV_BN_CLICKED(StepUpId, StepForwardOrStop),
    EV_BN_CLICKED(StepDownId, StepBackOrStart),
    EV_EN_KILLFOCUS(ValueId, ApplyEditTexts),
    EV_EN_KILLFOCUS(StepId, ApplyEditTexts),
    EV_MESSAGE(mvbutton::RepeatMessage, EvRepeatStep),
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The edits first: they are the two slots of the transfer record.
mvparameteranimationdialog::mvparameteranimationdialog(mvaxisobject* object, TWindow* parent,
                                                       mvequationstringpair* texts, TResId resId,
                                                       TModule* module)
    : mvanimationwindow(object, parent, resId, module),
      parameterName(mvstring::LoadLanguageText(ParameterStringId)),
      valueEdit_(new mvequationeditcontrol(this, ValueId, TextLimit)),
      stepEdit_(new mvequationeditcontrol(this, StepId, TextLimit)),
      stepDownButton_(new mvbutton(this, StepDownId)), stepUpButton_(new mvbutton(this, StepUpId)),
      animateButton_(new TButton(this, AnimateId)) {
    stepDownButton_->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    stepUpButton_->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    SetEntryEdits(valueEdit_, stepEdit_);
    if (texts != nullptr) {
        SetTransferBuffer(texts);
    }
}

// Makes the same controls as the full constructor, but with no object and no transfer record.
// Streamer::Read then fills in the name, the range and the running state.
mvparameteranimationdialog::mvparameteranimationdialog(StreamableInit)
    : mvparameteranimationdialog(nullptr, nullptr, nullptr) {}

// Overridden operations

// A window read from a page while its animation ran starts it again.
void mvparameteranimationdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetControlFont(valueEdit_->GetHandle());
    SetControlFont(stepEdit_->GetHandle());
    SetDlgItemTextW(GetHandle(), ParameterNameId, (parameterName + mvstring(u":")).GetText());
    UpdateButtonImages();
    stepEdit_->EnableWindow(range.IsManual());
    // Only the running flag is stored, not the timer. StepBackOrStart sets the parameter to
    // range.start before it starts a timer, so the animation begins again instead of going on from
    // where it was.
    if (running == 1 && !range.IsManual()) {
        StepBackOrStart();
    }
}

bool mvparameteranimationdialog::PreProcessMsg(MSG& msg) {
    if (!IsOwnKeyDown(msg)) {
        return mvdialog::PreProcessMsg(msg);
    }
    switch (msg.wParam) {
    case VK_LEFT:
    case VK_RIGHT: {
        // Inside an entry edit these keys belong to the caret, so they are left to the base class.
        if (object_ == nullptr || IsEntryEdit(GetFocus())) {
            break;
        }
        const double step = range.ScaledStep(object_->GetAltValue(0), msg.wParam == VK_RIGHT);
        const int format = IsAngle() ? mvaxisobject::FORMAT_ANGLE : 0;
        // The new step takes the path of a typed one: into the edit, then by TransferData into the
        // record. The object is told last, when its texts already hold the new step.
        stepEdit_->SetWindowText(object_->FormatValue(step, format, 0).GetText());
        TransferData(tdGetData);
        object_->ApplyAnimationTexts();
        return true;
    }
    case VK_UP:
        // If an edit had the focus, losing it runs ApplyEditTexts, so a typed value is applied
        // before the step is taken.
        SetControlFocus(stepUpButton_->GetHandle());
        StepForwardOrStop();
        return true;
    case VK_DOWN:
        SetControlFocus(stepDownButton_->GetHandle());
        StepBackOrStart();
        return true;
    default:
        break;
    }
    return mvdialog::PreProcessMsg(msg);
}

// Window operations, in slot order

int mvparameteranimationdialog::RefreshPage() {
    return InvalidatePage() ? 1 : 0;
}

void mvparameteranimationdialog::StepForwardOrStop() {
    if (!CanAnimate()) {
        return;
    }
    if (range.IsManual()) {
        Animate(mvaxisobject::ANIMATE_STEP_UP, 0.0);
        ShowChange();
        return;
    }
    // Stopping leaves the parameter at its present value, so only the status text needs an update.
    KillTimer(TimerId);
    running = 0;
    UpdatePageStatus();
}

void mvparameteranimationdialog::StepBackOrStart() {
    if (!CanAnimate()) {
        return;
    }
    if (range.IsManual()) {
        Animate(mvaxisobject::ANIMATE_STEP_DOWN, 0.0);
    } else {
        // The start value is set before the timer runs, so the first tick moves on from
        // range.start.
        Animate(mvaxisobject::ANIMATE_SET_VALUE, range.start);
        StartTimer();
        running = 1;
    }
    ShowChange();
}

// New operations

void mvparameteranimationdialog::SetDefaultRange(int flags, int angleUnit) {
    range.flags = flags;
    if ((flags & mvanimationrange::ANGLE) == 0) {
        range.SetValues(0.0, 10.0, 1.0);
    } else if (angleUnit == Radians) {
        range.SetValues(0.0, mvanimationrange::FullTurn, mvanimationrange::SixteenthTurn);
    } else {
        // A full turn in degrees takes 360 / 4 = 90 steps.
        range.SetValues(0.0, 360.0, 4.0);
    }
    if (range.IsWhole()) {
        range.TruncateToWhole();
    }
}

int mvparameteranimationdialog::ConvertAngleUnits(int mode) {
    if (IsAngle()) {
        // All three values are scaled by one factor, so the number of steps stays the same: 0 to
        // 360 by 4 is still 90 steps in radians. A mode other than DegreesToRadians uses the
        // reciprocal. The object's own value is not touched here.
        const double factor =
            mode == DegreesToRadians ? mvanimationrange::DegreeFactor : 1.0 / mvanimationrange::DegreeFactor;
        range.SetValues(range.start * factor, range.finish * factor, range.step * factor);
    }
    return mode;
}

void mvparameteranimationdialog::ShowObjectTexts() {
    // Without a window there are no edits to fill; SetDefaultRange and ConvertAngleUnits, by
    // contrast, work on the range alone.
    if (object_ == nullptr || GetHandle() == nullptr) {
        return;
    }
    const int angle = IsAngle() ? mvaxisobject::FORMAT_ANGLE : 0;
    valueEdit_->SetWindowText(object_->FormatValue(0.0, mvaxisobject::FORMAT_VALUE | angle, 0).GetText());
    stepEdit_->SetWindowText(object_->FormatValue(0.0, mvaxisobject::FORMAT_STEP | angle, 0).GetText());
}

void mvparameteranimationdialog::UpdateButtonImages() {
    SetStepButtonIcons(StepUpId, StepDownId, range.IsManual());
}

// Manual stops a running animation; an automatic mode keeps a running
// timer at its old period until the animation is started again.
void mvparameteranimationdialog::CmAnimate() {
    if (object_ == nullptr) {
        return;
    }
    const int format = IsAngle() ? mvaxisobject::FORMAT_ANGLE : 0;
    mvanimationsetuptransfer transfer;
    // The numbers are formatted by the object, with the angle flag where it applies, so the set-up
    // dialog writes them as the step edit does.
    range.Describe(transfer, [this, format](double x) { return object_->FormatValue(x, format, 0); });
    // The object is tested again because messages are still handled while the modal dialog is
    // open, and object_ may have been cleared by then. Cancelling leaves the range as it was.
    if (mvanimationsetupdialog::Run(this, transfer) != IDOK || object_ == nullptr) {
        return;
    }
    range.Apply(transfer, {});
    if (range.IsManual()) {
        stepEdit_->EnableWindow(true);
        KillTimer(TimerId);
        running = 0;
    } else {
        // An automatic mode moves by the step held in the range, so the edit is closed to typing.
        stepEdit_->EnableWindow(false);
    }
    UpdateButtonImages();
    Invalidate(true);
}

void mvparameteranimationdialog::ApplyEditTexts() {
    if (!CanAnimate()) {
        return;
    }
    // Leaving either edit trims both, before the transfer, so the object of a whole-number
    // parameter does not receive a fraction: "2.7" becomes "2".
    if (range.IsWhole()) {
        for (mvequationeditcontrol* edit : {valueEdit_, stepEdit_}) {
            edit->SetWindowText(LeadingWholeNumber(edit->GetEquationString()).GetText());
        }
    }
    // The record must be filled before ANIMATE_READ_TEXTS, which would otherwise work on the old
    // texts.
    TransferData(tdGetData);
    Animate(mvaxisobject::ANIMATE_READ_TEXTS, 0.0);
    // ShowChange is not used here: it would replace the typed mathematics with the object's
    // formatted texts.
    RefreshPage();
    UpdatePageStatus();
}

// Helpers for the derived windows

void mvparameteranimationdialog::Animate(int mode, double value) {
    object_->AdjustStep(GetPage(), mode, value, 0);
}

void mvparameteranimationdialog::ShowChange() {
    ShowObjectTexts();
    RefreshPage();
    UpdatePageStatus();
}

void mvparameteranimationdialog::StartTimer() {
    // Setting a timer with an identifier already in use on the window replaces it, so starting
    // twice does not double the speed.
    SetTimer(TimerId, range.TimerPeriod());
}

// Handlers

void mvparameteranimationdialog::EvTimer(UINT timerId) {
    DefaultProcessing();
    if (timerId != TimerId || !CanAnimate()) {
        return;
    }
    // The next value is worked out from the object's present value, not from a count of ticks, so
    // the run carries on from a value changed meanwhile.
    Animate(mvaxisobject::ANIMATE_SET_VALUE, range.NextValue(object_->GetValue(0), direction));
    ShowChange();
}

// A held step button repeats its step, in manual mode only.
LRESULT mvparameteranimationdialog::EvRepeatStep(WPARAM id, LPARAM) {
    // In an automatic mode each repeat of the start button would set the parameter back to
    // range.start and restart the timer.
    if (!range.IsManual()) {
        return 0;
    }
    if (id == static_cast<WPARAM>(StepUpId)) {
        StepForwardOrStop();
    } else if (id == static_cast<WPARAM>(StepDownId)) {
        StepBackOrStart();
    }
    return 0;
}

// Persistence
//
// Record, version 1:
//   the mvdialog part (its version word, then visibility and place)
//   the parameter name (an embedded mvstring)
//   double start, double finish, double step
//   word32 speed, word32 flags, word32 running, word32 direction
// The object and the page are not stored: the owning object makes the
// window for itself again and shows it on a page.

void mvparameteranimationdialog::Streamer::Write(opstream& os) const {
    const mvparameteranimationdialog& window = *GetObject();
    // The fields carry no tags, so Read must take them in exactly this order.
    WriteBaseObject<mvdialog>(&window, os);
    WriteEmbeddedObject(os, window.parameterName);
    window.range.Write(os);
    os.writeWord32(static_cast<uint32_t>(window.running));
    os.writeWord32(static_cast<uint32_t>(window.direction));
}

int mvparameteranimationdialog::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvparameteranimationdialog& window = *GetObject();
    // On failure the range, running and direction keep their constructor values, and the stream's
    // own result is returned.
    if (ReadBaseObject<mvdialog>(&window, is) != PS_OK ||
        ReadEmbeddedObject(is, window.parameterName) != PS_OK) {
        return is.result();
    }
    window.range.Read(is);
    window.running = static_cast<int32_t>(is.readWord32());
    window.direction = static_cast<int32_t>(is.readWord32());
    return is.result();
}

REGISTER_STREAMABLE(mvparameteranimationdialog);
