// The constant controller over the constants of a page's equations: one
// controlled constant per letter, stepping and animating every constant of
// the letter, the page messages of each step, the options of a letter and
// the records.
#include "expressions/mvconstantcontroller.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvcontrolledconstant.h"
#include "platform/owl/TWindow.h"
#include "platform/win/mvmessagepump.h"

namespace {

// A page window that notes every constant change it hears of.
class mvtestpage : public TWindow {
public:
    // The page has no parent, so its style is WS_POPUP: Windows refuses to create a WS_CHILD
    // window without one. The caption matters too, because the tool window builds its title from
    // it and gives "Constant Controller - [Graph 1]".
    mvtestpage() : TWindow(static_cast<TWindow*>(nullptr), u"Graph 1") {
        Attr.Style = WS_POPUP;
        Attr.W = 200;
        Attr.H = 100;
    }
    // One message as heard: the letter that changed and the lParam that tells the kind of change,
    // which is AnimationTick for a step of a running letter.
    struct change {
        std::u16string letter;
        LPARAM lParam;
    };
    std::vector<change> changes;

protected:
    // The wParam carries a pointer to the sender's string. The text is copied at once, so that the
    // tests can still compare it long after the message has returned.
    LRESULT EvConstantChanged(WPARAM wParam, LPARAM lParam) {
        changes.push_back({std::u16string(reinterpret_cast<const mvstring*>(wParam)->View()), lParam});
        return 0;
    }
    DECLARE_RESPONSE_TABLE(mvtestpage);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(mvtestpage, TWindow)
    EV_MESSAGE(mvcontrolledconstant::ConstantChangedMessage, EvConstantChanged),
END_RESPONSE_TABLE;
// clang-format on

// Equations of one page, each with its constant list, and the page's gathering of all their constants.
class ConstantController : public ::testing::Test {
protected:
    // The returned reference points into a vector, so it holds only while the vector does not grow
    // past its reserved room. A letter met for the first time gets the value 1, from which the
    // sums in the tests below start.
    mvconstantlist& AddEquation(const char16_t* text) {
        equations_.emplace_back();
        equations_.back().UpdateFromText(mvstring(text), mvstring(), true);
        return equations_.back();
    }

    // Does what a page does after its equations change: it gathers their constants in one list and
    // lets the controller file them by letter. The list is a local that goes when this returns,
    // while the constants stay with their equations. A test that adds or removes an equation has
    // to call this again before the letters show it.
    void Refresh(mvconstantcontroller& controller) {
        mvconstantlist page;
        for (const mvconstantlist& equation : equations_) {
            page.AppendAll(equation);
        }
        controller.Rebuild(page);
    }

    // Joins the letter names in the controller's order, so that one comparison checks which
    // letters there are, how many and in what order.
    std::u16string Letters(mvconstantcontroller& controller) {
        std::u16string letters;
        for (int32_t i = 0; i < controller.GetControlledConstants().GetInstance()->GetCount(); ++i) {
            letters += controller.GetConstantName(i).View();
        }
        return letters;
    }

    std::vector<mvconstantlist> equations_ = std::vector<mvconstantlist>();

    // Room for eight equations up front keeps the references returned by AddEquation valid. A
    // ninth would move the vector's elements and leave those references dangling.
    void SetUp() override { equations_.reserve(8); }
};

// The letter a stands in both equations and b in one, so three constants make two letters: a holds
// 2 constants and b holds 1.
TEST_F(ConstantController, ALetterSharedByTwoEquationsIsOneParameter) {
    mvconstantlist& linear = AddEquation(u"y=a*x+b");
    mvconstantlist& square = AddEquation(u"y=a*x^2");
    mvconstantcontroller controller;
    Refresh(controller);
    EXPECT_EQ(Letters(controller), u"ab");
    mvcontrolledconstant* a = controller.FindByName(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetInstance()->GetCount(), 2);
    EXPECT_EQ(controller.FindByName(mvstring(u"b"))->GetInstance()->GetCount(), 1);

    // One step forward by 0.5 takes both constants from 1 to 1.5. The equations' own constants are
    // read, which shows that the letter works on them and not on copies.
    a->Step(mvconstant::STEP_FORWARD, 0.5);
    EXPECT_EQ(linear.Find(mvstring(u"a"))->value, 1.5);
    EXPECT_EQ(square.Find(mvstring(u"a"))->value, 1.5);
    EXPECT_EQ(linear.Find(mvstring(u"b"))->value, 1.0) << "other letters stay";

    // The same constants are filed a second time. The letter object has to stay the same one, as
    // callers hold pointers to it, and its count has to stay 2 rather than grow to 4.
    Refresh(controller);
    EXPECT_EQ(controller.FindByName(mvstring(u"a")), a) << "a refresh keeps the letters";
    EXPECT_EQ(a->GetInstance()->GetCount(), 2) << "and files no constant twice";
    // There are two letters, so index 5 is out of range. It is answered with an empty name and the
    // mode -1, not with a failure.
    EXPECT_EQ(controller.GetConstantName(5), mvstring());
    EXPECT_EQ(controller.GetConstantMode(5), -1);
}

// A letter steps once in 11 - speed ticks. At speed 5 that is 11 - 5 = 6 ticks, at speed 10 it is
// 1.
TEST_F(ConstantController, ARunningLetterStepsEveryElevenMinusSpeedTicksAndTellsThePage) {
    mvconstantlist& linear = AddEquation(u"y=a*x");
    mvconstantlist& square = AddEquation(u"y=a*x^2");
    mvconstantcontroller controller;
    Refresh(controller);
    mvcontrolledconstant* a = controller.FindByName(mvstring(u"a"));
    a->SetFamilyRange(0, 10, 1);
    a->SetAnimationMode(mvconstant::ANIMATION_REPEAT);
    // The reset moves the letter to the start of its range, 0. From its first value of 1, the
    // three steps below would end at 4 instead of 3.
    a->Step(mvconstant::STEP_RESET, 0);
    mvtestpage page;

    // A tick on a stopped letter must not count towards the next step either. If it did, the first
    // step in the loop would come at tick 5 and not at tick 6.
    a->Tick(&page);
    EXPECT_TRUE(page.changes.empty()) << "a stopped letter does not move";
    a->state = mvcontrolledconstant::RUNNING;
    std::vector<int> stepsAt;
    for (int tick = 1; tick <= 18; ++tick) {
        // The count of messages before and after the tick shows whether this tick made a step, as
        // the page hears one message for each step here.
        const size_t before = page.changes.size();
        a->Tick(&page);
        if (page.changes.size() != before) {
            stepsAt.push_back(tick);
        }
    }
    EXPECT_EQ(stepsAt, (std::vector<int>{6, 12, 18})) << "speed 5: every sixth 10 ms tick";
    ASSERT_EQ(page.changes.size(), 3u);
    EXPECT_EQ(page.changes[0].letter, u"a");
    EXPECT_EQ(page.changes[0].lParam, mvcontrolledconstant::AnimationTick);
    // Three steps of 1 from 0 give 3, in both equations alike.
    EXPECT_EQ(linear.Find(mvstring(u"a"))->value, square.Find(mvstring(u"a"))->value);
    EXPECT_EQ(linear.Find(mvstring(u"a"))->value, 3.0);

    // The four further steps take the value from 3 to 7, which is still inside the range of 0 to
    // 10, so the repeat does not come into play.
    a->speed = 10;
    page.changes.clear();
    for (int tick = 0; tick < 4; ++tick) {
        a->Tick(&page);
    }
    EXPECT_EQ(page.changes.size(), 4u) << "speed 10: every tick";
    a->state = mvcontrolledconstant::PAUSED;
    a->Tick(&page);
    EXPECT_EQ(page.changes.size(), 4u);
}

// With plotting mode 1 a single step sends two messages, where the test above got one.
TEST_F(ConstantController, InPlottingModeOneThePageHearsBeforeAndAfterEachStep) {
    AddEquation(u"y=a*x");
    mvconstantcontroller controller;
    Refresh(controller);
    mvcontrolledconstant* a = controller.FindByName(mvstring(u"a"));
    a->state = mvcontrolledconstant::RUNNING;
    // Speed 10 makes each tick a step, so one call to Tick is enough to see the messages.
    a->speed = 10;
    mvtestpage page;
    // The reader is shared by all letters and outlives the test, so the previous one is kept and
    // put back right after the tick. Otherwise later tests would run in mode 1 and count twice the
    // messages.
    auto previous = mvcontrolledconstant::SetPlottingModeReader([] { return 1; });
    a->Tick(&page);
    mvcontrolledconstant::SetPlottingModeReader(previous);
    EXPECT_EQ(page.changes.size(), 2u);
    a->Tick(nullptr);
    // Two ticks of the default step 0.1 from 1 give 1.2. The second had no page to tell. The
    // comparison allows for rounding, as 0.1 has no exact binary form.
    EXPECT_DOUBLE_EQ(a->GetValue(), 1.2) << "without a page the letter still steps";
}

// The constants of a letter can disagree when they come from different equations. The one with the
// latest changeTime decides, and Recalculate gives its value to the others.
TEST_F(ConstantController, TheLatestChangedConstantGivesTheLettersValue) {
    mvconstantlist& first = AddEquation(u"y=a*x");
    mvconstantlist& second = AddEquation(u"y=a+x");
    first.Find(mvstring(u"a"))->value = 2;
    second.Find(mvstring(u"a"))->value = 3;
    mvconstantcontroller controller;
    Refresh(controller);
    mvcontrolledconstant* a = controller.FindByName(mvstring(u"a"));
    EXPECT_EQ(a->GetValue(), 2.0) << "with no stamps the first constant's";
    second.Find(mvstring(u"a"))->changeTime = 100;
    // Read as unsigned, -5 is close to the largest number and so later than 100. A signed
    // comparison would choose the second constant and its 3.
    first.Find(mvstring(u"a"))->changeTime = -5; // after the tick count wrapped: later, as unsigned
    // The first constant wins with its 2, so the second goes from 3 to 2. Both are checked, as the
    // winner must keep its value.
    controller.Recalculate();
    EXPECT_EQ(second.Find(mvstring(u"a"))->value, 2.0);
    EXPECT_EQ(first.Find(mvstring(u"a"))->value, 2.0);

    // A letter that holds no constants still has to answer each question, with fixed values
    // instead of reading a first constant that is not there.
    mvcontrolledconstant empty;
    EXPECT_EQ(empty.GetValue(), 0.0);
    EXPECT_EQ(empty.GetFamilyMode(), 399);
    EXPECT_EQ(empty.GetAnimationMode(), -1);
    EXPECT_EQ(empty.GetName(), mvstring());
}

// The second equation takes b away with it, while a lives on through the first. The letter a must
// then keep its identity and settings but let go of the constant that left.
TEST_F(ConstantController, LettersLeaveWithTheirLastEquationAndDepartedConstantsAreDropped) {
    AddEquation(u"y=a*x");
    AddEquation(u"y=a*x^2+b");
    mvconstantcontroller controller;
    Refresh(controller);
    mvcontrolledconstant* a = controller.FindByName(mvstring(u"a"));
    a->speed = 8;
    // The range is set while both equations are there, so it reaches both constants. The check of
    // the maximum below shows that the one left behind still has it.
    a->SetFamilyRange(-3, 3, 0.5);
    mvconstant* departing = equations_[1].Find(mvstring(u"a"));
    // The late stamp and the value 9 would make this constant decide the letter's value if it were
    // still held. The 1 expected below can therefore come only from the remaining equation.
    departing->changeTime = 50;
    departing->value = 9;
    departing->AddReference(); // the test still reads it after its equation goes
    equations_.pop_back();

    Refresh(controller);
    EXPECT_EQ(Letters(controller), u"a");
    ASSERT_EQ(controller.FindByName(mvstring(u"a")), a);
    EXPECT_EQ(a->speed, 8);
    EXPECT_EQ(a->GetInstance()->GetCount(), 1);
    EXPECT_FALSE(a->Holds(departing));
    EXPECT_EQ(a->GetValue(), 1.0) << "a constant of a departed equation gives no value";
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    equations_[0].Find(mvstring(u"a"))->GetFamilyRange(&minimum, &maximum, &step);
    EXPECT_EQ(maximum, 3.0);
    // This gives back the reference taken above. The count alone does not free the constant here,
    // so the test, as its last holder, deletes it.
    departing->ReleaseReference();
    delete departing;
}

// On a refresh the first constant's settings go to the letter's other constants: animation mode,
// range and step. The range of 1 to 2 by 0.25 has (2 - 1) / 0.25 + 1 = 5 values, counting both
// ends.
TEST_F(ConstantController, RefreshingSynchronisesTheSettingsOfALetter) {
    mvconstantlist& first = AddEquation(u"y=a*x");
    mvconstantlist& second = AddEquation(u"y=a+x");
    first.Find(mvstring(u"a"))->SetAnimationMode(mvconstant::ANIMATION_UP_AND_DOWN);
    first.Find(mvstring(u"a"))->familyMode = mvconstant::FAMILY_RANGE_BY_STEP;
    first.Find(mvstring(u"a"))->SetFamilyRange(1, 2, 0.25);
    mvconstantcontroller controller;
    // The mode word has to be set before the refresh, because the letters take it over when they
    // are built. It makes their step 1 in place of the usual 0.1.
    controller.modeWord = mvcontrolledconstant::StandardLevelMode;
    Refresh(controller);
    const mvconstant& other = *second.Find(mvstring(u"a"));
    EXPECT_EQ(other.animationMode, mvconstant::ANIMATION_UP_AND_DOWN);
    EXPECT_EQ(other.step, 0.25);
    EXPECT_EQ(other.GetFamilyCount(), 5);
    const mvcontrolledconstant* a = controller.FindByName(mvstring(u"a"));
    EXPECT_EQ(a->stepAmount, 1.0) << "the standard level steps by whole numbers";
    EXPECT_EQ(a->optionFlags, mvcontrolledconstant::StandardLevelMode);
}

// The options dialog answered by a test: it edits the record and presses OK.
class OptionsDialog : public ConstantController {
protected:
    // Answers the options dialog without showing it. The runner first copies the record to shown,
    // so that a test can see what the dialog was offered, then applies the edit and returns the
    // result as the pressed button. The lambda refers to this call's locals, so the previous
    // runner must be back before the function returns.
    int Run(mvcontrolledconstant& letter, std::function<void(mvccfamilysetuptransfer&)> edit,
            int result = 1) {
        auto previous = mvcontrolledconstant::SetOptionsDialogRunner(
            [&](TWindow*, const mvstring&, int32_t, mvccfamilysetuptransfer& record) {
                shown = record;
                edit(record);
                return result;
            });
        mvstring caption;
        const int answer = letter.Edit(nullptr, caption);
        mvcontrolledconstant::SetOptionsDialogRunner(previous);
        return answer;
    }

    // Sets the record's radio buttons as a user would leave them. The first three choose the form
    // of the range: 0 by step, 1 by count, and -1 leaves them all off. The animation modes start
    // at index 3, so mode 0, manual, is radios[3]. All are cleared first, so that a choice from
    // the shown record does not remain beside the new one.
    static void Choose(mvccfamilysetuptransfer& record, int form, int animation) {
        for (uint16_t& radio : record.radios) {
            radio = 0;
        }
        if (form >= 0) {
            record.radios[form] = 1;
        }
        record.radios[3 + animation] = 1;
    }

    mvcontrolledconstant* Letter() {
        AddEquation(u"y=a*x");
        Refresh(controller_);
        return controller_.FindByName(mvstring(u"a"));
    }

    // Reads the step that was stored in the letter's first constant, not the text in the record.
    // The letter must hold at least one constant.
    static double StepOf(const mvcontrolledconstant& letter) {
        double minimum = 0;
        double maximum = 0;
        double step = 0;
        static_cast<const mvconstant*>(letter.GetInstance()->GetAt(0))
            ->GetFamilyRange(&minimum, &maximum, &step);
        return step;
    }

    // As a member of the derived fixture, the controller is destroyed before the base's equations,
    // so its letters go before the constants they were built from.
    mvconstantcontroller controller_;
    mvccfamilysetuptransfer shown;
};

// The range of 0 to 10 by 2 is offered in both forms: the step 2 in texts[2] and the number of
// steps, 10 / 2 = 5, in texts[5]. The result 2 stands for Cancel, so the edited record is not
// applied.
TEST_F(OptionsDialog, TheRecordShowsTheFirstConstantsSettings) {
    mvcontrolledconstant* a = Letter();
    a->SetFamilyRange(0, 10, 2);
    a->SetFamilyMode(mvconstant::FAMILY_RANGE_BY_COUNT);
    EXPECT_EQ(Run(
                  *a, [](mvccfamilysetuptransfer&) {}, 2),
              2);
    EXPECT_EQ(shown.texts[2].View(), u"2");
    EXPECT_EQ(shown.texts[5].View(), u"5") << "the number of steps";
    EXPECT_EQ(shown.radios[1], 1);
    EXPECT_EQ(shown.radios[3], 1) << "manual";
    EXPECT_EQ(shown.speed.HighValue, 10);
    EXPECT_EQ(shown.speed.Position, 5);
    EXPECT_EQ(a->GetFamilyMode(), mvconstant::FAMILY_RANGE_BY_COUNT) << "cancel changes nothing";
}

// The range runs down from 10 to 0 but the typed step is 1. The sign is turned to -1, since steps
// of +1 from 10 would lead away from 0.
TEST_F(OptionsDialog, TheStepFollowsTheRangesDirection) {
    mvcontrolledconstant* a = Letter();
    ASSERT_EQ(Run(*a,
                  [](mvccfamilysetuptransfer& record) {
                      Choose(record, 0, 0);
                      record.texts[0] = mvequationstring(u"10");
                      record.texts[1] = mvequationstring(u"0");
                      record.texts[2] = mvequationstring(u"1");
                      record.speed.Position = 9;
                  }),
              1);
    EXPECT_EQ(StepOf(*a), -1.0);
    EXPECT_EQ(a->GetFamilyMode(), mvconstant::FAMILY_RANGE_BY_STEP);
    EXPECT_EQ(a->speed, 9);
}

// In the form by count, texts 3 to 5 hold the start, the end and the number of steps. The step
// follows as (10 - 0) / 4 = 2.5.
TEST_F(OptionsDialog, ANumberOfStepsGivesTheStep) {
    mvcontrolledconstant* a = Letter();
    Run(*a, [](mvccfamilysetuptransfer& record) {
        Choose(record, 1, 0);
        record.texts[3] = mvequationstring(u"0");
        record.texts[4] = mvequationstring(u"10");
        record.texts[5] = mvequationstring(u"4");
    });
    EXPECT_EQ(StepOf(*a), 2.5);
    EXPECT_EQ(a->GetFamilyMode(), mvconstant::FAMILY_RANGE_BY_COUNT);
}

// Each text is judged by itself: 1/0 has no value and 2+ is incomplete, so the start stays 0 and
// the end 10. The 0 does evaluate but is refused as a step, because it would never get from one
// end to the other.
TEST_F(OptionsDialog, ATextThatFailsToEvaluateLeavesItsNumber) {
    mvcontrolledconstant* a = Letter();
    a->SetFamilyRange(0, 10, 1);
    Run(*a, [](mvccfamilysetuptransfer& record) {
        Choose(record, 0, 0);
        record.texts[0] = mvequationstring(u"1/0");
        record.texts[1] = mvequationstring(u"2+");
        record.texts[2] = mvequationstring(u"0");
    });
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    static_cast<const mvconstant*>(a->GetInstance()->GetAt(0))->GetFamilyRange(&minimum, &maximum, &step);
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, 10.0);
    EXPECT_EQ(step, 1.0) << "a step of 0 leaves the old step";
}

TEST_F(OptionsDialog, OnlyOneLetterIsPlottedAsAFamily) {
    AddEquation(u"y=a*x+b");
    Refresh(controller_);
    controller_.FindByName(mvstring(u"b"))->SetAnimationMode(mvconstant::ANIMATION_FAMILY_PLOT);
    // EditSelectedConstant works on the current letter, so this selects a, the first one. The
    // choice of family plot for a must then turn b back to manual.
    controller_.GetControlledConstants().MoveTo(0);
    auto previous = mvcontrolledconstant::SetOptionsDialogRunner(
        [](TWindow*, const mvstring&, int32_t, mvccfamilysetuptransfer& record) {
            Choose(record, -1, mvconstant::ANIMATION_FAMILY_PLOT);
            return 1;
        });
    mvstring caption;
    EXPECT_EQ(controller_.EditSelectedConstant(nullptr, caption), 1);
    mvcontrolledconstant::SetOptionsDialogRunner(previous);
    EXPECT_EQ(controller_.GetConstantMode(0), mvconstant::ANIMATION_FAMILY_PLOT);
    EXPECT_EQ(controller_.GetConstantMode(1), mvconstant::ANIMATION_MANUAL);
}

// A stand-in for the Constant Controller tool window, a child object of the page.
class mvtestview : public mvconstantcontrollerview {
public:
    // The window is a child object of the page but has the popup style, so it is a window of its
    // own with a title. The view deletes it, and the test leaves the view itself to the
    // controller.
    explicit mvtestview(TWindow* page) : window(new TWindow(page, u"")) { window->Attr.Style = WS_POPUP; }
    ~mvtestview() override { delete window; }
    TWindow* GetWindow() override { return window; }
    void UpdateControls() override { ++updates; }
    TWindow* window;
    int updates = 0;
};

TEST_F(ConstantController, EditShowsTheToolWindowWithTheSelectedLetter) {
    AddEquation(u"y=a*x+b");
    // The page outlives its controller, as it owns it.
    mvtestpage page;
    ASSERT_TRUE(page.Create());
    mvconstantcontroller controller;
    Refresh(controller);
    controller.FindByName(mvstring(u"a"))->SetValue(2.5);
    mvstring caption;
    // Without a builder Edit has nothing to show and returns 0. The installed builder comes back
    // from the call and is restored before the next part.
    const auto installed = mvconstantcontroller::SetViewBuilder(nullptr);
    EXPECT_EQ(controller.Edit(&page, caption), 0) << "no tool window can be made";
    mvconstantcontroller::SetViewBuilder(installed);

    mvtestview* made = nullptr;
    auto previous = mvconstantcontroller::SetViewBuilder(
        [&made](TWindow* parent, mvconstantcontroller&, mvparametercombotransfer&) {
            return made = new mvtestview(parent);
        });
    EXPECT_EQ(controller.Edit(&page, caption), 1);
    mvconstantcontroller::SetViewBuilder(previous);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->window->IsWindowVisible());
    std::u16string title(64, u'\0');
    // GetWindowText returns the number of characters without the closing null, so the resize cuts
    // the buffer to the title alone.
    title.resize(static_cast<size_t>(made->window->GetWindowText(title.data(), 64)));
    EXPECT_EQ(title, u"Constant Controller - [Graph 1]");
    // The record feeds the window's controls: the letters in order, the first one selected, and
    // its value and step as text.
    const mvparametercombotransfer& record = controller.GetTransferRecord();
    EXPECT_EQ(record.letters.GetStrings(), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(record.letters.GetSelIndex(), 0);
    EXPECT_EQ(record.valueText.View(), u"2.5");
    EXPECT_EQ(record.stepText.View(), u"0.1");
    // Recalculate tells the open view to refresh itself. The count of exactly 1 also shows that
    // the Edit before it did not.
    controller.Recalculate();
    EXPECT_EQ(made->updates, 1);
    EXPECT_EQ(controller.Edit(&page, caption), 1) << "a second Edit reuses the window";
}

// Writes a controller and reads it into a fresh one. The inner block ends the writer's life first,
// so nothing the reader shows can come from it. Values that differ from the defaults are chosen,
// such as speed 7 and step 0.25, so that a field left unread would be noticed.
TEST_F(ConstantController, RecordsKeepTheLettersAndTheirConstants) {
    std::stringbuf buffer;
    {
        AddEquation(u"y=a*x+b");
        mvconstantcontroller controller;
        Refresh(controller);
        controller.state = 2;
        mvcontrolledconstant* b = controller.FindByName(mvstring(u"b"));
        b->speed = 7;
        b->stepAmount = 0.25;
        b->state = mvcontrolledconstant::PAUSED;
        b->SetValue(4);
        controller.GetControlledConstants().GetInstance()->MoveTo(0);
        // The flag says whether the stream owns its buffer: false here, as the buffer is a local
        // that is read again below, and true for the one made with new.
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(WriteEmbeddedObject(os, controller), PS_OK);
    }
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    mvconstantcontroller read(streamableInit);
    ASSERT_EQ(ReadEmbeddedObject(is, read), PS_OK);
    EXPECT_EQ(read.state, 2);
    EXPECT_EQ(Letters(read), u"ab");
    const mvcontrolledconstant* b = read.FindByName(mvstring(u"b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->speed, 7);
    EXPECT_EQ(b->stepAmount, 0.25);
    EXPECT_EQ(b->state, mvcontrolledconstant::PAUSED);
    // No equations are given to the reader, so the 4 must come from the constants stored with the
    // letter.
    EXPECT_EQ(b->GetValue(), 4.0);
    EXPECT_EQ(b->tickCounter, 0);
    EXPECT_EQ(read.GetView(), nullptr) << "a loaded page does not reopen the tool window";
    EXPECT_EQ(read.GetControlledConstants().GetCurrentIndex(), 0)
        << "the current letter, so that it saves the same";
}

TEST_F(ConstantController, ARecordOfAnotherVersionReadsNothing) {
    std::stringbuf buffer;
    mvmemoryinstream is(new std::stringbuf(std::string(64, '\0')), true);
    mvconstantcontroller read;
    // The version is passed to Read as an argument, here 2. Both kinds of record must refuse it
    // with an error code and not try to make sense of the bytes.
    EXPECT_EQ(mvconstantcontroller::Streamer(&read).Read(is, 2), PS_UNKNOWN_VERSION);
    mvcontrolledconstant letter;
    EXPECT_EQ(mvcontrolledconstant::Streamer(&letter).Read(is, 2), PS_UNKNOWN_VERSION);
}

} // namespace
