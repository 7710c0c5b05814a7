// Window words (GetWindowLongPtr: procedure, id, styles, user data and the
// class's extra bytes), class words and window text.
#include <algorithm>

#include "platform/win/mvwindowclass.h"
#include "platform/win/mvwindowrecord.h"

namespace {

// Reads a whole LONG_PTR or nothing. With 16 extra bytes and an 8-byte LONG_PTR, offsets 0 to 8
// work and 9 gives 0. Bytes are copied, so the offset need not be aligned.
LONG_PTR ReadExtraBytes(const mvwindowrecord& record, int offset) {
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(LONG_PTR) > record.extraBytes.size()) {
        return 0;
    }
    LONG_PTR value = 0;
    std::copy_n(record.extraBytes.data() + offset, sizeof(value), reinterpret_cast<BYTE*>(&value));
    return value;
}

// Has the same bounds as ReadExtraBytes. A value that would not fit entirely is not written at
// all, and SetWindowLongPtrW then returns 0.
bool WriteExtraBytes(mvwindowrecord& record, int offset, LONG_PTR value) {
    if (offset < 0 || static_cast<size_t>(offset) + sizeof(LONG_PTR) > record.extraBytes.size()) {
        return false;
    }
    std::copy_n(reinterpret_cast<const BYTE*>(&value), sizeof(value), record.extraBytes.data() + offset);
    return true;
}

// Changes a style in three steps: the window may adjust the new value, the value is stored, the
// window is told. The window must exist on entry, which SetWindowLongPtrW has checked. Nothing is
// repainted and the client rectangle is not computed anew; SetWindowPos with SWP_FRAMECHANGED does
// both.
void ChangeStyle(HWND window, int index, DWORD newStyle) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    DWORD& field = index == GWL_STYLE ? record->style : record->exStyle;
    STYLESTRUCT change{field, newStyle};
    SendMessageW(window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // The handler may have destroyed the window, leaving the first reference dangling, so both the
    // record and the field are fetched again.
    record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    DWORD& target = index == GWL_STYLE ? record->style : record->exStyle;
    // The handler may also have changed the style itself, so the old value is read again; the new
    // one is taken from the structure, with any edits made there.
    change.styleOld = target;
    target = change.styleNew;
    mvwindowrecord::GeometryChanged();
    SendMessageW(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
}

} // namespace

// Indexes without a case of their own are taken as offsets into the extra bytes, so an unknown
// negative index gives 0. An unknown window also gives 0.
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

// Returns the value from before the change. Zero is ambiguous: it can mean an unknown window, an
// offset out of range, or a former value of zero.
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
        // Only a top-level window takes a new owner here. For a child nothing changes, though its
        // present parent is still returned.
        if (!record->IsChildWindow()) {
            record->owner = reinterpret_cast<HWND>(value);
        }
        break;
    case GWLP_ID:
        record->id = value;
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        // This sends messages that may destroy the window, so the record must not be used after
        // it; previous was read beforehand.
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

// Keeps only the low 32 bits, so on a 64-bit build pointers such as the procedure do not fit.
LONG GetWindowLongW(HWND window, int index) {
    return static_cast<LONG>(GetWindowLongPtrW(window, index));
}

LONG SetWindowLongW(HWND window, int index, LONG value) {
    bool isWord = index == GWL_STYLE || index == GWL_EXSTYLE;
    // Styles are bit masks and are widened without the sign: 0x80000000 stays that value instead
    // of filling the upper half with ones. Other values keep their sign, so -1 stays -1.
    LONG_PTR full = isWord ? static_cast<LONG_PTR>(static_cast<DWORD>(value)) : static_cast<LONG_PTR>(value);
    return static_cast<LONG>(SetWindowLongPtrW(window, index, full));
}

int GetClassNameW(HWND window, LPWSTR buffer, int bufferLength) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || buffer == nullptr || bufferLength <= 0 || record->windowClass == nullptr) {
        return 0;
    }
    const std::u16string& name = record->windowClass->name;
    // One place is kept for the closing zero. A six-letter name with a bufferLength of 4 gives
    // three letters and returns 3.
    int count = std::min<int>(static_cast<int>(name.size()), bufferLength - 1);
    std::copy_n(name.begin(), count, buffer);
    buffer[count] = 0;
    return count;
}

// Answers from the class, not the window: GCLP_WNDPROC gives the class's procedure even after
// GWLP_WNDPROC has replaced the window's own.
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

// Writes to the class record the window points to and leaves the window's own procedure as it is.
// Returns the former value.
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
    // The module and the two extra-byte sizes can be read but not set, so they end here with 0.
    default:
        return 0;
    }
    return previous;
}

// The text is not stored here: the window's procedure gets it with WM_SETTEXT, and its answer
// decides the result.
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
    // Ended before the message is sent, so a procedure that writes nothing leaves an empty string
    // rather than old contents.
    buffer[0] = 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(bufferLength),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}
