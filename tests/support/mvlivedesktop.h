// What the live desktop tests share: the GTK display on an X server of the
// test program's own (Xvfb), and a hand that works it as a user does, with
// real pointer moves, clicks and keys sent through the server (xdotool).
// Everything waits for what it did to show, since on a busy machine the
// server draws, maps and hands out input late.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/display/mvdisplay.h"
#include "platform/display/xvfb_testing.h"
#include "platform/win/winuser.h"

class TApplication;

// Keys typed into a window the program shows once it shows, by a process
// of its own: for windows that run a loop the program's timers do not reach
// (GTK's own dialogs), and for keys that must wait for a modal loop the
// test's code is inside. Each command is an xdotool command line ("key
// Down Return", "type text"). Finished waits for them and says whether
// they went; a window that never shows ends the process after the patience,
// and a modal dialog still open then (ours or GTK's) is cancelled, so that
// a lost key fails the test instead of hanging it.
class mvlateranswer {
public:
    mvlateranswer(const std::string& window, const std::vector<std::string>& commands);
    ~mvlateranswer();
    mvlateranswer(const mvlateranswer&) = delete;
    mvlateranswer& operator=(const mvlateranswer&) = delete;

    bool Finished();
    // Whether the process has ended, without waiting for it.
    bool Ended();

private:
    static void CloseUnanswered(HWND, UINT, UINT_PTR timer, DWORD);
    // GTK's dialogs run a loop that only GLib's sources reach.
    static int CloseUnansweredGtk(void* self);

    pid_t pid_ = 0;
    bool ok_ = false;
    UINT_PTR watchdog_ = 0;
    unsigned gtkWatchdog_ = 0;
};

// A path typed into the name entry of GTK's file dialog of the title (an
// open dialog's shown by Ctrl+L), which runs a loop of its own, from a GLib
// source that loop runs. The keys go
// once the entry has the keyboard's focus, and Return only once the entry
// reads the path back; keys lost are typed again. A dialog still open after
// the patience is cancelled and fails the test, instead of hanging it.
class mvfilechooserhand {
public:
    mvfilechooserhand(std::string title, std::string path);
    ~mvfilechooserhand();
    mvfilechooserhand(const mvfilechooserhand&) = delete;
    mvfilechooserhand& operator=(const mvfilechooserhand&) = delete;

    // Whether the dialog closed after Return on the path.
    bool Finished() const { return state_ == answered; }

private:
    enum mvstate { waiting, typed, pressed, answered, failed };
    static int Tick(void* self);
    void Run();

    std::string title_;
    std::string path_;
    mvstate state_ = waiting;
    int typings_ = 0;
    std::string lastText_;
    std::chrono::steady_clock::time_point actedAt_;
    std::chrono::steady_clock::time_point focusedAt_;
    std::chrono::steady_clock::time_point deadline_;
    unsigned source_ = 0;
};

// What GTK's file dialog of the title lists in a folder, under the filter it
// shows first: the folder is reached as a user reaches it (Ctrl+L, its path
// typed with a closing slash, Return), the names of the list's rows are
// read once they have stopped changing, and Escape closes the dialog. A
// folder that lists nothing by the patience leaves Names empty; the dialog
// is cancelled then all the same.
class mvfilelistreader {
public:
    mvfilelistreader(std::string title, std::string folder);
    ~mvfilelistreader();
    mvfilelistreader(const mvfilelistreader&) = delete;
    mvfilelistreader& operator=(const mvfilelistreader&) = delete;

    // Whether the dialog has closed after its list was read.
    bool Finished() const { return state_ == closed; }
    const std::vector<std::string>& Names() const { return names_; }

private:
    enum mvstate { waiting, locating, typed, pressed, reading, escaped, closed };
    static int Tick(void* self);
    void Run();

    std::string title_;
    std::string folder_;
    mvstate state_ = waiting;
    std::vector<std::string> names_;
    std::chrono::steady_clock::time_point actedAt_;
    std::chrono::steady_clock::time_point deadline_;
    unsigned source_ = 0;
};

// A test on the GTK display of the program's X server; skipped where Xvfb
// is not installed. The display before the test comes back after it.
class mvlivedesktoptest : public ::testing::Test {
public:
    // Whether the X server shows a window whose name starts with the text.
    static bool Shown(const std::string& name);
    // Whether the X server shows the window's top-level window, mapped where
    // our layer places it: a click before then lands on what lies beneath.
    static bool ShownInPlace(HWND window);
    // How many pixels of a rectangle of the screen (screen coordinates) the
    // X server shows darker than the limit on each channel: what its
    // windows' pixels are when they have been drawn there, not what our
    // windows hold.
    static int DarkPixelsOnScreen(const RECT& place, BYTE limit);
    // A click of the pointer in the middle of a window, as a hand gives it.
    static void ClickOn(HWND window);
    // A click at a point of a window's client area.
    static void ClickAt(HWND window, POINT client);
    // Keys (xdotool's key names) typed into the window named so, the
    // keyboard's focus moved there first.
    static void Keys(const std::string& window, const std::string& keys);
    // Text typed into the window named so.
    static void Type(const std::string& window, const std::string& text);

protected:
    static constexpr auto Patience = mvxvfb::Patience;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The application whose windows' PreProcessMsg sees each message first
    // (null: messages go straight to their windows).
    void PumpThrough(TApplication* application) { application_ = application; }
    void Pump();
    // Runs the loop until done holds: false when it did not within the patience.
    bool PumpUntil(const std::function<bool()>& done);
    void PumpFor(std::chrono::milliseconds span);

    bool WaitShown(const std::string& name);

private:
    static inline std::string failure_;
    // The display before the test's own (none when none was made yet).
    std::unique_ptr<mvdisplay> previous_;
    bool installed_ = false;
    TApplication* application_ = nullptr;
};

// The hand while a modal dialog runs a loop of its own: its steps run one
// after another from a timer of that loop. A step acts, then waits until
// its effect shows; an act whose effect has not shown within a few seconds
// is taken again (a window mapped can take the pointer before it takes
// input). Steps left undone after the patience fail the test: a popup
// still running closes, and Cancel is sent to the active window until the
// loop ends, so that a lost click fails the test instead of hanging it.
class mvlivehand {
public:
    struct mvstep {
        std::string what;
        // Acts; false while it cannot act yet (its window not shown).
        std::function<bool()> act;
        std::function<bool()> done;
    };

    explicit mvlivehand(std::vector<mvstep> steps);
    ~mvlivehand();
    mvlivehand(const mvlivehand&) = delete;
    mvlivehand& operator=(const mvlivehand&) = delete;

    bool Finished() const { return next_ == steps_.size(); }
    // The step not yet done and the active window, for a failure's message.
    std::string Pending() const;

    // Steps that most dialogs need. The dialog is found by its caption
    // among the windows our layer shows as active.
    static HWND ActiveDialog(const std::u16string& caption);
    // Clicks the control (found when the step runs) until done holds.
    static mvstep Click(std::string what, std::function<HWND()> control, std::function<bool()> done);
    // Clicks the field until it has the focus, then replaces its text by
    // typing until done holds.
    static std::vector<mvstep> TypeInto(const std::string& dialog, std::function<HWND()> field,
                                        const std::string& text, std::function<bool()> done);

private:
    static void Tick(HWND, UINT, UINT_PTR, DWORD);
    void Run();

    static inline mvlivehand* current_ = nullptr;
    // The dialog last found, cancelled when the steps fail.
    static inline HWND lastDialog_ = nullptr;
    std::vector<mvstep> steps_;
    size_t next_ = 0;
    bool acted_ = false;
    std::chrono::steady_clock::time_point actedAt_;
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::steady_clock::time_point cancelledAt_;
    bool running_ = false;
    UINT_PTR timer_ = 0;
};
