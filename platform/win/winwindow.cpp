// Window creation and destruction with the platform's message order, and
// the window tree.
#include <algorithm>
#include <functional>

#include "platform/display/mvdisplay.h"
#include "platform/win/mvdc.h"
#include "platform/win/mvinputstate.h"
#include "platform/win/mvmessagequeue.h"
#include "platform/win/mvtimerlist.h"
#include "platform/win/mvwindowclass.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/mvwindowsurface.h"
#include "platform/win/winsystemmenu.h"

namespace {

constexpr int DefaultTopLevelWidth = 640;

constexpr int DefaultTopLevelHeight = 480;

// Cascading places for top-level windows created with CW_USEDEFAULT.

POINT NextDefaultPosition() {
    static int count = 0;
    // Places repeat after eight windows: (40,40), (66,66) and so on to (222,222), then (40,40)
    // again. The count is shared by the whole process.
    int step = (count++ % 8) * 26;
    return {40 + step, 40 + step};
}

// Climbs from the window towards its top-level, telling each parent on the way.
// WS_EX_NOPARENTNOTIFY on a window in between ends the climb there. The id in the high word
// belongs to the window just below the receiver, while lParam keeps naming the window where the
// event began.
void NotifyParents(HWND window, UINT event) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    while (record != nullptr && record->IsChildWindow() && (record->exStyle & WS_EX_NOPARENTNOTIFY) == 0) {
        SendMessageW(record->parent, WM_PARENTNOTIFY,
                     MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(record->id)),
                     reinterpret_cast<LPARAM>(window));
        record = record->ParentRecord();
    }
}

void SendSizeAndMove(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    // Copied because the WM_SIZE handler may move or destroy the window. WM_MOVE therefore reports
    // the position from before that handler ran.
    RECT client = record->client;
    SendMessageW(window, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(client.right - client.left),
                            static_cast<WORD>(client.bottom - client.top)));
    SendMessageW(window, WM_MOVE, 0,
                 MAKELPARAM(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
}

// Lets the window's procedure edit the limits, then clamps the size to the range from 0 to its
// ptMaxTrackSize. On a 1024 by 768 screen the limit offered is 1040 by 784. A negative limit from
// the procedure counts as 0, which keeps the bounds given to clamp in order.
void MinMaxInfo(HWND window, int* width, int* height) {
    SIZE screen = GetDisplay().ScreenSize();
    MINMAXINFO info;
    info.ptMaxSize = {screen.cx, screen.cy};
    info.ptMaxTrackSize = {screen.cx + 2 * 8, screen.cy + 2 * 8};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    *width = std::clamp<int>(*width, 0, std::max<LONG>(info.ptMaxTrackSize.x, 0));
    *height = std::clamp<int>(*height, 0, std::max<LONG>(info.ptMaxTrackSize.y, 0));
}

// Moves the focus, the activation and the capture off a tree that is being destroyed.

void ReleaseInputFrom(HWND window) {
    // A live reference, so the tests below see what the calls between them have changed. IsChild
    // and GW_OWNER need the tree still linked, so this must run before records are freed.
    mvinputstate& state = mvinputstate::Instance();
    if (state.capture != nullptr && (state.capture == window || IsChild(window, state.capture))) {
        ReleaseCapture();
    }
    if (state.focus != nullptr && (state.focus == window || IsChild(window, state.focus))) {
        HWND owner = GetWindow(window, GW_OWNER);
        if (owner != nullptr && IsWindow(owner)) {
            SetActiveWindow(owner);
        }
        // Asked again because activating the owner may already have taken the focus out of the
        // tree. The focus is cleared if it is still inside.
        if (state.focus != nullptr && (state.focus == window || IsChild(window, state.focus))) {
            SetFocus(nullptr);
        }
    }
    if (state.active == window) {
        HWND owner = GetWindow(window, GW_OWNER);
        SetActiveWindow(owner != nullptr && IsWindow(owner) ? owner : nullptr);
    }
}

// WM_DESTROY reaches a parent before its children, so a parent's handler can still read from its
// controls.
void SendDestroyDownwards(HWND window) {
    SendMessageW(window, WM_DESTROY, 0, 0);
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    // A copy, since handlers may create or destroy siblings while the loop runs; each handle is
    // looked up again for the same reason.
    std::vector<HWND> children = record->children;
    for (HWND child : children) {
        if (mvwindowrecord* childRecord = mvwindowrecord::Find(child)) {
            // Makes a DestroyWindow call on this child from a handler return FALSE, as the
            // teardown already under way will free it.
            childRecord->destroying = true;
            SendDestroyDownwards(child);
        }
    }
}

void FreeWindow(HWND window);

// The second pass runs the other way: children get WM_NCDESTROY and are freed before their parent.
// The record is freed after the message, so the handler can still use its own handle.
// CreateWindowExW also comes here directly when WM_NCCREATE refuses.
void SendNcDestroyUpwards(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    std::vector<HWND> children = record->children;
    for (HWND child : children) {
        SendNcDestroyUpwards(child);
    }
    SendMessageW(window, WM_NCDESTROY, 0, 0);
    FreeWindow(window);
}

// Undoes CreateRecord and drops what other parts hold for the handle: input state, timers and
// queued messages. The table owns the record, so its removal must follow the last use of the
// pointer.
void FreeWindow(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    mvinputstate::Instance().WindowDestroyed(window);
    mvtimerlist::Instance().RemoveWindow(window);
    mvmessagequeue::Instance().ForgetWindow(window);
    // The window's system menu, if it has one, goes with it.
    GetSystemMenu(window, TRUE);
    if (record->ownDC != nullptr) {
        mvdc::Destroy(record->ownDC);
        record->ownDC = nullptr;
    }
    record->Unlink();
    // Surfaces and display windows are made for top-level windows alone, as in CreateRecord, so a
    // child has none to give back.
    if (!record->IsChildWindow()) {
        GetDisplay().TopLevelDestroyed(window);
        mvwindowsurface::Destroy(*record);
    }
    if (record->windowClass != nullptr) {
        // Pairs with the increment in CreateRecord; a path that skipped it would leave the class
        // looking in use.
        --record->windowClass->windowCount;
    }
    mvwindowrecord::Table().Remove(window);
    mvwindowrecord::GeometryChanged();
}

// Builds the record and links it into the tree without sending a message itself. For a child, the
// caller must have checked that the parent exists, since the lookup below is used without a test.
HWND CreateRecord(mvwindowclass* windowClass, DWORD exStyle, DWORD style, RECT window, HWND parent,
                  HWND owner, HMENU menuOrId, HINSTANCE instance) {
    auto record = std::make_unique<mvwindowrecord>();
    record->windowClass = windowClass;
    record->procedure = windowClass->procedure;
    record->instance = instance;
    record->parent = parent;
    record->owner = owner;
    // Visibility is held back so that the window stays hidden through its creation messages;
    // CreateWindowExW shows it at the end.
    record->style = style & ~WS_VISIBLE;
    record->exStyle = exStyle;
    record->window = window;
    record->client = window;
    // The same argument is a control id for a child and a menu for a top-level window, whose id
    // stays 0.
    record->id = (style & WS_CHILD) != 0 ? reinterpret_cast<LONG_PTR>(menuOrId) : 0;
    record->extraBytes.assign(static_cast<size_t>(windowClass->windowExtraBytes), 0);
    ++windowClass->windowCount;
    // Stays valid after the move below, because moving a unique_ptr hands over ownership and
    // leaves the object where it is.
    mvwindowrecord* raw = record.get();
    HWND handle = mvwindowrecord::Table().Add(std::move(record));
    raw->handle = handle;
    if (raw->IsChildWindow()) {
        // Sibling lists run from front to back, so a new child goes beneath those already there.
        // Controls created in turn are thus also found in that order by GetDlgItem.
        mvwindowrecord::Find(parent)->children.push_back(handle);
    } else {
        std::vector<HWND>& topLevels = mvwindowrecord::TopLevels();
        topLevels.insert(topLevels.begin() + static_cast<std::ptrdiff_t>(raw->TopIndex()), handle);
        mvwindowsurface::Create(*raw);
        GetDisplay().TopLevelCreated(handle);
    }
    mvwindowrecord::GeometryChanged();
    return handle;
}

} // namespace

namespace {

bool IsTransparentToMouse(HWND window, POINT screen) {
    LPARAM where = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    return SendMessageW(window, WM_NCHITTEST, 0, where) == HTTRANSPARENT;
}

} // namespace

// Finds the window that takes the mouse at a screen point by searching depth first from the front.
// Within the search, nullptr means nothing was hit, and HWND_BOTTOM means a disabled child covers
// the point, so that its parent takes it. The marker is turned into a real handle or nullptr
// before returning.
HWND mvwindowrecord::InputTargetAt(POINT screen, HWND within) {
    std::function<HWND(const std::vector<HWND>&)> search = [&](const std::vector<HWND>& windows) -> HWND {
        // The first window that takes the point ends the search; siblings behind it are not asked.
        for (HWND candidate : windows) {
            mvwindowrecord* record = Find(candidate);
            if (record == nullptr || !record->IsVisibleItself()) {
                continue;
            }
            POINT origin = record->WindowOriginOnScreen();
            RECT area = mvOffsetRect(record->WindowRectLocal(), origin);
            // The shape is tested in the window's own coordinates: with the origin at (100,50),
            // screen point (110,70) becomes (10,20).
            if (!PtInRect(&area, screen) ||
                !record->ShapeContains({screen.x - origin.x, screen.y - origin.y})) {
                continue;
            }
            // A child that calls itself transparent (a group box over its
            // radio buttons) lets the windows beneath it take the mouse.
            if (record->IsChildWindow() && IsTransparentToMouse(candidate, screen)) {
                continue;
            }
            if ((record->style & WS_DISABLED) != 0) {
                // A disabled child lets its parent take the mouse; a disabled top-level takes nothing.
                return record->IsChildWindow() ? HWND_BOTTOM : nullptr;
            }
            // Children show, and take the mouse, only within their parent's client area.
            const RECT client = mvOffsetRect(record->ClientRectLocal(), record->ClientOriginOnScreen());
            HWND deeper = PtInRect(&client, screen) ? search(record->children) : nullptr;
            // With no child hit, or a disabled one, the window itself is the target.
            return (deeper == nullptr || deeper == HWND_BOTTOM) ? candidate : deeper;
        }
        return nullptr;
    };
    HWND found = search(TopLevels());
    // The desktop's window wins over the z-order's, but for the topmost
    // band (the on-screen keyboard), which keeps the clicks at its keys
    // over a modal dialog it types into.
    const mvwindowrecord* shown = within != nullptr ? Find(within) : nullptr;
    if (shown != nullptr && shown->IsVisibleItself() && !shown->IsChildWindow()) {
        HWND top = found != nullptr && found != HWND_BOTTOM ? GetAncestor(found, GA_ROOT) : nullptr;
        const mvwindowrecord* hit = top != nullptr ? Find(top) : nullptr;
        if (top != within && (hit == nullptr || (hit->exStyle & WS_EX_TOPMOST) == 0)) {
            // Searches that one tree alone, so the result is nullptr when the point misses it,
            // even if another window lies there.
            found = search({within});
        }
    }
    return found == HWND_BOTTOM ? nullptr : found;
}

// Creates the record first, then lets the procedure size, refuse or accept the window through
// messages. A handler may destroy the window at several of these steps, so the handle is tested
// again before further use and before it is returned. The result is nullptr for an unknown class,
// a child without a valid parent, a refusal, or a window that did not survive its creation.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    mvwindowclass* windowClass = mvwindowclass::Find(className, instance);
    if (windowClass == nullptr) {
        return nullptr;
    }
    bool isChild = (style & WS_CHILD) != 0;
    if (isChild && mvwindowrecord::Find(parent) == nullptr) {
        return nullptr;
    }
    // An owner is raised to its top-level window, so passing a button as the parent makes the
    // dialog around it the owner. A child has a parent and no owner.
    HWND owner = isChild || parent == nullptr ? nullptr : GetAncestor(parent, GA_ROOT);
    if (!isChild && (style & WS_POPUP) == 0) {
        // Overlapped windows always have a caption and clip their siblings.
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
    }
    // CW_USEDEFAULT in x replaces y as well, and in width replaces height; the second value of
    // each pair is not looked at.
    if (x == CW_USEDEFAULT) {
        POINT place = isChild ? POINT{} : NextDefaultPosition();
        x = place.x;
        y = place.y;
    }
    if (width == CW_USEDEFAULT) {
        width = isChild ? 0 : DefaultTopLevelWidth;
        height = isChild ? 0 : DefaultTopLevelHeight;
    }
    // Keeps the right and bottom edges from falling before the left and top ones.
    width = std::max(width, 0);
    height = std::max(height, 0);

    HWND window = CreateRecord(windowClass, exStyle, style, {x, y, x + width, y + height},
                               isChild ? parent : nullptr, owner, menuOrId, instance);
    CREATESTRUCTW create;
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menuOrId;
    create.hwndParent = parent;
    create.x = x;
    create.y = y;
    create.cx = width;
    create.cy = height;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    // Done before WM_NCCREATE so that the structure passed there already holds the clamped size.
    // The surface was made for the size first asked for and must follow.
    if (!isChild) {
        MinMaxInfo(window, &create.cx, &create.cy);
        if (mvwindowrecord* record = mvwindowrecord::Find(window)) {
            record->window = {x, y, x + create.cx, y + create.cy};
            mvwindowsurface::Resize(*record);
        }
    }
    // A refusal here skips WM_DESTROY, as the window never got as far as WM_CREATE; it still
    // receives WM_NCDESTROY and is freed.
    if (SendMessageW(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0) {
        SendNcDestroyUpwards(window);
        return nullptr;
    }
    mvwindowrecord::ComputeClientRect(window);
    // By now the window counts as created, so a refusal takes the full route through
    // DestroyWindow, WM_DESTROY included.
    if (SendMessageW(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // The handler can destroy its own window and still return success.
    if (!IsWindow(window)) {
        return nullptr;
    }
    SendSizeAndMove(window);
    if (isChild) {
        NotifyParents(window, WM_CREATE);
    }
    // Reads the caller's style, since the record had WS_VISIBLE removed.
    if ((style & WS_VISIBLE) != 0 && IsWindow(window)) {
        ShowWindow(window, SW_SHOW);
    }
    return IsWindow(window) ? window : nullptr;
}

// Tears down a window with the windows it owns and its children. The destroying flag is set before
// a message goes out, so a handler that calls this again for the same window gets FALSE instead of
// starting a second teardown. Input is released while the tree is still linked, then WM_DESTROY
// goes down and WM_NCDESTROY comes up, freeing the records.
BOOL DestroyWindow(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || record->destroying) {
        return FALSE;
    }
    record->destroying = true;
    // Owned windows go first, completely.
    std::vector<HWND> owned;
    // Gathered first because each DestroyWindow below changes the top-level list. Windows owned by
    // these go in turn through the recursion.
    for (HWND topLevel : mvwindowrecord::TopLevels()) {
        mvwindowrecord* candidate = mvwindowrecord::Find(topLevel);
        if (candidate != nullptr && candidate->owner == window) {
            owned.push_back(topLevel);
        }
    }
    for (HWND ownedWindow : owned) {
        DestroyWindow(ownedWindow);
    }
    NotifyParents(window, WM_DESTROY);
    // Looked up again, since the owned windows' handlers and the parents' have run in the
    // meantime. Hiding comes while the window is still whole, without moving, resizing or
    // activating it.
    if ((record = mvwindowrecord::Find(window)) != nullptr && record->IsVisibleItself()) {
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ReleaseInputFrom(window);
    SendDestroyDownwards(window);
    SendNcDestroyUpwards(window);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return mvwindowrecord::Find(window) != nullptr ? TRUE : FALSE;
}

// For a window that is not a child the answer depends on style: a popup gives its owner, while an
// overlapped window gives nullptr even if it has one.
HWND GetParent(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return nullptr;
    }
    if (record->IsChildWindow()) {
        return record->parent;
    }
    return (record->style & WS_POPUP) != 0 ? record->owner : nullptr;
}

namespace {

// A top-level window whose style was made WS_CHILD joins the new parent as
// its child: its own surface and display window go (docking panes host the
// application's tool windows so).
HWND AdoptTopLevel(mvwindowrecord& record, HWND newParent) {
    HWND child = record.handle;
    // The old link is cut before parent changes, so the window leaves the top-level list before it
    // enters the children.
    record.Unlink();
    GetDisplay().TopLevelDestroyed(child);
    mvwindowsurface::Destroy(record);
    record.owner = nullptr;
    record.parent = newParent;
    // Goes to the front, above its new siblings, unlike a newly created child, which goes to the
    // back.
    mvwindowrecord::Find(newParent)->children.insert(mvwindowrecord::Find(newParent)->children.begin(),
                                                     child);
    mvwindowrecord::GeometryChanged();
    if (record.IsVisibleItself()) {
        mvwindowrecord::InvalidateWhole(child);
    }
    // Stands for the previous parent, which for a former top-level window is the desktop.
    return GetDesktopWindow();
}

} // namespace

// Moves a child, or a top-level window already given WS_CHILD, under another parent and returns
// the previous one. A parent inside the child's own tree is refused: it would close a loop, and
// walks up the parents, as in IsChild, would not end.
HWND SetParent(HWND child, HWND newParent) {
    mvwindowrecord* record = mvwindowrecord::Find(child);
    if (record == nullptr || mvwindowrecord::Find(newParent) == nullptr || newParent == child ||
        IsChild(child, newParent)) {
        return nullptr;
    }
    if (!record->IsChildWindow()) {
        // The style may say WS_CHILD while the window still hangs among the top-levels; that case
        // needs its surface taken away. Without the style the call is refused.
        return (record->style & WS_CHILD) != 0 ? AdoptTopLevel(*record, newParent) : nullptr;
    }
    HWND previous = record->parent;
    bool visible = record->IsVisibleItself();
    // Must come before the parent changes, as it concerns the area the child leaves in its old
    // parent.
    if (visible) {
        record->ExposeInParent(record->window);
    }
    record->Unlink();
    record->parent = newParent;
    mvwindowrecord::Find(newParent)->children.insert(mvwindowrecord::Find(newParent)->children.begin(),
                                                     child);
    mvwindowrecord::GeometryChanged();
    if (visible) {
        mvwindowrecord::InvalidateWhole(child);
    }
    return previous;
}

HWND GetAncestor(HWND window, UINT flags) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return nullptr;
    }
    switch (flags) {
    case GA_PARENT:
        // Differs from GetParent, which gives a top-level window's owner or nullptr here.
        return record->IsChildWindow() ? record->parent : GetDesktopWindow();
    case GA_ROOT:
        return record->TopLevelRecord()->handle;
    case GA_ROOTOWNER: {
        mvwindowrecord* top = record->TopLevelRecord();
        // Follows owners from one top-level to the next: for a message box owned by a dialog that
        // the main window owns, this ends at the main window.
        while (mvwindowrecord* owner = mvwindowrecord::Find(top->owner)) {
            top = owner;
        }
        return top->handle;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND window, UINT relation) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return nullptr;
    }
    if (relation == GW_CHILD) {
        // The front of the list is the topmost child.
        return record->children.empty() ? nullptr : record->children.front();
    }
    if (relation == GW_OWNER) {
        return record->owner;
    }
    // Children of one parent, or the top-level windows, from front to back. The next and previous
    // cases rely on the window being in this list, so a record must stay linked while it can be
    // found.
    const std::vector<HWND>& siblings = record->Siblings();
    auto self = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return self + 1 == siblings.end() ? nullptr : *(self + 1);
    case GW_HWNDPREV:
        return self == siblings.begin() ? nullptr : *(self - 1);
    default:
        return nullptr;
    }
}

// A null window asks for the frontmost top-level window instead of a child.
HWND GetTopWindow(HWND window) {
    if (window == nullptr) {
        const std::vector<HWND>& topLevels = mvwindowrecord::TopLevels();
        return topLevels.empty() ? nullptr : topLevels.front();
    }
    return GetWindow(window, GW_CHILD);
}

HWND GetDesktopWindow() {
    // The screen is not a window of the tree; one fixed handle stands for it.
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x0000FFF0));
}

// Climbs from the window, so grandchildren count too. A window is not its own child, which is why
// ReleaseInputFrom tests for equality separately.
BOOL IsChild(HWND parent, HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    for (mvwindowrecord* up = record == nullptr ? nullptr : record->ParentRecord(); up != nullptr;
         up = up->ParentRecord()) {
        if (up->handle == parent) {
            return TRUE;
        }
    }
    return FALSE;
}

// Visits each child and then its descendants before the next sibling. A callback that returns
// FALSE ends the whole walk, at whatever depth. A parent without children gives TRUE.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM data) {
    mvwindowrecord* record = mvwindowrecord::Find(parent);
    if (record == nullptr || callback == nullptr) {
        return FALSE;
    }
    // Copied because the callback may change the list; children gone before their turn are
    // skipped.
    std::vector<HWND> children = record->children;
    for (HWND child : children) {
        if (!IsWindow(child)) {
            continue;
        }
        if (!callback(child, data) || !EnumChildWindows(child, callback, data)) {
            return FALSE;
        }
    }
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    mvwindowrecord* record = mvwindowrecord::Find(dialog);
    if (record == nullptr) {
        return nullptr;
    }
    // Looks at direct children, not deeper ones. When several share an id, the frontmost wins.
    for (HWND child : record->children) {
        mvwindowrecord* childRecord = mvwindowrecord::Find(child);
        if (childRecord != nullptr && static_cast<int>(childRecord->id) == id) {
            return child;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    // 0 can mean an unknown handle, a top-level window or a child created with id 0.
    return record == nullptr ? 0 : static_cast<int>(record->id);
}
