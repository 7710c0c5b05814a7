// The driver of device contexts that draw into image surfaces: window
// surfaces and memory bitmaps. Shapes are rasterised without anti-aliasing
// into masks (cosmetic lines pixel by pixel with the platform's dash
// patterns, everything else by cairo), then applied with the raster
// operation (mvraster). Coordinates far outside the visible area are
// clipped away before cairo sees them, so values beyond its fixed-point
// range draw correctly. Text is drawn by pango, anti-aliased, and ignores
// the raster operation as on the platform.
#pragma once

#include "platform/win/mvdcdriver.h"

class mvsurfacedriver : public mvdcdriver {
public:
    int DeviceCaps(const mvdc& dc, int index) const override;
    RECT DeviceBounds(const mvdc& dc) const override;
    void Polyline(mvdc& dc, const std::vector<POINT>& points) override;
    void Polygons(mvdc& dc, const std::vector<std::vector<POINT>>& polygons) override;
    void Rectangle(mvdc& dc, const RECT& box) override;
    void Ellipse(mvdc& dc, const RECT& box) override;
    void Arc(mvdc& dc, const RECT& box, POINT start, POINT end, mvarckind kind) override;
    void PatternFill(mvdc& dc, const mvregiondata& pixels, const mvdrawbrush& brush, DWORD rop) override;
    bool Blit(mvdc& dc, const RECT& target, mvdc& source, const RECT& sourceRect, DWORD rop) override;
    bool AlphaBlend(mvdc& dc, const RECT& target, mvdc& source, const RECT& sourceRect, BYTE alpha) override;
    COLORREF SetPixel(mvdc& dc, POINT point, COLORREF color) override;
    COLORREF GetPixel(mvdc& dc, POINT point) override;
    void Text(mvdc& dc, const mvtextrun& run) override;
};
