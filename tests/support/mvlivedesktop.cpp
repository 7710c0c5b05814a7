#include "support/mvlivedesktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/commandbars/mvcommandbarpopup.h"
#include "platform/display/mvgtkdisplay.h"
#include "platform/display/xvfb_testing.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "support/mvapplicationpump.h"

namespace {

// A text as one argument of a shell line.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::u16string TextOf(HWND window) {
    const int length = window != nullptr ? GetWindowTextLengthW(window) : 0;
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(window != nullptr ? static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)) : 0);
    return text;
}

std::string FocusWindow(const std::string& window) {
    return "search --onlyvisible --name " + Quoted("^" + window) + " windowfocus 2>/dev/null";
}

// An act not shown by then is taken again; steps not done by the deadline fail.
constexpr auto RetryAfter = std::chrono::seconds(5);
constexpr auto HandPatience = mvxvfb::Patience;

} // namespace

extern char** environ;

// Answers in a process of their own

mvlateranswer::mvlateranswer(const std::string& window, const std::vector<std::string>& commands) {
    const auto patience = std::chrono::duration_cast<std::chrono::seconds>(mvxvfb::Patience).count();
    std::string line = "timeout " + std::to_string(patience) +
                       " xdotool search --sync --onlyvisible --name " + Quoted("^" + window) +
                       " windowfocus 2>/dev/null";
    for (const std::string& command : commands) {
        line += " && sleep 0.2 && xdotool " + command;
    }
    const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
    if (posix_spawnp(&pid_, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
        pid_ = 0;
    }
    watchdog_ = SetTimer(nullptr, 0, static_cast<UINT>(std::chrono::milliseconds(mvxvfb::Patience).count()),
                         &CloseUnanswered);
}

mvlateranswer::~mvlateranswer() {
    KillTimer(nullptr, watchdog_);
    Finished();
}

void mvlateranswer::CloseUnanswered(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    ADD_FAILURE() << "the window was not answered";
    EndDialog(GetActiveWindow(), IDCANCEL);
}

bool mvlateranswer::Finished() {
    if (pid_ > 0) {
        int status = -1;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        ok_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok_;
}

// The fixture

void mvlivedesktoptest::SetUpTestSuite() {
    if (mvxvfb::Installed()) {
        failure_ = mvxvfb::StartGtk();
    }
}

void mvlivedesktoptest::SetUp() {
    if (!mvxvfb::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    ASSERT_EQ(failure_, "");
    ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0) << "xdotool comes with scripts/setup-deps";
    previous_ = SetDisplay(std::make_unique<mvgtkdisplay>());
}

void mvlivedesktoptest::TearDown() {
    if (previous_ == nullptr) {
        return;
    }
    Pump();
    SetDisplay(std::move(previous_));
}

void mvlivedesktoptest::Pump() {
    if (application_ != nullptr) {
        PumpApplication(*application_);
    } else {
        mvmessagepump::PumpPending();
    }
}

bool mvlivedesktoptest::PumpUntil(const std::function<bool()>& done) {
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

void mvlivedesktoptest::PumpFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    PumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

bool mvlivedesktoptest::Shown(const std::string& name) {
    return !mvxdotool("search --onlyvisible --name " + Quoted("^" + name) + " 2>/dev/null").empty();
}

bool mvlivedesktoptest::WaitShown(const std::string& name) {
    return PumpUntil([&] { return Shown(name); });
}

void mvlivedesktoptest::ClickOn(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    ClickAt(window, {client.right / 2, client.bottom / 2});
}

void mvlivedesktoptest::ClickAt(HWND window, POINT client) {
    ClientToScreen(window, &client);
    mvxdotool("mousemove --sync " + std::to_string(client.x) + " " + std::to_string(client.y) + " click 1");
}

void mvlivedesktoptest::Keys(const std::string& window, const std::string& keys) {
    mvxdotool(FocusWindow(window) + " key --delay 50 " + keys);
}

void mvlivedesktoptest::Type(const std::string& window, const std::string& text) {
    mvxdotool(FocusWindow(window) + " type --delay 50 " + Quoted(text));
}

// The hand in a modal loop

mvlivehand::mvlivehand(std::vector<mvstep> steps)
    : steps_(std::move(steps)), deadline_(std::chrono::steady_clock::now() + HandPatience) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 100, &Tick);
}

mvlivehand::~mvlivehand() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
}

void mvlivehand::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current_ != nullptr && !current_->running_) {
        current_->running_ = true;
        current_->Run();
        current_->running_ = false;
    }
}

void mvlivehand::Run() {
    const auto now = std::chrono::steady_clock::now();
    if (now > deadline_) {
        if (!Finished() && next_ < steps_.size()) {
            ADD_FAILURE() << "the hand's step \"" << steps_[next_].what
                          << "\" did not happen; the active window: \""
                          << Utf16ToUtf8(TextOf(GetActiveWindow())) << "\"";
            next_ = steps_.size() + 1; // failed: no more steps
        }
        // A popup left open runs a loop of its own: it closes first.
        mvcommandbarpopup::CloseAll();
        HWND dialog = IsWindow(lastDialog_) ? lastDialog_ : GetActiveWindow();
        if (now - cancelledAt_ > RetryAfter && dialog != nullptr) {
            cancelledAt_ = now;
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }
        return;
    }
    if (next_ >= steps_.size()) {
        return;
    }
    mvstep& step = steps_[next_];
    if (acted_ && step.done()) {
        ++next_;
        acted_ = false;
        return;
    }
    if ((!acted_ || now - actedAt_ > RetryAfter) && step.act()) {
        acted_ = true;
        actedAt_ = now;
    }
}

HWND mvlivehand::ActiveDialog(const std::u16string& caption) {
    HWND active = GetActiveWindow();
    if (active == nullptr || !IsWindowVisible(active)) {
        return nullptr;
    }
    if (TextOf(active).rfind(caption, 0) != 0) {
        return nullptr;
    }
    lastDialog_ = active;
    return active;
}

mvlivehand::mvstep mvlivehand::Click(std::string what, std::function<HWND()> control,
                                     std::function<bool()> done) {
    return {std::move(what),
            [control] {
                HWND window = control();
                if (window == nullptr || !IsWindowVisible(window)) {
                    return false;
                }
                mvlivedesktoptest::ClickOn(window);
                return true;
            },
            std::move(done)};
}

std::vector<mvlivehand::mvstep> mvlivehand::TypeInto(const std::string& dialog, std::function<HWND()> field,
                                                     const std::string& text, std::function<bool()> done) {
    std::vector<mvstep> steps;
    steps.push_back(Click("a click into the field for " + text, field,
                          [field] { return field() != nullptr && GetFocus() == field(); }));
    steps.push_back({"typing " + text,
                     [dialog, text] {
                         mvlivedesktoptest::Keys(dialog, "End shift+Home");
                         mvlivedesktoptest::Type(dialog, text);
                         return true;
                     },
                     std::move(done)});
    return steps;
}
