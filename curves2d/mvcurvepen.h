// mvcurvepen: a pen selected into a device context for one drawing call of
// a curve: geometric, or cosmetic one pixel wide for the thinnest lines,
// with the exclusive-or raster operation when the curve draws that way
// (drawing twice erases). The context's former pen and raster operation
// come back when it goes.
#pragma once

#include "platform/owl/TPen.h"
#include "platform/win/windef.h"

class TDC;

class mvcurvepen {
public:
    // style: the end cap and join bits (PS_ENDCAP_*, PS_JOIN_*) and a dash
    // style (PS_DOT ...; solid by default); width in logical units,
    // truncated. A cosmetic pen is one device pixel wide whatever the width.
    mvcurvepen(TDC& dc, COLORREF colour, double width, DWORD style, bool exclusive, bool cosmetic = false);
    ~mvcurvepen();
    mvcurvepen(const mvcurvepen&) = delete;
    mvcurvepen& operator=(const mvcurvepen&) = delete;

private:
    static LOGBRUSH SolidBrush(COLORREF colour);

    TDC& dc_;
    TPen pen_;
    int saved_;
};
