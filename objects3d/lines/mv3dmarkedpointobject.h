// mv3dmarkedpointobject: the base of the 3D objects that stand for one
// point their parents give (a mean, where lines or planes meet) and show
// it as a small cube of their own rather than as a 3D point. While the
// parents give no point (not valid) there is no cube: nothing is drawn or
// picked. A point attached to the object sits at its point.
#pragma once

#include "core/mvstring.h"
#include "scene3d/mv3daxisobject.h"

class mv3dmarkedpointobject : public mv3daxisobject {
public:
    // Half the cube's edge, scene units.
    static constexpr float MarkerHalfSize = 0.02f;

    // A construction result (curve kind 10) at the origin, valid.
    mv3dmarkedpointobject();
    explicit mv3dmarkedpointobject(StreamableInit);
    ~mv3dmarkedpointobject() override;

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The cube, while valid and inside the axes ranges (bounds included).
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // No surface value: the point's z, and -99.
    int EvaluateAt(double* out, double a, double b) override;
    // The nearest cube triangle along the ray (inside the box or not), -1.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // A point on the object sits at its point: 0.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;

    // New operations
    // The cube, while valid.
    HRESULT BuildMarker(IDirect3DDevice9* device);
    void GetPosition3d(double* x, double* y, double* z) const;
    bool IsValid() const { return valid_; }

protected:
    // "Name: x, y, z" (without the name for flags 2) at the page's
    // precision; empty without a grid.
    mvstring PositionDetails(int flags) const;
    // Details: PositionDetails, the extra text and a tab (nothing without
    // a grid) while valid, else the text of the string noneStringId alone;
    // then the dependant's details.
    mvstring FoundDetails(int flags, int noneStringId, const mvstring& extra = mvstring());
    // A found point; not found keeps the last one and is not valid.
    void SetFound(bool found, const double point[3]);

    double position_[3] = {0, 0, 0};
    bool valid_ = true;

private:
    bool IsInsideRanges() const;

    IDirect3DVertexBuffer9* markerBuffer_ = nullptr;
};
