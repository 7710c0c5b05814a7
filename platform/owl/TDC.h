// TDC: a device context of the class library over a platform device
// context that someone else made (a window's, a memory one). Fonts it
// selects are put back when it is destroyed or by RestoreFont.
//
// Implemented: the operations the page grid, the screen line and their
// callers use: font selection, text extents and metrics, mapping extents,
// logical to device conversion, clip regions, lines and polygons, the
// raster operation. Not implemented: making or releasing contexts
// (window, memory, printer and preview contexts come with their users),
// pens, brushes and bitmaps, text output.
#pragma once

#include "platform/owl/TPoint.h"
#include "platform/owl/TSize.h"
#include "platform/win/wingdi.h"

class TFont;
class TRegion;

class TDC {
public:
    explicit TDC(HDC handle) : handle_(handle) {}
    virtual ~TDC();
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;

    HDC GetHDC() const { return handle_; }
    operator HDC() const { return handle_; }

    // Selects the font (which must outlive its selection).
    void SelectObject(const TFont& font);
    // Puts back the font that was selected before the first SelectObject.
    void RestoreFont();

    // Extent of a text in logical units; (0, 0) when it cannot be measured.
    TSize GetTextExtent(LPCWSTR text, int length) const;
    bool GetTextMetrics(TEXTMETRICW& metrics) const;
    TSize GetWindowExt() const;
    TSize GetViewportExt() const;
    bool LPtoDP(TPoint* points, int count = 1) const;

    // A copy of the clip region into region: true when there is one, else
    // false with region holding no region.
    bool GetClipRgn(TRegion& region) const;
    // Selects a copy of the region as the clip region; a region that holds
    // none removes clipping.
    int SelectClipRgn(const TRegion& region);

    bool MoveTo(int x, int y);
    bool LineTo(int x, int y);
    bool Polygon(const TPoint* points, int count);
    int GetROP2() const;

private:
    HDC handle_;
    HGDIOBJ originalFont_ = nullptr;
};
