/*
 * Moves one quantity of a volume object, its angle or its number of divisions, from a tool window.
 * Button clicks, auto-repeat messages, the Up and Down keys, typed values and timer ticks lead to
 * Animate, which passes the action to the volume and redraws the page. The mode bits decide
 * whether the two step buttons step once or start and stop the timer. Start and finish are kept in
 * the window's angle unit and turned into radians on their way to the volume. The handlers check
 * for a volume first because Animate does not.
 */
#include "objects3d/equations/mv3dvolumeanimationdialog.h"

#include <algorithm>
#include <cmath>

#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "core/mvangles.h"
#include "core/mvstreams.h"
#include "core/mvwholenumbers.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "objects3d/equations/mv3dvolumeanimationsetupdialog.h"
#include "objects3d/equations/mv3dvolumeobject.h"
#include "platform/owl/TButton.h"
#include "platform/owl/TComboBox.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winkeys.h"
#include "ui/mvanimationrange.h"
#include "ui/mvbutton.h"

namespace {

// One step of the mesh, in radians.
constexpr double StepAngle = 0.05235987756666667;
constexpr int32_t PeriodFactor = 20;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mv3dvolumeanimationdialog, mvanimationwindow)
    EV_BN_CLICKED(AnimateId, CmAnimate),
    EV_BN_CLICKED(StepUpId, StepUpOrStop),
    EV_BN_CLICKED(StepDownId, StepDownOrStart),
    EV_EN_KILLFOCUS(ValueId, ApplyTypedValue),
    EV_CBN_SELCHANGE(QuantityId, ChooseQuantity),
    EV_CBN_EDITCHANGE(QuantityId, ChooseQuantity),
    EV_MESSAGE(mvbutton::RepeatMessage, EvRepeatStep),
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The combo box and the edit first: they are the transfer record's slots.
mv3dvolumeanimationdialog::mv3dvolumeanimationdialog(mv3dvolumeobject* volume, TWindow* parent,
                                                     void* transfer, TResId resId, TModule* module)
    : mvanimationwindow(volume, parent, resId, module), quantity_(new TComboBox(this, QuantityId)),
      value_(new mvequationeditcontrol(this, ValueId, TextLimit)), stepUp_(new mvbutton(this, StepUpId)),
      stepDown_(new mvbutton(this, StepDownId)), animate_(new TButton(this, AnimateId)) {
    stepUp_->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    stepDown_->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    SetEntryEdits(value_, nullptr);
    if (transfer != nullptr) {
        SetTransferBuffer(transfer);
    }
}

// Volume, parent and transfer record start null, so a window being read has no volume at first and
// its handlers return early.
mv3dvolumeanimationdialog::mv3dvolumeanimationdialog(StreamableInit)
    : mv3dvolumeanimationdialog(nullptr, nullptr, nullptr) {}

// Overridden operations

// A window read from a page while its animation ran starts it again.
void mv3dvolumeanimationdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetControlFont(value_->GetHandle());
    // The combo box selection wins over the stored MODE_ANGLE bit. This has to be settled before
    // IsManualOrDivisions is asked below.
    if (quantity_->GetSelIndex() == 0) {
        mode |= MODE_ANGLE;
    } else {
        mode &= ~MODE_ANGLE;
    }
    animate_->EnableWindow((mode & MODE_ANGLE) != 0);
    UpdateIcons();
    // The timer needs a window, so a stored running flag takes effect here. The mode test matters
    // because in manual mode StepDownOrStart would take a step down instead. The animation begins
    // again at start, not where it had been.
    if (running == 1 && !IsManualOrDivisions()) {
        StepDownOrStart();
    }
    ShowValue();
}

bool mv3dvolumeanimationdialog::PreProcessMsg(MSG& msg) {
    if (IsOwnKeyDown(msg) && (msg.wParam == VK_UP || msg.wParam == VK_DOWN)) {
        const bool up = msg.wParam == VK_UP;
        // Taking the focus from the edit also triggers ApplyTypedValue, so a value typed there is
        // not lost.
        SetControlFocus((up ? stepUp_ : stepDown_)->GetHandle());
        if (up) {
            StepUpOrStop();
        } else {
            StepDownOrStart();
        }
        return true;
    }
    return mvdialog::PreProcessMsg(msg);
}

// New operations

void mv3dvolumeanimationdialog::SetAngleUnit(int32_t unit) {
    angleUnit = unit == DEGREES ? DEGREES : RADIANS;
    start = 0.0;
    finish = angleUnit == RADIANS ? mvangles::FullTurn : 360.0;
}

void mv3dvolumeanimationdialog::ConvertAngleUnit(int32_t oldUnit) {
    // oldUnit has to be the unit start and finish are in now, since the new unit is derived from
    // it and not from angleUnit. From degrees, a finish of 360 becomes about 6.283.
    const double factor = oldUnit == DEGREES ? mvangles::DegreesToRadians : 1.0 / mvangles::DegreesToRadians;
    angleUnit = oldUnit == DEGREES ? RADIANS : DEGREES;
    start *= factor;
    finish *= factor;
}

void mv3dvolumeanimationdialog::ShowValue() {
    mv3dvolumeobject* volume = GetVolume();
    if (volume == nullptr || GetHandle() == nullptr) {
        return;
    }
    const int format =
        volume->GetAnimatedQuantity() == mv3dvolumeobject::QUANTITY_ANGLE
            ? mvaxisobject::FORMAT_VALUE | mvaxisobject::FORMAT_ANGLE | mvaxisobject::FORMAT_FROM_RADIANS
            : mvaxisobject::FORMAT_VALUE;
    value_->SetWindowText(volume->FormatValue(0.0, format, 0).GetText());
}

UINT mv3dvolumeanimationdialog::TimerPeriod() const {
    // Speed 1 gives (10 - 1) x 20 = 180 ms and speed 5 gives 100. Speed 10 gives 0, which Windows
    // raises to its shortest timer period.
    return static_cast<UINT>((MostSpeed - std::clamp(speed, FewestSpeed, MostSpeed)) * PeriodFactor);
}

void mv3dvolumeanimationdialog::StepDownOrStart() {
    if (GetVolume() == nullptr) {
        return;
    }
    if (IsManualOrDivisions()) {
        Animate(mvaxisobject::ANIMATE_STEP_DOWN, 0.0);
    } else {
        // The value is set before the timer starts, so the first tick moves on from start.
        // Pressing the button during a run sets the same timer again and begins over.
        Animate(mvaxisobject::ANIMATE_SET_VALUE, ToRadians(start));
        SetTimer(TimerId, TimerPeriod());
        running = 1;
    }
    ShowValue();
}

void mv3dvolumeanimationdialog::StepUpOrStop() {
    if (GetVolume() == nullptr) {
        return;
    }
    if (IsManualOrDivisions()) {
        Animate(mvaxisobject::ANIMATE_STEP_UP, 0.0);
        ShowValue();
        return;
    }
    KillTimer(TimerId);
    running = 0;
}

// Manual stops a running animation.
void mv3dvolumeanimationdialog::CmAnimate() {
    mv3dvolumeobject* volume = GetVolume();
    if (volume == nullptr) {
        return;
    }
    // Start and finish are already in the window's unit, so unlike in ShowValue no conversion from
    // radians is requested.
    const int format = (mode & MODE_ANGLE) != 0 ? mvaxisobject::FORMAT_ANGLE : 0;
    mv3dvolumeanimationsetupdialog::mvtransfer transfer;
    transfer.texts.first = mvequationstring(volume->FormatValue(start, format, 0));
    transfer.texts.second = mvequationstring(volume->FormatValue(finish, format, 0));
    transfer.texts.first.ToInternalForm();
    transfer.texts.second.ToInternalForm();
    // The index follows the setup dialog's radio buttons: 0 manual, 1 repeat, 2 up and down.
    const int way = (mode & MODE_MANUAL) != 0 ? 0 : (mode & MODE_REPEAT) != 0 ? 1 : 2;
    transfer.ways[way] = BST_CHECKED;
    transfer.speed = TScrollBarData{FewestSpeed, MostSpeed, std::clamp(speed, FewestSpeed, MostSpeed)};
    mv3dvolumeanimationsetupdialog dialog(this, &transfer);
    // The dialog runs its own message loop, so the volume is looked up again before the result is
    // used.
    if (dialog.Execute() != IDOK || GetVolume() == nullptr) {
        return;
    }
    double typed = 0.0;
    if (EvaluateTypedNumber(transfer.texts.first, typed)) {
        start = std::max(typed, 0.0);
    }
    if (EvaluateTypedNumber(transfer.texts.second, typed)) {
        finish = std::min(typed, angleUnit == RADIANS ? mvangles::FullTurn : 360.0);
    }
    // Limits typed in reverse are exchanged: 270 and 90 become 90 and 270.
    if (finish < start) {
        std::swap(start, finish);
    }
    const int32_t chosen = transfer.ways[0] == BST_CHECKED   ? MODE_MANUAL
                           : transfer.ways[1] == BST_CHECKED ? MODE_REPEAT
                                                             : MODE_UP_DOWN;
    // Just the three way bits are replaced, so MODE_ANGLE survives: 0x21 with repeat chosen
    // becomes 0x22.
    mode = (mode & ~MODE_WAYS) | chosen;
    // The timer has to end here, because in manual mode the up button steps and no longer stops
    // it.
    if (chosen == MODE_MANUAL) {
        KillTimer(TimerId);
        running = 0;
    }
    speed = std::clamp(transfer.speed.Position, FewestSpeed, MostSpeed);
    UpdateIcons();
    Invalidate(true);
}

// A count for the divisions (its leading digits, 0 without); a formula
// for the angle, in the window's unit. A text that does not parse changes
// nothing.
void mv3dvolumeanimationdialog::ApplyTypedValue() {
    mv3dvolumeobject* volume = GetVolume();
    if (volume == nullptr) {
        return;
    }
    const mvstring text(value_->GetText().c_str());
    double value = 0.0;
    if (volume->GetAnimatedQuantity() == mv3dvolumeobject::QUANTITY_DIVISIONS) {
        int count = 0;
        std::u16string_view digits = text.View();
        // "12abc" is cut after two characters and gives 12; a text without a leading digit leaves
        // the count at 0, which is still applied.
        const size_t end = digits.find_first_not_of(u"0123456789");
        mvReadWholeNumber(digits.substr(0, end == std::u16string_view::npos ? digits.size() : end), count);
        value = count;
    } else if (EvaluateTypedNumber(text, value)) {
        value = ToRadians(value);
    } else {
        return;
    }
    Animate(mvaxisobject::ANIMATE_SET_VALUE, value);
    ShowValue();
}

void mv3dvolumeanimationdialog::ChooseQuantity() {
    mv3dvolumeobject* volume = GetVolume();
    if (volume == nullptr) {
        return;
    }
    const bool angle = quantity_->GetSelIndex() == 0;
    // The volume is told first because ShowValue asks it which quantity to format. A running timer
    // is not stopped; EvTimer goes on turning the angle.
    volume->SetAnimatedQuantity(angle ? mv3dvolumeobject::QUANTITY_ANGLE
                                      : mv3dvolumeobject::QUANTITY_DIVISIONS);
    if (angle) {
        mode |= MODE_ANGLE;
    } else {
        mode &= ~MODE_ANGLE;
    }
    animate_->EnableWindow(angle);
    UpdateIcons();
    ShowValue();
    Invalidate(true);
}

// Handlers

// The step is always one of the angle, whatever the combo box shows.
void mv3dvolumeanimationdialog::EvTimer(UINT timerId) {
    DefaultProcessing();
    mv3dvolumeobject* volume = GetVolume();
    if (timerId != TimerId || volume == nullptr) {
        return;
    }
    // The volume animates whichever quantity is selected, so the angle is selected for this tick
    // and the user's choice put back afterwards.
    const int32_t quantity = volume->GetAnimatedQuantity();
    volume->SetAnimatedQuantity(mv3dvolumeobject::QUANTITY_ANGLE);
    mvanimationrange range;
    range.start = ToRadians(start);
    range.finish = ToRadians(finish);
    // A full turn takes 120 of these 3-degree steps, about 12 seconds at speed 5 with its 100 ms
    // period.
    range.step = StepAngle;
    range.flags = (mode & MODE_REPEAT) != 0 ? mvanimationrange::REPEAT : mvanimationrange::UP_AND_DOWN;
    Animate(mvaxisobject::ANIMATE_SET_VALUE, range.NextValue(volume->GetValue(0), direction));
    volume->SetAnimatedQuantity(quantity);
    // With divisions chosen the edit holds their number, which a tick does not change, and
    // rewriting it would disturb typing.
    if (quantity == mv3dvolumeobject::QUANTITY_ANGLE) {
        ShowValue();
    }
}

LRESULT mv3dvolumeanimationdialog::EvRepeatStep(WPARAM id, LPARAM) {
    if (id == static_cast<WPARAM>(StepUpId)) {
        StepUpOrStop();
    } else if (id == static_cast<WPARAM>(StepDownId)) {
        StepDownOrStart();
    }
    return 0;
}

// Helpers

mv3dvolumeobject* mv3dvolumeanimationdialog::GetVolume() const {
    return static_cast<mv3dvolumeobject*>(object_);
}

TMVantaMDIDirectX3dGraphChild* mv3dvolumeanimationdialog::Get3dPage() const {
    return dynamic_cast<TMVantaMDIDirectX3dGraphChild*>(GetParentO());
}

bool mv3dvolumeanimationdialog::IsManualOrDivisions() const {
    return (mode & MODE_MANUAL) != 0 || (mode & MODE_ANGLE) == 0;
}

double mv3dvolumeanimationdialog::ToRadians(double value) const {
    return angleUnit == DEGREES ? value * mvangles::DegreesToRadians : value;
}

void mv3dvolumeanimationdialog::Animate(int action, double value) {
    // The volume must not be null here. Without a 3D page as parent the device is null and Redraw
    // does nothing.
    TMVantaMDIDirectX3dGraphChild* page = Get3dPage();
    GetVolume()->Animate(page != nullptr ? page->GetDevice() : nullptr, action, value);
    Redraw();
}

void mv3dvolumeanimationdialog::Redraw() const {
    if (TMVantaMDIDirectX3dGraphChild* page = Get3dPage()) {
        page->SetupView();
        page->RenderScene();
    }
}

// Triangles for stepping, stop and start for an automatic animation.
void mv3dvolumeanimationdialog::UpdateIcons() const {
    SetStepButtonIcons(StepUpId, StepDownId, IsManualOrDivisions());
}

// Persistence
//
// Record, version 1:
//   the mvdialog part (its version word, then visibility and place)
//   double start, double finish (in the angle unit, which the volume
//     stores and sets before the record is read)
//   word32 speed, mode, running, direction
// Values outside their ranges (only a damaged file has them) are held:
// speed to 1..10, the mode to one way (else manual), running and
// direction to 0 or 1.

void mv3dvolumeanimationdialog::Streamer::Write(opstream& os) const {
    const mv3dvolumeanimationdialog& window = *GetObject();
    WriteBaseObject<mvdialog>(&window, os);
    // Read takes the fields in this same order and accepts version 1 alone, so a changed layout
    // needs a new version.
    os.writeDouble(window.start);
    os.writeDouble(window.finish);
    os.writeWord32(static_cast<uint32_t>(window.speed));
    os.writeWord32(static_cast<uint32_t>(window.mode));
    os.writeWord32(static_cast<uint32_t>(window.running));
    os.writeWord32(static_cast<uint32_t>(window.direction));
}

int mv3dvolumeanimationdialog::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dvolumeanimationdialog& window = *GetObject();
    if (ReadBaseObject<mvdialog>(&window, is) != PS_OK) {
        return is.result();
    }
    // The fields go to locals first, so a truncated record leaves the window's animation settings
    // untouched.
    const double start = is.readDouble();
    const double finish = is.readDouble();
    const auto speed = static_cast<int32_t>(is.readWord32());
    const auto mode = static_cast<int32_t>(is.readWord32());
    const uint32_t running = is.readWord32();
    const uint32_t direction = is.readWord32();
    if (!is.good()) {
        return is.result();
    }
    window.start = start;
    window.finish = finish;
    window.speed = std::clamp(speed, FewestSpeed, MostSpeed);
    const int32_t way = mode & MODE_WAYS;
    // Exactly one way bit has to remain: 0x23 has two, so it becomes manual with the angle bit
    // kept, 0x21.
    window.mode = (way == MODE_MANUAL || way == MODE_REPEAT || way == MODE_UP_DOWN ? way : MODE_MANUAL) |
                  (mode & MODE_ANGLE);
    // Just the flag is restored; SetupWindow starts the timer.
    window.running = running == 1 ? 1 : 0;
    window.direction = direction == 0 ? 0 : 1;
    return is.result();
}

REGISTER_STREAMABLE(mv3dvolumeanimationdialog);
