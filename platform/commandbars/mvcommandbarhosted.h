// Windows hosted in custom controls (type 7): a program gives a control a
// window of its own (a slider, a list box), and the bar that shows the
// control takes the window in as its child, at the control's place and in
// the window's own size, while the control shows. When the control goes
// out of sight (its bar hidden, its popup closed) the window is hidden and
// handed back to the window it came from, so it never dies with a bar.
//
// While hosted, what the window tells its parent (commands, notifications,
// scroll bar moves, owner drawing and control colours) is handed on
// unchanged to the window it came from, which answers as it would have.
#pragma once

#include "platform/win/winuser.h"

class mvcommandbarcontrol;

namespace mvcommandbarhosted {

// The size of a custom control's window; (0, 0) for other controls or none.
SIZE WindowSize(const mvcommandbarcontrol& control);
// Takes the control's window into container (a dock or popup window) at
// rect, in container's client coordinates, and shows it.
void Place(const mvcommandbarcontrol& control, HWND container, const RECT& rect);
// Hides a hosted window and gives it back to the window it came from.
void Release(HWND window);
// Every window hosted in container goes back as Release does.
void ReleaseAll(HWND container);
// A message of container that came from a hosted window goes on to the
// window it came from: true, with that window's answer in result.
bool Forward(HWND container, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

} // namespace mvcommandbarhosted
