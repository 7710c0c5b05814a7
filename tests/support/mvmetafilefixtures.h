// Metafile fixtures written with libuemf's own writer: a picture of 100 by
// 50 pixels at 96 per inch whose left half is a red rectangle and whose
// bottom-right quarter is a blue one; the top-right quarter is empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/windef.h"

// An enhanced metafile (EMF) of the picture, on a reference device with
// this many units in each of its pixels.
std::vector<uint8_t> mvTestEnhancedMetafile(int unitsPerPixel = 1);
// An enhanced metafile whose one record is a bitmap of 8 bits (a colour
// table) or 24 bits per pixel, stored bottom-up or top-down, stretched over
// the whole frame: its left half red, its top-right quarter green and its
// bottom-right quarter blue.
std::vector<uint8_t> mvTestBitmapMetafile(uint16_t bitCount, bool topDown);
// An enhanced metafile whose text "MW" stands in green on a baseline at
// y = 40 from x = 10, in a font 30 pixels high.
std::vector<uint8_t> mvTestTextMetafile();
// A placeable Windows metafile (WMF) of the picture.
std::vector<uint8_t> mvTestWindowsMetafile();

// Whether our own reader, playing the metafile in the bytes at its own
// size, puts the colour (opaque) on the pixel or on one beside it.
bool mvPlayedColourNear(const std::string& metafile, int x, int y, COLORREF colour);
