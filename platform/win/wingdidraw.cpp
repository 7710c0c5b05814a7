// Lines, shapes, pixels, rectangle fills and block transfers: argument
// checks and logical-to-device mapping, then the context's driver.
#include <vector>

#include "platform/win/mvdc.h"
#include "platform/win/mvgdiregion.h"
#include "platform/win/mvstockobjects.h"
#include "platform/win/wingdiblend.h"
#include "platform/win/winuser.h"

namespace {

// Eight rows alternating pixel by pixel, for focus rectangles.
constexpr BYTE DotPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// Maps the points one by one and keeps their order, so vertex n of the result is vertex n of the
// input.
std::vector<POINT> ToDevice(const mvdc& dc, const POINT* points, size_t count) {
    std::vector<POINT> device;
    device.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        device.push_back(dc.ToDevice(points[i]));
    }
    return device;
}

// A brush handle, or a system colour given as COLOR_x + 1.
mvgdibrush* BrushOrSystemColor(HBRUSH brush) {
    // The handle's numeric value decides: a small non-zero number is a colour index plus one.
    // COLOR_WINDOW + 1 arrives as 6, passes the range test and becomes GetSysColorBrush(5). Zero
    // is left out of the range, since a null brush must not turn into index -1.
    auto value = reinterpret_cast<uintptr_t>(brush);
    if (value != 0 && value <= static_cast<uintptr_t>(COLOR_MENUBAR + 1)) {
        brush = GetSysColorBrush(static_cast<int>(value) - 1);
    }
    return mvgdiobject::FindAs<mvgdibrush>(reinterpret_cast<HGDIOBJ>(brush));
}

// The device pixels of a logical rectangle, right and bottom edges left out.
mvregiondata DevicePixels(const mvdc& dc, const RECT& rect) {
    // The edges are put in order after mapping, because a negative size or a flipped axis can
    // leave left beyond right or top beyond bottom.
    return mvregiondata(mvNormalizedRect(dc.ToDevice(rect)));
}

// Shared body of Arc, Pie and Chord, which differ just in the kind handed to the driver. The two
// end points go through the same mapping as the bounding box, so they keep their place relative to
// it.
BOOL ArcShape(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd,
              mvarckind kind) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    found->driver->Arc(*found, found->ToDevice(RECT{left, top, right, bottom}),
                       found->ToDevice(POINT{xStart, yStart}), found->ToDevice(POINT{xEnd, yEnd}), kind);
    return TRUE;
}

// Shared body of BitBlt and StretchBlt. It first decides from the raster operation whether a
// source is needed at all, then either fills with the context's brush or copies between the two
// contexts.
BOOL Blit(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
          int sourceWidth, int sourceHeight, DWORD rop) {
    mvdc* target = mvdc::Find(destination);
    if (target == nullptr) {
        return FALSE;
    }
    BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
    // The operation's code is a truth table over pattern, source and destination, and this
    // compares the entries for source 1 with those for source 0. SRCCOPY has code 0xCC, giving
    // 0x33 against 0x00, so the source matters. PATCOPY has 0xF0, giving 0x30 on both sides, so it
    // does not.
    bool usesSource = ((code >> 2) & 0x33) != (code & 0x33);
    mvdc* from = mvdc::Find(source);
    RECT targetRect = target->ToDevice(RECT{x, y, x + width, y + height});
    // This case comes before the check of the source context, so that an operation such as PATCOPY
    // works with a null source handle.
    if (!usesSource) {
        target->driver->PatternFill(*target, mvregiondata(mvNormalizedRect(targetRect)), target->DrawBrush(),
                                    rop);
        return TRUE;
    }
    if (from == nullptr) {
        return FALSE;
    }
    // The source rectangle is mapped by the source context's own scale and origin, which may
    // differ from the target's. Differing device sizes are left for the driver to stretch.
    RECT sourceRect = from->ToDevice(RECT{xSource, ySource, xSource + sourceWidth, ySource + sourceHeight});
    return target->driver->Blit(*target, targetRect, *from, sourceRect, rop) ? TRUE : FALSE;
}

} // namespace

// The position is kept in logical units. The old one is handed out before it is overwritten, and
// previous may be null if the caller does not need it.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = found->state.position;
    }
    found->state.position = {x, y};
    return TRUE;
}

// Draws from the current position and then moves it to the end point, so successive calls join up.
// Both ends are mapped at the time of drawing, so a mapping changed since the last call applies to
// the start as well.
BOOL LineTo(HDC dc, int x, int y) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    POINT from = found->state.position;
    found->driver->Polyline(*found, {found->ToDevice(from), found->ToDevice(POINT{x, y})});
    found->state.position = {x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* position) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || position == nullptr) {
        return FALSE;
    }
    *position = found->state.position;
    return TRUE;
}

// Needs two points for a line, and neither reads nor moves the current position, unlike
// PolylineTo.
BOOL Polyline(HDC dc, const POINT* points, int count) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || points == nullptr || count < 2) {
        return FALSE;
    }
    found->driver->Polyline(*found, ToDevice(*found, points, static_cast<size_t>(count)));
    return TRUE;
}

// A single point is enough here, because the current position serves as the first vertex.
BOOL PolylineTo(HDC dc, const POINT* points, DWORD count) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || points == nullptr || count == 0) {
        return FALSE;
    }
    std::vector<POINT> device{found->ToDevice(found->state.position)};
    std::vector<POINT> rest = ToDevice(*found, points, count);
    device.insert(device.end(), rest.begin(), rest.end());
    found->driver->Polyline(*found, device);
    // The caller's logical point is stored, not the mapped one in device, because the position is
    // in logical units.
    found->state.position = points[count - 1];
    return TRUE;
}

// A single polygon is a list of one: the address of count serves as the array of counts.
BOOL Polygon(HDC dc, const POINT* points, int count) {
    return PolyPolygon(dc, points, &count, 1);
}

// The vertices of the polygons lie one after another in points, and counts tells how many belong
// to each. With counts of 3 and 4, the first polygon takes points 0 to 2 and the second points 3
// to 6.
BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygonCount) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || points == nullptr || counts == nullptr || polygonCount <= 0) {
        return FALSE;
    }
    std::vector<std::vector<POINT>> polygons;
    const POINT* next = points;
    for (int i = 0; i < polygonCount; ++i) {
        // Drawing waits until the loop is done, so a count below 2 fails the whole call with
        // nothing drawn, even if earlier polygons were valid.
        if (counts[i] < 2) {
            return FALSE;
        }
        polygons.push_back(ToDevice(*found, next, static_cast<size_t>(counts[i])));
        next += counts[i];
    }
    found->driver->Polygons(*found, polygons);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    found->driver->Rectangle(*found, found->ToDevice(RECT{left, top, right, bottom}));
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    found->driver->Ellipse(*found, found->ToDevice(RECT{left, top, right, bottom}));
    return TRUE;
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return ArcShape(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, mvarckind::Arc);
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return ArcShape(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, mvarckind::Pie);
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return ArcShape(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, mvarckind::Chord);
}

// The colour returned is the driver's answer. CLR_INVALID reports a missing context, and SetPixelV
// relies on that value to detect failure.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return CLR_INVALID;
    }
    return found->driver->SetPixel(*found, found->ToDevice(POINT{x, y}), color);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
    return SetPixel(dc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return CLR_INVALID;
    }
    return found->driver->GetPixel(*found, found->ToDevice(POINT{x, y}));
}

// Fills with the brush passed in, not the one selected in the context. Resolve gets the context's
// DC brush colour, which a brush without a fixed colour needs.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    mvdc* found = mvdc::Find(dc);
    mvgdibrush* fill = BrushOrSystemColor(brush);
    if (found == nullptr || rect == nullptr || fill == nullptr) {
        return 0;
    }
    found->driver->PatternFill(*found, DevicePixels(*found, *rect), fill->Resolve(found->state.dcBrushColor),
                               PATCOPY);
    return 1;
}

// Draws a border one device pixel thick whatever the scale, because the inset is made after
// mapping.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    mvdc* found = mvdc::Find(dc);
    mvgdibrush* fill = BrushOrSystemColor(brush);
    if (found == nullptr || rect == nullptr || fill == nullptr) {
        return 0;
    }
    RECT device = mvNormalizedRect(found->ToDevice(*rect));
    mvregiondata frame(device);
    // Taking out the rectangle inset by one pixel leaves the border. For 0,0,10,6 the inner part
    // is 1,1,9,5, so 60 - 32 = 28 pixels remain. The inset relies on the edges having been put in
    // order above.
    frame.Subtract(RECT{device.left + 1, device.top + 1, device.right - 1, device.bottom - 1});
    found->driver->PatternFill(*found, frame, fill->Resolve(found->state.dcBrushColor), PATCOPY);
    return 1;
}

// DSTINVERT depends on the destination alone, so the brush given here has no effect on the result.
// A second call with the same rectangle restores the pixels.
BOOL InvertRect(HDC dc, const RECT* rect) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || rect == nullptr) {
        return FALSE;
    }
    found->driver->PatternFill(*found, DevicePixels(*found, *rect), mvdrawbrush{true, 0, nullptr}, DSTINVERT);
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || rect == nullptr) {
        return FALSE;
    }
    RECT device = mvNormalizedRect(found->ToDevice(*rect));
    mvregiondata frame(device);
    frame.Subtract(RECT{device.left + 1, device.top + 1, device.right - 1, device.bottom - 1});
    // Every other pixel of the frame is inverted; doing it again restores it.
    mvdcstate kept = found->state;
    // PATINVERT combines brush and destination by exclusive or: white pattern pixels invert what
    // is there and black ones leave it. The background must therefore be black and opaque during
    // the fill, whatever the caller has set.
    found->state.bkColor = 0;
    found->state.bkMode = OPAQUE;
    // A fixed origin puts the pattern on the same pixels each time, which a second call needs in
    // order to erase the first.
    found->state.brushOrigin = {};
    found->driver->PatternFill(*found, frame, mvdrawbrush{true, RGB(255, 255, 255), DotPattern}, PATINVERT);
    // The three borrowed fields go back to the caller's values, so the context looks untouched
    // afterwards.
    found->state.bkColor = kept.bkColor;
    found->state.bkMode = kept.bkMode;
    found->state.brushOrigin = kept.brushOrigin;
    return TRUE;
}

// Region, brush and context must all be found, or nothing is drawn. An empty region still
// succeeds, with no pixels to fill.
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    mvdc* found = mvdc::Find(dc);
    auto* area = mvgdiobject::FindAs<mvgdiregion>(reinterpret_cast<HGDIOBJ>(region));
    mvgdibrush* fill = BrushOrSystemColor(brush);
    if (found == nullptr || area == nullptr || fill == nullptr) {
        return FALSE;
    }
    // The region is in logical units: each of its rectangles is mapped to the device.
    mvregiondata pixels;
    for (const RECT& rect : area->data.Rectangles()) {
        pixels.Unite(mvNormalizedRect(found->ToDevice(rect)));
    }
    found->driver->PatternFill(*found, pixels, fill->Resolve(found->state.dcBrushColor), PATCOPY);
    return TRUE;
}

// Uses the brush selected in the context, and the operation may mix it with the destination. A
// negative width or height covers the same area as its positive counterpart from the opposite
// corner, since DevicePixels orders the edges.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    found->driver->PatternFill(*found, DevicePixels(*found, RECT{x, y, x + width, y + height}),
                               found->DrawBrush(), rop);
    return TRUE;
}

// Passes one size for both sides, so in logical units nothing is stretched. The device sizes can
// still differ when the two contexts have different mappings.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD rop) {
    return Blit(destination, x, y, width, height, source, xSource, ySource, width, height, rop);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, DWORD rop) {
    return Blit(destination, x, y, width, height, source, xSource, ySource, sourceWidth, sourceHeight, rop);
}

// Both contexts are required here, as blending always reads the source. A blend asking for
// per-pixel alpha is refused through AlphaFormat, so one constant alpha, from 0 for invisible to
// 255 for opaque, applies to the whole source.
BOOL AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend) {
    mvdc* target = mvdc::Find(destination);
    mvdc* from = mvdc::Find(source);
    if (target == nullptr || from == nullptr || blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 ||
        blend.AlphaFormat != 0) {
        return FALSE;
    }
    RECT targetRect = target->ToDevice(RECT{x, y, x + width, y + height});
    RECT sourceRect = from->ToDevice(RECT{xSource, ySource, xSource + sourceWidth, ySource + sourceHeight});
    return target->driver->AlphaBlend(*target, targetRect, *from, sourceRect, blend.SourceConstantAlpha)
               ? TRUE
               : FALSE;
}
