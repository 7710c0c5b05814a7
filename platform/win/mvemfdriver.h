// mvemfdriver: the driver of a memory context that records an enhanced
// metafile of what is drawn on it. Every primitive is drawn into the
// context's bitmap as by any memory context (so reading pixels back and
// layers that paint the bitmap themselves work unchanged) and is recorded
// as the matching EMF records in metafile units (whole device pixels
// here): lines, polygons,
// rectangles, ellipses, arcs, pixels and text with their pens, brushes,
// fonts, clip region, raster operation and modes.
//
// What no record describes is recorded as the pixels it left, a bitmap
// over the box it touched: block transfers and blends, pattern fills other
// than a plain or hatched brush copy, and shapes filled with a pattern
// brush. Drawing
// layers of their own (GDI+) record through StrokeFigures, FillFigures and
// RecordPixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/mvemfrecorder.h"
#include "platform/win/mvsurfacedriver.h"

class mvemfdriver : public mvsurfacedriver {
public:
    mvemfdriver(int width, int height, int dpiX, int dpiY);

    // Makes a memory context record from now on; its bitmap's size is the
    // picture's. False when the context has no bitmap of its own.
    static bool Install(HDC dc, int dpiX, int dpiY);
    // The recording driver of a context, or null when it does not record.
    static mvemfdriver* Of(HDC dc);
    // The metafile's bytes; the context keeps drawing but records no more.
    std::vector<uint8_t> Finish() { return recorder_.Finish(); }

    void Polyline(mvdc& dc, const std::vector<POINT>& points) override;
    void Polygons(mvdc& dc, const std::vector<std::vector<POINT>>& polygons) override;
    void Rectangle(mvdc& dc, const RECT& box) override;
    void Ellipse(mvdc& dc, const RECT& box) override;
    void Arc(mvdc& dc, const RECT& box, POINT start, POINT end, mvarckind kind) override;
    void PatternFill(mvdc& dc, const mvregiondata& pixels, const mvdrawbrush& brush, DWORD rop) override;
    bool Blit(mvdc& dc, const RECT& target, mvdc& source, const RECT& sourceRect, DWORD rop) override;
    bool AlphaBlend(mvdc& dc, const RECT& target, mvdc& source, const RECT& sourceRect, BYTE alpha) override;
    COLORREF SetPixel(mvdc& dc, POINT point, COLORREF color) override;
    void Text(mvdc& dc, const mvtextrun& run) override;

    // Open or closed figures (in metafile units) stroked with the pen,
    // nothing filled.
    void StrokeFigures(mvdc& dc, const std::vector<std::vector<POINT>>& figures,
                       const std::vector<bool>& closed, const mvemfpen& pen);
    // Figures (in metafile units) filled together in the brush under the
    // fill mode, no outline.
    void FillFigures(mvdc& dc, const std::vector<std::vector<POINT>>& figures, const mvemfbrush& brush,
                     int fillMode);
    // The context's pixels within a box (device pixels, right and bottom
    // out), as they are now.
    void RecordPixels(mvdc& dc, const RECT& box);

private:
    // Clip, raster operation and background as the context has them.
    void Prepare(mvdc& dc);
    // Prepare, then the context's pen and, for filled shapes, its brush;
    // false when the brush is a pattern that no brush record describes.
    bool PrepareShape(mvdc& dc, bool filled);

    mvemfrecorder recorder_;
};
