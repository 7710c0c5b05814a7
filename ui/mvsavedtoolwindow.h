// mvsavedtoolwindow: a tool window read with a page remembers whether it
// was open when the page was saved and where it stood. mvdialog's reader
// makes these the creation attributes of a window not yet on the screen
// (WS_VISIBLE in its style, the saved corner as its place); a window
// already on the screen is left as it is. Most owners show their window
// only when asked again; an owner whose window opens again with the page
// calls mvReopenSavedToolWindow once the page window exists.
#pragma once

#include <functional>

class TRect;
class TWindow;

// Records the saved state in a window not on the screen: open at place,
// or closed when place is null. A window on the screen keeps its own.
void mvKeepSavedToolWindowPlace(TWindow& window, const TRect* place);

// True for a window not on the screen that was saved open.
bool mvWasSavedOpen(const TWindow& window);

// Shows a window that was saved open through open() (its owner's own way
// of showing it: texts, caption, parent; nonzero when shown), then puts it
// back at its saved place with its own size. 1 when it opened again; 0
// when it was not saved open or could not be shown. Asked once: the saved
// state is then forgotten.
int mvReopenSavedToolWindow(TWindow* window, const std::function<int()>& open);
