/*
 * Keeps the attributes of a device context, maps its coordinates and finds the surface and pixels
 * its drawing may reach. Logical points go through the window and viewport settings, then through
 * the device map, to become target pixels; clipping works in those target pixels. The current
 * state and each saved one count as a selection of the objects they hold, so a state that is
 * copied must be passed to Retain and one that is dropped to Release. Drawing code asks for the
 * target surface and the effective clip first and reports the changed pixels afterwards.
 */
#include "platform/win/mvdc.h"

#include <climits>
#include <cmath>

#include "platform/display/mvdisplay.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/mvgdifont.h"
#include "platform/win/mvpaintredirect.h"
#include "platform/win/mvprinterstate.h"
#include "platform/win/mvstockobjects.h"
#include "platform/win/mvsurfacedriver.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/mvwindowsurface.h"

namespace {

constexpr uintptr_t FirstDcHandle = 0x02000000;

// Logical units per inch of the fixed metric mapping modes.
struct mvmetricmode {
    int mode;
    int unitsPerInch;
};
// A tenth of a millimetre gives 254 units to the inch, a twip 1440. MM_TEXT, MM_ISOTROPIC and
// MM_ANISOTROPIC are absent because their extents do not depend on the resolution.
constexpr mvmetricmode MetricModes[] = {
    {MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100}, {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440},
};

// Points into the given state, so the caller can read or replace the handle in place. Null means
// that a context has no slot for this kind, which Select takes as a refusal.
HGDIOBJ* SlotFor(mvdcstate& state, mvgdikind kind) {
    switch (kind) {
    case mvgdikind::Pen:
        return &state.pen;
    case mvgdikind::Brush:
        return &state.brush;
    case mvgdikind::Font:
        return &state.font;
    case mvgdikind::Bitmap:
        return &state.bitmap;
    default:
        return nullptr;
    }
}

// Zero counts as positive, so multiplying by the result never wipes out a magnitude.
int SignOf(LONG value) {
    return value < 0 ? -1 : 1;
}

// The scale of the mapping as the context's user set it, without the device map.
double UserScale(LONG viewport, LONG window) {
    // The cast comes before the division: 96 over 254 must give about 0.378, where integers would
    // give 0.
    return static_cast<double>(viewport) / window;
}

// Each edge is rounded on its own, so rectangles that shared an edge still share it afterwards. A
// negative scale swaps edges, hence the normalizing.
RECT MapRect(const RECT& rect, double scaleX, double scaleY, double originX, double originY) {
    return mvNormalizedRect({mvRoundCoordinate(rect.left * scaleX + originX),
                             mvRoundCoordinate(rect.top * scaleY + originY),
                             mvRoundCoordinate(rect.right * scaleX + originX),
                             mvRoundCoordinate(rect.bottom * scaleY + originY)});
}

// Maps rectangle by rectangle and unites the results, since rounding can make neighbours overlap
// or shrink a thin one to nothing: 0 to 1 at scale 0.25 becomes 0 to 0.
mvregiondata MapRegion(const mvregiondata& region, double scaleX, double scaleY, double originX,
                       double originY) {
    mvregiondata mapped;
    for (const RECT& rect : region.Rectangles()) {
        mapped.Unite(MapRect(rect, scaleX, scaleY, originX, originY));
    }
    return mapped;
}

} // namespace

POINT mvdevicemap::ToTarget(POINT device) const {
    return {mvRoundCoordinate(device.x * scaleX + originX), mvRoundCoordinate(device.y * scaleY + originY)};
}

// Undoes ToTarget only up to rounding: at scale 0.25 and origin 0, device 5 becomes target 1,
// which comes back as 4.
POINT mvdevicemap::FromTarget(POINT target) const {
    return {mvRoundCoordinate((target.x - originX) / scaleX),
            mvRoundCoordinate((target.y - originY) / scaleY)};
}

mvregiondata mvdevicemap::ToTarget(const mvregiondata& device) const {
    return IsIdentity() ? device : MapRegion(device, scaleX, scaleY, originX, originY);
}

// The inverse written as a scale and an offset, so MapRegion serves both directions. With scale
// 0.25 and origin 10, target 20 gives 20 * 4 - 40 = 40.
mvregiondata mvdevicemap::FromTarget(const mvregiondata& target) const {
    return IsIdentity() ? target
                        : MapRegion(target, 1 / scaleX, 1 / scaleY, -originX / scaleX, -originY / scaleY);
}

// Adding a half before floor sends 2.5 to 3 and -2.5 to -2, so the rounding has the same direction
// on both sides of zero.
int mvRoundCoordinate(double value) {
    // NaN fails both range comparisons below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(value)) {
        return 0;
    }
    double rounded = std::floor(value + 0.5);
    // The limits are tested while the value is still a double, because converting one outside the
    // int range is undefined.
    if (rounded >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (rounded <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(rounded);
}

// Saved states hold selections of their own, so releasing the current state alone would leave
// their objects counted as selected.
mvdc::~mvdc() {
    Release(state);
    for (const mvdcstate& held : saved) {
        Release(held);
    }
}

mvhandletable<HDC, mvdc>& mvdc::Table() {
    static mvhandletable<HDC, mvdc> table(FirstDcHandle);
    return table;
}

mvdc* mvdc::Find(HDC dc) {
    return dc == nullptr ? nullptr : Table().Find(dc);
}

HDC mvdc::Create(mvdckind kind, HWND window) {
    auto dc = std::make_unique<mvdc>();
    dc->kind = kind;
    dc->window = window;
    dc->driver = std::make_unique<mvsurfacedriver>();
    dc->state.pen = GetStockObject(BLACK_PEN);
    dc->state.brush = GetStockObject(WHITE_BRUSH);
    dc->state.font = GetStockObject(SYSTEM_FONT);
    // A memory context draws into its selected bitmap, so it needs one from the start; the other
    // kinds find their surface elsewhere and keep this slot null.
    dc->state.bitmap = kind == mvdckind::Memory ? mvDefaultBitmap() : nullptr;
    dc->Retain(dc->state);
    // The pointer is taken before ownership moves to the table, because the handle is known only
    // after Add and must be written back into the object.
    mvdc* raw = dc.get();
    raw->handle = Table().Add(std::move(dc));
    return raw->handle;
}

void mvdc::Destroy(HDC dc) {
    Table().Remove(dc);
}

// Swaps one object and moves the selection count from the old to the new. The refusals come before
// any change, so a null result leaves the context as it was.
HGDIOBJ mvdc::Select(HGDIOBJ object) {
    mvgdiobject* found = mvgdiobject::Find(object);
    if (found == nullptr) {
        return nullptr;
    }
    HGDIOBJ* slot = SlotFor(state, found->Kind());
    if (slot == nullptr) {
        return nullptr;
    }
    if (found->Kind() == mvgdikind::Bitmap) {
        auto* bitmap = static_cast<mvgdibitmap*>(found);
        // Bitmaps go into memory contexts only, and one that is not stock into a single context at
        // a time. Selecting it again into the same context is allowed, for instance while a saved
        // state still holds it.
        if (!IsMemory() ||
            (!bitmap->stock && bitmap->selectedInto != nullptr && bitmap->selectedInto != handle)) {
            return nullptr;
        }
    }
    HGDIOBJ previous = *slot;
    // Nothing changes hands here, so the counts must stay as they are.
    if (previous == object) {
        return previous;
    }
    // A state holding just this object lets Retain and Release adjust one count without touching
    // the other selections.
    mvdcstate incoming;
    *SlotFor(incoming, found->Kind()) = object;
    Retain(incoming);
    mvdcstate outgoing;
    *SlotFor(outgoing, found->Kind()) = previous;
    *slot = object;
    Release(outgoing);
    return previous;
}

// Counts one more selection of each object in the state and marks its bitmap as belonging to this
// context.
void mvdc::Retain(const mvdcstate& held) {
    for (HGDIOBJ object : {held.pen, held.brush, held.font, held.bitmap}) {
        if (mvgdiobject* found = mvgdiobject::Find(object)) {
            ++found->selections;
            if (found->Kind() == mvgdikind::Bitmap) {
                static_cast<mvgdibitmap*>(found)->selectedInto = handle;
            }
        }
    }
}

// The bitmap's owner is cleared only with its last selection. After Save a bitmap counts 2;
// selecting another lowers it to 1, and it still belongs to this context because Restore can bring
// it back.
void mvdc::Release(const mvdcstate& held) {
    for (HGDIOBJ object : {held.pen, held.brush, held.font, held.bitmap}) {
        if (mvgdiobject* found = mvgdiobject::Find(object)) {
            --found->selections;
            if (found->Kind() == mvgdikind::Bitmap && found->selections <= 0) {
                static_cast<mvgdibitmap*>(found)->selectedInto = nullptr;
            }
        }
    }
}

// The scale passed on includes the device map, so in a print preview the pen is resolved for the
// window's pixels, not the printer's dots.
mvdrawpen mvdc::DrawPen() const {
    auto* pen = mvgdiobject::FindAs<mvgdipen>(state.pen);
    return pen == nullptr ? mvdrawpen{} : pen->Resolve(ScaleX(), state.dcPenColor);
}

mvdrawbrush mvdc::DrawBrush() const {
    auto* brush = mvgdiobject::FindAs<mvgdibrush>(state.brush);
    return brush == nullptr ? mvdrawbrush{} : brush->Resolve(state.dcBrushColor);
}

const LOGFONTW& mvdc::Font() const {
    // Static because the function returns a reference, which must outlive the call.
    static const LOGFONTW fallback{};
    auto* font = mvgdiobject::FindAs<mvgdifont>(state.font);
    return font == nullptr ? fallback : font->font;
}

// A print preview has a printer too, so it answers with the printer's resolution although it draws
// on a window.
int mvdc::Dpi() const {
    return printer != nullptr ? printer->Device().Resolution() : GetDisplay().ScreenDpi();
}

double mvdc::ScaleX() const {
    return UserScale(state.viewportExtent.cx, state.windowExtent.cx) * deviceMap.scaleX;
}

// Negative in the metric modes, where SetMapMode makes the vertical viewport extent negative so
// that y grows upwards.
double mvdc::ScaleY() const {
    return UserScale(state.viewportExtent.cy, state.windowExtent.cy) * deviceMap.scaleY;
}

// The viewport origin is in user device units, so only the device map scales it. With window
// origin 10, user scale 2, viewport origin 5, map scale 0.5 and map origin 100, x = 20 gives 10 +
// 2.5 + 100 = 112.5, left unrounded for the caller.
double mvdc::DeviceX(double x) const {
    return (x - state.windowOrigin.x) * ScaleX() + state.viewportOrigin.x * deviceMap.scaleX +
           deviceMap.originX;
}

double mvdc::DeviceY(double y) const {
    return (y - state.windowOrigin.y) * ScaleY() + state.viewportOrigin.y * deviceMap.scaleY +
           deviceMap.originY;
}

POINT mvdc::ToDevice(POINT point) const {
    return {mvRoundCoordinate(DeviceX(point.x)), mvRoundCoordinate(DeviceY(point.y))};
}

// Solves DeviceX and DeviceY for the logical point, so a change to those formulas must be made
// here as well.
POINT mvdc::ToLogical(POINT point) const {
    const double originX = state.viewportOrigin.x * deviceMap.scaleX + deviceMap.originX;
    const double originY = state.viewportOrigin.y * deviceMap.scaleY + deviceMap.originY;
    double x = (point.x - originX) / ScaleX() + state.windowOrigin.x;
    double y = (point.y - originY) / ScaleY() + state.windowOrigin.y;
    return {mvRoundCoordinate(x), mvRoundCoordinate(y)};
}

// Leaves the device map out, so a print preview's user gets printer dots. Without a map both kinds
// of device unit are the same and ToDevice gives the answer.
POINT mvdc::ToUserDevice(POINT logical) const {
    if (deviceMap.IsIdentity()) {
        return ToDevice(logical);
    }
    const double x =
        (logical.x - state.windowOrigin.x) * UserScale(state.viewportExtent.cx, state.windowExtent.cx) +
        state.viewportOrigin.x;
    const double y =
        (logical.y - state.windowOrigin.y) * UserScale(state.viewportExtent.cy, state.windowExtent.cy) +
        state.viewportOrigin.y;
    return {mvRoundCoordinate(x), mvRoundCoordinate(y)};
}

// The inverse of ToUserDevice: with viewport origin 5, scale 2 and window origin 10, device 25
// gives 20 / 2 + 10 = 20.
POINT mvdc::FromUserDevice(POINT device) const {
    if (deviceMap.IsIdentity()) {
        return ToLogical(device);
    }
    const double x =
        (device.x - state.viewportOrigin.x) / UserScale(state.viewportExtent.cx, state.windowExtent.cx) +
        state.windowOrigin.x;
    const double y =
        (device.y - state.viewportOrigin.y) / UserScale(state.viewportExtent.cy, state.windowExtent.cy) +
        state.windowOrigin.y;
    return {mvRoundCoordinate(x), mvRoundCoordinate(y)};
}

// The corners are mapped but not put in order: under a negative scale top can come out greater
// than bottom.
RECT mvdc::ToDevice(const RECT& rect) const {
    POINT topLeft = ToDevice(POINT{rect.left, rect.top});
    POINT bottomRight = ToDevice(POINT{rect.right, rect.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// At 96 dots per inch MM_LOMETRIC sets the extents to 254 and 96, so 508 units span 192 pixels.
// Modes found in neither test keep the current extents, and the origins stay in every case.
void mvdc::SetMapMode(int mode) {
    if (mode == MM_TEXT) {
        state.windowExtent = {1, 1};
        state.viewportExtent = {1, 1};
    }
    for (const mvmetricmode& metric : MetricModes) {
        if (metric.mode == mode) {
            state.windowExtent = {metric.unitsPerInch, metric.unitsPerInch};
            state.viewportExtent = {Dpi(), -Dpi()};
        }
    }
    state.mapMode = mode;
}

// Passing the viewport extent through its setter again repeats the MM_ISOTROPIC adjustment for the
// new window extent. It starts from the extent as already adjusted, so the order of the two
// setters matters.
void mvdc::SetWindowExtent(SIZE extent) {
    state.windowExtent = extent;
    SetViewportExtent(state.viewportExtent);
}

void mvdc::SetViewportExtent(SIZE extent) {
    state.viewportExtent = extent;
    if (state.mapMode != MM_ISOTROPIC) {
        return;
    }
    // Equal units on both axes: the larger scale shrinks to the smaller one.
    double xScale = std::fabs(UserScale(state.viewportExtent.cx, state.windowExtent.cx));
    double yScale = std::fabs(UserScale(state.viewportExtent.cy, state.windowExtent.cy));
    // Window 100 by 100 with viewport 200 by -50 has scales 2 and 0.5, so the width becomes 50 and
    // the height stays -50. SignOf keeps the direction of the axis, as the scales compared are
    // magnitudes.
    if (xScale > yScale) {
        state.viewportExtent.cx =
            SignOf(state.viewportExtent.cx) * mvRoundCoordinate(std::abs(state.windowExtent.cx) * yScale);
    } else if (yScale > xScale) {
        state.viewportExtent.cy =
            SignOf(state.viewportExtent.cy) * mvRoundCoordinate(std::abs(state.windowExtent.cy) * xScale);
    }
}

// The limits the device itself sets, before the application's clip region. An empty region means
// that nothing can be drawn, as for the screen context, a window that is gone or a printer without
// a band.
mvregiondata mvdc::SystemRegion() {
    switch (kind) {
    case mvdckind::Memory:
        return mvregiondata(driver->DeviceBounds(*this));
    case mvdckind::Client:
    case mvdckind::WholeWindow: {
        mvwindowrecord* record = mvwindowrecord::Find(window);
        if (record == nullptr) {
            return {};
        }
        // The visible region is kept until the geometry generation moves on, so repeated drawing
        // does not work it out each time.
        if (visibleGeneration_ != mvwindowrecord::GeometryGeneration()) {
            const mvpaintredirect* redirect = mvpaintredirect::Of(window);
            visible_ =
                record->VisibleRegion(kind == mvdckind::WholeWindow, (record->style & WS_CLIPCHILDREN) != 0,
                                      redirect != nullptr ? redirect->Root() : nullptr);
            visibleGeneration_ = mvwindowrecord::GeometryGeneration();
        }
        // A copy, so that the paint area narrows this answer and not the cached region, which is
        // needed whole after painting ends.
        mvregiondata region = visible_;
        if (painting) {
            region.Intersect(paintRegion);
        }
        return region;
    }
    case mvdckind::Printer:
        return printer != nullptr && printer->Band() != nullptr ? mvregiondata(printer->BandRect())
                                                                : mvregiondata();
    default:
        return {};
    }
}

mvregiondata mvdc::EffectiveClip() {
    mvregiondata region = SystemRegion();
    // An empty clip with hasClip set blocks all drawing, whereas without the flag the stored
    // region is ignored.
    if (state.hasClip) {
        region.Intersect(state.clip);
    }
    return region;
}

cairo_surface_t* mvdc::TargetSurface(POINT* origin) {
    *origin = {};
    switch (kind) {
    case mvdckind::Memory: {
        auto* bitmap = mvgdiobject::FindAs<mvgdibitmap>(state.bitmap);
        return bitmap == nullptr ? nullptr : bitmap->surface;
    }
    case mvdckind::Client:
    case mvdckind::WholeWindow: {
        mvwindowrecord* record = mvwindowrecord::Find(window);
        if (record == nullptr) {
            return nullptr;
        }
        // Checked before the window's own surface, so a redirected window draws on the redirect's
        // surface with the origin it supplies.
        if (const mvpaintredirect* redirect = mvpaintredirect::Of(window)) {
            *origin = redirect->OriginOf(*record, kind == mvdckind::WholeWindow);
            return redirect->Surface();
        }
        *origin =
            kind == mvdckind::Client ? record->ClientOriginInSurface() : record->WindowOriginInSurface();
        return record->TopLevelRecord()->surface;
    }
    case mvdckind::Printer: {
        // The band is one part of the page and its corner becomes the surface's origin, hence the
        // negated offset: with a band whose top is 1000, device row 1000 lands on surface row 0.
        if (printer == nullptr || printer->Band() == nullptr) {
            return nullptr;
        }
        *origin = {-printer->BandRect().left, -printer->BandRect().top};
        return printer->Band();
    }
    default:
        return nullptr;
    }
}

void mvdc::TargetChanged(const RECT& deviceArea) {
    // A printed window's drawing is not on the screen.
    if ((kind != mvdckind::Client && kind != mvdckind::WholeWindow) ||
        mvpaintredirect::Of(window) != nullptr) {
        return;
    }
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    // The same shift TargetSurface gives, since changes are recorded in the coordinates of the
    // top-level window's surface.
    POINT origin =
        kind == mvdckind::Client ? record->ClientOriginInSurface() : record->WindowOriginInSurface();
    mvwindowsurface::MarkChanged(record->TopLevelRecord()->handle,
                                 {deviceArea.left + origin.x, deviceArea.top + origin.y,
                                  deviceArea.right + origin.x, deviceArea.bottom + origin.y});
}

// Returns the new depth, 1 for the first save, which Restore accepts as an index.
int mvdc::Save() {
    saved.push_back(state);
    Retain(state);
    return static_cast<int>(saved.size());
}

bool mvdc::Restore(int index) {
    int count = static_cast<int>(saved.size());
    // Negative indexes count back from the latest save: with three saved, -1 means 3 and -3 means
    // 1. Zero, or -4 here, falls outside and fails.
    if (index < 0) {
        index = count + 1 + index;
    }
    if (index < 1 || index > count) {
        return false;
    }
    // Drops the states saved after the wanted one, which is then the last.
    while (static_cast<int>(saved.size()) > index) {
        Release(saved.back());
        saved.pop_back();
    }
    // The current state gives up its selections before it is overwritten. The restored one brings
    // along those counted by Save, so it is not retained again.
    Release(state);
    state = std::move(saved.back());
    saved.pop_back();
    return true;
}
