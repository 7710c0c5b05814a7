// mv3dtangentplaneobject: the plane that touches a 3D surface at a point on
// it (the tangent plane), or that stands across a 3D curve at a point on it
// (the normal plane, for an object of curve kind 8), from finite
// differences about the point (parent 0) on the object (parent 1). It is
// drawn whole in the axes box or, by default, as a small disc about the
// point. Samples the object cannot give leave the last plane as it was.
#pragma once

#include "objects3d/solids/mv3dplaneobject.h"

class mv3dtangentplaneobject : public mv3dplaneobject {
public:
    enum : int32_t { TYPE_TANGENT_PLANE = 517 };
    // The construction variant of the "Normal Plane..." command (it only
    // names the dialog).
    enum : int32_t { VARIANT_NORMAL_PLANE = 1 };
    // The disc's radius (scene units) and rim.
    static constexpr float DiscRadius = 0.15f;
    static constexpr int DiscRimPoints = 40;

    mv3dtangentplaneobject();
    explicit mv3dtangentplaneobject(StreamableInit);
    ~mv3dtangentplaneobject() override;

    // mvobject
    // "Normal Plane" on a curve, else "Tangent Plane".
    mvstring GetName() const override;
    // "Edit Tangent Plane": whole or small; 1 OK, 2 Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_TANGENT_PLANE; }
    // 0 the point, 1 any 3D object.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The disc is clipped to the axes box.
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;

    // mv3dplaneobject
    // The disc, or the polygon in the box.
    HRESULT BuildMesh(IDirect3DDevice9* device) override;
    // 1; 0 without the grid, the point or the object; the curve's negative
    // answer, or 0 for a surface sample that is undefined (the plane then
    // keeps its coefficients).
    int ComputePlane() override;

    bool IsNormalPlane() const;
    int32_t smallPlane = 1; // 1 a disc about the point, 0 the whole plane

    DECLARE_STREAMER(mv3dtangentplaneobject, 1);

private:
    int ComputeNormalPlane(double h);
    int ComputeTangentPlane(const double (&steps)[3]);
    HRESULT BuildDisc(IDirect3DDevice9* device);

    mv3daxisobject* surface_ = nullptr;
};
