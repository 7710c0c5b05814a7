// The colours that new objects take in turn, by how many objects a page (or
// a list) already holds, so that objects added one after another are told
// apart at a glance.
#pragma once

#include <array>
#include <cstdint>

#include "platform/owl/TColor.h"

namespace mvobjectpalette {

// Equations, curves, points and the 2D constructions.
inline constexpr std::array<TColor, 8> Objects{
    TColor(255, 0, 0), TColor(0, 0, 255),   TColor(192, 0, 192), TColor(0, 192, 0),
    TColor(0, 0, 192), TColor(192, 192, 0), TColor(0, 192, 192), TColor(153, 51, 0),
};
// Transformations and the 3D page's solids: blue is left out, so that an
// image stands apart from the blue of a first object.
inline constexpr std::array<TColor, 8> Transformations{
    TColor(255, 0, 0),   TColor(192, 0, 192), TColor(0, 192, 0),   TColor(192, 192, 0),
    TColor(0, 192, 192), TColor(153, 51, 0),  TColor(255, 102, 0), TColor(52, 131, 131),
};

// The colour of the next new object when count objects are already there;
// black for a negative count (a list whose colour offset runs below zero).
inline TColor Next(const std::array<TColor, 8>& palette, int64_t count) {
    return count < 0 ? TColor::Black : palette[static_cast<size_t>(count % 8)];
}

} // namespace mvobjectpalette
