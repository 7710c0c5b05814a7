// The library's own module: the instance handle of libmvantaax, whose
// resources (compiled from resources/*.rc at build time) are the built-in
// English texts, used when no language module is loaded.
#pragma once

#include "platform/win/windef.h"

HINSTANCE GetLibraryInstance();
