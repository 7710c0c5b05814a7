// TWindow: a window of the class library: an object bound to a platform
// window, whose messages it answers through its response tables (see
// TEventHandler.h and TDispatch.h) before the window's own procedure.
//
// A TWindow is made either by Create (a window of its own class, or of a
// predefined control class, which it then subclasses), or bound to a window
// that exists: a control of a dialog template (made with a resource id,
// bound when the parent is set up) or any window handle (the constructor
// taking an HWND). Child objects follow their parent: they are created or
// bound, in the order they were constructed, when the parent is set up,
// and the parent deletes them when it is deleted, so children are made
// with new. The order of the children is also the order of their slots in
// the transfer buffer (TransferData).
//
// Messages: the table entries of the most derived class are searched first;
// a message no entry takes goes, for the main window, to the application's
// table, and then to DefaultProcessing (the window's previous procedure, or
// DefWindowProc). WM_COMMAND goes to the virtual EvCommand:
// a control's notification looks for its EV_CHILD_NOTIFY entry, and a
// command (menu, accelerator, or a button click without a notification
// entry) for its EV_COMMAND entry here, then in the application. WM_NOTIFY
// looks for the EV_NOTIFY entry of its code and sender id. The
// command-enable question goes the same way (EvCommandEnable); without an
// enabler, a command with a handler is enabled and one without is not.
// Messages about a child control go to the control's object too
// (HandleReflected): a scroll before the parent's tables see it (the bar
// moves first), owner drawing and control colours when the parent's tables
// leave them.
//
// Not implemented: scrollers, menus and accelerators of the window
// (frame windows bring them), delete-on-close.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/owl/TColor.h"
#include "platform/owl/TDispatch.h"
#include "platform/owl/TEventHandler.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TRect.h"
#include "platform/owl/TStreamableBase.h"
#include "platform/win/winuser.h"

class TApplication;
class TBrush;
class TCommandEnabler;
class TDC;
class TModule;

// Direction of a transfer between a transfer buffer and the controls.
enum TTransferDirection {
    tdGetData = 0,  // controls to buffer
    tdSetData = 1,  // buffer to controls
    tdSizeData = 2, // only the size of the slot
};

// The message being dispatched now (the innermost, when handlers send more).
struct TCurrentEvent {
    class TWindow* Win = nullptr;
    UINT Message = 0;
    WPARAM Param1 = 0;
    LPARAM Param2 = 0;
};

class TWindow : virtual public TEventHandler, virtual public TStreamableBase {
public:
    enum TWindowFlag : uint32_t {
        wfAlias = 0x0001,        // bound to a window given by handle; released, not destroyed
        wfAutoCreate = 0x0002,   // created when the parent is set up
        wfFromResource = 0x0004, // a control of the parent's dialog template
        wfFullyCreated = 0x0008, // set up and not yet destroyed
        wfMainWindow = 0x0010,   // the application's main window: its end ends the loop
        wfTransfer = 0x0020,     // takes part in the parent's transfer buffer
        wfModal = 0x0040,        // a dialog running modally
    };

    // How Create makes the window.
    struct TWindowAttr {
        DWORD Style = 0;
        DWORD ExStyle = 0;
        int X = CW_USEDEFAULT;
        int Y = 0;
        int W = CW_USEDEFAULT;
        int H = 0;
        int Id = 0; // the child id
        LPVOID Param = nullptr;
        // The accelerator table of the window's module that PreProcessMsg
        // translates into commands for the window; none by default.
        LPCWSTR AccelTable = nullptr;
    };

    // A window to be made by Create: a child (WS_CHILD | WS_VISIBLE) of a
    // window parent, else an overlapped top-level window (owned by the
    // parent, when given, once its style is made a popup's).
    explicit TWindow(TWindow* parent, LPCWSTR title = nullptr, TModule* module = nullptr);
    // Binds an existing window: its messages pass through this object's
    // tables first. The window stays when the object goes.
    explicit TWindow(HWND handle, TModule* module = nullptr);
    ~TWindow() override;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Life. Create returns false when the platform refused the window.
    virtual bool Create();
    // Creates or binds the children, then fills them from the transfer buffer.
    virtual void SetupWindow();
    // Runs when the window is being destroyed (WM_DESTROY), before its children go.
    virtual void CleanupWindow();
    // Whether the window may close: every child may.
    virtual bool CanClose();
    // Destroys the window when CanClose allows.
    virtual void CloseWindow(int retVal = 0);
    virtual void Destroy(int retVal = 0);

    // Before translation and dispatch: true when the window took the
    // message. By default the window's accelerator table, when it has one,
    // turns a key into a command sent to the window.
    virtual bool PreProcessMsg(MSG& msg);
    // Translates msg by the window's accelerator table into a command
    // (from an accelerator) sent to target; true when it did.
    bool TranslateAccelerators(MSG& msg, HWND target);
    // Background work while the loop is idle: true asks for more calls.
    virtual bool IdleAction(long idleCount);
    // Painting of a window of its own class (WM_PAINT); rect is the area to paint.
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    virtual LRESULT EvCommand(UINT id, HWND control, UINT notifyCode);
    virtual void EvCommandEnable(TCommandEnabler& enabler);

    // Transfer: a window's slot in its parent's transfer buffer. Transfer
    // moves the data of the slot at buffer in the given direction (with
    // tdSizeData it touches nothing) and returns the slot's size.
    virtual UINT Transfer(void* buffer, TTransferDirection direction);
    // The slot begins at the next multiple of this alignment, so that the
    // buffer is a plain record whose members follow the children's order.
    // By default: the largest power of two (at most 8) that divides the
    // slot's size, which is the alignment of the records controls transfer;
    // a slot of characters says 2.
    virtual size_t GetTransferAlignment();
    // Exchanges the transfer buffer with the children that take part. A
    // buffer given with its size is checked first: a layout that would not
    // fit transfers nothing.
    virtual void TransferData(TTransferDirection direction);
    void SetTransferBuffer(void* buffer, size_t size = 0);
    template <class T>
    requires(!std::is_void_v<T>) void SetTransferBuffer(T* buffer) {
        SetTransferBuffer(static_cast<void*>(buffer), sizeof(T));
    }
    void* GetTransferBuffer() const { return transferBuffer_; }

    // The window class made by Create.
    virtual LPCWSTR GetClassName();
    virtual void GetWindowClass(WNDCLASSEXW& windowClass);

    // Messages: HandleMessage dispatches through the tables as if the
    // window had received the message; DefaultProcessing gives the message
    // being dispatched to the window's previous procedure.
    LRESULT HandleMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT DefaultProcessing();
    // Sends (or posts) the message being dispatched to another window, or
    // to the parent.
    LRESULT ForwardMessage(HWND to, bool send = true);
    LRESULT ForwardMessage(bool send = true);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // The message being dispatched now; an empty event when there is none.
    static TCurrentEvent GetCurrentEvent();

    // The tree.
    TWindow* GetParentO() const { return parent_; }
    // Moves the object under another parent object (null: none), which then
    // deletes it with itself. For a window whose handle is not made yet: a
    // made window keeps its place and owner.
    void SetParent(TWindow* parent);
    HWND GetParentH() const;
    const std::vector<TWindow*>& GetChildren() const { return children_; }
    int NumChildren() const { return static_cast<int>(children_.size()); }
    TWindow* ChildWithId(int id) const;
    // The object bound to a window handle, or null.
    static TWindow* GetWindowPtr(HWND window);
    TModule* GetModule() const;
    void SetModule(TModule* module) { module_ = module; }
    TApplication* GetApplication() const;

    HWND GetHandle() const { return HWindow; }
    operator HWND() const { return HWindow; }
    bool IsWindow() const { return HWindow != nullptr && ::IsWindow(HWindow); }
    int GetId() const;

    void SetFlag(uint32_t flags) { flags_ |= flags; }
    void ClearFlag(uint32_t flags) { flags_ &= ~flags; }
    bool IsFlagSet(uint32_t flags) const { return (flags_ & flags) == flags; }
    void EnableAutoCreate() { SetFlag(wfAutoCreate); }
    void DisableAutoCreate() { ClearFlag(wfAutoCreate); }
    void EnableTransfer() { SetFlag(wfTransfer); }
    void DisableTransfer() { ClearFlag(wfTransfer); }

    // Text. SetCaption keeps the title for a window not made yet.
    void SetCaption(LPCWSTR title);
    LPCWSTR GetCaption() const { return Title.c_str(); }
    bool SetWindowText(LPCWSTR text);
    int GetWindowText(LPWSTR buffer, int size) const;
    // The whole window text; empty for a window not made yet.
    std::u16string GetWindowText() const;
    int GetWindowTextLength() const;

    // Geometry and state.
    TRect GetClientRect() const;
    TRect GetWindowRect() const;
    bool MoveWindow(int x, int y, int width, int height, bool repaint = false);
    bool MoveWindow(const TRect& rect, bool repaint = false);
    bool SetWindowPos(HWND insertAfter, const TRect& rect, UINT flags);
    bool ShowWindow(int command);
    bool IsWindowVisible() const;
    bool EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    HWND SetFocus();
    void ClientToScreen(TPoint& point) const;
    void ScreenToClient(TPoint& point) const;
    HWND GetDlgItem(int id) const;
    DWORD GetStyle() const;
    DWORD SetStyle(DWORD style);
    DWORD GetExStyle() const;
    DWORD SetExStyle(DWORD style);
    // Clears and sets style bits; with swpFlags the frame is updated by SetWindowPos.
    bool ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    bool ModifyExStyle(DWORD remove, DWORD add, UINT swpFlags = 0);

    void Invalidate(bool erase = true);
    void InvalidateRect(const TRect& rect, bool erase = true);
    void Validate();
    bool UpdateWindow();
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds, TIMERPROC procedure = nullptr);
    bool KillTimer(UINT_PTR id);

    // The background colour the window erases with (TColor::None: the class's
    // own background); a control's colour also answers its parent's
    // control-colour message.
    void SetBkgndColor(const TColor& color);
    TColor GetBkgndColor() const { return bkgndColor_; }

    TWindowAttr Attr;

protected:
    // A message about this control that its parent received (WM_HSCROLL,
    // WM_VSCROLL, WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM, WM_CTLCOLOR...):
    // true with the result when the control answered it for the parent.
    virtual bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Registers the window class unless a class of that name exists.
    virtual bool Register();

    // Binds the object to a window; with subclass the window's procedure
    // becomes the class library's and the old one serves DefaultProcessing.
    void AttachHandle(HWND handle, bool subclass);
    // Unbinds the object from its window, giving the window its old procedure back.
    void DetachHandle();
    // The set-up that follows creation or binding: SetupWindow, then the
    // window counts as fully created.
    void PerformSetup();
    // The object the next window created by this thread belongs to (a
    // window's first messages arrive before CreateWindowEx returns).
    static TWindow* SetPendingCreation(TWindow* window);
    static LRESULT StdWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Default handlers that the tables of derived classes may call.
    int EvCreate(CREATESTRUCTW& create);
    void EvClose();
    void EvDestroy();
    void EvPaint();
    bool EvEraseBkgnd(HDC dc);
    void EvSize(UINT sizeType, const TSize& size);
    void EvMove(const TPoint& origin);
    void EvShowWindow(bool show, UINT status);
    void EvLButtonDown(UINT keys, const TPoint& point);
    void EvLButtonUp(UINT keys, const TPoint& point);
    void EvLButtonDblClk(UINT keys, const TPoint& point);
    void EvRButtonDown(UINT keys, const TPoint& point);
    void EvRButtonUp(UINT keys, const TPoint& point);
    void EvRButtonDblClk(UINT keys, const TPoint& point);
    void EvMouseMove(UINT keys, const TPoint& point);
    void EvMouseWheel(UINT keys, int delta, const TPoint& screenPoint);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvChar(UINT key, UINT repeatCount, UINT flags);
    void EvSysChar(UINT key, UINT repeatCount, UINT flags);
    void EvTimer(UINT timerId);
    void EvSetFocus(HWND lostFocus);
    void EvKillFocus(HWND getFocus);
    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND control);
    void EvVScroll(UINT scrollCode, UINT thumbPos, HWND control);
    HBRUSH EvCtlColor(HDC dc, HWND control, UINT controlType);
    bool EvSetCursor(HWND window, UINT hitTest, UINT mouseMessage);
    void EvGetMinMaxInfo(MINMAXINFO& info);
    void EvSysCommand(UINT command, const TPoint& point);
    void EvContextMenu(HWND window, int x, int y);
    UINT EvGetDlgCode(const MSG* message);

    HWND HWindow = nullptr;
    std::u16string Title;

private:
    LRESULT DispatchCommand(WPARAM wParam, LPARAM lParam);
    LRESULT DispatchCommandEnable(WPARAM wParam, LPARAM lParam);
    // A popup menu the window owns is about to show: its items' states are
    // the window's command enablers' answers (a system menu is left alone).
    LRESULT InitMenuPopup(WPARAM wParam, LPARAM lParam);
    LRESULT DispatchNotify(WPARAM wParam, LPARAM lParam);
    LRESULT ReflectToItem(WPARAM wParam, LPARAM lParam);
    void CreateChildren();
    // The end of the slots in the transfer buffer; with a buffer, also transfers.
    size_t WalkTransfer(char* buffer, TTransferDirection direction);
    void AddChild(TWindow* child);
    void RemoveChild(TWindow* child);
    void Init(TWindow* parent, TModule* module);
    LRESULT ReceiveMessage(UINT message, WPARAM wParam, LPARAM lParam);

    TWindow* parent_ = nullptr;
    std::vector<TWindow*> children_;
    TModule* module_ = nullptr;
    uint32_t flags_ = 0;
    WNDPROC previousProcedure_ = nullptr;
    void* transferBuffer_ = nullptr;
    size_t transferSize_ = 0;
    TColor bkgndColor_ = TColor::None;
    std::unique_ptr<TBrush> bkgndBrush_;

    DECLARE_RESPONSE_TABLE(TWindow);
};
