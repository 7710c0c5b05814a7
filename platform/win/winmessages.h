// Window message numbers and the records some messages carry. The numbers
// are the platform's own, since page files, message tables and tests name
// them by value (0x501 for a page reload, 0x200..0x20D for mouse input).
#pragma once

#include "platform/win/windef.h"

// Window life and geometry.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// PaintNow sends this while painting is pending. BeginPaint is what clears the update region, so a
// handler that neither calls it nor validates the window leaves the painting pending.
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// Ends message loops: GetMessageW answers FALSE for this number alone.
constexpr UINT WM_QUIT = 0x0012;
// wParam is the device context to erase on. An answer of 0 means not erased, which BeginPaint
// passes on to the painter as fErase.
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_SHOWWINDOW = 0x0018;
// A system setting changed; lParam names the section ("windows": the default printer).
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_STYLECHANGING = 0x007C;
constexpr UINT WM_STYLECHANGED = 0x007D;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
// Which icon WM_SETICON and WM_GETICON name; ICON_SMALL2 asks for the small
// icon, else the big one.
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
constexpr WPARAM ICON_SMALL2 = 2;
// Sent ahead of WM_CREATE in spite of the higher number; the numbers do not give the order of a
// window's life.
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
// BeginPaint sends this before it takes the update region, with wParam 1 for the whole frame.
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
// The frame's mouse numbers run parallel to the client ones, 0x160 lower: WM_NCLBUTTONDOWN 0x00A1
// + 0x160 = WM_LBUTTONDOWN 0x0201. The wheel has no partner here.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;

// Keyboard.
constexpr UINT WM_KEYFIRST = 0x0100;
// Equal to WM_KEYFIRST, which with WM_KEYLAST bounds the range for a keyboard filter in GetMessage
// or PeekMessage.
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
// TranslateMessage posts this for a WM_KEYDOWN that yields text, and WM_SYSCHAR for a
// WM_SYSKEYDOWN. A loop that leaves out TranslateMessage gets key presses but no characters from
// them.
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_DEADCHAR = 0x0103;
// The system key numbers are the plain ones plus 4, in the same order: WM_CHAR 0x0102 becomes
// WM_SYSCHAR 0x0106.
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_SYSDEADCHAR = 0x0107;
constexpr UINT WM_KEYLAST = 0x0109;

// Dialogs, commands, timers, menus and control colours.
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
// With a non-zero lParam, DispatchMessageW takes that value for a TIMERPROC and calls it, so a
// program that posts this number itself must leave lParam at 0 or pass a real callback.
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_ENTERIDLE = 0x0121;
// The colour messages are consecutive, so one range check up to WM_CTLCOLORSTATIC catches them all
// and the difference tells the kind: WM_CTLCOLORSTATIC - WM_CTLCOLORMSGBOX is 6.
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;

// Mouse.
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
// Each button takes three numbers in the order down, up, double click: left from 0x0201, right
// from 0x0204, middle from 0x0207. Code that does arithmetic on them relies on this.
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
// Bounds the mouse range and lies beyond the wheel, so a filter up to here also lets 0x020B to
// 0x020D through, which have no name in this list.
constexpr UINT WM_MOUSELAST = 0x020D;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MDICREATE = 0x0220;
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WM_MDISETMENU = 0x0230;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_MOUSELEAVE = 0x02A3;

// Clipboard editing and the first private message numbers.
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
// Numbers from here up to WM_APP are private to a window class, so the same value can mean
// different things to two windows: 0x501 is WM_USER + 0x101.
constexpr UINT WM_USER = 0x0400;
// The program's own range, 0x8000 to 0xBFFF; it must end below MV_FIRST_REGISTERED_MESSAGE, or a
// private number could equal a registered one.
constexpr UINT WM_APP = 0x8000;
// RegisterWindowMessage hands out numbers from here on.
constexpr UINT MV_FIRST_REGISTERED_MESSAGE = 0xC000;

// WM_ACTIVATE states.
constexpr WORD WA_INACTIVE = 0;
// Both active states are non-zero, so a plain test of wParam's low word tells activation from
// deactivation.
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// WM_MOUSEACTIVATE answers.
constexpr LRESULT MA_ACTIVATE = 1;
// The EAT answers also drop the mouse click that caused the question; the others let it through to
// the window.
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_NCHITTEST answers.
constexpr LRESULT HTERROR = -2;
// The two negative answers need a signed type: stored in an unsigned variable they would no longer
// compare as below HTNOWHERE.
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTBORDER = 18;

// WM_SYSCOMMAND codes.
constexpr WPARAM SC_CLOSE = 0xF060;
// The low four bits of a WM_SYSCOMMAND wParam are reserved for the system, so mask before
// comparing: 0xF102 & 0xFFF0 gives 0xF100.
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_CONTEXTHELP = 0xF180;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
// The same bit as DLGC_WANTALLKEYS, so an answer cannot tell the two apart. The values combine
// with |: arrows and characters together are 0x0081.
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// One queued or sent message, as GetMessage and PeekMessage hand it out.
struct MSG {
    // Null for a message posted to no window; DispatchMessageW then calls no window procedure.
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Milliseconds as a 32-bit tick count, which wraps after about 49.7 days: compare two times by
    // their unsigned difference, not by which is larger.
    DWORD time = 0;
    // Where the mouse was when the message was posted, which may differ from where it is once the
    // message is handled.
    POINT pt;
};
using LPMSG = MSG*;

// WM_NCCREATE and WM_CREATE: the arguments of CreateWindowEx.
struct CREATESTRUCTW {
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    // Size and position stand in the reverse of the argument order (cy, cx, y, x), so a positional
    // initializer written in the order of the call would swap them silently.
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    // Signed, unlike dwExStyle: a style with the top bit set, such as WS_POPUP, reads as negative,
    // so test bits rather than compare values.
    LONG style = 0;
    LPCWSTR lpszName = nullptr;
    LPCWSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// WM_GETMINMAXINFO.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    // The SWP_ flags tell which other fields count: with SWP_NOMOVE x and y mean nothing, with
    // SWP_NOSIZE cx and cy.
    UINT flags = 0;
};

// WM_STYLECHANGING and WM_STYLECHANGED.
struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};
