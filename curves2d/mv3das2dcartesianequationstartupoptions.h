// mv3das2dcartesianequationstartupoptions: the sampling range of a y=f(x)
// or x=f(y) equation shown on the 3D page. As the cartesian options of the
// 2D page, but the automatic range follows the 3D axes grid (200 steps
// across it) and the dialog has no pip check box.
#pragma once

#include <cstdint>

#include "objects3d/equations/mv3dparametriccurveequationstartupoptions.h"

class mvcartesiansettingstransfer;

class mv3das2dcartesianequationstartupoptions : public mv3dparametriccurveequationstartupoptions {
public:
    // Axis values: the range runs along x, otherwise along y.
    static constexpr int32_t AlongX = 1;
    // Automatic ranges take this many steps across the grid.
    static constexpr double StepsAcrossGrid = 200.0;

    mv3das2dcartesianequationstartupoptions() = default;
    explicit mv3das2dcartesianequationstartupoptions(StreamableInit);
    ~mv3das2dcartesianequationstartupoptions() override = default;

    // mvobject: the "Edit Cartesian Equation Settings" dialog of the 3D
    // page: 1 OK, 2 Cancel (at once without a grid).
    int Edit(TWindow* parent, mvstring& caption) override;
    // mv3dparametriccurveequationstartupoptions: the fit to the 3D grid's
    // ranges (FitToRanges with the grid's x and y ranges); nothing happens
    // without a grid.
    void ResetDefaults() override;
    // mv3dequationstartupoptions: a curve kind 0 (x=f(y)) or 1 (y=f(x))
    // becomes the axis the range runs along.
    void TakeCurveKind(int32_t kind) override;

    // Start and finish become the range along the axis, the step a 200th.
    void FitToRanges(double xMin, double xMax, double yMin, double yMax);
    // What OK does with the dialog's record: the three fields' values
    // first (a field without a value keeps its value), then the radio
    // buttons: Automatic fits the range again, Manual keeps the values.
    void ApplyDialogResult(const mvcartesiansettingstransfer& transfer);

    bool IsAutomatic() const { return manualRange == 0; }

    int32_t axis = AlongX;
    int32_t manualRange = 0; // 0 automatic, 1 manual

    DECLARE_STREAMER(mv3das2dcartesianequationstartupoptions, 2);
};
