// Device contexts: memory contexts, saved states, object selection,
// drawing attributes, mapping modes and coordinate conversion, clipping.
#include <cmath>

#include "platform/win/mvdc.h"
#include "platform/win/mvgdiregion.h"

namespace {

// Value is deduced from both arguments, so they must have exactly the same type; this is why
// callers build a POINT first. The value returned is the one the platform's setters report as
// previous.
template <typename Value> Value Swap(Value& field, Value value) {
    Value previous = field;
    field = value;
    return previous;
}

// Null means that the handle is not that of a region, so callers test the result instead of the
// handle.
mvgdiregion* FindRegion(HRGN region) {
    return mvgdiobject::FindAs<mvgdiregion>(reinterpret_cast<HGDIOBJ>(region));
}

// The two modes in which the caller may choose the extents.
bool IsScalable(const mvdc& dc) {
    return dc.state.mapMode == MM_ISOTROPIC || dc.state.mapMode == MM_ANISOTROPIC;
}

// The platform lets callers pass null when they do not want the previous value.
void Report(POINT* out, POINT value) {
    if (out != nullptr) {
        *out = value;
    }
}

void Report(SIZE* out, SIZE value) {
    if (out != nullptr) {
        *out = value;
    }
}

// The application clip region a context starts from when one is combined with it: all its pixels.
mvregiondata CurrentClip(mvdc& dc) {
    // Without a clip region the device bounds stand in, because combining needs a definite area:
    // excluding a rectangle from an unclipped context leaves the bounds less that rectangle. The
    // context itself is not changed here.
    return dc.state.hasClip ? dc.state.clip : mvregiondata(dc.driver->DeviceBounds(dc));
}

// An empty region still counts as a clip and hides everything, while hasClip false means no
// application clip at all; the flag keeps the two apart. The kind is read after the store, since
// it describes the effective clip that results.
int SetClip(mvdc& dc, mvregiondata region) {
    dc.state.clip = std::move(region);
    dc.state.hasClip = true;
    return dc.EffectiveClip().Kind();
}

// Copies one attribute of a context's state to the caller.
template <typename Value> BOOL ReadState(HDC dc, Value mvdcstate::*field, Value* out) {
    mvdc* found = mvdc::Find(dc);
    // A missing output is an error here, unlike in the setters, as reading has no other purpose.
    if (found == nullptr || out == nullptr) {
        return FALSE;
    }
    *out = found->state.*field;
    return TRUE;
}

} // namespace

HDC CreateCompatibleDC(HDC dc) {
    // Null is allowed and asks for a context without a model. Any other handle is checked for
    // being alive but lends nothing to the new context.
    if (dc != nullptr && mvdc::Find(dc) == nullptr) {
        return nullptr;
    }
    return mvdc::Create(mvdckind::Memory, nullptr);
}

BOOL DeleteDC(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    // A context that belongs to its window must outlive this call, so deleting it is refused.
    if (found == nullptr || found->ownedByWindow) {
        return FALSE;
    }
    mvdc::Destroy(dc);
    return TRUE;
}

int SaveDC(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    // Zero is the failure answer.
    return found == nullptr ? 0 : found->Save();
}

BOOL RestoreDC(HDC dc, int savedIndex) {
    mvdc* found = mvdc::Find(dc);
    return found != nullptr && found->Restore(savedIndex) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC dc, int index) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? 0 : found->driver->DeviceCaps(*found, index);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return nullptr;
    }
    // Regions are handled before the ordinary objects because the context keeps no handle to them:
    // the area is converted to the pixels drawn on and stored as the clip. The returned handle is
    // just the region kind, such as 2 for SIMPLEREGION, and must not be selected back.
    if (mvgdiregion* region = mvgdiobject::FindAs<mvgdiregion>(object)) {
        int kind = SetClip(*found, found->deviceMap.ToTarget(region->data));
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(kind));
    }
    return found->Select(object);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return nullptr;
    }
    switch (type) {
    case OBJ_PEN:
    // Both pen types read the same field, so the answer does not show which of the two the pen is.
    case OBJ_EXTPEN:
        return found->state.pen;
    case OBJ_BRUSH:
        return found->state.brush;
    case OBJ_FONT:
        return found->state.font;
    case OBJ_BITMAP:
        return found->state.bitmap;
    default:
        return nullptr;
    }
}

int SetROP2(HDC dc, int rop) {
    mvdc* found = mvdc::Find(dc);
    // Anything outside 1 to 16 leaves the mode as it was, and 0 cannot be confused with a previous
    // mode.
    if (found == nullptr || rop < R2_BLACK || rop > R2_WHITE) {
        return 0;
    }
    return Swap(found->state.rop2, rop);
}

int GetROP2(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? 0 : found->state.rop2;
}

int SetBkMode(HDC dc, int mode) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    return Swap(found->state.bkMode, mode);
}

int GetBkMode(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? 0 : found->state.bkMode;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    mvdc* found = mvdc::Find(dc);
    // The top byte is dropped, so 0x01FF8000 is stored as 0x00FF8000. This also keeps a stored
    // colour different from CLR_INVALID, which therefore means an unknown context and nothing
    // else.
    return found == nullptr ? CLR_INVALID : Swap(found->state.bkColor, color & 0x00FFFFFF);
}

COLORREF GetBkColor(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? CLR_INVALID : found->state.bkColor;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? CLR_INVALID : Swap(found->state.textColor, color & 0x00FFFFFF);
}

COLORREF GetTextColor(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? CLR_INVALID : found->state.textColor;
}

UINT SetTextAlign(HDC dc, UINT align) {
    mvdc* found = mvdc::Find(dc);
    // The flags are stored unchecked, and 0 is a normal previous value, hence the separate error
    // code.
    return found == nullptr ? GDI_ERROR : Swap(found->state.textAlign, align);
}

UINT GetTextAlign(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? GDI_ERROR : found->state.textAlign;
}

int SetPolyFillMode(HDC dc, int mode) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || (mode != ALTERNATE && mode != WINDING)) {
        return 0;
    }
    return Swap(found->state.polyFillMode, mode);
}

int GetPolyFillMode(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? 0 : found->state.polyFillMode;
}

int SetArcDirection(HDC dc, int direction) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE)) {
        return 0;
    }
    return Swap(found->state.arcDirection, direction);
}

int GetArcDirection(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? 0 : found->state.arcDirection;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    // The swap is evaluated first, so the origin changes even when previous is null.
    Report(previous, Swap(found->state.brushOrigin, POINT{x, y}));
    return TRUE;
}

COLORREF SetDCBrushColor(HDC dc, COLORREF color) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? CLR_INVALID : Swap(found->state.dcBrushColor, color & 0x00FFFFFF);
}

COLORREF SetDCPenColor(HDC dc, COLORREF color) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? CLR_INVALID : Swap(found->state.dcPenColor, color & 0x00FFFFFF);
}

int SetMapMode(HDC dc, int mode) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || mode < MM_TEXT || mode > MM_ANISOTROPIC) {
        return 0;
    }
    // Read before the change, because the context's own SetMapMode replaces it.
    int previous = found->state.mapMode;
    found->SetMapMode(mode);
    return previous;
}

int GetMapMode(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? 0 : found->state.mapMode;
}

BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    // The present extent is reported before the checks, so the caller receives it even when the
    // call then changes nothing or fails.
    Report(previous, found->state.windowExtent);
    // In a fixed mode the request is ignored yet succeeds: with MM_TEXT, asking for 100 by 100
    // returns TRUE and the extent stays as it was.
    if (!IsScalable(*found)) {
        return TRUE;
    }
    // Extents are the terms of the scale's ratio, so zero on either axis would leave no usable
    // mapping. Negative values pass and turn the axis round.
    if (x == 0 || y == 0) {
        return FALSE;
    }
    found->SetWindowExtent({x, y});
    return TRUE;
}

BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    // Same order as for the window extent: report, ignore in fixed modes, refuse zero, then set.
    Report(previous, found->state.viewportExtent);
    if (!IsScalable(*found)) {
        return TRUE;
    }
    if (x == 0 || y == 0) {
        return FALSE;
    }
    found->SetViewportExtent({x, y});
    return TRUE;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    // Origins, unlike extents, can be set in any mapping mode and to any value.
    Report(previous, Swap(found->state.windowOrigin, POINT{x, y}));
    return TRUE;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    Report(previous, Swap(found->state.viewportOrigin, POINT{x, y}));
    return TRUE;
}

BOOL OffsetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    // The sum is handed to SetWindowOrgEx, so previous receives the origin from before the shift:
    // with x at 10 and a shift of -3, it reports 10 and stores 7.
    POINT origin = found->state.windowOrigin;
    return SetWindowOrgEx(dc, origin.x + x, origin.y + y, previous);
}

BOOL OffsetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    POINT origin = found->state.viewportOrigin;
    return SetViewportOrgEx(dc, origin.x + x, origin.y + y, previous);
}

BOOL GetWindowExtEx(HDC dc, SIZE* extent) {
    return ReadState(dc, &mvdcstate::windowExtent, extent);
}

BOOL GetViewportExtEx(HDC dc, SIZE* extent) {
    return ReadState(dc, &mvdcstate::viewportExtent, extent);
}

BOOL GetWindowOrgEx(HDC dc, POINT* origin) {
    return ReadState(dc, &mvdcstate::windowOrigin, origin);
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin) {
    return ReadState(dc, &mvdcstate::viewportOrigin, origin);
}

BOOL LPtoDP(HDC dc, POINT* points, int count) {
    mvdc* found = mvdc::Find(dc);
    // A null array is accepted when there is nothing to convert; a count of zero or less returns
    // TRUE without touching memory.
    if (found == nullptr || (points == nullptr && count > 0)) {
        return FALSE;
    }
    for (int i = 0; i < count; ++i) {
        // Converts in place to the user's device units, which can differ from the pixels drawn on
        // that ToDevice gives and the clip is kept in.
        points[i] = found->ToUserDevice(points[i]);
    }
    return TRUE;
}

BOOL DPtoLP(HDC dc, POINT* points, int count) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || (points == nullptr && count > 0)) {
        return FALSE;
    }
    for (int i = 0; i < count; ++i) {
        // The inverse direction, starting from the user's device units as well, so that it pairs
        // with LPtoDP.
        points[i] = found->FromUserDevice(points[i]);
    }
    return TRUE;
}

int SelectClipRgn(HDC dc, HRGN region) {
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return ERROR;
    }
    mvgdiregion* given = FindRegion(region);
    // A null handle and an invalid one both end up here. Null with RGN_COPY removes the clip
    // region; an invalid handle, or null with another mode, is an error and leaves the clip alone.
    if (given == nullptr) {
        if (region != nullptr || mode != RGN_COPY) {
            return ERROR;
        }
        found->state.hasClip = false;
        found->state.clip.Clear();
        return found->EffectiveClip().Kind();
    }
    // The region is in the user's device units; the clip is kept in the pixels drawn on.
    const mvregiondata area = found->deviceMap.ToTarget(given->data);
    // The work is done on a copy and stored at the end, so an unknown mode returns ERROR with the
    // context unchanged.
    mvregiondata result = CurrentClip(*found);
    switch (mode) {
    case RGN_COPY:
        result = area;
        break;
    case RGN_AND:
        result.Intersect(area);
        break;
    case RGN_OR:
        result.Unite(area);
        break;
    case RGN_XOR:
        result.Xor(area);
        break;
    case RGN_DIFF:
        // The order counts: the given area is taken away from the current clip, not the reverse.
        result.Subtract(area);
        break;
    default:
        return ERROR;
    }
    return SetClip(*found, std::move(result));
}

int GetClipRgn(HDC dc, HRGN region) {
    mvdc* found = mvdc::Find(dc);
    mvgdiregion* target = FindRegion(region);
    // The target must be an existing region, since its contents are replaced and no handle can be
    // handed back.
    if (found == nullptr || target == nullptr) {
        return -1;
    }
    // The caller's region is left untouched here, so it may be read only after a result of 1.
    if (!found->state.hasClip) {
        return 0;
    }
    // Undoes the conversion made when the clip was set. This is the application's clip region, not
    // the effective clip that GetClipBox measures.
    target->data = found->deviceMap.FromTarget(found->state.clip);
    return 1;
}

int GetClipBox(HDC dc, RECT* box) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || box == nullptr) {
        return ERROR;
    }
    mvregiondata clip = found->EffectiveClip();
    RECT device = clip.Bounds();
    // Each corner is converted by itself and the result is not put in order, so where y grows
    // upwards top is the larger number. In MM_TEXT with a window origin of (10, 10) and no other
    // mapping, a device box of 0, 0, 100, 50 becomes 10, 10, 110, 60.
    POINT topLeft = found->ToLogical({device.left, device.top});
    POINT bottomRight = found->ToLogical({device.right, device.bottom});
    *box = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return clip.Kind();
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return ERROR;
    }
    mvregiondata result = CurrentClip(*found);
    // Conversion can swap the edges when an axis runs the other way, and callers may pass them
    // swapped too; a left of 50 and a right of 10 must become 10 to 50 before the region is
    // combined.
    result.Intersect(mvNormalizedRect(found->ToDevice(RECT{left, top, right, bottom})));
    return SetClip(*found, std::move(result));
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return ERROR;
    }
    // An unclipped context gets a clip region here, the device bounds less the rectangle, and
    // keeps it until the clip is replaced or removed.
    mvregiondata result = CurrentClip(*found);
    result.Subtract(mvNormalizedRect(found->ToDevice(RECT{left, top, right, bottom})));
    return SetClip(*found, std::move(result));
}

BOOL PtVisible(HDC dc, int x, int y) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return FALSE;
    }
    // The clip is held in pixels drawn on, so the logical point has to be converted with ToDevice,
    // not ToUserDevice, before the test.
    POINT device = found->ToDevice(POINT{x, y});
    return found->EffectiveClip().Contains(device.x, device.y) ? TRUE : FALSE;
}
