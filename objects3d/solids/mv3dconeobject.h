// mv3dconeobject: the solid cone of the 3D page, from an apex (parent 0, a
// 3D point) to a base circle (parent 1, a 3D circle): the curved surface
// joins every point of the circle to the apex. Its options close the base
// with a disc and pair the cone with its mirror image through the apex.
// Points held on it keep an angle round the axis and a depth along it from
// the apex (the height is the base; negative depths lie on the paired
// cone). A cone its parents do not form (a parent missing, the apex at the
// circle's centre, a circle that is itself invalid) is invalid: it draws
// nothing and its details say so.
#pragma once

#include "core/mv3dpoint.h"
#include "objects3d/solids/mv3dsolidobject.h"
#include "objects3d/solids/mv3dsolidradius.h"

class mv3dcircleobject;
class mv3dcursor;

class mv3dconeobject : public mv3dsolidobject {
public:
    enum : int32_t { TYPE_CONE = 540, FROM_APEX_AND_CIRCLE = 1 };
    enum : int32_t {
        OPTION_CLOSE_BASE = 0x1,
        OPTION_PAIRED = 0x2,
    };
    // Samples of the base circle, and room for the largest mesh: the
    // surface, the base disc and the paired copy of both.
    static constexpr int32_t BaseSamples = 201;
    static constexpr UINT SurfaceVertices = 12 * (BaseSamples - 1);
    static constexpr UINT BaseVertices = 6 * (BaseSamples - 1);
    static constexpr UINT MeshCapacity = 2 * (SurfaceVertices + BaseVertices);

    mv3dconeobject();
    explicit mv3dconeobject(StreamableInit);
    ~mv3dconeobject() override;

    // mvobject
    // "Cone".
    mvstring GetName() const override;
    // Radius, axis, height and base frame from the parents.
    void Recalculate() override;
    // "Edit Cone": 1 OK with the options taken, 2 Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CONE; }
    void GetConstants(mvconstantlist& constants) override;
    void ApplyAnimationTexts() override;
    // The radius; the step (any index).
    double GetValue(int index) override;
    double GetAltValue(int index) override;
    // 0 the apex, 1 the base circle.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    // "Cone: r = 2" (or "Invalid"), a tab, then the object's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    // A held point at (angle, depth): with flag 4 both clamped to the
    // surface and the point put there (0, or -99 while invalid); with flag
    // 1 the point moved to the nearest sample on the snap's two parameter
    // steps (0). -99 without a snap or either flag.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* angle, double* depth,
                       int flags) override;
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;
    int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text) override;
    void Animate(IDirect3DDevice9* device, int mode, double value) override;

    // mv3dsolidobject
    HRESULT BuildMesh(IDirect3DDevice9* device) override;

    // New operations
    // A coordinate of the curved surface at (angle, depth), in axes values:
    // 0, or -99 without a grid or while invalid.
    int EvaluateSurfaceX(double* out, double angle, double depth) const;
    int EvaluateSurfaceY(double* out, double angle, double depth) const;
    int EvaluateSurfaceZ(double* out, double angle, double depth) const;

    bool IsValid() const { return !invalid_; }
    int32_t GetOptions() const { return options_; }
    void SetOptions(int32_t options) { options_ = options; }
    double GetHeight() const { return height_; }
    const mv3dpoint& GetAxis() const { return axis_; }
    mvadjustableparameter& Radius() { return radius_.value; }

    DECLARE_STREAMER(mv3dconeobject, 1);

private:
    // The point of the surface at (angle, depth), or false.
    bool SurfacePoint(double angle, double depth, D3DXVECTOR3* point) const;
    // The deepest depth a held point reaches, on the snap's depth step.
    double DepthLimit(double depthStep) const;
    UINT FillMesh(mv3dvertex* vertices) const;

    mv3dcursor* apex_ = nullptr;
    mv3dcircleobject* circle_ = nullptr;
    mv3dpoint apexPosition_;
    mv3dsolidradius radius_;
    mv3dpoint axis_;
    double height_ = 0.0;
    D3DXMATRIX frame_;
    int32_t options_ = 0;
    int32_t reserved_ = 0;
    bool invalid_ = false;
};
