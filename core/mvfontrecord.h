// The font record that styles store: the first five LOGFONT numbers
// (height, width, escapement, orientation, weight; int32 each), its eight
// bytes (italic, underline, strike-out, character set, output and clip
// precision, quality, pitch and family) and the face name as an embedded
// mvstring.
#pragma once

#include "core/mvstring.h"
#include "platform/win/wingdi.h"

class ipstream;
class opstream;

void WriteFontRecord(opstream& os, const LOGFONTW& font);
// The font read, its face cut to the platform's 31 characters; the face
// as stored goes to storedFace when given (readers that rename old faces).
// The stream's state says whether the record was whole.
LOGFONTW ReadFontRecord(ipstream& is, mvstring* storedFace = nullptr);
// Replaces the font's face name, cut to 31 characters.
void SetFontFace(LOGFONTW& font, std::u16string_view face);
