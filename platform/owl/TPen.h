// TPen: a pen of the class library that owns its platform pen (unless made
// from a handle without auto-delete).
//
// Implemented: cosmetic pens by colour, width and style, pens from a
// LOGPEN, geometric pens (ExtCreatePen), adopted handles, the description.
#pragma once

#include "platform/owl/TColor.h"
#include "platform/owl/TGdiObject.h"

class TPen : public TGdiObject<HPEN> {
public:
    explicit TPen(const TColor& color, int width = 1, int style = PS_SOLID);
    explicit TPen(const LOGPEN& pen);
    // A geometric or cosmetic pen with a brush, caps, joins and an optional
    // user dash pattern.
    TPen(DWORD penStyle, DWORD width, const LOGBRUSH& brush, DWORD styleCount = 0,
         const DWORD* styles = nullptr);
    TPen(HPEN handle, TAutoDelete autoDelete = NoAutoDelete) : TGdiObject(handle, autoDelete) {}

    // The pen's description; false when there is no pen or it is geometric.
    bool GetObject(LOGPEN& pen) const;
};
