// The user's answers to dialogs, scripted by a test. While an object of
// this class lives, every message box, modal dialog and common dialog that
// waits for the user takes the next answer of its queue, and is recorded
// (its kind, caption, text and style) in the order it was shown.
//
// A message box or modal dialog shows itself, runs its loop until nothing
// is left to do, and then takes an answer: Press clicks a button with the
// mouse, Cancel presses Escape, Act runs the test's own code on the dialog
// (keys, clicks, a look at its controls) like a user. It takes another
// answer each time it waits again. A common dialog takes one answer of its
// own kind (a file, a colour, a font, a printer, a page setup) or Cancel.
//
// A dialog that waits when no answer is left, gets an answer that does not
// fit (a file for a message box, a button the box does not have), or waits
// on the headless display with no script at all, fails loudly instead of
// hanging: the failure handler is called (tests install one that fails the
// test; the default prints the reason and aborts the process) and the
// dialog ends as failed (MessageBox 0, DialogBox -1, common dialogs FALSE).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/commdlg.h"

enum class mvdialogkind { MessageBox, Dialog, OpenFile, SaveFile, Color, Font, Print, PageSetup };

// One dialog that asked the user.
struct mvaskeddialog {
    mvdialogkind kind = mvdialogkind::MessageBox;
    // The caption of a box or dialog, the title of a common dialog.
    std::u16string caption;
    // The text of a message box; the filter of a file dialog ('|' between parts).
    std::u16string text;
    // The MB_ type of a message box; the Flags of a common dialog.
    UINT style = 0;
    HWND owner = nullptr;
};

enum class mvanswerkind { Press, Cancel, Act, File, Color, Font, Print, PageSetup };

// The answer to a print dialog: print to a file (PDF unless its extension
// says otherwise), at a print quality
// (dots per inch, or a DMRES_ code; 0 keeps the setup's), and the pages
// (fromPage 0: all of them).
struct mvscriptedprint {
    std::u16string outputFile;
    short printQuality = 0;
    WORD fromPage = 0;
    WORD toPage = 0;
};

// The answer to a page-setup dialog: a paper (DMPAPER_ code) and orientation.
struct mvscriptedpagesetup {
    short paperSize = DMPAPER_A4;
    short orientation = DMORIENT_PORTRAIT;
};

// One scripted answer.
struct mvscriptedanswer {
    mvanswerkind kind = mvanswerkind::Cancel;
    int id = 0;
    std::function<void(HWND)> action{};
    mvfilechoice file{};
    COLORREF color = 0;
    mvfontchoice font{};
    mvscriptedprint print{};
    mvscriptedpagesetup pageSetup{};
};

class mvscripteddialogs {
public:
    using mvfailurehandler = std::function<void(const std::string& reason)>;

    mvscripteddialogs();
    ~mvscripteddialogs();
    mvscripteddialogs(const mvscripteddialogs&) = delete;
    mvscripteddialogs& operator=(const mvscripteddialogs&) = delete;

    // Answers, in the order the dialogs will take them.
    mvscripteddialogs& Press(int buttonId);
    mvscripteddialogs& Cancel();
    mvscripteddialogs& Act(std::function<void(HWND dialog)> action);
    mvscripteddialogs& ChooseFile(std::u16string path, DWORD filterIndex = 0);
    mvscripteddialogs& ChooseColor(COLORREF color);
    mvscripteddialogs& ChooseFont(mvfontchoice font);
    mvscripteddialogs& ChoosePrinter(mvscriptedprint print);
    mvscripteddialogs& ChoosePageSetup(mvscriptedpagesetup pageSetup);

    const std::vector<mvaskeddialog>& Asked() const { return asked_; }
    size_t Unused() const { return answers_.size(); }

    // For the dialogs themselves.
    static bool IsActive();
    static void NoteAsked(const mvaskeddialog& asked);
    // A modal dialog or message box has nothing left to do: the next answer
    // acts on it. False when no answer fits (the failure has been reported).
    static bool AnswerWaitingDialog(HWND dialog);
    // The next answer for a common dialog: one of its kind or Cancel;
    // nothing when none fits (reported).
    static std::optional<mvscriptedanswer> TakeCommonDialogAnswer(mvdialogkind kind);
    // Reports a dialog that waits with nobody to answer it.
    static void ReportUnanswered(const std::string& reason);
    // Installs the failure handler (null: print and abort); returns the previous one.
    static mvfailurehandler SetFailureHandler(mvfailurehandler handler);

private:
    mvscripteddialogs& Queue(mvscriptedanswer answer);
    std::optional<mvscriptedanswer> Take(const char* forWhat);

    std::deque<mvscriptedanswer> answers_;
    std::vector<mvaskeddialog> asked_;
    mvscripteddialogs* previous_ = nullptr;
};
