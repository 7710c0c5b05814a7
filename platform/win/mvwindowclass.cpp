/*
 * Keeps the process's window classes in one list and serves registration, lookup and removal from
 * it. The API functions at the end check or convert their arguments and pass them to the static
 * methods of mvwindowclass. A class is known by its name or atom together with its instance, so
 * two instances may each have a class of the same name.
 */
#include "platform/win/mvwindowclass.h"

#include <memory>

namespace {

constexpr ATOM FirstClassAtom = 0xC000;

// The list holds pointers, so a class stays at its address while others are added or removed. A
// pointer from Find holds until that class is unregistered.
std::vector<std::unique_ptr<mvwindowclass>>& Classes() {
    static std::vector<std::unique_ptr<mvwindowclass>> classes;
    return classes;
}

char16_t FoldAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool Matches(const mvwindowclass& windowClass, LPCWSTR nameOrAtom) {
    // This test must come before the name is read as text: an atom travels in the pointer's low 16
    // bits and points at nothing.
    if (IS_INTRESOURCE(nameOrAtom)) {
        return windowClass.atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(nameOrAtom));
    }
    return mvNamesEqual(windowClass.name, nameOrAtom);
}

// Counts up from 0xC000, then 0xC001 and so on; unregistering a class does not give its atom back.
ATOM NextAtom() {
    static ATOM next = FirstClassAtom;
    return next++;
}

} // namespace

// Only A to Z are folded, so "Button" equals "BUTTON" but accented letters must match exactly. The
// sizes are compared first, which lets one index run over both names.
bool mvNamesEqual(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool mvwindowclass::RegisterOnce(LPCWSTR name, WNDPROC procedure, UINT style) {
    WNDCLASSEXW existing;
    // With a null instance the lookup also finds a class of this name that belongs to some
    // instance. An existing class is judged by its procedure alone; its style and cursor stay as
    // they are.
    if (GetClassInfoExW(nullptr, name, &existing)) {
        return existing.lpfnWndProc == procedure;
    }
    WNDCLASSEXW description;
    description.style = style;
    description.lpfnWndProc = procedure;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = name;
    return RegisterClassExW(&description) != 0;
}

// A new class needs a real name, not an atom. Negative extra sizes are refused because the cast to
// size_t below would turn -1 into a huge count.
ATOM mvwindowclass::Register(const WNDCLASSEXW& description) {
    if (description.lpfnWndProc == nullptr || description.lpszClassName == nullptr ||
        IS_INTRESOURCE(description.lpszClassName) || description.cbWndExtra < 0 ||
        description.cbClsExtra < 0) {
        return 0;
    }
    for (const auto& existing : Classes()) {
        if (Matches(*existing, description.lpszClassName) && existing->instance == description.hInstance) {
            return 0;
        }
    }
    auto windowClass = std::make_unique<mvwindowclass>();
    windowClass->atom = NextAtom();
    // The name is copied into the record, so the caller's string may go away after the call.
    windowClass->name = description.lpszClassName;
    windowClass->style = description.style;
    windowClass->procedure = description.lpfnWndProc;
    windowClass->windowExtraBytes = description.cbWndExtra;
    windowClass->instance = description.hInstance;
    windowClass->icon = description.hIcon;
    windowClass->smallIcon = description.hIconSm;
    windowClass->cursor = description.hCursor;
    windowClass->background = description.hbrBackground;
    windowClass->classExtraBytes.assign(static_cast<size_t>(description.cbClsExtra), 0);
    // Read out before the move, which leaves windowClass null.
    ATOM atom = windowClass->atom;
    Classes().push_back(std::move(windowClass));
    return atom;
}

// The instance must match exactly here; there is no fallback to another instance's class as in
// Find.
BOOL mvwindowclass::Unregister(LPCWSTR nameOrAtom, HINSTANCE instance) {
    auto& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (Matches(**it, nameOrAtom) && (*it)->instance == instance) {
            // Window records hold a plain pointer to their class, which erasing it would leave
            // dangling.
            if ((*it)->windowCount > 0) {
                return FALSE;
            }
            classes.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

// An exact instance match wins wherever it stands in the list; otherwise the class registered
// first under that name is taken. With classes of one name from A and then B, asking for B gives
// B's, and asking for C gives A's.
mvwindowclass* mvwindowclass::Find(LPCWSTR nameOrAtom, HINSTANCE instance) {
    if (nameOrAtom == nullptr) {
        return nullptr;
    }
    mvwindowclass* fallback = nullptr;
    for (const auto& windowClass : Classes()) {
        if (!Matches(*windowClass, nameOrAtom)) {
            continue;
        }
        if (windowClass->instance == instance) {
            return windowClass.get();
        }
        if (fallback == nullptr) {
            fallback = windowClass.get();
        }
    }
    return fallback;
}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
    return windowClass == nullptr ? 0 : mvwindowclass::Register(*windowClass);
}

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
    if (windowClass == nullptr) {
        return 0;
    }
    // WNDCLASSW has no small icon, so hIconSm keeps the value the structure starts with.
    WNDCLASSEXW extended;
    extended.style = windowClass->style;
    extended.lpfnWndProc = windowClass->lpfnWndProc;
    extended.cbClsExtra = windowClass->cbClsExtra;
    extended.cbWndExtra = windowClass->cbWndExtra;
    extended.hInstance = windowClass->hInstance;
    extended.hIcon = windowClass->hIcon;
    extended.hCursor = windowClass->hCursor;
    extended.hbrBackground = windowClass->hbrBackground;
    extended.lpszMenuName = windowClass->lpszMenuName;
    extended.lpszClassName = windowClass->lpszClassName;
    return mvwindowclass::Register(extended);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
    return mvwindowclass::Unregister(className, instance);
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* out) {
    mvwindowclass* windowClass = mvwindowclass::Find(className, instance);
    if (windowClass == nullptr || out == nullptr) {
        return FALSE;
    }
    // Through the fallback in Find, the instance given back can differ from the one asked for. The
    // class name points into the record and holds only while the class stays registered.
    out->style = windowClass->style;
    out->lpfnWndProc = windowClass->procedure;
    out->cbClsExtra = static_cast<int>(windowClass->classExtraBytes.size());
    out->cbWndExtra = windowClass->windowExtraBytes;
    out->hInstance = windowClass->instance;
    out->hIcon = windowClass->icon;
    out->hCursor = windowClass->cursor;
    out->hbrBackground = windowClass->background;
    out->lpszClassName = windowClass->name.c_str();
    out->hIconSm = windowClass->smallIcon;
    return TRUE;
}
