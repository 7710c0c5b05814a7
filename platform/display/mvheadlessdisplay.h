// The headless display: windows live in memory only and nothing is shown.
// Waiting for events never blocks on a manual clock: the clock jumps to the
// end of the wait, so a message loop runs its timers in virtual time. With
// no timer to wait for, waiting reports that nothing can arrive, unless an
// outside source (mvHoldOutsideEvents) is open: then it waits for that.
// Events of outside sources are handled whenever it waits. Input comes
// from tests through mvuserinput; the keyboard layout is US English.
#pragma once

#include "platform/display/mvdisplay.h"

int mvUsCharacterToKey(WCHAR character);

class mvheadlessdisplay : public mvdisplay {
public:
    const char* Name() const override { return "headless"; }
    void TopLevelCreated(HWND) override {}
    void TopLevelDestroyed(HWND) override {}
    void TopLevelShown(HWND, bool) override {}
    void TopLevelPlaced(HWND, const RECT&) override {}
    void TopLevelTitleChanged(HWND, const std::u16string&) override {}
    void Present(HWND, const RECT&) override {}
    bool WaitForEvents(DWORD timeoutMilliseconds) override;
    SIZE ScreenSize() const override { return screenSize_; }
    int ScreenDpi() const override { return dpi_; }
    void CursorChanged(HCURSOR) override {}
    void CaptureChanged(HWND) override {}
    int KeyToText(UINT virtualKey, const BYTE* keyState, WCHAR* text, int capacity) override;
    int KeyForCharacter(WCHAR character) override { return mvUsCharacterToKey(character); }

    // Test settings of the virtual screen.
    void SetScreenSize(SIZE size) { screenSize_ = size; }
    void SetScreenDpi(int dpi) { dpi_ = dpi; }

private:
    SIZE screenSize_{1920, 1080};
    int dpi_ = 96;
};

// The US English keyboard layout: the characters of a key with the given key state.
int mvUsKeyToText(UINT virtualKey, const BYTE* keyState, WCHAR* text, int capacity);
// The key (low byte) and shift state (0x100 Shift) that type a character on
// that layout (declared above); -1 for none.
