// The window classes of the process: RegisterClassEx and the lookup that
// CreateWindowEx does by name or atom. Class names compare without regard
// to ASCII case, as the platform's do. A class with live windows cannot be
// unregistered.
#pragma once

#include <string>
#include <vector>

#include "platform/win/winuser.h"

class mvwindowclass {
public:
    ATOM atom = 0;
    std::u16string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int windowExtraBytes = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::vector<BYTE> classExtraBytes;
    int windowCount = 0;

    // Registers a class; 0 when the description is invalid or the name is taken for that instance.
    static ATOM Register(const WNDCLASSEXW& description);
    // Registers a class of the process (CS_GLOBALCLASS in style) with the
    // arrow cursor unless one of that name exists: true when the class of
    // that name has this procedure.
    static bool RegisterOnce(LPCWSTR name, WNDPROC procedure, UINT style = 0);
    static BOOL Unregister(LPCWSTR nameOrAtom, HINSTANCE instance);
    // The class a window of this name would be made from, preferring one of the given instance.
    static mvwindowclass* Find(LPCWSTR nameOrAtom, HINSTANCE instance);
};

// ASCII case-insensitive equality of two class or message names.
bool mvNamesEqual(std::u16string_view a, std::u16string_view b);
