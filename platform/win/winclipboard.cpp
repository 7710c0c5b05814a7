// The clipboard of the process and global memory blocks (see winclipboard.h).
#include "platform/win/winclipboard.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/win/mvhandletable.h"

namespace {

constexpr uintptr_t FirstGlobalHandle = 0x05000000;

struct mvglobalblock {
    std::vector<BYTE> bytes;
    int locks = 0;
    // While set, GlobalFree refuses the block; only the clipboard's own code releases it.
    bool ownedByClipboard = false;
};

mvhandletable<HGLOBAL, mvglobalblock>& Blocks() {
    static mvhandletable<HGLOBAL, mvglobalblock> table(FirstGlobalHandle);
    return table;
}

struct mvclipboardentry {
    UINT format;
    HGLOBAL data;
};

struct mvclipboard {
    // Kept apart from opener because a null window may open the clipboard, so a null opener does
    // not mean closed.
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    // In the order the formats were stored.
    std::vector<mvclipboardentry> entries;
};

mvclipboard& Clipboard() {
    static mvclipboard clipboard;
    return clipboard;
}

// SetClipboardData replaces in place, so a format has at most one entry. The pointer is good only
// until the list changes.
mvclipboardentry* FindEntry(UINT format) {
    for (mvclipboardentry& entry : Clipboard().entries) {
        if (entry.format == format) {
            return &entry;
        }
    }
    return nullptr;
}

// Goes to the table directly because GlobalFree turns away blocks the clipboard owns.
void FreeOwnedBlock(HGLOBAL data) {
    if (mvglobalblock* block = Blocks().Find(data)) {
        block->ownedByClipboard = false;
    }
    Blocks().Remove(data);
}

} // namespace

// The flags are ignored: the bytes are zeroed whether or not GMEM_ZEROINIT is given, and
// mvSetClipboardText relies on zeroed memory.
HGLOBAL GlobalAlloc(UINT, size_t bytes) {
    if (bytes == 0) {
        return nullptr;
    }
    try {
        auto block = std::make_unique<mvglobalblock>();
        block->bytes.assign(bytes, 0);
        return Blocks().Add(std::move(block));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HGLOBAL mvGlobalCopy(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block != nullptr) {
        std::memcpy(Blocks().Find(block)->bytes.data(), bytes, size);
    }
    return block;
}

LPVOID GlobalLock(HGLOBAL handle) {
    mvglobalblock* block = Blocks().Find(handle);
    if (block == nullptr) {
        return nullptr;
    }
    ++block->locks;
    // The bytes are not resized after allocation, so this address holds until the block is
    // removed.
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle) {
    mvglobalblock* block = Blocks().Find(handle);
    if (block == nullptr || block->locks == 0) {
        return FALSE;
    }
    --block->locks;
    // FALSE is also the normal answer to the last unlock: after two locks, the first unlock gives
    // TRUE and the second FALSE.
    return block->locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL handle) {
    mvglobalblock* block = Blocks().Find(handle);
    return block == nullptr ? 0 : block->bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    mvglobalblock* block = Blocks().Find(handle);
    if (block == nullptr || block->ownedByClipboard) {
        return handle;
    }
    Blocks().Remove(handle);
    return nullptr;
}

BOOL OpenClipboard(HWND owner) {
    mvclipboard& clipboard = Clipboard();
    // The same window may open it again, but opens are not counted: a single CloseClipboard ends
    // them all.
    if (clipboard.open && clipboard.opener != owner) {
        return FALSE;
    }
    clipboard.open = true;
    clipboard.opener = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    mvclipboard& clipboard = Clipboard();
    if (!clipboard.open) {
        return FALSE;
    }
    clipboard.open = false;
    clipboard.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    mvclipboard& clipboard = Clipboard();
    if (!clipboard.open) {
        return FALSE;
    }
    for (const mvclipboardentry& entry : clipboard.entries) {
        FreeOwnedBlock(entry.data);
    }
    clipboard.entries.clear();
    // Opening with a null window therefore leaves the clipboard without an owner.
    clipboard.owner = clipboard.opener;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    auto handle = static_cast<HGLOBAL>(data);
    mvglobalblock* block = Blocks().Find(handle);
    // On this refusal ownership does not pass, so the caller still has to free the block.
    if (!Clipboard().open || block == nullptr || format == 0) {
        return nullptr;
    }
    if (mvclipboardentry* existing = FindEntry(format)) {
        // Storing the same block again must not free it, since it is about to be kept.
        if (existing->data != handle) {
            FreeOwnedBlock(existing->data);
        }
        // Overwriting the entry keeps the format's place in the enumeration order.
        existing->data = handle;
    } else {
        Clipboard().entries.push_back({format, handle});
    }
    block->ownedByClipboard = true;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    mvclipboardentry* entry = Clipboard().open ? FindEntry(format) : nullptr;
    return entry == nullptr ? nullptr : static_cast<HANDLE>(entry->data);
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return FindEntry(format) != nullptr ? TRUE : FALSE;
}

int CountClipboardFormats() {
    return static_cast<int>(Clipboard().entries.size());
}

// With 13 stored before 1, passing 0 gives 13, 13 gives 1, and 1 gives 0. An unknown format also
// gives 0. The clipboard need not be open.
UINT EnumClipboardFormats(UINT format) {
    const std::vector<mvclipboardentry>& entries = Clipboard().entries;
    if (format == 0) {
        return entries.empty() ? 0 : entries.front().format;
    }
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const mvclipboardentry& entry) { return entry.format == format; });
    if (found == entries.end() || std::next(found) == entries.end()) {
        return 0;
    }
    return std::next(found)->format;
}

HWND GetClipboardOwner() {
    // The owner window may have been destroyed since it emptied the clipboard, so it is checked on
    // each call.
    return IsWindow(Clipboard().owner) ? Clipboard().owner : nullptr;
}

HWND GetOpenClipboardWindow() {
    return Clipboard().open ? Clipboard().opener : nullptr;
}

std::optional<std::u16string> mvGetClipboardText(HWND window) {
    if (!OpenClipboard(window)) {
        return std::nullopt;
    }
    std::optional<std::u16string> text;
    auto data = static_cast<HGLOBAL>(GetClipboardData(CF_UNICODETEXT));
    if (auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
        size_t capacity = GlobalSize(data) / sizeof(char16_t);
        // The search is bounded by the block: 10 bytes allow 5 units, and a text without a
        // terminator ends there. The copy is made before closing, since the block belongs to the
        // clipboard. A stored empty text gives an empty string, not nullopt.
        text = std::u16string(units, std::find(units, units + capacity, u'\0'));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

bool mvSetClipboardText(HWND window, std::u16string_view text) {
    if (!OpenClipboard(window)) {
        return false;
    }
    bool stored = false;
    // The extra unit stays zero and serves as the terminator: "abc" takes 8 bytes.
    HGLOBAL data = GlobalAlloc(GHND, (text.size() + 1) * sizeof(char16_t));
    if (auto* units = static_cast<char16_t*>(GlobalLock(data))) {
        std::copy(text.begin(), text.end(), units);
        GlobalUnlock(data);
        // Emptied only once the new text is ready, so a failed allocation leaves the old contents
        // in place. Emptying also makes the window the owner.
        EmptyClipboard();
        stored = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    }
    // Once stored, the block belongs to the clipboard; only a block it did not take is freed here.
    if (!stored && data != nullptr) {
        GlobalFree(data);
    }
    CloseClipboard();
    return stored;
}
