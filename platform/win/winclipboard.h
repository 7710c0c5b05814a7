// The clipboard of the process and the global memory blocks it holds: one
// opener at a time, formats stored as the blocks given (the clipboard owns
// them after SetClipboardData and frees them when emptied), read back by
// format. The edit controls cut, copy and paste through it; a display back
// end that shares the desktop's clipboard can exchange CF_UNICODETEXT
// through the two text conveniences at the end.
//
// Not here: synthesised formats (CF_TEXT from CF_UNICODETEXT and the like),
// delayed rendering, clipboard viewers and change notifications.
#pragma once

#include <optional>
#include <string>

#include "platform/win/winuser.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_ENHMETAFILE = 14;
constexpr UINT CF_HDROP = 15;

// Global memory blocks. A block never moves, so locking only counts.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Null when the size is 0 or memory runs out.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
LPVOID GlobalLock(HGLOBAL block);
// FALSE once the block is no longer locked.
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
// Null on success; the block back on failure (an unknown block, or one the clipboard owns).
HGLOBAL GlobalFree(HGLOBAL block);
// A movable block holding a copy of the bytes; null when the size is 0 or
// memory runs out.
HGLOBAL mvGlobalCopy(const void* bytes, size_t size);

// Opening: FALSE while another window has it open. A null window opens it for the task.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees every stored block; the opener becomes the owner. Needs the clipboard open.
BOOL EmptyClipboard();
// Stores a global memory block for a format (replacing one stored before) and
// owns it from then on; returns the block, or null when the clipboard is not
// open or the block is unknown.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The stored block (still owned by the clipboard), or null. Needs the clipboard open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// The format after the given one in the order they were stored (0 starts); 0 at the end.
UINT EnumClipboardFormats(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

// Conveniences for text: the CF_UNICODETEXT contents up to its terminator,
// and replacing the whole clipboard with a text. Both open and close the
// clipboard themselves and fail while another window has it open.
std::optional<std::u16string> mvGetClipboardText(HWND window);
bool mvSetClipboardText(HWND window, std::u16string_view text);
