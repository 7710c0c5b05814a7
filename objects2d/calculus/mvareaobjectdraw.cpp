// The area's drawing and hit testing: the outlines of the method's strips,
// trapezia, ordinates or triangles and the centroid square, found by
// repeating the computation's sampling (mvareasampling.h) rather than
// keeping samples. Nothing is filled: the curves draw themselves.
#include <algorithm>
#include <cmath>
#include <optional>

#include "objects2d/calculus/mvareaobject.h"
#include "objects2d/calculus/mvareasampling.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// Lines no thicker than this (in points) break with a one-pixel dotted pen.
constexpr double ThinnestBrokenPoints = 0.25;
// Device pixels of the hit tolerance, and of the centroid square's reach.
constexpr int AreaHitPixels = 5;

// The pens and brush of one drawing: GDI+ (smooth mode) or GDI, solid for
// outlines and broken for Simpson's panel mid-points. The context's pen,
// brush and raster operation come back when it goes.
class mvareapainter {
public:
    // Fills one of two sets of members: the GDI+ objects in smooth mode, otherwise the GDI pens
    // and brush, which stay selected in the context until the destructor. Exclusive-or drawing
    // uses the GDI set with another raster operation.
    mvareapainter(TDC& dc, const mvaxisobjectdrawoptions& options, TColor colour)
        : dc_(dc), smooth_(options.drawingMode == DrawingModeSmooth),
          exclusive_(options.drawingMode == DrawingModeXor) {
        // The thickness is in millimetres, so this is in hundredths of a millimetre, cut to a
        // whole number: 0.125 mm gives 12 here, while the GDI+ pen keeps 12.5.
        const int width = static_cast<int>(options.lineThickness * 100.0);
        if (smooth_) {
            Gdiplus::Color penColour;
            penColour.SetFromCOLORREF(colour);
            graphics_.emplace(dc.GetHDC());
            ScaleForPrinterDC(*graphics_, dc);
            graphics_->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            const auto penWidth = static_cast<Gdiplus::REAL>(options.lineThickness * 100.0);
            smoothPen_.emplace(penColour, penWidth);
            SetGdiplusPenLineStyle(*smoothPen_, options.dashStyle);
            smoothDashedPen_.emplace(penColour, penWidth);
            smoothDashedPen_->SetDashStyle(Gdiplus::DashStyleDash);
            smoothBrush_.emplace(penColour);
            return;
        }
        const LOGBRUSH solid = {BS_SOLID, colour, 0};
        pen_.emplace(colour, width);
        // A cosmetic pen is one device pixel wide whatever the mapping. A thicker line needs a
        // geometric pen, whose width is in logical units and so agrees with the solid pen's.
        if (options.lineThickness / mvaxisobjectdrawoptions::MillimetresPerPoint <= ThinnestBrokenPoints) {
            brokenPen_.emplace(PS_COSMETIC | PS_DOT, 1, solid);
        } else {
            brokenPen_.emplace(PS_GEOMETRIC | PS_DOT | PS_JOIN_BEVEL | PS_ENDCAP_FLAT,
                               static_cast<DWORD>(width), solid);
        }
        brush_.emplace(colour);
        dc.SelectObject(*brush_);
        dc.SelectObject(*pen_);
        // With R2_NOTXORPEN, drawing the same pixels a second time brings back what was there, so
        // an edge drawn twice in one pass would vanish. Draw takes care to share edges for this
        // reason.
        if (exclusive_) {
            savedRop_ = dc.SetROP2(R2_NOTXORPEN);
        }
    }
    // The body runs before the members are destroyed, so the pens and brush are out of the context
    // by the time their handles are deleted. Smooth mode selected nothing into the context and has
    // nothing to put back.
    ~mvareapainter() {
        if (smooth_) {
            return;
        }
        if (exclusive_) {
            dc_.SetROP2(savedRop_);
        }
        dc_.RestorePen();
        dc_.RestoreBrush();
    }
    mvareapainter(const mvareapainter&) = delete;
    mvareapainter& operator=(const mvareapainter&) = delete;

    // Draw asks this to choose between complete outlines for each shape (smooth) and edges shared
    // between neighbours (GDI).
    bool IsSmooth() const { return smooth_; }

    void Line(const TPoint& from, const TPoint& to, bool broken = false) {
        if (smooth_) {
            graphics_->DrawLine(broken ? &*smoothDashedPen_ : &*smoothPen_, from.x, from.y, to.x, to.y);
            return;
        }
        // The dotted pen is selected for this one line only; later calls rely on finding the solid
        // pen selected.
        if (broken) {
            dc_.SelectObject(*brokenPen_);
        }
        // LineTo leaves out the end point itself, so a line that ends where another begins does
        // not touch the common pixel twice.
        dc_.MoveTo(from);
        dc_.LineTo(to);
        if (broken) {
            dc_.SelectObject(*pen_);
        }
    }

    // Five device pixels square about the point, snapped to whole pixels
    // (u and v: logical units of one device pixel).
    void Square(TPoint at, int u, int v) {
        // Going to device units and back rounds the centre to a whole pixel, so the square does
        // not change size with the fraction of a pixel at which the centroid falls.
        dc_.LPtoDP(&at);
        dc_.DPtoLP(&at);
        if (smooth_) {
            graphics_->FillRectangle(&*smoothBrush_, at.x - 2 * u, at.y - 2 * v, 5 * u, 5 * v);
            graphics_->DrawRectangle(&*smoothPen_, at.x - 2 * u, at.y - 2 * v, 4 * u, 4 * v);
            return;
        }
        // GDI leaves out the right edge of a rectangle, so -2u to +3u covers five pixels: the
        // centre one and two on either side.
        dc_.Rectangle(at.x - 2 * u, at.y + 2 * v, at.x + 3 * u, at.y - 3 * v);
    }

private:
    // Held by reference and used again in the destructor, so the context must outlive the painter.
    TDC& dc_;
    bool smooth_;
    bool exclusive_;
    int savedRop_ = 0;
    // These are optional because only the chosen mode's objects are made; the other set stays
    // empty for the painter's whole life.
    std::optional<Gdiplus::Graphics> graphics_;
    std::optional<Gdiplus::Pen> smoothPen_;
    std::optional<Gdiplus::Pen> smoothDashedPen_;
    std::optional<Gdiplus::SolidBrush> smoothBrush_;
    std::optional<TPen> pen_;
    std::optional<TPen> brokenPen_;
    std::optional<TBrush> brush_;
};

// Where the area's variable and values lie on the page: along x (kind 0)
// or along y (kind 1), in logical units, and the visible range of the
// variable.
struct mvareaframe {
    const mvgrid& grid;
    bool alongX;

    // Takes the variable first and the curve's value second for both kinds, so callers never swap
    // coordinates themselves: (2, 5) is the page point x=2, y=5 along x, but x=5, y=2 along y.
    TPoint At(double t, double value) const {
        return alongX ? TPoint(grid.WorldToPixelX(t), grid.WorldToPixelY(value))
                      : TPoint(grid.WorldToPixelX(value), grid.WorldToPixelY(t));
    }
    double VisibleFrom() const { return alongX ? grid.xMin : grid.yMin; }
    double VisibleTo() const { return alongX ? grid.xMax : grid.yMax; }
    // Whether the span [from, to] reaches the visible range.
    bool Reaches(double from, double to) const { return to >= VisibleFrom() && from <= VisibleTo(); }
    // The x axis's y (along x) or the y axis's x (along y).
    double BaseValue() const { return alongX ? grid.GetXAxisY() : grid.GetYAxisX(); }
};

// A vertical (along x) or horizontal side of a strip in logical units: its
// position across and the span of its ends.
struct mvside {
    // The fixed coordinate: x for strips along x, y for strips along y. The ends are not sorted,
    // so from may be greater than to.
    int at = 0;
    int from = 0;
    int to = 0;
};

// Accepts its bounds in either order, because f may lie below g, and includes both ends.
bool Between(double value, double one, double other) {
    return std::min(one, other) <= value && value <= std::max(one, other);
}

} // namespace

// Drawing

void mvareaobject::Draw(TDC* dc, int, int) {
    // One undefined sample clears valid_, so a region with a gap in it draws nothing at all, not
    // even its centroid.
    if (grid_ == nullptr || parents_.first == nullptr || valid_ == 0 || dc == nullptr ||
        dc->GetHDC() == nullptr) {
        return;
    }
    const mvaxisobjectdrawoptions options = GetDrawOptions();
    mvareapainter painter(*dc, options, IsSelected() != 0 ? options.selectedColour : options.lineColour);
    if (constructionVariant_ == KIND_ALONG_X || constructionVariant_ == KIND_ALONG_Y) {
        const mvareaframe frame{*grid_, constructionVariant_ == KIND_ALONG_X};
        // Becomes g when there is no second curve, so the strips stand on the axis where the grid
        // places it.
        const double lower = frame.BaseValue();
        const double step = StripStep();
        switch (method_) {
        case METHOD_RECTANGLE_LOWER:
        case METHOD_RECTANGLE_UPPER: {
            // Plain drawing shares each inner boundary: only the part of the
            // earlier strip's right side that the next left side leaves out
            // is drawn, so that exclusive-or drawing shows every side.
            const bool upper = method_ == METHOD_RECTANGLE_UPPER;
            const int32_t n = divisions_;
            // The right side of the last strip drawn, held back until the next strip shows how
            // much of it is already covered. The index tells whether the two strips are
            // neighbours.
            std::optional<mvside> pending;
            int32_t pendingIndex = -2;
            auto drawSide = [&](const mvside& side, int from, int to) {
                if (from != to) {
                    painter.Line(frame.alongX ? TPoint(side.at, from) : TPoint(from, side.at),
                                 frame.alongX ? TPoint(side.at, to) : TPoint(to, side.at));
                }
            };
            // from is taken at g and to at f, so a left side is drawn towards the curve and ends
            // at the corner where the strip's top line starts.
            auto sideOf = [&](double t, double f, double g) {
                const TPoint top = frame.At(t, f);
                const TPoint bottom = frame.At(t, g);
                return frame.alongX ? mvside{top.x, bottom.y, top.y} : mvside{top.y, bottom.x, top.x};
            };
            ForEachStripSample(lower, [&](int32_t i, double t, double f, double g) {
                // There is one sample more than there are strips. With 5 divisions the samples are
                // 0 to 5: the lower method uses 0 to 4 and the upper method 1 to 5.
                if (upper ? i < 1 : i >= n) {
                    return;
                }
                // The sample that gives the height is the strip's left end or its right end. With
                // step 0.2, the sample at 0.4 stands for the strip 0.4 to 0.6 in the lower method
                // and 0.2 to 0.4 in the upper.
                const double left = upper ? t - step : t;
                const double right = upper ? t : t + step;
                if (!frame.Reaches(left, right)) {
                    return;
                }
                const mvside leftSide = sideOf(left, f, g);
                const mvside rightSide = sideOf(right, f, g);
                if (painter.IsSmooth()) {
                    drawSide(rightSide, rightSide.from, rightSide.to);
                } else if (pending.has_value()) {
                    const int low = std::min(pending->from, pending->to);
                    const int high = std::max(pending->from, pending->to);
                    const int coverLow = std::min(leftSide.from, leftSide.to);
                    const int coverHigh = std::max(leftSide.from, leftSide.to);
                    // Draws what sticks out below and above the next left side. If the held side
                    // spans 40 to 100 and the next one 60 to 100, the first call draws 40 to 60
                    // and the second has no length. A next side of 120 to 150 leaves all of 40 to
                    // 100 to the first call. Sides that are not neighbours, or that rounding put
                    // on different pixels, share nothing and the held one is drawn whole.
                    if (pendingIndex == i - 1 && pending->at == leftSide.at) {
                        drawSide(*pending, low, std::max(low, std::min(high, coverLow)));
                        drawSide(*pending, std::min(high, std::max(low, coverHigh)), high);
                    } else {
                        drawSide(*pending, low, high);
                    }
                }
                painter.Line(frame.At(left, f), frame.At(right, f));
                drawSide(leftSide, leftSide.from, leftSide.to);
                // Without a second curve the strip's base lies on the axis and is not drawn.
                if (parents_.second != nullptr) {
                    painter.Line(frame.At(left, g), frame.At(right, g));
                }
                pending = rightSide;
                pendingIndex = i;
            });
            // The last strip has no neighbour to release its right side, so it is drawn here.
            if (!painter.IsSmooth() && pending.has_value()) {
                drawSide(*pending, pending->from, pending->to);
            }
            break;
        }
        case METHOD_TRAPEZIUM: {
            bool drawnBefore = false;
            double fp = 0.0;
            double gp = 0.0;
            ForEachStripSample(lower, [&](int32_t, double t, double f, double g) {
                // Looks one step to each side, so that the sample just before the page is still
                // remembered for the trapezium that crosses its edge. With the page starting at 0
                // and step 1, the sample at -0.5 is kept and the one at -1.5 is not.
                if (!frame.Reaches(t - step, t + step)) {
                    return;
                }
                if (drawnBefore) {
                    const double left = t - step;
                    // Smooth drawing closes each trapezium with its own left ordinate. Otherwise
                    // that ordinate was already drawn as the right side of the previous trapezium,
                    // or by the branch below for the first sample, and drawing it again would
                    // erase it in exclusive-or mode.
                    if (painter.IsSmooth()) {
                        painter.Line(frame.At(left, gp), frame.At(left, fp));
                    }
                    painter.Line(frame.At(left, fp), frame.At(t, f));
                    painter.Line(frame.At(t, g), frame.At(t, f));
                    if (parents_.second != nullptr) {
                        painter.Line(frame.At(t, g), frame.At(left, gp));
                    }
                } else if (!painter.IsSmooth()) {
                    painter.Line(frame.At(t, g), frame.At(t, f));
                }
                drawnBefore = true;
                fp = f;
                gp = g;
            });
            break;
        }
        case METHOD_SIMPSON:
            ForEachStripSample(lower, [&](int32_t i, double t, double f, double g) {
                // Odd samples are the mid-points of the panels: 5 divisions give samples 0 to 10,
                // with 1, 3, 5, 7 and 9 broken. No curve pieces join the ordinates.
                if (frame.Reaches(t, t)) {
                    painter.Line(frame.At(t, g), frame.At(t, f), i % 2 != 0);
                }
            });
            break;
        default:
            break;
        }
    } else if (constructionVariant_ == KIND_POLAR && HasPolarCurve()) {
        // The fan's tip is where the grid's two axes cross.
        const TPoint pole(grid_->WorldToPixelX(grid_->GetYAxisX()), grid_->WorldToPixelY(grid_->GetXAxisY()));
        std::optional<TPoint> previous;
        ForEachFanSample([&](int32_t, double, double, double x, double y) {
            const TPoint point(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
            // Smooth drawing outlines whole triangles, so it starts at the second sample.
            // Otherwise each spoke is drawn once, as its sample arrives, and only the outer edge
            // needs the previous point.
            if (painter.IsSmooth()) {
                if (previous.has_value()) {
                    painter.Line(pole, point);
                    painter.Line(pole, *previous);
                    painter.Line(*previous, point);
                }
            } else {
                painter.Line(pole, point);
                if (previous.has_value()) {
                    painter.Line(point, *previous);
                }
            }
            previous = point;
        });
    }
    // A region of zero area has no centroid to mark. The range test comes before the conversion to
    // logical units, so a centroid off the page is never converted.
    if (showCentroid_ != 0 && area_ != 0.0 && Between(centroid_.x, grid_->xMin, grid_->xMax) &&
        Between(centroid_.y, grid_->yMin, grid_->yMax)) {
        painter.Square(TPoint(grid_->WorldToPixelX(centroid_.x), grid_->WorldToPixelY(centroid_.y)),
                       grid_->GetXPixel(), grid_->GetYPixel());
    }
}

// Hit testing

int mvareaobject::HitTest(TPoint* point) {
    // Repeats the geometry of Draw without a device context, so a change to the shapes drawn there
    // needs the same change here.
    if (grid_ == nullptr || parents_.first == nullptr || point == nullptr) {
        return 0;
    }
    bool hit = false;
    const double worldX = grid_->PixelToWorldX(point->x);
    const double worldY = grid_->PixelToWorldY(point->y);
    // The tolerance is turned into world units separately for x and y, because the two axes may
    // have different scales.
    const double reachX = AreaHitPixels * grid_->GetXPixelWorld();
    const double reachY = AreaHitPixels * grid_->GetYPixelWorld();
    if (constructionVariant_ == KIND_ALONG_X || constructionVariant_ == KIND_ALONG_Y) {
        const mvareaframe frame{*grid_, constructionVariant_ == KIND_ALONG_X};
        // Along the variable (X) and across it (Y), with their tolerances.
        const double X = frame.alongX ? worldX : worldY;
        const double Y = frame.alongX ? worldY : worldX;
        const double reachAlong = frame.alongX ? reachX : reachY;
        const double reachAcross = frame.alongX ? reachY : reachX;
        const double step = StripStep();
        const int32_t n = divisions_;
        // Sloping edges are tested as lines in logical units, unlike the upright and level sides
        // of strips, which are compared directly in world units.
        auto hitsLine = [&](double t1, double v1, double t2, double v2) {
            return mvline(frame.At(t1, v1), frame.At(t2, v2)).HitTest(*point) != 0;
        };
        bool drawnBefore = false;
        double fp = 0.0;
        double gp = 0.0;
        ForEachStripSample(0.0, [&](int32_t i, double t, double f, double g) {
            // The visitor cannot stop the sampling, so the samples after a hit are passed over
            // here.
            if (hit) {
                return;
            }
            switch (method_) {
            case METHOD_RECTANGLE_LOWER:
            case METHOD_RECTANGLE_UPPER: {
                const bool upper = method_ == METHOD_RECTANGLE_UPPER;
                if (upper ? i < 1 : i >= n) {
                    return;
                }
                const double left = upper ? t - step : t;
                const double right = upper ? t : t + step;
                if (!frame.Reaches(left, right)) {
                    return;
                }
                const bool across = left <= X && X <= right;
                // Tests the left side, the edges at f and g, and the right side. A side counts
                // only between f and g and an edge only between left and right, so the inside of a
                // strip is not a hit: for a strip from 0 to 1 under height 3, the point (0.5, 1.5)
                // misses when the tolerances are small.
                hit = (std::fabs(X - left) <= reachAlong && Between(Y, f, g)) ||
                      (std::fabs(Y - f) <= reachAcross && across) ||
                      (std::fabs(Y - g) <= reachAcross && across) ||
                      (std::fabs(X - right) <= reachAlong && Between(Y, f, g));
                break;
            }
            case METHOD_TRAPEZIUM:
                if (!frame.Reaches(t - step, t + step)) {
                    return;
                }
                // The first sample in reach has no trapezium to its left and only supplies fp and
                // gp for the next one.
                if (drawnBefore) {
                    const double left = t - step;
                    hit = hitsLine(left, gp, left, fp) || hitsLine(left, fp, t, f) || hitsLine(t, g, t, f) ||
                          (parents_.second != nullptr && hitsLine(t, g, left, gp));
                }
                drawnBefore = true;
                fp = f;
                gp = g;
                break;
            case METHOD_SIMPSON:
                // Solid and broken ordinates are hit alike, so the sample's index does not matter
                // here.
                hit = frame.Reaches(t, t) && std::fabs(X - t) <= reachAlong && Between(Y, f, g);
                break;
            default:
                break;
            }
        });
    } else if (constructionVariant_ == KIND_POLAR && HasPolarCurve()) {
        const TPoint pole(grid_->WorldToPixelX(grid_->GetYAxisX()), grid_->WorldToPixelY(grid_->GetXAxisY()));
        std::optional<TPoint> previous;
        ForEachFanSample([&](int32_t, double, double, double x, double y) {
            const TPoint at(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
            if (!hit) {
                // Tests the spoke to this sample, the outer edge and the previous spoke. The first
                // sample has only its spoke.
                hit = mvline(pole, at).HitTest(*point) != 0 ||
                      (previous.has_value() && (mvline(at, *previous).HitTest(*point) != 0 ||
                                                mvline(*previous, pole).HitTest(*point) != 0));
            }
            previous = at;
        });
    }
    // Tested apart from the outlines, so a centroid lying well inside the region can be picked
    // although the interior cannot. The tolerance of five pixels reaches beyond the drawn square,
    // which extends about two from its centre.
    if (showCentroid_ != 0 && std::fabs(worldX - centroid_.x) <= reachX &&
        std::fabs(worldY - centroid_.y) <= reachY) {
        hit = true;
    }
    return hit ? 1 : 0;
}
