// Shared by the tests of the curve families: a page grid over given ranges
// (with its ticks, without a layout), a y=f(x) branch on it, parsed and
// sampled, and an application link that records the status bar.
#pragma once

#include <memory>
#include <vector>

#include "curves2d/mvyfxexpression.h"
#include "expressions/mvapplicationlink.h"
#include "scenes2d/mvgrid.h"

inline std::unique_ptr<mvgrid> MakeCurveGrid(double xMin, double xMax, double yMin, double yMax) {
    auto grid = std::make_unique<mvgrid>();
    grid->xMin = xMin;
    grid->xMax = xMax;
    grid->yMin = yMin;
    grid->yMax = yMax;
    grid->UpdateAxisPositions();
    grid->ComputeTicks();
    return grid;
}

// A branch of "y=" + formula on the grid, with the given options, parsed;
// sampled when sample is set.
inline std::unique_ptr<mvyfxexpression> MakeYfx(const char16_t* text, mvgrid* grid,
                                                const mvcartesianequationstartupoptions& options = {},
                                                bool sample = true) {
    auto branch = std::make_unique<mvyfxexpression>(nullptr, mvstring(text));
    branch->SetAxis(grid);
    branch->options = options;
    branch->PrepareEvaluator();
    if (sample) {
        branch->Plot();
    }
    return branch;
}

inline mvcartesianequationstartupoptions ManualRange(double start, double finish, double step) {
    mvcartesianequationstartupoptions options;
    options.SetManualRange(1);
    options.SetStart(start);
    options.SetFinish(finish);
    options.SetStep(step);
    return options;
}

inline std::vector<double> SampleXs(const mvyfxexpression& branch) {
    std::vector<double> xs;
    for (int i = 0; i < branch.pointCount; ++i) {
        xs.push_back(branch.samples.GetIndependent(i));
    }
    return xs;
}

class mvcurvetestapplication : public mvapplicationlink {
public:
    mvcurvetestapplication() : previous_(Install(this)) {}
    ~mvcurvetestapplication() override { Install(previous_); }
    mvcurvetestapplication(const mvcurvetestapplication&) = delete;
    mvcurvetestapplication& operator=(const mvcurvetestapplication&) = delete;

    int GetDrawChunk() const override { return 10; }
    int GetSelectionDrawing() const override { return 0; }
    int GetFastPlotting() const override { return 0; }
    int GetPlacementMode() const override { return 0; }
    void SetPlacementMode(int) override {}
    void ShowStatusText(const mvstring& text, bool) override {
        status = text;
        ++statusCount;
    }

    mvstring status;
    int statusCount = 0;

private:
    mvapplicationlink* previous_;
};
