// Icons read from ".ico" files and from a module's icon resources, in place
// of LoadImageW with IMAGE_ICON and LoadIconW. A file's largest image is
// decoded by gdk-pixbuf's ICO loader (only that loader is asked, whatever
// the file holds) and made an icon of its own size. An icon resource is a
// PNG picture (rcgen's ICON), scaled smoothly to the size asked. Pixels at
// least half opaque show, the others are transparent. Files larger than
// LargestIconFile, or whose pictures exceed the picture limit, are not
// read. Not here: cursors, sizes other than a file's own, LR_SHARED's cache
// (every call makes a new icon, which the caller destroys).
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

// Only IMAGE_ICON is made: with LR_LOADFROMFILE from the file at the path
// name (module ignored), else the module's icon resource of the integer id
// name at width by height (0 for the picture's own size, or the system's
// icon size with LR_DEFAULTSIZE). Null for anything else, or a file or
// resource that is missing or no picture.
HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int width, int height, UINT flags);
// The module's icon resource of the integer id name at the system's icon
// size (32 by 32); null when there is none.
HICON LoadIconW(HINSTANCE module, LPCWSTR name);

// The icon of the ".ico" file at path; null when it is missing or no icon.
HICON LoadIconFromFile(LPCWSTR path);
// The icon of the bytes of an ".ico" file; null when they are no icon.
HICON CreateIconFromIcoBytes(const uint8_t* data, size_t size);
