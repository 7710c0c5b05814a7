// The window half of the platform API: window classes and procedures,
// creation and destruction, the window tree, geometry, styles and window
// words, painting, the one message queue with its loop, timers on the
// injectable clock, focus, activation, capture, keyboard state, cursors and
// system metrics and colours. One user-interface thread only.
//
// Not here: dialogs, controls, menus, accelerators, carets, scroll bars,
// window regions, window properties and multiple monitors.
#pragma once

#include "platform/win/windef.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"

#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using HANDLE = void*;

// Integer resource ids travel in pointer-typed name arguments.
inline LPCWSTR MAKEINTRESOURCEW(WORD id) {
    // The id becomes the pointer's value, so 32512 gives the address 0x7F00. Such a pointer must
    // never be read as text.
    return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(id));
}
// Ids fit in 16 bits, so a value below 0x10000 is an id. Null passes the test as id 0, so test for
// null first where the two differ.
inline bool IS_INTRESOURCE(LPCWSTR name) {
    return (reinterpret_cast<uintptr_t>(name) >> 16) == 0;
}

constexpr DWORD INFINITE = 0xFFFFFFFF;
// The literal does not fit a signed int, hence the cast; the value is the lowest int, -2147483648,
// far from any real coordinate.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
// This is the top bit, so a style held in a signed 32-bit word is negative for a popup. Test
// styles with a mask, not by sign.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Two bits, equal to WS_BORDER | WS_DLGFRAME. A test for a caption must compare (style &
// WS_CAPTION) with WS_CAPTION, since a plain border alone already makes the masked value nonzero.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. The bits mean boxes on a
// captioned window and keyboard grouping on a control, so the kind of window must be known before
// they are read.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Comes to 0x00CF0000. WS_OVERLAPPED adds nothing, being zero, so it cannot be tested for with a
// mask.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Comes to 0x80880000. It holds just the border half of WS_CAPTION, so a popup that wants a title
// must add WS_CAPTION itself.
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended window styles.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;
constexpr DWORD WS_EX_RIGHT = 0x00001000;
constexpr DWORD WS_EX_RTLREADING = 0x00002000;
constexpr DWORD WS_EX_LEFTSCROLLBAR = 0x00004000;
// Extended styles live in a word of their own and reuse the ordinary bits: this value is also
// WS_TABSTOP, and WS_EX_APPWINDOW is also WS_THICKFRAME. Passing one in the place of the other
// compiles and sets something else.
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_EX_NOINHERITLAYOUT = 0x00100000;
constexpr DWORD WS_EX_LAYOUTRTL = 0x00400000;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_GLOBALCLASS = 0x4000;

// Each field has a default and cbSize is already right, so a caller fills in just what differs
// from zero or null.
struct WNDCLASSEXW {
    UINT cbSize = sizeof(WNDCLASSEXW);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    // Sizes in bytes of the extra storage per class and, in the next field, per window.
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    // Either a real brush or a COLOR_ value plus one. The added one keeps COLOR_SCROLLBAR, which
    // is 0, apart from a null brush: COLOR_WINDOW, 5, is passed as 6.
    HBRUSH hbrBackground = nullptr;
    // May be an integer id from MAKEINTRESOURCEW, so check with IS_INTRESOURCE before reading it
    // as text.
    LPCWSTR lpszMenuName = nullptr;
    LPCWSTR lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

// The fields of WNDCLASSEXW in the same order, less cbSize and hIconSm. Without the leading cbSize
// the offsets differ, so one must be copied to the other field by field and not cast.
struct WNDCLASSW {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCWSTR lpszMenuName = nullptr;
    LPCWSTR lpszClassName = nullptr;
};

// The class of an MDI frame's client window, the parent of its MDI children.
inline constexpr LPCWSTR MDICLIENT_CLASS = u"MDIClient";

// Window and class words.
constexpr int GWLP_WNDPROC = -4;
// The fixed words have negative indexes so that they stay apart from byte offsets into a window's
// extra storage, which count from zero.
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
// GWL_ marks words of 32 bits, while GWLP_ marks pointer-sized ones, which need the
// GetWindowLongPtrW pair.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
// Class words are for GetClassLongPtrW and SetClassLongPtrW alone. The numbers overlap those of
// the window words: -12 is the cursor here and the id there, and -16 is the module here and the
// style there.
constexpr int GCLP_HBRBACKGROUND = -10;
constexpr int GCLP_HCURSOR = -12;
constexpr int GCLP_HICON = -14;
constexpr int GCLP_HMODULE = -16;
constexpr int GCL_CBWNDEXTRA = -18;
constexpr int GCL_CBCLSEXTRA = -20;
constexpr int GCLP_WNDPROC = -24;
constexpr int GCL_STYLE = -26;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
// The same value as SW_SHOWNORMAL, as SW_MAXIMIZE is as SW_SHOWMAXIMIZED; a switch cannot list
// both names of a pair.
constexpr int SW_NORMAL = 1;
// The commands are plain values and not bits: SW_SHOWNORMAL | SW_SHOWMINIMIZED would be 3, which
// maximizes.
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// SetWindowPos flags and insert-after values.
constexpr UINT SWP_NOSIZE = 0x0001;
// The SWP_NO flags switch parts of the call off, so zero flags move, size, reorder and activate at
// once. A pure move needs SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, 0x0015.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
constexpr UINT SWP_NOSENDCHANGING = 0x0400;
inline const HWND HWND_TOP = nullptr;
// A cast from integer to pointer is no constant expression, so these handles are inline const
// rather than constexpr. HWND_TOP is null, so a null insertAfter means the top; keeping the order
// takes SWP_NOZORDER.
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
// The same value as MV_THREAD_MESSAGES. Which one is meant depends on the call: a place in the
// window order for SetWindowPos, a filter for the message functions.
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
// A message-filter window handle that selects thread messages only.
inline const HWND MV_THREAD_MESSAGES = reinterpret_cast<HWND>(-1);

// GetWindow relations.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
// The GA_ values go to GetAncestor and the GW_ values to GetWindow. Their ranges overlap, 1 being
// GA_PARENT and GW_HWNDLAST, so a mix-up compiles and walks elsewhere.
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
// Several of these flags have an opposite with a bit of its own, such as this one for
// RDW_INVALIDATE. Leaving a flag out is therefore not the same as passing its opposite.
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

// PeekMessage options.
constexpr UINT PM_NOREMOVE = 0x0000;
// PM_NOREMOVE is zero, so this is the bit to test when asking whether the message is taken off the
// queue.
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Timer limits: shorter periods run at the minimum.
constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
// In milliseconds, about 24.8 days; it is also the largest value that a signed 32-bit int holds.
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// System cursors (LoadCursor with a null instance).
inline LPCWSTR IDC_ARROW = MAKEINTRESOURCEW(32512);
// An id in a pointer's clothing, 32513 being 0x7F01: compare it by value and never print or copy
// it as a string.
inline LPCWSTR IDC_IBEAM = MAKEINTRESOURCEW(32513);
inline LPCWSTR IDC_WAIT = MAKEINTRESOURCEW(32514);
inline LPCWSTR IDC_CROSS = MAKEINTRESOURCEW(32515);
inline LPCWSTR IDC_UPARROW = MAKEINTRESOURCEW(32516);
// The ids jump from 32516 to 32642 and leave out 32647 further on, so they cannot index an array
// directly.
inline LPCWSTR IDC_SIZENWSE = MAKEINTRESOURCEW(32642);
inline LPCWSTR IDC_SIZENESW = MAKEINTRESOURCEW(32643);
inline LPCWSTR IDC_SIZEWE = MAKEINTRESOURCEW(32644);
inline LPCWSTR IDC_SIZENS = MAKEINTRESOURCEW(32645);
inline LPCWSTR IDC_SIZEALL = MAKEINTRESOURCEW(32646);
inline LPCWSTR IDC_NO = MAKEINTRESOURCEW(32648);
inline LPCWSTR IDC_HAND = MAKEINTRESOURCEW(32649);
inline LPCWSTR IDC_APPSTARTING = MAKEINTRESOURCEW(32650);
inline LPCWSTR IDC_HELP = MAKEINTRESOURCEW(32651);

// System metrics.
constexpr int SM_CXSCREEN = 0;
// The metrics are lookup keys with gaps. GetSystemMetrics answers a few from the display and looks
// the others up in a table; a key in neither reads as 0 without an error, so a new constant here
// needs an entry there.
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
// The screen height less the 23 pixels of a caption: 1057 on a screen of 1080. SM_CXFULLSCREEN is
// the full width.
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CXDRAG = 68;
constexpr int SM_CYDRAG = 69;
constexpr int SM_MOUSEWHEELPRESENT = 75;
constexpr int SM_CMONITORS = 80;

// System colours (GetSysColor; a class background of COLOR_x + 1 means that colour).
constexpr int COLOR_SCROLLBAR = 0;
// The values index the colour table behind GetSysColor, so they and the table's order must change
// together.
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
// 25 has no name, but its entry must stay in the table, or this colour and those after it would
// each read their neighbour's.
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;

// Links one BeginPaint with its EndPaint: the first fills it and the second needs the same record
// back.
struct PAINTSTRUCT {
    // Belongs to the paint cycle; it is given up by EndPaint and not by ReleaseDC.
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

// Window classes.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
ATOM RegisterClassW(const WNDCLASSW* windowClass);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* out);
// Buffer lengths here and in GetWindowTextW count characters, not bytes. With WCHAR of two bytes,
// sizeof(buffer) would promise twice the room there is.
int GetClassNameW(HWND window, LPWSTR buffer, int bufferLength);
ULONG_PTR GetClassLongPtrW(HWND window, int index);
// Takes a signed value but returns an unsigned one, so a negative word comes back as a very large
// number unless cast.
ULONG_PTR SetClassLongPtrW(HWND window, int index, LONG_PTR value);

// Creation, destruction and the tree.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
HWND GetParent(HWND window);
HWND SetParent(HWND child, HWND newParent);
HWND GetAncestor(HWND window, UINT flags);
HWND GetWindow(HWND window, UINT relation);
HWND GetTopWindow(HWND window);
HWND GetDesktopWindow();
BOOL IsChild(HWND parent, HWND window);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM data);
// Finds a child by the id given at its creation in CreateWindowExW's menuOrId argument.
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);

// Window words and text.
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
// A pointer does not fit the 32-bit result on a 64-bit build; read procedures, handles and user
// data through GetWindowLongPtrW.
LONG GetWindowLongW(HWND window, int index);
LONG SetWindowLongW(HWND window, int index, LONG value);
BOOL SetWindowTextW(HWND window, LPCWSTR text);
int GetWindowTextW(HWND window, LPWSTR buffer, int bufferLength);
// Counts the text without its terminator, so a buffer for GetWindowTextW needs one character more.
int GetWindowTextLengthW(HWND window);

// Geometry and visibility.
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
// Takes a width and a height, not edges: from a RECT, pass right - left and bottom - top.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL BringWindowToTop(HWND window);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
// The count is of points, so a rectangle converted through its two corners needs 2.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// The record is both input and output: a client rectangle goes in and the window rectangle around
// it comes out, so a second call on the result would add the frame again.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
HWND WindowFromPoint(POINT screenPoint);
// Takes client coordinates of the parent, unlike WindowFromPoint, which takes screen coordinates.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// Painting.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL ValidateRgn(HWND window, HRGN region);
BOOL UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
int GetUpdateRgn(HWND window, HRGN region, BOOL erase);
// Pair with EndPaint, and call it while handling a paint message. GetDC and GetWindowDC pair with
// ReleaseDC instead.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HWND WindowFromDC(HDC dc);
// Paints the window, its frame and its visible descendants now into a
// context that draws on a surface (a memory context), the window's
// top-left corner (its client's with PW_CLIENTONLY) at the context's
// device origin, whatever covers the window on the screen. The windows'
// pending painting stays as it was. FALSE for a context without a surface,
// and while another window is being printed.
constexpr UINT PW_CLIENTONLY = 0x0001;
BOOL PrintWindow(HWND window, HDC dc, UINT flags);

// Messages and the loop.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, unlike SendMessageW, so an lParam that points to a local
// variable would be dangling by the time it is read.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove);
LRESULT DispatchMessageW(const MSG* message);
// Belongs between GetMessageW and DispatchMessageW in a loop: it turns key messages into character
// messages, without which text input gets no characters.
BOOL TranslateMessage(const MSG* message);
BOOL WaitMessage();
// Calls a procedure saved when SetWindowLongPtrW replaced GWLP_WNDPROC. A replacement that does
// not pass on the messages it leaves alone cuts off the window's earlier behaviour.
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
UINT RegisterWindowMessageW(LPCWSTR name);
LONG GetMessageTime();
DWORD GetMessagePos();

// Timers.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT periodMilliseconds, TIMERPROC procedure);
// A window's timer is named by the window and the id together, so both must match those given to
// SetTimer.
BOOL KillTimer(HWND window, UINT_PTR id);

// Focus, activation, capture and keyboard state.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND window);
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
// No length is passed: the buffer must hold 256 bytes, one for each virtual key.
BOOL GetKeyboardState(BYTE* state);
BOOL SetKeyboardState(const BYTE* state);
int ToUnicode(UINT virtualKey, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int bufferLength,
              UINT flags);
UINT GetDoubleClickTime();

// Cursors.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
int ShowCursor(BOOL show);

// System metrics and colours.
int GetSystemMetrics(int index);
// An index outside the table gives 0, which is also black, so the result does not reveal a wrong
// index.
DWORD GetSysColor(int index);
// The brush belongs to the system, so the caller does not delete it.
HBRUSH GetSysColorBrush(int index);

// Rectangles.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* destination, const RECT* source);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL OffsetRect(RECT* rect, int dx, int dy);
// FALSE has two meanings for the three functions that combine rectangles: the result is empty and
// was stored, or an argument was null and nothing was written.
BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b);
BOOL SubtractRect(RECT* destination, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);

// The names without the W suffix, as the class library and the program call them.
inline ATOM RegisterClassEx(const WNDCLASSEXW* windowClass) {
    return RegisterClassExW(windowClass);
}
// These are functions and not macros, so a class may have members of the same names without their
// being rewritten. For a child window, the menu argument carries the control's id.
inline HWND CreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                           int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance,
                           param);
}
inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(window, message, wParam, lParam);
}
inline BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(window, message, wParam, lParam);
}
inline BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
    return GetMessageW(message, window, filterMin, filterMax);
}
inline BOOL PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    return PeekMessageW(message, window, filterMin, filterMax, remove);
}
inline LRESULT DispatchMessage(const MSG* message) {
    return DispatchMessageW(message);
}
inline LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}
inline LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(procedure, window, message, wParam, lParam);
}
inline UINT RegisterWindowMessage(LPCWSTR name) {
    return RegisterWindowMessageW(name);
}
inline LONG_PTR GetWindowLongPtr(HWND window, int index) {
    return GetWindowLongPtrW(window, index);
}
inline LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
    return SetWindowLongPtrW(window, index, value);
}
inline BOOL SetWindowText(HWND window, LPCWSTR text) {
    return SetWindowTextW(window, text);
}
inline int GetWindowText(HWND window, LPWSTR buffer, int bufferLength) {
    return GetWindowTextW(window, buffer, bufferLength);
}
inline int GetWindowTextLength(HWND window) {
    return GetWindowTextLengthW(window);
}
inline HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name) {
    return LoadCursorW(instance, name);
}
