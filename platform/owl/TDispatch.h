// TDispatch: the dispatchers of response-table entries. Each cracks wParam
// and lParam into the arguments of one handler signature and calls the
// member handler it is instantiated for; handlers without a result answer
// 0. The EV_ macros below build the entries (inside DEFINE_RESPONSE_TABLE,
// where TMyClass is the class whose table it is); an EV_WM_ entry calls the
// handler named as the class library names it (EV_WM_SIZE calls EvSize).
//
// Handler signatures:
//   EvCreate        int (CREATESTRUCTW&)                  (-1 refuses the window)
//   EvClose, EvDestroy, EvPaint                   void ()
//   EvSize          void (UINT sizeType, const TSize& clientSize)
//   EvMove          void (const TPoint& clientOrigin)
//   EvLButtonDown ... EvMouseMove, EvSysCommand   void (UINT keysOrCommand, const TPoint&)
//   EvMouseWheel    void (UINT keys, int delta, const TPoint& screenPoint)
//   EvKeyDown, EvKeyUp, EvSysKeyDown, EvSysKeyUp, EvChar, EvSysChar
//                   void (UINT key, UINT repeatCount, UINT flags)   (flags: high word of lParam)
//   EvTimer         void (UINT timerId)
//   EvSetFocus      void (HWND lostFocus);  EvKillFocus void (HWND getFocus)
//   EvEraseBkgnd    bool (HDC)
//   EvHScroll, EvVScroll  void (UINT scrollCode, UINT thumbPos, HWND control)
//   EvDrawItem, EvMeasureItem  void (UINT controlId, DRAWITEMSTRUCT& / MEASUREITEMSTRUCT&)
//   EvCtlColor      HBRUSH (HDC, HWND control, UINT controlType)   (0 message box, 1 edit, 2 list box,
//                   3 button, 4 dialog, 5 scroll bar, 6 static: the message's offset from WM_CTLCOLORMSGBOX)
//   EvSetCursor     bool (HWND window, UINT hitTest, UINT mouseMessage)
//   EvGetMinMaxInfo void (MINMAXINFO&)
//   EvContextMenu   void (HWND window, int x, int y)
//   EvGetDlgCode    UINT (const MSG* message)
//   EvShowWindow    void (bool show, UINT status)
//   EV_MESSAGE      LRESULT (WPARAM, LPARAM)
//   EV_COMMAND, EV_CHILD_NOTIFY and its EV_BN_/EV_EN_/EV_LBN_/EV_CBN_ forms   void ()
//   EV_COMMAND_AND_ID  void (UINT id)
//   EV_COMMAND_ENABLE  void (TCommandEnabler&)
//   EV_NOTIFY       result (the notification's record&), e.g. EV_UDN_DELTAPOS bool (NMUPDOWN&) (true refuses)
#pragma once

#include <type_traits>
#include <utility>

#include "platform/owl/TEventHandler.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TSize.h"
#include "platform/win/winuser.h"

class TCommandEnabler;

namespace mvdispatchdetail {

// The type of the last parameter of a member handler.
template <class F> struct LastParameter;
template <class C, class R, class... A> struct LastParameter<R (C::*)(A...)> {
    using Type = std::remove_reference_t<decltype((std::declval<A>(), ...))>;
};

} // namespace mvdispatchdetail

template <class T> struct TDispatch {
    template <auto H> static LRESULT Void(T& target, WPARAM, LPARAM) {
        (target.*H)();
        return 0;
    }
    template <auto H> static LRESULT Raw(T& target, WPARAM wParam, LPARAM lParam) {
        return (target.*H)(wParam, lParam);
    }
    template <auto H> static LRESULT CommandId(T& target, WPARAM wParam, LPARAM) {
        (target.*H)(static_cast<UINT>(LOWORD(wParam)));
        return 0;
    }
    template <auto H> static LRESULT Enabler(T& target, WPARAM, LPARAM lParam) {
        (target.*H)(*reinterpret_cast<TCommandEnabler*>(lParam));
        return 0;
    }
    // A record whose address is lParam, as the handler's only argument.
    template <auto H> static LRESULT Record(T& target, WPARAM, LPARAM lParam) {
        using Type = typename mvdispatchdetail::LastParameter<decltype(H)>::Type;
        return static_cast<LRESULT>((target.*H)(*reinterpret_cast<Type*>(lParam)));
    }
    template <auto H> static LRESULT RecordNoResult(T& target, WPARAM, LPARAM lParam) {
        using Type = typename mvdispatchdetail::LastParameter<decltype(H)>::Type;
        (target.*H)(*reinterpret_cast<Type*>(lParam));
        return 0;
    }
    // A control id in wParam and the control's record at lParam.
    template <auto H> static LRESULT IdAndRecord(T& target, WPARAM wParam, LPARAM lParam) {
        using Type = typename mvdispatchdetail::LastParameter<decltype(H)>::Type;
        (target.*H)(static_cast<UINT>(wParam), *reinterpret_cast<Type*>(lParam));
        return TRUE;
    }
    template <auto H> static LRESULT Size(T& target, WPARAM wParam, LPARAM lParam) {
        (target.*H)(static_cast<UINT>(wParam),
                    TSize(LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam))));
        return 0;
    }
    template <auto H> static LRESULT Point(T& target, WPARAM, LPARAM lParam) {
        (target.*H)(TPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    }
    template <auto H> static LRESULT UintPoint(T& target, WPARAM wParam, LPARAM lParam) {
        (target.*H)(static_cast<UINT>(wParam), TPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    }
    template <auto H> static LRESULT Wheel(T& target, WPARAM wParam, LPARAM lParam) {
        (target.*H)(static_cast<UINT>(LOWORD(wParam)), static_cast<int>(static_cast<SHORT>(HIWORD(wParam))),
                    TPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    }
    template <auto H> static LRESULT Key(T& target, WPARAM wParam, LPARAM lParam) {
        (target.*H)(static_cast<UINT>(wParam), static_cast<UINT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                    static_cast<UINT>(HIWORD(static_cast<DWORD_PTR>(lParam))));
        return 0;
    }
    template <auto H> static LRESULT Uint(T& target, WPARAM wParam, LPARAM) {
        (target.*H)(static_cast<UINT>(wParam));
        return 0;
    }
    template <auto H> static LRESULT Window(T& target, WPARAM wParam, LPARAM) {
        (target.*H)(reinterpret_cast<HWND>(wParam));
        return 0;
    }
    template <auto H> static LRESULT EraseBkgnd(T& target, WPARAM wParam, LPARAM) {
        return (target.*H)(reinterpret_cast<HDC>(wParam)) ? TRUE : FALSE;
    }
    template <auto H> static LRESULT Scroll(T& target, WPARAM wParam, LPARAM lParam) {
        (target.*H)(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam)),
                    reinterpret_cast<HWND>(lParam));
        return 0;
    }
    // The control type is the message's offset from WM_CTLCOLORMSGBOX (0 message box ... 6 static).
    template <auto H, UINT Message> static LRESULT CtlColor(T& target, WPARAM wParam, LPARAM lParam) {
        return reinterpret_cast<LRESULT>((target.*H)(
            reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), Message - WM_CTLCOLORMSGBOX));
    }
    template <auto H> static LRESULT SetCursor(T& target, WPARAM wParam, LPARAM lParam) {
        return (target.*H)(reinterpret_cast<HWND>(wParam),
                           static_cast<UINT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                           static_cast<UINT>(HIWORD(static_cast<DWORD_PTR>(lParam))))
                   ? TRUE
                   : FALSE;
    }
    template <auto H> static LRESULT ContextMenu(T& target, WPARAM wParam, LPARAM lParam) {
        (target.*H)(reinterpret_cast<HWND>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    }
    template <auto H> static LRESULT GetDlgCode(T& target, WPARAM, LPARAM lParam) {
        return static_cast<LRESULT>((target.*H)(reinterpret_cast<const MSG*>(lParam)));
    }
    template <auto H> static LRESULT ShowWindow(T& target, WPARAM wParam, LPARAM lParam) {
        (target.*H)(wParam != 0, static_cast<UINT>(lParam));
        return 0;
    }
};

#define MV_EV_MESSAGE_ENTRY(message, cracker, handler)                                                       \
    { TEventKind::Message, message, 0, &TDispatch<TMyClass>::cracker<&TMyClass::handler> }

// Commands, enablers, control notifications and plain messages.
#define EV_COMMAND(id, handler)                                                                              \
    { TEventKind::Command, 0, id, &TDispatch<TMyClass>::Void<&TMyClass::handler> }
#define EV_COMMAND_AND_ID(id, handler)                                                                       \
    { TEventKind::Command, 0, id, &TDispatch<TMyClass>::CommandId<&TMyClass::handler> }
#define EV_COMMAND_ENABLE(id, handler)                                                                       \
    { TEventKind::CommandEnable, 0, id, &TDispatch<TMyClass>::Enabler<&TMyClass::handler> }
#define EV_CHILD_NOTIFY(id, code, handler)                                                                   \
    { TEventKind::Notify, static_cast<UINT>(code), id, &TDispatch<TMyClass>::Void<&TMyClass::handler> }
#define EV_MESSAGE(message, handler) MV_EV_MESSAGE_ENTRY(message, Raw, handler)
// A WM_NOTIFY notification by its code and the sender's id.
#define EV_NOTIFY(id, code, handler)                                                                         \
    { TEventKind::Notify, static_cast<UINT>(code), id, &TDispatch<TMyClass>::Record<&TMyClass::handler> }
#define EV_UDN_DELTAPOS(id, handler) EV_NOTIFY(id, UDN_DELTAPOS, handler)

#define EV_BN_CLICKED(id, handler) EV_CHILD_NOTIFY(id, BN_CLICKED, handler)
#define EV_EN_CHANGE(id, handler) EV_CHILD_NOTIFY(id, EN_CHANGE, handler)
#define EV_EN_KILLFOCUS(id, handler) EV_CHILD_NOTIFY(id, EN_KILLFOCUS, handler)
#define EV_LBN_SELCHANGE(id, handler) EV_CHILD_NOTIFY(id, LBN_SELCHANGE, handler)
#define EV_LBN_DBLCLK(id, handler) EV_CHILD_NOTIFY(id, LBN_DBLCLK, handler)
#define EV_CBN_SELCHANGE(id, handler) EV_CHILD_NOTIFY(id, CBN_SELCHANGE, handler)
#define EV_CBN_SELENDOK(id, handler) EV_CHILD_NOTIFY(id, CBN_SELENDOK, handler)
#define EV_CBN_SELENDCANCEL(id, handler) EV_CHILD_NOTIFY(id, CBN_SELENDCANCEL, handler)
#define EV_CBN_CLOSEUP(id, handler) EV_CHILD_NOTIFY(id, CBN_CLOSEUP, handler)
#define EV_CBN_DROPDOWN(id, handler) EV_CHILD_NOTIFY(id, CBN_DROPDOWN, handler)
#define EV_CBN_EDITCHANGE(id, handler) EV_CHILD_NOTIFY(id, CBN_EDITCHANGE, handler)

// Window messages with the class library's handler names.
#define EV_WM_CREATE MV_EV_MESSAGE_ENTRY(WM_CREATE, Record, EvCreate)
#define EV_WM_CLOSE MV_EV_MESSAGE_ENTRY(WM_CLOSE, Void, EvClose)
#define EV_WM_DESTROY MV_EV_MESSAGE_ENTRY(WM_DESTROY, Void, EvDestroy)
#define EV_WM_PAINT MV_EV_MESSAGE_ENTRY(WM_PAINT, Void, EvPaint)
#define EV_WM_ERASEBKGND MV_EV_MESSAGE_ENTRY(WM_ERASEBKGND, EraseBkgnd, EvEraseBkgnd)
#define EV_WM_SIZE MV_EV_MESSAGE_ENTRY(WM_SIZE, Size, EvSize)
#define EV_WM_MOVE MV_EV_MESSAGE_ENTRY(WM_MOVE, Point, EvMove)
#define EV_WM_SHOWWINDOW MV_EV_MESSAGE_ENTRY(WM_SHOWWINDOW, ShowWindow, EvShowWindow)
#define EV_WM_LBUTTONDOWN MV_EV_MESSAGE_ENTRY(WM_LBUTTONDOWN, UintPoint, EvLButtonDown)
#define EV_WM_LBUTTONUP MV_EV_MESSAGE_ENTRY(WM_LBUTTONUP, UintPoint, EvLButtonUp)
#define EV_WM_LBUTTONDBLCLK MV_EV_MESSAGE_ENTRY(WM_LBUTTONDBLCLK, UintPoint, EvLButtonDblClk)
#define EV_WM_RBUTTONDOWN MV_EV_MESSAGE_ENTRY(WM_RBUTTONDOWN, UintPoint, EvRButtonDown)
#define EV_WM_RBUTTONUP MV_EV_MESSAGE_ENTRY(WM_RBUTTONUP, UintPoint, EvRButtonUp)
#define EV_WM_RBUTTONDBLCLK MV_EV_MESSAGE_ENTRY(WM_RBUTTONDBLCLK, UintPoint, EvRButtonDblClk)
#define EV_WM_MOUSEMOVE MV_EV_MESSAGE_ENTRY(WM_MOUSEMOVE, UintPoint, EvMouseMove)
#define EV_WM_MOUSEWHEEL MV_EV_MESSAGE_ENTRY(WM_MOUSEWHEEL, Wheel, EvMouseWheel)
#define EV_WM_KEYDOWN MV_EV_MESSAGE_ENTRY(WM_KEYDOWN, Key, EvKeyDown)
#define EV_WM_KEYUP MV_EV_MESSAGE_ENTRY(WM_KEYUP, Key, EvKeyUp)
#define EV_WM_SYSKEYDOWN MV_EV_MESSAGE_ENTRY(WM_SYSKEYDOWN, Key, EvSysKeyDown)
#define EV_WM_SYSKEYUP MV_EV_MESSAGE_ENTRY(WM_SYSKEYUP, Key, EvSysKeyUp)
#define EV_WM_CHAR MV_EV_MESSAGE_ENTRY(WM_CHAR, Key, EvChar)
#define EV_WM_SYSCHAR MV_EV_MESSAGE_ENTRY(WM_SYSCHAR, Key, EvSysChar)
#define EV_WM_TIMER MV_EV_MESSAGE_ENTRY(WM_TIMER, Uint, EvTimer)
#define EV_WM_SETFOCUS MV_EV_MESSAGE_ENTRY(WM_SETFOCUS, Window, EvSetFocus)
#define EV_WM_KILLFOCUS MV_EV_MESSAGE_ENTRY(WM_KILLFOCUS, Window, EvKillFocus)
#define EV_WM_HSCROLL MV_EV_MESSAGE_ENTRY(WM_HSCROLL, Scroll, EvHScroll)
#define EV_WM_VSCROLL MV_EV_MESSAGE_ENTRY(WM_VSCROLL, Scroll, EvVScroll)
#define EV_WM_DRAWITEM MV_EV_MESSAGE_ENTRY(WM_DRAWITEM, IdAndRecord, EvDrawItem)
#define EV_WM_MEASUREITEM MV_EV_MESSAGE_ENTRY(WM_MEASUREITEM, IdAndRecord, EvMeasureItem)
#define EV_WM_SETCURSOR MV_EV_MESSAGE_ENTRY(WM_SETCURSOR, SetCursor, EvSetCursor)
#define EV_WM_GETMINMAXINFO MV_EV_MESSAGE_ENTRY(WM_GETMINMAXINFO, RecordNoResult, EvGetMinMaxInfo)
#define EV_WM_SYSCOMMAND MV_EV_MESSAGE_ENTRY(WM_SYSCOMMAND, UintPoint, EvSysCommand)
#define EV_WM_CONTEXTMENU MV_EV_MESSAGE_ENTRY(WM_CONTEXTMENU, ContextMenu, EvContextMenu)
#define EV_WM_GETDLGCODE MV_EV_MESSAGE_ENTRY(WM_GETDLGCODE, GetDlgCode, EvGetDlgCode)

// One handler for all seven control-colour messages.
#define MV_EV_CTLCOLOR_ENTRY(message)                                                                        \
    { TEventKind::Message, message, 0, &TDispatch<TMyClass>::CtlColor<&TMyClass::EvCtlColor, message> }
#define EV_WM_CTLCOLOR                                                                                       \
    MV_EV_CTLCOLOR_ENTRY(WM_CTLCOLORMSGBOX), MV_EV_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT),                          \
        MV_EV_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX), MV_EV_CTLCOLOR_ENTRY(WM_CTLCOLORBTN),                      \
        MV_EV_CTLCOLOR_ENTRY(WM_CTLCOLORDLG), MV_EV_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR),                    \
        MV_EV_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC)
