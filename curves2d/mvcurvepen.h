// mvcurvepen: a geometric pen selected into a device context for one
// drawing call of a curve, with the exclusive-or raster operation when the
// curve draws that way (drawing twice erases). The context's former pen and
// raster operation come back when it goes.
#pragma once

#include "platform/owl/TPen.h"
#include "platform/win/windef.h"

class TDC;

class mvcurvepen {
public:
    // style: the end cap and join bits (PS_ENDCAP_*, PS_JOIN_*); width in
    // logical units, truncated.
    mvcurvepen(TDC& dc, COLORREF colour, double width, DWORD style, bool exclusive);
    ~mvcurvepen();
    mvcurvepen(const mvcurvepen&) = delete;
    mvcurvepen& operator=(const mvcurvepen&) = delete;

private:
    static LOGBRUSH SolidBrush(COLORREF colour);

    TDC& dc_;
    TPen pen_;
    int saved_;
};
