// Window creation and destruction with the platform's message order, the
// window tree, geometry (SetWindowPos and its messages), visibility,
// window words and window text.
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
#include "platform/win/wingdi.h"

namespace {

constexpr int DefaultTopLevelWidth = 640;
constexpr int DefaultTopLevelHeight = 480;

RECT Offset(RECT rect, int dx, int dy) {
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Cascading places for top-level windows created with CW_USEDEFAULT.
POINT NextDefaultPosition() {
    static int count = 0;
    int step = (count++ % 8) * 26;
    return {40 + step, 40 + step};
}

void NotifyParents(HWND window, UINT event) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    while (record != nullptr && record->IsChildWindow() && (record->exStyle & WS_EX_NOPARENTNOTIFY) == 0) {
        SendMessageW(record->parent, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(record->id)),
                     reinterpret_cast<LPARAM>(window));
        record = record->ParentRecord();
    }
}

void Unlink(mvwindowrecord& record) {
    std::vector<HWND>& siblings = record.Siblings();
    std::erase(siblings, record.handle);
}

// The area a window covered in its parent's client, invalidated when it goes away or moves.
void ExposeParentArea(mvwindowrecord& record, const RECT& windowRect) {
    if (record.IsChildWindow()) {
        RedrawWindow(record.parent, &windowRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void InvalidateWhole(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// WM_NCCALCSIZE turns the window rectangle into the client rectangle.
void ComputeClientRect(mvwindowrecord& record) {
    RECT rect = record.window;
    SendMessageW(record.handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
    if (mvwindowrecord* still = mvwindowrecord::Find(record.handle)) {
        rect.right = std::max(rect.left, rect.right);
        rect.bottom = std::max(rect.top, rect.bottom);
        still->client = rect;
    }
}

void SendSizeAndMove(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    RECT client = record->client;
    SendMessageW(window, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top)));
    SendMessageW(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
}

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
    mvinputstate& state = mvinputstate::Instance();
    if (state.capture != nullptr && (state.capture == window || IsChild(window, state.capture))) {
        ReleaseCapture();
    }
    if (state.focus != nullptr && (state.focus == window || IsChild(window, state.focus))) {
        HWND owner = GetWindow(window, GW_OWNER);
        if (owner != nullptr && IsWindow(owner)) {
            SetActiveWindow(owner);
        }
        if (state.focus != nullptr && (state.focus == window || IsChild(window, state.focus))) {
            SetFocus(nullptr);
        }
    }
    if (state.active == window) {
        HWND owner = GetWindow(window, GW_OWNER);
        SetActiveWindow(owner != nullptr && IsWindow(owner) ? owner : nullptr);
    }
}

void SendDestroyDownwards(HWND window) {
    SendMessageW(window, WM_DESTROY, 0, 0);
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    std::vector<HWND> children = record->children;
    for (HWND child : children) {
        if (mvwindowrecord* childRecord = mvwindowrecord::Find(child)) {
            childRecord->destroying = true;
            SendDestroyDownwards(child);
        }
    }
}

void FreeWindow(HWND window);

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

void FreeWindow(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    mvinputstate::Instance().WindowDestroyed(window);
    mvtimerlist::Instance().RemoveWindow(window);
    mvmessagequeue::Instance().ForgetWindow(window);
    if (record->ownDC != nullptr) {
        mvdc::Destroy(record->ownDC);
        record->ownDC = nullptr;
    }
    Unlink(*record);
    if (!record->IsChildWindow()) {
        GetDisplay().TopLevelDestroyed(window);
        mvwindowsurface::Destroy(*record);
    }
    if (record->windowClass != nullptr) {
        --record->windowClass->windowCount;
    }
    mvwindowrecord::Table().Remove(window);
    mvwindowrecord::GeometryChanged();
}

HWND CreateRecord(mvwindowclass* windowClass, DWORD exStyle, DWORD style, RECT window, HWND parent, HWND owner,
                  HMENU menuOrId, HINSTANCE instance) {
    auto record = std::make_unique<mvwindowrecord>();
    record->windowClass = windowClass;
    record->procedure = windowClass->procedure;
    record->instance = instance;
    record->parent = parent;
    record->owner = owner;
    record->style = style & ~WS_VISIBLE;
    record->exStyle = exStyle;
    record->window = window;
    record->client = window;
    record->id = (style & WS_CHILD) != 0 ? reinterpret_cast<LONG_PTR>(menuOrId) : 0;
    record->extraBytes.assign(static_cast<size_t>(windowClass->windowExtraBytes), 0);
    ++windowClass->windowCount;
    mvwindowrecord* raw = record.get();
    HWND handle = mvwindowrecord::Table().Add(std::move(record));
    raw->handle = handle;
    if (raw->IsChildWindow()) {
        mvwindowrecord::Find(parent)->children.push_back(handle);
    } else {
        std::vector<HWND>& topLevels = mvwindowrecord::TopLevels();
        topLevels.insert(topLevels.begin(), handle);
        mvwindowsurface::Create(*raw);
        GetDisplay().TopLevelCreated(handle);
    }
    mvwindowrecord::GeometryChanged();
    return handle;
}

// Shows or hides, with the platform's messages; activation only when asked.
void ChangeVisibility(HWND window, bool show, bool activate) {
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    if (!activate) {
        flags |= SWP_NOACTIVATE;
    }
    SetWindowPos(window, nullptr, 0, 0, 0, 0, flags);
}

void MoveFocusOffHiddenWindow(HWND window) {
    HWND focus = GetFocus();
    if (focus != nullptr && (focus == window || IsChild(window, focus))) {
        mvwindowrecord* record = mvwindowrecord::Find(window);
        SetFocus(record != nullptr && record->IsChildWindow() ? record->parent : nullptr);
    }
}

LONG_PTR ReadExtraBytes(const mvwindowrecord& record, int offset) {
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(LONG_PTR) > record.extraBytes.size()) {
        return 0;
    }
    LONG_PTR value = 0;
    std::copy_n(record.extraBytes.data() + offset, sizeof(value), reinterpret_cast<BYTE*>(&value));
    return value;
}

bool WriteExtraBytes(mvwindowrecord& record, int offset, LONG_PTR value) {
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(LONG_PTR) > record.extraBytes.size()) {
        return false;
    }
    std::copy_n(reinterpret_cast<const BYTE*>(&value), sizeof(value), record.extraBytes.data() + offset);
    return true;
}

void ChangeStyle(HWND window, int index, DWORD newStyle) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    DWORD& field = index == GWL_STYLE ? record->style : record->exStyle;
    STYLESTRUCT change{field, newStyle};
    SendMessageW(window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    DWORD& target = index == GWL_STYLE ? record->style : record->exStyle;
    change.styleOld = target;
    target = change.styleNew;
    mvwindowrecord::GeometryChanged();
    SendMessageW(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
}

} // namespace

HWND mvwindowrecord::InputTargetAt(POINT screen) {
    std::function<HWND(const std::vector<HWND>&)> search = [&](const std::vector<HWND>& windows) -> HWND {
        for (HWND candidate : windows) {
            mvwindowrecord* record = Find(candidate);
            if (record == nullptr || !record->IsVisibleItself()) {
                continue;
            }
            POINT origin = record->WindowOriginOnScreen();
            RECT area = Offset(record->WindowRectLocal(), origin.x, origin.y);
            if (!PtInRect(&area, screen)) {
                continue;
            }
            if ((record->style & WS_DISABLED) != 0) {
                // A disabled child lets its parent take the mouse; a disabled top-level takes nothing.
                return record->IsChildWindow() ? HWND_BOTTOM : nullptr;
            }
            HWND deeper = search(record->children);
            return (deeper == nullptr || deeper == HWND_BOTTOM) ? candidate : deeper;
        }
        return nullptr;
    };
    HWND found = search(TopLevels());
    return found == HWND_BOTTOM ? nullptr : found;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    mvwindowclass* windowClass = mvwindowclass::Find(className, instance);
    if (windowClass == nullptr) {
        return nullptr;
    }
    bool isChild = (style & WS_CHILD) != 0;
    if (isChild && mvwindowrecord::Find(parent) == nullptr) {
        return nullptr;
    }
    HWND owner = isChild || parent == nullptr ? nullptr : GetAncestor(parent, GA_ROOT);
    if (!isChild && (style & WS_POPUP) == 0) {
        // Overlapped windows always have a caption and clip their siblings.
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
    }
    if (x == CW_USEDEFAULT) {
        POINT place = isChild ? POINT{} : NextDefaultPosition();
        x = place.x;
        y = place.y;
    }
    if (width == CW_USEDEFAULT) {
        width = isChild ? 0 : DefaultTopLevelWidth;
        height = isChild ? 0 : DefaultTopLevelHeight;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);

    HWND window = CreateRecord(windowClass, exStyle, style, {x, y, x + width, y + height}, isChild ? parent : nullptr,
                               owner, menuOrId, instance);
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
    if (!isChild) {
        MinMaxInfo(window, &create.cx, &create.cy);
        if (mvwindowrecord* record = mvwindowrecord::Find(window)) {
            record->window = {x, y, x + create.cx, y + create.cy};
            mvwindowsurface::Resize(*record);
        }
    }
    if (SendMessageW(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0) {
        SendNcDestroyUpwards(window);
        return nullptr;
    }
    if (mvwindowrecord* record = mvwindowrecord::Find(window)) {
        ComputeClientRect(*record);
    }
    if (SendMessageW(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    if (!IsWindow(window)) {
        return nullptr;
    }
    SendSizeAndMove(window);
    if (isChild) {
        NotifyParents(window, WM_CREATE);
    }
    if ((style & WS_VISIBLE) != 0 && IsWindow(window)) {
        ShowWindow(window, SW_SHOW);
    }
    return IsWindow(window) ? window : nullptr;
}

BOOL DestroyWindow(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || record->destroying) {
        return FALSE;
    }
    record->destroying = true;
    // Owned windows go first, completely.
    std::vector<HWND> owned;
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

HWND SetParent(HWND child, HWND newParent) {
    mvwindowrecord* record = mvwindowrecord::Find(child);
    if (record == nullptr || !record->IsChildWindow() || mvwindowrecord::Find(newParent) == nullptr ||
        newParent == child || IsChild(child, newParent)) {
        return nullptr;
    }
    HWND previous = record->parent;
    bool visible = record->IsVisibleItself();
    if (visible) {
        ExposeParentArea(*record, record->window);
    }
    Unlink(*record);
    record->parent = newParent;
    mvwindowrecord::Find(newParent)->children.insert(mvwindowrecord::Find(newParent)->children.begin(), child);
    mvwindowrecord::GeometryChanged();
    if (visible) {
        InvalidateWhole(child);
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
        return record->IsChildWindow() ? record->parent : GetDesktopWindow();
    case GA_ROOT:
        return record->TopLevelRecord()->handle;
    case GA_ROOTOWNER: {
        mvwindowrecord* top = record->TopLevelRecord();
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
        return record->children.empty() ? nullptr : record->children.front();
    }
    if (relation == GW_OWNER) {
        return record->owner;
    }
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

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM data) {
    mvwindowrecord* record = mvwindowrecord::Find(parent);
    if (record == nullptr || callback == nullptr) {
        return FALSE;
    }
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
    return record == nullptr ? 0 : static_cast<int>(record->id);
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(record->procedure);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(record->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(GetParent(window));
    case GWLP_ID:
        return record->id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(record->exStyle);
    case GWLP_USERDATA:
        return record->userData;
    default:
        return ReadExtraBytes(*record, index);
    }
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return 0;
    }
    LONG_PTR previous = GetWindowLongPtrW(window, index);
    switch (index) {
    case GWLP_WNDPROC:
        record->procedure = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        record->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_HWNDPARENT:
        if (!record->IsChildWindow()) {
            record->owner = reinterpret_cast<HWND>(value);
        }
        break;
    case GWLP_ID:
        record->id = value;
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        ChangeStyle(window, index, static_cast<DWORD>(value));
        break;
    case GWLP_USERDATA:
        record->userData = value;
        break;
    default:
        if (!WriteExtraBytes(*record, index, value)) {
            return 0;
        }
        break;
    }
    return previous;
}

LONG GetWindowLongW(HWND window, int index) {
    return static_cast<LONG>(GetWindowLongPtrW(window, index));
}

LONG SetWindowLongW(HWND window, int index, LONG value) {
    bool isWord = index == GWL_STYLE || index == GWL_EXSTYLE;
    LONG_PTR full = isWord ? static_cast<LONG_PTR>(static_cast<DWORD>(value)) : static_cast<LONG_PTR>(value);
    return static_cast<LONG>(SetWindowLongPtrW(window, index, full));
}

int GetClassNameW(HWND window, LPWSTR buffer, int bufferLength) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || buffer == nullptr || bufferLength <= 0 || record->windowClass == nullptr) {
        return 0;
    }
    const std::u16string& name = record->windowClass->name;
    int count = std::min<int>(static_cast<int>(name.size()), bufferLength - 1);
    std::copy_n(name.begin(), count, buffer);
    buffer[count] = 0;
    return count;
}

ULONG_PTR GetClassLongPtrW(HWND window, int index) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || record->windowClass == nullptr) {
        return 0;
    }
    const mvwindowclass& windowClass = *record->windowClass;
    switch (index) {
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(windowClass.background);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(windowClass.cursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(windowClass.icon);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(windowClass.instance);
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(windowClass.windowExtraBytes);
    case GCL_CBCLSEXTRA:
        return windowClass.classExtraBytes.size();
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(windowClass.procedure);
    case GCL_STYLE:
        return windowClass.style;
    default:
        return 0;
    }
}

ULONG_PTR SetClassLongPtrW(HWND window, int index, LONG_PTR value) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || record->windowClass == nullptr) {
        return 0;
    }
    ULONG_PTR previous = GetClassLongPtrW(window, index);
    mvwindowclass& windowClass = *record->windowClass;
    switch (index) {
    case GCLP_HBRBACKGROUND:
        windowClass.background = reinterpret_cast<HBRUSH>(value);
        break;
    case GCLP_HCURSOR:
        windowClass.cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HICON:
        windowClass.icon = reinterpret_cast<HICON>(value);
        break;
    case GCLP_WNDPROC:
        windowClass.procedure = reinterpret_cast<WNDPROC>(value);
        break;
    case GCL_STYLE:
        windowClass.style = static_cast<UINT>(value);
        break;
    default:
        return 0;
    }
    return previous;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    if (!IsWindow(window)) {
        return FALSE;
    }
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextW(HWND window, LPWSTR buffer, int bufferLength) {
    if (!IsWindow(window) || buffer == nullptr || bufferLength <= 0) {
        return 0;
    }
    buffer[0] = 0;
    return static_cast<int>(
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(bufferLength), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL ShowWindow(HWND window, int command) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return FALSE;
    }
    bool wasVisible = record->IsVisibleItself();
    bool show = command != SW_HIDE;
    bool activate = show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                    command != SW_SHOWMINNOACTIVE && !record->IsChildWindow();
    if (show == wasVisible) {
        if (activate) {
            SetActiveWindow(window);
        }
        return wasVisible ? TRUE : FALSE;
    }
    SendMessageW(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!IsWindow(window)) {
        return wasVisible ? TRUE : FALSE;
    }
    if (!show) {
        MoveFocusOffHiddenWindow(window);
    }
    ChangeVisibility(window, show, activate);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    return record != nullptr && record->IsShownOnScreen() ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    return record != nullptr && (record->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    return record != nullptr && (record->style & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return FALSE;
    }
    WINDOWPOS position{window, insertAfter, x, y, width, height, flags};
    if ((flags & SWP_NOMOVE) != 0) {
        position.x = record->window.left;
        position.y = record->window.top;
    }
    if ((flags & SWP_NOSIZE) != 0) {
        position.cx = record->window.right - record->window.left;
        position.cy = record->window.bottom - record->window.top;
    }
    if ((flags & SWP_NOSENDCHANGING) == 0) {
        SendMessageW(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
        if ((record = mvwindowrecord::Find(window)) == nullptr) {
            return FALSE;
        }
    }
    RECT oldWindow = record->window;
    bool wasVisible = record->IsVisibleItself();
    RECT newWindow{position.x, position.y, position.x + std::max(position.cx, 0),
                   position.y + std::max(position.cy, 0)};
    bool moved = newWindow.left != oldWindow.left || newWindow.top != oldWindow.top;
    bool resized = !SameRect(Offset(newWindow, oldWindow.left - newWindow.left, oldWindow.top - newWindow.top),
                             oldWindow);
    record->window = newWindow;
    if (moved || resized || (flags & SWP_FRAMECHANGED) != 0) {
        ComputeClientRect(*record);
        if ((record = mvwindowrecord::Find(window)) == nullptr) {
            return FALSE;
        }
    }
    if ((flags & SWP_NOZORDER) == 0) {
        std::vector<HWND>& siblings = record->Siblings();
        std::erase(siblings, window);
        auto place = siblings.begin();
        if (insertAfter == HWND_BOTTOM) {
            place = siblings.end();
        } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
            auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
            place = after == siblings.end() ? siblings.begin() : after + 1;
        }
        siblings.insert(place, window);
    }
    if ((flags & SWP_SHOWWINDOW) != 0) {
        record->style |= WS_VISIBLE;
    }
    if ((flags & SWP_HIDEWINDOW) != 0) {
        record->style &= ~WS_VISIBLE;
    }
    bool isVisible = record->IsVisibleItself();
    mvwindowrecord::GeometryChanged();
    if (!record->IsChildWindow()) {
        mvwindowsurface::Resize(*record);
        GetDisplay().TopLevelPlaced(window, record->window);
        if (isVisible != wasVisible) {
            GetDisplay().TopLevelShown(window, isVisible);
        }
    }
    bool redraw = (flags & SWP_NOREDRAW) == 0;
    if (redraw && wasVisible && (!isVisible || moved || resized)) {
        ExposeParentArea(*record, oldWindow);
    }
    if (redraw && isVisible && (!wasVisible || moved || resized || (flags & SWP_FRAMECHANGED) != 0)) {
        InvalidateWhole(window);
    }
    if (isVisible && !wasVisible && (flags & SWP_NOACTIVATE) == 0 && !record->IsChildWindow()) {
        SetActiveWindow(window);
    }
    if (!IsWindow(window)) {
        return TRUE;
    }
    position.flags = flags;
    if (!moved) {
        position.flags |= SWP_NOMOVE;
    }
    if (!resized) {
        position.flags |= SWP_NOSIZE;
    }
    SendMessageW(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    return TRUE;
}

BOOL BringWindowToTop(HWND window) {
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetClientRect(HWND window, RECT* rect) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = record->ClientRectLocal();
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || rect == nullptr) {
        return FALSE;
    }
    POINT origin = record->WindowOriginOnScreen();
    *rect = Offset(record->WindowRectLocal(), origin.x, origin.y);
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || point == nullptr) {
        return FALSE;
    }
    POINT origin = record->ClientOriginOnScreen();
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || point == nullptr) {
        return FALSE;
    }
    POINT origin = record->ClientOriginOnScreen();
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    mvwindowrecord* source = mvwindowrecord::Find(from);
    mvwindowrecord* target = mvwindowrecord::Find(to);
    POINT fromOrigin = source != nullptr ? source->ClientOriginOnScreen() : POINT{};
    POINT toOrigin = target != nullptr ? target->ClientOriginOnScreen() : POINT{};
    int dx = fromOrigin.x - toOrigin.x;
    int dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle) {
    if (rect == nullptr) {
        return FALSE;
    }
    RECT insets = mvwindowrecord::FrameInsets(style, exStyle);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

HWND WindowFromPoint(POINT screenPoint) {
    return mvwindowrecord::InputTargetAt(screenPoint);
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
    mvwindowrecord* record = mvwindowrecord::Find(parent);
    if (record == nullptr) {
        return nullptr;
    }
    RECT client = record->ClientRectLocal();
    if (!PtInRect(&client, clientPoint)) {
        return nullptr;
    }
    for (HWND child : record->children) {
        mvwindowrecord* childRecord = mvwindowrecord::Find(child);
        if (childRecord != nullptr && PtInRect(&childRecord->window, clientPoint)) {
            return child;
        }
    }
    return parent;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return FALSE;
    }
    bool wasDisabled = (record->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) {
        return wasDisabled ? TRUE : FALSE;
    }
    if (enable) {
        record->style &= ~WS_DISABLED;
    } else {
        record->style |= WS_DISABLED;
        HWND focus = GetFocus();
        if (focus != nullptr && (focus == window || IsChild(window, focus))) {
            SetFocus(nullptr);
        }
    }
    SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    return record != nullptr && (record->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}
