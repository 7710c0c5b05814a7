// The control-hosting window class of the template library, "AtlAxWin80",
// for the browser control: a window of this class whose text is an address
// makes a browser control that fills it and starts loading that address,
// as the host window does when its text names a web address. When the
// control cannot be made (WebKit cannot start), the window is not made
// either. WM_FORWARDMSG answers 0: the control takes its input itself (on
// the live display through its own widget, see mvmessageloop::FilterInput).
// Not here: other controls by program id or class id, licences, the host's
// COM interfaces (ambient properties, in-place activation).
#pragma once

#include "platform/browser/mvbrowser.h"
#include "platform/win/winuser.h"

constexpr const char16_t* AtlAxWinClassName = u"AtlAxWin80";
// A message forwarded to the host for its control; lParam holds the MSG.
constexpr UINT WM_FORWARDMSG = 0x037F;

// Registers the hosting window class (once); false when it cannot be.
bool AtlAxWinInit();

// The browser control a hosting window holds, else null.
mvbrowser* AtlAxGetControl(HWND host);
