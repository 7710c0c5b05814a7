// Help from a dialog, text pasted from another program, and the tool
// windows' places, with real keys and clicks: F1 in Add Equation opens the
// help at the dialog's section; the dialog's Help button brings the help
// window in front when the desktop had put it behind, and the dialog's
// buttons answer the clicks after it; text another program offers only as
// UTF8_STRING pastes into Edit Instructions; the Instructions window opened
// after the Status Box leaves it clear, and the keyboard the status bar.
#include "mvlivecommands.h"

#include "app/mvhelpwindow.h"
#include "platform/browser/mvbrowser.h"
#include "platform/owl/TStatusBar.h"

namespace {

class LiveHelpAndTools : public LiveCommands {};

constexpr int AddEquationTopic = 3003;

// The names of the top-level windows the X server shows, topmost first.
std::vector<std::string> StackedNames() {
    std::vector<std::string> names;
    FILE* pipe = popen("timeout 30 xwininfo -root -children 2>/dev/null", "r");
    if (pipe == nullptr) {
        return names;
    }
    char line[1024];
    while (fgets(line, sizeof line, pipe) != nullptr) {
        const std::string text(line);
        const size_t open = text.find('"');
        const size_t close = open != std::string::npos ? text.find('"', open + 1) : std::string::npos;
        if (close != std::string::npos) {
            names.push_back(text.substr(open + 1, close - open - 1));
        }
    }
    pclose(pipe);
    return names;
}

// Whether the server shows the first window over the second.
bool StackedAbove(const std::string& upper, const std::string& lower) {
    const std::vector<std::string> names = StackedNames();
    const auto find = [&](const std::string& name) {
        return std::find_if(names.begin(), names.end(),
                            [&](const std::string& shown) { return shown.rfind(name, 0) == 0; });
    };
    return find(upper) != names.end() && find(lower) != names.end() && find(upper) < find(lower);
}

// The frame and then the dialog raised, as a window manager raises the
// windows a user clicks: the help window goes behind them.
void RaiseAsClicked(const std::string& dialog) {
    mvxdotool("search --name '^Mirovanta - ' windowraise");
    mvxdotool("search --name '^" + dialog + "$' windowraise");
}

// The shown top-level window whose caption starts with the text, active
// or not (the help window may have the activation).
HWND ShownWindow(const std::u16string& caption) {
    for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        if (IsWindowVisible(window) && WindowTextOf(window).rfind(caption, 0) == 0) {
            return window;
        }
    }
    return nullptr;
}

std::function<HWND()> ButtonOf(const std::u16string& caption, int id) {
    return [caption, id] {
        HWND dialog = ShownWindow(caption);
        return dialog != nullptr ? GetDlgItem(dialog, id) : nullptr;
    };
}

RECT PlaceOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

bool Meet(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

// Another program holding the desktop's clipboard with text it offers only
// as UTF8_STRING, as xclip does by default (a terminal offers it so too),
// until it is ended.
class mvforeignclipboard {
public:
    explicit mvforeignclipboard(const std::string& text) {
        std::ofstream(file_ / "text", std::ios::binary) << text;
        const std::string path = (file_ / "text").string();
        const char* arguments[] = {"xclip", "-quiet", "-selection", "clipboard", path.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "xclip", &actions, nullptr, const_cast<char**>(arguments), environ) != 0) {
            pid_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~mvforeignclipboard() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    mvforeignclipboard(const mvforeignclipboard&) = delete;
    mvforeignclipboard& operator=(const mvforeignclipboard&) = delete;

    bool Started() const { return pid_ > 0; }

private:
    mvtestfolder file_;
    pid_t pid_ = 0;
};

// The text the instructions editor shows.
std::u16string EditorText(mvrtfinstructionswindow* editor) {
    return editor != nullptr ? editor->GetText().PlainText() : std::u16string();
}

TEST_F(LiveHelpAndTools, HelpFromADialogPasteAndToolWindowPlaces) {
    const std::u16string addEquation = u"Add Equation";
    const auto helpShows = [&](int topic) {
        mvhelpwindow* help = application_->HelpWindow;
        return help != nullptr && help->IsWindowVisible() && help->GetBrowser() != nullptr &&
               help->GetBrowser()->GetAddress().ends_with(std::u16string(u"Mirovanta_Help.htm#topic-") +
                                                          std::u16string(mvstring(topic).View()));
    };
    // F1 in the dialog: its section; then the Help button with the help
    // window behind the frame and the dialog: in front again; then Cancel
    // (clicked where the help window lay a moment before) closes the dialog.
    EXPECT_TRUE(
        Hand({ClickDocked(
                  GraphBar, CmEnterEquation, [&] { return mvlivehand::ActiveDialog(addEquation) != nullptr; },
                  true),
              {"F1 in the dialog",
               [] {
                   Keys("Add Equation", "F1");
                   return true;
               },
               [&] { return helpShows(AddEquationTopic) && StackedAbove("Mirovanta Help", "Add Equation"); }},
              {"the help window put behind",
               [] {
                   RaiseAsClicked("Add Equation");
                   return true;
               },
               [] { return StackedAbove("Add Equation", "Mirovanta Help"); }},
              mvlivehand::Click("the Help button", ButtonOf(addEquation, IDHELP),
                                [] { return StackedAbove("Mirovanta Help", "Add Equation"); }),
              {"the dialog raised again",
               [] {
                   RaiseAsClicked("Add Equation");
                   return true;
               },
               [] { return StackedAbove("Add Equation", "Mirovanta Help"); }},
              mvlivehand::Click("Cancel", ButtonOf(addEquation, IDCANCEL),
                                [&] { return ShownWindow(addEquation) == nullptr; })}));
    EXPECT_TRUE(helpShows(AddEquationTopic)) << "the Help button opens the dialog's section too";

    // The Status Box, then the Instructions window and the keyboard.
    const auto statusBox = [&] {
        HWND box = application_->StatusBox != nullptr ? application_->StatusBox->GetHandle() : nullptr;
        return box != nullptr && IsWindowVisible(box) && ShownInPlace(box) ? box : nullptr;
    };
    const auto editor = [&]() -> mvrtfinstructionswindow* {
        mvrtfinstructionswindow* shown = application_->InstructionsWindows.GetRtfEditor();
        return shown != nullptr && shown->IsWindow() && shown->IsWindowVisible() &&
                       ShownInPlace(shown->GetHandle()) && shown->GetBrowser() != nullptr
                   ? shown
                   : nullptr;
    };
    const auto keyboard = [&] {
        HWND keys = application_->Keyboard != nullptr ? application_->Keyboard->GetHandle() : nullptr;
        return keys != nullptr && IsWindowVisible(keys) && ShownInPlace(keys) ? keys : nullptr;
    };
    ASSERT_TRUE(
        Hand(Join(FromMenu(ToolsMenuId, CmStatusBoxId),
                  std::vector<mvstep>{Shows("the Status Box", [&] { return statusBox() != nullptr; })},
                  FromMenu(PageMenuId, CmEditInstructionsId),
                  std::vector<mvstep>{Shows("the Instructions window", [&] { return editor() != nullptr; })},
                  FromMenu(ToolsMenuId, CmKeyboardId),
                  std::vector<mvstep>{Shows("the keyboard", [&] { return keyboard() != nullptr; })})));
    EXPECT_FALSE(Meet(PlaceOf(editor()->GetHandle()), PlaceOf(statusBox())))
        << "the Instructions window covers the Status Box";
    EXPECT_LE(PlaceOf(keyboard()).bottom, PlaceOf(application_->StatusBar->GetHandle()).top)
        << "the keyboard covers the status bar";

    // Text another program offers only as UTF8_STRING, pasted with Ctrl+V
    // into the editor's text.
    const std::string pasted = "Pasted from another program";
    mvforeignclipboard other(pasted);
    ASSERT_TRUE(other.Started()) << "xclip could not be started: is it installed?";
    ASSERT_TRUE(PumpUntil([&] { return mvGetClipboardText(nullptr) == Utf8ToUtf16(pasted); }))
        << "the desktop's clipboard holds the other program's text";
    HWND text = editor()->GetBrowser()->GetHandle();
    RECT area{};
    GetClientRect(text, &area);
    ClickAt(text, {area.right / 2, area.bottom / 2});
    Keys("Instructions", "ctrl+v");
    EXPECT_TRUE(PumpUntil([&] {
        return EditorText(editor()).find(Utf8ToUtf16(pasted)) != std::u16string::npos;
    })) << "the editor shows \""
        << Utf16ToUtf8(EditorText(editor())) << "\"";
}

} // namespace
