// The "Adjust Parameter" window of an object with several animated
// parameters, on a 2D page with the test clock: the speeds of parameters
// animating together, play all (start, pause, resume) and stop all, one
// parameter started and stopped alone or stepped by hand, angle parameters
// on pages in degrees and in radians, the keys, and the stored window with
// its checks on a damaged record.
#include "ui/mvmultiparameteranimationdialog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "expressions/mvtoolbuttonicons.h"
#include "platform/win/winkeys.h"
#include "tests/ui/mvanimationwindowtesting.h"
#include "ui/mvuiresults.h"

namespace {

using MultiParameterIds = mvmultiparameteranimationdialog;
using settings = mvmultiparameteranimationsettings;

// Each test calls Open first, which shows an object with the given parameters and fetches its
// window. From then on the helpers act on that window through real control messages, while the
// checks read the object's values, the window's records and the control texts. Time passes only
// when a test runs the message pump for a number of milliseconds.
class MultiParameterAnimationWindow : public mvanimationpagetest {
protected:
    // Each parameter is given as its value, its step and its flags, so {5, 1, 0} stands at 5 and
    // moves by 1 when stepped by hand. window_ is null until this has run.
    mvanimatedtestobject& Open(std::vector<parameter> parameters) {
        mvanimatedtestobject& object = Show(std::move(parameters));
        window_ = object.GetMultiWindow();
        return object;
    }
    // This and the next two helpers hide the base versions of the same name, so the calls inside
    // must name the base class.
    void Click(int id) const { mvanimationpagetest::Click(*window_, id); }
    std::u16string Text(int id) const { return mvanimationpagetest::Text(*window_, id); }
    HICON IconOf(int id) const { return mvanimationpagetest::IconOf(*window_, id); }
    void Choose(int index) {
        SetFocus(window_->GetDlgItem(MultiParameterIds::ParameterId));
        // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE
        // that a user's choice would cause is sent by hand. Without it the window would keep its
        // old current parameter.
        window_->SendDlgItemMessage(MultiParameterIds::ParameterId, CB_SETCURSEL, static_cast<WPARAM>(index));
        window_->SendMessage(WM_COMMAND, MAKEWPARAM(MultiParameterIds::ParameterId, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(window_->GetDlgItem(MultiParameterIds::ParameterId)));
    }
    // The current parameter animated with the mode over the range texts.
    void Animate(int modeRadio, std::vector<std::u16string> texts = {}) {
        ChooseAnimation(*window_, MultiParameterIds::AnimateId, modeRadio, std::move(texts));
    }

    mvmultiparameteranimationdialog* window_ = nullptr; // the object owns it
};

TEST_F(MultiParameterAnimationWindow, OpensWithFreshManualRecordsForEveryParameter) {
    Open({{0, 1, 0}, {0, 1, mvaxisobject::PARAMETER_ANGLE}, {0, 1, mvaxisobject::PARAMETER_WHOLE_NUMBERS}});
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(window_->GetParameterCount(), 3);
    EXPECT_TRUE(window_->IsWindowVisible());
    // A plain parameter gets the finish 10 and the step 0.1. An angle gets a full turn instead,
    // and a whole-number parameter loses the fraction of its step, which leaves 0.
    EXPECT_EQ(window_->GetSettings(0).range.finish, 10.0);
    EXPECT_EQ(window_->GetSettings(0).range.step, 0.1);
    EXPECT_EQ(window_->GetSettings(0).range.flags, mvanimationrange::DefaultFlags);
    EXPECT_EQ(window_->GetSettings(1).range.finish, mvanimationrange::FullTurn)
        << "radians, whatever the page";
    EXPECT_EQ(window_->GetSettings(1).range.step, mvanimationrange::DegreeFactor);
    EXPECT_NE(window_->GetSettings(1).range.flags & mvanimationrange::ANGLE, 0);
    EXPECT_EQ(window_->GetSettings(2).range.step, 0.0) << "0.1 truncated until the set-up gives a step";
    EXPECT_EQ(window_->GetSettings(2).range.finish, 10.0);
    EXPECT_EQ(window_->SendDlgItemMessage(MultiParameterIds::ParameterId, CB_GETCOUNT), 3);
    EXPECT_EQ(window_->SendDlgItemMessage(MultiParameterIds::ParameterId, CB_GETCURSEL), 0);
    EXPECT_EQ(Text(MultiParameterIds::ValueId), u"0");
    EXPECT_EQ(IconOf(MultiParameterIds::PlayAllId), mvtoolbuttonicons::Get(mvtoolbuttonicons::PlayAll));
    EXPECT_EQ(IconOf(MultiParameterIds::ForwardId), mvtoolbuttonicons::Get(mvtoolbuttonicons::BarTriangleUp));
}

TEST_F(MultiParameterAnimationWindow, ParametersMoveAtTheirOwnSpeeds) {
    mvanimatedtestobject& object = Open({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    const int speeds[] = {10, 5, 1};
    for (int index = 0; index < 3; ++index) {
        Choose(index);
        // With a start of 0 and a step of 1, a value equals the number of steps made. The finish
        // of 1000 is far enough away that no parameter starts over during the test.
        Animate(place::RADIO_REPEAT, {u"0", u"1000", u"1"});
        // The set-up texts carry start, finish and step only, so the speed is put straight into
        // the record.
        window_->GetSettings(index).range.speed = speeds[index];
    }
    Click(MultiParameterIds::PlayAllId);
    EXPECT_EQ(window_->GetState(), MultiParameterIds::RUNNING);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(window_->GetSettings(index).active, settings::ACTIVE);
        EXPECT_EQ(object.ValuesOf(index), std::vector<double>{0}) << "each from its start";
    }
    // All three intervals divide 600 evenly, which makes the counts exact: 600/10 = 60, 600/60 =
    // 10 and 600/100 = 6.
    mvmessagepump::RunFor(600);
    EXPECT_EQ(object.GetValue(0), 60.0) << "every 10 ms";
    EXPECT_EQ(object.GetValue(1), 10.0) << "every 60 ms";
    EXPECT_EQ(object.GetValue(2), 6.0) << "every 100 ms";
    // The loop chose parameter 2 last, so the field shows that one's value.
    EXPECT_EQ(Text(MultiParameterIds::ValueId), u"6") << "the current parameter's value follows";
}

TEST_F(MultiParameterAnimationWindow, PlayAllStartsPausesAndResumes) {
    mvanimatedtestobject& object = Open({{5, 1, 0}, {7, 1, 0}, {9, 1, 0}});
    Choose(0);
    Animate(place::RADIO_REPEAT, {u"2", u"100", u"1"});
    Choose(1);
    Animate(place::RADIO_UP_AND_DOWN, {u"3", u"100", u"1"});
    window_->GetSettings(0).range.speed = 10;
    window_->GetSettings(1).range.speed = 10;

    // Playing moves the first two parameters to the starts from their set-up, 2 and 3, and not on
    // from their present 5 and 7. The third was never set up, so it is still manual and keeps its
    // 9.
    Click(MultiParameterIds::PlayAllId);
    EXPECT_EQ(object.GetValue(0), 2.0);
    EXPECT_EQ(object.GetValue(1), 3.0);
    EXPECT_EQ(object.GetValue(2), 9.0) << "a manual parameter is left alone";
    EXPECT_EQ(IconOf(MultiParameterIds::PlayAllId), mvtoolbuttonicons::Get(mvtoolbuttonicons::Pause));
    // 50 ms at one step every 10 ms makes five steps, from 2 to 7.
    mvmessagepump::RunFor(50);
    EXPECT_EQ(object.GetValue(0), 7.0);

    Click(MultiParameterIds::PlayAllId);
    EXPECT_EQ(window_->GetState(), MultiParameterIds::PAUSED);
    EXPECT_EQ(window_->GetSettings(0).active, settings::PAUSED);
    EXPECT_EQ(window_->GetSettings(1).active, settings::PAUSED);
    mvmessagepump::RunFor(50);
    EXPECT_EQ(object.GetValue(0), 7.0) << "paused where it stood";

    // The same button now resumes, because the state is PAUSED. Beginning again would set the
    // value back to 2.
    Click(MultiParameterIds::PlayAllId);
    EXPECT_EQ(window_->GetState(), MultiParameterIds::RUNNING);
    EXPECT_EQ(object.GetValue(0), 7.0) << "resumed, not started again";
    // Three more steps, from 7 to 10.
    mvmessagepump::RunFor(30);
    EXPECT_EQ(object.GetValue(0), 10.0);

    // Stopping leaves the value where it is; the time that then passes must not move it.
    Click(MultiParameterIds::StopAllId);
    EXPECT_EQ(window_->GetState(), MultiParameterIds::STOPPED);
    EXPECT_EQ(window_->GetSettings(1).active, settings::STOPPED);
    mvmessagepump::RunFor(50);
    EXPECT_EQ(object.GetValue(0), 10.0);
}

TEST_F(MultiParameterAnimationWindow, TheCurrentParameterStartsPausesAndStopsAlone) {
    mvanimatedtestobject& object = Open({{5, 1, 0}, {0, 0.5, 0}});
    Animate(place::RADIO_REPEAT, {u"1", u"100", u"1"});
    // An automatic parameter takes its step from the set-up, so the field for the manual step is
    // disabled.
    EXPECT_FALSE(Enabled(*window_, MultiParameterIds::StepId));
    // For an automatic parameter Forward starts or pauses and Back stops. The same two buttons
    // step a manual one, as the second half of this test shows.
    Click(MultiParameterIds::ForwardId);
    EXPECT_EQ(object.GetValue(0), 1.0) << "started from its start";
    EXPECT_EQ(window_->GetState(), MultiParameterIds::RUNNING);
    EXPECT_EQ(IconOf(MultiParameterIds::ForwardId), mvtoolbuttonicons::Get(mvtoolbuttonicons::Pause));
    Click(MultiParameterIds::ForwardId);
    EXPECT_EQ(window_->GetSettings(0).active, settings::PAUSED);
    // The state of the whole window follows from its parameters: the only automatic one is paused,
    // and the manual one does not count as running.
    EXPECT_EQ(window_->GetState(), MultiParameterIds::PAUSED) << "no automatic parameter runs";
    Click(MultiParameterIds::BackId);
    EXPECT_EQ(window_->GetSettings(0).active, settings::STOPPED);
    EXPECT_EQ(window_->GetState(), MultiParameterIds::STOPPED);

    // A manual parameter steps by its own step.
    Choose(1);
    EXPECT_TRUE(Enabled(*window_, MultiParameterIds::StepId));
    EXPECT_EQ(Text(MultiParameterIds::StepId), u"0.5");
    Click(MultiParameterIds::ForwardId);
    Click(MultiParameterIds::ForwardId);
    Click(MultiParameterIds::BackId);
    // ValuesOf lists every value set, in order: 0 + 0.5, + 0.5, - 0.5. The list therefore also
    // shows that each click made exactly one step.
    EXPECT_EQ(object.ValuesOf(1), (std::vector<double>{0.5, 1.0, 0.5}));
    EXPECT_EQ(Text(MultiParameterIds::ValueId), u"0.5");
    // The step grows tenfold, from 0.5 to 5, and only for the current parameter; the first one
    // keeps its 1.
    Click(MultiParameterIds::LargerStepId);
    EXPECT_EQ(object.GetAltValue(1), 5.0);
    EXPECT_EQ(Text(MultiParameterIds::StepId), u"5");
    EXPECT_EQ(object.GetAltValue(0), 1.0);
}

TEST_F(MultiParameterAnimationWindow, AnglesSweepAFullTurnOnAPageInDegrees) {
    // The unit is set before the window opens, so its texts are in degrees from the beginning.
    page_->GetScene().grid.angleUnit = mvgrid::DEGREES;
    mvanimatedtestobject& object = Open({{0, 1, 0}, {0, 1, mvaxisobject::PARAMETER_ANGLE}});
    Choose(1);
    EXPECT_EQ(SetupTexts(*window_, MultiParameterIds::AnimateId)[place::TEXT_FINISH], u"360")
        << "texts in the page's unit";
    Animate(place::RADIO_REPEAT, {u"0", u"359", u"90"});
    // 359 degrees is 6.265732 and 90 degrees is 1.570796 in radians. The unit of the page affects
    // only what is typed and shown.
    EXPECT_NEAR(window_->GetSettings(1).range.finish, 6.265732015, 1e-9) << "kept in radians";
    EXPECT_NEAR(window_->GetSettings(1).range.step, 1.570796327, 1e-9);
    window_->GetSettings(1).range.speed = 10;
    Click(MultiParameterIds::ForwardId);
    mvmessagepump::RunFor(50);
    const std::vector<double> values = object.ValuesOf(1);
    // Setting the start gives one value and 50 ms at 10 ms a step gives five more: 0, 90, 180,
    // 270, 0 and 90 degrees. The step to 360 would pass 359, so the value returns to the start.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_NEAR(values[3], 4.712388981, 1e-9) << "270 degrees";
    EXPECT_EQ(values[4], 0.0) << "360 degrees would pass the finish";

    // The animation is stopped first, so that no later step replaces the typed value.
    Click(MultiParameterIds::BackId);
    mvanimationpagetest::Type(*window_, MultiParameterIds::ValueId, u"90");
    PressKey(VK_RETURN);
    EXPECT_NEAR(object.GetValue(1), 1.570796327, 1e-9) << "typed in degrees";
    EXPECT_EQ(Text(MultiParameterIds::ValueId), u"90");
}

TEST_F(MultiParameterAnimationWindow, KeysChooseTheParameterAndStepIt) {
    mvanimatedtestobject& object = Open({{0, 1, 0}, {0, 2, 0}, {0, 3, 0}});
    // Puts the focus inside the window, so the keys pressed next arrive there.
    SetFocus(window_->GetDlgItem(MultiParameterIds::AnimateId));
    // Three presses with three parameters: the index goes from 0 to 1 to 2 and then stays, without
    // wrapping round to the first.
    PressKey(VK_NEXT);
    PressKey(VK_NEXT);
    PressKey(VK_NEXT);
    EXPECT_EQ(window_->GetCurrentIndex(), 2) << "Page Down stays on the last";
    PressKey(VK_PRIOR);
    EXPECT_EQ(window_->GetCurrentIndex(), 1);
    PressKey(VK_UP);
    EXPECT_EQ(object.GetValue(1), 2.0);
    // The step of this parameter is 2, so two presses lead from 2 through 0 to -2.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(object.GetValue(1), -2.0);
    // Right acts as the button for a larger step: the step goes from 2 to 20 and the focus moves
    // to that button.
    PressKey(VK_RIGHT);
    EXPECT_EQ(object.GetAltValue(1), 20.0);
    EXPECT_EQ(GetFocus(), window_->GetDlgItem(MultiParameterIds::LargerStepId));
    // A typed value that does not evaluate shows the value again.
    mvanimationpagetest::Type(*window_, MultiParameterIds::ValueId, u"3*(");
    PressKey(VK_RETURN);
    EXPECT_EQ(object.GetValue(1), -2.0);
    EXPECT_EQ(Text(MultiParameterIds::ValueId), u"-2");
}

// The stored window: its records, the current parameter and the states.
std::string Record(mvmultiparameteranimationdialog& window) {
    std::stringbuf buffer(std::ios::out);
    mvmemoryoutstream os(&buffer, false);
    // A failed write is reported here, but the function still returns what was written.
    EXPECT_EQ(WriteEmbeddedObject(os, window), PS_OK);
    return buffer.str();
}

// The status goes back to the caller unchecked, because several tests expect reading to fail.
// Failures are negative.
int ReadInto(mvmultiparameteranimationdialog& window, const std::string& record) {
    std::stringbuf buffer(record, std::ios::in);
    mvmemoryinstream is(&buffer, false);
    return ReadEmbeddedObject(is, window);
}

TEST_F(MultiParameterAnimationWindow, AStoredWindowReadsBackIntoItsObjectsWindow) {
    mvanimatedtestobject& object = Open({{0, 1, 0}, {0, 1, 0}});
    Choose(1);
    Animate(place::RADIO_UP_AND_DOWN, {u"1", u"4", u"0.5"});
    // The parameter is started before the window is stored, so the record carries a running state
    // and not just defaults.
    Click(MultiParameterIds::ForwardId);
    const std::string record = Record(*window_);

    // A window without an object takes the stored count.
    mvmultiparameteranimationdialog loose{streamableInit};
    ASSERT_EQ(ReadInto(loose, record), PS_OK);
    ASSERT_EQ(loose.GetParameterCount(), 2);
    EXPECT_EQ(loose.GetCurrentIndex(), 1);
    EXPECT_EQ(loose.GetState(), MultiParameterIds::RUNNING);
    EXPECT_EQ(loose.GetSettings(1).range.start, 1.0);
    EXPECT_EQ(loose.GetSettings(1).range.step, 0.5);
    EXPECT_EQ(loose.GetSettings(1).active, settings::ACTIVE);
    EXPECT_EQ(loose.GetSettings(1).range.flags, mvanimationrange::UP_AND_DOWN | mvanimationrange::BY_STEP);

    // The object's own window, sized for two parameters, takes it; one
    // sized for one parameter refuses it.
    mvmultiparameteranimationdialog owned(&object, nullptr, nullptr);
    // Fixes the count before reading. A record must then match it: two stored parameters fit here,
    // but are refused once the window is set to one.
    owned.SetParameters(2, MultiParameterIds::Radians);
    EXPECT_EQ(ReadInto(owned, record), PS_OK);
    EXPECT_EQ(owned.GetSettings(1).range.finish, 4.0);
    owned.SetParameters(1, MultiParameterIds::Radians);
    EXPECT_EQ(ReadInto(owned, record), MV_BAD_ANIMATION_RECORD);
}

TEST_F(MultiParameterAnimationWindow, DamagedRecordsFailToRead) {
    mvmultiparameteranimationdialog window{streamableInit};
    window.SetParameters(2, MultiParameterIds::Radians);
    const std::string record = Record(window);
    // The count follows the frame (name length, 31 letters, version, body
    // length) and the mvdialog part of a window never shown (version, not visible).
    constexpr size_t CountAt = 4 + 31 + 4 + 4 + 4 + 4;
    ASSERT_EQ(record[CountAt], '\x02');
    std::string damaged = record;
    // A count beyond what the record holds.
    damaged[CountAt] = '\x7f';
    EXPECT_EQ(ReadInto(window, damaged), PS_BAD_LENGTH);
    // A current parameter beyond the stored ones.
    damaged = record;
    // The current index begins twelve bytes before the end. With two parameters only 0 and 1 are
    // valid, so 2 is the smallest index that has to be refused.
    damaged[damaged.size() - 12] = '\x02';
    mvmultiparameteranimationdialog other{streamableInit};
    EXPECT_EQ(ReadInto(other, damaged), MV_BAD_ANIMATION_RECORD);
    // Cut anywhere, the record fails without harm.
    for (size_t length = 0; length < record.size(); ++length) {
        mvmultiparameteranimationdialog cut{streamableInit};
        EXPECT_LT(ReadInto(cut, record.substr(0, length)), 0) << "cut at " << length;
    }
}

} // namespace
