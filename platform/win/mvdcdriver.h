// The device behind a device context. The context checks arguments, keeps
// the attributes, maps logical to device coordinates and hands each
// primitive to its driver in device pixels; the driver puts it on its
// device. One driver draws into image surfaces (windows, memory bitmaps);
// printers and PDF files, and a recording driver for tests, slot in beside
// it.
#pragma once

#include <string>
#include <vector>

#include "platform/win/mvregiondata.h"
#include "platform/win/windef.h"

class mvdc;
struct mvdrawbrush;

enum class mvarckind { Arc, Pie, Chord };

// One line of text to draw: where its baseline starts, at what angle
// (degrees, counter-clockwise on the device) and, for an opaque
// background, the cell box to fill first (relative to the baseline start,
// before rotation).
struct mvtextrun {
    std::u16string text;
    double x = 0;
    double y = 0;
    double angle = 0;
    bool opaque = false;
    RECT cell{};
    // Characters to underline (the platform's '&' prefix), by index; -1 for none.
    int underlinedIndex = -1;
};

class mvdcdriver {
public:
    virtual ~mvdcdriver() = default;
    virtual int DeviceCaps(const mvdc& dc, int index) const = 0;
    // The rectangle of device pixels that exist (0, 0, width, height).
    virtual RECT DeviceBounds(const mvdc& dc) const = 0;

    virtual void Polyline(mvdc& dc, const std::vector<POINT>& points) = 0;
    virtual void Polygons(mvdc& dc, const std::vector<std::vector<POINT>>& polygons) = 0;
    virtual void Rectangle(mvdc& dc, const RECT& box) = 0;
    virtual void Ellipse(mvdc& dc, const RECT& box) = 0;
    virtual void Arc(mvdc& dc, const RECT& box, POINT start, POINT end, mvarckind kind) = 0;
    // Applies a ternary raster operation with the brush as pattern over a set of pixels.
    virtual void PatternFill(mvdc& dc, const mvregiondata& pixels, const mvdrawbrush& brush, DWORD rop) = 0;
    virtual bool Blit(mvdc& dc, const RECT& target, mvdc& source, const RECT& sourceRect, DWORD rop) = 0;
    // Blends the source with one constant alpha; false for a device that
    // cannot (the default).
    virtual bool AlphaBlend(mvdc&, const RECT&, mvdc&, const RECT&, BYTE) { return false; }
    virtual COLORREF SetPixel(mvdc& dc, POINT point, COLORREF color) = 0;
    virtual COLORREF GetPixel(mvdc& dc, POINT point) = 0;
    virtual void Text(mvdc& dc, const mvtextrun& run) = 0;
};
