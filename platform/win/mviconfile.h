// Icons read from ".ico" files, in place of LoadImageW with IMAGE_ICON and
// LR_LOADFROMFILE. The file's largest image is decoded by gdk-pixbuf's ICO
// loader (only that loader is asked, whatever the file holds) and made an
// icon of its own size: pixels at least half opaque show, the others are
// transparent. Files larger than LargestIconFile, or whose pictures exceed
// the picture limit, are not read. Not here: icons from resources, cursors,
// sizes other than the file's own, LR_SHARED's cache (every call makes a
// new icon, which the caller destroys).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/windef.h"
#include "platform/win/winuser.h"

constexpr size_t LargestIconFile = 1 << 20;

constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_SHARED = 0x8000;

// Only IMAGE_ICON with LR_LOADFROMFILE is made (module ignored, name a
// path); null for anything else, or a file that is missing or no icon.
HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int width, int height, UINT flags);

// The icon of the ".ico" file at path; null when it is missing or no icon.
HICON LoadIconFromFile(LPCWSTR path);
// The icon of the bytes of an ".ico" file; null when they are no icon.
HICON CreateIconFromIcoBytes(const uint8_t* data, size_t size);
