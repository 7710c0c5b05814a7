// The grid's polar grid: circles about the origin at the x tick step (and
// its minor divisions), radial lines at the minor divisions of a quarter
// turn, and the two diagonals, clipped to the plot area.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/mvangles.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/win/mvraster.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvgridpainter.h"

namespace {

constexpr double HalfTurn = mvangles::Pi;
constexpr double QuarterTurn = HalfTurn / 2;

// How far the plot's world rectangle lies from the origin: its nearest
// point and its farthest corner. Circles outside that band miss the plot.
struct mvradiusband {
    double nearest = 0;
    double farthest = 0;
};

mvradiusband PlotBand(const mvgrid& grid) {
    const double nearX = grid.xMin > 0 ? grid.xMin : grid.xMax < 0 ? -grid.xMax : 0.0;
    const double nearY = grid.yMin > 0 ? grid.yMin : grid.yMax < 0 ? -grid.yMax : 0.0;
    const double farX = std::max(std::fabs(grid.xMin), std::fabs(grid.xMax));
    const double farY = std::max(std::fabs(grid.yMin), std::fabs(grid.yMax));
    return {std::hypot(nearX, nearY), std::hypot(farX, farY)};
}

// The part of the plot that can show (its device box within the device),
// with the origin's device point; nothing shows when the plot lies off the
// device. It depends on nothing the part being painted changes, so the
// thinning below gives a partial repaint the lines and circles of a whole
// paint.
struct mvshownplot {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double originX = 0;
    double originY = 0;

    bool Shows() const { return left < right && top < bottom; }
    // How far any shown point lies from the origin, across and down.
    double FarX() const { return std::max(std::fabs(left - originX), std::fabs(right - originX)); }
    double FarY() const { return std::max(std::fabs(top - originY), std::fabs(bottom - originY)); }
};

mvshownplot ShownPlot(const mvgrid& grid, const TDC& dc) {
    const TRect& plot = grid.GetPlotRect();
    TPoint points[3] = {plot.TopLeft(), plot.BottomRight(),
                        TPoint(grid.WorldToPixelX(0), grid.WorldToPixelY(0))};
    dc.LPtoDP(points, 3);
    mvshownplot shown;
    shown.left = std::max(0.0, double(std::min(points[0].x, points[1].x)));
    shown.right = std::min(double(dc.GetDeviceCaps(HORZRES)), double(std::max(points[0].x, points[1].x)));
    shown.top = std::max(0.0, double(std::min(points[0].y, points[1].y)));
    shown.bottom = std::min(double(dc.GetDeviceCaps(VERTRES)), double(std::max(points[0].y, points[1].y)));
    shown.originX = points[2].x;
    shown.originY = points[2].y;
    return shown;
}

// Radial lines less than half a device pixel apart wherever they can show
// fill their fan without a gap: the finest angle between two drawn lines
// (0 when the plot shows nowhere). Drawing only every so many of a finer
// division keeps a tiny stored division from drawing thousands of lines
// over the same pixels.
double FinestRadialSpacing(const mvshownplot& shown) {
    if (!shown.Shows()) {
        return 0;
    }
    const double farthest = std::hypot(shown.FarX(), shown.FarY());
    return farthest > 0 ? 0.5 / farthest : 0;
}

// Of concentric circles drawn one after another with one solid pen, one
// between two drawn circles adds no pixel when their outlines lie closer
// than the pen is wide: each point between two nested outlines lies within
// half their distance of one of them, and each point beyond one is nearer
// to it than to any outline it encloses. A run of circles finer than its
// pen (a thick pen over a tiny step) so draws the first, the last, and
// between them only as many as keep each drawn circle that near to the one
// drawn before; a run coarser than its pen draws every circle. Whatever
// the pen, circles whose outlines lie less than half a device pixel apart
// wherever the plot shows them fill their band as radial lines fill their
// fan, so only as many are drawn as keep the drawn ones that near (a
// squeezed mapping shows thousands of wide flat circles as the same two
// lines).
class mvcirclerun {
public:
    mvcirclerun(mvgridpainter& painter, mvgridpainter::mvgridpen pen, const mvshownplot& shown)
        : painter_(painter), pen_(pen), reach_(painter.SolidDeviceWidth(pen) - RoundingPixels),
          shown_(shown) {}
    mvcirclerun(const mvcirclerun&) = delete;
    mvcirclerun& operator=(const mvcirclerun&) = delete;

    // The next circle, enclosing the ones before; box in logical units.
    void Add(const TRect& box) {
        TRect device = box;
        painter_.MeasuringDC().LPtoDP(device);
        const mvcircle next{box, device};
        // The circle waiting is drawn once the next lies beyond its reach
        // from the one drawn last; the next then waits, when it can.
        if (pending_ && !IsNear(*drawn_, next)) {
            Draw(*pending_);
            pending_.reset();
        }
        if (drawn_ && IsNear(*drawn_, next)) {
            pending_ = next;
        } else {
            Draw(next);
        }
    }
    // Draws the last circle, when it waits.
    void Finish() {
        if (pending_) {
            Draw(*pending_);
            pending_.reset();
        }
    }

private:
    // Whole device pixels move each outline by up to a pixel, and the
    // platform's outline strays from the true ellipse within another: two
    // pixels for each of two outlines.
    static constexpr double RoundingPixels = 4;
    static constexpr double FinestShownGap = 0.5;

    struct mvcircle {
        TRect box;
        TRect device;
    };

    // Whether every point of one outline lies within the reach of the
    // other's: a point at angle a moves by the change of the half-axes
    // times cos a and sin a, and its centre's move, within the larger
    // move of two opposite sides.
    bool IsNear(const mvcircle& a, const mvcircle& b) const {
        const auto moved = [](LONG from1, LONG to1, LONG from2, LONG to2) {
            return std::max(std::fabs(double(to1) - from1), std::fabs(double(to2) - from2));
        };
        const double dx = moved(a.device.left, b.device.left, a.device.right, b.device.right);
        const double dy = moved(a.device.top, b.device.top, a.device.bottom, b.device.bottom);
        return std::hypot(dx, dy) <= reach_ || IsFinerThanShown(a, b);
    }
    // Whether the two outlines lie less than FinestShownGap apart wherever
    // the plot shows them, by whichever of three ways of pairing their
    // points gives the least bound.
    bool IsFinerThanShown(const mvcircle& a, const mvcircle& b) const {
        if (!shown_.Shows()) {
            return false;
        }
        const mvaxisspans across{Span(a.device.left, a.device.right), Span(b.device.left, b.device.right),
                                 shown_.left, shown_.right};
        const mvaxisspans down{Span(a.device.top, a.device.bottom), Span(b.device.top, b.device.bottom),
                               shown_.top, shown_.bottom};
        const double apart =
            std::min({SameAngleGap(across, down), SameColumnGap(across, down), SameColumnGap(down, across)});
        return apart <= FinestShownGap;
    }

    // One axis of two device boxes, each as its centre and half-axis, with
    // the shown part's extent along that axis.
    struct mvspan {
        double centre;
        double half;
    };
    struct mvaxisspans {
        mvspan first;
        mvspan second;
        double shownLow;
        double shownHigh;

        // How far any shown point lies from either centre along the axis.
        double Far() const {
            return std::max({std::fabs(shownLow - first.centre), std::fabs(shownHigh - first.centre),
                             std::fabs(shownLow - second.centre), std::fabs(shownHigh - second.centre)});
        }
        double HalfChange() const { return std::fabs(second.half - first.half); }
        double SmallerHalf() const { return std::min(first.half, second.half); }
    };
    static mvspan Span(LONG from, LONG to) {
        return {(double(from) + to) / 2, std::fabs(double(to) - from) / 2};
    }

    // Pairing points at the same angle: a shown point of an outline lies
    // within FarX across of the centre, so at an angle whose cosine is at
    // most FarX over the half-axis: there the outline moves by at most the
    // half-axis's change times that, and likewise down. Their centres are
    // the origin's, whatever the rounding.
    double SameAngleGap(const mvaxisspans& across, const mvaxisspans& down) const {
        const auto seenMove = [](const mvaxisspans& axis, double far) {
            const double smaller = axis.SmallerHalf();
            return axis.HalfChange() * (smaller > 0 ? std::min(1.0, far / smaller) : 1.0);
        };
        return std::hypot(seenMove(across, shown_.FarX()), seenMove(down, shown_.FarY()));
    }
    // Pairing points in the same column (or, the axes swapped, row): where
    // every shown column crosses both outlines, an outline's arc lies in a
    // column u from its centre at c + b sqrt(1 - u^2/a^2), a and b its
    // half-axes across and down; the two arcs lie at most the change of c
    // and of b apart, plus the smaller b times the change of the root,
    // which is at most the root of the change of u^2/a^2: u differs
    // between the outlines by the change of their centres across. A point
    // between them in a column lies within half that of one. Flat circles
    // of a squeezed mapping, far wider than the plot, so show as the lines
    // they are however far apart their ends lie.
    static double SameColumnGap(const mvaxisspans& across, const mvaxisspans& down) {
        const double far = across.Far();
        const double narrower = across.SmallerHalf();
        if (!(narrower > 0 && far <= narrower)) {
            return INFINITY;
        }
        const double a1 = across.first.half;
        const double a2 = across.second.half;
        const double centreMove = std::fabs(across.second.centre - across.first.centre);
        const double rootChange = std::sqrt(2 * far * centreMove / (narrower * narrower) +
                                            far * far * std::fabs(1 / (a1 * a1) - 1 / (a2 * a2)));
        return std::fabs(down.second.centre - down.first.centre) + down.HalfChange() +
               down.SmallerHalf() * rootChange;
    }
    void Draw(const mvcircle& circle) {
        painter_.Ellipse(pen_, circle.box);
        drawn_ = circle;
    }

    mvgridpainter& painter_;
    const mvgridpainter::mvgridpen pen_;
    const double reach_;
    const mvshownplot shown_;
    std::optional<mvcircle> drawn_;
    std::optional<mvcircle> pending_;
};

} // namespace

// Drawing

void mvgrid::PaintPolarGrid(TDC& dc) const {
    TRegion saved;
    ClipToPlotArea(saved, dc);
    {
        mvgridpainter painter(*this, dc);
        painter.SetAntiAliasing(true);
        // The radial lines of a plot zoomed in far from the origin reach far
        // beyond the logical range: ends moved into it one coordinate at a
        // time would turn such a line about, so it is cut to the range first,
        // less a margin wider than any pen (a line cut there ends far from
        // anything that can show). A line with an end that is not a number
        // is left out.
        constexpr int RangeLimit = 1 << 30;
        const RECT logicalRange{-RangeLimit, -RangeLimit, RangeLimit, RangeLimit};
        const auto line = [&](mvgridpainter::mvgridpen pen, double x1, double y1, double x2, double y2) {
            mvpointd from{x1 * xScale_ + xOffset_, y1 * yScale_ + yOffset_};
            mvpointd to{x2 * xScale_ + xOffset_, y2 * yScale_ + yOffset_};
            if (std::isfinite(to.x - from.x) && std::isfinite(to.y - from.y) &&
                mvClipSegment(from, to, logicalRange)) {
                painter.Line(pen, RoundToLogical(from.x), RoundToLogical(from.y), RoundToLogical(to.x),
                             RoundToLogical(to.y));
            }
        };

        // Circles up to the farthest reach of the axes' ranges; only those
        // that meet the plot are drawn, which is all the clip would show.
        const double reach =
            std::sqrt(2.0) * std::max({std::fabs(yMax), std::fabs(yMin), std::fabs(xMax), std::fabs(xMin)});
        const mvradiusband band = PlotBand(*this);
        const double last = std::min(reach, band.farthest);
        const mvshownplot shown = ShownPlot(*this, dc);
        const auto circles = [&](mvgridpainter::mvgridpen pen, double spacing, bool fromXMin) {
            mvcirclerun run(painter, pen, shown);
            const double first = std::floor(band.nearest / spacing);
            for (int i = 0; i < mvgridpainter::MaxSteps; ++i) {
                const double r = (first + i) * spacing;
                if (r > last) {
                    break;
                }
                if (!fromXMin || r >= xMin) {
                    run.Add(TRect(WorldToPixelX(-r), WorldToPixelY(r), WorldToPixelX(r), WorldToPixelY(-r)));
                }
            }
            run.Finish();
        };
        if (xTickStep > 0) {
            if (minorDivisions >= 1) {
                circles(mvgridpainter::MinorPen, xTickStep / minorDivisions, true);
            }
            circles(mvgridpainter::MajorPen, xTickStep, false);
        }

        // Radial lines through the origin at a + 45 degrees, long enough
        // to cross the plot; smooth drawing has twice as many. Of a division
        // finer than the lines can show apart, every so many are drawn.
        if (minorDivisions >= 1) {
            const double length = std::max(yMax, xMax);
            const double division =
                QuarterTurn / (painter.IsSmooth() ? 2.0 * minorDivisions : minorDivisions);
            const double spacing =
                division * std::max(1.0, std::floor(FinestRadialSpacing(shown) / division));
            mvgridpainter::ForEachStep(0.0, spacing, HalfTurn, [&](double a) {
                const double c = std::cos(a) * length;
                const double s = std::sin(a) * length;
                line(mvgridpainter::MinorPen, -(c - s), -(s + c), c - s, s + c);
                return a;
            });
        }

        const double rising = std::max(-yMin, -xMin);
        line(mvgridpainter::MajorPen, -rising, -rising, std::max(yMax, xMax), std::max(yMax, xMax));
        const double fallingRight = std::max(-yMin, xMax);
        const double fallingLeft = std::max(-xMin, yMax);
        line(mvgridpainter::MajorPen, fallingRight, -fallingRight, -fallingLeft, fallingLeft);
    }
    dc.SelectClipRgn(saved);
}
