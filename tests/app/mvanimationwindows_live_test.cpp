// The animation tool windows and the Construction Controller on the GTK
// display of an X server of the test's own, driven by real input (xdotool
// through the server): clicks on their buttons, their own keys, the
// "Animation Setup" dialog answered from the keyboard, and their timers
// running on the real clock.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "mvtestpage.h"
#include "platform/display/mvgtkdisplay.h"
#include "platform/display/xvfb_testing.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/windialog.h"
#include "support/mvanimatedtestobject.h"
#include "support/mvgraphpagetest.h"
#include "ui/mvconstructioncontrollerdialog.h"

extern char** environ;

namespace {

// Generous: a sanitized test on a busy machine.
constexpr auto Patience = std::chrono::seconds(30);

class LiveToolWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (mvxvfb::Installed()) {
            failure_ = mvxvfb::StartGtk();
        }
    }

    void SetUp() override {
        if (!mvxvfb::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        ASSERT_EQ(failure_, "");
        ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0) << "xdotool comes with scripts/setup-deps";
        previous_ = SetDisplay(std::make_unique<mvgtkdisplay>());
    }

    void TearDown() override {
        if (previous_ == nullptr) {
            return;
        }
        pages_.clear();
        Pump();
        SetDisplay(std::move(previous_));
    }

    // The application's loop: each message offered to the windows' PreProcessMsg first.
    void Pump() {
        MSG message;
        for (int guard = 0; guard < 10000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++guard) {
            if (!application_.ProcessAppMsg(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        mvmessagepump::PumpPending();
    }
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Pump();
            GetDisplay().WaitForEvents(10);
        }
        return true;
    }
    void PumpFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        PumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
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
        pages_.push_back(std::move(page));
        return *object;
    }

    // Whether the X server shows a window whose name starts with the text.
    static bool Shown(const std::string& name) {
        return !mvxdotool("search --onlyvisible --name '^" + name + "' 2>/dev/null").empty();
    }
    bool WaitShown(const std::string& name) {
        return PumpUntil([&] { return Shown(name); });
    }
    // A click of the pointer in the middle of a control, as a hand gives it.
    static void ClickOn(HWND control) {
        RECT place{};
        GetWindowRect(control, &place);
        mvxdotool("mousemove --sync " + std::to_string((place.left + place.right) / 2) + " " +
                  std::to_string((place.top + place.bottom) / 2) + " click 1");
    }
    // Keys typed into the window named so (the keyboard's focus moved there first).
    static void Keys(const std::string& window, const std::string& keys) {
        mvxdotool("search --onlyvisible --name '^" + window + "' windowfocus 2>/dev/null");
        mvxdotool("key --delay 50 " + keys);
    }

    // Types keys into a modal dialog once it shows, while the test's loop
    // runs inside it; Finished waits for that and says whether it went. A
    // dialog still showing after a minute is closed, so that a lost key
    // fails the test instead of hanging it.
    class mvlateranswer {
    public:
        mvlateranswer(const std::string& dialog, const std::string& keys) {
            const std::string line = "timeout 60 xdotool search --sync --onlyvisible --name '^" + dialog +
                                     "' windowfocus 2>/dev/null; xdotool key --delay 100 " + keys;
            const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
            posix_spawnp(&pid_, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ);
            watchdog_ = SetTimer(nullptr, 0, 60000, &CloseUnanswered);
        }
        ~mvlateranswer() {
            KillTimer(nullptr, watchdog_);
            Finished();
        }
        bool Finished() {
            int status = -1;
            if (pid_ > 0) {
                waitpid(pid_, &status, 0);
                pid_ = 0;
                ok_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            return ok_;
        }

    private:
        static void CloseUnanswered(HWND, UINT, UINT_PTR timer, DWORD) {
            KillTimer(nullptr, timer);
            ADD_FAILURE() << "the dialog was not answered";
            EndDialog(GetActiveWindow(), IDCANCEL);
        }

        pid_t pid_ = 0;
        UINT_PTR watchdog_ = 0;
        bool ok_ = false;
    };

    static inline std::string failure_;
    std::unique_ptr<mvdisplay> previous_;
    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    std::vector<std::unique_ptr<TMVantaMDIBaseChild>> pages_;
};

TEST_F(LiveToolWindows, AdjustParameterAndAnimationSetupAnswerRealInput) {
    using Id = mvparameteranimationdialog;
    mvanimatedtestobject& object = AnimatedObject({{2.0, 0.5, 0}});
    mvparameteranimationdialog& window = *object.GetWindow();
    ASSERT_TRUE(WaitShown("Adjust Test"));

    ClickOn(window.GetDlgItem(Id::StepUpId));
    EXPECT_TRUE(PumpUntil([&] { return object.GetValue(0) == 2.5; })) << "a click on the step-up button";
    Keys("Adjust Test", "Up");
    EXPECT_TRUE(PumpUntil([&] { return object.GetValue(0) == 3.0; })) << "Up steps up";
    Keys("Adjust Test", "Right");
    EXPECT_TRUE(PumpUntil([&] { return object.GetAltValue(0) == 5.0; })) << "Right: ten times the step";

    // Animate: from Manual, Down chooses "Automatic - Repeat" and Enter is OK.
    {
        mvlateranswer answer("Animation Setup", "Down Return");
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
    const size_t moves = object.adjustments.size();
    PumpFor(std::chrono::milliseconds(400));
    EXPECT_EQ(object.adjustments.size(), moves) << "stopped";
}

TEST_F(LiveToolWindows, SeveralParametersMoveByRealClicksKeysAndTheirTimer) {
    using Id = mvmultiparameteranimationdialog;
    mvanimatedtestobject& object = AnimatedObject({{0.0, 1.0, 0}, {5.0, 1.0, 0}});
    mvmultiparameteranimationdialog& window = *object.GetMultiWindow();
    ASSERT_TRUE(WaitShown("Adjust Parameter"));

    ClickOn(window.GetDlgItem(Id::ForwardId));
    EXPECT_TRUE(PumpUntil([&] { return object.GetValue(0) == 1.0; })) << "a click steps the first up";
    Keys("Adjust Parameter", "Next Up");
    EXPECT_TRUE(PumpUntil([&] { return window.GetCurrentIndex() == 1 && object.GetValue(1) == 6.0; }))
        << "Page Down chooses the second, Up steps it";

    {
        mvlateranswer answer("Animation Setup", "Down Return");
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
    TTestPage& page = *owned;
    pages_.push_back(std::move(owned));
    page.SetCaption(u"Lesson 3");
    ASSERT_TRUE(page.Create());
    {
        // Changes far enough apart in time to be steps of their own.
        mvscopedmanualclock clock(1000);
        page.SaveUndoState(false);
        for (int change = 0; change < 3; ++change) {
            clock.Advance(1000);
            page.AddPoint(change, 1.0);
        }
    }
    page.SendMessage(WM_COMMAND, TMVantaMDIBaseChild::CmConstructionControllerId);
    mvconstructioncontrollerdialog* tool = page.ConstructionController.GetDialog();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(WaitShown("Construction Controller - \\[Lesson 3\\]"));
    const auto points = [&] { return page.Scene.points.size(); };

    ClickOn(tool->GetDlgItem(Id::BackId));
    EXPECT_TRUE(PumpUntil([&] { return points() == 2; })) << "a click steps back";
    Keys("Construction Controller", "Home");
    EXPECT_TRUE(PumpUntil([&] { return points() == 0; })) << "Home: the first step";
    Keys("Construction Controller", "Up");
    EXPECT_TRUE(PumpUntil([&] { return points() == 1; })) << "Up steps forward";

    Keys("Construction Controller", "Escape");
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(Shown("Construction Controller")) << "Escape never closes it";

    // Play runs to the newest step on the timer and shows play again.
    ClickOn(tool->GetDlgItem(Id::PlayId));
    EXPECT_TRUE(PumpUntil([&] {
        return points() == 3 && page.ConstructionController.PlayState == mvconstructioncontroller::STOPPED;
    })) << "played to the end";
}

} // namespace
