// mvgridsnap: the snapping settings of a 2D page. Positions snap to a
// lattice taken from the page grid's lines: Cartesian (x and y) or polar (r
// and theta). The spacings are factors of the grid's line steps; they follow
// the grid only when SetAxis is called again (after zooming or editing).
#pragma once

#include <cstdint>

#include "core/mvobject.h"

class mvgrid;
struct mvgridsnaptransfer;

class mvgridsnap : public mvobject {
public:
    // Mode bits.
    enum : int32_t {
        SNAP_X = 0x1,
        SNAP_Y = 0x2,
        SNAP_R = 0x4,
        SNAP_THETA = 0x8,
        SNAP_CARTESIAN = SNAP_X | SNAP_Y,
        SNAP_POLAR = SNAP_R | SNAP_THETA,
    };
    // pi/16 with pi = 3.141592654.
    static constexpr double DefaultThetaStep = 0.196349540875;
    static constexpr double DefaultFactor = 0.1;

    mvgridsnap() = default;
    explicit mvgridsnap(StreamableInit) {}
    // Copies the mode and the eleven doubles; the grid pointer is the page's
    // own and stays.
    mvgridsnap(const mvgridsnap& other) : mvobject(other) { CopySettings(other); }
    mvgridsnap& operator=(const mvgridsnap& other) {
        CopySettings(other);
        return *this;
    }
    ~mvgridsnap() override = default;

    // mvobject: the snap settings dialog: 1 on OK, 2 on cancel or without a
    // grid.
    int Edit(TWindow* parent, mvstring& caption) override;

    // Binds to the grid (null: nothing happens) and recomputes the x and y
    // origins and the x, y and r spacings from its lines.
    void SetAxis(mvgrid* newGrid);
    int SetSnapMode(int32_t newMode) { return mode = newMode; }
    // Snap in place by the mode; nothing without a grid.
    void SnapCartesian(double* x, double* y) const;
    void SnapPolar(double* x, double* y) const;

    // The dialog's record from the settings (needs the grid), and the
    // settings from the record after OK; a custom factor or theta step that
    // does not evaluate to a non-zero number keeps the old one.
    void LoadDialogTransfer(mvgridsnaptransfer& transfer) const;
    void ApplyDialogTransfer(const mvgridsnaptransfer& transfer);

    mvgrid* GetGrid() const { return grid_; }

    int32_t mode = SNAP_CARTESIAN;
    double xFactor = DefaultFactor;
    double yFactor = DefaultFactor;
    double rFactor = DefaultFactor;
    double xOrigin = 0.0;
    double xSpacing = 1.0;
    double yOrigin = 0.0;
    double ySpacing = 1.0;
    double rOrigin = 0.0;
    double rSpacing = 1.0;
    double thetaOrigin = 0.0;
    double thetaStep = DefaultThetaStep;

    DECLARE_STREAMER(mvgridsnap, 1);

private:
    void CopySettings(const mvgridsnap& other);
    // floor((v - origin) / spacing + 0.5) * spacing + origin: halves go up.
    static double SnapValue(double value, double origin, double spacing);

    mvgrid* grid_ = nullptr;
};
