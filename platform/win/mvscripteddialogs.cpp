/*
 * Feeds queued answers to waiting dialogs, so that code which shows dialogs can run with no user.
 * The answer methods fill a first-in, first-out queue; a dialog then calls a static method, which
 * finds the installed script through the shared current pointer and takes the front answer.
 * Message boxes and modal dialogs have the answer played on their window as mouse or key input,
 * while common dialogs get it back as data. When nothing fits, the failure goes to one
 * process-wide handler and the caller gets false or nothing.
 */
#include "platform/win/mvscripteddialogs.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"

namespace {

// The script that answers now, or null. Each script keeps the one before it in previous_, so
// scripts nest and the innermost answers.
mvscripteddialogs* current = nullptr;

mvscripteddialogs::mvfailurehandler& FailureHandler() {
    static mvscripteddialogs::mvfailurehandler handler;
    return handler;
}

// The names are indexed by the enum's value, so they must keep the order of mvanswerkind, with one
// entry for each value.
const char* AnswerName(mvanswerkind kind) {
    static constexpr const char* Names[] = {"a button press", "Cancel", "an action", "a file",
                                            "a colour",       "a font", "a printer", "a page setup"};
    return Names[static_cast<int>(kind)];
}

// Indexed like AnswerName: the order must match mvdialogkind.
const char* DialogName(mvdialogkind kind) {
    static constexpr const char* Names[] = {"message box",      "dialog",           "file open dialog",
                                            "file save dialog", "colour dialog",    "font dialog",
                                            "print dialog",     "page setup dialog"};
    return Names[static_cast<int>(kind)];
}

// Which answers a common dialog takes besides Cancel.
mvanswerkind AnswerKindFor(mvdialogkind kind) {
    switch (kind) {
    case mvdialogkind::OpenFile:
    case mvdialogkind::SaveFile:
        return mvanswerkind::File;
    case mvdialogkind::Color:
        return mvanswerkind::Color;
    case mvdialogkind::Print:
        return mvanswerkind::Print;
    case mvdialogkind::PageSetup:
        return mvanswerkind::PageSetup;
    default:
        return mvanswerkind::Font;
    }
}

// The caption, and a message box's text (its static 0xFFFF), to name the dialog in a failure.
std::string CaptionOf(HWND dialog) {
    constexpr int MessageTextId = 0xFFFF;
    WCHAR text[512] = {};
    GetWindowTextW(dialog, text, 512);
    std::string name(1, '"');
    name.append(Utf16ToUtf8(text)).push_back('"');
    // The buffer is used again here, as the caption is already copied into name. A dialog without
    // such a control, or with an empty text, is named by its caption alone.
    if (GetDlgItemTextW(dialog, MessageTextId, text, 512) > 0) {
        name.append(" (\"").append(Utf16ToUtf8(text)).append("\")");
    }
    return name;
}

bool CanBeClicked(HWND control) {
    return control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control);
}

// Clicks the middle of the button: a client rectangle starts at 0,0, so a size of 80 by 24 gives
// the point 40,12.
void PressButton(HWND button) {
    RECT client;
    GetClientRect(button, &client);
    mvuserinput::Click(button, {client.right / 2, client.bottom / 2});
}

// Escape reaches the dialog's focus; a dialog without one takes it first.
void PressEscape(HWND dialog) {
    HWND focus = GetFocus();
    // Focus on the dialog or one of its controls is left there, so the key takes the path a user's
    // key would.
    if (focus != dialog && !IsChild(dialog, focus)) {
        SetFocus(dialog);
    }
    mvuserinput::PressKey(VK_ESCAPE);
}

} // namespace

mvscripteddialogs::mvscripteddialogs() : previous_(current) {
    current = this;
}

// Puts back the script that was current at construction, so nested scripts must end in the reverse
// order of their start.
mvscripteddialogs::~mvscripteddialogs() {
    current = previous_;
}

mvscripteddialogs& mvscripteddialogs::Press(int buttonId) {
    return Queue({.kind = mvanswerkind::Press, .id = buttonId});
}

mvscripteddialogs& mvscripteddialogs::Cancel() {
    return Queue({.kind = mvanswerkind::Cancel});
}

mvscripteddialogs& mvscripteddialogs::Act(std::function<void(HWND dialog)> action) {
    return Queue({.kind = mvanswerkind::Act, .action = std::move(action)});
}

mvscripteddialogs& mvscripteddialogs::ChooseFile(std::u16string path, DWORD filterIndex) {
    return Queue({.kind = mvanswerkind::File, .file = {std::move(path), filterIndex}});
}

mvscripteddialogs& mvscripteddialogs::ChooseColor(COLORREF color) {
    return Queue({.kind = mvanswerkind::Color, .color = color});
}

mvscripteddialogs& mvscripteddialogs::ChooseFont(mvfontchoice font) {
    return Queue({.kind = mvanswerkind::Font, .font = std::move(font)});
}

mvscripteddialogs& mvscripteddialogs::ChoosePrinter(mvscriptedprint print) {
    return Queue({.kind = mvanswerkind::Print, .print = std::move(print)});
}

mvscripteddialogs& mvscripteddialogs::ChoosePageSetup(mvscriptedpagesetup pageSetup) {
    return Queue({.kind = mvanswerkind::PageSetup, .pageSetup = pageSetup});
}

bool mvscripteddialogs::IsActive() {
    return current != nullptr;
}

void mvscripteddialogs::NoteAsked(const mvaskeddialog& asked) {
    if (current != nullptr) {
        current->asked_.push_back(asked);
    }
}

bool mvscripteddialogs::AnswerWaitingDialog(HWND dialog) {
    if (current == nullptr) {
        ReportUnanswered("the dialog " + CaptionOf(dialog) +
                         " waits for an answer and no script is installed");
        return false;
    }
    // Take removes the answer from the queue even when it turns out below not to fit.
    std::optional<mvscriptedanswer> answer = current->Take(("the dialog " + CaptionOf(dialog)).c_str());
    if (!answer) {
        return false;
    }
    switch (answer->kind) {
    case mvanswerkind::Press: {
        HWND button = GetDlgItem(dialog, answer->id);
        if (!CanBeClicked(button)) {
            ReportUnanswered("the script presses button " + std::to_string(answer->id) +
                             ", which the dialog " + CaptionOf(dialog) + " does not show enabled");
            return false;
        }
        PressButton(button);
        return true;
    }
    case mvanswerkind::Cancel:
        PressEscape(dialog);
        return true;
    case mvanswerkind::Act:
        // The action may leave the dialog open; the result is true either way, and the next wait
        // takes a further answer.
        answer->action(dialog);
        return true;
    default:
        ReportUnanswered(std::string("the script answers ") + AnswerName(answer->kind) + " to the dialog " +
                         CaptionOf(dialog));
        return false;
    }
}

std::optional<mvscriptedanswer> mvscripteddialogs::TakeCommonDialogAnswer(mvdialogkind kind) {
    const std::string what = std::string("the ") + DialogName(kind);
    if (current == nullptr) {
        ReportUnanswered(what + " waits for an answer and no script is installed");
        return std::nullopt;
    }
    std::optional<mvscriptedanswer> answer = current->Take(what.c_str());
    if (answer && answer->kind != mvanswerkind::Cancel && answer->kind != AnswerKindFor(kind)) {
        ReportUnanswered(std::string("the script answers ") + AnswerName(answer->kind) + " to " + what);
        return std::nullopt;
    }
    return answer;
}

// Returns only when a handler is installed, so callers still have to end their dialog as failed
// afterwards.
void mvscripteddialogs::ReportUnanswered(const std::string& reason) {
    if (FailureHandler()) {
        FailureHandler()(reason);
        return;
    }
    std::fprintf(stderr, "Unanswered dialog: %s; no user can answer it, so the process stops.\n",
                 reason.c_str());
    std::fflush(stderr);
    std::abort();
}

mvscripteddialogs::mvfailurehandler mvscripteddialogs::SetFailureHandler(mvfailurehandler handler) {
    // The old handler is moved out before the new one takes its place, and handed back so that a
    // caller can restore it.
    mvfailurehandler previous = std::move(FailureHandler());
    FailureHandler() = std::move(handler);
    return previous;
}

mvscripteddialogs& mvscripteddialogs::Queue(mvscriptedanswer answer) {
    answers_.push_back(std::move(answer));
    return *this;
}

// The front answer leaves the queue, so each serves one wait. An empty queue is reported here, and
// the caller only passes the failure on.
std::optional<mvscriptedanswer> mvscripteddialogs::Take(const char* forWhat) {
    if (answers_.empty()) {
        ReportUnanswered(std::string(forWhat) + " waits for an answer and no scripted answer is left");
        return std::nullopt;
    }
    mvscriptedanswer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}
