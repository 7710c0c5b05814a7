/*
 * Works the program's windows on an X display with xdotool and checks what the server shows.
 * Several helpers act while a modal dialog's loop has control: a separate process answers one
 * window, two GLib timers step through GTK's file dialog as state machines, and a Win32 timer
 * takes a list of steps in order. Each helper has a time limit, after which it cancels what is
 * still open, so that the dialog's loop can return. The fixture installs the GTK display for a
 * test, pumps its messages and supplies the clicks and keys the step list uses.
 */
#include "support/mvlivedesktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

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
    // Inside single quotes the shell takes everything literally but the quote itself. A quote
    // therefore closes the text, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::u16string TextOf(HWND window) {
    const int length = window != nullptr ? GetWindowTextLengthW(window) : 0;
    // The buffer has one unit more for the closing null, and is then cut to the length really
    // copied. A null window gives an empty text.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(window != nullptr ? static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)) : 0);
    return text;
}

std::string FocusWindow(const std::string& window) {
    // This is the start of an xdotool line, to which the callers add what to type. The redirection
    // may stand in the middle: the shell takes it out, and xdotool still gets the words after it.
    return "search --onlyvisible --name " + Quoted("^" + window) + " windowfocus 2>/dev/null";
}

// An act not shown by then is taken again, on our windows only once the
// input it sent has reached them (a busy machine may take longer than this
// to deliver it: taken again while it is still coming, it would act
// twice); steps not done by the deadline fail.
constexpr auto RetryAfter = std::chrono::seconds(5);
constexpr auto HandPatience = mvxvfb::Patience;

// Whether input the X server has sent this program has still to reach its
// windows: events GTK has not read yet, or keys and buttons our layer holds
// for its windows. (GTK's own dialogs, whose loops keep events coming, are
// retried by the time alone.)
bool InputStillComing() {
    GdkDisplay* display = gdk_display_get_default();
    if (display != nullptr && GDK_IS_X11_DISPLAY(display)) {
        // The round trip brings every event the server sent before it.
        gdk_display_sync(display);
        if (gdk_display_has_pending(display)) {
            return true;
        }
        // The peek returns a copy, which must be freed; the event itself stays in GDK's queue.
        if (GdkEvent* queued = gdk_display_peek_event(display)) {
            gdk_event_free(queued);
            return true;
        }
    }
    MSG message;
    // PM_NOREMOVE leaves the messages for the loop that is to deliver them.
    return PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) ||
           PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE);
}

// An act on our windows whose effect has not shown may be taken again.
bool Stale(std::chrono::steady_clock::time_point actedAt) {
    // The time is asked first, so the round trip to the server is made only once the wait is over.
    return std::chrono::steady_clock::now() - actedAt > RetryAfter && !InputStillComing();
}

// The GTK dialog the X server shows whose title starts with the text (any
// title when empty); null while there is none.
GtkWidget* ShownGtkDialog(const std::string& title) {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr && found == nullptr; at = at->next) {
        auto* window = GTK_WIDGET(at->data);
        GdkWindow* shown = gtk_widget_get_window(window);
        const char* name = gtk_window_get_title(GTK_WINDOW(window));
        // A dialog without a title counts as having an empty one, so it matches an empty search
        // text.
        if (GTK_IS_DIALOG(window) && shown != nullptr && gdk_window_is_viewable(shown) &&
            std::string(name != nullptr ? name : "").rfind(title, 0) == 0) {
            found = window;
        }
    }
    // The list is the caller's to free, but the windows in it are not.
    g_list_free(windows);
    return found;
}

} // namespace

extern char** environ;

// Answers in a process of their own

mvlateranswer::mvlateranswer(const std::string& window, const std::vector<std::string>& commands) {
    const auto patience = std::chrono::duration_cast<std::chrono::seconds>(mvxvfb::Patience).count();
    // The keys go once the window holds the keyboard, however long the
    // server takes to hand it over.
    std::string line = "timeout " + std::to_string(patience) +
                       " xdotool search --sync --onlyvisible --name " + Quoted("^" + window) +
                       " windowfocus --sync 2>/dev/null";
    // Joined by &&, so no keys are sent when the window was not found in time or an earlier
    // command failed. The line's exit status then tells Ended and Finished how it went.
    for (const std::string& command : commands) {
        line += " && xdotool " + command;
    }
    const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
    if (posix_spawnp(&pid_, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
        // With no process there is nothing to wait for: Ended is true at once, and Finished
        // returns ok_ as it stands.
        pid_ = 0;
    }
    const auto milliseconds = static_cast<UINT>(std::chrono::milliseconds(mvxvfb::Patience).count());
    // Two watchdogs, for two kinds of dialog: this one closes a dialog of our own with EndDialog,
    // the GLib one sends a cancel response to a GTK dialog.
    watchdog_ = SetTimer(nullptr, 0, milliseconds, &CloseUnanswered);
    gtkWatchdog_ = g_timeout_add(milliseconds, &CloseUnansweredGtk, this);
}

mvlateranswer::~mvlateranswer() {
    KillTimer(nullptr, watchdog_);
    // The id is 0 once the watchdog has fired, since its source is then already gone.
    if (gtkWatchdog_ != 0) {
        g_source_remove(gtkWatchdog_);
    }
    // Waits for the process to end, so that it is reaped and cannot type into a later test's
    // window.
    Finished();
}

int mvlateranswer::CloseUnansweredGtk(void* self) {
    // Returning G_SOURCE_REMOVE destroys the source, so the id is cleared to keep the destructor
    // from removing it a second time.
    static_cast<mvlateranswer*>(self)->gtkWatchdog_ = 0;
    if (GtkWidget* dialog = ShownGtkDialog("")) {
        const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
        ADD_FAILURE() << "GTK's dialog \"" << (title != nullptr ? title : "") << "\" was not answered";
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    }
    return G_SOURCE_REMOVE;
}

void mvlateranswer::CloseUnanswered(HWND, UINT, UINT_PTR timer, DWORD) {
    // A Win32 timer repeats until it is killed; this one is to report a single failure. The
    // callback is given no object, so it ends whichever window is active.
    KillTimer(nullptr, timer);
    ADD_FAILURE() << "the window was not answered";
    EndDialog(GetActiveWindow(), IDCANCEL);
}

bool mvlateranswer::Ended() {
    int status = -1;
    // WNOHANG makes waitpid return 0 while the process still runs, so this can be asked from a
    // loop. Once it has ended, pid_ becomes 0 and ok_ keeps the result, since a process can be
    // waited for only once.
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        ok_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return pid_ == 0;
}

bool mvlateranswer::Finished() {
    if (pid_ > 0) {
        int status = -1;
        // Blocks until the process ends, unlike Ended. When Ended has already reaped it, pid_ is 0
        // and the stored result is returned.
        waitpid(pid_, &status, 0);
        pid_ = 0;
        ok_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok_;
}

// Typing into GTK's file dialog

mvfilechooserhand::mvfilechooserhand(std::string title, std::string path)
    : title_(std::move(title)), path_(std::move(path)),
      deadline_(std::chrono::steady_clock::now() + mvxvfb::Patience),
      source_(g_timeout_add(100, &Tick, this)) {}

mvfilechooserhand::~mvfilechooserhand() {
    // The timer holds a pointer to this object and must go with it. Tick keeps the source alive,
    // so the id is still valid here.
    g_source_remove(source_);
}

int mvfilechooserhand::Tick(void* self) {
    static_cast<mvfilechooserhand*>(self)->Run();
    return G_SOURCE_CONTINUE;
}

// One look at the dialog for each tick. From waiting, the path is typed; from typed, Return is
// pressed once the entry reads the path; from pressed, the dialog's disappearance means answered.
// Lost input leads back to an earlier state, and the deadline to failed.
void mvfilechooserhand::Run() {
    if (state_ == answered || state_ == failed) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    GtkWidget* dialog = ShownGtkDialog(title_);
    if (dialog != nullptr && !GTK_IS_FILE_CHOOSER_DIALOG(dialog)) {
        dialog = nullptr;
    }
    if (dialog == nullptr) {
        // A missing dialog means success only after Return; before that it has simply not opened
        // yet.
        if (state_ == pressed) {
            state_ = answered;
        }
        return;
    }
    // The name entry has the focus from the start; keys go only once the
    // window holds the keyboard too, else they land elsewhere or nowhere.
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
    GtkEntry* entry =
        focus != nullptr && GTK_IS_ENTRY(focus) && gtk_widget_has_focus(focus) ? GTK_ENTRY(focus) : nullptr;
    // Kept from look to look, so that the failure message can quote the last text seen even when
    // the entry has since lost the focus.
    if (entry != nullptr) {
        lastText_ = gtk_entry_get_text(entry);
    }
    if (now > deadline_) {
        ADD_FAILURE() << "GTK's dialog \"" << title_ << "\" did not take the path " << path_ << " after "
                      << typings_ << " typings; its entry read \"" << lastText_ << "\""
                      << (entry == nullptr ? ", and had not the keyboard's focus" : "");
        // The state changes before the cancel response, so the dialog's going away is not taken
        // for an answer.
        state_ = failed;
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return;
    }
    const bool reads = entry != nullptr && lastText_ == path_;
    const bool stale = now - actedAt_ > RetryAfter;
    switch (state_) {
    case waiting:
        if (entry == nullptr) {
            // No window manager gives the dialog the keyboard: a hand's click would.
            if (now - focusedAt_ > RetryAfter) {
                // The focus has a time of its own, apart from actedAt_, so that it is not asked
                // for again at every tick.
                focusedAt_ = now;
                const auto window = gdk_x11_window_get_xid(gtk_widget_get_window(dialog));
                // An open dialog shows its name entry for Ctrl+L.
                const bool opens =
                    gtk_file_chooser_get_action(GTK_FILE_CHOOSER(dialog)) == GTK_FILE_CHOOSER_ACTION_OPEN;
                mvxdotool("windowfocus --sync " + std::to_string(window) + (opens ? " key ctrl+l" : "") +
                          " 2>/dev/null");
            }
            return;
        }
        // Ctrl+A selects what is there, so the typing replaces it and a second attempt does not
        // append to the remains of the first.
        mvxdotool("key ctrl+a type --delay 20 " + Quoted(path_));
        ++typings_;
        state_ = typed;
        actedAt_ = now;
        return;
    case typed:
        // Return waits until the entry holds the whole path: pressed earlier, it would send off a
        // part of it.
        if (reads) {
            mvxdotool("key Return");
            state_ = pressed;
            actedAt_ = now;
        } else if (stale) {
            state_ = waiting; // keys lost: typed again
        }
        return;
    case pressed:
        // Still open: Return was lost, or the text changed before it came.
        if (stale) {
            // If the path is still there, going back to typed presses Return again at the next
            // tick; otherwise waiting types it all anew.
            state_ = reads ? typed : waiting;
        }
        return;
    default:
        return;
    }
}

// Reading GTK's file list

namespace {

// The first tree view shown inside a widget (a file dialog's list of files).
GtkTreeView* ShownTreeView(GtkWidget* widget) {
    // A tree view that is not mapped is passed over, as it is not the list the user sees. The
    // search goes depth first and stops at the first match.
    if (GTK_IS_TREE_VIEW(widget) && gtk_widget_get_mapped(widget)) {
        return GTK_TREE_VIEW(widget);
    }
    GtkTreeView* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* at = children; at != nullptr && found == nullptr; at = at->next) {
            found = ShownTreeView(GTK_WIDGET(at->data));
        }
        g_list_free(children);
    }
    return found;
}

// The names of the files a list's rows show, by the column that holds each
// row's file.
std::vector<std::string> RowNames(GtkTreeView* list) {
    std::vector<std::string> names;
    GtkTreeModel* model = list != nullptr ? gtk_tree_view_get_model(list) : nullptr;
    gint column = -1;
    // Finds the column by its type, not by a fixed index, and stops at the first that holds files.
    // With a null list or no such column, column stays -1 and the names come back empty.
    for (gint i = 0; model != nullptr && i < gtk_tree_model_get_n_columns(model) && column < 0; ++i) {
        column = g_type_is_a(gtk_tree_model_get_column_type(model, i), G_TYPE_FILE) ? i : -1;
    }
    GtkTreeIter row;
    for (bool more = column >= 0 && gtk_tree_model_get_iter_first(model, &row); more;
         more = gtk_tree_model_iter_next(model, &row)) {
        GFile* file = nullptr;
        // The model hands out a reference of its own to the file, which is released below once the
        // name is read.
        gtk_tree_model_get(model, &row, column, &file, -1);
        if (file != nullptr) {
            gchar* name = g_file_get_basename(file);
            names.emplace_back(name != nullptr ? name : "");
            g_free(name);
            g_object_unref(file);
        }
    }
    return names;
}

} // namespace

mvfilelistreader::mvfilelistreader(std::string title, std::string folder)
    : title_(std::move(title)), folder_(std::move(folder)),
      deadline_(std::chrono::steady_clock::now() + mvxvfb::Patience),
      source_(g_timeout_add(200, &Tick, this)) {}

mvfilelistreader::~mvfilelistreader() {
    g_source_remove(source_);
}

int mvfilelistreader::Tick(void* self) {
    static_cast<mvfilelistreader*>(self)->Run();
    return G_SOURCE_CONTINUE;
}

// Takes the dialog to the folder and reads its list. The states run from waiting through locating
// (Ctrl+L sent), typed, pressed and reading to escaped, and to closed once the dialog has gone. A
// step whose effect does not show in time falls back to waiting and starts over.
void mvfilelistreader::Run() {
    GtkWidget* dialog = ShownGtkDialog(title_);
    if (dialog != nullptr && !GTK_IS_FILE_CHOOSER_DIALOG(dialog)) {
        dialog = nullptr;
    }
    if (dialog == nullptr) {
        state_ = state_ == escaped ? closed : state_;
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now > deadline_) {
        // Past the deadline the dialog is cancelled without a test failure here; names_ keeps what
        // the last look found.
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        state_ = escaped;
        return;
    }
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
    GtkEntry* entry =
        focus != nullptr && GTK_IS_ENTRY(focus) && gtk_widget_has_focus(focus) ? GTK_ENTRY(focus) : nullptr;
    gchar* shown = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog));
    // An exact comparison of texts: folder_ must be written as GTK gives the path, without a slash
    // at its end.
    const bool there = shown != nullptr && folder_ == shown;
    g_free(shown);
    const bool stale = now - actedAt_ > RetryAfter;
    switch (state_) {
    case waiting:
        // Ctrl+L goes to whichever window has the keyboard, so the dialog must be active first.
        if (!gtk_window_is_active(GTK_WINDOW(dialog))) {
            if (stale) {
                actedAt_ = now;
                const auto window = gdk_x11_window_get_xid(gtk_widget_get_window(dialog));
                mvxdotool("windowfocus " + std::to_string(window) + " 2>/dev/null");
            }
            return;
        }
        mvxdotool("key ctrl+l");
        state_ = locating;
        actedAt_ = now;
        return;
    case locating:
        if (entry != nullptr) {
            mvxdotool("key ctrl+a type --delay 20 " + Quoted(folder_ + "/"));
            state_ = typed;
            actedAt_ = now;
        } else if (stale) {
            state_ = waiting;
        }
        return;
    case typed:
        // Compared with the slash that was typed, so Return is not pressed on a path still
        // incomplete.
        if (entry != nullptr && gtk_entry_get_text(entry) == folder_ + "/") {
            mvxdotool("key Return");
            state_ = pressed;
            actedAt_ = now;
        } else if (stale) {
            state_ = waiting;
        }
        return;
    case pressed:
    case reading: {
        const std::vector<std::string> names =
            there ? RowNames(ShownTreeView(dialog)) : std::vector<std::string>{};
        // The list fills as the folder is read: it is read when two looks agree.
        if (state_ == reading && !names.empty() && names == names_) {
            // An empty list does not count as agreement, since it may just not have been filled
            // yet.
            mvxdotool("key Escape");
            state_ = escaped;
            actedAt_ = now;
            return;
        }
        names_ = names;
        // The first look inside the folder only stores the names, so two ticks at least are
        // needed, 200 ms apart. While the dialog shows another folder, it waits on in pressed
        // until the Return counts as lost.
        state_ = there ? reading : (stale ? waiting : pressed);
        return;
    }
    case escaped:
        if (stale) {
            mvxdotool("key Escape");
            actedAt_ = now;
        }
        return;
    default:
        return;
    }
}

// The fixture

void mvlivedesktoptest::SetUpTestSuite() {
    if (mvxvfb::Installed()) {
        // GTK is started once for the suite. A failure is kept as text, so that every test's SetUp
        // can report it.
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
    // GoogleTest calls TearDown after a skip or a failed assertion too; this flag tells it whether
    // there is a display to put back.
    installed_ = true;
}

// The test's display goes with it, even when there was none before: left
// in place, the next test would keep it alive beside its own, and the two
// would hand the desktop's clipboard to each other for ever.
void mvlivedesktoptest::TearDown() {
    if (!installed_) {
        return;
    }
    // What is still queued is handled while the test's display is in place.
    Pump();
    SetDisplay(std::move(previous_));
    installed_ = false;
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
    // The condition is asked before the deadline, so one already met returns true without pumping,
    // and one met during the last round still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Pump();
        // Waits briefly for events instead of spinning, yet asks the condition again soon when
        // none come.
        GetDisplay().WaitForEvents(10);
    }
    return true;
}

void mvlivedesktoptest::PumpFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    // PumpUntil's own limit holds here too: a span longer than Patience ends at Patience.
    PumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

bool mvlivedesktoptest::Shown(const std::string& name) {
    // The search prints the ids of the windows it finds, so an empty output means none is shown.
    return !mvxdotool("search --onlyvisible --name " + Quoted("^" + name) + " 2>/dev/null").empty();
}

bool mvlivedesktoptest::WaitShown(const std::string& name) {
    return PumpUntil([&] { return Shown(name); });
}

bool mvlivedesktoptest::ShownInPlace(HWND window) {
    const auto* display = dynamic_cast<const mvgtkdisplay*>(&GetDisplay());
    // The drawing area belongs to the top-level window, so a control is judged by the window it
    // lies in.
    HWND top = GetAncestor(window, GA_ROOT);
    auto* area = display != nullptr ? static_cast<GtkWidget*>(display->DrawingAreaOf(top)) : nullptr;
    GdkWindow* shown = area != nullptr ? gtk_widget_get_window(area) : nullptr;
    if (shown == nullptr || !gdk_window_is_viewable(shown)) {
        return false;
    }
    POINT origin{};
    ClientToScreen(top, &origin);
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(shown, &x, &y);
    // Our layer's idea of the client origin must agree with the X server's. Until it does, a click
    // worked out from our coordinates would land beside its target.
    return x == origin.x && y == origin.y;
}

int mvlivedesktoptest::DarkPixelsOnScreen(const RECT& place, BYTE limit) {
    GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), place.left, place.top,
                                                   place.right - place.left, place.bottom - place.top);
    // Without a picture the count is 0, the same as for a place with no dark pixels.
    if (pixels == nullptr) {
        return 0;
    }
    const int channels = gdk_pixbuf_get_n_channels(pixels);
    const int stride = gdk_pixbuf_get_rowstride(pixels);
    const guchar* bytes = gdk_pixbuf_get_pixels(pixels);
    int dark = 0;
    for (int y = 0; y < gdk_pixbuf_get_height(pixels); ++y) {
        for (int x = 0; x < gdk_pixbuf_get_width(pixels); ++x) {
            // Rows may be padded, so a row's start comes from the stride, not from width times
            // channels.
            const guchar* pixel = bytes + y * stride + x * channels;
            // All three colours must be below the limit: with 64, (10, 10, 10) counts and (10, 10,
            // 200) does not.
            dark += pixel[0] < limit && pixel[1] < limit && pixel[2] < limit ? 1 : 0;
        }
    }
    g_object_unref(pixels);
    return dark;
}

void mvlivedesktoptest::ClickOn(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at (0, 0), so half its right and bottom edges is its centre.
    ClickAt(window, {client.right / 2, client.bottom / 2});
}

void mvlivedesktoptest::ClickAt(HWND window, POINT client) {
    ClientToScreen(window, &client);
    // The button is pressed only after --sync has seen the pointer move, so the click falls on the
    // new place.
    mvxdotool("mousemove --sync " + std::to_string(client.x) + " " + std::to_string(client.y) + " click 1");
}

void mvlivedesktoptest::Keys(const std::string& window, const std::string& keys) {
    // The keys are not quoted, so that several names, as in "End shift+Home", reach xdotool as
    // separate arguments. Type quotes its text, which is one argument.
    mvxdotool(FocusWindow(window) + " key --delay 50 " + keys);
}

void mvlivedesktoptest::Type(const std::string& window, const std::string& text) {
    mvxdotool(FocusWindow(window) + " type --delay 50 " + Quoted(text));
}

// The hand in a modal loop

mvlivehand::mvlivehand(std::vector<mvstep> steps)
    : steps_(std::move(steps)), deadline_(std::chrono::steady_clock::now() + HandPatience) {
    // The timer's callback is given no object and finds the hand through this static pointer, so
    // one hand can be at work at a time.
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 100, &Tick);
}

mvlivehand::~mvlivehand() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
}

void mvlivehand::Tick(HWND, UINT, UINT_PTR, DWORD) {
    // A step may run a message loop in which the timer fires again; the flag keeps Run from being
    // entered twice.
    if (current_ != nullptr && !current_->running_) {
        current_->running_ = true;
        current_->Run();
        current_->running_ = false;
    }
}

// Does at most one thing for each tick: it moves on from a step whose effect shows, or takes or
// retakes the current step's act. After the deadline it cancels dialogs instead.
void mvlivehand::Run() {
    const auto now = std::chrono::steady_clock::now();
    if (now > deadline_) {
        if (!Finished() && next_ < steps_.size()) {
            ADD_FAILURE() << "the hand's step \"" << steps_[next_].what
                          << "\" did not happen; the active window: \""
                          << Utf16ToUtf8(TextOf(GetActiveWindow())) << "\"";
            // One past the end marks a failure, as against next_ equal to the size, which means
            // every step is done. It also keeps the failure from being reported again.
            next_ = steps_.size() + 1; // failed: no more steps
        }
        // A popup left open runs a loop of its own: it closes first.
        mvcommandbarpopup::CloseAll();
        // Prefers the dialog a step last found by its caption; once that is gone, the active
        // window is cancelled.
        HWND dialog = IsWindow(lastDialog_) ? lastDialog_ : GetActiveWindow();
        // Repeated after each wait, so that dialogs open one above the other are closed in turn.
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
    // done is asked only after the act, so a state that held beforehand does not pass for the
    // act's effect.
    if (acted_ && step.done()) {
        ++next_;
        acted_ = false;
        return;
    }
    // An act that returns false was not ready, for instance because its window is not shown yet,
    // and is tried again at the next tick.
    if ((!acted_ || Stale(actedAt_)) && step.act()) {
        acted_ = true;
        actedAt_ = now;
    }
}

std::string mvlivehand::Pending() const {
    const std::string step = next_ < steps_.size() ? steps_[next_].what : "none";
    return "the step \"" + step + "\"; the active window \"" + Utf16ToUtf8(TextOf(GetActiveWindow())) + "\"";
}

HWND mvlivehand::ActiveDialog(const std::u16string& caption) {
    HWND active = GetActiveWindow();
    if (active == nullptr || !IsWindowVisible(active)) {
        return nullptr;
    }
    if (TextOf(active).rfind(caption, 0) != 0) {
        return nullptr;
    }
    // Remembered so that Run can cancel this dialog after the deadline, even if another window is
    // active by then.
    lastDialog_ = active;
    return active;
}

mvlivehand::mvstep mvlivehand::Click(std::string what, std::function<HWND()> control,
                                     std::function<bool()> done) {
    return {std::move(what),
            [control] {
                // The control is looked up at each attempt, since its window may not exist yet
                // when the step is made.
                HWND window = control();
                if (window == nullptr || !IsWindowVisible(window) ||
                    !mvlivedesktoptest::ShownInPlace(window)) {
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
    // The null check matters: with no field and no focus both sides would be null, and the click
    // would pass as done.
    steps.push_back(Click("a click into the field for " + text, field,
                          [field] { return field() != nullptr && GetFocus() == field(); }));
    steps.push_back({"typing " + text,
                     [dialog, text] {
                         // End and Shift+Home select the field's text, so that the typing replaces
                         // it, also when the step is taken a second time.
                         mvlivedesktoptest::Keys(dialog, "End shift+Home");
                         mvlivedesktoptest::Type(dialog, text);
                         return true;
                     },
                     std::move(done)});
    return steps;
}
