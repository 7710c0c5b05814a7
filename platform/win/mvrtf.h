// Our own RTF reader and writer for the rich edit control's text
// (mvrichtext): fonts, sizes, bold, italic, underline, strike-out, colours,
// paragraph alignment, Unicode characters (\uN), the Windows-1252 bytes
// of \'hh and PNG and JPEG pictures (\pict with \pngblip or \jpegblip,
// in hex or \bin, also inside {\*\shppict}).
//
// The reader takes any RTF: what it does not know is left out (style
// sheets, other kinds of pictures, objects, information, headers, every \* destination),
// other code pages are read as Windows-1252, and a line break starts a new
// paragraph. It refuses text that does not begin with "{\rtf" and groups
// nested deeper than MaxRtfDepth. Writing and reading again gives the same
// text and formats.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/mvrichtext.h"

constexpr int MaxRtfDepth = 256;

// Fills text from RTF data: false, leaving text as it was, when the data is
// not RTF.
bool mvReadRtf(std::string_view data, mvrichtext& text);
std::string mvWriteRtf(const mvrichtext& text);
