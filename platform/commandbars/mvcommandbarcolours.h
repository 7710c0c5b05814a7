// The colour selector control (made by the class name
// "CXTPControlColorSelector"): a grid of 40 colours shown in a popup's row.
// A click on a colour makes it the control's colour (DISPID 200) and
// chooses the control, as a click on a button would.
#pragma once

#include <optional>

#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace mvcommandbarcolours {

// The class name by which the command bars make a colour selector.
inline constexpr const char16_t* SelectorClassName = u"CXTPControlColorSelector";

// The size of the grid of colours.
SIZE GridSize();
// Draws the grid at rect's top left corner, the current colour framed.
void Draw(HDC dc, const RECT& rect, COLORREF current);
// The colour under a point of rect (in the same coordinates); none between
// or outside the colours.
std::optional<COLORREF> ColourAt(const RECT& rect, POINT point);

} // namespace mvcommandbarcolours
