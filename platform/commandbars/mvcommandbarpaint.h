// What the docked bars and the popups share: the font and row metrics, the
// width of a caption, and the drawing of one control's face and texts in
// the plain flat style of the controls.
#pragma once

#include <string_view>

#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

class IImageManagerIcons;
class mvcommandbarcontrol;

namespace mvcommandbarpaint {

// Height of a docked bar's row and of a popup entry.
constexpr int RowHeight = 24;
// Height of the gap holding a popup's separator line.
constexpr int SeparatorHeight = 7;
// Height of the bands at a scrolling popup's ends that hold its scroll arrows.
constexpr int ScrollArrowHeight = 16;
// Space around a caption inside its control.
constexpr int CaptionPadding = 8;

HFONT Font();
// Width of a caption as drawn ("&" marks the mnemonic and takes no room).
int CaptionWidth(std::u16string_view caption);
// The icons of docked controls come from the collection given, or from
// mvcommandbaricons when it is null.
// Width of a docked control: its icon, when it has one, then its caption.
int DockedControlWidth(const mvcommandbarcontrol& control, IImageManagerIcons* icons);

struct mvfacestate {
    bool hot = false;     // under the mouse or the keyboard selection
    bool pressed = false; // held down, or checked
};
// The width a popup entry needs for its texts and marks.
int PopupEntryWidth(const mvcommandbarcontrol& control);
// The face of a docked control: its icon and caption, greyed when disabled.
void DrawDockedControl(HDC dc, const RECT& rect, const mvcommandbarcontrol& control, mvfacestate state,
                       IImageManagerIcons* icons);
// A popup entry: check mark, caption, shortcut text, and an arrow for popups.
// A checked entry shows a tick in the first column, another its icon there.
void DrawPopupEntry(HDC dc, const RECT& rect, const mvcommandbarcontrol& control, bool hot,
                    IImageManagerIcons* icons);
// A scroll arrow in its band at a popup's top (up) or foot, greyed when
// the popup cannot scroll further that way.
void DrawPopupScrollArrow(HDC dc, const RECT& band, bool up, bool enabled);
// A popup's separator: a shadow line across the middle of the gap.
void DrawPopupSeparator(HDC dc, const RECT& gap);

} // namespace mvcommandbarpaint
