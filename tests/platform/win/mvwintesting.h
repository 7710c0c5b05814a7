// Shared by the window and drawing tests: a window class whose procedure
// records every message (and lets a test answer some itself), a manual
// clock, and a fixture that leaves no window, capture or focus behind.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

// One call of the window procedure. The parameters are kept as bare numbers, so whatever lParam
// pointed to may be gone by the time a test looks at the entry.
struct mvrecordedmessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

using mvtesthandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// A static inside an inline function is one object for the whole program, so the procedure and the
// tests in different sources share this list.
inline std::vector<mvrecordedmessage>& RecordedMessages() {
    static std::vector<mvrecordedmessage> messages;
    return messages;
}

// Empty unless a test sets it. A handler returns a value to answer a message, or nullopt to let it
// go on to default handling.
inline mvtesthandler& TestHandler() {
    static mvtesthandler handler;
    return handler;
}

// A message is recorded before it is handled, so messages sent while it is being handled come
// after it in the list. An answer of 0 is still an answer and stops DefWindowProcW.
inline LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RecordedMessages().push_back({window, message, wParam, lParam});
    if (TestHandler()) {
        if (std::optional<LRESULT> answer = TestHandler()(window, message, wParam, lParam)) {
            return *answer;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Registers the recording class once (with a white background) and returns its name.
inline LPCWSTR RecordingClass(UINT style = 0) {
    static LPCWSTR plain = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = RecordingProcedure;
        // Win32 takes a system colour plus one in place of a brush, so that colour 0 is not
        // mistaken for no brush.
        description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
        description.lpszClassName = u"mvTestWindow";
        description.style = CS_DBLCLKS;
        RegisterClassExW(&description);
        return u"mvTestWindow";
    }();
    static LPCWSTR ownDc = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = RecordingProcedure;
        description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
        description.lpszClassName = u"mvTestOwnDcWindow";
        description.style = CS_OWNDC;
        RegisterClassExW(&description);
        return u"mvTestOwnDcWindow";
    }();
    // Both classes are registered on the first call, whichever is asked for. Only the CS_OWNDC bit
    // is looked at; other style bits have no effect.
    return (style & CS_OWNDC) != 0 ? ownDc : plain;
}

// The messages of one window, or of all windows, in the order they came.
inline std::vector<UINT> MessagesOf(HWND window = nullptr) {
    std::vector<UINT> result;
    for (const mvrecordedmessage& entry : RecordedMessages()) {
        if (window == nullptr || entry.window == window) {
            result.push_back(entry.message);
        }
    }
    return result;
}

inline size_t CountOf(UINT message, HWND window = nullptr) {
    size_t count = 0;
    for (const mvrecordedmessage& entry : RecordedMessages()) {
        // A null window counts the message for all windows, as in MessagesOf.
        count += entry.message == message && (window == nullptr || entry.window == window) ? 1 : 0;
    }
    return count;
}

class mvwindowtest : public ::testing::Test {
protected:
    void SetUp() override {
        RecordedMessages().clear();
        TestHandler() = nullptr;
    }

    void TearDown() override {
        // The handler goes first: it may hold references to locals of the finished test body, and
        // destroying the windows below sends more messages.
        TestHandler() = nullptr;
        ReleaseCapture();
        for (HWND window : created_) {
            // A test may have destroyed the window itself.
            if (IsWindow(window)) {
                DestroyWindow(window);
            }
        }
        mvmessagepump::PumpPending();
        SetFocus(nullptr);
        // Cleared last, since destroying, pumping and moving the focus can all add entries.
        RecordedMessages().clear();
    }

    // With the default WS_POPUP style there is no frame, so the client area is the full 300 by
    // 200. The window is remembered for TearDown.
    HWND TopLevel(int x = 100, int y = 100, int width = 300, int height = 200,
                  DWORD style = WS_POPUP | WS_VISIBLE, UINT classStyle = 0) {
        HWND window = CreateWindowExW(0, RecordingClass(classStyle), u"top", style, x, y, width, height,
                                      nullptr, nullptr, nullptr, nullptr);
        created_.push_back(window);
        return window;
    }

    // The place is given by its edges in the parent's client area, so {10, 10, 50, 50} makes a
    // child of 40 by 40. Children are not remembered, as they are destroyed with their parent.
    HWND Child(HWND parent, int id, RECT place, DWORD style = WS_CHILD | WS_VISIBLE) {
        return CreateWindowExW(0, RecordingClass(), u"child", style, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, parent,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    }

    // As a member it is in place before SetUp and outlasts TearDown, so the windows of a test live
    // entirely under manual time.
    mvscopedmanualclock clock_{1000};
    std::vector<HWND> created_;
};
