// TBrush: a brush of the class library that owns its platform brush
// (unless made from a handle without auto-delete).
//
// Implemented: solid and hatched brushes, brushes from a LOGBRUSH, stock
// brushes, adopted handles, the description. Not implemented: pattern
// brushes from bitmaps (the platform has none).
#pragma once

#include "platform/owl/TColor.h"
#include "platform/owl/TGdiObject.h"

class TBrush : public TGdiObject<HBRUSH> {
public:
    explicit TBrush(const TColor& color);
    TBrush(const TColor& color, int hatchStyle);
    explicit TBrush(const LOGBRUSH& brush);
    TBrush(HBRUSH handle, TAutoDelete autoDelete = NoAutoDelete) : TGdiObject(handle, autoDelete) {}

    // A stock brush (WHITE_BRUSH ... NULL_BRUSH); never deleted.
    static TBrush Stock(int index);

    bool GetObject(LOGBRUSH& brush) const;
};
