// The page pictures that Copy Page puts on the clipboard, read back: the
// packed device-independent bitmap's bytes, its header and its pixels.
#pragma once

#include <string>

#include "platform/win/wingdiblend.h"

// The bytes of the clipboard's CF_DIB, empty when it holds none.
std::string mvClipboardDib();
BITMAPINFOHEADER mvDibHeader(const std::string& dib);
// A pixel of a 32-bit bitmap stored bottom-up, at a point counted from the top.
COLORREF mvDibPixel(const std::string& dib, POINT at);
