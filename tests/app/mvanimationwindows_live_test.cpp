// The animation tool windows and the Construction Controller on the GTK
// display of an X server of the test's own, driven by real input (xdotool
// through the server): clicks on their buttons, their own keys, the
// "Animation Setup" dialog answered from the keyboard, and their timers
// running on the real clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "mvtestpage.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/windialog.h"
#include "support/mvanimatedtestobject.h"
#include "support/mvgraphpagetest.h"
#include "support/mvlivedesktop.h"
#include "ui/mvconstructioncontrollerdialog.h"

namespace {

class LiveToolWindows : public mvlivedesktoptest {
protected:
    // The body runs after the members are built, so the application handed to the pump already
    // exists although it is declared further down.
    LiveToolWindows() { PumpThrough(&application_); }

    void TearDown() override {
        // Pages go first, while the base fixture's desktop is still in place, because destroying
        // them also destroys real windows on it.
        pages_.clear();
        mvlivedesktoptest::TearDown();
    }

    // A 2D page on the screen with an animated object, its window shown.
    mvanimatedtestobject& AnimatedObject(std::vector<mvanimatedtestparameter> parameters) {
        auto page = std::make_unique<mvgraphpagetest::TTopLevelPage>(20, 20, 420, 320);
        EXPECT_TRUE(page->Create());
        auto* object = new mvanimatedtestobject(std::move(parameters));
        object->SetAxis(&page->GetScene().grid);
        page->GetScene().objects.GetInstance()->Append(object);
        mvstring caption;
        EXPECT_EQ(object->EditAnimation(page.get(), caption), 1);
        // The list takes over the page and keeps it until TearDown(), which is what keeps the
        // returned reference usable for the rest of the test.
        pages_.push_back(std::move(page));
        return *object;
    }

    // Fixes the locale to US English, so captions and number formats do not follow the machine's
    // settings. Being declared before the application, it is set up earlier and restored later.
    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    std::vector<std::unique_ptr<TMVantaMDIBaseChild>> pages_;
};

TEST_F(LiveToolWindows, AdjustParameterAndAnimationSetupAnswerRealInput) {
    using Id = mvparameteranimationdialog;
    // The value starts at 2.0 with a step of 0.5, so the click gives 2.5 and the Up key 3.0. Right
    // works on the alternative value, which ten steps bring to 5.0.
    mvanimatedtestobject& object = AnimatedObject({{2.0, 0.5, 0}});
    mvparameteranimationdialog& window = *object.GetWindow();
    // Keys are sent to a window found by its title, so it must be on the screen before any input
    // is sent.
    ASSERT_TRUE(WaitShown("Adjust Test"));

    ClickOn(window.GetDlgItem(Id::StepUpId));
    // Real input arrives some time after it is sent, so each check keeps the messages running
    // until its condition holds instead of testing once.
    EXPECT_TRUE(PumpUntil([&] { return object.GetValue(0) == 2.5; })) << "a click on the step-up button";
    Keys("Adjust Test", "Up");
    EXPECT_TRUE(PumpUntil([&] { return object.GetValue(0) == 3.0; })) << "Up steps up";
    Keys("Adjust Test", "Right");
    EXPECT_TRUE(PumpUntil([&] { return object.GetAltValue(0) == 5.0; })) << "Right: ten times the step";

    // Animate: from Manual, Down chooses "Automatic - Repeat" and Enter is OK.
    {
        // Set up before the click, because the dialog runs its own modal loop. The keys have to
        // come from something already waiting for a window of that title.
        mvlateranswer answer("Animation Setup", {"key --delay 100 Down Return"});
        ClickOn(window.GetDlgItem(Id::AnimateId));
        EXPECT_TRUE(PumpUntil([&] { return (window.range.flags & mvanimationrange::REPEAT) != 0; }))
            << "the set-up dialog chose Repeat";
        EXPECT_TRUE(answer.Finished()) << "the set-up dialog showed and took the keys";
    }
    EXPECT_TRUE(PumpUntil([] { return !Shown("Animation Setup"); })) << "OK closed it";

    // The step-down button now starts the animation, which the timer moves on.
    ClickOn(window.GetDlgItem(Id::StepDownId));
    EXPECT_TRUE(PumpUntil([&] { return window.running == 1 && object.GetValue(0) >= 3.0; }))
        << "running from the start, 0, by steps of 1";
    Keys("Adjust Test", "Up");
    EXPECT_TRUE(PumpUntil([&] { return window.running == 0; })) << "Up stops it";
    // Counting the adjustments also catches a move that ends on the same value. Over 400 ms of
    // real time, a timer still running would add to the count.
    const size_t moves = object.adjustments.size();
    PumpFor(std::chrono::milliseconds(400));
    EXPECT_EQ(object.adjustments.size(), moves) << "stopped";
}

TEST_F(LiveToolWindows, SeveralParametersMoveByRealClicksKeysAndTheirTimer) {
    using Id = mvmultiparameteranimationdialog;
    // The two parameters start at 0 and 5 with a step of 1, so the click takes the first to 1 and
    // the Up key takes the second to 6. The different starts show which of them moved.
    mvanimatedtestobject& object = AnimatedObject({{0.0, 1.0, 0}, {5.0, 1.0, 0}});
    mvmultiparameteranimationdialog& window = *object.GetMultiWindow();
    ASSERT_TRUE(WaitShown("Adjust Parameter"));

    ClickOn(window.GetDlgItem(Id::ForwardId));
    EXPECT_TRUE(PumpUntil([&] { return object.GetValue(0) == 1.0; })) << "a click steps the first up";
    Keys("Adjust Parameter", "Next Up");
    EXPECT_TRUE(PumpUntil([&] { return window.GetCurrentIndex() == 1 && object.GetValue(1) == 6.0; }))
        << "Page Down chooses the second, Up steps it";

    {
        // Only the second parameter, chosen by the keys above, is set to repeat. The first stays
        // manual, which is why Play All must leave it at the 1.0 from the earlier click.
        mvlateranswer answer("Animation Setup", {"key --delay 100 Down Return"});
        ClickOn(window.GetDlgItem(Id::AnimateId));
        EXPECT_TRUE(PumpUntil([&] {
            return (window.GetSettings(1).range.flags & mvanimationrange::REPEAT) != 0;
        })) << "the second repeats";
        EXPECT_TRUE(answer.Finished()) << "the set-up dialog showed and took the keys";
    }

    ClickOn(window.GetDlgItem(Id::PlayAllId));
    EXPECT_TRUE(PumpUntil([&] { return window.GetState() == Id::RUNNING && object.GetValue(1) >= 2.0; }))
        << "Play All starts the second from 0 on the 10 ms timer";
    ClickOn(window.GetDlgItem(Id::StopAllId));
    EXPECT_TRUE(PumpUntil([&] { return window.GetState() == Id::STOPPED; }));
    const size_t moves = object.adjustments.size();
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(object.adjustments.size(), moves) << "stopped";
    EXPECT_EQ(object.GetValue(0), 1.0) << "the manual first never moved";
}

TEST_F(LiveToolWindows, TheConstructionControllerStepsByRealKeysAndClicksAndStaysOnEscape) {
    using Id = mvconstructioncontrollerdialog;
    auto owned = std::make_unique<TTestPage>();
    // The reference is taken before the pointer is moved into the list. Only ownership changes
    // hands, so it stays valid.
    TTestPage& page = *owned;
    pages_.push_back(std::move(owned));
    page.SetCaption(u"Lesson 3");
    ASSERT_TRUE(page.Create());
    {
        // Changes far enough apart in time to be steps of their own.
        mvscopedmanualclock clock(1000);
        // The empty page is saved first, then one point is added each second, leaving four states
        // with 0, 1, 2 and 3 points. Back therefore goes from 3 to 2, Home to 0, Up to 1, and
        // playing ends at 3. The manual clock covers only this block, since the play timer later
        // needs real time.
        page.SaveUndoState(false);
        for (int change = 0; change < 3; ++change) {
            clock.Advance(1000);
            page.AddPoint(change, 1.0);
        }
    }
    page.SendMessage(WM_COMMAND, CmConstructionControllerId);
    mvconstructioncontrollerdialog* tool = page.ConstructionController.GetDialog();
    ASSERT_NE(tool, nullptr);
    // The title is matched as a pattern, so the square brackets are escaped to stand for
    // themselves.
    ASSERT_TRUE(WaitShown("Construction Controller - \\[Lesson 3\\]"));
    const auto points = [&] { return page.Scene.points.size(); };

    ClickOn(tool->GetDlgItem(Id::BackId));
    EXPECT_TRUE(PumpUntil([&] { return points() == 2; })) << "a click steps back";
    Keys("Construction Controller", "Home");
    EXPECT_TRUE(PumpUntil([&] { return points() == 0; })) << "Home: the first step";
    Keys("Construction Controller", "Up");
    EXPECT_TRUE(PumpUntil([&] { return points() == 1; })) << "Up steps forward";

    Keys("Construction Controller", "Escape");
    // There is no event to wait for when nothing should happen, so the test lets a fixed time pass
    // and then looks.
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(Shown("Construction Controller")) << "Escape never closes it";

    // Play runs to the newest step on the timer and shows play again.
    ClickOn(tool->GetDlgItem(Id::PlayId));
    EXPECT_TRUE(PumpUntil([&] {
        // Both conditions are needed: the last point shows that the newest step was reached, the
        // play state that the controller noticed it and stopped.
        return points() == 3 && page.ConstructionController.PlayState == mvconstructioncontroller::STOPPED;
    })) << "played to the end";
}

} // namespace
