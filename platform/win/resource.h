// Resources by id from a module (platform/win/module.h): the string tables
// and bitmaps; dialogs, menus and accelerators use the same module records,
// icons are loaded by mviconfile.
// Implements LoadStringW (not the read-only pointer form, size 0) and
// LoadBitmapW for bitmaps stored as PNG images.
#pragma once

#include "platform/win/windef.h"

// Resource types, with the platform's numbers.
constexpr WORD RT_CURSOR = 1;
constexpr WORD RT_BITMAP = 2;
constexpr WORD RT_ICON = 3;
constexpr WORD RT_MENU = 4;
constexpr WORD RT_DIALOG = 5;
constexpr WORD RT_STRING = 6;
constexpr WORD RT_ACCELERATOR = 9;
constexpr WORD RT_VERSION = 16;

// Copies string id of the module's string table into buffer, at most size - 1
// code units and a terminator; returns the number copied without terminator.
// 0 when the module has no such string (or it is empty), the module is not
// live, or buffer/size cannot take a text.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);

// A bitmap resource of the module (an integer id), as a new 24-bit bitmap;
// what the image leaves transparent takes the button face colour, as tool
// bars show their images. Null when the module has no such bitmap or it is
// not a PNG image.
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);

// The current language resource module, whose string table gives every
// user-interface text: the one the application chose at start (a language
// module loaded from a file), or, while none is chosen, the built-in
// resources of the first library that registered its own (libmvantaax).
HINSTANCE GetLanguageModule();
// Chooses the current language module (null returns to the built-in one);
// returns the previous choice. The caller keeps the module loaded.
HINSTANCE SetLanguageModule(HINSTANCE module);

// Makes a module the current language module for the lifetime of the object.
class mvscopedlanguagemodule {
public:
    explicit mvscopedlanguagemodule(HINSTANCE module) : previous_(SetLanguageModule(module)) {}
    ~mvscopedlanguagemodule() { SetLanguageModule(previous_); }
    mvscopedlanguagemodule(const mvscopedlanguagemodule&) = delete;
    mvscopedlanguagemodule& operator=(const mvscopedlanguagemodule&) = delete;

private:
    HINSTANCE previous_;
};
