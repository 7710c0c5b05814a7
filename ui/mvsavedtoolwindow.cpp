#include "ui/mvsavedtoolwindow.h"

#include <algorithm>

#include "platform/owl/TRect.h"
#include "platform/owl/TWindow.h"

namespace {

// Screen coordinates of a window's corner stay within the 16-bit range
// that window positions have: a damaged page cannot push a window to where
// its far edge no longer has a number.
constexpr int LowestCoordinate = -32768;
constexpr int HighestCoordinate = 32767;

int ScreenCoordinate(int value) {
    return std::clamp(value, LowestCoordinate, HighestCoordinate);
}

} // namespace

void mvKeepSavedToolWindowPlace(TWindow& window, const TRect* place) {
    if (window.GetHandle() != nullptr) {
        return;
    }
    if (place == nullptr) {
        window.Attr.Style &= ~WS_VISIBLE;
        return;
    }
    // The corner alone: the window keeps the size its template gives it.
    window.Attr.X = place->left;
    window.Attr.Y = place->top;
    window.Attr.Style |= WS_VISIBLE;
}

bool mvWasSavedOpen(const TWindow& window) {
    return window.GetHandle() == nullptr && (window.Attr.Style & WS_VISIBLE) != 0;
}

int mvReopenSavedToolWindow(TWindow* window, const std::function<int()>& open) {
    if (window == nullptr || !mvWasSavedOpen(*window)) {
        return 0;
    }
    const int left = ScreenCoordinate(window->Attr.X);
    const int top = ScreenCoordinate(window->Attr.Y);
    window->Attr.Style &= ~WS_VISIBLE;
    if (open() == 0 || window->GetHandle() == nullptr) {
        return 0;
    }
    window->SetWindowPos(nullptr, TRect(left, top, left, top), SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}
