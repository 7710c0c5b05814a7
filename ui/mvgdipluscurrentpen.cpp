/*
 * Reads colour and width back from the pen selected in a context, trying the plain structure
 * before the extended one.
 */
#include "ui/mvgdipluscurrentpen.h"

#include "platform/owl/TDC.h"
#include "platform/win/wingdi.h"

Gdiplus::Color mvcurrentpen::Opaque() const {
    Gdiplus::Color result;
    result.SetFromCOLORREF(colour);
    return result;
}

mvcurrentpen CurrentPenOf(const TDC& dc) {
    HGDIOBJ pen = GetCurrentObject(dc.GetHDC(), OBJ_PEN);
    LOGPEN plain;
    // GetObjectW returns the bytes it stored, so only a completely filled LOGPEN counts; its width
    // is in x alone.
    if (pen != nullptr && GetObjectW(pen, sizeof(plain), &plain) == static_cast<int>(sizeof(plain))) {
        return {plain.lopnColor, static_cast<double>(plain.lopnWidth.x)};
    }
    EXTLOGPEN extended;
    if (pen != nullptr &&
        GetObjectW(pen, sizeof(extended), &extended) == static_cast<int>(sizeof(extended))) {
        return {extended.elpColor, static_cast<double>(extended.elpWidth)};
    }
    return {};
}
