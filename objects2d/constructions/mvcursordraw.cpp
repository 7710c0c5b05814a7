// Drawing a point: the visibility test and the clip, the six marker shapes,
// the small cross of a plain free point, the selection rings, the polar
// angle indicator of the page's current point, and the hit test. Every
// derived point draws through this code.
//
// Sizes: a marker of size p points (held to 1000) is
// s = int(p * 0.3514598 * 100) logical units across, h = s / 2; px and py
// are the logical units of one device pixel (y points up). Smooth drawing
// (mode 2) goes through GDI+; the other modes through GDI, the exclusive-or
// mode (1) with R2_NOTXORPEN so that a second drawing erases the first.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/mvangles.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

enum markershape : int32_t {
    MARKER_SQUARE = 0,
    MARKER_CIRCLE = 1,
    MARKER_TRIANGLE = 2,
    MARKER_DIAMOND = 3,
    MARKER_CROSS = 4,
    MARKER_PLUS = 5,
};
constexpr double MillimetresPerPoint = 0.3514598;
// A marker's size in points is held to ten times the largest the point's
// dialog offers: a damaged page's size stays a marker a page can draw and
// hit, never beyond the int range.
constexpr double LargestMarkerPoints = 1000.0;

// A marker's size in the page's units (0.01 mm); none for a size that is
// no positive number.
int MarkerSize(double points) {
    if (!(points > 0)) {
        return 0;
    }
    return static_cast<int>(std::min(points, LargestMarkerPoints) * MillimetresPerPoint * 100.0);
}
// Device pixels: the clip beyond the plot, the cross's arms, the rings.
constexpr int ClipMarginPixels = 6;
constexpr int CrossArmPixels = 3;
constexpr int InnerRingPixels = 2;
constexpr int OuterRingPixels = 3;
constexpr int ActiveOuterRingPixels = 4;
// The polar indicator: its colour and the radius of its arc (5 mm).
const TColor IndicatorColour(153, 0, 153);
constexpr int IndicatorRadius = 500;
constexpr double Pi = mvangles::Pi;
constexpr double TurnDegrees = 360.0;
// The diamond and the smooth cross are the square and the plus turned by this.
constexpr double TurnedRadians = 3.14159265358979323846 / 4.0;
// Corners of a circle ring drawn by GDI.
constexpr int RingCircleCorners = 32;

// A marker being drawn: its shape, centre (on a device pixel) and sizes.
struct mvmarker {
    int32_t shape;
    TPoint at;
    int size;
    int half;
    int px;
    int py;
};

// One figure of a marker, grown by some device pixels: an ellipse in its
// box, or a polygon.
struct mvfigure {
    bool ellipse = false;
    Gdiplus::RectF box;
    std::vector<Gdiplus::PointF> corners;
};

Gdiplus::RectF GrownBox(const mvmarker& m, int g) {
    const auto left = static_cast<Gdiplus::REAL>(m.at.x - m.half - g * m.px);
    const auto bottom = static_cast<Gdiplus::REAL>(m.at.y - m.half - g * m.py);
    return Gdiplus::RectF(left, bottom, static_cast<Gdiplus::REAL>(m.size + m.px + 2 * g * m.px),
                          static_cast<Gdiplus::REAL>(m.size + m.py + 2 * g * m.py));
}

std::vector<Gdiplus::PointF> BoxCorners(const Gdiplus::RectF& box) {
    return {{box.X, box.Y},
            {box.X + box.Width, box.Y},
            {box.X + box.Width, box.Y + box.Height},
            {box.X, box.Y + box.Height}};
}

// The triangle grown by its ring sizes: the apex rises faster than the
// base widens, and the right corner a pixel further than the left.
std::vector<Gdiplus::PointF> Triangle(const mvmarker& m, int g) {
    const int apex = g == 0 ? 1 : g == InnerRingPixels ? 4 : g == OuterRingPixels ? 6 : 7;
    const int leftGrowth = g == 0 ? 0 : g + 1;
    const int rightGrowth = g == 0 ? 1 : g + 2;
    const auto point = [](int x, int y) {
        return Gdiplus::PointF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y));
    };
    return {point(m.at.x - m.half - leftGrowth * m.px, m.at.y - m.half - g * m.py),
            point(m.at.x, m.at.y + m.half + apex * m.py),
            point(m.at.x + m.half + rightGrowth * m.px, m.at.y - m.half - g * m.py)};
}

// The twelve corners of the plus (arms of half-width s/8 and half-length
// s/2, right and upper edges a pixel further out), grown by g pixels.
std::vector<Gdiplus::PointF> Plus(const mvmarker& m, int g) {
    const int a = m.size / 8;
    const int l = m.size / 2;
    const auto x = [&](int offset, int pixels) {
        return static_cast<Gdiplus::REAL>(m.at.x + offset + pixels * m.px);
    };
    const auto y = [&](int offset, int pixels) {
        return static_cast<Gdiplus::REAL>(m.at.y + offset + pixels * m.py);
    };
    const Gdiplus::REAL left = x(-l, -g);
    const Gdiplus::REAL right = x(l, 1 + g);
    const Gdiplus::REAL top = y(l, 1 + g);
    const Gdiplus::REAL bottom = y(-l, -g);
    const Gdiplus::REAL armLeft = x(-a, -g);
    const Gdiplus::REAL armRight = x(a, 1 + g);
    const Gdiplus::REAL armTop = y(a, 1 + g);
    const Gdiplus::REAL armBottom = y(-a, -g);
    return {{armLeft, top},       {armRight, top},       {armRight, armTop}, {right, armTop},
            {right, armBottom},   {armRight, armBottom}, {armRight, bottom}, {armLeft, bottom},
            {armLeft, armBottom}, {left, armBottom},     {left, armTop},     {armLeft, armTop}};
}

// GDI's diamond: the corners on the axes through the centre.
std::vector<Gdiplus::PointF> AxisDiamond(const mvmarker& m, int g) {
    const auto point = [](int x, int y) {
        return Gdiplus::PointF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y));
    };
    const int reachX = m.half + (1 + g) * m.px;
    const int reachY = m.half + (1 + g) * m.py;
    return {point(m.at.x - reachX, m.at.y), point(m.at.x, m.at.y + reachY), point(m.at.x + reachX, m.at.y),
            point(m.at.x, m.at.y - reachY)};
}

// Turned about the marker's centre.
std::vector<Gdiplus::PointF> Turned(std::vector<Gdiplus::PointF> corners, const TPoint& centre) {
    const double c = std::cos(TurnedRadians);
    const double s = std::sin(TurnedRadians);
    for (Gdiplus::PointF& p : corners) {
        const double dx = p.X - centre.x;
        const double dy = p.Y - centre.y;
        p = Gdiplus::PointF(static_cast<Gdiplus::REAL>(centre.x + dx * c - dy * s),
                            static_cast<Gdiplus::REAL>(centre.y + dx * s + dy * c));
    }
    return corners;
}

// The marker grown by g device pixels: smooth drawing turns the diamond and
// the cross; plain drawing puts the diamond's corners on the axes and
// draws the cross as the plus. Shapes beyond the plus have no figure.
bool MarkerFigure(const mvmarker& m, int g, bool smooth, mvfigure& figure) {
    switch (m.shape) {
    case MARKER_SQUARE:
        figure.corners = BoxCorners(GrownBox(m, g));
        return true;
    case MARKER_CIRCLE:
        figure.ellipse = true;
        figure.box = GrownBox(m, g);
        return true;
    case MARKER_TRIANGLE:
        figure.corners = Triangle(m, g);
        return true;
    case MARKER_DIAMOND:
        figure.corners = smooth ? Turned(BoxCorners(GrownBox(m, g)), m.at) : AxisDiamond(m, g);
        return true;
    case MARKER_CROSS:
        figure.corners = smooth ? Turned(Plus(m, g), m.at) : Plus(m, g);
        return true;
    case MARKER_PLUS:
        figure.corners = Plus(m, g);
        return true;
    default:
        return false;
    }
}

// A figure's corners for GDI; an ellipse as a polygon of its box.
std::vector<TPoint> PlainCorners(const mvfigure& figure) {
    std::vector<TPoint> corners;
    if (figure.ellipse) {
        const double cx = figure.box.X + figure.box.Width / 2.0;
        const double cy = figure.box.Y + figure.box.Height / 2.0;
        for (int i = 0; i < RingCircleCorners; ++i) {
            const double angle = 2.0 * Pi * i / RingCircleCorners;
            corners.emplace_back(
                static_cast<int>(std::lround(cx + figure.box.Width / 2.0 * std::cos(angle))),
                static_cast<int>(std::lround(cy + figure.box.Height / 2.0 * std::sin(angle))));
        }
        return corners;
    }
    for (const Gdiplus::PointF& p : figure.corners) {
        corners.emplace_back(static_cast<int>(std::lround(p.X)), static_cast<int>(std::lround(p.Y)));
    }
    return corners;
}

TRect PlainBox(const Gdiplus::RectF& box) {
    return TRect(static_cast<int>(box.X), static_cast<int>(box.Y + box.Height),
                 static_cast<int>(box.X + box.Width), static_cast<int>(box.Y));
}

Gdiplus::Color Opaque(const TColor& colour) {
    return Gdiplus::Color(colour.Red(), colour.Green(), colour.Blue());
}

void AddFigure(Gdiplus::GraphicsPath& path, const mvfigure& figure) {
    if (figure.ellipse) {
        path.AddEllipse(figure.box.X, figure.box.Y, figure.box.Width, figure.box.Height);
    } else {
        path.AddPolygon(figure.corners.data(), static_cast<INT>(figure.corners.size()));
    }
}

// The outer growth of the ring: one pixel wide, two for the current point.
int OuterGrowth(bool active) {
    return active ? ActiveOuterRingPixels : OuterRingPixels;
}

// Sets R2_NOTXORPEN while it lives, in the exclusive-or mode.
class mvxorscope {
public:
    mvxorscope(TDC& dc, bool xorMode)
        : dc_(dc), xor_(xorMode), previous_(xorMode ? dc.SetROP2(R2_NOTXORPEN) : 0) {}
    ~mvxorscope() {
        if (xor_) {
            dc_.SetROP2(previous_);
        }
    }
    mvxorscope(const mvxorscope&) = delete;
    mvxorscope& operator=(const mvxorscope&) = delete;

private:
    TDC& dc_;
    bool xor_;
    int previous_;
};

} // namespace

// Drawing

void mvcursor::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || shown_ == 0 || dc == nullptr || dc->GetHDC() == nullptr ||
        !IsVisible(x_.GetValue(), y_.GetValue())) {
        return;
    }
    TRegion saved;
    dc->GetClipRgn(saved);
    const int px = grid_->GetXPixel();
    const int py = grid_->GetYPixel();
    TRect clip = grid_->GetPlotRect().Normalized();
    clip = TRect(clip.left - ClipMarginPixels * px, clip.top - ClipMarginPixels * py,
                 clip.right + ClipMarginPixels * px, clip.bottom + ClipMarginPixels * py);
    TPoint corners[2] = {clip.TopLeft(), clip.BottomRight()};
    dc->LPtoDP(corners, 2);
    dc->SelectClipRgn(TRegion(TRect(corners[0], corners[1]).Normalized()));
    DrawMarker(*dc, LogicalPosition());
    dc->SelectClipRgn(saved);
}

void mvcursor::DrawMarker(TDC& dc, const TPoint& at) {
    if (grid_ == nullptr) {
        return;
    }
    TPoint onPixel = at;
    dc.LPtoDP(&onPixel);
    dc.DPtoLP(&onPixel);
    if ((state_ & STATE_MARKER) != 0) {
        const int size = MarkerSize(drawOptions_.pointSize);
        if (drawOptions_.drawingMode == DrawingModeSmooth) {
            DrawMarkerSmooth(dc, onPixel, size, size / 2);
        } else {
            DrawMarkerPlain(dc, onPixel, size, size / 2);
        }
        if (selected_ != 0 && (displayFlags_ & DISPLAY_ACTIVE) != 0 && IsPolarGrid()) {
            DrawPolarIndicator(dc, onPixel);
        }
    } else if ((state_ & STATE_FREE) != 0) {
        DrawCross(dc, onPixel);
    }
}

// Rings in the line colour: two grown copies filled as one in the
// alternate mode, a ring one pixel wide (two for the current point).
void mvcursor::DrawMarkerSmooth(TDC& dc, const TPoint& at, int size, int half) {
    const mvmarker marker{drawOptions_.pointType, at, size, half, grid_->GetXPixel(), grid_->GetYPixel()};
    mvfigure figure;
    if (!MarkerFigure(marker, 0, true, figure)) {
        return;
    }
    Gdiplus::Graphics graphics(dc.GetHDC());
    ScaleForPrinterDC(graphics, dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    if ((state_ & STATE_FREE) != 0) {
        const TColor fill = drawOptions_.fillColour1;
        const auto alpha = static_cast<BYTE>(
            drawOptions_.transparent ? static_cast<int>(255.0 - drawOptions_.transparency / 100.0 * 255.0)
                                     : 255);
        const Gdiplus::SolidBrush brush(Gdiplus::Color(alpha, fill.Red(), fill.Green(), fill.Blue()));
        if (figure.ellipse) {
            graphics.FillEllipse(&brush, figure.box.X, figure.box.Y, figure.box.Width, figure.box.Height);
        } else {
            graphics.FillPolygon(&brush, figure.corners.data(), static_cast<INT>(figure.corners.size()));
        }
    }
    const Gdiplus::Pen pen(Opaque(drawOptions_.lineColour), 1.0f);
    if (figure.ellipse) {
        graphics.DrawEllipse(&pen, figure.box.X, figure.box.Y, figure.box.Width, figure.box.Height);
    } else {
        graphics.DrawPolygon(&pen, figure.corners.data(), static_cast<INT>(figure.corners.size()));
    }
    if (selected_ == 0) {
        return;
    }
    Gdiplus::GraphicsPath ring(Gdiplus::FillModeAlternate);
    mvfigure inner;
    mvfigure outer;
    MarkerFigure(marker, InnerRingPixels, true, inner);
    MarkerFigure(marker, OuterGrowth((displayFlags_ & DISPLAY_ACTIVE) != 0), true, outer);
    AddFigure(ring, inner);
    AddFigure(ring, outer);
    const Gdiplus::SolidBrush ringBrush(Opaque(drawOptions_.lineColour));
    graphics.FillPath(&ringBrush, &ring);
}

void mvcursor::DrawMarkerPlain(TDC& dc, const TPoint& at, int size, int half) {
    const mvmarker marker{drawOptions_.pointType, at, size, half, grid_->GetXPixel(), grid_->GetYPixel()};
    mvfigure figure;
    if (!MarkerFigure(marker, 0, false, figure)) {
        return;
    }
    const mvxorscope exclusive(dc, drawOptions_.drawingMode == DrawingModeXor);
    const TPen pen(drawOptions_.lineColour, 1);
    const TBrush fill(drawOptions_.fillColour1);
    dc.SelectObject(pen);
    if ((state_ & STATE_FREE) != 0) {
        dc.SelectObject(fill);
    } else {
        dc.SelectStockObject(HOLLOW_BRUSH);
    }
    const bool active = (displayFlags_ & DISPLAY_ACTIVE) != 0;
    if (marker.shape == MARKER_SQUARE) {
        dc.Rectangle(PlainBox(GrownBox(marker, 0)));
    } else if (marker.shape == MARKER_CIRCLE) {
        dc.Ellipse(PlainBox(GrownBox(marker, 0)));
    } else {
        const std::vector<TPoint> corners = PlainCorners(figure);
        dc.Polygon(corners.data(), static_cast<int>(corners.size()));
    }
    if (selected_ != 0 && marker.shape == MARKER_SQUARE) {
        dc.SelectStockObject(HOLLOW_BRUSH);
        dc.Rectangle(PlainBox(GrownBox(marker, InnerRingPixels)));
        if (active) {
            dc.Rectangle(PlainBox(GrownBox(marker, OuterRingPixels)));
        }
    } else if (selected_ != 0) {
        mvfigure inner;
        mvfigure outer;
        MarkerFigure(marker, InnerRingPixels, false, inner);
        MarkerFigure(marker, OuterGrowth(active), false, outer);
        std::vector<TPoint> corners = PlainCorners(outer);
        const std::vector<TPoint> hole = PlainCorners(inner);
        corners.insert(corners.end(), hole.begin(), hole.end());
        const int counts[2] = {static_cast<int>(corners.size() - hole.size()), static_cast<int>(hole.size())};
        const TBrush ringBrush(drawOptions_.lineColour);
        dc.SelectObject(ringBrush);
        dc.SelectStockObject(NULL_PEN);
        const int fillMode = dc.SetPolyFillMode(ALTERNATE);
        dc.PolyPolygon(corners.data(), counts, 2);
        dc.SetPolyFillMode(fillMode);
    }
    dc.RestorePen();
    dc.RestoreBrush();
}

// Two diagonal lines with arms of three device pixels; GDI leaves out the
// end pixel of a line, so its lines run one pixel further.
void mvcursor::DrawCross(TDC& dc, const TPoint& at) {
    const int px = grid_->GetXPixel();
    const int py = grid_->GetYPixel();
    const int armX = CrossArmPixels * px;
    const int armY = CrossArmPixels * py;
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const Gdiplus::Pen pen(Opaque(drawOptions_.lineColour), 1.0f);
        graphics.DrawLine(&pen, at.x - armX, at.y + armY, at.x + armX, at.y - armY);
        graphics.DrawLine(&pen, at.x + armX, at.y + armY, at.x - armX, at.y - armY);
        return;
    }
    const mvxorscope exclusive(dc, drawOptions_.drawingMode == DrawingModeXor);
    const TPen pen(drawOptions_.lineColour, 1);
    dc.SelectObject(pen);
    dc.MoveTo(at.x - armX, at.y + armY);
    dc.LineTo(at.x + armX + px, at.y - armY - py);
    dc.MoveTo(at.x + armX, at.y + armY);
    dc.LineTo(at.x - armX - px, at.y - armY - py);
    dc.RestorePen();
}

// A dashed line from the origin to the point and an arc of 5 mm radius
// from the positive x axis round to the point's direction.
void mvcursor::DrawPolarIndicator(TDC& dc, const TPoint& at) {
    const TPoint centre(grid_->WorldToPixelX(0.0), grid_->WorldToPixelY(0.0));
    double x = x_.GetValue();
    double y = y_.GetValue();
    if (parent_ != nullptr && parent_->GetCurveKind() == CURVE_POLAR) {
        double r = 0.0;
        parent_->EvaluateRadiusAt(&r, theta_.GetValue());
        r = std::fabs(r);
        double theta = theta_.GetValue();
        grid_->PolarToCartesian(r, theta);
        x = r;
        y = theta;
    }
    x = grid_->ZeroIfNegligible(x, mvgrid::KIND_X);
    y = grid_->ZeroIfNegligible(y, mvgrid::KIND_Y);
    double angle = std::atan2(y, x) * 180.0 / Pi;
    if (angle < 0) {
        angle += TurnDegrees;
    }
    const TRect box(centre.x - IndicatorRadius, centre.y + IndicatorRadius, centre.x + IndicatorRadius,
                    centre.y - IndicatorRadius);
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen dashed(Opaque(IndicatorColour), 1.0f);
        dashed.SetDashStyle(Gdiplus::DashStyleDash);
        graphics.DrawLine(&dashed, centre.x, centre.y, at.x, at.y);
        const Gdiplus::Pen solid(Opaque(IndicatorColour), 1.0f);
        graphics.DrawArc(&solid, centre.x - IndicatorRadius, centre.y - IndicatorRadius, 2 * IndicatorRadius,
                         2 * IndicatorRadius, 0.0f, static_cast<Gdiplus::REAL>(angle));
        return;
    }
    const mvxorscope exclusive(dc, drawOptions_.drawingMode == DrawingModeXor);
    const TPen dotted(IndicatorColour, 1, static_cast<int>(PS_DOT));
    dc.SelectObject(dotted);
    dc.MoveTo(centre);
    dc.LineTo(at);
    const TPen solid(IndicatorColour, 1);
    dc.SelectObject(solid);
    const double radians = angle * Pi / 180.0;
    dc.Arc(box, TPoint(centre.x + IndicatorRadius, centre.y),
           TPoint(centre.x + static_cast<int>(IndicatorRadius * std::cos(radians)),
                  centre.y + static_cast<int>(IndicatorRadius * std::sin(radians))));
    dc.RestorePen();
}

int mvcursor::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const TPoint at = LogicalPosition();
    const int px = grid_->GetXPixel();
    const int py = grid_->GetYPixel();
    const int half = MarkerSize(drawOptions_.pointSize) / 2;
    const TRect hit =
        TRect(at.x - 4 * px - half, at.y + 4 * py + half, at.x + 5 * px + half, at.y - 5 * py - half)
            .Normalized();
    return hit.Contains(*point) ? 1 : 0;
}

TPoint mvcursor::LogicalPosition() const {
    return TPoint(grid_->WorldToPixelX(x_.GetValue()), grid_->WorldToPixelY(y_.GetValue()));
}
