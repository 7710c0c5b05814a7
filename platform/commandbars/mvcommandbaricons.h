// The icons of command-bar controls, 16 by 16 pixels, named by the layout:
// a name of the desktop's icon theme (Adwaita, from
// /usr/share/icons/Adwaita, its symbolic pictures) or one of the
// program's own, drawn here ("mirovanta-equation", "mirovanta-point",
// "mirovanta-drag", "mirovanta-origin"). Each picture is blended once onto
// the face colour it is drawn on, greyed for a disabled control, and kept.
//
// Not here: other sizes, other themes, icons of popup entries.
#pragma once

#include <string_view>

#include "platform/win/wingdi.h"

namespace mvcommandbaricons {

constexpr int IconSize = 16;

// Whether the name gives a picture (a theme icon that exists, or our own).
bool Exists(std::u16string_view name);
// Draws the named icon with its top left at the point, blended onto the
// face colour; nothing for a name that gives no picture.
void Draw(HDC dc, std::u16string_view name, POINT at, COLORREF face, bool enabled);

} // namespace mvcommandbaricons
