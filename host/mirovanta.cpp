// mirovanta: the full application as a program of its own. It loads the
// library and calls its entry OwlMain with the pages named on the command
// line, which makes the main window (menus, toolbars, status bar and the
// MDI client of the pages) and runs the message loop until the window
// closes:
//
//   mirovanta [--screenshot out.png] [--] [PAGE...]
//   mirovanta --help | --version
//
// With no display, or with --screenshot, it answers every message box and
// dialog with Escape (printing what it was), writes a PNG of the main window
// once it is shown and has settled (printing where the page shows in it),
// and closes it (ending the run even when a changed page keeps it open);
// a message shown on the
// way (a page that could not be opened) makes the exit status 1, while a
// dialog cancelled (the opening-mode dialog, which then changes nothing)
// does not.
//
// The first thing a start does is to take the desktop session's bus name of
// the DDE bridge: of starts at the same instant one takes it and is the
// instance, whatever it shows next (its splash, the level question). A
// start that finds the name taken hands the pages it names to that
// instance, over its DDE bridge on the session bus, as an "open" command
// each, posted for the instance to open when it can; this process then ends
// with status 0 at once, whatever the instance is doing. Without pages it
// runs on its own. A run with --screenshot always runs on its own.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/mvlibraryloader.h"
#include "host/mvopencommand.h"
#include "host/mvpageplace.h"
#include "host/mvprograminfo.h"
#include "platform/dde/mvddebridge.h"
#include "platform/dde/mvddeclient.h"
#include "platform/display/mvdisplay.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TApplication.h"
#include "platform/owl/TWindow.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/unicode.h"
#include "platform/win/winuser.h"

namespace {

using owlmain = int (*)(int, char**);

// Message boxes and dialogs a run without a user may meet; each is answered by Escape.
constexpr int UnattendedAnswers = 32;
// The screenshot waits for the main window, then lets it settle this many ticks.
constexpr UINT ScreenshotTickMilliseconds = 100;
constexpr int SettleTicks = 5;
// A main window that never shows ends the run after this many ticks.
constexpr int GiveUpTicks = 600;

struct mvscreenshot {
    std::string path;
    int shownTicks = 0;
    int ticks = 0;
    // Ticks since the main window was asked to close.
    int closingTicks = -1;
    bool written = false;
    bool failed = false;
};

mvscreenshot screenshot;

const char* Usage() {
    return "usage: mirovanta [--screenshot out.png] [--] [PAGE...]";
}

const char* Help() {
    return "Usage: mirovanta [OPTION]... [PAGE]...\n"
           "Open Mirovanta pages (2D graphs, statistics, complex numbers and 3D graphs) in the\n"
           "full application: its main window with menus, toolbars and a tab for each page.\n"
           "Without a PAGE it starts with a new page. Pages named while the application\n"
           "already runs in the desktop session open in its window.\n"
           "\n"
           "Options:\n"
           "      --screenshot FILE  run without a user: write a PNG picture of the main\n"
           "                         window to FILE, then close; every message box and\n"
           "                         dialog on the way is cancelled\n"
           "      --help             show this help and exit\n"
           "      --version          show the version and exit\n"
           "      --                 end the options: what follows are pages, even one\n"
           "                         whose name starts with a dash\n"
           "\n"
           "The exit status is 0, 1 when a page could not be opened without a user, or 2\n"
           "for a wrong command line.\n";
}

// Each tick looks at the main window: once it has been shown for a few
// ticks, it is saved and closed.
void ScreenshotTick(HWND, UINT, UINT_PTR id, DWORD) {
    if (screenshot.closingTicks >= 0) {
        // A changed page asks whether to save it before it closes, and
        // Escape keeps it open: the run ends all the same.
        if (++screenshot.closingTicks >= SettleTicks) {
            KillTimer(nullptr, id);
            PostQuitMessage(0);
        }
        return;
    }
    ++screenshot.ticks;
    TApplication* application = TApplication::GetCurrent();
    TWindow* main = application != nullptr ? application->GetMainWindow() : nullptr;
    const bool shown = main != nullptr && main->IsWindow() && main->IsWindowVisible();
    screenshot.shownTicks = shown ? screenshot.shownTicks + 1 : 0;
    if (screenshot.shownTicks < SettleTicks && screenshot.ticks < GiveUpTicks) {
        return;
    }
    if (!shown) {
        KillTimer(nullptr, id);
        std::fprintf(stderr, "mirovanta: the main window was never shown\n");
        screenshot.failed = true;
        PostQuitMessage(1);
        return;
    }
    screenshot.written = mvSaveWindowPng(main->GetHandle(), screenshot.path.c_str());
    if (screenshot.written) {
        std::printf("mirovanta: wrote %s\n", screenshot.path.c_str());
        if (const std::optional<RECT> place = FindPagePlace(main->GetHandle())) {
            std::printf("mirovanta: %s\n", DescribePagePlace(*place).c_str());
        }
    } else {
        std::fprintf(stderr, "mirovanta: cannot write %s\n", screenshot.path.c_str());
    }
    screenshot.closingTicks = 0;
    main->PostMessage(WM_CLOSE);
}

// A page as the library is given it: one whose name starts with a dash
// (given after "--") by its absolute path, which no reader of the command
// line takes for a switch.
std::string PageArgument(const char* page) {
    if (page[0] != '-') {
        return page;
    }
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(page, error);
    return error ? std::string("./") + page : path.lexically_normal().string();
}

// Takes the session's bus name for this process's instance, or hands the
// pages to the instance that holds it: whether this process ends here, with
// status. A name lost between the attempts is taken again.
bool ClaimOrHandOver(const std::vector<std::string>& pages, int& status) {
    constexpr int Attempts = 2;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        auto bridge = std::make_unique<mvddebridge>();
        const int claimed = bridge->Claim();
        if (claimed == mvddebridge::Opened) {
            mvddebridge::KeepClaimed(std::move(bridge));
            return false;
        }
        if (claimed != mvddebridge::NameTaken || pages.empty()) {
            return false;
        }
        const int sent = mvddeclient::Post("Mirovanta", "system", OpenCommandText(pages));
        if (sent == mvddeclient::Sent) {
            status = 0;
            return true;
        }
        if (sent == mvddeclient::NoAnswer) {
            // Opening them here too could open them twice.
            std::fprintf(stderr, "mirovanta: the running instance did not answer in time; it opens the pages "
                                 "once it can\n");
            status = 1;
            return true;
        }
        if (sent != mvddeclient::NoInstance) {
            break;
        }
    }
    std::fprintf(stderr, "mirovanta: the running instance did not take the pages; opening them here\n");
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (mvprograminfo::AnswerLine(argc, argv, "mirovanta", Help())) {
        return 0;
    }
    std::vector<std::string> pages;
    std::optional<std::string> screenshotPath;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        if (optionsEnded) {
            pages.emplace_back(PageArgument(argv[i]));
        } else if (std::strcmp(argv[i], mvprograminfo::EndOfOptions) == 0) {
            optionsEnded = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "mirovanta: --screenshot needs a file\n%s\n", Usage());
                return 2;
            }
            screenshotPath = argv[++i];
        } else if (std::strncmp(argv[i], "--", 2) == 0) {
            std::fprintf(stderr, "mirovanta: unknown option %s\n%s\n", argv[i], Usage());
            return 2;
        } else {
            pages.emplace_back(PageArgument(argv[i]));
        }
    }
    if (int status = 0; !screenshotPath && ClaimOrHandOver(pages, status)) {
        return status;
    }
    if (screenshotPath) {
        setenv("MV_DISPLAY", "headless", 1);
    }
    void* library = LoadMirovantaLibrary("mirovanta");
    auto owlMain = library != nullptr ? reinterpret_cast<owlmain>(dlsym(library, "OwlMain")) : nullptr;
    if (owlMain == nullptr) {
        return 1;
    }
    const bool live = !screenshotPath && std::string_view(GetDisplay().Name()) != "headless";

    std::optional<mvscripteddialogs> unattended;
    if (!live) {
        mvscripteddialogs::SetFailureHandler(
            [](const std::string& reason) { std::fprintf(stderr, "mirovanta: %s\n", reason.c_str()); });
        unattended.emplace();
        for (int i = 0; i < UnattendedAnswers; ++i) {
            unattended->Cancel();
        }
        screenshot.path = screenshotPath.value_or("mirovanta.png");
        SetTimer(nullptr, 0, ScreenshotTickMilliseconds, &ScreenshotTick);
    }
    std::vector<char*> arguments{argv[0]};
    for (std::string& page : pages) {
        arguments.push_back(page.data());
    }
    arguments.push_back(nullptr);
    owlMain(static_cast<int>(arguments.size()) - 1, arguments.data());

    int status = 0;
    if (unattended) {
        bool messageShown = false;
        for (const mvaskeddialog& asked : unattended->Asked()) {
            if (asked.kind != mvdialogkind::MessageBox) {
                std::fprintf(stderr, "mirovanta: dialog \"%s\" cancelled\n",
                             Utf16ToUtf8(asked.caption).c_str());
                continue;
            }
            messageShown = true;
            std::fprintf(stderr, "mirovanta: message \"%s\": %s\n", Utf16ToUtf8(asked.caption).c_str(),
                         Utf16ToUtf8(asked.text).c_str());
        }
        status = !screenshot.written || screenshot.failed || messageShown ? 1 : 0;
    }
    return status;
}
