// The live display on GTK 3. Each top-level window of the window layer is
// a GtkWindow holding a drawing area that shows the window's image surface:
// a window with a caption gets the desktop's own frame and title bar and
// shows its client area (the desktop moves and sizes it, and the window
// layer follows); any other window shows its whole surface without a frame,
// as an unmanaged popup when it has an owner (menus, drop-down lists, tool
// tips), else as an undecorated top-level window. A WS_EX_TOPMOST window
// is kept above the others (the desktop is asked, and it is raised over
// each window shown after it).
//
// The mouse (move, the three buttons, the wheel, capture as a pointer grab),
// the keys (mvgtkkeyboard) and the closing of a window by the desktop reach
// the window layer as the user's input; focus given by the desktop activates
// the window unless it answers WM_MOUSEACTIVATE with MA_NOACTIVATE. The key
// state follows what each event says is held (Shift, Ctrl, Alt, the
// buttons) and, when a window gets the focus, the keyboard as it is: a key
// whose release another program's window took (GTK's own dialogs, opened
// by Ctrl+O) is not left held. Waiting
// for events runs the GLib main loop, so the window layer's timers, GTK and
// any other GLib source share one loop and an
// infinite wait blocks there until something happens. The text of the
// desktop's clipboard follows the process's clipboard both ways
// (mvgtkclipboard); files dropped from a file manager arrive as
// WM_DROPFILES at the window under the pointer that accepts them; the file,
// colour, font, print and page-setup dialogs are GTK's (mvgtkdialogs), and
// so is the print system that prints to GTK's printers (mvgtkprinting).
//
// Positions are honoured on X11; GTK is asked for its X11 back end whenever
// X is reachable. Widgets of our own (the browser's web view) can be shown
// over a child window (AttachWidget). Not here: window icons, telling the window layer
// that the desktop minimised a window (maximising arrives as a new size),
// cursors from resources (the arrow is shown), high resolution scaling (a
// surface pixel is one screen pixel), and a window's frame style changed
// after it was created (the kind of GtkWindow is chosen once).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/mvdisplay.h"

class mvcommondialogbackend;
class mvgtkclipboard;
class mvgtkdialogs;
class mvgtkkeyboard;
class mvprintjobbackend;
struct mvgtkevents;
struct mvgtktoplevel;

class mvgtkdisplay : public mvdisplay {
public:
    // Whether a display can be opened (DISPLAY or WAYLAND_DISPLAY set and GTK
    // starts); GTK is started on the first call that finds one.
    static bool Available();

    // Needs Available().
    mvgtkdisplay();
    ~mvgtkdisplay() override;

    const char* Name() const override { return "gtk"; }
    void TopLevelCreated(HWND window) override;
    void TopLevelDestroyed(HWND window) override;
    void TopLevelShown(HWND window, bool shown) override;
    void TopLevelRaised(HWND window) override;
    void TopLevelPlaced(HWND window, const RECT& screenRect) override;
    void TopLevelTitleChanged(HWND window, const std::u16string& title) override;
    void TopLevelIconChanged(HWND window) override;
    void Present(HWND window, const RECT& changed) override;
    void ShowNow(HWND window) override;
    bool WaitForEvents(DWORD timeoutMilliseconds) override;
    SIZE ScreenSize() const override;
    RECT WorkArea() const override;
    int ScreenDpi() const override;
    void CursorChanged(HCURSOR cursor) override;
    void CaptureChanged(HWND window) override;
    int KeyToText(UINT virtualKey, const BYTE* keyState, WCHAR* text, int capacity) override;
    int KeyForCharacter(WCHAR character) override;

    // The GtkWindow (a GtkWidget*) and drawing area showing a top-level
    // window; null for windows it does not show. Tests read them.
    void* WidgetOf(HWND window) const;
    void* DrawingAreaOf(HWND window) const;

    // Shows a GTK widget of our own (a GtkWidget*) over a child window's
    // client area, following its place, size and visibility: the widget
    // then takes the pointer and, once clicked, the keys. False when the
    // child's top-level window is not shown here or already has one.
    bool AttachWidget(HWND child, void* widget);
    // The child moved, was sized, shown or hidden.
    void FollowAttached(HWND child);
    void DetachWidget(HWND child);
    // Widgets whose child window now lies under another top-level window
    // (a tool window docked in a pane, a pane floated) move to it; those of
    // a top-level window that goes wait for the next one their child joins.
    void RehomeAttached();

private:
    friend struct mvgtkevents;

    mvgtktoplevel* Find(HWND window) const;
    // Asks GTK to show the window where and as large as the window layer has it.
    void Place(mvgtktoplevel& toplevel);
    // The window layer takes the place and size the desktop gave the window.
    void Follow(HWND window);
    // The desktop window shows the record's icons, big and small.
    void SyncIcons(mvgtktoplevel& toplevel);
    void SyncTitle(mvgtktoplevel& toplevel);
    void PlaceAttached(mvgtktoplevel& toplevel);
    // Takes a widget out of its top-level's overlay, keeping it alive.
    void Unhome(mvgtktoplevel& toplevel, HWND child);
    void ApplyCursor(mvgtktoplevel& toplevel);
    // Puts the shown WS_EX_TOPMOST windows over the others, unless a modal
    // dialog shows (the GtkWindow leaving, unmapped now, aside).
    void RaiseTopmost(const void* leaving = nullptr);
    // The modal dialogs shown (GtkWidgets), the one leaving aside.
    std::vector<struct _GtkWidget*> ModalWindows(const void* leaving) const;
    // The emission hook of every widget's map and unmap (GTK's dialogs among them).
    static int ModalMappedOrUnmapped(struct _GSignalInvocationHint* hint, unsigned count,
                                     const struct _GValue* values, void* self);
    // Grabs the pointer for a window (null releases it).
    void Grab(mvgtktoplevel* toplevel);
    // Runs what the GTK callbacks left for outside the main loop's turn.
    void RunDeferred();

    std::map<HWND, std::unique_ptr<mvgtktoplevel>> toplevels_;
    // Attached widgets (each with a reference of ours) whose child window
    // has no top-level shown here for the moment.
    std::map<HWND, void*> homeless_;
    std::unique_ptr<mvgtkkeyboard> keyboard_;
    std::unique_ptr<mvgtkclipboard> clipboard_;
    std::unique_ptr<mvgtkdialogs> dialogs_;
    mvcommondialogbackend* previousDialogs_ = nullptr;
    std::unique_ptr<mvprintjobbackend> printing_;
    mvprintjobbackend* previousPrinting_ = nullptr;
    std::vector<std::function<void()>> deferred_;
    HCURSOR cursor_ = nullptr;
    // The GdkCursor (a GdkCursor*) made for each module cursor shown so far.
    std::map<HCURSOR, void*> moduleCursors_;
    HWND grabbed_ = nullptr;
    unsigned mapSignal_ = 0;
    unsigned unmapSignal_ = 0;
    unsigned long mapHook_ = 0;
    unsigned long unmapHook_ = 0;
};

// The local files named by a list of URIs (a drop's "text/uri-list"); other URIs are left out.
std::vector<std::u16string> mvFilesOfUris(const char* const* uris);
