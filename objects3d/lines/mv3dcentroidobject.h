// mv3dcentroidobject: the mean of two or more 3D points shown as a small
// cube of its own rather than as a point ("Mid-Point" of two, else "Mean").
// Pages hold it when they were saved with one; a point attached to it sits
// on the mean.
#pragma once

#include "objects3d/lines/mv3dpointmean.h"
#include "scene3d/mv3daxisobject.h"

class mv3dcentroidobject : public mv3daxisobject {
public:
    enum : int32_t { TYPE_CENTROID_OBJECT = 522 };
    // Half the cube's edge, scene units.
    static constexpr float MarkerHalfSize = 0.02f;

    mv3dcentroidobject();
    explicit mv3dcentroidobject(StreamableInit);
    ~mv3dcentroidobject() override;

    // mvobject
    mvstring GetName() const override;
    // The mean of its points; without points the position stays.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CENTROID_OBJECT; }
    // Appends a point (the index is not used).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return points_.Count(); }
    mvaxisobject* GetParent(int index) const override { return points_.At(index); }
    // "Mean: x, y, z" and a tab, then the dependant's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The cube, while the mean lies in the axes ranges (bounds included).
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // No surface value: -99.
    int EvaluateAt(double* out, double a, double b) override;
    // The nearest cube triangle along the ray (inside the box or not), -1.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // A point on the object sits at the mean: 0.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;

    // New operations
    HRESULT BuildMarker(IDirect3DDevice9* device);
    void GetMean(double* x, double* y, double* z) const;

    DECLARE_STREAMER(mv3dcentroidobject, 1);

private:
    bool IsInsideRanges() const;

    mv3dpointmean points_;
    IDirect3DVertexBuffer9* markerBuffer_ = nullptr;
    double mean_[3] = {0, 0, 0};
};
