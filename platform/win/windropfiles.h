// Files dropped on a window from a file manager, in place of the shell's
// DragAcceptFiles, DragQueryFileW, DragQueryPoint and DragFinish. A window
// that accepts files (WS_EX_ACCEPTFILES) is posted WM_DROPFILES with a drop
// handle in wParam; the handle is a global memory block laid out as
// DROPFILES followed by the wide file names, each ending in a zero and the
// list in a second zero (the CF_HDROP layout, so a CF_HDROP block from the
// clipboard is read the same way). The receiver frees it with DragFinish.
//
// Not here: drops of other data than files (OLE drag and drop), and ANSI names.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/winuser.h"

MV_DECLARE_HANDLE(HDROP);

struct DROPFILES {
    // Byte offset of the first name from the start of the block.
    DWORD pFiles = 0;
    // The drop point in the client coordinates of the window it was posted to.
    POINT pt;
    // Whether the point lies outside that window's client area.
    BOOL fNC = FALSE;
    BOOL fWide = TRUE;
};

// Sets or clears WS_EX_ACCEPTFILES.
void DragAcceptFiles(HWND window, BOOL accept);
// With index 0xFFFFFFFF: the number of files. With a null buffer: the
// length of the file's name. Else copies the name (cut to capacity - 1
// characters, then a zero) and returns the characters copied; 0 for a bad
// handle or index.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT capacity);
// The drop point; TRUE when it lies in the client area.
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Frees the drop handle.
void DragFinish(HDROP drop);

// The window under a screen point that takes drops, or its nearest ancestor
// that does (stopping at its top-level window); null when none does.
HWND mvDropWindowAt(POINT screen, const std::function<bool(HWND)>& takesDrops);
// A drop handle holding the files and the point (DragFinish frees it); null without files.
HDROP mvMakeDropHandle(const std::vector<std::u16string>& files, POINT client, bool nonClient);
// Files dropped at a screen point: posts WM_DROPFILES to the window there,
// or to its nearest ancestor, that accepts files. False when no window there
// accepts them or there are no files.
bool mvDropFiles(POINT screen, const std::vector<std::u16string>& files);
