// The grid's polar grid: circles about the origin at the x tick step (and
// its minor divisions), radial lines at the minor divisions of a quarter
// turn, and the two diagonals, clipped to the plot area.
#include <algorithm>
#include <cmath>

#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvgridpainter.h"

namespace {

constexpr double HalfTurn = 3.141592654;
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

} // namespace

// Drawing

void mvgrid::PaintPolarGrid(TDC& dc) const {
    TRegion saved;
    ClipToPlotArea(saved, dc);
    {
        mvgridpainter painter(*this, dc);
        painter.SetAntiAliasing(true);
        const auto circle = [&](mvgridpainter::mvgridpen pen, double r) {
            painter.Ellipse(pen,
                            TRect(WorldToPixelX(-r), WorldToPixelY(r), WorldToPixelX(r), WorldToPixelY(-r)));
        };
        const auto line = [&](mvgridpainter::mvgridpen pen, double x1, double y1, double x2, double y2) {
            painter.Line(pen, WorldToPixelX(x1), WorldToPixelY(y1), WorldToPixelX(x2), WorldToPixelY(y2));
        };

        // Circles up to the farthest reach of the axes' ranges; only those
        // that meet the plot are drawn, which is all the clip would show.
        const double reach =
            std::sqrt(2.0) * std::max({std::fabs(yMax), std::fabs(yMin), std::fabs(xMax), std::fabs(xMin)});
        const mvradiusband band = PlotBand(*this);
        const double last = std::min(reach, band.farthest);
        const auto circles = [&](mvgridpainter::mvgridpen pen, double spacing, bool fromXMin) {
            const double first = std::floor(band.nearest / spacing);
            for (int i = 0; i < mvgridpainter::MaxSteps; ++i) {
                const double r = (first + i) * spacing;
                if (r > last) {
                    break;
                }
                if (!fromXMin || r >= xMin) {
                    circle(pen, r);
                }
            }
        };
        if (xTickStep > 0) {
            if (minorDivisions >= 1) {
                circles(mvgridpainter::MinorPen, xTickStep / minorDivisions, true);
            }
            circles(mvgridpainter::MajorPen, xTickStep, false);
        }

        // Radial lines through the origin at a + 45 degrees, long enough
        // to cross the plot; smooth drawing has twice as many.
        if (minorDivisions >= 1) {
            const double length = std::max(yMax, xMax);
            const double spacing = QuarterTurn / (painter.IsSmooth() ? 2.0 * minorDivisions : minorDivisions);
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
