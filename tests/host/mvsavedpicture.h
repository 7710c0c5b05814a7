// A PNG picture a program saved, read once: reading it again for each
// pixel probed decodes the whole file each time (seconds per picture in the
// sanitized build).
#pragma once

#include <string>
#include <vector>

#include "platform/win/windef.h"

struct mvsavedpicture {
    SIZE size{};
    std::vector<COLORREF> pixels;

    // False when the file is no PNG; the picture is then empty.
    bool Read(const std::string& path);
    // The colour at a pixel; CLR_INVALID outside the picture.
    COLORREF At(POINT pixel) const;
};
