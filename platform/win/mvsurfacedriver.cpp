#include "platform/win/mvsurfacedriver.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "platform/display/mvdisplay.h"
#include "platform/win/mvdc.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/mvraster.h"
#include "platform/win/mvtextlayout.h"
#include "platform/win/mvwindowrecord.h"

namespace {

// How far outside the visible area geometry is kept before clipping, beyond the pen width.
constexpr int ClipMargin = 16;
// How far past its points a cosmetic line or a fill can set pixels.
constexpr int CosmeticReach = 2;
constexpr double MiterLimit = 10.0;

struct mvpath {
    std::vector<mvpointd> points;
    bool closed = false;
};

RECT Inflate(const RECT& rect, int by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

RECT Intersection(const RECT& a, const RECT& b) {
    RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    if (result.right <= result.left || result.bottom <= result.top) {
        return {};
    }
    return result;
}

LONG ClampToLong(double value) {
    return static_cast<LONG>(std::clamp(value, -1.0e9, 1.0e9));
}

// The box around points (continuous coordinates), taken one by one, in
// whole pixels.
class mvpointbounds {
public:
    void Take(const mvpointd& point) {
        left_ = std::min(left_, point.x);
        top_ = std::min(top_, point.y);
        right_ = std::max(right_, point.x);
        bottom_ = std::max(bottom_, point.y);
    }
    void Take(const std::vector<mvpointd>& points) {
        for (const mvpointd& point : points) {
            Take(point);
        }
    }
    RECT Pixels() const {
        if (left_ > right_) {
            return {};
        }
        return {ClampToLong(std::floor(left_)), ClampToLong(std::floor(top_)),
                ClampToLong(std::ceil(right_)) + 1, ClampToLong(std::ceil(bottom_)) + 1};
    }

private:
    double left_ = INFINITY;
    double top_ = INFINITY;
    double right_ = -INFINITY;
    double bottom_ = -INFINITY;
};

// The box around some geometry (continuous coordinates), whole pixels.
RECT BoundsOf(const std::vector<mvpath>& paths, const std::vector<std::vector<mvpointd>>* polygons) {
    mvpointbounds bounds;
    for (const mvpath& path : paths) {
        bounds.Take(path.points);
    }
    if (polygons != nullptr) {
        for (const auto& polygon : *polygons) {
            bounds.Take(polygon);
        }
    }
    return bounds.Pixels();
}

bool Prepare(mvdc& dc, mvrastertarget& target) {
    target.surface = dc.TargetSurface(&target.origin);
    if (target.surface == nullptr || dc.state.rop2 == R2_NOP) {
        return false;
    }
    target.clip = dc.EffectiveClip();
    return !target.clip.IsEmpty();
}

mvpaintsource BrushSource(const mvdc& dc, const mvdrawbrush& brush) {
    mvpaintsource source;
    source.color = brush.color;
    source.hatch = brush.hatch;
    source.hatchOrigin = dc.state.brushOrigin;
    source.background = dc.state.bkColor;
    source.backgroundTransparent = dc.state.bkMode == TRANSPARENT;
    if (brush.monochromePattern) {
        source.color = dc.state.textColor;
        source.backgroundTransparent = false;
    }
    return source;
}

cairo_line_cap_t CapFor(UINT cap) {
    switch (cap) {
    case PS_ENDCAP_SQUARE:
        return CAIRO_LINE_CAP_SQUARE;
    case PS_ENDCAP_FLAT:
        return CAIRO_LINE_CAP_BUTT;
    default:
        return CAIRO_LINE_CAP_ROUND;
    }
}

cairo_line_join_t JoinFor(UINT join) {
    switch (join) {
    case PS_JOIN_BEVEL:
        return CAIRO_LINE_JOIN_BEVEL;
    case PS_JOIN_MITER:
        return CAIRO_LINE_JOIN_MITER;
    default:
        return CAIRO_LINE_JOIN_ROUND;
    }
}

bool Inside(const mvpath& path, const RECT& box) {
    return std::all_of(path.points.begin(), path.points.end(), [&](const mvpointd& p) {
        return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
    });
}

// Pixel paths: a point (x, y) names the pixel whose centre is (x + 0.5, y + 0.5).
void PlotCosmetic(const mvdrawpen& pen, const std::vector<mvpath>& paths, const RECT& safeBox,
                  mvrastermask& penMask, mvrastermask* gapMask) {
    for (const mvpath& path : paths) {
        double phase = 0;
        size_t count = path.points.size();
        size_t segments = path.closed ? count : (count == 0 ? 0 : count - 1);
        for (size_t i = 0; i < segments; ++i) {
            mvpointd a = path.points[i];
            mvpointd b = path.points[(i + 1) % count];
            if (!mvClipSegment(a, b, safeBox)) {
                continue;
            }
            POINT from{ClampToLong(std::floor(a.x)), ClampToLong(std::floor(a.y))};
            POINT to{ClampToLong(std::floor(b.x)), ClampToLong(std::floor(b.y))};
            mvPlotCosmeticLine(from, to, pen.dashes, phase, penMask, gapMask);
        }
    }
}

void AddCairoPaths(cairo_t* cr, const std::vector<mvpath>& paths, const RECT& safeBox, double offset) {
    cairo_new_path(cr);
    for (const mvpath& path : paths) {
        if (Inside(path, safeBox)) {
            for (size_t i = 0; i < path.points.size(); ++i) {
                const mvpointd& p = path.points[i];
                if (i == 0) {
                    cairo_move_to(cr, p.x + offset, p.y + offset);
                } else {
                    cairo_line_to(cr, p.x + offset, p.y + offset);
                }
            }
            if (path.closed) {
                cairo_close_path(cr);
            }
            continue;
        }
        // Reaching far outside: cut to the box, where nothing drawn is seen.
        mvForEachClippedRun(path.points, path.closed, safeBox, [&](const mvpointd& p, bool startsRun) {
            (startsRun ? cairo_move_to : cairo_line_to)(cr, p.x + offset, p.y + offset);
        });
    }
}

void StrokeGeometric(const mvdrawpen& pen, const std::vector<mvpath>& paths, const RECT& safeBox,
                     bool withDashes, mvrastermask& mask) {
    cairo_t* cr = mask.Cairo();
    AddCairoPaths(cr, paths, safeBox, 0.5);
    cairo_set_line_width(cr, pen.width);
    cairo_set_line_cap(cr, CapFor(pen.endCap));
    cairo_set_line_join(cr, JoinFor(pen.join));
    cairo_set_miter_limit(cr, MiterLimit);
    if (withDashes && !pen.dashes.empty()) {
        cairo_set_dash(cr, pen.dashes.data(), static_cast<int>(pen.dashes.size()), 0);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_stroke(cr);
}

// Whether a solid stroke covers the whole box, so that the rasteriser need
// not run: a pen far wider than a small clip, as a thick line crossing a
// repainted strip or the many wide circles of a grid, covers all of it.
bool StrokeCoversBox(const mvdrawpen& pen, const std::vector<mvpath>& paths, const RECT& box) {
    return std::any_of(paths.begin(), paths.end(), [&](const mvpath& path) {
        return mvStrokeCoversBox(path.points, path.closed, pen.width, pen.join == PS_JOIN_ROUND, box);
    });
}

void Fill(const std::vector<std::vector<mvpointd>>& polygons, int fillMode, const RECT& safeBox,
          mvrastermask& mask) {
    cairo_t* cr = mask.Cairo();
    cairo_new_path(cr);
    for (const auto& polygon : polygons) {
        std::vector<mvpointd> clipped = mvClipPolygon(polygon, safeBox);
        for (size_t i = 0; i < clipped.size(); ++i) {
            if (i == 0) {
                cairo_move_to(cr, clipped[i].x, clipped[i].y);
            } else {
                cairo_line_to(cr, clipped[i].x, clipped[i].y);
            }
        }
        cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
}

// Whether a geometric pen can set a pixel of the box: it reaches half its
// width from its line, farther at square ends and mitred corners, and a
// pixel more for the rasteriser's rounding. Thousands of wide lines whose
// bounds only graze a small clip are left out at this cost.
bool StrokeReachesBox(const mvdrawpen& pen, const std::vector<mvpath>& paths, const RECT& box) {
    double factor = pen.endCap == PS_ENDCAP_SQUARE ? std::numbers::sqrt2 : 1.0;
    if (pen.join == PS_JOIN_MITER) {
        factor = std::max(factor, MiterLimit);
    }
    const double reach = pen.width / 2 * factor + 1;
    return std::any_of(paths.begin(), paths.end(), [&](const mvpath& path) {
        return mvLineReachesBox(path.points, path.closed, reach, box);
    });
}

// How far outside the clip geometry is kept: the pen's reach and more.
int PenMargin(const mvdrawpen& pen) {
    // Kept within the int range: a stored width times a fine mapping can be anything.
    return ClipMargin + static_cast<int>(std::ceil(std::min(pen.width, 1.0e9)));
}

// The farthest any corner of the box lies from any point of the paths. A
// solid pen with round joins covers the pixels of the box within half its
// width of the paths: at twice this reach it covers every one, as any wider
// pen does, and a pen millions of pixels wide strokes as fast as one that
// just covers the surface (its round joins need points in proportion to
// their size).
double FarthestReach(const std::vector<mvpath>& paths, const RECT& box) {
    double farthest = 0;
    for (const mvpath& path : paths) {
        for (const mvpointd& p : path.points) {
            const double dx = std::max(std::fabs(p.x - box.left), std::fabs(p.x - box.right));
            const double dy = std::max(std::fabs(p.y - box.top), std::fabs(p.y - box.bottom));
            farthest = std::max(farthest, std::hypot(dx, dy));
        }
    }
    return farthest;
}

// The box `box` (from the start of a run's baseline) covers on the device,
// turned about the run's reference point as the run is drawn.
RECT TurnedBounds(const mvtextrun& run, const RECT& box) {
    const double angle = run.angle * std::numbers::pi / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    mvpointbounds bounds;
    for (const double u : {double(box.left), double(box.right)}) {
        for (const double v : {double(box.top), double(box.bottom)}) {
            bounds.Take({run.x + u * c + v * s, run.y - u * s + v * c});
        }
    }
    return bounds.Pixels();
}

// The box of the device a run can leave ink in: where the font tells the
// ink of a number text, that; otherwise the run's cell grown by the font's
// height for glyphs that reach beyond it. An opaque run fills its cell.
RECT InkBounds(const mvtextrun& run, const mvrealizedfont& font) {
    const std::optional<RECT> numberInk =
        run.opaque ? std::nullopt
                   : mvtextlayout::NumberInkBox(font, run.text, run.cell.right - run.cell.left);
    if (numberInk.has_value()) {
        return TurnedBounds(run, *numberInk);
    }
    return Inflate(TurnedBounds(run, run.cell), font.Height());
}

// One primitive: fill polygons (pixel edges), none when it has no fill, and
// outline paths (pixel centres).
struct mvshape {
    const std::vector<std::vector<mvpointd>>* fill = nullptr;
    const std::vector<mvpath>* outline = nullptr;
};

// Draws one primitive, made once the kept box (the clip grown by the pen's
// reach) is known: a shape may leave out what lies wholly beyond it.
template <class Make> void DrawShapeWithin(mvdc& dc, const Make& make) {
    mvrastertarget target;
    if (!Prepare(dc, target)) {
        return;
    }
    mvdrawpen pen = dc.DrawPen();
    mvdrawbrush brush = dc.DrawBrush();
    if (!pen.visible && !brush.visible) {
        return;
    }
    RECT clipBounds = target.clip.Bounds();
    const mvshape shape = make(Inflate(clipBounds, PenMargin(pen)));
    const std::vector<std::vector<mvpointd>>* fill = shape.fill;
    const std::vector<mvpath>& outline = *shape.outline;
    bool drawFill = fill != nullptr && brush.visible;
    if (!pen.visible && !drawFill) {
        return;
    }
    if (!pen.cosmetic && pen.join == PS_JOIN_ROUND && pen.dashes.empty()) {
        pen.width = std::min(pen.width, 2 * FarthestReach(outline, clipBounds) + 2);
    }
    int margin = PenMargin(pen);
    RECT safeBox = Inflate(clipBounds, margin);
    // The masks cover only the pixels the shape can touch: a cosmetic pen or
    // a fill one pixel beyond its points; a geometric pen its width and joins.
    const int reach = pen.visible && !pen.cosmetic ? margin : CosmeticReach;
    RECT box = Intersection(Inflate(BoundsOf(outline, fill), reach), clipBounds);
    if (box.right <= box.left) {
        return;
    }
    if (!drawFill && !pen.cosmetic && !StrokeReachesBox(pen, outline, box)) {
        return;
    }
    bool opaqueGaps = dc.state.bkMode == OPAQUE && !pen.dashes.empty();
    mvrastermask penMask(box);
    // Only opaque dash gaps are painted: otherwise the gap mask stays empty.
    mvrastermask gapMask(opaqueGaps ? box : RECT{});
    if (pen.visible) {
        if (pen.cosmetic) {
            PlotCosmetic(pen, outline, safeBox, penMask, opaqueGaps ? &gapMask : nullptr);
        } else if (pen.dashes.empty() && StrokeCoversBox(pen, outline, box)) {
            penMask.CoverAll();
        } else {
            StrokeGeometric(pen, outline, safeBox, true, penMask);
            if (opaqueGaps) {
                StrokeGeometric(pen, outline, safeBox, false, gapMask);
                gapMask.Subtract(penMask);
            }
        }
    }
    int rop2 = dc.state.rop2;
    if (drawFill) {
        mvrastermask fillMask(box);
        Fill(*fill, dc.state.polyFillMode, safeBox, fillMask);
        if (pen.visible) {
            fillMask.Subtract(penMask);
            if (opaqueGaps) {
                fillMask.Subtract(gapMask);
            }
        }
        mvApplyRop2(target, fillMask, BrushSource(dc, brush), rop2);
    }
    if (pen.visible) {
        if (opaqueGaps) {
            mvApplyRop2(target, gapMask, mvpaintsource{dc.state.bkColor}, rop2);
        }
        mvApplyRop2(target, penMask, mvpaintsource{pen.color}, rop2);
    }
    dc.TargetChanged(box);
}

// Draws one primitive: optional fill polygons and outline paths.
void DrawShape(mvdc& dc, const std::vector<std::vector<mvpointd>>* fill, const std::vector<mvpath>& outline) {
    DrawShapeWithin(dc, [&](const RECT&) { return mvshape{fill, &outline}; });
}

// The same with one outline path, moved in: a braced list would copy its points.
void DrawShape(mvdc& dc, const std::vector<std::vector<mvpointd>>* fill, mvpath outline) {
    std::vector<mvpath> outlines;
    outlines.push_back(std::move(outline));
    DrawShape(dc, fill, outlines);
}

std::vector<mvpointd> ToDouble(const std::vector<POINT>& points) {
    std::vector<mvpointd> result;
    result.reserve(points.size());
    for (const POINT& point : points) {
        result.push_back({static_cast<double>(point.x), static_cast<double>(point.y)});
    }
    return result;
}

// The ellipse of a normalised box through the centres of its edge pixels.
struct mvellipse {
    double cx;
    double cy;
    double rx;
    double ry;
};

// In doubles: a box's sides may lie anywhere in the int range.
mvellipse EllipseOf(const RECT& box) {
    const double left = box.left;
    const double top = box.top;
    const double right = box.right;
    const double bottom = box.bottom;
    return {(left + right) / 2.0, (top + bottom) / 2.0, (right - left - 1) / 2.0, (bottom - top - 1) / 2.0};
}

// Whether a normalised box holds a pixel, its sides anywhere in the int range.
bool HoldsAPixel(const RECT& box) {
    return static_cast<int64_t>(box.right) - box.left >= 1 && static_cast<int64_t>(box.bottom) - box.top >= 1;
}

// The points of the arc from the radial through `start` to the radial through `end`.
std::vector<mvpointd> ArcPoints(const mvellipse& e, POINT start, POINT end, bool clockwise) {
    // Visual angles (y up), so counter-clockwise means counter-clockwise on the screen.
    double from = std::atan2(-(start.y - e.cy), start.x - e.cx);
    double to = std::atan2(-(end.y - e.cy), end.x - e.cx);
    double sweep = to - from;
    if (clockwise) {
        sweep = sweep >= 0 ? sweep - 2 * std::numbers::pi : sweep;
        if (sweep == 0) {
            sweep = -2 * std::numbers::pi;
        }
    } else {
        sweep = sweep <= 0 ? sweep + 2 * std::numbers::pi : sweep;
    }
    double radius = std::max({e.rx, e.ry, 0.5});
    int steps = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) * std::sqrt(radius) * 2)), 2, 4096);
    std::vector<mvpointd> points;
    points.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        double angle = from + sweep * i / steps;
        // The ellipse point on the radial at this angle.
        double t = std::atan2(std::sin(angle) * e.rx, std::cos(angle) * e.ry);
        points.push_back({e.cx + e.rx * std::cos(t), e.cy - e.ry * std::sin(t)});
    }
    return points;
}

// Pixel-centre points (continuous) to pixel indices, dropping repeats.
mvpath PixelPath(const std::vector<mvpointd>& points, bool closed) {
    mvpath path;
    path.closed = closed;
    path.points.reserve(points.size());
    for (const mvpointd& p : points) {
        mvpointd pixel{std::floor(p.x), std::floor(p.y)};
        if (path.points.empty() || pixel.x != path.points.back().x || pixel.y != path.points.back().y) {
            path.points.push_back(pixel);
        }
    }
    return path;
}

// For a geometric pen: continuous points shifted so that AddCairoPaths' half-pixel offset cancels.
mvpath CentredPath(const std::vector<mvpointd>& points, bool closed) {
    mvpath path;
    path.closed = closed;
    path.points.reserve(points.size());
    for (const mvpointd& p : points) {
        path.points.push_back({p.x - 0.5, p.y - 0.5});
    }
    return path;
}

mvpath OutlinePath(const mvdrawpen& pen, const std::vector<mvpointd>& points, bool closed) {
    return pen.cosmetic ? PixelPath(points, closed) : CentredPath(points, closed);
}

} // namespace

int mvsurfacedriver::DeviceCaps(const mvdc& dc, int index) const {
    SIZE screen = GetDisplay().ScreenSize();
    int dpi = dc.Dpi();
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        return static_cast<int>(std::lround(screen.cx * 25.4 / dpi));
    case VERTSIZE:
        return static_cast<int>(std::lround(screen.cy * 25.4 / dpi));
    case HORZRES:
        return screen.cx;
    case VERTRES:
        return screen.cy;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    case COLORRES:
        return 24;
    default:
        return 0;
    }
}

RECT mvsurfacedriver::DeviceBounds(const mvdc& dc) const {
    switch (dc.kind) {
    case mvdckind::Memory: {
        auto* bitmap = mvgdiobject::FindAs<mvgdibitmap>(dc.state.bitmap);
        return bitmap == nullptr ? RECT{} : RECT{0, 0, bitmap->Width(), bitmap->Height()};
    }
    case mvdckind::Client:
    case mvdckind::WholeWindow: {
        mvwindowrecord* record = mvwindowrecord::Find(dc.window);
        if (record == nullptr) {
            return {};
        }
        return dc.kind == mvdckind::Client ? record->ClientRectLocal() : record->WindowRectLocal();
    }
    default: {
        SIZE screen = GetDisplay().ScreenSize();
        return {0, 0, screen.cx, screen.cy};
    }
    }
}

void mvsurfacedriver::Polyline(mvdc& dc, const std::vector<POINT>& points) {
    if (points.size() < 2) {
        return;
    }
    std::vector<mvpointd> line = ToDouble(points);
    const mvdrawpen pen = dc.DrawPen();
    if (!pen.cosmetic && pen.dashes.empty()) {
        mvThinStraightRuns(line);
    }
    DrawShape(dc, nullptr, mvpath{std::move(line), false});
}

void mvsurfacedriver::Polygons(mvdc& dc, const std::vector<std::vector<POINT>>& polygons) {
    std::vector<std::vector<mvpointd>> fill;
    std::vector<mvpath> outline;
    for (const auto& polygon : polygons) {
        if (polygon.size() < 2) {
            continue;
        }
        std::vector<mvpointd> exact = ToDouble(polygon);
        fill.push_back(exact);
        outline.push_back({exact, true});
    }
    if (!fill.empty()) {
        DrawShape(dc, &fill, outline);
    }
}

void mvsurfacedriver::Rectangle(mvdc& dc, const RECT& deviceBox) {
    RECT box = mvNormalizedRect(deviceBox);
    if (!HoldsAPixel(box)) {
        return;
    }
    mvdrawpen pen = dc.DrawPen();
    double l = box.left;
    double t = box.top;
    double r = box.right - 1;
    double b = box.bottom - 1;
    std::vector<std::vector<mvpointd>> fill{{{l, t}, {r, t}, {r, b}, {l, b}}};
    std::vector<mvpath> outline;
    if (pen.cosmetic) {
        outline.push_back({{{l, t}, {r, t}, {r, b}, {l, b}}, true});
    } else {
        double inset = pen.insideFrame ? pen.width / 2 - 0.5 : 0;
        outline.push_back(
            {{{l + inset, t + inset}, {r - inset, t + inset}, {r - inset, b - inset}, {l + inset, b - inset}},
             true});
    }
    DrawShape(dc, &fill, outline);
}

void mvsurfacedriver::Ellipse(mvdc& dc, const RECT& deviceBox) {
    RECT box = mvNormalizedRect(deviceBox);
    if (!HoldsAPixel(box)) {
        return;
    }
    mvdrawpen pen = dc.DrawPen();
    mvellipse e = EllipseOf(box);
    if (pen.insideFrame && !pen.cosmetic) {
        e.rx = std::max(0.0, e.rx - (pen.width - 1) / 2);
        e.ry = std::max(0.0, e.ry - (pen.width - 1) / 2);
    }
    // A circle far larger than the surface keeps only its chords near it.
    // A grid draws thousands of circles: their points go into buffers kept
    // from one to the next.
    thread_local std::vector<std::vector<mvpointd>> fill(1);
    thread_local std::vector<mvpath> outline(1);
    DrawShapeWithin(dc, [&](const RECT& kept) {
        fill[0].clear();
        mvEllipsePolygon(e.cx - e.rx, e.cy - e.ry, e.cx + e.rx, e.cy + e.ry, kept, fill[0]);
        outline[0] = OutlinePath(pen, fill[0], true);
        return mvshape{&fill, &outline};
    });
}

void mvsurfacedriver::Arc(mvdc& dc, const RECT& deviceBox, POINT start, POINT end, mvarckind kind) {
    RECT box = mvNormalizedRect(deviceBox);
    if (!HoldsAPixel(box)) {
        return;
    }
    mvdrawpen pen = dc.DrawPen();
    mvellipse e = EllipseOf(box);
    std::vector<mvpointd> points = ArcPoints(e, start, end, dc.state.arcDirection == AD_CLOCKWISE);
    if (kind == mvarckind::Arc) {
        DrawShape(dc, nullptr, OutlinePath(pen, points, false));
        return;
    }
    if (kind == mvarckind::Pie) {
        points.push_back({e.cx, e.cy});
    }
    std::vector<std::vector<mvpointd>> fill{points};
    for (mvpointd& p : fill.front()) {
        p = {p.x + 0.5, p.y + 0.5};
    }
    DrawShape(dc, &fill, OutlinePath(pen, points, true));
}

void mvsurfacedriver::PatternFill(mvdc& dc, const mvregiondata& pixels, const mvdrawbrush& brush, DWORD rop) {
    BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
    bool usesPattern = ((code >> 4) & 0x0F) != (code & 0x0F);
    if (usesPattern && !brush.visible) {
        return;
    }
    mvrastertarget target;
    target.surface = dc.TargetSurface(&target.origin);
    if (target.surface == nullptr) {
        return;
    }
    target.clip = dc.EffectiveClip();
    mvApplyPatternRop(target, pixels, BrushSource(dc, brush), rop);
    dc.TargetChanged(pixels.Bounds());
}

bool mvsurfacedriver::Blit(mvdc& dc, const RECT& targetRect, mvdc& source, const RECT& sourceRect,
                           DWORD rop) {
    mvrastertarget target;
    target.surface = dc.TargetSurface(&target.origin);
    if (target.surface == nullptr) {
        return false;
    }
    target.clip = dc.EffectiveClip();
    POINT sourceOrigin;
    cairo_surface_t* sourceSurface = source.TargetSurface(&sourceOrigin);
    RECT shifted{sourceRect.left + sourceOrigin.x, sourceRect.top + sourceOrigin.y,
                 sourceRect.right + sourceOrigin.x, sourceRect.bottom + sourceOrigin.y};
    mvApplyBlit(target, targetRect, sourceSurface, shifted, BrushSource(dc, dc.DrawBrush()), rop);
    dc.TargetChanged(mvNormalizedRect(targetRect));
    return true;
}

bool mvsurfacedriver::AlphaBlend(mvdc& dc, const RECT& targetRect, mvdc& source, const RECT& sourceRect,
                                 BYTE alpha) {
    mvrastertarget target;
    target.surface = dc.TargetSurface(&target.origin);
    POINT sourceOrigin;
    cairo_surface_t* sourceSurface = source.TargetSurface(&sourceOrigin);
    if (target.surface == nullptr || sourceSurface == nullptr) {
        return false;
    }
    target.clip = dc.EffectiveClip();
    RECT shifted{sourceRect.left + sourceOrigin.x, sourceRect.top + sourceOrigin.y,
                 sourceRect.right + sourceOrigin.x, sourceRect.bottom + sourceOrigin.y};
    mvApplyAlphaBlit(target, targetRect, sourceSurface, shifted, alpha);
    dc.TargetChanged(mvNormalizedRect(targetRect));
    return true;
}

COLORREF mvsurfacedriver::SetPixel(mvdc& dc, POINT point, COLORREF color) {
    mvrastertarget target;
    target.surface = dc.TargetSurface(&target.origin);
    if (target.surface == nullptr) {
        return CLR_INVALID;
    }
    target.clip = dc.EffectiveClip();
    if (!target.clip.Contains(point.x, point.y)) {
        return CLR_INVALID;
    }
    mvregiondata pixel(RECT{point.x, point.y, point.x + 1, point.y + 1});
    mvApplyPatternRop(target, pixel, mvpaintsource{color}, PATCOPY);
    dc.TargetChanged({point.x, point.y, point.x + 1, point.y + 1});
    return color & 0x00FFFFFF;
}

COLORREF mvsurfacedriver::GetPixel(mvdc& dc, POINT point) {
    POINT origin;
    cairo_surface_t* surface = dc.TargetSurface(&origin);
    if (surface == nullptr || !dc.EffectiveClip().Contains(point.x, point.y)) {
        return CLR_INVALID;
    }
    return mvReadSurfacePixel(surface, point.x + origin.x, point.y + origin.y);
}

void mvsurfacedriver::Text(mvdc& dc, const mvtextrun& run) {
    POINT origin;
    cairo_surface_t* surface = dc.TargetSurface(&origin);
    if (surface == nullptr || std::fabs(run.x) > 1.0e6 || std::fabs(run.y) > 1.0e6) {
        return;
    }
    mvregiondata clip = dc.EffectiveClip();
    if (clip.IsEmpty()) {
        return;
    }
    const mvrealizedfont& font = mvtextlayout::Realize(dc.Font(), std::fabs(dc.ScaleY()));
    // Nothing to draw when the run's ink misses the clip.
    const RECT ink = InkBounds(run, font);
    const RECT shown = Intersection(ink, clip.Bounds());
    if (shown.right <= shown.left) {
        return;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, origin.x, origin.y);
    for (const RECT& rect : clip.Rectangles()) {
        cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    cairo_clip(cr);
    mvtextlayout::Draw(cr, font, run, dc.state.textColor, dc.state.bkColor, EqualRect(&shown, &ink) != FALSE);
    cairo_destroy(cr);
    dc.TargetChanged(shown);
}
