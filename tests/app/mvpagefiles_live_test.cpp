// Page files as a teacher meets them in the full application, on the GTK
// display of an X server of the test's own, with real input (xdotool
// through the server): page files dragged from another program (XDND) onto
// the page, the tab strip or a page without pictures of its own open as new
// tabs, and one already open is brought to the front instead; File > Open's
// list shows every kind of example page; Ctrl+S on a new 2D page saves it
// under the 2D extension, and Ctrl+S into a folder the user may not write
// says why in the system's words, leaving the file and the changed page.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/mvframewindow.h"
#include "mvtestfiles.h"
#include "mvtestpaths.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/commandbars/mvtabworkspace.h"
#include "platform/display/xvfb_testing.h"
#include "platform/owl/TMDIChild.h"
#include "platform/win/unicode.h"
#include "support/mvfullframestart.h"
#include "support/mvlivedesktop.h"
#include "tests/ui/mvtoolwindowtesting.h"

extern char** environ;

namespace {

using mvstep = mvlivehand::mvstep;

// The static that shows a message box's text.
constexpr int MessageTextId = 0xFFFF;

std::filesystem::path Examples() {
    return std::filesystem::canonical(std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "examples");
}

// This thread without the power to pass over files' permissions, as an
// ordinary user runs the program: a folder made read-only then refuses new
// files to the superuser too. Capabilities belong to each thread, and the
// program runs on this one.
class mvscopedordinaryuser {
public:
    mvscopedordinaryuser() {
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~mvscopedordinaryuser() {
        if (lowered_) {
            syscall(SYS_capset, &header_, saved_);
        }
    }
    mvscopedordinaryuser(const mvscopedordinaryuser&) = delete;
    mvscopedordinaryuser& operator=(const mvscopedordinaryuser&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool lowered_ = false;
};

class LivePageFiles : public mvlivefullframetest {
protected:
    std::u16string ActiveTitle() {
        const TMDIChild* child = Client().GetActiveMDIChild();
        return child != nullptr ? child->GetWindowText() : u"";
    }

    // The file dragged from a window of another program (mvdragsource) and
    // dropped at a screen point, as a hand drags it: each move waits for
    // what the source says it has seen (the drag begun, the drop offered to
    // the window under the pointer), however long a busy machine takes;
    // whether the drop was taken.
    bool DragOnto(const std::filesystem::path& file, POINT target) {
        const std::string program = MV_BINARY_DIR "/tests/mvdragsource";
        const std::string name = file.string();
        char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(name.c_str()), nullptr};
        int said[2] = {-1, -1};
        if (pipe2(said, O_CLOEXEC | O_NONBLOCK) != 0) {
            ADD_FAILURE() << "no pipe for mvdragsource";
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, said[1], STDOUT_FILENO);
        pid_t source = 0;
        const bool started =
            posix_spawn(&source, program.c_str(), &actions, nullptr, arguments, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(said[1]);
        if (!started) {
            close(said[0]);
            ADD_FAILURE() << "mvdragsource does not start";
            return false;
        }
        std::string lines;
        const auto hasSaid = [&](const std::string& line) {
            char buffer[256];
            for (ssize_t got = 0; (got = read(said[0], buffer, sizeof buffer)) > 0;) {
                lines.append(buffer, static_cast<size_t>(got));
            }
            return lines.find(line + "\n") != std::string::npos;
        };
        // Moves again, a little further each time, until the source says so.
        const auto moveUntil = [&](const std::string& line, const std::function<std::string(int)>& move) {
            int moves = 0;
            auto movedAt = std::chrono::steady_clock::time_point();
            return PumpUntil([&] {
                if (hasSaid(line)) {
                    return true;
                }
                if (std::chrono::steady_clock::now() - movedAt > std::chrono::milliseconds(300)) {
                    mvxdotool(move(moves++));
                    movedAt = std::chrono::steady_clock::now();
                }
                return false;
            });
        };
        const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
        const bool pressed =
            WaitShown("mvdragsource") &&
            !mvxdotool("search --onlyvisible --name '^mvdragsource$' mousemove --sync --window %1 40 30 "
                       "mousedown 1 && echo pressed")
                 .empty();
        // Past GTK's drag threshold, then over the target until it would take the drop.
        const bool began =
            pressed && moveUntil("began", [](int moves) {
                return "mousemove_relative --sync " + std::to_string(moves % 2 == 0 ? 12 : -6) + " 12";
            });
        const bool accepted = began && moveUntil("accepted", [&](int moves) {
                                  return "mousemove --sync " + at(target.x + moves % 4, target.y + moves % 4);
                              });
        mvxdotool("mouseup 1");
        EXPECT_TRUE(pressed) << "the source's window showed and took the button";
        EXPECT_TRUE(began) << "the drag began; the source said: " << lines;
        EXPECT_TRUE(accepted) << "the window under the pointer would take the drop; the source said: "
                              << lines;
        int status = -1;
        const bool ended = PumpUntil([&] { return waitpid(source, &status, WNOHANG) == source; });
        if (!ended) {
            kill(source, SIGTERM);
            waitpid(source, &status, 0);
        }
        close(said[0]);
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Where the tab strip shows, past its tabs: a screen point.
    POINT TabStripPoint() {
        RECT client{};
        EXPECT_NE(Bars().TabWorkspace(), nullptr) << "the workspace shows tabs";
        GetWindowRect(Client().GetHandle(), &client);
        return {client.right - 30, client.top + mvtabworkspace::StripHeight / 2};
    }
    // The middle of the active page: a screen point.
    POINT PagePoint() {
        RECT page{};
        GetWindowRect(Client().GetActivePage()->GetHandle(), &page);
        return {(page.left + page.right) / 2, (page.top + page.bottom) / 2};
    }
};

// The page area of a 2D page (which takes dropped pictures), the tab strip,
// and a statistics page (which takes no drops of its own) each open a
// dropped page file as a new tab; the first file dropped again shows its
// tab instead of a second one.
TEST_F(LivePageFiles, APageFileDroppedOnTheWindowOpensAsATabOnce) {
    const struct {
        const char* where;
        const char* file;
        bool onTabs; // else on the page
        const char16_t* title;
        size_t pages;
    } drops[] = {
        {"the 2D page", "trigonometry.mvg2d", false, u"trigonometry", 2},
        {"the tab strip", "statistics.mvg1d", true, u"statistics", 3},
        {"the statistics page", "complexnumbers.mvgcn", false, u"complexnumbers", 4},
        {"the complex numbers page", "trigonometry.mvg2d", false, u"trigonometry", 4},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(std::string(drop.file) + " onto " + drop.where);
        EXPECT_TRUE(DragOnto(Examples() / drop.file, drop.onTabs ? TabStripPoint() : PagePoint()))
            << "the drop is taken";
        EXPECT_TRUE(PumpUntil([&] { return ActiveTitle() == drop.title; })) << Utf16ToUtf8(ActiveTitle());
        PumpFor(std::chrono::milliseconds(300));
        EXPECT_EQ(Client().GetMDIChildren().size(), drop.pages);
    }
}

// File > Open (Ctrl+O) lists the example pages of every kind under the
// filter it shows first, and nothing else of the folder.
TEST_F(LivePageFiles, OpenListsEveryKindOfExamplePage) {
    mvfilelistreader reader("Open", Examples().string());
    Keys("Mirovanta", "ctrl+o");
    ASSERT_TRUE(PumpUntil([&] { return reader.Finished(); })) << "the dialog closes";
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(Examples())) {
        if (entry.path().extension() != ".html") {
            pages.push_back(entry.path().filename().string());
        }
    }
    std::vector<std::string> listed = reader.Names();
    std::sort(pages.begin(), pages.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, pages);
    for (const char* kind : {".mvg2d", ".mvg1d", ".mvg3d", ".mvgcn"}) {
        EXPECT_TRUE(std::any_of(pages.begin(), pages.end(),
                                [kind](const std::string& page) { return page.ends_with(kind); }))
            << "an example of " << kind;
    }
}

// Ctrl+S on the new 2D page asks for a name and saves under the 2D
// extension. Changed and saved again into the folder, now read-only, the
// save says why in the system's words; the file stays as it was, and the
// page stays open, changed.
TEST_F(LivePageFiles, SavingWritesTheKindsExtensionAndAFailedSaveSaysWhy) {
    mvtestfolder folder;
    const std::filesystem::path saved = folder / "lesson.mvg2d";
    {
        mvfilechooserhand save("Save As", (folder / "lesson").string());
        Keys("Mirovanta", "ctrl+s");
        ASSERT_TRUE(PumpUntil([&] { return save.Finished(); })) << "the dialog takes the name";
    }
    ASSERT_EQ(folder.Names(), std::vector<std::string>{"lesson.mvg2d"});
    EXPECT_TRUE(PumpUntil([&] { return ActiveTitle() == u"lesson"; }));

    auto* page = dynamic_cast<TMVantaMDIGraphChild*>(Client().GetActivePage());
    ASSERT_NE(page, nullptr);
    auto* point = new mvcursor();
    point->SetAxis(&page->GetScene().grid);
    point->MoveTo(nullptr, 1.0, 2.0, mvcursor::MOVE_OUTSIDE_AXES);
    page->GetScene().points.GetInstance()->Append(point);
    page->SaveUndoState(true);
    const std::string before = ReadWholeFile(saved);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    std::u16string message;
    {
        const mvscopedordinaryuser user;
        const std::u16string caption = u"Mirovanta Error";
        const auto box = [caption] { return mvlivehand::ActiveDialog(caption); };
        mvlivehand hand({{"the message", [] { return true; },
                          [&] {
                              message =
                                  box() != nullptr ? WindowTextOf(GetDlgItem(box(), MessageTextId)) : u"";
                              return !message.empty();
                          }},
                         mvlivehand::Click(
                             "OK", [box] { return box() != nullptr ? GetDlgItem(box(), IDOK) : nullptr; },
                             [box] { return box() == nullptr; })});
        Keys("Mirovanta", "ctrl+s");
        EXPECT_TRUE(PumpUntil([&] { return hand.Finished(); })) << hand.Pending();
    }
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(message, u"Unable to save Mirovanta Page\r\nThe page file could not be written: " +
                           Utf8ToUtf16(std::strerror(EACCES)) + u".");
    EXPECT_EQ(ReadWholeFile(saved), before) << "the file is as it was";
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"lesson.mvg2d"});
    EXPECT_EQ(Client().GetActivePage(), page) << "the page stays open";
    EXPECT_EQ(page->Modified, 1) << "and changed";
}

} // namespace
