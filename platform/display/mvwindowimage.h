// What a window shows, read back from its top-level surface: one pixel in
// client coordinates, or the whole top-level window saved as a PNG file.
// Works the same on every display back end; tests use it to check drawing.
#pragma once

#include <vector>

#include "platform/win/windef.h"

// The colour at a client pixel; CLR_INVALID (0xFFFFFFFF) outside the window's surface.
COLORREF mvReadWindowPixel(HWND window, POINT client);
// Saves the whole top-level window that holds the window; false on failure.
bool mvSaveWindowPng(HWND window, const char* path);
// The size of a PNG picture and the colour of one of its pixels, as a
// saved window is read back; false when the file is no PNG or the pixel
// lies outside it.
bool mvReadPngPixel(const char* path, POINT pixel, COLORREF* colour, SIZE* size);
// Every pixel of a PNG picture, row by row from the top; false when the
// file is no PNG.
bool mvReadPngPixels(const char* path, SIZE* size, std::vector<COLORREF>* pixels);
