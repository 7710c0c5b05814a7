/*
 * Checks the headless display partly through GetDisplay() and partly through the Win32-style calls
 * that draw, measure and translate keys. The current display is one object shared by the whole
 * test program, so a test that replaces it or changes its DPI puts the old state back before it
 * ends. Windows come from one helper, whose white background the image test relies on when it
 * reads pixels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mvtestpaths.h"
#include "platform/display/mvdisplay.h"
#include "platform/display/mvheadlessdisplay.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/clock.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// The static initializer registers the class on the first call only, because registering the same
// name again would fail. COLOR_WINDOW + 1 is the Win32 way to name a system colour in place of a
// brush.
HWND PlainWindow(int width, int height) {
    static bool registered = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = PlainProcedure;
        description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
        description.lpszClassName = u"mvDisplayTestWindow";
        return RegisterClassExW(&description) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExW(0, u"mvDisplayTestWindow", u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                           nullptr, nullptr, nullptr, nullptr);
}

TEST(HeadlessDisplay, IsTheDisplayOfTheTests) {
    EXPECT_STREQ(GetDisplay().Name(), "headless");
}

// Clearing the display makes the next GetDisplay() choose again from the environment. With neither
// desktop variable set, even a wish for "gtk" ends at headless.
TEST(HeadlessDisplay, WithoutADesktopEveryChoiceIsHeadless) {
    std::unique_ptr<mvdisplay> previous = SetDisplay(nullptr);
    struct Kept {
        const char* name;
        std::string value;
        // Tells an unset variable from one set to the empty text, so that restoring can unset it
        // again.
        bool had;
    };
    std::vector<Kept> kept;
    for (const char* name : {"MV_DISPLAY", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        kept.push_back({name, value != nullptr ? value : "", value != nullptr});
    }
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const char* wanted : {"gtk", "", "headless"}) {
        setenv("MV_DISPLAY", wanted, 1);
        // Drops the display chosen in the round before; otherwise the new MV_DISPLAY would not be
        // looked at.
        SetDisplay(nullptr);
        EXPECT_STREQ(GetDisplay().Name(), "headless") << wanted;
    }
    for (const Kept& entry : kept) {
        entry.had ? setenv(entry.name, entry.value.c_str(), 1) : unsetenv(entry.name);
    }
    SetDisplay(std::move(previous));
}

TEST(HeadlessDisplay, WaitingMovesAManualClockAndNeverHangs) {
    // The clock starts at 500, so a wait of 250 ends at 750 without real time passing. An endless
    // wait with nothing due returns false and leaves the clock at 750.
    mvscopedmanualclock clock(500);
    EXPECT_TRUE(GetDisplay().WaitForEvents(250));
    EXPECT_EQ(GetTickCount(), 750u);
    EXPECT_FALSE(GetDisplay().WaitForEvents(INFINITE));
    EXPECT_EQ(GetTickCount(), 750u);
}

TEST(HeadlessDisplay, ScreenAnswersAndCanBeChanged) {
    auto* headless = dynamic_cast<mvheadlessdisplay*>(&GetDisplay());
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    headless->SetScreenDpi(144);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 144);
    // The usual font height sum: 8 points at 144 DPI are 8 * 144 / 72 = 16 pixels, negative for a
    // character height.
    EXPECT_EQ(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), -16);
    ReleaseDC(nullptr, screen);
    headless->SetScreenDpi(96);
}

TEST(HeadlessDisplay, UsEnglishKeyboardLayout) {
    struct Case {
        UINT key;
        bool shift;
        bool control;
        bool capsLock;
        WCHAR expected;
    };
    // Shift and Caps Lock cancel out on a letter, Ctrl+A gives control character 1, and F1 gives
    // no character.
    const Case cases[] = {
        {'A', false, false, false, u'a'},        {'A', true, false, false, u'A'},
        {'A', false, false, true, u'A'},         {'A', true, false, true, u'a'},
        {'1', true, false, false, u'!'},         {VK_OEM_PERIOD, false, false, false, u'.'},
        {VK_OEM_2, true, false, false, u'?'},    {'A', false, true, false, 0x01},
        {VK_RETURN, false, false, false, u'\r'}, {VK_F1, false, false, false, 0},
    };
    for (const Case& c : cases) {
        // In a key state array the high bit (0x80) means held down and the low bit (0x01) means
        // toggled on, which is what Caps Lock needs.
        BYTE keys[256] = {};
        keys[VK_SHIFT] = c.shift ? 0x80 : 0;
        keys[VK_CONTROL] = c.control ? 0x80 : 0;
        keys[VK_CAPITAL] = c.capsLock ? 0x01 : 0;
        WCHAR text[2] = {};
        int count = ToUnicode(c.key, 0, keys, text, 2, 0);
        EXPECT_EQ(count, c.expected == 0 ? 0 : 1) << c.key;
        EXPECT_EQ(text[0], c.expected) << c.key;
    }
    // The low byte is the key and 0x100 says Shift is needed; -1 means that the layout has no key
    // for the character.
    EXPECT_EQ(GetDisplay().KeyForCharacter(u'?'), static_cast<int>(VK_OEM_2 | 0x100));
    EXPECT_EQ(GetDisplay().KeyForCharacter(u'\u03C0'), -1);
}

TEST(HeadlessDisplay, WindowImagesCanBeReadAndSaved) {
    HWND window = PlainWindow(64, 48);
    mvmessagepump::PumpPending();
    HDC dc = GetDC(window);
    RECT square{8, 8, 24, 24};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &square, red);
    DeleteObject(red);
    ReleaseDC(window, dc);
    EXPECT_EQ(mvReadWindowPixel(window, {8, 8}), RGB(255, 0, 0));
    // FillRect leaves out the right and bottom edges, so (24, 24) is still background while (8, 8)
    // is red.
    EXPECT_EQ(mvReadWindowPixel(window, {24, 24}), RGB(255, 255, 255));
    // Columns run from 0 to 63, so x = 64 is the first one outside.
    EXPECT_EQ(mvReadWindowPixel(window, {64, 0}), CLR_INVALID);
    std::string path = std::string(MV_BINARY_DIR) + "/headless-window.png";
    // A picture left by an earlier run must not pass for this one's.
    std::remove(path.c_str());
    ASSERT_TRUE(mvSaveWindowPng(window, path.c_str()));
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    // A PNG file starts with one non-text byte, then these three letters.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    DestroyWindow(window);
    EXPECT_EQ(mvReadWindowPixel(window, {8, 8}), CLR_INVALID);
    EXPECT_FALSE(mvSaveWindowPng(window, path.c_str()));
}

} // namespace
