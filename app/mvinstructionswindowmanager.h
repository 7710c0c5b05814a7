// mvinstructionswindowmanager: the application's instructions windows,
// one of each kind made on first need and kept: the RTF viewer (".rtf"),
// the compiled-help window (".chm") and the HTML window (".htm",
// ".html"). Opening a file picks the window by extension (in any case) and
// makes it the current kind; showing it hides the windows of the other
// kinds, except that the RTF viewer leaves a visible HTML window shown.
//
// Windows made over a parent window belong to that window and leave the
// manager when they go (mvinstructionswindowlink); windows made with no parent belong to the
// manager. Not here: the RTF editor (OpenInEditor), which needs the
// platform's rich edit control.
#pragma once

#include "core/mvstring.h"

class TWindow;
class mvchminstructionswindow;
class mvhtmlinstructionswindow;
class mvrtfinstructionswindow;

class mvinstructionswindowmanager;

// What every instructions window is made with: a popup with a caption, a
// system menu and a sizing frame at 0, 0, 440 by 500 pixels on the button
// face, captioned "Instructions" (string 16077).
void mvPrepareInstructionsWindow(TWindow& window);

// Kept by each instructions window, so that the manager learns when the
// window goes.
class mvinstructionswindowlink {
public:
    mvinstructionswindowlink() = default;
    mvinstructionswindowlink(const mvinstructionswindowlink&) = delete;
    mvinstructionswindowlink& operator=(const mvinstructionswindowlink&) = delete;
    ~mvinstructionswindowlink();
    void Bind(mvinstructionswindowmanager* manager, const TWindow* window) {
        manager_ = manager;
        window_ = window;
    }

private:
    mvinstructionswindowmanager* manager_ = nullptr;
    const TWindow* window_ = nullptr;
};

class mvinstructionswindowmanager {
public:
    enum : int { KIND_RTF_VIEWER = 0, KIND_CHM = 1, KIND_HTML = 2 };

    mvinstructionswindowmanager() = default;
    ~mvinstructionswindowmanager();
    mvinstructionswindowmanager(const mvinstructionswindowmanager&) = delete;
    mvinstructionswindowmanager& operator=(const mvinstructionswindowmanager&) = delete;

    // Opens the file in the window of its kind (made for parent when there
    // is none yet): 1, 0 when no browser can show it, -240 for a file of no
    // instructions kind (nothing changes), -241 when it cannot be read.
    int Open(TWindow* parent, const mvstring& fileName);
    // Open, then shows the current kind's window and hides the others (show
    // set), or hides the current kind's window (show clear).
    int OpenAndShow(TWindow* parent, const mvstring& fileName, bool show);
    // Opens an ".rtf" file (an empty name: a new untitled text) in the RTF
    // editor and shows it: 1, -240 for another kind of file, -241 when it
    // cannot be read. The current kind becomes the RTF viewer's.
    int OpenInEditor(TWindow* parent, const mvstring& fileName);
    // The window of the current kind exists, is created and is visible.
    bool IsCurrentVisible() const;
    TWindow* GetCurrentWindow() const;
    int GetCurrentKind() const { return currentKind_; }

    mvrtfinstructionswindow* GetRtfViewer() const { return rtfViewer_; }
    mvrtfinstructionswindow* GetRtfEditor() const { return rtfEditor_; }
    mvchminstructionswindow* GetChmWindow() const { return chmWindow_; }
    mvhtmlinstructionswindow* GetHtmlWindow() const { return htmlWindow_; }

    // A window is going: the manager no longer knows it.
    void Forget(const TWindow* window);

private:
    template <class Window, class... Arguments>
    bool MakeWindow(Window*& window, TWindow* parent, Arguments... arguments);
    int OpenRtf(TWindow* parent, const mvstring& fileName);
    int OpenChm(TWindow* parent, const mvstring& fileName);
    int OpenHtml(TWindow* parent, const mvstring& fileName);

    mvrtfinstructionswindow* rtfViewer_ = nullptr;
    mvrtfinstructionswindow* rtfEditor_ = nullptr;
    mvchminstructionswindow* chmWindow_ = nullptr;
    mvhtmlinstructionswindow* htmlWindow_ = nullptr;
    int currentKind_ = KIND_RTF_VIEWER;
};
