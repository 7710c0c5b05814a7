/*
 * Ties objects to platform windows and routes the windows' messages through response tables. A
 * handle map leads from a window to its object; StdWndProc looks there, or claims the object
 * waiting in PendingCreation when a new window's first message arrives. HandleMessage then pushes
 * the message on a stack, searches the tables and falls back to DefaultProcessing, which reads the
 * message back from that stack. Set-up creates or binds the children before data is transferred to
 * them. WM_NCDESTROY or DetachHandle ends the binding, after which Create can make a new window
 * for the same object.
 */
#include "platform/owl/TWindow.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>
#include <unordered_map>

#include "platform/owl/TApplication.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TMenuItemEnabler.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TPaintDC.h"
#include "platform/win/commctrl.h"
#include "platform/win/winaccel.h"

namespace {

// The object of every bound window.
std::unordered_map<HWND, TWindow*>& WindowObjects() {
    // A function-local static is built on first use, so a window bound during static
    // initialisation still finds the map ready. AttachHandle adds entries; DetachHandle and
    // ReceiveMessage remove them.
    static std::unordered_map<HWND, TWindow*> objects;
    return objects;
}

// The object that the next unknown window reaching StdWndProc will be bound to, or null. Create
// sets it just before the platform call, and StdWndProc clears it when it claims the object.
TWindow*& PendingCreation() {
    static TWindow* pending = nullptr;
    return pending;
}

// The messages being dispatched, innermost last.
std::vector<TCurrentEvent>& EventStack() {
    static std::vector<TCurrentEvent> stack;
    return stack;
}

// Keeps the event stack balanced: the push is undone on whichever path HandleMessage leaves, early
// returns included. Copying is barred because a copy would pop twice.
class EventScope {
public:
    EventScope(TWindow* window, UINT message, WPARAM wParam, LPARAM lParam) {
        EventStack().push_back({window, message, wParam, lParam});
    }
    ~EventScope() { EventStack().pop_back(); }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

// The largest power of two that divides size, at most the alignment of a pointer.
size_t AlignmentOfSize(size_t size) {
    // Doubles while the size stays divisible. With 8-byte pointers, 12 passes the tests for 2 and
    // 4 but fails for 8, giving 4; 6 gives 2. A size of 0 gives 1, so an empty slot adds no
    // padding.
    size_t alignment = 1;
    while (alignment < alignof(void*) && size % (alignment * 2) == 0 && size != 0) {
        alignment *= 2;
    }
    return alignment;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TWindow, TEventHandler)
    EV_MESSAGE(WM_COMMAND, DispatchCommand),
    EV_MESSAGE(WM_COMMAND_ENABLE, DispatchCommandEnable),
    EV_MESSAGE(WM_INITMENUPOPUP, InitMenuPopup),
    EV_MESSAGE(WM_NOTIFY, DispatchNotify),
    EV_MESSAGE(WM_DRAWITEM, ReflectToItem),
    EV_MESSAGE(WM_MEASUREITEM, ReflectToItem),
    EV_MESSAGE(WM_DELETEITEM, ReflectToItem),
    EV_WM_CREATE,
    EV_WM_CLOSE,
    EV_WM_DESTROY,
    EV_WM_PAINT,
    EV_WM_ERASEBKGND,
    EV_WM_CTLCOLOR,
END_RESPONSE_TABLE;
// clang-format on

TWindow::TWindow(TWindow* parent, LPCWSTR title, TModule* module) {
    // Joins the parent's list at once, so the order of construction fixes the order of creation
    // and of transfer slots.
    Init(parent, module);
    if (title != nullptr) {
        Title = title;
    }
    Attr.Style = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    SetFlag(wfAutoCreate);
}

TWindow::TWindow(HWND handle, TModule* module) {
    Init(nullptr, module);
    SetFlag(wfAlias);
    // A handle that is no window leaves the object unbound, though still marked as an alias.
    if (::IsWindow(handle)) {
        AttachHandle(handle, true);
        Attr.Style = static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE));
        Attr.Id = GetDlgCtrlID(handle);
        // The window exists already, so SetupWindow is not run here. The flag still makes
        // EvDestroy call CleanupWindow when the window ends.
        SetFlag(wfFullyCreated);
    }
}

void TWindow::Init(TWindow* parent, TModule* module) {
    parent_ = parent;
    module_ = module;
    if (parent_ != nullptr) {
        parent_->AddChild(this);
    }
}

TWindow::~TWindow() {
    if (HWindow != nullptr) {
        // The derived parts are gone: the window's last messages get the
        // default processing only.
        HWND handle = HWindow;
        // Windows given by handle and template controls belong to someone else, so they are only
        // released. This must be read while the flags and the binding are still intact.
        bool ownWindow = !IsFlagSet(wfAlias) && !IsFlagSet(wfFromResource);
        DetachHandle();
        if (ownWindow) {
            DestroyWindow(handle);
        }
    }
    // Each child's destructor takes it out of this list through RemoveChild, which is what ends
    // the loop. An iterator over the list would be invalidated by that.
    while (!children_.empty()) {
        delete children_.back();
    }
    if (parent_ != nullptr) {
        parent_->RemoveChild(this);
    }
    // Otherwise the next new window would be bound to a deleted object.
    if (PendingCreation() == this) {
        PendingCreation() = nullptr;
    }
}

// Life

bool TWindow::Create() {
    // Creating twice is harmless: a bound object reports success and keeps its window.
    if (HWindow != nullptr) {
        return true;
    }
    HWND parentHandle = parent_ != nullptr ? parent_->HWindow : nullptr;
    // The platform cannot make a child window without a parent window, so the parent has to be
    // created first.
    if ((Attr.Style & WS_CHILD) != 0 && parentHandle == nullptr) {
        return false;
    }
    if (!Register()) {
        return false;
    }
    // CreateWindowExW takes the child id in its menu parameter when the style has WS_CHILD; other
    // windows start without a menu.
    HMENU menuOrId =
        (Attr.Style & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(static_cast<intptr_t>(Attr.Id)) : nullptr;
    TModule* module = GetModule();
    // The previous value is put back after the call, so a creation nested inside another does not
    // lose the outer object's claim.
    TWindow* saved = SetPendingCreation(this);
    HWND handle = CreateWindowExW(Attr.ExStyle, GetClassName(), Title.c_str(), Attr.Style, Attr.X, Attr.Y,
                                  Attr.W, Attr.H, parentHandle, menuOrId,
                                  module != nullptr ? module->GetHandle() : nullptr, Attr.Param);
    SetPendingCreation(saved);
    if (handle == nullptr) {
        // The first messages may have bound the object before the creation failed. Unbinding it
        // lets a later Create start afresh.
        if (HWindow != nullptr) {
            DetachHandle();
        }
        return false;
    }
    // A window running StdWndProc was bound by its first message and set up by EvCreate, so
    // nothing remains to be done for it.
    if (HWindow == nullptr) {
        // A predefined control class: its procedure is not ours, so the
        // object binds after creation and sets up then.
        AttachHandle(handle, true);
        PerformSetup();
    }
    return true;
}

void TWindow::SetupWindow() {
    // The children come first because WalkTransfer moves data only through children that have a
    // window.
    CreateChildren();
    if (transferBuffer_ != nullptr) {
        TransferData(tdSetData);
    }
}

void TWindow::CleanupWindow() {}

bool TWindow::CanClose() {
    // Children without a window are not asked, and the first refusal ends the questioning.
    return std::all_of(children_.begin(), children_.end(),
                       [](TWindow* child) { return child->HWindow == nullptr || child->CanClose(); });
}

void TWindow::CloseWindow(int retVal) {
    if (CanClose()) {
        Destroy(retVal);
    }
}

// Ends the window but not the object, which is unbound when WM_NCDESTROY arrives. The return value
// is ignored here and is there for overrides.
void TWindow::Destroy(int) {
    if (HWindow != nullptr) {
        DestroyWindow(HWindow);
    }
}

bool TWindow::PreProcessMsg(MSG& msg) {
    return TranslateAccelerators(msg, HWindow);
}

bool TWindow::IdleAction(long idleCount) {
    bool more = false;
    for (TWindow* child : children_) {
        // The child is called before more is tested. With the operands swapped, the first child
        // asking for more time would keep the later ones from running.
        more = child->IdleAction(idleCount) || more;
    }
    return more;
}

void TWindow::Paint(TDC&, bool, TRect&) {}

LRESULT TWindow::EvCommand(UINT id, HWND control, UINT notifyCode) {
    // Packs the parts back into the form the platform sends, since handlers are dispatched with
    // raw parameters. Both parts are cut to 16 bits.
    WPARAM wParam = MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(notifyCode));
    LPARAM lParam = reinterpret_cast<LPARAM>(control);
    // Menu choices and accelerators carry no control handle and go straight to the command search.
    if (control != nullptr) {
        TEventInfo notification(TEventKind::Notify, notifyCode, id);
        if (Find(notification)) {
            return notification.Dispatch(wParam, lParam);
        }
        // A click (BN_CLICKED, code 0) is also a command; other
        // notifications are not.
        if (notifyCode != 0) {
            return DefaultProcessing();
        }
    }
    TEventInfo command(TEventKind::Command, 0, id);
    if (Find(command)) {
        return command.Dispatch(wParam, lParam);
    }
    TApplication* application = GetApplication();
    // The application's search fills the same record, so the dispatch below reaches its handler
    // with unchanged parameters.
    if (application != nullptr && application->Find(command)) {
        return command.Dispatch(wParam, lParam);
    }
    return DefaultProcessing();
}

void TWindow::EvCommandEnable(TCommandEnabler& enabler) {
    LPARAM lParam = reinterpret_cast<LPARAM>(&enabler);
    TApplication* application = GetApplication();
    TEventInfo enable(TEventKind::CommandEnable, 0, enabler.GetId());
    // A dedicated enabler, here or in the application, decides alone; the search for a command
    // handler below is then skipped.
    if (Find(enable) || (application != nullptr && application->Find(enable))) {
        enable.Dispatch(0, lParam);
        return;
    }
    TEventInfo command(TEventKind::Command, 0, enabler.GetId());
    // Only looks for a handler and does not run it: the item is enabled exactly when choosing it
    // would find one.
    enabler.Enable(Find(command) || (application != nullptr && application->Find(command)));
}

// Transfer

UINT TWindow::Transfer(void*, TTransferDirection) {
    // No slot: a child that has transfer enabled but does not override this takes no room in the
    // buffer.
    return 0;
}

size_t TWindow::GetTransferAlignment() {
    // Asks for the size with a null buffer, so an override of Transfer must accept null with
    // tdSizeData.
    return AlignmentOfSize(Transfer(nullptr, tdSizeData));
}

void TWindow::TransferData(TTransferDirection direction) {
    if (transferBuffer_ == nullptr) {
        return;
    }
    // A dry run measures the layout before any byte moves, so a buffer that is too small is
    // neither read nor written.
    size_t needed = WalkTransfer(nullptr, tdSizeData);
    // A recorded size of 0 means the caller gave none, and the check is skipped.
    if (transferSize_ != 0 && needed > transferSize_) {
        std::fprintf(stderr, "%s: the controls need %zu bytes of transfer buffer, the buffer has %zu\n",
                     typeid(*this).name(), needed, transferSize_);
        return;
    }
    if (direction != tdSizeData) {
        WalkTransfer(static_cast<char*>(transferBuffer_), direction);
    }
}

void TWindow::SetTransferBuffer(void* buffer, size_t size) {
    // Only the pointer is kept. The buffer remains the caller's and must outlive the transfers
    // made with it; null switches transfer off.
    transferBuffer_ = buffer;
    transferSize_ = buffer != nullptr ? size : 0;
}

size_t TWindow::WalkTransfer(char* buffer, TTransferDirection direction) {
    size_t offset = 0;
    for (TWindow* child : children_) {
        if (!child->IsFlagSet(wfTransfer)) {
            continue;
        }
        // The lower bound of 1 keeps an override that returns 0 from causing a division by zero
        // below.
        size_t alignment = std::max<size_t>(child->GetTransferAlignment(), 1);
        // Rounds up to the alignment. A 2-byte slot followed by a 4-byte one: the offset is 2,
        // then (2 + 3) / 4 * 4 = 4, so the second slot covers bytes 4 to 7 and the end is 8.
        offset = (offset + alignment - 1) / alignment * alignment;
        // A child without a window moves nothing but still advances the offset by its size, so the
        // slots after it keep their places.
        bool moves = buffer != nullptr && child->HWindow != nullptr;
        offset += moves ? child->Transfer(buffer + offset, direction) : child->Transfer(nullptr, tdSizeData);
    }
    return offset;
}

// Window class

LPCWSTR TWindow::GetClassName() {
    // Shared by the classes that do not override it. A class with different GetWindowClass
    // settings needs a name of its own, because Register keeps the first registration of a name.
    return u"OwlWindow";
}

void TWindow::GetWindowClass(WNDCLASSEXW& windowClass) {
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = StdWndProc;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The platform takes a system colour as a background brush when it is given as the colour's
    // index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
}

bool TWindow::Register() {
    TModule* module = GetModule();
    HINSTANCE instance = module != nullptr ? module->GetHandle() : nullptr;
    WNDCLASSEXW existing;
    // Registering a name twice fails, so an existing class counts as success. This also covers the
    // predefined control classes, which are not registered here.
    if (GetClassInfoExW(instance, GetClassName(), &existing)) {
        return true;
    }
    WNDCLASSEXW windowClass;
    GetWindowClass(windowClass);
    windowClass.hInstance = instance;
    windowClass.lpszClassName = GetClassName();
    return RegisterClassExW(&windowClass) != 0;
}

// Messages

LRESULT TWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Must come before any dispatch: DefaultProcessing and GetCurrentEvent know the message only
    // from this stack.
    EventScope scope(this, message, wParam, lParam);
    // A zero lParam means the window's own scroll bar, which has no control object to ask.
    if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam != 0) {
        // A scrolling control keeps itself up to date before its parent reads it.
        TWindow* control = GetWindowPtr(reinterpret_cast<HWND>(lParam));
        LRESULT result = 0;
        // A control that answers true ends the message here, and the parent's tables do not see
        // it. One that returns false has updated itself and lets the search go on.
        if (control != nullptr && control != this &&
            control->HandleReflected(message, wParam, lParam, result)) {
            return result;
        }
    }
    TEventInfo info(TEventKind::Message, message);
    if (Find(info)) {
        return info.Dispatch(wParam, lParam);
    }
    // The messages of the application as a whole (activation, dropped
    // files, DDE) reach the main window; the application answers those its
    // main window leaves.
    if (IsFlagSet(wfMainWindow)) {
        TApplication* application = GetApplication();
        if (application != nullptr && application->Find(info)) {
            return info.Dispatch(wParam, lParam);
        }
    }
    return DefaultProcessing();
}

LRESULT TWindow::DefaultProcessing() {
    const std::vector<TCurrentEvent>& stack = EventStack();
    // Searches from the innermost event for one of this object's own. If a parent handling
    // WM_COMMAND sends WM_SETTEXT to a child, the top entry is the child's while that runs, yet a
    // call on the parent must still find WM_COMMAND.
    auto event =
        std::find_if(stack.rbegin(), stack.rend(), [this](const TCurrentEvent& e) { return e.Win == this; });
    // Outside a dispatch, or once the window is unbound, there is nothing to pass on.
    if (event == stack.rend() || HWindow == nullptr) {
        return 0;
    }
    // CallWindowProcW is required here, as the stored value of a subclassed procedure may be a
    // handle and not a plain function address.
    if (previousProcedure_ != nullptr) {
        return CallWindowProcW(previousProcedure_, HWindow, event->Message, event->Param1, event->Param2);
    }
    return DefWindowProcW(HWindow, event->Message, event->Param1, event->Param2);
}

LRESULT TWindow::ForwardMessage(HWND to, bool send) {
    // Takes the innermost message, whichever object it belongs to, unlike DefaultProcessing. With
    // no dispatch running, the event is empty.
    const TCurrentEvent event = GetCurrentEvent();
    if (to == nullptr) {
        return 0;
    }
    if (send) {
        // Sending returns the receiver's answer; posting below only tells whether the message was
        // queued.
        return SendMessageW(to, event.Message, event.Param1, event.Param2);
    }
    return PostMessageW(to, event.Message, event.Param1, event.Param2);
}

LRESULT TWindow::ForwardMessage(bool send) {
    return ForwardMessage(GetParentH(), send);
}

LRESULT TWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return HWindow != nullptr ? SendMessageW(HWindow, message, wParam, lParam) : 0;
}

bool TWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return HWindow != nullptr && PostMessageW(HWindow, message, wParam, lParam) != FALSE;
}

LRESULT TWindow::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    HWND item = GetDlgItem(id);
    return item != nullptr ? SendMessageW(item, message, wParam, lParam) : 0;
}

TCurrentEvent TWindow::GetCurrentEvent() {
    // Returned by value, because a nested message may make the stack reallocate.
    return EventStack().empty() ? TCurrentEvent{} : EventStack().back();
}

LRESULT TWindow::StdWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TWindow* object = GetWindowPtr(window);
    if (object == nullptr) {
        TWindow* pending = PendingCreation();
        // Without an unbound object waiting, the window is not one of ours, or its object has
        // already let go of it, so the default procedure serves it. The destructor relies on this
        // for a window's last messages.
        if (pending == nullptr || pending->HWindow != nullptr) {
            return DefWindowProcW(window, message, wParam, lParam);
        }
        // Cleared before the message is handled, so a window created by the handler cannot claim
        // the same object.
        PendingCreation() = nullptr;
        // No subclassing is needed: the window already runs this procedure.
        pending->AttachHandle(window, false);
        object = pending;
    }
    return object->ReceiveMessage(message, wParam, lParam);
}

LRESULT TWindow::ReceiveMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = HandleMessage(message, wParam, lParam);
    // WM_NCDESTROY is the last message of a window. Unbinding waits until it has been handled,
    // because the handlers and DefaultProcessing still need HWindow and the previous procedure.
    if (message == WM_NCDESTROY) {
        // The window is gone; the object stays and may be created again.
        WindowObjects().erase(HWindow);
        HWindow = nullptr;
        previousProcedure_ = nullptr;
        ClearFlag(wfFullyCreated);
    }
    return result;
}

TWindow* TWindow::SetPendingCreation(TWindow* window) {
    TWindow* previous = PendingCreation();
    PendingCreation() = window;
    return previous;
}

// The tree

HWND TWindow::GetParentH() const {
    // Before creation, the parent object's window stands in for the answer the platform would
    // give.
    return HWindow != nullptr ? GetParent(HWindow) : (parent_ != nullptr ? parent_->HWindow : nullptr);
}

void TWindow::SetParent(TWindow* parent) {
    if (parent == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->RemoveChild(this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        // The object goes to the end of the new parent's list, so its transfer slot comes last
        // there.
        parent_->AddChild(this);
    }
}

TWindow* TWindow::ChildWithId(int id) const {
    // GetId falls back to Attr.Id for unbound children, so objects can be found before their
    // windows exist. Where ids repeat, the earliest child wins.
    auto found = std::find_if(children_.begin(), children_.end(),
                              [id](TWindow* child) { return child->GetId() == id; });
    return found != children_.end() ? *found : nullptr;
}

TWindow* TWindow::GetWindowPtr(HWND window) {
    auto found = WindowObjects().find(window);
    return found != WindowObjects().end() ? found->second : nullptr;
}

bool TWindow::TranslateAccelerators(MSG& msg, HWND target) {
    if (Attr.AccelTable == nullptr || target == nullptr) {
        return false;
    }
    const TModule* module = GetModule();
    // The table comes from this window's module even when the command is sent to another target.
    const HACCEL table =
        LoadAcceleratorsW(module != nullptr ? module->GetHandle() : nullptr, Attr.AccelTable);
    return table != nullptr && TranslateAcceleratorW(target, table, &msg) != 0;
}

TModule* TWindow::GetModule() const {
    // The nearest answer wins: the window's own module, then the closest ancestor's, then the
    // application, which serves as a module itself.
    if (module_ != nullptr) {
        return module_;
    }
    if (parent_ != nullptr) {
        return parent_->GetModule();
    }
    return TApplication::GetCurrent();
}

TApplication* TWindow::GetApplication() const {
    return TApplication::GetCurrent();
}

int TWindow::GetId() const {
    return HWindow != nullptr ? GetDlgCtrlID(HWindow) : Attr.Id;
}

void TWindow::AddChild(TWindow* child) {
    children_.push_back(child);
}

void TWindow::RemoveChild(TWindow* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void TWindow::CreateChildren() {
    // Walks the live list, so the set-up of a child must not add or remove siblings; that would
    // invalidate the loop.
    for (TWindow* child : children_) {
        // Children already bound are passed over, for instance those created by hand before their
        // parent's set-up.
        if (child->HWindow != nullptr) {
            continue;
        }
        // Tested before wfAutoCreate, so an object with both flags binds to the template's control
        // and does not create a second window.
        if (child->IsFlagSet(wfFromResource)) {
            HWND control = ::GetDlgItem(HWindow, child->Attr.Id);
            if (control == nullptr) {
                // The object stays unbound; its transfer slot still counts.
                std::fprintf(stderr, "%s: no control %d for %s\n", typeid(*this).name(), child->Attr.Id,
                             typeid(*child).name());
                continue;
            }
            child->AttachHandle(control, true);
            child->PerformSetup();
        } else if (child->IsFlagSet(wfAutoCreate)) {
            child->Create();
        }
    }
}

void TWindow::AttachHandle(HWND handle, bool subclass) {
    HWindow = handle;
    // Replaces any earlier entry: a handle leads to one object, the one bound last.
    WindowObjects()[handle] = this;
    if (subclass) {
        auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC));
        // If StdWndProc were stored as its own previous procedure, DefaultProcessing would call
        // back into it without end.
        if (current != StdWndProc) {
            previousProcedure_ = current;
            SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StdWndProc));
        }
    }
}

void TWindow::DetachHandle() {
    if (HWindow == nullptr) {
        return;
    }
    // The old procedure is put back only while ours is still the current one. If other code has
    // subclassed the window since, writing here would cut that code out of the chain.
    if (previousProcedure_ != nullptr && ::IsWindow(HWindow) &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtrW(HWindow, GWLP_WNDPROC)) == StdWndProc) {
        SetWindowLongPtrW(HWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure_));
    }
    WindowObjects().erase(HWindow);
    HWindow = nullptr;
    previousProcedure_ = nullptr;
    ClearFlag(wfFullyCreated);
}

void TWindow::PerformSetup() {
    SetupWindow();
    // SetupWindow may itself destroy the window; the flag must then stay clear.
    if (HWindow != nullptr) {
        SetFlag(wfFullyCreated);
    }
}

bool TWindow::HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) {
    // The base control answers nothing, so the parent carries on with its own handling.
    return false;
}

LRESULT TWindow::ReflectToItem(WPARAM wParam, LPARAM lParam) {
    // Found by id: a list box measures its items while it is being made,
    // before its object is bound. Owner-drawn menus (id 0) have no control.
    TWindow* child = wParam != 0 ? ChildWithId(static_cast<int>(wParam)) : nullptr;
    LRESULT result = 0;
    // One handler serves three messages and receives only their parameters; the event stack tells
    // which of them is being handled.
    if (child != nullptr && child->HandleReflected(GetCurrentEvent().Message, wParam, lParam, result)) {
        return result;
    }
    return DefaultProcessing();
}

LRESULT TWindow::DispatchCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the id and the high word the notification code: 0x03000064 gives id 100 and
    // code 0x0300.
    return EvCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
}

LRESULT TWindow::DispatchNotify(WPARAM wParam, LPARAM lParam) {
    // Every notification record starts with the sender, its id and the code.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr) {
        TEventInfo notification(TEventKind::Notify, header->code, static_cast<UINT>(header->idFrom));
        // Matches on code and sender id together, so the same code from another control does not
        // reach this entry.
        if (Find(notification)) {
            return notification.Dispatch(wParam, lParam);
        }
    }
    return DefaultProcessing();
}

LRESULT TWindow::DispatchCommandEnable(WPARAM, LPARAM lParam) {
    if (lParam != 0) {
        // The enabler travels by address and is changed in place, so the sender reads the answer
        // from its own object after the call returns.
        EvCommandEnable(*reinterpret_cast<TCommandEnabler*>(lParam));
    }
    return 0;
}

LRESULT TWindow::InitMenuPopup(WPARAM wParam, LPARAM lParam) {
    // The high word is nonzero when the popup is the window's system menu.
    if (HIWORD(static_cast<DWORD_PTR>(lParam)) == FALSE) {
        TMenuItemEnabler::EnableItems(reinterpret_cast<HMENU>(wParam), *this);
    }
    return 0;
}

// Text

void TWindow::SetCaption(LPCWSTR title) {
    // Title is also what the next Create uses, so it is kept even when a window exists.
    Title = title != nullptr ? title : u"";
    if (HWindow != nullptr) {
        ::SetWindowTextW(HWindow, Title.c_str());
    }
}

bool TWindow::SetWindowText(LPCWSTR text) {
    // Changes the live window only; Title keeps the caption that a later Create would use.
    return HWindow != nullptr && ::SetWindowTextW(HWindow, text) != FALSE;
}

int TWindow::GetWindowText(LPWSTR buffer, int size) const {
    if (HWindow == nullptr) {
        // Leaves a valid empty string, so callers may read the buffer without testing the result.
        if (buffer != nullptr && size > 0) {
            buffer[0] = u'\0';
        }
        return 0;
    }
    return ::GetWindowTextW(HWindow, buffer, size);
}

std::u16string TWindow::GetWindowText() const {
    // One extra place holds the terminator: a length of 5 makes a buffer of 6, and the copy
    // returns 5. The second resize trusts the count actually copied, since the reported length may
    // be larger than the text.
    std::u16string text(static_cast<size_t>(std::max(GetWindowTextLength(), 0)) + 1, u'\0');
    text.resize(static_cast<size_t>(std::max(GetWindowText(text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

int TWindow::GetWindowTextLength() const {
    return HWindow != nullptr ? ::GetWindowTextLengthW(HWindow) : 0;
}

// Geometry and state

TRect TWindow::GetClientRect() const {
    RECT rect{};
    if (HWindow != nullptr) {
        ::GetClientRect(HWindow, &rect);
    }
    return rect;
}

TRect TWindow::GetWindowRect() const {
    RECT rect{};
    if (HWindow != nullptr) {
        ::GetWindowRect(HWindow, &rect);
    }
    return rect;
}

bool TWindow::MoveWindow(int x, int y, int width, int height, bool repaint) {
    // Before creation the numbers are stored for Create. Once the window exists, Attr is not
    // updated by a move.
    if (HWindow == nullptr) {
        Attr.X = x;
        Attr.Y = y;
        Attr.W = width;
        Attr.H = height;
        return true;
    }
    return ::MoveWindow(HWindow, x, y, width, height, repaint ? TRUE : FALSE) != FALSE;
}

bool TWindow::MoveWindow(const TRect& rect, bool repaint) {
    return MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

bool TWindow::SetWindowPos(HWND insertAfter, const TRect& rect, UINT flags) {
    return HWindow != nullptr && ::SetWindowPos(HWindow, insertAfter, rect.left, rect.top, rect.Width(),
                                                rect.Height(), flags) != FALSE;
}

bool TWindow::ShowWindow(int command) {
    // Records the wish in the style, so that Create makes the window shown or hidden accordingly.
    // Any command other than SW_HIDE counts as visible here.
    if (HWindow == nullptr) {
        Attr.Style = command == SW_HIDE ? Attr.Style & ~WS_VISIBLE : Attr.Style | WS_VISIBLE;
        return false;
    }
    return ::ShowWindow(HWindow, command) != FALSE;
}

bool TWindow::IsWindowVisible() const {
    return HWindow != nullptr && ::IsWindowVisible(HWindow) != FALSE;
}

bool TWindow::EnableWindow(bool enable) {
    // True means that the window was disabled before the call, as the platform reports it, not
    // that the call succeeded.
    return HWindow != nullptr && ::EnableWindow(HWindow, enable ? TRUE : FALSE) != FALSE;
}

bool TWindow::IsWindowEnabled() const {
    return HWindow != nullptr && ::IsWindowEnabled(HWindow) != FALSE;
}

HWND TWindow::SetFocus() {
    return HWindow != nullptr ? ::SetFocus(HWindow) : nullptr;
}

void TWindow::ClientToScreen(TPoint& point) const {
    if (HWindow != nullptr) {
        ::ClientToScreen(HWindow, &point);
    }
}

void TWindow::ScreenToClient(TPoint& point) const {
    if (HWindow != nullptr) {
        ::ScreenToClient(HWindow, &point);
    }
}

HWND TWindow::GetDlgItem(int id) const {
    return HWindow != nullptr ? ::GetDlgItem(HWindow, id) : nullptr;
}

DWORD TWindow::GetStyle() const {
    return HWindow != nullptr ? static_cast<DWORD>(GetWindowLongW(HWindow, GWL_STYLE)) : Attr.Style;
}

DWORD TWindow::SetStyle(DWORD style) {
    DWORD previous = GetStyle();
    // Attr is kept in step, so a window created again gets the same style.
    Attr.Style = style;
    if (HWindow != nullptr) {
        SetWindowLongW(HWindow, GWL_STYLE, static_cast<LONG>(style));
    }
    return previous;
}

DWORD TWindow::GetExStyle() const {
    return HWindow != nullptr ? static_cast<DWORD>(GetWindowLongW(HWindow, GWL_EXSTYLE)) : Attr.ExStyle;
}

DWORD TWindow::SetExStyle(DWORD style) {
    DWORD previous = GetExStyle();
    Attr.ExStyle = style;
    if (HWindow != nullptr) {
        SetWindowLongW(HWindow, GWL_EXSTYLE, static_cast<LONG>(style));
    }
    return previous;
}

bool TWindow::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
    DWORD previous = GetStyle();
    // Removal comes first, so a bit named in both masks ends up set: 0x5 without 0x1 and with 0x8
    // gives 0xC.
    DWORD style = (previous & ~remove) | add;
    // False means that nothing had to change, not that something failed.
    if (style == previous) {
        return false;
    }
    SetStyle(style);
    // The platform caches frame data, so style changes that affect the frame need a SetWindowPos
    // call with SWP_FRAMECHANGED to show.
    if (swpFlags != 0 && HWindow != nullptr) {
        ::SetWindowPos(HWindow, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    }
    return true;
}

bool TWindow::ModifyExStyle(DWORD remove, DWORD add, UINT swpFlags) {
    DWORD previous = GetExStyle();
    DWORD style = (previous & ~remove) | add;
    if (style == previous) {
        return false;
    }
    SetExStyle(style);
    if (swpFlags != 0 && HWindow != nullptr) {
        ::SetWindowPos(HWindow, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    }
    return true;
}

void TWindow::Invalidate(bool erase) {
    if (HWindow != nullptr) {
        ::InvalidateRect(HWindow, nullptr, erase ? TRUE : FALSE);
    }
}

void TWindow::InvalidateRect(const TRect& rect, bool erase) {
    if (HWindow != nullptr) {
        ::InvalidateRect(HWindow, &rect, erase ? TRUE : FALSE);
    }
}

void TWindow::Validate() {
    if (HWindow != nullptr) {
        ::ValidateRect(HWindow, nullptr);
    }
}

bool TWindow::UpdateWindow() {
    return HWindow != nullptr && ::UpdateWindow(HWindow) != FALSE;
}

UINT_PTR TWindow::SetTimer(UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
    // With a null procedure, the timer arrives as WM_TIMER messages. The result is 0 on failure or
    // without a window.
    return HWindow != nullptr ? ::SetTimer(HWindow, id, milliseconds, procedure) : 0;
}

bool TWindow::KillTimer(UINT_PTR id) {
    return HWindow != nullptr && ::KillTimer(HWindow, id) != FALSE;
}

void TWindow::SetBkgndColor(const TColor& color) {
    if (color == bkgndColor_) {
        return;
    }
    bkgndColor_ = color;
    // The brush is held by the object because EvCtlColor hands its handle to the platform, which
    // uses it without taking ownership. TColor::None drops it and brings back the default
    // background.
    bkgndBrush_ = color.IsNone() ? nullptr : std::make_unique<TBrush>(color);
    Invalidate(true);
}

// Default handlers

int TWindow::EvCreate(CREATESTRUCTW&) {
    LRESULT result = DefaultProcessing();
    // A result of -1 makes the platform abandon the creation, so no children are set up.
    if (result == -1) {
        return -1;
    }
    // The window is bound by now, which lets the children be created inside it while its own
    // creation is still running.
    PerformSetup();
    return static_cast<int>(result);
}

void TWindow::EvClose() {
    if (IsFlagSet(wfMainWindow)) {
        TApplication* application = GetApplication();
        // The application's CanClose decides for the main window, which is then destroyed
        // directly, without going through CloseWindow.
        if (application == nullptr || application->CanClose()) {
            Destroy();
        }
        return;
    }
    CloseWindow();
}

void TWindow::EvDestroy() {
    // CleanupWindow is paired with a finished set-up. Clearing the flag first keeps it from
    // running twice.
    if (IsFlagSet(wfFullyCreated)) {
        ClearFlag(wfFullyCreated);
        CleanupWindow();
    }
    if (IsFlagSet(wfMainWindow)) {
        // Queues WM_QUIT, which ends the message loop.
        PostQuitMessage(0);
    }
    DefaultProcessing();
}

void TWindow::EvPaint() {
    // Controls and dialogs paint themselves through their own procedure.
    if (previousProcedure_ != nullptr) {
        DefaultProcessing();
        return;
    }
    TPaintDC dc(HWindow);
    TRect rect(dc.Ps.rcPaint);
    // fErase is nonzero when the background still has to be erased, and Paint is told so.
    Paint(dc, dc.Ps.fErase != FALSE, rect);
}

bool TWindow::EvEraseBkgnd(HDC dc) {
    if (bkgndBrush_ == nullptr) {
        return DefaultProcessing() != 0;
    }
    TRect client = GetClientRect();
    ::FillRect(dc, &client, bkgndBrush_->GetHandle());
    // True tells the platform that the background is done, so the class brush is not used.
    return true;
}

HBRUSH TWindow::EvCtlColor(HDC dc, HWND control, UINT) {
    TWindow* child = GetWindowPtr(control);
    LRESULT reflected = 0;
    // The control's own answer comes first, then its background colour, then the default. The
    // message number tells the control which of the colour messages this is.
    if (child != nullptr && child->HandleReflected(GetCurrentEvent().Message, reinterpret_cast<WPARAM>(dc),
                                                   reinterpret_cast<LPARAM>(control), reflected)) {
        return reinterpret_cast<HBRUSH>(reflected);
    }
    // The text background is set to the same colour as the brush, so the text does not stand in
    // boxes of another colour.
    if (child != nullptr && child->bkgndBrush_ != nullptr) {
        ::SetBkColor(dc, child->bkgndColor_.GetValue());
        return child->bkgndBrush_->GetHandle();
    }
    return reinterpret_cast<HBRUSH>(DefaultProcessing());
}

// This handler and those that follow ignore their arguments: DefaultProcessing passes on the
// original message from the event stack. A derived handler that calls one with changed values
// therefore does not change what the previous procedure receives.
void TWindow::EvHScroll(UINT, UINT, HWND) {
    DefaultProcessing();
}

void TWindow::EvVScroll(UINT, UINT, HWND) {
    DefaultProcessing();
}

void TWindow::EvSize(UINT, const TSize&) {
    DefaultProcessing();
}

void TWindow::EvMove(const TPoint&) {
    DefaultProcessing();
}

void TWindow::EvShowWindow(bool, UINT) {
    DefaultProcessing();
}

void TWindow::EvLButtonDown(UINT, const TPoint&) {
    DefaultProcessing();
}

void TWindow::EvLButtonUp(UINT, const TPoint&) {
    DefaultProcessing();
}

void TWindow::EvLButtonDblClk(UINT, const TPoint&) {
    DefaultProcessing();
}

void TWindow::EvRButtonDown(UINT, const TPoint&) {
    DefaultProcessing();
}

void TWindow::EvRButtonUp(UINT, const TPoint&) {
    DefaultProcessing();
}

void TWindow::EvRButtonDblClk(UINT, const TPoint&) {
    DefaultProcessing();
}

void TWindow::EvMouseMove(UINT, const TPoint&) {
    DefaultProcessing();
}

void TWindow::EvMouseWheel(UINT, int, const TPoint&) {
    DefaultProcessing();
}

void TWindow::EvKeyDown(UINT, UINT, UINT) {
    DefaultProcessing();
}

void TWindow::EvKeyUp(UINT, UINT, UINT) {
    DefaultProcessing();
}

void TWindow::EvSysKeyDown(UINT, UINT, UINT) {
    DefaultProcessing();
}

void TWindow::EvSysKeyUp(UINT, UINT, UINT) {
    DefaultProcessing();
}

void TWindow::EvChar(UINT, UINT, UINT) {
    DefaultProcessing();
}

void TWindow::EvSysChar(UINT, UINT, UINT) {
    DefaultProcessing();
}

void TWindow::EvTimer(UINT) {
    DefaultProcessing();
}

void TWindow::EvSetFocus(HWND) {
    DefaultProcessing();
}

void TWindow::EvKillFocus(HWND) {
    DefaultProcessing();
}

bool TWindow::EvSetCursor(HWND, UINT, UINT) {
    // True stops further handling of the cursor; false lets it go on.
    return DefaultProcessing() != 0;
}

void TWindow::EvGetMinMaxInfo(MINMAXINFO&) {
    // The default processing writes its limits into the record the message points to, so a derived
    // handler should call this before setting its own.
    DefaultProcessing();
}

void TWindow::EvSysCommand(UINT, const TPoint&) {
    DefaultProcessing();
}

void TWindow::EvContextMenu(HWND, int, int) {
    DefaultProcessing();
}

UINT TWindow::EvGetDlgCode(const MSG*) {
    // The result is a set of DLGC_ bits saying which keys the control wants for itself, so a
    // derived handler can add bits to it.
    return static_cast<UINT>(DefaultProcessing());
}
