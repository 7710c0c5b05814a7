/*
 * Draws on a memory device context's bitmap as usual and records the same drawing as metafile
 * records. The drawing overrides first let mvsurfacedriver paint the pixels, then pass the
 * context's attributes to recorder_ and add a record in metafile units. What a shape or text
 * record cannot express is read back from the painted surface by RecordPixels and stored as a
 * bitmap, which is why painting has to come first. StrokeFigures and FillFigures differ: they only
 * record, and take figures already in metafile units.
 */
#include "platform/win/mvemfdriver.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

#include "platform/win/mvdc.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/mvgdibrush.h"
#include "platform/win/mvtextlayout.h"

namespace {

// EMR_ARC, EMR_CHORD and EMR_PIE.
constexpr uint32_t ArcRecord = 45;
constexpr uint32_t ChordRecord = 46;
constexpr uint32_t PieRecord = 47;

// Pixel coordinates are multiplied by this on their way into the recorder.
constexpr int Unit = mvemfrecorder::UnitsPerPixel;

// A pen's whole pixels (GDI draws no finer) in metafile units.
mvemfpen PenOf(const mvdrawpen& pen) {
    mvemfpen result;
    result.visible = pen.visible;
    result.cosmetic = pen.cosmetic;
    // Rounded to whole pixels before scaling, and never less than one: a width of 2.6 becomes 3
    // pixels and 0.3 becomes 1.
    result.width = static_cast<int>(std::clamp(std::lround(pen.width), 1L, 65536L)) * Unit;
    result.color = pen.color;
    result.endCap = pen.endCap;
    result.join = pen.join;
    for (double dash : pen.dashes) {
        result.dashes.push_back(static_cast<uint32_t>(std::clamp(std::lround(dash), 1L, 65536L)) * Unit);
    }
    return result;
}

// A device coordinate in units; one beyond what a record holds stays at its edge.
LONG Units(LONG pixels) {
    // The product is formed in 64 bits, because a 32-bit one could overflow before the clamp sees
    // it.
    return static_cast<LONG>(std::clamp<int64_t>(static_cast<int64_t>(pixels) * Unit,
                                                 std::numeric_limits<LONG>::min(),
                                                 std::numeric_limits<LONG>::max()));
}

POINT Units(POINT p) {
    return {Units(p.x), Units(p.y)};
}

RECT Units(const RECT& r) {
    return {Units(r.left), Units(r.top), Units(r.right), Units(r.bottom)};
}

std::vector<POINT> Units(const std::vector<POINT>& points) {
    std::vector<POINT> result;
    result.reserve(points.size());
    std::transform(points.begin(), points.end(), std::back_inserter(result),
                   [](POINT p) { return Units(p); });
    return result;
}

std::vector<std::vector<POINT>> Units(const std::vector<std::vector<POINT>>& figures) {
    std::vector<std::vector<POINT>> result;
    result.reserve(figures.size());
    std::transform(figures.begin(), figures.end(), std::back_inserter(result),
                   [](const std::vector<POINT>& figure) { return Units(figure); });
    return result;
}

// Boxes that do not overlap give a rectangle whose right is not beyond its left, or whose bottom
// is not below its top; RecordPixels tests for that.
RECT Intersection(const RECT& a, const RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The corners of a box turned by an angle (degrees, counter-clockwise on
// the device) about a point, as the box around them.
RECT TurnedBox(const RECT& box, double x, double y, double angle) {
    const double radians = angle * M_PI / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Starts inside out, so that the first corner sets all four sides.
    double left = INFINITY;
    double top = INFINITY;
    double right = -INFINITY;
    double bottom = -INFINITY;
    for (const POINT corner : {POINT{box.left, box.top}, POINT{box.right, box.top},
                               POINT{box.left, box.bottom}, POINT{box.right, box.bottom}}) {
        // y grows downwards: a counter-clockwise turn on the device.
        const double px = x + corner.x * c + corner.y * s;
        const double py = y - corner.x * s + corner.y * c;
        left = std::min(left, px);
        top = std::min(top, py);
        right = std::max(right, px);
        bottom = std::max(bottom, py);
    }
    // Rounds outwards and adds one pixel at the right and bottom. An unturned box from (0, -12) to
    // (50, 3) about the point (10, 20) gives 10, 8, 61, 24.
    return {static_cast<LONG>(std::floor(left)), static_cast<LONG>(std::floor(top)),
            static_cast<LONG>(std::ceil(right)) + 1, static_cast<LONG>(std::ceil(bottom)) + 1};
}

// The hatch (HS_ value) whose pattern rows these are, as brushes resolve them.
std::optional<int> HatchOf(const BYTE* rows) {
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        mvgdibrush probe;
        probe.style = BS_HATCHED;
        probe.hatch = hatch;
        // Compares addresses, not pattern bytes: a match needs rows to be the very pointer that
        // Resolve hands out for that hatch.
        if (probe.Resolve(0).hatch == rows) {
            return hatch;
        }
    }
    return std::nullopt;
}

} // namespace

mvemfdriver::mvemfdriver(int width, int height, int dpiX, int dpiY) : recorder_(width, height, dpiX, dpiY) {}

// The context must be a memory one with a bitmap of its own selected, as the bitmap's size becomes
// the recorder's. The context owns the driver; installing again replaces the old driver together
// with what it recorded.
bool mvemfdriver::Install(HDC dc, int dpiX, int dpiY) {
    mvdc* found = mvdc::Find(dc);
    auto* bitmap = found != nullptr ? mvgdiobject::FindAs<mvgdibitmap>(found->state.bitmap) : nullptr;
    if (found == nullptr || !found->IsMemory() || bitmap == nullptr || bitmap->stock) {
        return false;
    }
    found->driver = std::make_unique<mvemfdriver>(bitmap->Width(), bitmap->Height(), dpiX, dpiY);
    return true;
}

// Gives null for an unknown context and for one that has a different driver.
mvemfdriver* mvemfdriver::Of(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    return found != nullptr ? dynamic_cast<mvemfdriver*>(found->driver.get()) : nullptr;
}

// Attributes

void mvemfdriver::Prepare(mvdc& dc) {
    // The recorder keeps its attributes between records, so they are handed over again before each
    // one; without a clip, nullopt clears the clip of an earlier record.
    recorder_.UseClip(dc.state.hasClip ? std::optional<mvregiondata>(dc.state.clip) : std::nullopt);
    recorder_.UseRop2(dc.state.rop2);
    recorder_.UseBackground(dc.state.bkMode, dc.state.bkColor);
}

// Hands over the pen and, for filled shapes, the brush. False means that the brush is a monochrome
// pattern, which the caller has to record as pixels instead of a shape.
bool mvemfdriver::PrepareShape(mvdc& dc, bool filled) {
    Prepare(dc);
    recorder_.UsePen(PenOf(dc.DrawPen()));
    if (!filled) {
        return true;
    }
    const mvdrawbrush brush = dc.DrawBrush();
    if (brush.monochromePattern) {
        return false;
    }
    mvemfbrush recorded{brush.visible ? BS_SOLID : BS_NULL, brush.color, 0};
    // The resolved brush carries only the hatch's pattern rows, so the hatch number is taken from
    // the brush object selected in the context.
    if (const auto* selected = mvgdiobject::FindAs<mvgdibrush>(dc.state.brush);
        brush.hatch != nullptr && selected != nullptr && selected->style == BS_HATCHED) {
        recorded.style = BS_HATCHED;
        recorded.hatch = selected->hatch;
    }
    recorder_.UseBrush(recorded);
    recorder_.UseFillMode(dc.state.polyFillMode);
    return true;
}

// Primitives

void mvemfdriver::Polyline(mvdc& dc, const std::vector<POINT>& points) {
    mvsurfacedriver::Polyline(dc, points);
    PrepareShape(dc, false);
    recorder_.Polyline(Units(points));
}

void mvemfdriver::Polygons(mvdc& dc, const std::vector<std::vector<POINT>>& polygons) {
    mvsurfacedriver::Polygons(dc, polygons);
    if (PrepareShape(dc, true)) {
        recorder_.Polygons(Units(polygons));
        return;
    }
    mvregiondata area;
    for (const std::vector<POINT>& polygon : polygons) {
        for (const POINT& p : polygon) {
            // Each corner counts with one pixel around it: (10, 20) covers 9 to 12 across and 19
            // to 22 down, the right and bottom excluded. Only the bounds of the union are used, so
            // the area between the corners is included.
            area.Unite(RECT{p.x - 1, p.y - 1, p.x + 2, p.y + 2});
        }
    }
    RecordPixels(dc, area.Bounds());
}

void mvemfdriver::Rectangle(mvdc& dc, const RECT& box) {
    mvsurfacedriver::Rectangle(dc, box);
    if (PrepareShape(dc, true)) {
        recorder_.Rectangle(Units(box));
        return;
    }
    // RecordPixels drops a box whose right is not beyond its left, so the sides are put in order
    // first.
    RecordPixels(dc, mvNormalizedRect(box));
}

void mvemfdriver::Ellipse(mvdc& dc, const RECT& box) {
    mvsurfacedriver::Ellipse(dc, box);
    if (PrepareShape(dc, true)) {
        recorder_.Ellipse(Units(box));
        return;
    }
    RecordPixels(dc, mvNormalizedRect(box));
}

void mvemfdriver::Arc(mvdc& dc, const RECT& box, POINT start, POINT end, mvarckind kind) {
    mvsurfacedriver::Arc(dc, box, start, end, kind);
    // An open arc has no inside, so its brush does not matter and PrepareShape always lets it be
    // recorded as a shape.
    const bool filled = kind != mvarckind::Arc;
    if (PrepareShape(dc, filled)) {
        recorder_.UseArcDirection(dc.state.arcDirection);
        recorder_.Arc(kind == mvarckind::Pie     ? PieRecord
                      : kind == mvarckind::Chord ? ChordRecord
                                                 : ArcRecord,
                      Units(box), Units(start), Units(end));
        return;
    }
    RecordPixels(dc, mvNormalizedRect(box));
}

// A plain or hatched brush copied over the pixels is their rectangles
// filled without an outline; anything else leaves pixels that only a bitmap
// holds.
void mvemfdriver::PatternFill(mvdc& dc, const mvregiondata& pixels, const mvdrawbrush& brush, DWORD rop) {
    mvsurfacedriver::PatternFill(dc, pixels, brush, rop);
    // Copying an invisible brush changes nothing, so there is nothing to record. Other raster
    // operations go on, since they may change pixels without using the brush.
    if (rop == PATCOPY && !brush.visible) {
        return;
    }
    const std::optional<int> hatch = brush.hatch != nullptr ? HatchOf(brush.hatch) : std::nullopt;
    // Hatch rows that HatchOf does not know have no number a record could name, so they too end up
    // as pixels.
    if (rop != PATCOPY || brush.monochromePattern || (brush.hatch != nullptr && !hatch)) {
        RecordPixels(dc, pixels.Bounds());
        return;
    }
    std::vector<std::vector<POINT>> rectangles;
    for (const RECT& r : pixels.Rectangles()) {
        rectangles.push_back(Units(
            std::vector<POINT>{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}));
    }
    FillFigures(dc, rectangles, {hatch ? BS_HATCHED : BS_SOLID, brush.color, hatch.value_or(0)}, ALTERNATE);
}

bool mvemfdriver::Blit(mvdc& dc, const RECT& target, mvdc& source, const RECT& sourceRect, DWORD rop) {
    const bool drawn = mvsurfacedriver::Blit(dc, target, source, sourceRect, rop);
    // The result is read from the target, so the source and the raster operation are already
    // worked into it; a failed copy leaves no record.
    if (drawn) {
        RecordPixels(dc, mvNormalizedRect(target));
    }
    return drawn;
}

bool mvemfdriver::AlphaBlend(mvdc& dc, const RECT& target, mvdc& source, const RECT& sourceRect, BYTE alpha) {
    const bool drawn = mvsurfacedriver::AlphaBlend(dc, target, source, sourceRect, alpha);
    if (drawn) {
        RecordPixels(dc, mvNormalizedRect(target));
    }
    return drawn;
}

COLORREF mvemfdriver::SetPixel(mvdc& dc, POINT point, COLORREF color) {
    const COLORREF set = mvsurfacedriver::SetPixel(dc, point, color);
    // Records the colour the surface reports as set, which may differ from the one asked for.
    if (set != CLR_INVALID) {
        Prepare(dc);
        recorder_.SetPixel(Units(point), set);
    }
    return set;
}

// The font at its size in pixels, turned as the run is; each character's
// advance from the widths of the text up to it; all in metafile units.
void mvemfdriver::Text(mvdc& dc, const mvtextrun& run) {
    mvsurfacedriver::Text(dc, run);
    // Coordinates that are not finite or lie beyond a million pixels are not recorded, because
    // they are scaled and cast to LONG below. The surface has been drawn by then.
    if (run.text.empty() || !std::isfinite(run.x) || !std::isfinite(run.y) || std::fabs(run.x) > 1.0e6 ||
        std::fabs(run.y) > 1.0e6) {
        return;
    }
    const mvrealizedfont& realized = mvtextlayout::Realize(dc.Font(), std::fabs(dc.ScaleY()));
    LOGFONTW font = dc.Font();
    const long pixels = std::lround(std::fabs(font.lfHeight * dc.ScaleY()));
    // The sign is kept, since a negative height means the character height and a positive one the
    // cell height. A height of -10 at a scale of 1.5 becomes 15 pixels, recorded as -15 * Unit;
    // zero takes the realized font's height.
    font.lfHeight = Unit * (font.lfHeight == 0 ? realized.Height()
                                               : static_cast<LONG>(font.lfHeight < 0 ? -std::max(pixels, 1L)
                                                                                     : std::max(pixels, 1L)));
    font.lfWidth = 0;
    // Escapement counts tenths of a degree, so 45 degrees become 450.
    font.lfEscapement = static_cast<LONG>(std::lround(run.angle * 10));
    font.lfOrientation = font.lfEscapement;
    std::vector<int32_t> advances;
    int before = 0;
    for (size_t i = 1; i <= run.text.size(); ++i) {
        // Measuring ever longer beginnings makes the advances add up to the width of the whole
        // run: widths of 7, 12 and 20 give advances of 7, 5 and 8 pixels.
        const int upTo = mvtextlayout::Width(realized, std::u16string_view(run.text).substr(0, i));
        advances.push_back((upTo - before) * Unit);
        before = upTo;
    }
    // The unturned box is relative to the start of the baseline, with the ascent above it as a
    // negative top; before now holds the width of the whole run.
    const RECT line{0, -realized.ascent, before, realized.descent};
    Prepare(dc);
    recorder_.UseFont(font);
    recorder_.UseTextColor(dc.state.textColor);
    // The position is rounded after scaling, to whole units and not to whole pixels.
    recorder_.Text(
        {static_cast<LONG>(std::lround(run.x * Unit)), static_cast<LONG>(std::lround(run.y * Unit))},
        run.text, advances, Units(TurnedBox(line, run.x, run.y, run.angle)));
}

// Layers of their own

void mvemfdriver::StrokeFigures(mvdc& dc, const std::vector<std::vector<POINT>>& figures,
                                const std::vector<bool>& closed, const mvemfpen& pen) {
    Prepare(dc);
    recorder_.UsePen(pen);
    // Closed figures are recorded as polygons, which would be filled if the brush of an earlier
    // record were still in use.
    recorder_.UseBrush({BS_NULL, 0, 0});
    for (size_t i = 0; i < figures.size() && i < closed.size(); ++i) {
        if (closed[i]) {
            recorder_.Polygons({figures[i]});
        } else {
            recorder_.Polyline(figures[i]);
        }
    }
}

// Records the figures filled and without an outline: the invisible pen replaces whatever pen an
// earlier record left.
void mvemfdriver::FillFigures(mvdc& dc, const std::vector<std::vector<POINT>>& figures,
                              const mvemfbrush& brush, int fillMode) {
    Prepare(dc);
    mvemfpen none;
    none.visible = false;
    recorder_.UsePen(none);
    recorder_.UseBrush(brush);
    recorder_.UseFillMode(fillMode);
    recorder_.Polygons(figures);
}

// Records what the surface now shows within the box, given in device pixels. Nothing is recorded
// without a surface or when the box lies wholly outside the surface or the clip.
void mvemfdriver::RecordPixels(mvdc& dc, const RECT& box) {
    POINT origin;
    cairo_surface_t* surface = dc.TargetSurface(&origin);
    if (surface == nullptr) {
        return;
    }
    // Adding origin turns a device coordinate into one on the surface. With an origin of (5, 3), a
    // surface of 100 by 50 spans -5 to 95 across and -3 to 47 down.
    const RECT device{-origin.x, -origin.y, cairo_image_surface_get_width(surface) - origin.x,
                      cairo_image_surface_get_height(surface) - origin.y};
    // Cutting the box to the surface keeps the row copies below within its pixel buffer.
    const RECT kept = Intersection(Intersection(box, device), dc.EffectiveClip().Bounds());
    if (kept.right <= kept.left || kept.bottom <= kept.top) {
        return;
    }
    // Cairo requires a flush before the pixel memory is read directly, so that pending drawing
    // reaches it.
    cairo_surface_flush(surface);
    const int width = kept.right - kept.left;
    const int height = kept.bottom - kept.top;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        // Rows are found in bytes by the stride, which may exceed the width of the pixels; the
        // offset along the row is added after the cast and so counts whole pixels.
        const auto* from =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(kept.top + origin.y + row) *
                                                         static_cast<size_t>(stride)) +
            kept.left + origin.x;
        std::copy_n(from, width, pixels.begin() + static_cast<ptrdiff_t>(row) * width);
    }
    Prepare(dc);
    // A plain copy, because the pixels already hold the finished result.
    recorder_.Bitmap(Units(kept), pixels.data(), width, height, SRCCOPY);
}
