// What a cursor handle stands for: a module and a resource id (or name);
// a null module means a system cursor (IDC_ARROW and its kin), which the
// display back end shows as the desktop's own. A module's cursor carries
// its picture and hot spot, read from the module's cursor resource.
//
// The stored form of a cursor resource (RT_CURSOR), written by the
// resource compiler: the hot spot's x and y as little-endian 16-bit words,
// then a PNG picture of at most LargestSide pixels a side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/windef.h"

struct mvcursorrecord {
    static constexpr size_t HeaderSize = 4;
    static constexpr int LargestSide = 64;

    HINSTANCE instance = nullptr;
    WORD id = 0;
    std::u16string name;
    // A module's cursor: premultiplied ARGB pixels, top row first; empty
    // for a system cursor.
    int width = 0;
    int height = 0;
    POINT hotSpot{};
    std::vector<uint32_t> pixels;

    static const mvcursorrecord* Find(HCURSOR cursor);
};
