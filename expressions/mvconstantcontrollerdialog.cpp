/*
 * Runs the tool window in which one letter of the page is chosen, stepped by hand or animated. The
 * letter box supplies the selected mvcontrolledconstant, button handlers and keys change its
 * value, step, speed or state, and SendChange tells the page. A timer ticks every letter in the
 * box, so animations go on for letters that are not selected. The play-all state lies in the
 * controller and has to be kept in line with the states of the single letters. In the direct
 * plotting mode a change is announced before the value moves as well as after.
 */
#include "expressions/mvconstantcontrollerdialog.h"

#include <algorithm>
#include <iterator>

#include "app/TMVantaApp.h"
#include "core/mvdoublelistinstance.h"
#include "expressions/mvconstant.h"
#include "expressions/mvcontrolledconstant.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvtoolbuttonicons.h"
#include "platform/owl/TButton.h"
#include "platform/owl/TComboBox.h"
#include "platform/win/commctrl.h"
#include "platform/win/resource.h"
#include "platform/win/winkeys.h"
#include "ui/mvbutton.h"

namespace {

constexpr UINT LetterTextLimit = 2;
constexpr UINT NumberTextLimit = 255;
// A repeated key-down of a held key has bit 30 of lParam set.
constexpr LPARAM KeyWasDown = 0x40000000;
// The notifications of the letter box that choose a letter: selection
// change, edit change and 0x200.
constexpr UINT LetterNotifications[] = {CBN_SELCHANGE, CBN_EDITCHANGE, 0x200};

// The application's plotting mode; 1 draws straight onto the page with
// exclusive-or, so the page must take a drawing away before it changes.
int PlottingMode() {
    // Without an application object the answer is 0, so no caller takes the exclusive-or path.
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr ? application->Preferences.PlottingMode : 0;
}

// The window's code makes the controller's view, and the animation ticks
// read the same plotting mode as the window.
[[maybe_unused]] const bool constantControllerInstalled =
    (mvconstantcontroller::SetViewBuilder([](TWindow* page, mvconstantcontroller& controller,
                                             mvparametercombotransfer& record) -> mvconstantcontrollerview* {
         // The controller keeps the returned window as its view and deletes it in its destructor.
         return new mvconstantcontrollerdialog(controller, page, record);
     }),
     mvcontrolledconstant::SetPlottingModeReader(&PlottingMode), true);

// The picture of each button that does not depend on a letter.
struct fixedicon {
    int button;
    int icon;
};
constexpr fixedicon FixedIcons[] = {
    {mvconstantcontrollerdialog::StopAllId, mvtoolbuttonicons::StopAll},
    {mvconstantcontrollerdialog::FasterId, mvtoolbuttonicons::TriangleRightBar},
    {mvconstantcontrollerdialog::SlowerId, mvtoolbuttonicons::BarTriangleLeft},
};

} // namespace

// ---------------------------------------------------------------------------
// Construction.

mvconstantcontrollerdialog::mvconstantcontrollerdialog(mvconstantcontroller& controller, TWindow* parent,
                                                       mvparametercombotransfer& transfer, TResId resId,
                                                       TModule* module)
    : mvdialog(parent, resId, module), controller_(&controller),
      letters_(new TComboBox(this, LetterId, LetterTextLimit)),
      valueEdit_(new mvequationeditcontrol(this, ValueId, NumberTextLimit)),
      stepEdit_(new mvequationeditcontrol(this, StepId, NumberTextLimit)),
      optionsButton_(new TButton(this, OptionsId)), playAllButton_(new mvbutton(this, PlayAllId)),
      stopAllButton_(new mvbutton(this, StopAllId)),
      playOrIncreaseButton_(new mvbutton(this, PlayOrIncreaseId)),
      stopOrDecreaseButton_(new mvbutton(this, StopOrDecreaseId)),
      fasterButton_(new mvbutton(this, FasterId)), slowerButton_(new mvbutton(this, SlowerId)) {
    // Only these two buttons are given repeat times here, so that holding one steps the value on.
    playOrIncreaseButton_->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    stopOrDecreaseButton_->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    // The dialog works on the controller's own record, not a copy, so the controller must outlive
    // the window. OWL transfers control by control in the order of creation, so the letter box and
    // the two fields must be created in the order in which the record holds them.
    SetTransferBuffer(&transfer);
}

// clang-format off
DEFINE_RESPONSE_TABLE1(mvconstantcontrollerdialog, mvdialog)
    EV_BN_CLICKED(PlayAllId, CmPlayAll),
    EV_BN_CLICKED(StopAllId, CmStopAll),
    EV_BN_CLICKED(PlayOrIncreaseId, CmPlayOrIncrease),
    EV_BN_CLICKED(StopOrDecreaseId, CmStopOrDecrease),
    EV_BN_CLICKED(FasterId, CmFaster),
    EV_BN_CLICKED(SlowerId, CmSlower),
    EV_BN_CLICKED(OptionsId, CmOptions),
    EV_CHILD_NOTIFY(LetterId, LetterNotifications[0], EvSelectConstant),
    EV_CHILD_NOTIFY(LetterId, LetterNotifications[1], EvSelectConstant),
    EV_CHILD_NOTIFY(LetterId, LetterNotifications[2], EvSelectConstant),
    EV_EN_KILLFOCUS(ValueId, ApplyValueText),
    EV_EN_KILLFOCUS(StepId, ApplyStepText),
    EV_MESSAGE(mvbutton::RepeatMessage, EvRepeatButton),
    EV_COMMAND(IDOK, CmOk),
    EV_COMMAND(IDCANCEL, CmCancel),
    EV_WM_KEYDOWN,
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

// ---------------------------------------------------------------------------
// Overridden operations.

void mvconstantcontrollerdialog::SetupWindow() {
    // The base set-up gives the controls their handles and fills them from the record. Before it
    // there is no selected letter, and the two updates below would find nothing to show.
    mvdialog::SetupWindow();
    SetControlFont(letters_->GetHandle());
    SetButtonImages();
    UpdateControls();
    SetTimer(TimerId, TimerPeriod);
    optionsButton_->SetFocus();
}

// The set-up chose the focus.
bool mvconstantcontrollerdialog::EvInitDialog(HWND focus) {
    // A false answer to the initialisation message tells Windows not to move the focus to its
    // default control, so the options button keeps it.
    mvdialog::EvInitDialog(focus);
    return false;
}

void mvconstantcontrollerdialog::CloseWindow(int retVal) {
    // The timer is tied to the window handle, so it is stopped while the handle still exists.
    KillTimer(TimerId);
    mvdialog::CloseWindow(retVal);
}

// The keys are taken before the focused control sees them, so they work from anywhere in the
// window. Returning true ends the handling of the message; other keys go on to the base class.
bool mvconstantcontrollerdialog::PreProcessMsg(MSG& msg) {
    if (!IsOwnKeyDown(msg)) {
        return mvdialog::PreProcessMsg(msg);
    }
    // The index is -1 when nothing is selected. Page Down then chooses item 0, Page Up changes
    // nothing, and in an empty box neither moves, since -1 is not below 0 - 1.
    const int selected = letters_->GetSelIndex();
    switch (msg.wParam) {
    case VK_PRIOR:
        if (selected > 0) {
            letters_->SetSelIndex(selected - 1);
        }
        // Setting the selection from code sends no notification, so the handler is called by hand.
        EvSelectConstant();
        return true;
    case VK_NEXT:
        if (selected < letters_->GetCount() - 1) {
            letters_->SetSelIndex(selected + 1);
        }
        EvSelectConstant();
        return true;
    case VK_UP:
        // Moving the focus first makes a field that has it lose it, so typed text is applied
        // before the step is taken.
        SetControlFocus(GetDlgItem(PlayOrIncreaseId));
        CmPlayOrIncrease();
        return true;
    case VK_DOWN:
        SetControlFocus(GetDlgItem(StopOrDecreaseId));
        CmStopOrDecrease();
        return true;
    case VK_LEFT:
    case VK_RIGHT: {
        const HWND focus = GetFocus();
        // In the two number fields these keys must go on moving the caret.
        if (focus == valueEdit_->GetHandle() || focus == stepEdit_->GetHandle()) {
            break;
        }
        // A held key changes the speed or step once, not at every repeat. Up and Down have no such
        // test, so holding them keeps stepping. The repeats are still swallowed by the return
        // below.
        if ((msg.lParam & KeyWasDown) == 0) {
            const bool faster = msg.wParam == VK_RIGHT;
            SetControlFocus(GetDlgItem(faster ? FasterId : SlowerId));
            faster ? CmFaster() : CmSlower();
        }
        return true;
    }
    default:
        break;
    }
    return mvdialog::PreProcessMsg(msg);
}

// ---------------------------------------------------------------------------
// New operations.

void mvconstantcontrollerdialog::UpdateControls() {
    if (const mvcontrolledconstant* letter = GetSelectedConstant()) {
        // The mode decides what may be used: manual opens both fields and the buttons, a family
        // plot closes them all. A played letter takes a typed value but no typed step, since
        // Faster and Slower then change its speed.
        const int32_t mode = letter->GetAnimationMode();
        switch (mode) {
        case mvconstant::ANIMATION_MANUAL:
        case mvconstant::ANIMATION_FAMILY_PLOT: {
            const bool manual = mode == mvconstant::ANIMATION_MANUAL;
            valueEdit_->EnableWindow(manual);
            stepEdit_->EnableWindow(manual);
            EnableButtons(PlayOrIncreaseId, SlowerId, manual);
            break;
        }
        case mvconstant::ANIMATION_REPEAT:
        case mvconstant::ANIMATION_UP_AND_DOWN:
            valueEdit_->EnableWindow(true);
            stepEdit_->EnableWindow(false);
            EnableButtons(PlayOrIncreaseId, SlowerId, true);
            break;
        default:
            break;
        }
        valueEdit_->SetWindowText(mvstring(letter->GetValue()).GetText());
        stepEdit_->SetWindowText(mvstring(letter->stepAmount).GetText());
    }
    // This stands outside the letter test because the two buttons for all letters do not depend on
    // the selection.
    const bool anyAnimated = AnyAnimated();
    playAllButton_->EnableWindow(anyAnimated);
    stopAllButton_->EnableWindow(anyAnimated);
}

void mvconstantcontrollerdialog::SetButtonImages() {
    const mvcontrolledconstant* letter = GetSelectedConstant();
    if (letter == nullptr) {
        return;
    }
    const auto setIcon = [this](int button, int icon) {
        mvtoolbuttonicons::SetOnButton(GetHandle(), button, icon);
    };
    // Only the running state shows the pause picture. Stopped and paused both show play, since a
    // click starts the animations from either.
    setIcon(PlayAllId, controller_->state == mvcontrolledconstant::RUNNING ? mvtoolbuttonicons::Pause
                                                                           : mvtoolbuttonicons::PlayAll);
    for (const fixedicon& fixed : FixedIcons) {
        setIcon(fixed.button, fixed.icon);
    }
    // One pair of buttons has two roles: play or pause and stop for an animated letter, increase
    // and decrease for the others. The pictures must follow the same test as the click handlers.
    if (IsAnimated(*letter)) {
        setIcon(PlayOrIncreaseId, letter->state == mvcontrolledconstant::RUNNING ? mvtoolbuttonicons::Pause
                                                                                 : mvtoolbuttonicons::Play);
        setIcon(StopOrDecreaseId, mvtoolbuttonicons::Stop);
    } else {
        setIcon(PlayOrIncreaseId, mvtoolbuttonicons::BarTriangleUp);
        setIcon(StopOrDecreaseId, mvtoolbuttonicons::TriangleDownBar);
    }
}

mvcontrolledconstant* mvconstantcontrollerdialog::GetSelectedConstant() const {
    // The box has no handle before the window is made or after it is closed, and callers then get
    // null as they do without a selection.
    if (letters_->GetHandle() == nullptr) {
        return nullptr;
    }
    const int index = letters_->GetSelIndex();
    return index < 0 ? nullptr : reinterpret_cast<mvcontrolledconstant*>(letters_->GetItemData(index));
}

// Pauses every running animation when all run, else starts them: a stopped
// letter from its first value, a paused one where it stands.
void mvconstantcontrollerdialog::CmPlayAll() {
    // The state is read once and written back only after the loop, so every animated letter goes
    // through the same change. From stopped (0) with two animated letters, both are reset and run,
    // and the controller ends at running (1).
    const int32_t playAllState = controller_->state;
    bool anyAnimated = false;
    int32_t lastState = playAllState;
    for (mvcontrolledconstant* letter : Letters()) {
        if (!IsAnimated(*letter)) {
            continue;
        }
        SendChangeBeforeIfDirect(*letter);
        if (playAllState == mvcontrolledconstant::RUNNING) {
            letter->state = mvcontrolledconstant::PAUSED;
        } else if (playAllState == mvcontrolledconstant::STOPPED) {
            letter->Step(mvconstant::STEP_RESET, letter->stepAmount);
            letter->state = mvcontrolledconstant::RUNNING;
        } else if (playAllState == mvcontrolledconstant::PAUSED) {
            letter->state = mvcontrolledconstant::RUNNING;
        }
        SendChange(*letter, 0);
        anyAnimated = true;
        lastState = letter->state;
    }
    // Without an animated letter the state stays as it was, so the play-all button does not claim
    // that something runs.
    if (anyAnimated) {
        controller_->state = lastState;
    }
    SetButtonImages();
    RepaintButton(PlayOrIncreaseId);
}

// The values stay where they are.
void mvconstantcontrollerdialog::CmStopAll() {
    bool anyAnimated = false;
    for (mvcontrolledconstant* letter : Letters()) {
        if (IsAnimated(*letter)) {
            // No change is sent to the page, since stopping alters no value.
            letter->state = mvcontrolledconstant::STOPPED;
            anyAnimated = true;
        }
    }
    if (anyAnimated) {
        controller_->state = mvcontrolledconstant::STOPPED;
    }
    SetButtonImages();
    RepaintButton(PlayAllId);
    RepaintButton(PlayOrIncreaseId);
}

void mvconstantcontrollerdialog::CmPlayOrIncrease() {
    mvcontrolledconstant* letter = GetSelectedConstant();
    if (letter == nullptr) {
        return;
    }
    // This has to come before any branch that may change the value, because the page needs the old
    // one.
    SendChangeBeforeIfDirect(*letter);
    if (IsAnimated(*letter)) {
        if (letter->state == mvcontrolledconstant::RUNNING) {
            letter->state = mvcontrolledconstant::PAUSED;
            const std::vector<mvcontrolledconstant*> letters = Letters();
            // Letters that are not animated do not count against the pause, but a stopped one
            // does. With a paused and b running the controller stays at running; once b is paused
            // too it becomes paused.
            const bool allPaused =
                std::all_of(letters.begin(), letters.end(), [](const mvcontrolledconstant* other) {
                    return !IsAnimated(*other) || other->state == mvcontrolledconstant::PAUSED;
                });
            if (allPaused) {
                controller_->state = mvcontrolledconstant::PAUSED;
            }
        } else {
            // Only a stopped letter goes back to its first value; a paused one continues from
            // where it stands.
            if (letter->state == mvcontrolledconstant::STOPPED) {
                letter->Step(mvconstant::STEP_RESET, letter->stepAmount);
            }
            letter->state = mvcontrolledconstant::RUNNING;
            // One running letter is enough for the play-all button to offer a pause.
            controller_->state = mvcontrolledconstant::RUNNING;
        }
        SetButtonImages();
        RepaintButton(PlayAllId);
    } else {
        letter->Step(mvconstant::STEP_FORWARD, letter->stepAmount);
        ShowNumber(*valueEdit_, letter->GetValue(), ShownDigits);
    }
    SendChange(*letter, 0);
}

void mvconstantcontrollerdialog::CmStopOrDecrease() {
    mvcontrolledconstant* letter = GetSelectedConstant();
    if (letter == nullptr) {
        return;
    }
    if (IsAnimated(*letter)) {
        letter->state = mvcontrolledconstant::STOPPED;
        const std::vector<mvcontrolledconstant*> letters = Letters();
        // A paused letter still counts as left. With a stopped and b paused the controller keeps
        // its state, and it becomes stopped only when b is stopped too.
        const bool noneLeft =
            std::none_of(letters.begin(), letters.end(), [](const mvcontrolledconstant* other) {
                return IsAnimated(*other) && other->state != mvcontrolledconstant::STOPPED;
            });
        if (noneLeft) {
            controller_->state = mvcontrolledconstant::STOPPED;
        }
        SetButtonImages();
        RepaintButton(PlayOrIncreaseId);
        RepaintButton(PlayAllId);
        // Stopping leaves the value alone, so this branch returns without a message to the page.
        return;
    }
    SendChangeBeforeIfDirect(*letter);
    letter->Step(mvconstant::STEP_BACKWARD, letter->stepAmount);
    ShowNumber(*valueEdit_, letter->GetValue(), ShownDigits);
    SendChange(*letter, 0);
}

void mvconstantcontrollerdialog::CmFaster() {
    mvcontrolledconstant* letter = GetSelectedConstant();
    if (letter == nullptr) {
        return;
    }
    if (IsAnimated(*letter)) {
        // An animated letter gains one unit of speed and its step stays. For the others the step
        // grows tenfold, from 0.1 to 1. Neither changes the value, so the page is not told.
        ++letter->speed;
        return;
    }
    letter->stepAmount *= 10;
    ShowNumber(*stepEdit_, letter->stepAmount, ShownDigits);
}

void mvconstantcontrollerdialog::CmSlower() {
    mvcontrolledconstant* letter = GetSelectedConstant();
    if (letter == nullptr) {
        return;
    }
    if (IsAnimated(*letter)) {
        // The speed never goes below 1 here: 3 becomes 2, while 1 stays 1.
        letter->speed = std::max(1, letter->speed - 1);
        return;
    }
    // The counterpart of Faster: a step of 1 becomes 0.1. Division does not bring an ordinary step
    // to 0 or change its sign.
    letter->stepAmount /= 10;
    ShowNumber(*stepEdit_, letter->stepAmount, ShownDigits);
}

void mvconstantcontrollerdialog::CmOptions() {
    mvcontrolledconstant* letter = GetSelectedConstant();
    if (letter == nullptr) {
        return;
    }
    mvstring caption;
    caption.LoadString(OptionsCaptionStringId, GetLanguageModule());
    // For the letter a this adds " - [a]" to the loaded text.
    caption += mvstring(u" - [") + letter->GetDisplayName() + mvstring(u"]");
    // The controller edits the letter at its list cursor, not the one in the box. The two agree
    // because EvSelectConstant moves the cursor at each selection.
    if (controller_->EditSelectedConstant(this, caption) != 1) {
        return;
    }
    // The options may have changed the animation mode, which decides both the enabled controls and
    // the meaning of the button pictures.
    UpdateControls();
    SetButtonImages();
    Invalidate();
    SendChange(*letter, FullRedraw);
}

void mvconstantcontrollerdialog::EvSelectConstant() {
    // The record takes over the new selection and the field texts, so that it matches the window
    // when the controller next uses it.
    TransferData(tdGetData);
    if (const mvcontrolledconstant* letter = GetSelectedConstant()) {
        // The list cursor follows the box; the options and the next opening of the window go by
        // the cursor.
        controller_->GetControlledConstants().GetInstance()->MoveToObject(letter);
    }
    SetButtonImages();
    UpdateControls();
    RepaintButton(PlayOrIncreaseId);
    RepaintButton(StopOrDecreaseId);
}

// A text that does not evaluate to a number changes nothing and stays.
void mvconstantcontrollerdialog::ApplyValueText() {
    mvcontrolledconstant* letter = GetSelectedConstant();
    double value = 0.0;
    // The text is evaluated before anything is sent. In the direct mode a text that fails
    // therefore does not make the page take its drawing away.
    if (letter == nullptr || !EvaluateTypedNumber(valueEdit_->GetEquationString(), value)) {
        return;
    }
    SendChangeBeforeIfDirect(*letter);
    letter->SetValue(value);
    SendChange(*letter, 0);
}

void mvconstantcontrollerdialog::ApplyStepText() {
    mvcontrolledconstant* letter = GetSelectedConstant();
    double step = 0.0;
    if (letter != nullptr && EvaluateTypedNumber(stepEdit_->GetEquationString(), step)) {
        // The page is not told, because a new step has no effect on the value until the next step
        // is taken.
        letter->stepAmount = step;
    }
}

// ---------------------------------------------------------------------------
// Message handlers.

// A held step button repeats its click.
LRESULT mvconstantcontrollerdialog::EvRepeatButton(WPARAM id, LPARAM) {
    struct repeat {
        int id;
        void (mvconstantcontrollerdialog::*handler)();
    };
    // The table maps the id in the message to the handler of a click on that button, so a repeat
    // does exactly what a click does. An id that is not listed is ignored.
    static constexpr repeat Repeats[] = {
        {PlayOrIncreaseId, &mvconstantcontrollerdialog::CmPlayOrIncrease},
        {StopOrDecreaseId, &mvconstantcontrollerdialog::CmStopOrDecrease},
        {FasterId, &mvconstantcontrollerdialog::CmFaster},
        {SlowerId, &mvconstantcontrollerdialog::CmSlower},
    };
    for (const repeat& entry : Repeats) {
        if (static_cast<WPARAM>(entry.id) == id) {
            (this->*entry.handler)();
        }
    }
    return 0;
}

// The window has no OK button: Enter in a field arrives here.
void mvconstantcontrollerdialog::CmOk() {
    MoveOnFromEntry();
}

// Escape must not close the tool window; the close box still does.
void mvconstantcontrollerdialog::CmCancel() {
    // Escape and the close box both arrive as the cancel command. The high bit of the key state is
    // set while the key is down, which tells them apart.
    if ((GetKeyState(VK_ESCAPE) & 0x8000) != 0) {
        return;
    }
    mvdialog::CmCancel();
}

void mvconstantcontrollerdialog::EvKeyDown(UINT key, UINT, UINT) {
    DefaultProcessing();
    // Enter outside the letter box and the two fields has no effect, since MoveOnFromEntry checks
    // the focus itself.
    if (key == VK_RETURN) {
        MoveOnFromEntry();
    }
}

void mvconstantcontrollerdialog::EvTimer(UINT timerId) {
    DefaultProcessing();
    // Ticks of other timers get the default processing and must not advance the animations.
    if (timerId != TimerId) {
        return;
    }
    TWindow* page = GetParentO();
    // All letters are ticked, not just the selected one, so that several can play at the same
    // time.
    for (mvcontrolledconstant* letter : Letters()) {
        letter->Tick(page);
    }
    const mvcontrolledconstant* selected = GetSelectedConstant();
    // The field is rewritten only while the selected letter runs. For a paused or stopped letter a
    // rewrite at each tick would wipe out what the user is typing.
    if (selected != nullptr && selected->state == mvcontrolledconstant::RUNNING) {
        valueEdit_->SetWindowText(mvstring(selected->GetValue()).GetText());
    }
}

// ---------------------------------------------------------------------------
// Helpers.

std::vector<mvcontrolledconstant*> mvconstantcontrollerdialog::Letters() const {
    std::vector<mvcontrolledconstant*> letters;
    // Without a window the list is empty. The callers' loops then do nothing, and AnyAnimated
    // answers false.
    if (letters_->GetHandle() == nullptr) {
        return letters;
    }
    for (int index = 0; index < letters_->GetCount(); ++index) {
        // An item whose data is null is left out, so callers can use each pointer without a test.
        if (auto* letter = reinterpret_cast<mvcontrolledconstant*>(letters_->GetItemData(index))) {
            letters.push_back(letter);
        }
    }
    return letters;
}

bool mvconstantcontrollerdialog::IsAnimated(const mvcontrolledconstant& letter) {
    const int32_t mode = letter.GetAnimationMode();
    // Manual and family plot letters answer false, which is why their buttons step the value and
    // have no play state.
    return mode == mvconstant::ANIMATION_REPEAT || mode == mvconstant::ANIMATION_UP_AND_DOWN;
}

bool mvconstantcontrollerdialog::AnyAnimated() const {
    const std::vector<mvcontrolledconstant*> letters = Letters();
    return std::any_of(letters.begin(), letters.end(),
                       [](const mvcontrolledconstant* letter) { return IsAnimated(*letter); });
}

void mvconstantcontrollerdialog::SendChange(const mvcontrolledconstant& letter, LPARAM lParam) const {
    TWindow* page = GetParentO();
    if (page == nullptr) {
        return;
    }
    // The message carries the address of this local text. HandleMessage is called directly and not
    // posted, so the address is valid during the call; a receiver that needs the name later has to
    // copy it.
    mvstring name = letter.GetName();
    page->HandleMessage(mvcontrolledconstant::ConstantChangedMessage, reinterpret_cast<WPARAM>(&name),
                        lParam);
}

// Drawing the same curve twice with exclusive-or removes it. The page must therefore get this
// message while the old value still holds, and the caller sends a second one after the change to
// have the new curve drawn. In other plotting modes nothing is sent here.
void mvconstantcontrollerdialog::SendChangeBeforeIfDirect(const mvcontrolledconstant& letter) const {
    if (PlottingMode() == 1) {
        SendChange(letter, 0);
    }
}

void mvconstantcontrollerdialog::ShowNumber(mvequationeditcontrol& edit, double value, int digits) const {
    edit.SetWindowText(mvstring(value, digits).GetText());
}

void mvconstantcontrollerdialog::RepaintButton(int id) const {
    ::InvalidateRect(GetDlgItem(id), nullptr, TRUE);
}

// Counts through the ids with both ends included, so the buttons meant must have consecutive ids,
// and no other control may have an id between first and last.
void mvconstantcontrollerdialog::EnableButtons(int first, int last, bool enable) const {
    for (int id = first; id <= last; ++id) {
        ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE);
    }
}

bool mvconstantcontrollerdialog::IsEntryControl(HWND window) const {
    for (HWND control : {letters_->GetHandle(), valueEdit_->GetHandle(), stepEdit_->GetHandle()}) {
        // The letter box may hold the focus in its inner edit window, so children count as well.
        // The focus is null when no window of this thread has it, and this must not match.
        if (window != nullptr && (window == control || IsChild(control, window))) {
            return true;
        }
    }
    return false;
}

bool mvconstantcontrollerdialog::MoveOnFromEntry() {
    const HWND focus = GetFocus();
    if (!IsEntryControl(focus)) {
        return false;
    }
    // The last argument asks for the next control, not the previous one. Leaving a number field
    // raises its lost-focus notification, and that is how Enter applies the typed value or step.
    SetControlFocus(GetNextDlgTabItem(GetHandle(), focus, FALSE));
    return true;
}
