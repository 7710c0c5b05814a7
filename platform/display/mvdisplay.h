// The screen behind the window layer. The window layer keeps every window,
// message and pixel itself (each top-level window paints into an image
// surface of its own); a display back end shows those surfaces, delivers
// the user's input through mvuserinput, waits for events, and answers for
// the screen's size, resolution, keyboard layout and cursor.
//
// Back ends: "headless" (windows live in memory only; the clock is whatever
// the process installed, so tests advance it) and "gtk" (the desktop, when a
// display can be opened). MV_DISPLAY chooses one by name (headless when the
// one named cannot start); without it the first available back end of the
// table in mvdisplay.cpp is taken: gtk, else headless.
#pragma once

#include <memory>
#include <string>

#include "platform/win/windef.h"

class mvdisplay {
public:
    virtual ~mvdisplay() = default;
    virtual const char* Name() const = 0;

    // Top-level windows: the back end mirrors them (a GtkWindow per window).
    virtual void TopLevelCreated(HWND window) = 0;
    virtual void TopLevelDestroyed(HWND window) = 0;
    virtual void TopLevelShown(HWND window, bool shown) = 0;
    virtual void TopLevelPlaced(HWND window, const RECT& screenRect) = 0;
    virtual void TopLevelTitleChanged(HWND window, const std::u16string& title) = 0;
    // The window's icons (its record's, from WM_SETICON) changed; back ends
    // that show no icons leave this alone.
    virtual void TopLevelIconChanged(HWND) {}
    // The window is brought over the desktop's other windows and given the
    // keyboard (SetForegroundWindow); back ends with no screen leave it.
    virtual void TopLevelRaised(HWND) {}
    // Pixels of a top-level window's surface changed inside the rectangle
    // (surface coordinates); an on-screen back end shows them.
    virtual void Present(HWND window, const RECT& changed) = 0;
    // A top-level window shown before the program's loop first turns (a
    // splash while the program starts) reaches the screen before this
    // returns, as far as the back end can tell within a moment.
    virtual void ShowNow(HWND) {}

    // Waits at most timeoutMilliseconds (INFINITE: no limit) for input or
    // other outside events, delivering what arrives. Returns false when
    // waiting could never end, so that the message loop does not hang.
    virtual bool WaitForEvents(DWORD timeoutMilliseconds) = 0;

    virtual SIZE ScreenSize() const = 0;
    // The part of the screen that windows may cover: the screen less the
    // desktop's panels. The whole screen where the back end knows of none.
    virtual RECT WorkArea() const {
        const SIZE screen = ScreenSize();
        return {0, 0, screen.cx, screen.cy};
    }
    virtual int ScreenDpi() const = 0;
    virtual void CursorChanged(HCURSOR cursor) = 0;
    virtual void CaptureChanged(HWND window) = 0;
    // The characters a key gives in the back end's keyboard layout (the
    // platform's ToUnicode): count written, 0 for none.
    virtual int KeyToText(UINT virtualKey, const BYTE* keyState, WCHAR* text, int capacity) = 0;
    // The key that types a character on that layout, with 0x100 added when
    // Shift is needed; -1 when no key types it.
    virtual int KeyForCharacter(WCHAR character) = 0;
};

// Outside event sources that deliver through GLib's default main context
// (the DDE bridge's bus connection) hold this count while they are open;
// every back end runs that context while it waits, and a headless loop with
// nothing else to wait for then waits for them instead of giving up.
void mvHoldOutsideEvents();
void mvReleaseOutsideEvents();
bool mvHasOutsideEvents();

// The process's display, created on first use.
mvdisplay& GetDisplay();
// Replaces the display (tests); returns the previous one.
std::unique_ptr<mvdisplay> SetDisplay(std::unique_ptr<mvdisplay> display);
