// mv3dvectorobject: the vector of the 3D page: an arrow from a 3D point (its
// start, the tail) whose components the user types as x, y and z, or as
// spherical r, theta and phi from which the component formulas are written.
// It is drawn as a shaft (a line, or a cylinder when thick) with a cone at
// the middle pointing from tail to head, clipped to the axes box; it picks
// on shaft and head, holds points on the segment from tail to head, and is
// the base of the vectors derived from other objects.
#pragma once

#include <cstdint>

#include "expressions/mvconstantlist.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"

class mv3dcursor;

class mv3dvectorobject : public mv3dstraightlinebaseobject {
public:
    enum : uint32_t { FLAG_VECTOR = 0x4 };
    enum : int32_t { TYPE_VECTOR = 510 };

    // Components 1, 1, 1; r 1, theta and phi 0; the vector flag.
    mv3dvectorobject();
    explicit mv3dvectorobject(StreamableInit);
    ~mv3dvectorobject() override;

    // mvobject
    mvstring GetName() const override;
    // The line; typed angle formulas follow the page's angle unit.
    void Recalculate() override;
    // "Edit Vector": 1 OK, 2 Cancel or no grid.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_VECTOR; }
    void GetConstants(mvconstantlist& constants) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // Holds a point on the segment from tail to head, moved along the
    // driving axis: 0, or -99 without a grid snap.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;

    // mv3dstraightlinebaseobject
    HRESULT BuildMesh(IDirect3DDevice9* device) override;
    // The tail from the start point: 0 without one.
    int ComputeLine() override;

    // New operations
    void GetVector3(D3DXVECTOR3* out);
    void GetTail(D3DXVECTOR3* out);
    // Whether the line thickness draws the vector as a line.
    bool IsThin() const;
    // The component texts of polar entry: r cos(phi) cos(theta), r cos(phi)
    // sin(theta) and r sin(phi), each typed text bracketed unless it is one
    // number or name.
    static void PolarComponentTexts(const mvstring& r, const mvstring& theta, const mvstring& phi,
                                    mvstring texts[3]);

    mv3dcursor* GetStartPoint() const { return start_; }
    mvconstantlist& GetConstantList() { return constants_; }
    mvevaluatedparameter& Component(int index) { return *Parameters(3 + index); }
    mvevaluatedparameter& Polar(int index) { return *polar_[index]; }

    int32_t polarEntry = 0;
    int32_t angleModeSeen = 1;

    DECLARE_STREAMER(mv3dvectorobject, 4);

protected:
    int32_t PageAngleUnit() const;
    void ReleaseHead();

    mv3dcursor* start_ = nullptr;
    mvconstantlist constants_;
    ID3DXMesh* headMesh_ = nullptr;
    mvevaluatedparameter r_;
    mvevaluatedparameter theta_;
    mvevaluatedparameter phi_;

private:
    mvevaluatedparameter* const polar_[3] = {&r_, &theta_, &phi_};
};
