// The "Adjust Parameter" window of an object with one animated parameter,
// on a 2D page with the test clock: manual steps by click, by held button
// and by key, the set-up dialog and the automatic modes it chooses, typed
// texts, angle defaults and their conversion, and the window stored with
// its object and started again when shown.
#include "ui/mvparameteranimationdialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "expressions/mvtoolbuttonicons.h"
#include "platform/win/winkeys.h"
#include "tests/ui/mvanimationwindowtesting.h"

namespace {

using ParameterIds = mvparameteranimationdialog;
using place = mvanimationsetuptransfer;

// Each helper here forwards to the fixture function of the same name, adding the window that Open
// last stored. The names are qualified because these shorter versions hide the inherited ones.
// Open has to run first: until then window_ is null and the helpers would dereference it.
class ParameterAnimationWindow : public mvanimationpagetest {
protected:
    // An object with the parameter, its window shown.
    mvanimatedtestobject& Open(parameter shown = parameter()) {
        // The object gets exactly one parameter, so the tests read it at index 0. Calling Open
        // again redirects window_ to the newest object's window, which lets a loop open one object
        // per case.
        mvanimatedtestobject& object = Show({shown});
        window_ = object.GetWindow();
        return object;
    }
    void Click(int id) const { mvanimationpagetest::Click(*window_, id); }
    void Type(int id, std::u16string_view text) { mvanimationpagetest::Type(*window_, id, text); }
    std::u16string Text(int id) const { return mvanimationpagetest::Text(*window_, id); }
    HICON IconOf(int id) const { return mvanimationpagetest::IconOf(*window_, id); }
    // An empty list of texts keeps the range the window already has, such as the default 0 to 10
    // by 1. With byNumber the third text is a count of steps, not their size: 0, 1 and 4 give a
    // step of 0.25.
    void ChooseAnimation(int modeRadio, std::vector<std::u16string> texts = {}, bool byNumber = false) {
        mvanimationpagetest::ChooseAnimation(*window_, ParameterIds::AnimateId, modeRadio, std::move(texts),
                                             byNumber);
    }
    // The texts come in two groups of three: start, finish and step size, then start, finish and
    // number of steps.
    std::vector<std::u16string> SetupTexts() {
        return mvanimationpagetest::SetupTexts(*window_, ParameterIds::AnimateId);
    }

    mvparameteranimationdialog* window_ = nullptr; // the object owns it
};

TEST_F(ParameterAnimationWindow, OpensOverThePageWithTheObjectsTexts) {
    // The braces hold the value, the step and the parameter's flags, in that order.
    mvanimatedtestobject& object = Open({2.5, 0.5, 0});
    ASSERT_NE(window_, nullptr);
    EXPECT_TRUE(window_->IsWindowVisible());
    EXPECT_EQ(window_->GetParentO(), page_.get());
    EXPECT_EQ(WindowTextOf(window_->GetHandle()), u"Adjust Test");
    EXPECT_EQ(Text(ParameterIds::ParameterNameId), u"Test:");
    EXPECT_EQ(Text(ParameterIds::ValueId), u"2.5");
    EXPECT_EQ(Text(ParameterIds::StepId), u"0.5");
    EXPECT_NE(window_->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    EXPECT_EQ(IconOf(ParameterIds::StepUpId), mvtoolbuttonicons::Get(mvtoolbuttonicons::TriangleUp));
    EXPECT_EQ(IconOf(ParameterIds::StepDownId), mvtoolbuttonicons::Get(mvtoolbuttonicons::TriangleDown));
    // The default range is independent of the parameter: value 2.5 and step 0.5 leave it at 0 to
    // 10 by 1.
    EXPECT_EQ(window_->range.start, 0.0);
    EXPECT_EQ(window_->range.finish, 10.0);
    EXPECT_EQ(window_->range.step, 1.0);
    EXPECT_EQ(window_->range.flags, mvanimationrange::MANUAL | mvanimationrange::BY_STEP);

    // Closing keeps the window object; the next command shows it again.
    window_->SendMessage(WM_CLOSE);
    Pump();
    // Only the window handle goes away. The C++ object stays with its owner, so window_ can still
    // be used here and must be the same pointer after the next EditAnimation.
    EXPECT_EQ(window_->GetHandle(), nullptr);
    mvstring caption;
    EXPECT_EQ(object.EditAnimation(page_.get(), caption), 1);
    EXPECT_EQ(object.GetWindow(), window_);
    EXPECT_TRUE(window_->IsWindowVisible());

    object.SetAxis(nullptr);
    EXPECT_EQ(object.EditAnimation(page_.get(), caption), 0) << "no page grid";
}

TEST_F(ParameterAnimationWindow, ManualButtonsAndArrowKeysStepTheParameter) {
    mvanimatedtestobject& object = Open({2.0, 0.5, 0});
    Click(ParameterIds::StepUpId);
    Click(ParameterIds::StepUpId);
    Click(ParameterIds::StepDownId);
    // Every adjustment is recorded, so the list shows the path and not just the end: 2.0 + 0.5, +
    // 0.5 again, then - 0.5.
    EXPECT_EQ(object.ValuesOf(0), (std::vector<double>{2.5, 3.0, 2.5}));
    EXPECT_EQ(Text(ParameterIds::ValueId), u"2.5");
    EXPECT_EQ(object.adjustments[0].action, mvaxisobject::ANIMATE_STEP_UP);
    EXPECT_EQ(object.adjustments[2].action, mvaxisobject::ANIMATE_STEP_DOWN);

    // The focus is put on a button first because the arrow keys step the parameter only outside
    // the edits. The key then moves the focus to the button it stands for.
    SetFocus(window_->GetDlgItem(ParameterIds::AnimateId));
    PressKey(VK_UP);
    EXPECT_EQ(object.GetValue(0), 3.0);
    EXPECT_EQ(GetFocus(), window_->GetDlgItem(ParameterIds::StepUpId));
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(object.GetValue(0), 2.0);

    // Left and Right divide and multiply the step, shown and taken by the object.
    PressKey(VK_RIGHT);
    // One press multiplies by ten, 0.5 to 5, and the two presses of Left that follow divide twice,
    // 5 to 0.5 to 0.05.
    EXPECT_EQ(object.GetAltValue(0), 5.0);
    EXPECT_EQ(Text(ParameterIds::StepId), u"5");
    PressKey(VK_LEFT);
    PressKey(VK_LEFT);
    EXPECT_EQ(object.GetAltValue(0), 0.05);
    // In an edit the arrows move the caret.
    SetFocus(window_->GetDlgItem(ParameterIds::ValueId));
    PressKey(VK_RIGHT);
    EXPECT_EQ(object.GetAltValue(0), 0.05);
}

TEST_F(ParameterAnimationWindow, AHeldButtonRepeatsItsStepAfterTheDelay) {
    mvanimatedtestobject& object = Open({0.0, 1.0, 0});
    // The time is taken before the press, so the delays below count from the moment the button
    // goes down. Exact equality is possible because the clock is the test's own.
    const DWORD pressed = GetTickCount();
    mvuserinput::MoveMouseTo(window_->GetDlgItem(ParameterIds::StepUpId), {5, 5});
    mvuserinput::PressButton(VK_LBUTTON);
    Pump();
    std::vector<DWORD> times;
    for (int tick = 0; tick < 10; ++tick) {
        // Comparing the count around each 100 ms slice dates a repeat to the slice it fell in. Two
        // repeats in one slice would give one entry, which the final value of 6.0 would then
        // reveal.
        const size_t before = object.adjustments.size();
        mvmessagepump::RunFor(100);
        if (object.adjustments.size() > before) {
            times.push_back(GetTickCount() - pressed);
        }
    }
    EXPECT_EQ(times, (std::vector<DWORD>{600, 700, 800, 900, 1000}));
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    // Releasing over the button still makes an ordinary click, so 0 rises by five repeats and one
    // more step of 1.
    EXPECT_EQ(object.GetValue(0), 6.0) << "five repeats and the click";
}

TEST_F(ParameterAnimationWindow, UpAndDownRunsToTheFinishAndBackOnTheTimer) {
    mvanimatedtestobject& object = Open({4.0, 1.0, 0});
    ChooseAnimation(place::RADIO_UP_AND_DOWN);
    EXPECT_EQ(window_->range.flags, mvanimationrange::UP_AND_DOWN | mvanimationrange::BY_STEP);
    EXPECT_FALSE(IsWindowEnabled(window_->GetDlgItem(ParameterIds::StepId)));
    // In the automatic modes the two step buttons change their meaning: the down button starts and
    // the up button stops. The later clicks on StepDownId and StepUpId rely on this.
    EXPECT_EQ(IconOf(ParameterIds::StepDownId), mvtoolbuttonicons::Get(mvtoolbuttonicons::StartAnimation));
    EXPECT_EQ(IconOf(ParameterIds::StepUpId), mvtoolbuttonicons::Get(mvtoolbuttonicons::StopAnimation));
    EXPECT_TRUE(object.adjustments.empty()) << "setting up moves nothing";

    Click(ParameterIds::StepDownId); // start
    EXPECT_EQ(window_->running, 1);
    mvmessagepump::RunFor(2000); // speed 5: a step every 100 ms
    // Starting jumps to the range's start at once, whatever the value was (4 here), and 2000 ms
    // then bring 20 steps: 21 values in all. The finish, 10, appears once at the turn.
    const std::vector<double> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(object.ValuesOf(0), expected);
    EXPECT_EQ(Text(ParameterIds::ValueId), u"0");

    Click(ParameterIds::StepUpId); // stop
    EXPECT_EQ(window_->running, 0);
    // Half a second would hold five more steps if the timer were still alive.
    mvmessagepump::RunFor(500);
    EXPECT_EQ(object.ValuesOf(0).size(), expected.size());
}

// One row of the table of repeat runs. The values number one more than the ticks, since the start
// value is set by the click and not by the timer.
struct automaticcase {
    const char* name;
    int mode;
    std::vector<std::u16string> texts; // start, finish, step
    int ticks;
    std::vector<double> values; // from the start
};

TEST_F(ParameterAnimationWindow, RepeatModesRunThroughTheirRanges) {
    const automaticcase cases[] = {
        {"0 to 10 repeats", place::RADIO_REPEAT, {}, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}},
        {"by 3 starts again after 9", place::RADIO_REPEAT, {u"0", u"10", u"3"}, 5, {0, 3, 6, 9, 0, 3}},
        {"10 to 0 runs down",
         place::RADIO_REPEAT,
         {u"10", u"0", u"1"},
         12,
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 9}},
    };
    for (const automaticcase& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh object for each case starts with an empty record, so no case sees another's
        // values.
        mvanimatedtestobject& object = Open();
        ChooseAnimation(test.mode, test.texts);
        Click(ParameterIds::StepDownId);
        mvmessagepump::RunFor(100 * static_cast<DWORD>(test.ticks));
        Click(ParameterIds::StepUpId);
        EXPECT_EQ(object.ValuesOf(0), test.values);
    }
}

TEST_F(ParameterAnimationWindow, TheSetupStoresASignedStepAndShowsTheNumberOfSteps) {
    Open();
    ChooseAnimation(place::RADIO_REPEAT, {u"10", u"0", u"2"});
    EXPECT_EQ(window_->range.start, 10.0);
    EXPECT_EQ(window_->range.finish, 0.0);
    // The step is typed without a sign and takes it from the direction of the range: from 10 down
    // to 0, a typed 2 is stored as -2.
    EXPECT_EQ(window_->range.step, -2.0);

    ChooseAnimation(place::RADIO_UP_AND_DOWN, {u"0", u"1", u"4"}, true);
    // The step is the range divided by the count, (1 - 0) / 4 = 0.25.
    EXPECT_EQ(window_->range.step, 0.25);
    EXPECT_EQ(window_->range.flags, mvanimationrange::UP_AND_DOWN | mvanimationrange::BY_NUMBER);
    EXPECT_EQ(SetupTexts(), (std::vector<std::u16string>{u"0", u"1", u"0.25", u"0", u"1", u"4"}));

    // Back to manual: the step edit again, the timer stopped.
    Click(ParameterIds::StepDownId);
    // The animation must really be running here, or the check after the change to manual would
    // prove nothing about the timer.
    ASSERT_EQ(window_->running, 1);
    ChooseAnimation(place::RADIO_MANUAL);
    EXPECT_EQ(window_->running, 0);
    EXPECT_TRUE(IsWindowEnabled(window_->GetDlgItem(ParameterIds::StepId)));
    EXPECT_EQ(IconOf(ParameterIds::StepUpId), mvtoolbuttonicons::Get(mvtoolbuttonicons::TriangleUp));
}

TEST_F(ParameterAnimationWindow, TheSpeedSetsThePeriodOfTheTimer) {
    mvanimatedtestobject& object = Open();
    ChooseAnimation(place::RADIO_REPEAT);
    // The speed is written straight into the range after the set-up, so it is the start button
    // that has to pick it up. At 10 ms a step, 50 ms give five steps after the start value.
    window_->range.speed = 10;
    Click(ParameterIds::StepDownId);
    mvmessagepump::RunFor(50);
    EXPECT_EQ(object.ValuesOf(0), (std::vector<double>{0, 1, 2, 3, 4, 5})) << "the shortest period, 10 ms";
    window_->range.speed = 1;
    // Start is clicked again without a stop. The run begins anew with the new period: one more
    // start value, then 360 / 180 = 2 steps, added to the six already recorded.
    Click(ParameterIds::StepDownId);
    mvmessagepump::RunFor(360);
    EXPECT_EQ(object.ValuesOf(0).size(), 6u + 1u + 2u) << "180 ms at speed 1";
}

TEST_F(ParameterAnimationWindow, TypedTextsGoToTheObjectWhenTheEditIsLeft) {
    mvanimatedtestobject& object = Open({1.0, 1.0, 0});
    Type(ParameterIds::ValueId, u"2π");
    PressKey(VK_RETURN);
    // The text is evaluated as an expression, and the object receives the number.
    EXPECT_NEAR(object.GetValue(0), 6.283185307, 1e-8);
    EXPECT_EQ(object.adjustments.back().action, mvaxisobject::ANIMATE_READ_TEXTS);
    EXPECT_TRUE(window_->IsWindowVisible()) << "Enter does not close the window";
    EXPECT_NE(GetFocus(), window_->GetDlgItem(ParameterIds::ValueId));

    Type(ParameterIds::StepId, u"0.2");
    // Moving the focus away is enough to hand the text over; no Enter is needed.
    SetFocus(window_->GetDlgItem(ParameterIds::AnimateId));
    Pump();
    EXPECT_EQ(object.GetAltValue(0), 0.2);
}

TEST_F(ParameterAnimationWindow, AWholeNumberParameterTakesWholeTextsAndSteps) {
    mvanimatedtestobject& object = Open({3.0, 1.0, mvaxisobject::PARAMETER_WHOLE_NUMBERS});
    EXPECT_NE(window_->range.flags & mvanimationrange::WHOLE_NUMBERS, 0);
    Type(ParameterIds::ValueId, u"2.7");
    PressKey(VK_RETURN);
    // The fraction is cut off, not rounded, since 2.7 would round to 3.
    EXPECT_EQ(Text(ParameterIds::ValueId), u"2");
    EXPECT_EQ(object.GetValue(0), 2.0);

    SetFocus(window_->GetDlgItem(ParameterIds::AnimateId));
    PressKey(VK_LEFT);
    // Dividing 1 by ten is refused and the old step stays, because a whole-number parameter could
    // not move by 0.1.
    EXPECT_EQ(object.GetAltValue(0), 1.0) << "a step of 0.1 is no whole step";
    PressKey(VK_RIGHT);
    EXPECT_EQ(object.GetAltValue(0), 10.0);

    ChooseAnimation(place::RADIO_REPEAT, {u"0.5", u"7.9", u"2.5"});
    // The set-up cuts its texts in the same way: 0.5 to 0, 7.9 to 7 and 2.5 to 2.
    EXPECT_EQ(window_->range.start, 0.0);
    EXPECT_EQ(window_->range.finish, 7.0);
    EXPECT_EQ(window_->range.step, 2.0);
}

TEST_F(ParameterAnimationWindow, AnglesDefaultToAFullTurnAndFollowThePagesUnit) {
    // The unit is set before the window opens because the default range is chosen from it then.
    page_->GetScene().grid.angleUnit = mvgrid::RADIANS;
    Open({0.0, 1.0, mvaxisobject::PARAMETER_ANGLE});
    EXPECT_EQ(window_->range.finish, 6.283185308);
    // In radians the default step is a sixteenth of the turn, 6.283185308 / 16, which becomes 360
    // / 16 = 22.5 when converted.
    EXPECT_EQ(window_->range.step, 0.39269908175);
    EXPECT_NE(window_->range.flags & mvanimationrange::ANGLE, 0);
    EXPECT_EQ(window_->ConvertAngleUnits(ParameterIds::RadiansToDegrees), ParameterIds::RadiansToDegrees);
    EXPECT_NEAR(window_->range.finish, 360.0, 1e-9);
    EXPECT_NEAR(window_->range.step, 22.5, 1e-9);
    window_->ConvertAngleUnits(ParameterIds::DegreesToRadians);
    EXPECT_NEAR(window_->range.finish, 6.283185308, 1e-12);

    // A dialog without parent or object is enough here, since only its range is used and it is
    // never shown.
    mvparameteranimationdialog plain(nullptr, nullptr, nullptr);
    plain.SetDefaultRange(mvanimationrange::ANGLE | mvanimationrange::DefaultFlags, ParameterIds::Degrees);
    EXPECT_EQ(plain.range.finish, 360.0);
    // Defaults made in degrees are not the converted radian ones: the step is 4 and not 22.5.
    EXPECT_EQ(plain.range.step, 4.0);
    plain.ConvertAngleUnits(ParameterIds::DegreesToRadians);
    plain.SetDefaultRange(mvanimationrange::DefaultFlags, ParameterIds::Radians);
    plain.ConvertAngleUnits(ParameterIds::RadiansToDegrees);
    // Without the ANGLE flag the conversion leaves the range alone; converted, 10 would have
    // become about 573.
    EXPECT_EQ(plain.range.finish, 10.0) << "only angles are converted";
}

TEST_F(ParameterAnimationWindow, AWindowStoredWhileRunningStartsAgainWhenShown) {
    mvanimatedtestobject& object = Open({0.0, 1.0, 0});
    ChooseAnimation(place::RADIO_REPEAT, {u"2", u"8", u"2"});
    Click(ParameterIds::StepDownId);
    mvmessagepump::RunFor(200);
    // The name is changed from the object's own so that the copy can only have it from the stream.
    window_->parameterName = mvstring(u"Radius");

    std::stringbuf buffer;
    {
        // The block ends the writing stream before the reading one is opened on the same buffer.
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(WriteEmbeddedObject(os, object), PS_OK);
    }
    mvanimatedtestobject read{streamableInit};
    {
        mvmemoryinstream is(&buffer, false);
        ASSERT_EQ(ReadEmbeddedObject(is, read), PS_OK);
    }
    mvparameteranimationdialog* copy = read.GetWindow();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetHandle(), nullptr) << "made, not shown";
    EXPECT_EQ(copy->GetAnimatedObject(), &read);
    EXPECT_EQ(copy->parameterName, u"Radius");
    EXPECT_EQ(copy->range.start, 2.0);
    EXPECT_EQ(copy->range.finish, 8.0);
    EXPECT_EQ(copy->range.step, 2.0);
    EXPECT_EQ(copy->range.flags, mvanimationrange::REPEAT | mvanimationrange::BY_STEP);
    // The copy carries the running state before it has a window, and showing it turns that state
    // into a live timer.
    EXPECT_EQ(copy->running, 1);

    // The grid has to be set first, as EditAnimation returns 0 without one.
    read.SetAxis(&page_->GetScene().grid);
    mvstring caption;
    ASSERT_EQ(read.EditAnimation(page_.get(), caption), 1);
    EXPECT_EQ(copy->GetParentO(), page_.get());
    mvmessagepump::RunFor(300);
    // The original had reached 6 when stored, yet the copy begins at 2 and takes 300 / 100 = 3
    // steps. The position in the run is not resumed.
    EXPECT_EQ(read.ValuesOf(0), (std::vector<double>{2, 4, 6, 8})) << "from the start again";
}

} // namespace
