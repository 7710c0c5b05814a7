/*
 * Turns buttons, keys, slider moves and timer ticks into undo, redo and go-to-step messages for
 * the page window, and shows the resulting step on the position slider. The messages are sent, not
 * posted, so the page has dealt with them before the step is read back. Play state, speed and loop
 * flag live in the controller and so outlast the window. Playing is one redo for each timer tick
 * until the newest snapshot is reached.
 */
#include "ui/mvconstructioncontrollerdialog.h"

#include "expressions/mvtoolbuttonicons.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/THSlider.h"
#include "platform/win/commctrl.h"
#include "platform/win/winkeys.h"
#include "ui/mvanimationrange.h"
#include "ui/mvbutton.h"
#include "ui/mvconstructioncontroller.h"

namespace {

using controller = mvconstructioncontroller;

// The picture of each button but play, which shows play or pause.
struct fixedicon {
    int button;
    int icon;
};
constexpr fixedicon FixedIcons[] = {
    {mvconstructioncontrollerdialog::FirstId, mvtoolbuttonicons::BarTriangleLeft},
    {mvconstructioncontrollerdialog::BackId, mvtoolbuttonicons::BarTriangleLeft},
    {mvconstructioncontrollerdialog::ForwardId, mvtoolbuttonicons::TriangleRightBar},
    {mvconstructioncontrollerdialog::LastId, mvtoolbuttonicons::TriangleRightBar},
};

// The track bar's notification codes, TB_LINEUP to TB_ENDTRACK.
constexpr UINT LastTrackCode = 8;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvconstructioncontrollerdialog, mvdialog)
    EV_BN_CLICKED(FirstId, CmFirst),
    EV_BN_CLICKED(BackId, CmBack),
    EV_BN_CLICKED(PlayId, CmTogglePlay),
    EV_BN_CLICKED(ForwardId, CmForward),
    EV_BN_CLICKED(LastId, CmLast),
    EV_BN_CLICKED(LoopId, CmLoop),
    EV_MESSAGE(mvbutton::RepeatMessage, EvRepeat),
    EV_COMMAND(IDOK, CmOk),
    EV_COMMAND(IDCANCEL, CmCancel),
    EV_WM_TIMER,
    EV_WM_HSCROLL,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvconstructioncontrollerdialog::mvconstructioncontrollerdialog(mvconstructioncontroller& owner,
                                                               TWindow* parent, TResId resId, TModule* module)
    : mvdialog(parent, resId, module), controller_(&owner), position_(new THSlider(this, PositionId)),
      speed_(new THSlider(this, SpeedId)), loop_(new TCheckBox(this, LoopId)) {
    // The buttons need no members: the dialog, as their parent, owns the child objects and deletes
    // them.
    for (int id : {FirstId, BackId, PlayId, ForwardId, LastId}) {
        (new mvbutton(this, id))->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    }
}

// Overridden operations

// A controller that was playing when its window closed plays on.
void mvconstructioncontrollerdialog::SetupWindow() {
    mvdialog::SetupWindow();
    loop_->SetCheck(controller_->Loop ? BST_CHECKED : BST_UNCHECKED);
    SetPositionRange();
    speed_->SetRange(mvanimationrange::MinimumSpeed, mvanimationrange::MaximumSpeed);
    speed_->SetRuler(1, true);
    speed_->SetPosition(controller_->Speed);
    UpdateButtonImages();
    if (controller_->PlayState == controller::PLAYING) {
        // CmTogglePlay pauses when it finds PLAYING, so the state is reset first to make it start
        // the timer.
        controller_->PlayState = controller::STOPPED;
        CmTogglePlay();
    }
}

void mvconstructioncontrollerdialog::CloseWindow(int retVal) {
    // PlayState is left as it is, which is how SetupWindow can tell that play was running.
    KillTimer(TimerId);
    mvdialog::CloseWindow(retVal);
}

// Home, End, Up and Down go to the first or last step or one step on,
// wherever the focus is in the window.
bool mvconstructioncontrollerdialog::PreProcessMsg(MSG& msg) {
    if (!IsOwnKeyDown(msg)) {
        return mvdialog::PreProcessMsg(msg);
    }
    struct keyaction {
        WPARAM key;
        int button;
        void (mvconstructioncontrollerdialog::*action)();
    };
    static constexpr keyaction Keys[] = {
        {VK_END, LastId, &mvconstructioncontrollerdialog::CmLast},
        {VK_HOME, FirstId, &mvconstructioncontrollerdialog::CmFirst},
        {VK_UP, ForwardId, &mvconstructioncontrollerdialog::CmForward},
        {VK_DOWN, BackId, &mvconstructioncontrollerdialog::CmBack},
    };
    for (const keyaction& entry : Keys) {
        if (entry.key == msg.wParam) {
            // The focus moves to the button that stands for the key, as it would after a click on
            // it.
            SetControlFocus(GetDlgItem(entry.button));
            (this->*entry.action)();
            // True ends the handling here, so a focused slider does not act on the same key as
            // well.
            return true;
        }
    }
    return mvdialog::PreProcessMsg(msg);
}

// New operations

void mvconstructioncontrollerdialog::SetPositionRange() {
    // The controller can call this while the dialog object exists but its window is closed.
    if (GetHandle() == nullptr) {
        return;
    }
    // Steps count from 0, so 5 snapshots give a range of 0 to 4.
    position_->SetRange(0, controller_->GetStepCount() - 1);
    position_->SetRuler(1);
    position_->SetPosition(controller_->GetCurrentStep());
}

void mvconstructioncontrollerdialog::UpdateButtonImages() {
    if (GetHandle() == nullptr) {
        return;
    }
    for (const fixedicon& fixed : FixedIcons) {
        mvtoolbuttonicons::SetOnButton(GetHandle(), fixed.button, fixed.icon);
    }
    mvtoolbuttonicons::SetOnButton(GetHandle(), PlayId,
                                   controller_->PlayState == controller::PLAYING ? mvtoolbuttonicons::Pause
                                                                                 : mvtoolbuttonicons::Play);
}

void mvconstructioncontrollerdialog::CmFirst() {
    GoToStep(0);
    ShowCurrentStep();
}

void mvconstructioncontrollerdialog::CmBack() {
    SendToPage(WM_COMMAND, CmUndoId);
    ShowCurrentStep();
}

void mvconstructioncontrollerdialog::CmTogglePlay() {
    // STOPPED and PAUSED are treated alike: both start the timer, and play goes on from the step
    // the page shows.
    if (controller_->PlayState == controller::PLAYING) {
        KillTimer(TimerId);
        controller_->PlayState = controller::PAUSED;
    } else {
        StartTimer();
        controller_->PlayState = controller::PLAYING;
    }
    UpdateButtonImages();
    ShowCurrentStep();
}

void mvconstructioncontrollerdialog::CmForward() {
    SendToPage(WM_COMMAND, CmRedoId);
    ShowCurrentStep();
}

void mvconstructioncontrollerdialog::CmLast() {
    // Without snapshots this asks for step -1, which GoToStep ignores.
    GoToStep(controller_->GetStepCount() - 1);
    ShowCurrentStep();
}

void mvconstructioncontrollerdialog::CmLoop() {
    // Flips with each click, in step with the check box, because SetupWindow set the box from this
    // flag.
    controller_->Loop = !controller_->Loop;
}

// Handlers

// Escape must not close the tool window; the close box still does.
void mvconstructioncontrollerdialog::CmCancel() {
    // Escape and the close box both arrive as IDCANCEL, so the key state is what tells them apart.
    if ((GetKeyState(VK_ESCAPE) & 0x8000) != 0) {
        return;
    }
    mvdialog::CmCancel();
}

// A held step button steps on.
LRESULT mvconstructioncontrollerdialog::EvRepeat(WPARAM id, LPARAM) {
    // All five buttons send repeats, but those of first, play and last are ignored, so holding
    // play does not keep toggling it.
    if (id == static_cast<WPARAM>(BackId)) {
        CmBack();
    } else if (id == static_cast<WPARAM>(ForwardId)) {
        CmForward();
    }
    return 0;
}

// At the newest snapshot play starts again from the first with Loop, and
// otherwise stops and shows play again.
void mvconstructioncontrollerdialog::EvTimer(UINT timerId) {
    DefaultProcessing();
    if (timerId != TimerId) {
        return;
    }
    // With 5 snapshots step 4 is the newest. The test comes before any move, so the last step
    // stays on view for one period before the loop goes back or play stops.
    if (controller_->GetCurrentStep() >= controller_->GetStepCount() - 1) {
        if (controller_->Loop) {
            GoToStep(0);
        } else {
            KillTimer(TimerId);
            // STOPPED also keeps EvHScroll from starting the timer again when the speed slider is
            // moved.
            controller_->PlayState = controller::STOPPED;
            UpdateButtonImages();
            ::InvalidateRect(GetDlgItem(PlayId), nullptr, TRUE);
        }
    } else {
        SendToPage(WM_COMMAND, CmRedoId);
    }
    ShowCurrentStep();
}

void mvconstructioncontrollerdialog::EvHScroll(UINT scrollCode, UINT, HWND control) {
    DefaultProcessing();
    if (scrollCode > LastTrackCode) {
        return;
    }
    if (control == position_->GetHandle()) {
        const int32_t step = position_->GetPosition();
        // One drag brings several notifications, and some report no new position; those must not
        // make the page go to the same step again.
        if (step != controller_->GetCurrentStep()) {
            GoToStep(step);
        }
    } else if (control == speed_->GetHandle()) {
        controller_->Speed = speed_->GetPosition();
        // While playing, the new period applies at once; otherwise the speed is just kept for the
        // next start.
        if (controller_->PlayState == controller::PLAYING) {
            StartTimer();
        }
    }
}

// Helpers

void mvconstructioncontrollerdialog::SendToPage(UINT message, WPARAM wParam) const {
    // Without a parent window the message is dropped.
    if (const HWND page = GetParentO() != nullptr ? GetParentO()->GetHandle() : nullptr) {
        ::SendMessageW(page, message, wParam, 0);
    }
}

// Nothing to go to without snapshots.
void mvconstructioncontrollerdialog::GoToStep(int32_t step) const {
    if (step >= 0 && step < controller_->GetStepCount()) {
        SendToPage(GoToStepMessage, static_cast<WPARAM>(step));
    }
}

void mvconstructioncontrollerdialog::ShowCurrentStep() {
    if (GetHandle() != nullptr) {
        position_->SetPosition(controller_->GetCurrentStep());
    }
}

// A timer of the same id started again takes the new period.
void mvconstructioncontrollerdialog::StartTimer() {
    SetTimer(TimerId, mvanimationrange::PeriodOfSpeed(controller_->Speed));
}
