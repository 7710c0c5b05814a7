// The Constant Controller tool window over a page's letters, driven by
// clicks, keys and time on the test clock: play all from the first values,
// pause and stop one letter or all, manual steps (held buttons repeat),
// values typed as mathematics, speed and step keys, Escape and the close
// box, the options of a letter, and a page without letters.
#include "expressions/mvconstantcontrollerdialog.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvcontrolledconstant.h"
#include "expressions/mvequationeditcontrol.h"
#include "mvtestpaths.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "tests/expressions/mvequationlistuitesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

using Id = mvconstantcontrollerdialog;

// Runs the real tool window over a real page window. A test adds equations, calls Open, and then
// acts through clicks and keys. It reads the results from the equations' constants, the letters,
// the controls and the messages noted by the page.
class ConstantControllerWindow : public mvdialogtest {
protected:
    // The page window must exist before Open, as it is the parent of the tool window.
    void SetUp() override {
        mvdialogtest::SetUp();
        ASSERT_TRUE(page.Create());
    }
    // The controller goes first because it owns the tool window, which is a child of the page. The
    // page follows, and the base's own cleanup comes last.
    void TearDown() override {
        controller.reset();
        page.Destroy();
        mvdialogtest::TearDown();
    }

    // The equations are in a std::list, which never moves its elements, so the returned references
    // stay valid however many equations follow.
    mvconstantlist& AddEquation(const char16_t* text) {
        mvconstantlist& constants = equations_.emplace_back();
        constants.UpdateFromText(mvstring(text), mvstring(), true);
        return constants;
    }
    // The page's refresh, then its Constant Controller command.
    void Open() {
        mvconstantlist all;
        for (const mvconstantlist& equation : equations_) {
            all.AppendAll(equation);
        }
        controller->Rebuild(all);
        // Rebuild files the constants by letter, and Recalculate then brings the constants of each
        // letter to one value before the window shows it.
        controller->Recalculate();
        mvstring caption;
        ASSERT_EQ(controller->Edit(&page, caption), 1);
        // Edit has made the view by now. The cast checks that it is the real dialog and keeps a
        // pointer to it, which the controller still owns.
        tool = dynamic_cast<mvconstantcontrollerdialog*>(controller->GetView());
        ASSERT_NE(tool, nullptr);
        Pump();
    }
    // The name must be that of a letter already filed by Open, since the result is dereferenced
    // without a check.
    mvcontrolledconstant& Letter(const char16_t* name) const {
        return *controller->FindByName(mvstring(name));
    }
    // A letter played as an animation that repeats from 0 to 10 by 1.
    mvcontrolledconstant& Animate(const char16_t* name) {
        mvcontrolledconstant& letter = Letter(name);
        letter.SetAnimationMode(mvconstant::ANIMATION_REPEAT);
        return letter;
    }

    // The loop of the program: the tool window sees its keys first.
    void Pump() const {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            bool taken = false;
            // Offers the message to the window it is meant for and then to each parent in turn,
            // until one takes it. A control's window may have no object, so those are passed over.
            // A message that was taken is not dispatched, or a key would act twice.
            for (HWND window = message.hwnd; window != nullptr && !taken; window = GetParent(window)) {
                TWindow* object = TWindow::GetWindowPtr(window);
                taken = object != nullptr && object->PreProcessMsg(message);
            }
            if (!taken) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }
    void PressKey(UINT key) const {
        mvuserinput::PressKey(key);
        Pump();
    }
    // Sends the button's command directly, so its effect is complete on return. No mouse is
    // involved, hence no focus change and no repeat of a held button.
    void Click(int id) const {
        tool->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(tool->GetDlgItem(id)));
    }
    void Choose(int item) const {
        // CB_SETCURSEL changes the selection without notifying the parent, so CBN_SELCHANGE has to
        // be sent by hand for the window to notice the new letter.
        SendMessageW(tool->GetDlgItem(Id::LetterId), CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        tool->SendMessage(WM_COMMAND, MAKEWPARAM(Id::LetterId, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(tool->GetDlgItem(Id::LetterId)));
    }
    std::u16string Text(int id) const { return TextOf(tool->GetDlgItem(id)); }
    bool Enabled(int id) const { return IsWindowEnabled(tool->GetDlgItem(id)) != FALSE; }
    HICON IconOf(int id) const {
        return reinterpret_cast<HICON>(tool->SendDlgItemMessage(id, BM_GETIMAGE, IMAGE_ICON));
    }
    // Selecting the whole text first makes the typing replace it. The new text is not yet applied:
    // that happens when the focus leaves the edit, which is up to the test.
    void Type(int id, const char16_t* text) const {
        SetFocus(tool->GetDlgItem(id));
        tool->SendDlgItemMessage(id, EM_SETSEL, 0, -1);
        mvuserinput::TypeText(text);
        Pump();
    }

    // Texts such as 0.1 and 1.6 are compared literally, so the decimal sign must not depend on the
    // machine's settings.
    const mvscopedlocale english{0x0409};
    std::list<mvconstantlist> equations_;
    mvtestpagewindow page;
    std::unique_ptr<mvconstantcontroller> controller = std::make_unique<mvconstantcontroller>();
    mvconstantcontrollerdialog* tool = nullptr; // the controller owns it
};

// A letter starts as manual with the value 1 and the step 0.1. The first button therefore steps up
// and is enabled, while play all and stop all have nothing to work on.
TEST_F(ConstantControllerWindow, OpensAsAToolWindowOverTheLetters) {
    AddEquation(u"y=a*x+b");
    Open();
    EXPECT_TRUE(tool->IsWindowVisible());
    EXPECT_EQ(TextOf(tool->GetHandle()), u"Constant Controller - [Graph 1]");
    EXPECT_NE(tool->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    EXPECT_EQ(GetFocus(), tool->GetDlgItem(Id::OptionsId));
    EXPECT_EQ(tool->GetSelectedConstant(), &Letter(u"a"));
    EXPECT_EQ(Text(Id::ValueId), u"1");
    EXPECT_EQ(Text(Id::StepId), u"0.1");
    // Manual letters: steps up and down, nothing to play.
    EXPECT_TRUE(Enabled(Id::PlayOrIncreaseId));
    EXPECT_FALSE(Enabled(Id::PlayAllId));
    EXPECT_FALSE(Enabled(Id::StopAllId));
    EXPECT_NE(IconOf(Id::PlayOrIncreaseId), nullptr);
    EXPECT_NE(IconOf(Id::PlayOrIncreaseId), IconOf(Id::StopOrDecreaseId));
    // Saves a picture of the window for a person to look at. The test itself checks just that it
    // could be written.
    ASSERT_TRUE(mvSaveWindowPng(tool->GetHandle(),
                                (std::string(MV_BINARY_DIR) + "/constant-controller.png").c_str()));
}

TEST_F(ConstantControllerWindow, PlayAllStartsEachAnimatedLetterFromItsFirstValue) {
    mvconstantlist& constants = AddEquation(u"y=a*x+b*x^2+c");
    Open();
    // The values 4 and 7 differ from the start of the range, 0, so the return to the first value
    // can be seen. The letter c stays manual as a counterexample.
    Animate(u"a").SetValue(4);
    Animate(u"b").SetValue(7);
    Letter(u"c").SetValue(3);
    // The modes were changed directly on the letters, so the window must be told before its
    // buttons can be trusted to match.
    tool->UpdateControls();
    ASSERT_TRUE(Enabled(Id::PlayAllId));
    const HICON playAll = IconOf(Id::PlayAllId);

    Click(Id::PlayAllId);
    EXPECT_EQ(Letter(u"a").state, mvcontrolledconstant::RUNNING);
    EXPECT_EQ(Letter(u"b").state, mvcontrolledconstant::RUNNING);
    EXPECT_EQ(constants.Find(mvstring(u"a"))->value, 0.0);
    EXPECT_EQ(constants.Find(mvstring(u"b"))->value, 0.0);
    EXPECT_EQ(Letter(u"c").state, mvcontrolledconstant::STOPPED);
    EXPECT_EQ(constants.Find(mvstring(u"c"))->value, 3.0) << "the manual letter is not touched";
    EXPECT_EQ(controller->state, mvcontrolledconstant::RUNNING);
    EXPECT_NE(IconOf(Id::PlayAllId), playAll) << "play all now shows pause";
    // Each of the two letters that moved to its first value is reported once. The lParam 0 marks a
    // change by the user and not by the timer.
    ASSERT_EQ(page.changes.size(), 2u);
    EXPECT_EQ(page.changes[0].letter, u"a");
    EXPECT_EQ(page.changes[0].lParam, 0);

    // Speed 5: one step every 60 ms, each heard by the page.
    page.changes.clear();
    // The 120 ms hold two steps of 60 ms, so both letters go from 0 to 2. Two letters with two
    // steps each make four messages.
    mvmessagepump::RunFor(120);
    EXPECT_EQ(constants.Find(mvstring(u"a"))->value, 2.0);
    EXPECT_EQ(constants.Find(mvstring(u"b"))->value, 2.0);
    EXPECT_EQ(page.changes.size(), 4u);
    EXPECT_EQ(page.changes[0].lParam, mvcontrolledconstant::AnimationTick);

    Click(Id::PlayAllId);
    EXPECT_EQ(controller->state, mvcontrolledconstant::PAUSED);
    mvmessagepump::RunFor(120);
    EXPECT_EQ(constants.Find(mvstring(u"a"))->value, 2.0) << "paused";
    // Playing after a pause goes on from 2. Only a start from the stopped state returns to the
    // first value.
    Click(Id::PlayAllId);
    EXPECT_EQ(constants.Find(mvstring(u"a"))->value, 2.0) << "resumed where it stood";
    EXPECT_EQ(controller->state, mvcontrolledconstant::RUNNING);

    Click(Id::StopAllId);
    EXPECT_EQ(controller->state, mvcontrolledconstant::STOPPED);
    EXPECT_EQ(Letter(u"a").state, mvcontrolledconstant::STOPPED);
    EXPECT_EQ(constants.Find(mvstring(u"a"))->value, 2.0) << "stopping keeps the value";
}

// The controller's state follows from its letters: running while one of them runs, paused when
// none runs but one is paused, and stopped when all are stopped. The clicks lead through each of
// these cases.
TEST_F(ConstantControllerWindow, PausingEveryRunningLetterTurnsPlayAllToPause) {
    AddEquation(u"y=a*x+b");
    Open();
    Animate(u"a");
    Animate(u"b");
    Click(Id::PlayAllId);
    Choose(0);
    // For an animated letter this button plays and pauses, and the one beside it stops. For a
    // manual letter the same two step up and down.
    Click(Id::PlayOrIncreaseId);
    EXPECT_EQ(Letter(u"a").state, mvcontrolledconstant::PAUSED);
    EXPECT_EQ(controller->state, mvcontrolledconstant::RUNNING) << "b still runs";
    Choose(1);
    Click(Id::PlayOrIncreaseId);
    EXPECT_EQ(controller->state, mvcontrolledconstant::PAUSED);
    Click(Id::StopOrDecreaseId);
    EXPECT_EQ(Letter(u"b").state, mvcontrolledconstant::STOPPED);
    EXPECT_EQ(controller->state, mvcontrolledconstant::PAUSED) << "a is still paused";
    Choose(0);
    Click(Id::StopOrDecreaseId);
    EXPECT_EQ(controller->state, mvcontrolledconstant::STOPPED);
}

TEST_F(ConstantControllerWindow, ATypedValueSetsEveryConstantOfTheLetter) {
    mvconstantlist& linear = AddEquation(u"y=a*x");
    mvconstantlist& square = AddEquation(u"y=a*x^2");
    Open();
    Type(Id::ValueId, u"2pi");
    // Moving the focus away is what applies the typed value. It goes to both equations but is
    // reported to the page once, for the letter.
    SetFocus(tool->GetDlgItem(Id::OptionsId));
    Pump();
    // The expected value is 2 pi rounded to ten significant digits. The full value,
    // 6.28318530717..., differs by about 8e-10 and would fail the tolerance of 1e-12, so the
    // rounding is part of what is checked.
    EXPECT_NEAR(linear.Find(mvstring(u"a"))->value, 6.283185308, 1e-12);
    EXPECT_NEAR(square.Find(mvstring(u"a"))->value, 6.283185308, 1e-12);
    ASSERT_EQ(page.changes.size(), 1u);
    EXPECT_EQ(page.changes[0].letter, u"a");
    EXPECT_EQ(page.changes[0].lParam, 0) << "a change by the user";

    // A text that contains a letter does not evaluate to a number. The old value stays, the page
    // hears nothing, and the text is left for the user to correct.
    Type(Id::ValueId, u"2a");
    SetFocus(tool->GetDlgItem(Id::OptionsId));
    Pump();
    EXPECT_NEAR(linear.Find(mvstring(u"a"))->value, 6.283185308, 1e-12);
    EXPECT_EQ(page.changes.size(), 1u);
    EXPECT_EQ(Text(Id::ValueId), u"2a") << "a text that fails stays";

    Type(Id::StepId, u"1/4");
    PressKey(VK_RETURN);
    EXPECT_EQ(Letter(u"a").stepAmount, 0.25) << "Enter moves on and so applies the step";
    // The count is still 1, as a new step changes no value and gives the page nothing to redraw.
    EXPECT_EQ(page.changes.size(), 1u);
}

// Holding the button waits 500 ms and then repeats. In the remaining 500 ms of the second there
// are five steps of 0.1, from 1 to 1.5.
TEST_F(ConstantControllerWindow, HeldStepButtonRepeatsAfterHalfASecond) {
    mvconstantlist& constants = AddEquation(u"y=a*x");
    Open();
    const HWND up = tool->GetDlgItem(Id::PlayOrIncreaseId);
    mvuserinput::MoveMouseTo(up, {5, 5});
    mvuserinput::PressButton(VK_LBUTTON);
    Pump();
    mvmessagepump::RunFor(1000);
    EXPECT_NEAR(constants.Find(mvstring(u"a"))->value, 1.5, 1e-12) << "five repeats after 500 ms";
    // The release completes an ordinary click, which adds one more step: 1.5 + 0.1 = 1.6.
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    EXPECT_NEAR(constants.Find(mvstring(u"a"))->value, 1.6, 1e-12) << "and the click";
    EXPECT_EQ(Text(Id::ValueId), u"1.6");

    Click(Id::StopOrDecreaseId);
    EXPECT_NEAR(constants.Find(mvstring(u"a"))->value, 1.5, 1e-12);
}

TEST_F(ConstantControllerWindow, ArrowKeysStepAndPageKeysChooseLetters) {
    AddEquation(u"y=a*x+b");
    Open();
    Animate(u"a");
    // The window has to learn that a is now animated, because the arrow keys mean speed for an
    // animated letter and step size for a manual one.
    tool->UpdateControls();
    // Left and Right outside the edits change the speed of an animated letter.
    PressKey(VK_LEFT);
    EXPECT_EQ(Letter(u"a").speed, 4);
    // The key also moves the focus to the button it stands for, as a click on it would.
    EXPECT_EQ(GetFocus(), tool->GetDlgItem(Id::SlowerId));
    PressKey(VK_RIGHT);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Letter(u"a").speed, 6);
    // In the value edit they move the caret.
    SetFocus(tool->GetDlgItem(Id::ValueId));
    PressKey(VK_LEFT);
    EXPECT_EQ(Letter(u"a").speed, 6);
    EXPECT_EQ(GetFocus(), tool->GetDlgItem(Id::ValueId));

    // The focus is still in the value edit, so this also shows that the page keys choose a letter
    // from there.
    PressKey(VK_NEXT);
    EXPECT_EQ(tool->GetSelectedConstant(), &Letter(u"b"));
    // The choice is kept in the controller's list as its current letter, not just in the combo
    // box.
    EXPECT_EQ(controller->GetControlledConstants().GetInstance()->GetCurrentIndex(), 1);
    PressKey(VK_NEXT);
    EXPECT_EQ(tool->GetSelectedConstant(), &Letter(u"b")) << "not past the last";
    // A manual letter: Right and Left scale the step, Up and Down step.
    SetFocus(tool->GetDlgItem(Id::OptionsId));
    // Right multiplies the step by ten, from 0.1 to 1. The steps that follow are then whole: up
    // from 1 to 2, and twice down to 0.
    PressKey(VK_RIGHT);
    EXPECT_NEAR(Letter(u"b").stepAmount, 1.0, 1e-12);
    EXPECT_EQ(Text(Id::StepId), u"1");
    PressKey(VK_UP);
    EXPECT_NEAR(Letter(u"b").GetValue(), 2.0, 1e-12);
    EXPECT_EQ(GetFocus(), tool->GetDlgItem(Id::PlayOrIncreaseId));
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_NEAR(Letter(u"b").GetValue(), 0.0, 1e-12);
    PressKey(VK_PRIOR);
    EXPECT_EQ(tool->GetSelectedConstant(), &Letter(u"a"));
}

// Escape must not close the window. The close box does, and it ends the timer but leaves the
// letter's state as it was, so that opening the window again lets the animation continue.
TEST_F(ConstantControllerWindow, EscapeLeavesItOpenAndTheCloseBoxStopsTheTimer) {
    mvconstantlist& constants = AddEquation(u"y=a*x");
    Open();
    Animate(u"a");
    Click(Id::PlayAllId);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(tool->IsWindow());
    EXPECT_TRUE(tool->IsWindowVisible());

    tool->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(tool->IsWindow());
    // The value is read after the window has gone, so that steps made before the close do not
    // disturb the comparison.
    const double stopped = constants.Find(mvstring(u"a"))->value;
    mvmessagepump::RunFor(200);
    EXPECT_EQ(constants.Find(mvstring(u"a"))->value, stopped) << "no timer without the window";
    EXPECT_EQ(Letter(u"a").state, mvcontrolledconstant::RUNNING);

    mvstring caption;
    ASSERT_EQ(controller->Edit(&page, caption), 1);
    // The same dialog object gets a new window, so the pointer taken in Open still serves. After
    // 60 ms, one step at speed 5, the value is higher by 1.
    EXPECT_TRUE(tool->IsWindow()) << "shown again";
    mvmessagepump::RunFor(60);
    EXPECT_EQ(constants.Find(mvstring(u"a"))->value, stopped + 1) << "the running letter goes on";
}

// A confirmed options dialog may change how the whole graph is drawn, so the page gets one message
// with FullRedraw instead of a plain change of value.
TEST_F(ConstantControllerWindow, OptionsOfTheSelectedLetterRedrawThePage) {
    AddEquation(u"y=a*x");
    Open();
    mvstring shownCaption;
    auto previous = mvcontrolledconstant::SetOptionsDialogRunner(
        [&shownCaption](TWindow*, const mvstring& caption, int32_t, mvccfamilysetuptransfer& record) {
            shownCaption = caption;
            // Radio buttons exclude each other on the screen but are separate fields in the
            // record, so the old choice has to be cleared along with setting the new one.
            record.radios[3] = 0; // manual off
            record.radios[5] = 1; // animation - repeat
            return 1;
        });
    // The click is sent and not posted, so the dialog runner has been called and has returned
    // before the next line puts the previous one back.
    Click(Id::OptionsId);
    mvcontrolledconstant::SetOptionsDialogRunner(previous);
    EXPECT_EQ(shownCaption, u"Edit Constant Options - [a]");
    EXPECT_EQ(Letter(u"a").GetAnimationMode(), mvconstant::ANIMATION_REPEAT);
    EXPECT_TRUE(Enabled(Id::PlayAllId));
    // An animated letter steps by its range, so the edit for the manual step is disabled.
    EXPECT_FALSE(Enabled(Id::StepId));
    ASSERT_EQ(page.changes.size(), 1u);
    EXPECT_EQ(page.changes[0].lParam, Id::FullRedraw);
}

// This time no runner is installed by the test, so the real dialog opens.
TEST_F(ConstantControllerWindow, OptionsOpensTheLettersOptionsDialog) {
    AddEquation(u"y=b*x");
    Open();
    std::u16string caption;
    mvscripteddialogs script;
    // The script must be ready before the click, as the modal dialog does not return until
    // something closes it. That no action is left unused afterwards proves that the dialog did
    // open.
    script.Act([&caption](HWND dialog) { caption = TextOf(dialog); }).Cancel();
    Click(Id::OptionsId);
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(caption, u"Edit Constant Options - [b]");
    EXPECT_TRUE(page.changes.empty()) << "a cancelled dialog changes nothing";
    EXPECT_TRUE(tool->IsWindowVisible());
}

// Open is called without equations, so the controller has no letters at all. The window must still
// open, with an empty list and empty edits.
TEST_F(ConstantControllerWindow, APageWithoutLettersShowsNothingToPlay) {
    Open();
    EXPECT_EQ(SendMessageW(tool->GetDlgItem(Id::LetterId), CB_GETCOUNT, 0, 0), 0);
    EXPECT_FALSE(Enabled(Id::PlayAllId));
    EXPECT_FALSE(Enabled(Id::StopAllId));
    EXPECT_EQ(Text(Id::ValueId), u"");
    EXPECT_EQ(Text(Id::StepId), u"");
    // The commands are sent even though there is no letter to act on. They must do nothing, and
    // the page must hear nothing.
    Click(Id::PlayOrIncreaseId);
    Click(Id::PlayAllId);
    PressKey(VK_NEXT);
    EXPECT_TRUE(page.changes.empty());
}

} // namespace
