/*
 * Each constructor creates its platform pen and gives it to the base with AutoDelete.
 */
#include "platform/owl/TPen.h"

TPen::TPen(const TColor& color, int width, int style)
    : TGdiObject(CreatePen(style, width, color.GetValue()), AutoDelete) {}

TPen::TPen(const LOGPEN& pen) : TGdiObject(CreatePenIndirect(&pen), AutoDelete) {}

TPen::TPen(DWORD penStyle, DWORD width, const LOGBRUSH& brush, DWORD styleCount, const DWORD* styles)
    : TGdiObject(ExtCreatePen(penStyle, width, &brush, styleCount, styles), AutoDelete) {}

// The type is checked first because a pen from ExtCreatePen reports OBJ_EXTPEN and has no LOGPEN
// to fill.
bool TPen::GetObject(LOGPEN& pen) const {
    return GetHandle() != nullptr && GetObjectType(GetHandle()) == OBJ_PEN &&
           GetObjectW(GetHandle(), sizeof(pen), &pen) == static_cast<int>(sizeof(pen));
}
