// mv3dcylinderobject: the solid cylinder of the 3D page, a parametric
// surface whose point at (s, t) is (R cos s, R sin s, t) carried onto the
// axis by a frame (z turned onto the axis, the origin moved to the centre),
// with optional discs closing its top (the end the axis points to) and its
// bottom. The construction mode says where axis, centre and radius come
// from:
//   0 a straight line (parent 0) and a typed radius;
//   1 a point (parent 0) and a line (parent 1): the radius is the point's
//     distance from the line;
//   2 two points (parents 0 and 1), the ends of the axis, and a typed
//     radius;
//   3 a 3D circle (parent 0): its centre, normal and radius;
//   4 a circle and a line (known to the parents only; never built).
// The axial range is the segment's length when the parents fix the ends
// (mode 2, or a line segment), else the largest span of the axes when the
// cylinder was first given its grid. A cylinder its parents do not form
// (a parent missing, two points at one place, a line without direction)
// is invalid: it draws nothing and its details say so.
#pragma once

#include <memory>

#include "core/mv3dpoint.h"
#include "objects3d/equations/mv3dparametricequationstartupoptions.h"
#include "objects3d/equations/mv3dparametricexpression.h"
#include "objects3d/solids/mv3dsolidbuffer.h"
#include "objects3d/solids/mv3dsolidradius.h"

class mv3dcircleobject;
class mv3dcursor;

class mv3dcylinderobject : public mv3dparametricexpression {
public:
    enum : int32_t { TYPE_CYLINDER = 539 };
    enum : int32_t {
        ON_LINE = 0,
        POINT_AND_LINE = 1,
        TWO_POINTS = 2,
        ON_CIRCLE = 3,
        CIRCLE_AND_LINE = 4,
    };
    enum : int32_t {
        OPTION_CLOSE_TOP = 0x1,
        OPTION_CLOSE_BOTTOM = 0x2,
    };
    // Each disc: 100 slices, both sides.
    static constexpr int32_t DiscSlices = 100;
    static constexpr UINT DiscVertices = 6 * DiscSlices;
    static constexpr UINT CapsCapacity = 2 * DiscVertices;

    mv3dcylinderobject();
    explicit mv3dcylinderobject(StreamableInit);
    ~mv3dcylinderobject() override;

    // mvobject
    // "Cylinder".
    mvstring GetName() const override;
    // Axis, centre, radius, range and frame by mode.
    void Recalculate() override;
    // "Edit Cylinder": 1 OK (the radius may then be animated), 2 Cancel;
    // 2 at once for a cylinder with neither a typed radius nor ends.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CYLINDER; }
    void GetConstants(mvconstantlist& constants) override;
    void ApplyAnimationTexts() override;
    // The radius; the step (any index).
    double GetValue(int index) override;
    double GetAltValue(int index) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    // "Cylinder: r = 2" (or "Invalid"), a tab, then the object's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    // The grid; the first time, the ranges of both parameters.
    void Set3dGrid(mvdirectx3dgrid* grid) override;
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The side, else the discs.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;
    int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text) override;
    void Animate(IDirect3DDevice9* device, int mode, double value) override;

    // mv3dparametricexpression
    // A coordinate of the side at (s, t): 0, or -99 while invalid or
    // without a grid.
    int EvaluateX(double* out, double s, double t) override;
    int EvaluateY(double* out, double s, double t) override;
    int EvaluateZ(double* out, double s, double t) override;

    // New operations
    // The discs the options ask for: 0, or the device's failure.
    virtual HRESULT BuildCaps(IDirect3DDevice9* device);
    bool IsValid() const { return !invalid_; }
    // The parents fix its ends.
    bool IsBounded() const { return bounded_ != 0; }
    int32_t GetOptions() const { return options_; }
    void SetOptions(int32_t options) { options_ = options; }
    const mv3dpoint& GetCentre() const { return centre_; }
    const mv3dpoint& GetAxis() const { return axis_; }
    const mv3dsolidbuffer& GetCaps() const { return caps_; }
    mvadjustableparameter& Radius() { return radius_.value; }
    mvconstantlist& GetRadiusConstants() { return radius_.constants; }

    DECLARE_STREAMER(mv3dcylinderobject, 2);

private:
    void UpdateBounded();
    // The axis's direction and centre from the parents, the range of a
    // fixed length and the radius where the mode gives it: false when they
    // do not form a cylinder.
    bool FindAxis(D3DXVECTOR3* direction, D3DXVECTOR3* centre);
    void SetLength(double length);
    int Evaluate(int axis, double s, double t, double* out) const;
    UINT FillCaps(mv3dvertex* vertices) const;

    mv3dcursor* first_ = nullptr;
    mv3dcursor* second_ = nullptr;
    mv3daxisobject* line_ = nullptr;
    mv3dcircleobject* circle_ = nullptr;
    mv3dsolidbuffer caps_;
    mv3dpoint centre_;
    mv3dsolidradius radius_;
    mv3dpoint axis_;
    D3DXMATRIX frame_;
    int32_t options_ = 0;
    int32_t bounded_ = 0;
    bool invalid_ = false;
    std::unique_ptr<mv3dparametricequationstartupoptions> ranges_;
};
