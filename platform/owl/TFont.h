// TFont: a font object of the class library that owns its platform font.
// A copy is a new font of the same description.
//
// Implemented: construction from a LOGFONTW or from its fields, copying,
// the description. Not implemented: stock and system fonts, fonts that do
// not own their handle.
#pragma once

#include "platform/win/wingdi.h"

class TFont {
public:
    explicit TFont(const LOGFONTW& font);
    // The fields in the class library's order; a face longer than the
    // platform's 31 characters is cut.
    explicit TFont(LPCWSTR face, int height = 0, int width = 0, int escapement = 0, int orientation = 0,
                   int weight = FW_NORMAL, BYTE pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE, BYTE italic = 0,
                   BYTE underline = 0, BYTE strikeOut = 0, BYTE charSet = DEFAULT_CHARSET,
                   BYTE outputPrecision = OUT_DEFAULT_PRECIS, BYTE clipPrecision = CLIP_DEFAULT_PRECIS,
                   BYTE quality = DEFAULT_QUALITY);
    TFont(const TFont& other);
    TFont& operator=(const TFont&) = delete;
    ~TFont();

    HFONT GetHandle() const { return handle_; }
    operator HFONT() const { return handle_; }
    // The font's description; false when there is no font.
    bool GetObject(LOGFONTW& font) const;

private:
    HFONT handle_ = nullptr;
};
