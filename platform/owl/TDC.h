// TDC: a device context of the class library. A plain TDC wraps a context
// that someone else made (a window's, a memory one) and does not release it;
// the derived classes make and release their own (TClientDC, TWindowDC,
// TPaintDC, TMemoryDC, TScreenDC). Pens, brushes, fonts and bitmaps it
// selects are put back when it is destroyed or by the Restore operations;
// the selected objects must outlive their selection.
//
// Implemented: object selection and restoration, saving and restoring the
// state, device capabilities, the attributes (raster operation, background,
// text colour and alignment, fill mode, brush origin), mapping (mode,
// extents, origins, conversions), lines, shapes, fills, pixels, bit-block
// transfers, text output, extents and metrics, clipping. Not implemented:
// paths, metafiles and palettes (the platform has none).
#pragma once

#include "platform/owl/TColor.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TRect.h"
#include "platform/owl/TSize.h"
#include "platform/win/wingdi.h"

class TBitmap;
class TBrush;
class TFont;
class TPen;
class TRegion;

class TDC {
public:
    explicit TDC(HDC handle) : handle_(handle) {}
    virtual ~TDC();
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;

    HDC GetHDC() const { return handle_; }
    operator HDC() const { return handle_; }

    // Selection: the first selection of each kind remembers the object it
    // replaced, which the matching Restore puts back.
    void SelectObject(const TPen& pen);
    void SelectObject(const TBrush& brush);
    void SelectObject(const TFont& font);
    void SelectObject(const TBitmap& bitmap);
    // A stock object (WHITE_BRUSH ... DC_PEN).
    void SelectStockObject(int index);
    void RestorePen();
    void RestoreBrush();
    void RestoreFont();
    void RestoreBitmap();
    void RestoreObjects();

    // The index of the saved state (0 on failure); RestoreDC takes it, or a
    // negative count back from the latest.
    int SaveDC() const;
    bool RestoreDC(int savedIndex = -1);
    int GetDeviceCaps(int index) const;

    int SetROP2(int mode);
    int GetROP2() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    TColor SetBkColor(const TColor& color);
    TColor GetBkColor() const;
    TColor SetTextColor(const TColor& color);
    TColor GetTextColor() const;
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    bool SetBrushOrg(const TPoint& origin, TPoint* previous = nullptr);

    int SetMapMode(int mode);
    int GetMapMode() const;
    bool SetWindowExt(const TSize& extent, TSize* previous = nullptr);
    bool SetViewportExt(const TSize& extent, TSize* previous = nullptr);
    bool SetWindowOrg(const TPoint& origin, TPoint* previous = nullptr);
    bool SetViewportOrg(const TPoint& origin, TPoint* previous = nullptr);
    bool OffsetWindowOrg(const TPoint& delta, TPoint* previous = nullptr);
    bool OffsetViewportOrg(const TPoint& delta, TPoint* previous = nullptr);
    TSize GetWindowExt() const;
    TSize GetViewportExt() const;
    TPoint GetWindowOrg() const;
    TPoint GetViewportOrg() const;
    bool LPtoDP(TPoint* points, int count = 1) const;
    bool DPtoLP(TPoint* points, int count = 1) const;
    // Both corners converted.
    bool LPtoDP(TRect& rect) const;
    bool DPtoLP(TRect& rect) const;

    bool MoveTo(int x, int y);
    bool MoveTo(const TPoint& point) { return MoveTo(point.x, point.y); }
    bool LineTo(int x, int y);
    bool LineTo(const TPoint& point) { return LineTo(point.x, point.y); }
    TPoint GetCurrentPosition() const;
    bool Polyline(const TPoint* points, int count);
    bool Polygon(const TPoint* points, int count);
    bool PolyPolygon(const TPoint* points, const int* counts, int polygonCount);
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const TRect& rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    bool Ellipse(int left, int top, int right, int bottom);
    bool Ellipse(const TRect& rect) { return Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
    bool Arc(const TRect& rect, const TPoint& start, const TPoint& end);
    bool Pie(const TRect& rect, const TPoint& start, const TPoint& end);
    bool Chord(const TRect& rect, const TPoint& start, const TPoint& end);

    bool FillRect(const TRect& rect, const TBrush& brush);
    bool FrameRect(const TRect& rect, const TBrush& brush);
    bool InvertRect(const TRect& rect);
    bool DrawFocusRect(const TRect& rect);
    bool FillRgn(const TRegion& region, const TBrush& brush);
    TColor SetPixel(int x, int y, const TColor& color);
    TColor SetPixel(const TPoint& point, const TColor& color) { return SetPixel(point.x, point.y, color); }
    TColor GetPixel(int x, int y) const;
    TColor GetPixel(const TPoint& point) const { return GetPixel(point.x, point.y); }
    bool PatBlt(int x, int y, int width, int height, DWORD rop = PATCOPY);
    bool PatBlt(const TRect& rect, DWORD rop = PATCOPY);
    bool BitBlt(int x, int y, int width, int height, const TDC& source, int xSource, int ySource,
                DWORD rop = SRCCOPY);
    bool BitBlt(const TRect& destination, const TDC& source, const TPoint& sourceOrigin, DWORD rop = SRCCOPY);
    bool StretchBlt(const TRect& destination, const TDC& source, const TRect& sourceRect,
                    DWORD rop = SRCCOPY);

    // A length of -1 takes the text up to its terminator.
    bool TextOut(int x, int y, LPCWSTR text, int length = -1);
    bool TextOut(const TPoint& point, LPCWSTR text, int length = -1) {
        return TextOut(point.x, point.y, text, length);
    }
    // The height of the drawn text; with DT_CALCRECT the rectangle receives
    // the text's extent instead of drawing.
    int DrawText(LPCWSTR text, int length, TRect& rect, UINT format);
    // Extent of a text in logical units; (0, 0) when it cannot be measured.
    TSize GetTextExtent(LPCWSTR text, int length) const;
    bool GetTextMetrics(TEXTMETRICW& metrics) const;

    // A copy of the clip region into region: true when there is one, else
    // false with region holding no region.
    bool GetClipRgn(TRegion& region) const;
    // Selects a copy of the region as the clip region; a region that holds
    // none removes clipping.
    int SelectClipRgn(const TRegion& region);
    // The region kind (NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR).
    int GetClipBox(TRect& box) const;
    int IntersectClipRect(const TRect& rect);
    int ExcludeClipRect(const TRect& rect);
    bool PtVisible(const TPoint& point) const;

protected:
    // For the derived classes that make their context after construction.
    TDC() = default;
    void SetHandle(HDC handle) { handle_ = handle; }

private:
    enum ObjectKind { PenKind, BrushKind, FontKind, BitmapKind, KindCount };

    void Select(ObjectKind kind, HGDIOBJ object);
    void Restore(ObjectKind kind);

    HDC handle_ = nullptr;
    // The objects the first selection of each kind replaced.
    HGDIOBJ originals_[KindCount] = {};
};
