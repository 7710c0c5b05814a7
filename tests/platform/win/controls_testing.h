// Shared by the control tests: a fixture with a visible parent window of
// the recording class (which records every notification the controls send
// it), control creation, and readers of notifications and pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/display/mvwindowimage.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvuserinput.h"
#include "tests/platform/win/mvwintesting.h"

class mvcontroltest : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        parent_ = TopLevel(50, 50, 420, 320);
        mvmessagepump::PumpPending();
    }

    HWND Make(LPCWSTR className, LPCWSTR text, DWORD style, RECT place, int id = 100, DWORD exStyle = 0) {
        HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, place.left,
                                       place.top, place.right - place.left, place.bottom - place.top, parent_,
                                       reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
        mvmessagepump::PumpPending();
        return control;
    }

    // The notification codes of WM_COMMAND messages the parent received from the control.
    static std::vector<WORD> Commands(HWND control) {
        std::vector<WORD> codes;
        for (const mvrecordedmessage& entry : RecordedMessages()) {
            if (entry.message == WM_COMMAND && entry.lParam == reinterpret_cast<LPARAM>(control)) {
                codes.push_back(HIWORD(entry.wParam));
            }
        }
        return codes;
    }

    // The messages of one kind the parent received, with their parameters.
    std::vector<mvrecordedmessage> ParentMessages(UINT message) const {
        std::vector<mvrecordedmessage> found;
        for (const mvrecordedmessage& entry : RecordedMessages()) {
            if (entry.window == parent_ && entry.message == message) {
                found.push_back(entry);
            }
        }
        return found;
    }

    static void Pump() { mvmessagepump::PumpPending(); }

    // Makes the parent answer owner-draw requests: every measured item gets
    // the height, and both kinds of request are kept for the test to read.
    static void AnswerOwnerDraw(std::vector<MEASUREITEMSTRUCT>& measured, std::vector<DRAWITEMSTRUCT>& drawn,
                                UINT height) {
        TestHandler() = [&measured, &drawn, height](HWND, UINT message, WPARAM,
                                                    LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_MEASUREITEM) {
                auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                measured.push_back(*item);
                item->itemHeight = height;
                return TRUE;
            }
            if (message == WM_DRAWITEM) {
                drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            return std::nullopt;
        };
    }

    static std::u16string TextOf(HWND window) {
        std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    // Counts the pixels of a colour in a rectangle of the window's client area.
    static int CountPixels(HWND window, RECT area, COLORREF color) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                count += mvReadWindowPixel(window, {x, y}) == color ? 1 : 0;
            }
        }
        return count;
    }

    // Counts the pixels in a rectangle that are dark (text, marks, lines in the text colour).
    static int CountDark(HWND window, RECT area) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                COLORREF pixel = mvReadWindowPixel(window, {x, y});
                count += GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 200 ? 1 : 0;
            }
        }
        return count;
    }

    HWND parent_ = nullptr;
};
