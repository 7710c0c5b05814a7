// OLE colours: a colour property holds either an RGB value or, with the
// high byte 0x80, the index of a system colour, which follows the desktop's
// scheme; OleTranslateColor turns either into the colour to draw with.
#pragma once

#include "platform/com/comerror.h"
#include "platform/com/oleauto.h"
#include "platform/win/wingdi.h"

// The system colour with that index as an OLE colour.
constexpr OLE_COLOR OleSystemColour(int index) {
    return 0x80000000u | static_cast<OLE_COLOR>(index);
}

// S_OK with the screen colour; E_INVALIDARG for a system index that does
// not exist or another high byte (the palette form has no meaning here).
HRESULT OleTranslateColor(OLE_COLOR colour, void* palette, COLORREF* result);
