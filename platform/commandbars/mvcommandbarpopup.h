// A bar shown as a popup: a window of its entries at a screen point, run
// modally until it closes. The entries' state is asked for (Update) before
// it shows. The mouse picks an entry by its release over it (once the
// pointer has moved since the popup opened, or was pressed in it); a press
// outside closes the popup (and any popup it came from); the arrow keys
// move the selection, Enter picks, Escape (or Left in a nested popup)
// closes. A popup entry opens its own bar beside it. When no input can
// arrive (the headless display with nothing queued) the popup closes
// without a choice, so nothing waits forever. A custom control's window
// shows in its row and takes the mouse over it; labels are not chosen.
#pragma once

#include "platform/com/mvcomptr.h"
#include "platform/win/windef.h"

class mvcommandbar;
class mvcommandbarcontrol;

class mvcommandbarpopup {
public:
    // The control picked, or null when the popup was closed without one.
    static mvcomptr<mvcommandbarcontrol> Run(mvcommandbar& bar, POINT screen, HWND owner);
    // Every popup running closes without a choice (a hosted window's
    // choice was made); nothing when none runs.
    static void CloseAll();
    static bool ClosingAll();
};
