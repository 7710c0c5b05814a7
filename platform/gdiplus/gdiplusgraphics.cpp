#include "platform/gdiplus/gdiplusgraphics.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <optional>

#include "platform/gdiplus/gdipluscurve.h"
#include "platform/gdiplus/gdiplusimage.h"
#include "platform/gdiplus/gdipluslineargradientbrush.h"
#include "platform/gdiplus/gdiplussolidbrush.h"
#include "platform/gdiplus/gdiplustexturebrush.h"
#include "platform/win/mvdc.h"
#include "platform/win/mvdccairo.h"
#include "platform/win/mvemfdriver.h"
#include "platform/win/mvgdiregion.h"
#include "platform/win/mvmetafile.h"
#include "platform/win/mvraster.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace Gdiplus {

namespace {

// Where drawing lands: the device behind a context, or a raster image's
// pixels (all of which may change).
class mvgraphicstarget {
public:
    mvgraphicstarget(HDC dc, Image* image) {
        if (dc != nullptr) {
            device_.emplace(dc);
            return;
        }
        cairo_surface_t* pixels = image != nullptr ? image->Pixels() : nullptr;
        if (pixels == nullptr) {
            return;
        }
        own_ = cairo_create(pixels);
        bounds_ = {0, 0, cairo_image_surface_get_width(pixels), cairo_image_surface_get_height(pixels)};
    }
    ~mvgraphicstarget() {
        if (own_ != nullptr) {
            cairo_destroy(own_);
        }
    }
    mvgraphicstarget(const mvgraphicstarget&) = delete;
    mvgraphicstarget& operator=(const mvgraphicstarget&) = delete;

    cairo_t* Cairo() const { return device_ ? device_->Cairo() : own_; }
    const RECT& ClipBounds() const { return device_ ? device_->ClipBounds() : bounds_; }
    void Changed(const RECT& area) {
        if (device_) {
            device_->Changed(area);
        }
    }

private:
    std::optional<mvdccairo> device_;
    cairo_t* own_ = nullptr;
    RECT bounds_{};
};

// How far outside the drawable pixels geometry is kept, beyond the pen's
// reach, before the rest is cut away: cairo's fixed-point coordinates cannot
// hold the logical extremes that callers may pass.
constexpr int ClipMargin = 16;
constexpr double MiterLimit = 10.0;
// Device pixels: wider than any surface we draw on.
constexpr double MaxDevicePenWidth = 65536.0;

// How far (device pixels) a solid line's stroke may move when points that
// add nothing visible are dropped: cairo's own tolerance for the chords of
// curves. Only lines of ThinnedWidth pixels or more are thinned: a line about
// a pixel wide shows where it lies to a hundredth of a pixel in the tint of
// the pixels beside it, whereas a wider line's body stays solid.
constexpr double StrokeTolerance = 0.1;
constexpr double ThinnedWidth = 2.0;

// Where cairo samples the pixel of a whole device coordinate.
constexpr double PixelCentre = 0.5;

bool IsSmooth(SmoothingMode mode) {
    return mode == SmoothingModeAntiAlias || mode == SmoothingModeAntiAlias8x8 ||
           mode == SmoothingModeHighQuality;
}

RECT Inflate(const RECT& rect, int by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

bool AllFinite(const std::vector<mvpointd>& points) {
    return std::all_of(points.begin(), points.end(),
                       [](const mvpointd& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

bool Inside(const std::vector<mvpointd>& points, const RECT& box) {
    return std::all_of(points.begin(), points.end(), [&](const mvpointd& p) {
        return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
    });
}

// The box of the points put on a path; empty until one is added.
struct mvextent {
    double left = INFINITY;
    double top = INFINITY;
    double right = -INFINITY;
    double bottom = -INFINITY;

    void Add(const mvpointd& p) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }

    bool Empty() const { return !(left <= right); }

    // The whole pixels around the box, grown by a reach on every side.
    RECT Pixels(double reach) const {
        return {static_cast<LONG>(std::floor(left - reach)), static_cast<LONG>(std::floor(top - reach)),
                static_cast<LONG>(std::ceil(right + reach)) + 1,
                static_cast<LONG>(std::ceil(bottom + reach)) + 1};
    }
};

mvextent ExtentOf(const std::vector<mvpointd>& points) {
    mvextent extent;
    for (const mvpointd& p : points) {
        extent.Add(p);
    }
    return extent;
}

void MoveTo(cairo_t* cr, const mvpointd& p) {
    cairo_move_to(cr, p.x + PixelCentre, p.y + PixelCentre);
}

void LineTo(cairo_t* cr, const mvpointd& p) {
    cairo_line_to(cr, p.x + PixelCentre, p.y + PixelCentre);
}

// The outline as a cairo path, within the safe box; returns the box of the
// points kept.
mvextent AddOutline(cairo_t* cr, const std::vector<mvpointd>& points, bool closed, const RECT& safe) {
    cairo_new_path(cr);
    if (Inside(points, safe)) {
        MoveTo(cr, points.front());
        std::for_each(points.begin() + 1, points.end(), [&](const mvpointd& p) { LineTo(cr, p); });
        if (closed) {
            cairo_close_path(cr);
        }
        return ExtentOf(points);
    }
    // Reaching far outside: cut to the box, where nothing drawn is seen.
    mvextent kept;
    mvForEachClippedRun(points, closed, safe, [&](const mvpointd& p, bool startsRun) {
        (startsRun ? MoveTo : LineTo)(cr, p);
        kept.Add(p);
    });
    return kept;
}

cairo_line_cap_t CairoCap(LineCap cap) {
    switch (cap) {
    case LineCapSquare:
        return CAIRO_LINE_CAP_SQUARE;
    case LineCapRound:
        return CAIRO_LINE_CAP_ROUND;
    default:
        return CAIRO_LINE_CAP_BUTT;
    }
}

// Dashes in device pixels. Round dash caps are drawn by cairo beyond each
// dash's ends, so the dashes shrink and the gaps grow by one width, and the
// pattern starts half a width later: a dot as long as the pen is wide
// becomes a round dot of that diameter where the square dot would be.
void ApplyDashes(cairo_t* cr, const Pen& pen, double width) {
    const std::vector<REAL> pattern = pen.EffectivePattern();
    if (pattern.empty()) {
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_line_cap(cr, CairoCap(pen.GetStartCap()));
        return;
    }
    const bool round = pen.GetDashCap() == DashCapRound;
    std::vector<double> dashes;
    double period = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        double length = pattern[i] * width;
        if (round) {
            length = i % 2 == 0 ? std::max(0.0, length - width) : length + width;
        }
        dashes.push_back(length);
        period += length;
    }
    const double offset = round && period > 0 ? std::fmod(period - width / 2, period) : 0;
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), offset);
    cairo_set_line_cap(cr, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
}

void SetSource(cairo_t* cr, const Color& color) {
    cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0,
                          color.GetA() / 255.0);
}

template <class PointType> std::vector<mvpointd> ToDoubles(const PointType* points, INT count) {
    std::vector<mvpointd> result;
    result.reserve(static_cast<size_t>(count));
    for (INT i = 0; i < count; ++i) {
        result.push_back({static_cast<double>(points[i].X), static_cast<double>(points[i].Y)});
    }
    return result;
}

std::vector<mvpointd> RectanglePoints(double x, double y, double width, double height) {
    return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

// A gradient mixed in linear light is drawn as this many stops of cairo's
// own (plain) mixing.
constexpr int GammaStops = 16;
constexpr double Gamma = 2.2;

double Mix(BYTE from, BYTE to, double t, bool gamma) {
    if (!gamma) {
        return (from + (to - from) * t) / 255.0;
    }
    const double a = std::pow(from / 255.0, Gamma);
    const double b = std::pow(to / 255.0, Gamma);
    return std::pow(a + (b - a) * t, 1.0 / Gamma);
}

void AddStop(cairo_pattern_t* pattern, double t, const Color& from, const Color& to, bool gamma) {
    cairo_pattern_add_color_stop_rgba(
        pattern, t, Mix(from.GetR(), to.GetR(), t, gamma), Mix(from.GetG(), to.GetG(), t, gamma),
        Mix(from.GetB(), to.GetB(), t, gamma), (from.GetA() + (to.GetA() - from.GetA()) * t) / 255.0);
}

// The brush as cairo's source, drawing space mapped to the device by
// (x, y) -> (x * scale + offset) per axis; false for a brush of a kind not
// here or a mapping without extent.
// A texture's tile placed by the brush's transform; false when the
// placement has no inverse.
bool SetTextureSource(cairo_t* cr, const TextureBrush& texture, const mvpointd& scale,
                      const mvpointd& offset) {
    double m[6];
    texture.Transform().Elements(m);
    cairo_matrix_t tileToDrawing;
    cairo_matrix_init(&tileToDrawing, m[0], m[1], m[2], m[3], m[4], m[5]);
    cairo_matrix_t drawingToUser;
    cairo_matrix_init(&drawingToUser, scale.x, 0, 0, scale.y, offset.x + PixelCentre, offset.y + PixelCentre);
    cairo_matrix_t userToTile;
    cairo_matrix_multiply(&userToTile, &tileToDrawing, &drawingToUser);
    if (cairo_matrix_invert(&userToTile) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texture.Tile());
    cairo_pattern_set_matrix(pattern, &userToTile);
    cairo_pattern_set_extend(pattern, texture.GetWrapMode() == WrapModeClamp ? CAIRO_EXTEND_NONE
                                                                             : CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

bool SetBrushSource(cairo_t* cr, const Brush& brush, const mvpointd& scale, const mvpointd& offset) {
    if (const auto* solid = dynamic_cast<const SolidBrush*>(&brush)) {
        Color color;
        solid->GetColor(&color);
        SetSource(cr, color);
        return true;
    }
    if (const auto* texture = dynamic_cast<const TextureBrush*>(&brush)) {
        return texture->Tile() != nullptr && SetTextureSource(cr, *texture, scale, offset);
    }
    const auto* gradient = dynamic_cast<const LinearGradientBrush*>(&brush);
    if (gradient == nullptr || scale.x == 0 || scale.y == 0 || !std::isfinite(scale.x) ||
        !std::isfinite(scale.y)) {
        return false;
    }
    PointF start;
    PointF end;
    gradient->GetEndPoints(start, end);
    Color colors[2];
    gradient->GetLinearColors(colors);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.X, start.Y, end.X, end.Y);
    const bool gamma = gradient->GetGammaCorrection() != FALSE;
    const int stops = gamma ? GammaStops : 1;
    for (int stop = 0; stop <= stops; ++stop) {
        AddStop(pattern, static_cast<double>(stop) / stops, colors[0], colors[1], gamma);
    }
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    // The pattern lies in drawing space; cairo's user space is the device's
    // pixels (centres at half units).
    cairo_matrix_t toDrawing;
    cairo_matrix_init(&toDrawing, 1 / scale.x, 0, 0, 1 / scale.y, -(offset.x + PixelCentre) / scale.x,
                      -(offset.y + PixelCentre) / scale.y);
    cairo_pattern_set_matrix(pattern, &toDrawing);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

// A new image of the pixels in the box.
cairo_surface_t* CopyOfPart(cairo_surface_t* pixels, double x, double y, double width, double height) {
    cairo_surface_t* part =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(part);
    cairo_set_source_surface(cr, pixels, -x, -y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return part;
}

// A context that records a metafile (mvemfdriver) gets each shape too: the
// path about to be stroked or filled, as cairo has flattened and cut it
// (the points the screen draws, kept between pixels in metafile units),
// in the pen's or brush's colour. What plain metafile records cannot hold
// (partial transparency, gradients, textures, images) goes in as the
// pixels it left.
struct mvflatfigures {
    std::vector<std::vector<POINT>> figures;
    std::vector<bool> closed;
};

constexpr int MetafileUnit = mvemfrecorder::UnitsPerPixel;

LONG MetafileUnits(double user) {
    return static_cast<LONG>(std::lround(std::clamp(user - PixelCentre, -1.0e8, 1.0e8) * MetafileUnit));
}

mvflatfigures FlatFigures(cairo_t* cr) {
    mvflatfigures result;
    cairo_path_t* path = cairo_copy_path_flat(cr);
    for (int i = 0; path->status == CAIRO_STATUS_SUCCESS && i < path->num_data;
         i += path->data[i].header.length) {
        const cairo_path_data_t& element = path->data[i];
        if (element.header.type == CAIRO_PATH_CLOSE_PATH) {
            if (!result.closed.empty()) {
                result.closed.back() = true;
            }
            continue;
        }
        const POINT p{MetafileUnits(path->data[i + 1].point.x), MetafileUnits(path->data[i + 1].point.y)};
        if (element.header.type == CAIRO_PATH_MOVE_TO) {
            result.figures.push_back({p});
            result.closed.push_back(false);
        } else if (!result.figures.empty() &&
                   (result.figures.back().back().x != p.x || result.figures.back().back().y != p.y)) {
            result.figures.back().push_back(p);
        }
    }
    cairo_path_destroy(path);
    return result;
}

// The pen cairo is set to stroke with, in metafile units.
mvemfpen RecordedPen(cairo_t* cr, const Color& color) {
    mvemfpen pen;
    pen.cosmetic = false;
    pen.width =
        static_cast<int>(std::clamp(std::lround(cairo_get_line_width(cr) * MetafileUnit), 1L, 1L << 20));
    pen.color = color.ToCOLORREF();
    switch (cairo_get_line_cap(cr)) {
    case CAIRO_LINE_CAP_ROUND:
        pen.endCap = PS_ENDCAP_ROUND;
        break;
    case CAIRO_LINE_CAP_SQUARE:
        pen.endCap = PS_ENDCAP_SQUARE;
        break;
    default:
        pen.endCap = PS_ENDCAP_FLAT;
        break;
    }
    pen.join = cairo_get_line_join(cr) == CAIRO_LINE_JOIN_ROUND   ? PS_JOIN_ROUND
               : cairo_get_line_join(cr) == CAIRO_LINE_JOIN_BEVEL ? PS_JOIN_BEVEL
                                                                  : PS_JOIN_MITER;
    std::vector<double> dashes(static_cast<size_t>(cairo_get_dash_count(cr)));
    cairo_get_dash(cr, dashes.data(), nullptr);
    for (double dash : dashes) {
        pen.dashes.push_back(
            static_cast<uint32_t>(std::clamp(std::lround(dash * MetafileUnit), 1L, 1L << 20)));
    }
    return pen;
}

void RecordStroke(HDC dc, cairo_t* cr, const Color& color) {
    mvemfdriver* recording = mvemfdriver::Of(dc);
    if (recording != nullptr && color.GetA() == 255) {
        const mvflatfigures flat = FlatFigures(cr);
        recording->StrokeFigures(*mvdc::Find(dc), flat.figures, flat.closed, RecordedPen(cr, color));
    }
}

// Whether a fill in the brush goes into a metafile as figures: an opaque solid brush.
bool IsRecordedAsFigures(const Brush& brush, COLORREF& color) {
    const auto* solid = dynamic_cast<const SolidBrush*>(&brush);
    Color solidColor;
    if (solid == nullptr || solid->GetColor(&solidColor) != Ok || solidColor.GetA() != 255) {
        return false;
    }
    color = solidColor.ToCOLORREF();
    return true;
}

void RecordPixels(HDC dc, const RECT& area) {
    if (mvemfdriver* recording = mvemfdriver::Of(dc)) {
        recording->RecordPixels(*mvdc::Find(dc), area);
    }
}

// How far a chord may stray from an arc or a curve, in device pixels.
constexpr double ArcTolerance = 0.1;
constexpr int MaxArcChords = 10000;
constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

} // namespace

// Construction

Graphics::Graphics(HDC dc) : dc_(dc) {
    POINT windowOrigin{};
    POINT viewportOrigin{};
    SIZE windowExtent{};
    SIZE viewportExtent{};
    if (!GetWindowOrgEx(dc, &windowOrigin) || !GetViewportOrgEx(dc, &viewportOrigin) ||
        !GetWindowExtEx(dc, &windowExtent) || !GetViewportExtEx(dc, &viewportExtent) ||
        windowExtent.cx == 0 || windowExtent.cy == 0) {
        dc_ = nullptr;
        lastStatus_ = InvalidParameter;
        return;
    }
    windowOriginX_ = windowOrigin.x;
    windowOriginY_ = windowOrigin.y;
    viewportOriginX_ = viewportOrigin.x;
    viewportOriginY_ = viewportOrigin.y;
    scaleX_ = static_cast<double>(viewportExtent.cx) / windowExtent.cx;
    scaleY_ = static_cast<double>(viewportExtent.cy) / windowExtent.cy;
    // A print preview draws the printer's dots onto the screen's pixels.
    if (const mvdc* context = mvdc::Find(dc); context != nullptr && !context->deviceMap.IsIdentity()) {
        const mvdevicemap& map = context->deviceMap;
        scaleX_ *= map.scaleX;
        scaleY_ *= map.scaleY;
        viewportOriginX_ = viewportOrigin.x * map.scaleX + map.originX;
        viewportOriginY_ = viewportOrigin.y * map.scaleY + map.originY;
    }
    dpiX_ = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
    dpiY_ = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
    printer_ = GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER;
}

Graphics::Graphics(Image* image) {
    if (image == nullptr || image->Pixels() == nullptr) {
        lastStatus_ = InvalidParameter;
        return;
    }
    image_ = image;
}

// Settings

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8) {
        return SetStatus(InvalidParameter);
    }
    smoothingMode_ = mode;
    return Ok;
}

Status Graphics::SetPageUnit(Unit unit) {
    if (unit <= UnitWorld || unit > UnitMillimeter) {
        return SetStatus(InvalidParameter);
    }
    pageUnit_ = unit;
    return Ok;
}

Status Graphics::SetPageScale(REAL scale) {
    if (!(scale > 0) || !std::isfinite(scale)) {
        return SetStatus(InvalidParameter);
    }
    pageScale_ = scale;
    return Ok;
}

Status Graphics::GetLastStatus() const {
    const Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

// Drawing

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
    return Stroke(pen, {{double(x1), double(y1)}, {double(x2), double(y2)}}, false);
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
    return Stroke(pen, {{x1, y1}, {x2, y2}}, false);
}

Status Graphics::DrawLine(const Pen* pen, const Point& from, const Point& to) {
    return DrawLine(pen, from.X, from.Y, to.X, to.Y);
}

Status Graphics::DrawLine(const Pen* pen, const PointF& from, const PointF& to) {
    return DrawLine(pen, from.X, from.Y, to.X, to.Y);
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count) {
    return points == nullptr || count < 2 ? SetStatus(InvalidParameter)
                                          : Stroke(pen, ToDoubles(points, count), false);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count) {
    return points == nullptr || count < 2 ? SetStatus(InvalidParameter)
                                          : Stroke(pen, ToDoubles(points, count), false);
}

Status Graphics::DrawCurve(const Pen* pen, const Point* points, INT count, REAL tension) {
    return points == nullptr || count < 2 ? SetStatus(InvalidParameter)
                                          : StrokeCurve(pen, ToDoubles(points, count), tension);
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension) {
    return points == nullptr || count < 2 ? SetStatus(InvalidParameter)
                                          : StrokeCurve(pen, ToDoubles(points, count), tension);
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count) {
    return points == nullptr || count < 2 ? SetStatus(InvalidParameter)
                                          : Stroke(pen, ToDoubles(points, count), true);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count) {
    return points == nullptr || count < 2 ? SetStatus(InvalidParameter)
                                          : Stroke(pen, ToDoubles(points, count), true);
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode) {
    return points == nullptr || count <= 0 ? SetStatus(InvalidParameter)
                                           : Fill(brush, ToDoubles(points, count), mode);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode) {
    return points == nullptr || count <= 0 ? SetStatus(InvalidParameter)
                                           : Fill(brush, ToDoubles(points, count), mode);
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
    return Stroke(pen, RectanglePoints(x, y, width, height), true);
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
    return Stroke(pen, RectanglePoints(x, y, width, height), true);
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
    return Fill(brush, RectanglePoints(x, y, width, height), FillModeAlternate);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
    return Fill(brush, RectanglePoints(x, y, width, height), FillModeAlternate);
}

Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height) {
    return Stroke(pen, Ellipse(x, y, width, height).RingOutline(), outlinekind::Curve);
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
    return Stroke(pen, Ellipse(x, y, width, height).RingOutline(), outlinekind::Curve);
}

Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) {
    return Fill(brush, Ellipse(x, y, width, height).Outline(), FillModeAlternate);
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
    return Fill(brush, Ellipse(x, y, width, height).Outline(), FillModeAlternate);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    if (path == nullptr) {
        return SetStatus(InvalidParameter);
    }
    // The ellipses and point lists must outlive the outlines made over them.
    std::vector<DeviceEllipse> ellipses;
    std::vector<std::vector<mvpointd>> polygons;
    ellipses.reserve(path->GetFigures().size());
    polygons.reserve(path->GetFigures().size());
    std::vector<DeviceOutline> outlines;
    for (const GraphicsPath::Figure& figure : path->GetFigures()) {
        if (figure.ellipse) {
            ellipses.push_back(Ellipse(figure.box.X, figure.box.Y, figure.box.Width, figure.box.Height));
            outlines.push_back(ellipses.back().Outline());
            continue;
        }
        std::vector<mvpointd> corners;
        for (const PointF& p : figure.points) {
            corners.push_back({p.X, p.Y});
        }
        polygons.emplace_back();
        if (figure.beziers) {
            FlattenBeziers(corners, FlatnessDefault, polygons.back());
        } else {
            polygons.back() = std::move(corners);
        }
        outlines.push_back(Logical(polygons.back()));
    }
    return Fill(brush, outlines, path->GetFillMode());
}

Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                         REAL sweepAngle) {
    if (!std::isfinite(startAngle) || !std::isfinite(sweepAngle)) {
        return SetStatus(InvalidParameter);
    }
    if (std::fabs(sweepAngle) >= 360.0f) {
        return DrawEllipse(pen, x, y, width, height);
    }
    const double rx = std::fabs(width) / 2.0;
    const double ry = std::fabs(height) / 2.0;
    const double cx = x + width / 2.0;
    const double cy = y + height / 2.0;
    // Chords short enough for the arc's size on the device.
    const double deviceRadius =
        std::max(rx * std::fabs(scaleX_) * PageFactor(dpiX_), ry * std::fabs(scaleY_) * PageFactor(dpiY_));
    const double chordAngle = deviceRadius > ArcTolerance ? 2.0 * std::acos(1.0 - ArcTolerance / deviceRadius)
                                                          : 3.14159265358979323846;
    const double sweep = sweepAngle * DegreesToRadians;
    const int chords =
        std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / chordAngle)), 1, MaxArcChords);
    std::vector<mvpointd> points;
    points.reserve(static_cast<size_t>(chords) + 1);
    for (int i = 0; i <= chords; ++i) {
        // The point of the ellipse in the direction of the angle.
        const double angle = startAngle * DegreesToRadians + sweep * i / chords;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const double denominator = std::hypot(ry * c, rx * s);
        const double r = denominator > 0 ? rx * ry / denominator : 0.0;
        points.push_back({cx + r * c, cy + r * s});
    }
    return Stroke(pen, points, false);
}

Status Graphics::DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                         REAL sweepAngle) {
    return DrawArc(pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                   static_cast<REAL>(height), startAngle, sweepAngle);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
    return DrawImage(image, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                     static_cast<REAL>(height));
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height) {
    if (image == nullptr) {
        return SetStatus(InvalidParameter);
    }
    return DrawImage(image, RectF(x, y, width, height), 0.0f, 0.0f, static_cast<REAL>(image->GetWidth()),
                     static_cast<REAL>(image->GetHeight()), UnitPixel, nullptr);
}

Status Graphics::DrawImage(Image* image, const Rect& destination, INT srcx, INT srcy, INT srcwidth,
                           INT srcheight, Unit srcUnit, const ImageAttributes* attributes) {
    return DrawImage(image,
                     RectF(static_cast<REAL>(destination.X), static_cast<REAL>(destination.Y),
                           static_cast<REAL>(destination.Width), static_cast<REAL>(destination.Height)),
                     static_cast<REAL>(srcx), static_cast<REAL>(srcy), static_cast<REAL>(srcwidth),
                     static_cast<REAL>(srcheight), srcUnit, attributes);
}

// The source is mapped onto the destination's device box: a raster's own
// pixels, or a metafile played at that size over the part that shows.
Status Graphics::DrawImage(Image* image, const RectF& destination, REAL srcx, REAL srcy, REAL srcwidth,
                           REAL srcheight, Unit srcUnit, const ImageAttributes* attributes) {
    if (image == nullptr || image->GetType() == ImageTypeUnknown || srcUnit != UnitPixel || !(srcwidth > 0) ||
        !(srcheight > 0) || !HasTarget()) {
        return SetStatus(InvalidParameter);
    }
    const mvpointd from = ToDevice(destination.X, destination.Y);
    const mvpointd to = ToDevice(destination.X + destination.Width, destination.Y + destination.Height);
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y) ||
        !std::isfinite(srcx) || !std::isfinite(srcy)) {
        return SetStatus(ValueOverflow);
    }
    mvgraphicstarget target(dc_, image_);
    cairo_t* cr = target.Cairo();
    mvextent box;
    box.Add(from);
    box.Add(to);
    const RECT covered = box.Pixels(1);
    RECT shown{};
    if (cr == nullptr || box.right - box.left < 1e-9 || box.bottom - box.top < 1e-9 ||
        !IntersectRect(&shown, &covered, &target.ClipBounds())) {
        return Ok;
    }
    // Source pixels per device pixel, and where source (0, 0) lies.
    const double perX = srcwidth / (to.x - from.x);
    const double perY = srcheight / (to.y - from.y);
    cairo_surface_t* source = nullptr;
    cairo_matrix_t userToSource;
    if (const std::shared_ptr<const mvmetafile>& metafile = image->GetMetafileData()) {
        const int width = shown.right - shown.left;
        const int height = shown.bottom - shown.top;
        source = metafile->Render(from.x - srcx / perX - shown.left, from.y - srcy / perY - shown.top,
                                  metafile->Width() / perX, metafile->Height() / perY, width, height);
        cairo_matrix_init_translate(&userToSource, -shown.left - PixelCentre, -shown.top - PixelCentre);
    } else {
        // The part alone is sampled, so that smoothing at its edges takes
        // nothing from the pixels around it.
        cairo_surface_t* pixels = image->Pixels();
        const double left = std::max(0.0, std::floor(static_cast<double>(srcx)));
        const double top = std::max(0.0, std::floor(static_cast<double>(srcy)));
        const double right = std::min<double>(std::ceil(srcx + srcwidth), image->GetWidth());
        const double bottom = std::min<double>(std::ceil(srcy + srcheight), image->GetHeight());
        const bool whole =
            left == 0 && top == 0 && right == image->GetWidth() && bottom == image->GetHeight();
        const bool part = !whole && right > left && bottom > top;
        const double partX = part ? left : 0;
        const double partY = part ? top : 0;
        source = part ? CopyOfPart(pixels, partX, partY, right - left, bottom - top)
                      : cairo_surface_reference(pixels);
        cairo_matrix_init(&userToSource, perX, 0, 0, perY, srcx - partX - (from.x + PixelCentre) * perX,
                          srcy - partY - (from.y + PixelCentre) * perY);
    }
    if (source == nullptr) {
        return SetStatus(OutOfMemory);
    }
    if (const ColorMatrix* matrix = attributes != nullptr ? attributes->GetColorMatrix() : nullptr;
        matrix != nullptr && !mvIsIdentityColorMatrix(*matrix)) {
        cairo_surface_t* adjusted = mvApplyColorMatrix(source, *matrix);
        cairo_surface_destroy(source);
        source = adjusted;
        if (source == nullptr) {
            return SetStatus(OutOfMemory);
        }
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
    cairo_pattern_set_matrix(pattern, &userToSource);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(source);
    cairo_new_path(cr);
    cairo_rectangle(cr, box.left + PixelCentre, box.top + PixelCentre, box.right - box.left,
                    box.bottom - box.top);
    cairo_set_antialias(cr, IsSmooth(smoothingMode_) ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_fill(cr);
    target.Changed(shown);
    RecordPixels(dc_, shown);
    return Ok;
}

// Helpers

double Graphics::PageFactor(int dpi) const {
    switch (pageUnit_) {
    case UnitDisplay:
        return printer_ ? dpi / 100.0 * pageScale_ : pageScale_;
    case UnitPoint:
        return dpi / 72.0 * pageScale_;
    case UnitInch:
        return dpi * static_cast<double>(pageScale_);
    case UnitDocument:
        return dpi / 300.0 * pageScale_;
    case UnitMillimeter:
        return dpi / 25.4 * pageScale_;
    default:
        return pageScale_;
    }
}

mvpointd Graphics::ToDevice(double x, double y) const {
    return ToDevice(x, y, PageFactor(dpiX_), PageFactor(dpiY_));
}

mvpointd Graphics::ToDevice(double x, double y, double factorX, double factorY) const {
    return {(x * factorX - windowOriginX_) * scaleX_ + viewportOriginX_,
            (y * factorY - windowOriginY_) * scaleY_ + viewportOriginY_};
}

double Graphics::DevicePenWidth(const Pen& pen) const {
    const double width = std::fabs(pen.GetWidth()) *
                         (PageFactor(dpiX_) * std::fabs(scaleX_) + PageFactor(dpiY_) * std::fabs(scaleY_)) /
                         2;
    // A pen from a stored page may be of any width: one wider than any
    // surface covers it all the same, and keeps the reach sums finite and
    // within the whole-pixel range.
    if (!(width >= 1.0)) {
        return 1.0;
    }
    return std::min(width, MaxDevicePenWidth);
}

Status Graphics::Stroke(const Pen* pen, const std::vector<mvpointd>& points, bool closed) {
    return Stroke(pen, Logical(points), closed ? outlinekind::Closed : outlinekind::Open);
}

Status Graphics::Stroke(const Pen* pen, const DeviceOutline& outline, outlinekind kind) {
    if (pen == nullptr) {
        return SetStatus(InvalidParameter);
    }
    if (!HasTarget()) {
        return SetStatus(InvalidParameter);
    }
    mvgraphicstarget target(dc_, image_);
    const double width = DevicePenWidth(*pen);
    const RECT safe = Inflate(target.ClipBounds(), ClipMargin + static_cast<int>(std::ceil(width)));
    std::vector<mvpointd>& device = device_;
    if (!MakeOutline(outline, safe)) {
        return SetStatus(ValueOverflow);
    }
    cairo_t* cr = target.Cairo();
    if (cr == nullptr || device.empty()) {
        return Ok;
    }
    if (kind == outlinekind::Open && pen->GetDashStyle() == DashStyleSolid) {
        mvThinStraightRuns(device);
        if (width >= ThinnedWidth) {
            mvSimplifyLine(device, StrokeTolerance);
        }
    }
    const bool closed = kind == outlinekind::Closed || kind == outlinekind::Curve;
    const mvextent kept = AddOutline(cr, device, closed, safe);
    if (kept.Empty()) {
        return Ok;
    }
    // What the pen can reach; nothing to stroke when that misses the clip.
    // A curve's round joins reach no further than half the pen's width,
    // whereas a mitre reaches out to its limit; mitring the chords of a
    // thin ellipse would grow spikes at its ends that the curve does not have.
    const bool curve = kind == outlinekind::Curve || kind == outlinekind::OpenCurve;
    const RECT reached = kept.Pixels(width * (curve ? 1 : MiterLimit) / 2 + 1);
    RECT shown{};
    if (!IntersectRect(&shown, &reached, &target.ClipBounds())) {
        return Ok;
    }
    cairo_set_antialias(cr, IsSmooth(smoothingMode_) ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, curve ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, MiterLimit);
    ApplyDashes(cr, *pen, width);
    Color color;
    pen->GetColor(&color);
    SetSource(cr, color);
    RecordStroke(dc_, cr, color);
    cairo_stroke(cr);
    target.Changed(reached);
    if (color.GetA() != 255) {
        RecordPixels(dc_, reached);
    }
    return Ok;
}

// The spline is made on the device, where the tolerance of its chords is
// known (an affine map keeps a Bézier one).
Status Graphics::StrokeCurve(const Pen* pen, const std::vector<mvpointd>& points, REAL tension) {
    if (!std::isfinite(tension)) {
        return SetStatus(InvalidParameter);
    }
    const DeviceOutline outline = [this, &points, tension](const RECT&, std::vector<mvpointd>& device) {
        std::vector<mvpointd> corners;
        Logical(points)({}, corners);
        if (!AllFinite(corners)) {
            device = std::move(corners);
            return;
        }
        FlattenBeziers(CardinalSplineBeziers(corners, tension), ArcTolerance, device);
    };
    return Stroke(pen, outline, outlinekind::OpenCurve);
}

Status Graphics::Fill(const Brush* brush, const std::vector<mvpointd>& points, FillMode mode) {
    return Fill(brush, Logical(points), mode);
}

Status Graphics::Fill(const Brush* brush, const DeviceOutline& outline, FillMode mode) {
    return Fill(brush, std::vector<DeviceOutline>{outline}, mode);
}

Status Graphics::Fill(const Brush* brush, const std::vector<DeviceOutline>& outlines, FillMode mode) {
    const auto* texture = dynamic_cast<const TextureBrush*>(brush);
    const bool known = dynamic_cast<const SolidBrush*>(brush) != nullptr ||
                       dynamic_cast<const LinearGradientBrush*>(brush) != nullptr ||
                       (texture != nullptr && texture->Tile() != nullptr);
    if (!known || !HasTarget() || (mode != FillModeAlternate && mode != FillModeWinding)) {
        return SetStatus(InvalidParameter);
    }
    mvgraphicstarget target(dc_, image_);
    const RECT safe = Inflate(target.ClipBounds(), ClipMargin);
    std::vector<std::vector<mvpointd>> figures;
    for (const DeviceOutline& outline : outlines) {
        if (!MakeOutline(outline, safe)) {
            return SetStatus(ValueOverflow);
        }
        if (device_.size() >= 3) {
            std::vector<mvpointd> clipped = mvClipPolygon(device_, safe);
            if (clipped.size() >= 3) {
                figures.push_back(std::move(clipped));
            }
        }
    }
    cairo_t* cr = target.Cairo();
    if (cr == nullptr || figures.empty()) {
        return Ok;
    }
    cairo_new_path(cr);
    mvextent extent;
    for (const std::vector<mvpointd>& figure : figures) {
        MoveTo(cr, figure.front());
        std::for_each(figure.begin() + 1, figure.end(), [&](const mvpointd& p) { LineTo(cr, p); });
        cairo_close_path(cr);
        for (const mvpointd& p : figure) {
            extent.Add(p);
        }
    }
    cairo_set_fill_rule(cr, mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_antialias(cr, IsSmooth(smoothingMode_) ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    const mvpointd origin = ToDevice(0, 0);
    const mvpointd unit = ToDevice(1, 1);
    if (!SetBrushSource(cr, *brush, {unit.x - origin.x, unit.y - origin.y}, origin)) {
        cairo_new_path(cr);
        return SetStatus(InvalidParameter);
    }
    COLORREF solid = 0;
    const bool figuresRecorded = IsRecordedAsFigures(*brush, solid);
    if (mvemfdriver* recording = mvemfdriver::Of(dc_); recording != nullptr && figuresRecorded) {
        recording->FillFigures(*mvdc::Find(dc_), FlatFigures(cr).figures, {BS_SOLID, solid, 0},
                               mode == FillModeWinding ? WINDING : ALTERNATE);
    }
    cairo_fill(cr);
    target.Changed(extent.Pixels(1));
    if (!figuresRecorded) {
        RecordPixels(dc_, extent.Pixels(1));
    }
    return Ok;
}

// Puts the outline's device points in device_; false when one is not finite.
bool Graphics::MakeOutline(const DeviceOutline& outline, const RECT& safe) {
    device_.clear();
    outline(safe, device_);
    return AllFinite(device_);
}

Graphics::DeviceOutline Graphics::Logical(const std::vector<mvpointd>& points) const {
    return [this, &points](const RECT&, std::vector<mvpointd>& device) {
        // ToDevice with the page factors taken once for all the points.
        const double factorX = PageFactor(dpiX_);
        const double factorY = PageFactor(dpiY_);
        device.reserve(points.size());
        for (const mvpointd& p : points) {
            device.push_back(ToDevice(p.x, p.y, factorX, factorY));
        }
    };
}

Graphics::DeviceEllipse Graphics::Ellipse(double x, double y, double width, double height) const {
    const mvpointd centre = ToDevice(x + width / 2, y + height / 2);
    return {centre.x, centre.y, std::fabs(width) / 2 * std::fabs(scaleX_) * PageFactor(dpiX_),
            std::fabs(height) / 2 * std::fabs(scaleY_) * PageFactor(dpiY_)};
}

// Chords close enough to the curve at the size the ellipse has on the device.
Graphics::DeviceOutline Graphics::DeviceEllipse::Outline() const {
    return [this](const RECT& kept, std::vector<mvpointd>& device) {
        if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry)) {
            device.push_back({cx + rx, cy + ry});
            return;
        }
        mvEllipsePolygon(cx - rx, cy - ry, cx + rx, cy + ry, kept, device);
    };
}

Graphics::DeviceOutline Graphics::DeviceEllipse::RingOutline() const {
    return [this](const RECT& kept, std::vector<mvpointd>& device) {
        if (!mvEllipseEncloses(cx - rx, cy - ry, cx + rx, cy + ry, kept)) {
            Outline()(kept, device);
        }
    };
}

Status Graphics::SetStatus(Status status) const {
    if (status != Ok) {
        lastStatus_ = status;
    }
    return status;
}

} // namespace Gdiplus
