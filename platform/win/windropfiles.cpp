// Dropped files and their drop handles (see windropfiles.h).
#include "platform/win/windropfiles.h"

#include <algorithm>
#include <cstring>

#include "platform/win/mvwindowrecord.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winmessages.h"

namespace {

// Packs file names into one global memory block and reads them back out of it. mvDropFiles finds
// the accepting window, has mvMakeDropHandle build the block and posts it; the query functions
// each parse the block anew through ReadDrop and keep no state between calls. The block belongs to
// whoever holds the handle: the sender until the post succeeds, then the receiver, who must call
// DragFinish once and not use the handle after that.
constexpr UINT CountQuery = 0xFFFFFFFF;

HGLOBAL BlockOf(HDROP drop) {
    // The drop handle is the memory handle itself under another type, so no table of drops is
    // kept.
    return reinterpret_cast<HGLOBAL>(drop);
}

// The header and the names of a locked drop block; the names are checked
// against the block's size, so a short or foreign block yields no names.
struct mvdropview {
    DROPFILES header;
    std::vector<std::u16string> files;
};

// Copies everything out while the block is locked, so the view stays valid after the unlock. False
// means the block could not be locked or its header does not hold up.
bool ReadDrop(HDROP drop, mvdropview& view) {
    HGLOBAL block = BlockOf(drop);
    const size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    if (bytes == nullptr) {
        return false;
    }
    bool valid = size >= sizeof(DROPFILES);
    if (valid) {
        std::memcpy(&view.header, bytes, sizeof(DROPFILES));
        // The offset must lie past the header and within the block; the upper bound also keeps the
        // subtraction below from wrapping.
        valid = view.header.fWide && view.header.pFiles >= sizeof(DROPFILES) && view.header.pFiles <= size;
    }
    if (valid) {
        const size_t units = (size - view.header.pFiles) / sizeof(char16_t);
        std::u16string names(units, u'\0');
        std::memcpy(names.data(), bytes + view.header.pFiles, units * sizeof(char16_t));
        // An empty name ends the list. The names "a" and "bc" are stored as a, 0, b, c, 0, 0: the
        // loop takes units 0 and 2 to 3, then stops at the zero in unit 5.
        for (size_t at = 0; at < names.size() && names[at] != u'\0';) {
            const size_t end = names.find(u'\0', at);
            // A last name without its closing zero is left out, while the names before it are
            // kept.
            if (end == std::u16string::npos) {
                break;
            }
            view.files.push_back(names.substr(at, end - at));
            at = end + 1;
        }
    }
    GlobalUnlock(block);
    return valid;
}

} // namespace

HWND mvDropWindowAt(POINT screen, const std::function<bool(HWND)>& takesDrops) {
    for (HWND window = mvwindowrecord::InputTargetAt(screen); window != nullptr; window = GetParent(window)) {
        mvwindowrecord* record = mvwindowrecord::Find(window);
        if (record == nullptr) {
            return nullptr;
        }
        if (takesDrops(window)) {
            return window;
        }
        // The walk ends at the top-level window, because GetParent can return the owner of such a
        // window, and a drop must not pass to an owner lying elsewhere.
        if (!record->IsChildWindow()) {
            return nullptr;
        }
    }
    return nullptr;
}

void DragAcceptFiles(HWND window, BOOL accept) {
    if (mvwindowrecord* record = mvwindowrecord::Find(window)) {
        record->exStyle =
            accept ? (record->exStyle | WS_EX_ACCEPTFILES) : (record->exStyle & ~WS_EX_ACCEPTFILES);
    }
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT capacity) {
    mvdropview view;
    if (!ReadDrop(drop, view)) {
        return 0;
    }
    if (index == CountQuery) {
        return static_cast<UINT>(view.files.size());
    }
    if (index >= view.files.size()) {
        return 0;
    }
    const std::u16string& name = view.files[index];
    // The length leaves out the closing zero, so a caller needs a buffer one character larger.
    if (buffer == nullptr) {
        return static_cast<UINT>(name.size());
    }
    if (capacity == 0) {
        return 0;
    }
    const size_t count = std::min<size_t>(name.size(), capacity - 1);
    std::copy_n(name.begin(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<UINT>(count);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
    mvdropview view;
    if (point == nullptr || !ReadDrop(drop, view)) {
        return FALSE;
    }
    *point = view.header.pt;
    // The point is filled in for a drop on the frame too, so FALSE alone does not tell such a drop
    // from an unreadable handle.
    return view.header.fNC ? FALSE : TRUE;
}

void DragFinish(HDROP drop) {
    GlobalFree(BlockOf(drop));
}

HDROP mvMakeDropHandle(const std::vector<std::u16string>& files, POINT client, bool nonClient) {
    if (files.empty()) {
        return nullptr;
    }
    std::u16string names;
    for (const std::u16string& file : files) {
        names += file;
        names += u'\0';
    }
    // The second zero closes the list; a reader finds it as an empty name.
    names += u'\0';
    const size_t size = sizeof(DROPFILES) + names.size() * sizeof(char16_t);
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    if (bytes == nullptr) {
        return nullptr;
    }
    DROPFILES header;
    // The names follow the header directly, and fWide keeps its default of TRUE, which ReadDrop
    // insists on.
    header.pFiles = sizeof(DROPFILES);
    header.pt = client;
    header.fNC = nonClient ? TRUE : FALSE;
    std::memcpy(bytes, &header, sizeof(DROPFILES));
    std::memcpy(bytes + sizeof(DROPFILES), names.data(), names.size() * sizeof(char16_t));
    GlobalUnlock(block);
    return reinterpret_cast<HDROP>(block);
}

bool mvDropFiles(POINT screen, const std::vector<std::u16string>& files) {
    const auto acceptsFiles = [](HWND window) {
        const mvwindowrecord* record = mvwindowrecord::Find(window);
        return record != nullptr && (record->exStyle & WS_EX_ACCEPTFILES) != 0;
    };
    // Without files the search is skipped, and the null target makes the call fail before a block
    // is made.
    HWND target = files.empty() ? nullptr : mvDropWindowAt(screen, acceptsFiles);
    if (target == nullptr) {
        return false;
    }
    POINT client = screen;
    ScreenToClient(target, &client);
    RECT area;
    GetClientRect(target, &area);
    // The point is relative to the target's client area, so a drop on the title bar has a negative
    // y and is marked as outside.
    HDROP drop = mvMakeDropHandle(files, client, PtInRect(&area, client) == FALSE);
    // A message that was not posted has no receiver to free the block, so it is freed here; after
    // a successful post it must be left alone.
    if (drop == nullptr || !PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
        DragFinish(drop);
        return false;
    }
    return true;
}
