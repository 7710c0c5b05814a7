// A picture of one colour as another program offers or copies one: its
// PNG bytes, and the same picture as a text keeps it (the size it shows at
// is its pixels at 96 an inch).
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/mvrichtext.h"

// The PNG bytes of a width by height picture of the colour (0xRRGGBB);
// empty when it cannot be encoded.
std::string mvSolidPng(int width, int height, uint32_t colour);
mvembeddedpicture mvSolidPicture(int width, int height, uint32_t colour);
