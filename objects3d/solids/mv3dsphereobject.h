// mv3dsphereobject: the sphere of the 3D page, a parametric surface whose
// point at (s, t) is the centre plus (r sin s sin t, r cos s, r sin s cos t):
// s runs from the +y direction and t round the y axis, both over 0 to 2π
// in radians whatever the page's angle unit. The construction mode says
// where centre and radius come from:
//   0 centre parent 0 and a typed radius, which may use named constants
//     and be stepped in the "Adjust Parameter" window;
//   1 centre parent 0 through parent 1;
//   2 through four points (parents 0 to 3), by five determinants.
// Missing parents, four points in one plane or no page grid leave it
// invalid: it draws nothing and its details say so.
#pragma once

#include <memory>

#include "core/mv3dpoint.h"
#include "objects3d/equations/mv3dparametricequationstartupoptions.h"
#include "objects3d/equations/mv3dparametricexpression.h"
#include "objects3d/solids/mv3dsolidradius.h"

class mv3dcursor;

class mv3dsphereobject : public mv3dparametricexpression {
public:
    enum : int32_t { TYPE_SPHERE = 541 };
    enum : int32_t { TYPED_RADIUS = 0, THROUGH_POINT = 1, THROUGH_FOUR_POINTS = 2 };

    mv3dsphereobject();
    explicit mv3dsphereobject(StreamableInit);
    ~mv3dsphereobject() override;

    // mvobject
    // "Sphere".
    mvstring GetName() const override;
    // Centre, radius and placement by mode; invalid when they cannot be
    // formed.
    void Recalculate() override;
    // The typed radius ("Enter Radius"): 1 OK (it can then be animated), 2
    // Cancel; other modes answer 2 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_SPHERE; }
    void GetConstants(mvconstantlist& constants) override;
    void ApplyAnimationTexts() override;
    // The radius; the step (any index).
    double GetValue(int index) override;
    double GetAltValue(int index) override;
    // Indices 0 to 3 take 3D points.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 4; }
    mvaxisobject* GetParent(int index) const override;
    // "Sphere: r = 2" (or "Invalid"), a tab, then the object's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    // The grid, and the first time the ranges of both parameters.
    void Set3dGrid(mvdirectx3dgrid* grid) override;
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;
    // Shows the radius's tool window, made on first use: 1, or 0 when it
    // cannot be made.
    int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text) override;
    void Animate(IDirect3DDevice9* device, int mode, double value) override;

    // mv3dparametricexpression
    // A coordinate of the surface at (s, t): 0, or -99 while invalid or
    // without a grid.
    int EvaluateX(double* out, double s, double t) override;
    int EvaluateY(double* out, double s, double t) override;
    int EvaluateZ(double* out, double s, double t) override;

    // New operations
    bool IsValid() const { return !invalid_; }
    const mv3dpoint& GetCentre() const { return centre_; }
    mvadjustableparameter& Radius() { return radius_.value; }
    mvconstantlist& GetRadiusConstants() { return radius_.constants; }

    DECLARE_STREAMER(mv3dsphereobject, 2);

private:
    // The centre (axes values) and radius through four points: false when
    // a point is missing or they lie in one plane.
    bool ThroughFourPoints(D3DXVECTOR3* centre, double* radius) const;
    // The point at (s, t) with a component of it.
    int Evaluate(int axis, double s, double t, double* out) const;

    mv3dcursor* points_[4] = {nullptr, nullptr, nullptr, nullptr};
    mv3dpoint centre_;
    mv3dsolidradius radius_;
    D3DXMATRIX translation_;
    bool invalid_ = false;
    std::unique_ptr<mv3dparametricequationstartupoptions> ranges_;
};
