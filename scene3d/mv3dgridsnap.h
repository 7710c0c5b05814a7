// mv3dgridsnap: the snapping settings of a 3D page. Points pulled to the
// lattice whose spacing along each axis is a factor of that axis's tick
// step, from the axis's first tick. Callers choose the axes to snap (mode
// bits 1 x, 2 y, 4 z) before each Snap. The two parameter steps are not
// used by Snap: objects that hold a point on a curve or surface read them.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/mvobject.h"

class mvdirectx3dgrid;
struct mvgridsnaptransfer;

class mv3dgridsnap : public mvobject {
public:
    enum : int32_t { SNAP_X = 0x1, SNAP_Y = 0x2, SNAP_Z = 0x4, SNAP_ALL = 0x7 };
    // pi/16 with pi = 3.141592654.
    static constexpr double DefaultParameterStep = 0.196349540875;
    static constexpr double DefaultFactor = 0.1;
    // A parameter step that can walk a range: the step, or the default one
    // for a step that is not positive.
    static double UsableParameterStep(double step) {
        return step > 0.0 && step < HUGE_VAL ? step : DefaultParameterStep;
    }

    mv3dgridsnap() = default;
    explicit mv3dgridsnap(StreamableInit) {}
    ~mv3dgridsnap() override = default;

    // mvobject: the "Edit Snap Settings" dialog: the dialog's result, 2
    // without a grid.
    int Edit(TWindow* parent, mvstring& caption) override;

    // Binds to the grid (null: nothing happens) and takes each axis's origin
    // and spacing from its first tick and tick step.
    void SetGrid(mvdirectx3dgrid* grid);
    int SetSnapMode(int32_t bits) { return mode = bits; }
    // Rounds the chosen axes to the lattice (halves up) and clears floating
    // noise; an axis whose spacing is not above 0 is left as it is. Nothing
    // happens without a grid.
    void Snap(double* x, double* y, double* z) const;

    // The dialog's record from the settings, and the settings from it after
    // OK; a custom text that does not parse keeps its value.
    void LoadDialogTransfer(mvgridsnaptransfer& transfer) const;
    void ApplyDialogTransfer(const mvgridsnaptransfer& transfer);

    mvdirectx3dgrid* GetGrid() const { return grid_; }

    int32_t mode = SNAP_ALL;
    double xFactor = DefaultFactor;
    double yFactor = DefaultFactor;
    double zFactor = DefaultFactor;
    double xOrigin = 0.0;
    double xSpacing = 1.0;
    double yOrigin = 0.0;
    double ySpacing = 1.0;
    double zOrigin = 0.0;
    double zSpacing = 1.0;
    double parameterOrigin = 0.0;
    double parameterStep = DefaultParameterStep;
    double secondParameterOrigin = 0.0;
    double secondParameterStep = DefaultParameterStep;

    DECLARE_STREAMER(mv3dgridsnap, 2);

private:
    mvdirectx3dgrid* grid_ = nullptr;
};
