/*
 * Finds the page by walking the windows below the top-level one: EnumChildWindows calls Visit,
 * which keeps the best candidate so far in the mvpagesearch passed through the LPARAM.
 * FindPagePlace then turns that window's client area into frame-relative coordinates, and
 * DescribePagePlace formats such a rectangle.
 */
#include "host/mvpageplace.h"

#include <cstdio>
#include <string_view>

#include "platform/win/winuser.h"

namespace {

constexpr std::u16string_view PageClassName = u"mvChildWindow";

struct mvpagesearch {
    HWND page = nullptr;
    LONG area = 0;
};

bool IsPageWindow(HWND window) {
    WCHAR name[64] = {};
    const int length = GetClassNameW(window, name, 64);
    return length > 0 && std::u16string_view(name, length) == PageClassName;
}

BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<mvpagesearch*>(data);
    RECT client{};
    if (IsPageWindow(window) && IsWindowVisible(window) && GetClientRect(window, &client)) {
        const LONG area = (client.right - client.left) * (client.bottom - client.top);
        // Strictly greater: of equal areas the first visited stays, and an empty client area is
        // not taken, since the search starts at 0.
        if (area > search->area) {
            search->page = window;
            search->area = area;
        }
    }
    return TRUE;
}

} // namespace

std::optional<RECT> FindPagePlace(HWND topLevel) {
    mvpagesearch search;
    EnumChildWindows(topLevel, &Visit, reinterpret_cast<LPARAM>(&search));
    RECT frame{};
    RECT client{};
    if (search.page == nullptr || !GetWindowRect(topLevel, &frame) || !GetClientRect(search.page, &client)) {
        return std::nullopt;
    }
    // Screen position of the client corner less the frame's corner: 110,150 in a frame at 100,100
    // gives left 10, top 50.
    POINT origin{0, 0};
    ClientToScreen(search.page, &origin);
    return RECT{origin.x - frame.left, origin.y - frame.top, origin.x - frame.left + client.right,
                origin.y - frame.top + client.bottom};
}

std::string DescribePagePlace(const RECT& place) {
    char text[96];
    std::snprintf(text, sizeof text, "page at %ld,%ld %ldx%ld", static_cast<long>(place.left),
                  static_cast<long>(place.top), static_cast<long>(place.right - place.left),
                  static_cast<long>(place.bottom - place.top));
    return text;
}
