// Brushes: solid, hollow, the six hatches (8 by 8 pixel patterns whose
// gaps show the background colour, or nothing when the background mode is
// transparent) and monochrome pattern brushes (the 8 by 8 top-left pixels
// of a bitmap: black pixels take the text colour, the others the
// background colour, whatever the background mode). A colour bitmap makes
// a pattern brush as if it were monochrome (black or not).
#pragma once

#include "platform/win/mvgdiobject.h"

// A brush as it fills on one device.
struct mvdrawbrush {
    bool visible = false;
    COLORREF color = 0;
    // Eight rows, bit 7 the leftmost pixel; null for a solid brush.
    const BYTE* hatch = nullptr;
    // The rows are a pattern brush's: set bits take the text colour and
    // the others the background colour, always opaque.
    bool monochromePattern = false;
};

class mvgdibrush : public mvgdiobject {
public:
    static constexpr mvgdikind ObjectKind = mvgdikind::Brush;
    mvgdikind Kind() const override { return ObjectKind; }
    int Describe(int size, void* buffer) const override;
    DWORD ObjectType() const override { return OBJ_BRUSH; }

    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    // The stock DC_BRUSH fills with the device context's brush colour.
    bool usesDcColor = false;
    // A pattern brush's rows (bit 7 the leftmost pixel, set for black).
    BYTE pattern[8] = {};

    mvdrawbrush Resolve(COLORREF dcBrushColor) const;
    static HBRUSH Create(UINT style, COLORREF color, int hatch);
};
