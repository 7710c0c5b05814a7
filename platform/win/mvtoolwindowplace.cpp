#include "platform/win/mvtoolwindowplace.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/win/winsysparams.h"

namespace {

RECT ScreenRect() {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

RECT WorkArea() {
    RECT area = ScreenRect();
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// What two rectangles share; the first when they share nothing.
RECT CommonPart(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) ? both : a;
}

// The MDI client among a main window's children, while it shows.
HWND MdiClientOf(HWND main) {
    for (HWND child = GetWindow(main, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        WCHAR name[32] = {};
        if (GetClassNameW(child, name, 32) > 0 && std::u16string_view(name) == MDICLIENT_CLASS &&
            IsWindowVisible(child)) {
            return child;
        }
    }
    return nullptr;
}

// The main window the window belongs to: its top-level window, or the
// top-level window that owns that, and so on up to one that has an MDI
// client or no owner.
HWND MainWindowOf(HWND window) {
    // Owners never form a loop, but a damaged tree must not hang the caller.
    constexpr int DeepestOwnership = 16;
    HWND top = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
    for (int depth = 0; top != nullptr && depth < DeepestOwnership; ++depth) {
        HWND owner = GetWindow(top, GW_OWNER);
        if (MdiClientOf(top) != nullptr || owner == nullptr) {
            return top;
        }
        top = GetAncestor(owner, GA_ROOT);
    }
    return top;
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

// How much of the other windows a place covers, in pixels.
long long CoveredArea(const RECT& place, const std::vector<RECT>& others) {
    long long covered = 0;
    for (const RECT& other : others) {
        if (Overlap(other, place)) {
            covered += static_cast<long long>(std::min(place.right, other.right) -
                                              std::max(place.left, other.left)) *
                       (std::min(place.bottom, other.bottom) - std::max(place.top, other.top));
        }
    }
    return covered;
}

// The spot in the room for that size that covers the least of the other
// windows (none: a free spot), the nearest preferred among equals; none when
// the room is too small for the size.
std::optional<POINT> LeastCoveringSpot(SIZE size, const RECT& room, POINT preferred,
                                       const std::vector<RECT>& others, long long* covered) {
    // The spots worth trying: the preferred one, the room's edges, and
    // beside, below and above every window shown.
    std::vector<LONG> lefts{preferred.x, room.left, room.right - size.cx};
    std::vector<LONG> tops{preferred.y, room.top, room.bottom - size.cy};
    for (const RECT& other : others) {
        lefts.insert(lefts.end(), {other.right, other.left - size.cx, other.left});
        tops.insert(tops.end(), {other.bottom, other.top - size.cy, other.top});
    }
    std::optional<POINT> best;
    long long bestCovered = std::numeric_limits<long long>::max();
    long bestDistance = std::numeric_limits<long>::max();
    for (const LONG left : lefts) {
        for (const LONG top : tops) {
            const RECT place{left, top, left + size.cx, top + size.cy};
            if (left < room.left || top < room.top || place.right > room.right ||
                place.bottom > room.bottom) {
                continue;
            }
            const long long area = CoveredArea(place, others);
            const long distance = std::labs(left - preferred.x) + std::labs(top - preferred.y);
            if (area < bestCovered || (area == bestCovered && distance < bestDistance)) {
                bestCovered = area;
                bestDistance = distance;
                best = POINT{left, top};
            }
        }
    }
    *covered = bestCovered;
    return best;
}

// The free spot nearest preferred for that size, if any.
std::optional<POINT> FreeSpot(SIZE size, const RECT& room, POINT preferred, const std::vector<RECT>& others) {
    long long covered = 0;
    const std::optional<POINT> spot = LeastCoveringSpot(size, room, preferred, others, &covered);
    return spot && covered == 0 ? spot : std::nullopt;
}

// The place for a window of that size in the area: the rule of
// mvPlaceOwnedToolWindow with the area for the workspace.
RECT PlaceInArea(SIZE size, const RECT& area, POINT preferred, HWND self, int shortest) {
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
    // No free spot: where the window, as short as it may be, covers the
    // least of the others in the room; too big for the room, the preferred
    // spot on the screen.
    const SIZE least{size.cx, shortest > 0 ? std::min<LONG>(shortest, size.cy) : size.cy};
    long long covered = 0;
    if (const std::optional<POINT> spot = LeastCoveringSpot(least, room, preferred, others, &covered)) {
        return {spot->x, spot->y, spot->x + least.cx, spot->y + least.cy};
    }
    const RECT keep = size.cx <= room.right - room.left && size.cy <= room.bottom - room.top ? room : screen;
    return mvKeepInside({preferred.x, preferred.y, preferred.x + size.cx, preferred.y + size.cy}, keep);
}

} // namespace

RECT mvToolWindowWorkspace(HWND window) {
    const RECT screen = WorkArea();
    HWND main = MainWindowOf(window);
    if (HWND client = main != nullptr ? MdiClientOf(main) : nullptr) {
        RECT area{};
        GetClientRect(client, &area);
        MapWindowPoints(client, nullptr, reinterpret_cast<POINT*>(&area), 2);
        return CommonPart(area, screen);
    }
    POINT corner{0, 0};
    if (main == nullptr || !ClientToScreen(main, &corner)) {
        return screen;
    }
    return CommonPart({corner.x, corner.y, screen.right, screen.bottom}, screen);
}

bool mvHasMdiWorkspace(HWND window) {
    HWND main = MainWindowOf(window);
    return main != nullptr && MdiClientOf(main) != nullptr;
}

RECT mvPlaceOwnedToolWindow(HWND owner, SIZE size, POINT offset, HWND self, int shortest) {
    const RECT area = mvToolWindowWorkspace(owner);
    POINT corner{0, 0};
    if (owner == nullptr || !ClientToScreen(owner, &corner)) {
        corner = {area.left, area.top};
    }
    const POINT preferred{std::max(corner.x + offset.x, area.left), std::max(corner.y + offset.y, area.top)};
    return PlaceInArea(size, area, preferred, self, shortest);
}

RECT mvPlaceToolWindowAtFoot(HWND owner, SIZE size, HWND self) {
    const RECT area = mvToolWindowWorkspace(owner);
    return PlaceInArea(size, area, {(area.left + area.right - size.cx) / 2, area.bottom - size.cy}, self, 0);
}

RECT mvKeepInside(const RECT& place, const RECT& area) {
    const LONG width = place.right - place.left;
    const LONG height = place.bottom - place.top;
    const LONG left = std::clamp<LONG>(place.left, area.left, std::max(area.left, area.right - width));
    const LONG top = std::clamp<LONG>(place.top, area.top, std::max(area.top, area.bottom - height));
    return {left, top, left + width, top + height};
}
