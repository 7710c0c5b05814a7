// Drawing tests of the curve families: a page grid laid out on the white
// test window, branches given a colour and a plot mode, and the pixels
// read back at world points.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "curves2d/mvsampledcurve.h"
#include "expressions/mvconstantlist.h"
#include "tests/curves2d/mvcurvetesting.h"
#include "tests/scenes2d/mvpagewindowtesting.h"

class mvcurvedrawtest : public mvpagewindowtest {
protected:
    static constexpr COLORREF CurveBlue = RGB(0, 0, 255);
    static constexpr COLORREF White = RGB(255, 255, 255);

    void SetUp() override {
        mvpagewindowtest::SetUp();
        UseWindow(-6, 6, -4, 4);
    }

    // The grid over the ranges, laid out on the whole window.
    void UseWindow(double xMin, double xMax, double yMin, double yMax) {
        grid_ = MakeCurveGrid(xMin, xMax, yMin, yMax);
        grid_->Layout(*dc_, TRect(0, Height * 2540 / dpi_, Width * 2540 / dpi_, 0));
    }
    // The branch on the grid, blue, in the plot mode, parsed and prepared.
    template <class Branch> void Ready(Branch& branch, int plotMode) {
        if (branch.constants == nullptr) {
            branch.AttachToEquation(grid_.get(), &noConstants_, branch.GetTrigCode(), branch.GetCurveKind());
        }
        branch.SetAxis(grid_.get());
        mvaxisobjectdrawoptions options = branch.GetDrawOptions();
        options.lineColour = TColor(CurveBlue);
        options.drawingMode = plotMode;
        branch.SetDrawOptions(options, 0x3FFF);
        branch.PrepareEvaluator();
        branch.Invalidate(0);
        branch.Prepare(0);
    }
    template <class Branch> void DrawAll(Branch& branch) {
        branch.SetPlotState(PLOT_ALL_NOW);
        branch.Draw(dc_.get(), 0, 1);
    }
    // Steps of the page's slow-plot timer until the branch is complete.
    template <class Branch> int TicksToComplete(Branch& branch, int limit = 100000) {
        int ticks = 0;
        while (branch.GetPlotState() != PLOT_COMPLETE && ticks < limit) {
            branch.Draw(dc_.get(), 0, 1);
            ++ticks;
        }
        return ticks;
    }
    TPoint Device(double x, double y) const {
        TPoint point(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
        dc_->LPtoDP(&point);
        return point;
    }
    // The curve's colour (within anti-aliasing) at the point or a pixel next to it.
    bool CurveAround(double x, double y) const {
        const TPoint centre = Device(x, y);
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (Near(Pixel(centre.x + dx, centre.y + dy), CurveBlue)) {
                return true;
            }
        }
        return false;
    }
    static bool Near(COLORREF pixel, COLORREF colour) {
        const auto near = [](int a, int b) { return std::abs(a - b) < 64; };
        return near(GetRValue(pixel), GetRValue(colour)) && near(GetGValue(pixel), GetGValue(colour)) &&
               near(GetBValue(pixel), GetBValue(colour));
    }
    // Of the device pixels along the segment between two world points (its
    // ends left out), how many have the curve's colour on them or on a
    // pixel beside them across the segment: all of them for a solid line,
    // far fewer for a broken one.
    int CoveredAlong(double x1, double y1, double x2, double y2, int* total = nullptr) const {
        const TPoint a = Device(x1, y1);
        const TPoint b = Device(x2, y2);
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        const bool acrossY = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
        int covered = 0;
        for (int i = 1; i < steps; ++i) {
            const int x = a.x + (b.x - a.x) * i / steps;
            const int y = a.y + (b.y - a.y) * i / steps;
            bool on = false;
            for (int d = -1; d <= 1 && !on; ++d) {
                on = Near(acrossY ? Pixel(x, y + d) : Pixel(x + d, y), CurveBlue);
            }
            covered += on ? 1 : 0;
        }
        if (total != nullptr) {
            *total = std::max(steps - 1, 0);
        }
        return covered;
    }

    std::unique_ptr<mvgrid> grid_;
    mvconstantlist noConstants_;
    mvcurvetestapplication application_;
};
