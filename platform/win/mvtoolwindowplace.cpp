#include "platform/win/mvtoolwindowplace.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace {

RECT ScreenRect() {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The rectangles of the tool windows shown at the top level: those styled
// so and the other windows an owner keeps over itself (the main window and
// the windows of no owner aside).
std::vector<RECT> ShownToolWindows(HWND self) {
    std::vector<RECT> shown;
    for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
        RECT place{};
        const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0 || GetWindow(window, GW_OWNER) != nullptr;
        if (window != self && tool && IsWindowVisible(window) && GetWindowRect(window, &place)) {
            shown.push_back(place);
        }
    }
    return shown;
}

} // namespace

namespace {

// The free spot nearest preferred for that size, if any.
std::optional<POINT> FreeSpot(SIZE size, const RECT& room, POINT preferred, const std::vector<RECT>& others) {
    // The spots worth trying: the preferred one, the room's edges, and
    // beside, below and above every window shown.
    std::vector<LONG> lefts{preferred.x, room.left, room.right - size.cx};
    std::vector<LONG> tops{preferred.y, room.top, room.bottom - size.cy};
    for (const RECT& other : others) {
        lefts.insert(lefts.end(), {other.right, other.left - size.cx, other.left});
        tops.insert(tops.end(), {other.bottom, other.top - size.cy, other.top});
    }
    std::optional<POINT> best;
    long bestDistance = std::numeric_limits<long>::max();
    for (const LONG left : lefts) {
        for (const LONG top : tops) {
            const RECT place{left, top, left + size.cx, top + size.cy};
            if (left < room.left || top < room.top || place.right > room.right ||
                place.bottom > room.bottom ||
                std::any_of(others.begin(), others.end(), [&](const RECT& o) { return Overlap(o, place); })) {
                continue;
            }
            const long distance = std::labs(left - preferred.x) + std::labs(top - preferred.y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = POINT{left, top};
            }
        }
    }
    return best;
}

} // namespace

RECT mvPlaceToolWindow(SIZE size, const RECT& area, POINT preferred, HWND self, int shortest) {
    const RECT screen = ScreenRect();
    const RECT room{std::max(area.left, screen.left), std::max(area.top, screen.top),
                    std::min(area.right, screen.right), std::min(area.bottom, screen.bottom)};
    const std::vector<RECT> others = ShownToolWindows(self);
    constexpr int HeightStep = 8;
    for (int height = size.cy; height >= std::min<int>(shortest, size.cy); height -= HeightStep) {
        if (const std::optional<POINT> spot = FreeSpot({size.cx, height}, room, preferred, others)) {
            return {spot->x, spot->y, spot->x + size.cx, spot->y + height};
        }
        if (shortest <= 0) {
            break;
        }
    }
    // No free spot: the preferred one, in the room where it fits, else on the screen.
    const RECT keep = size.cx <= room.right - room.left && size.cy <= room.bottom - room.top ? room : screen;
    const POINT at{std::clamp<LONG>(preferred.x, keep.left, std::max(keep.left, keep.right - size.cx)),
                   std::clamp<LONG>(preferred.y, keep.top, std::max(keep.top, keep.bottom - size.cy))};
    return {at.x, at.y, at.x + size.cx, at.y + size.cy};
}

RECT mvToolWindowAreaBelow(HWND window) {
    const RECT screen = ScreenRect();
    POINT corner{0, 0};
    if (window == nullptr || !ClientToScreen(window, &corner)) {
        return screen;
    }
    return {corner.x, corner.y, screen.right, screen.bottom};
}
