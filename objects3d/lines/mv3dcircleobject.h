// mv3dcircleobject: the circle of the 3D page, a parametric space curve
// whose point at t is (r cos t, r sin t, 0) carried into the circle's plane
// by a placement built from its centre and unit normal. The construction
// variant decides where centre, normal and radius come from (P0, P1, P2
// the positions of parents 0, 1 and 2):
//   -1, 2 centre P1, through P0, in the plane P0 lies on;
//   0 through P0, P1 and P2;
//   1 centre P0 in the plane it lies on, with a typed radius that may use
//     named constants and be stepped in the "Adjust Parameter" window;
//   3 centre P1, through P0, standing upright on the plane P0 lies on;
//   4 centre P0, about a vector (parent 1), its length the radius.
// A circle its parents do not define (missing parents, points in a line, a
// normal of no length) is invalid: not drawn, and its details say so.
#pragma once

#include "core/mv3dpoint.h"
#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvadjustableparameter.h"
#include "objects3d/equations/mv3dparametriccurveexpression.h"

class mv3dcursor;
class mv3dvectorobject;

class mv3dcircleobject : public mv3dparametriccurveexpression {
public:
    enum : int32_t { TYPE_CIRCLE = 538 };
    enum : int32_t {
        RADIUS_TO_POINT = -1,
        THROUGH_THREE_POINTS = 0,
        TYPED_RADIUS = 1,
        IN_PLANE = 2,
        PERPENDICULAR_TO_PLANE = 3,
        ABOUT_VECTOR = 4,
    };

    mv3dcircleobject();
    explicit mv3dcircleobject(StreamableInit);
    ~mv3dcircleobject() override;

    // mvobject
    // "Circle".
    mvstring GetName() const override;
    // Centre, normal, placement and (but for a typed one) radius from the
    // parents; invalid when they define no circle.
    void Recalculate() override;
    // The radius of a typed-radius circle: 1 OK (it can then be animated),
    // 2 Cancel; other variants answer 2 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CIRCLE; }
    void GetConstants(mvconstantlist& constants) override;
    // x and y at t: 0, or -99 while invalid or without a grid.
    int EvaluateXAt(double* out, double t) override;
    int EvaluateYAt(double* out, double t) override;
    // The tool window's texts: the radius's formula and the step.
    void ApplyAnimationTexts() override;
    // The radius; the step (any index).
    double GetValue(int index) override;
    double GetAltValue(int index) override;
    // 0 and 2 points; 1 the vector about a vector, else a point.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 3; }
    mvaxisobject* GetParent(int index) const override;
    // "Circle: C(x, y, z)  r = r" (or "Invalid"), with flags bit 0 the
    // parametric form on a new line, then a tab and the object's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    // z at t.
    int EvaluateAtParameter(double* out, double t) override;
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;
    // Shows the radius's tool window, made on first use: 1, or 0 when it
    // cannot be made.
    int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text) override;
    // A step of the radius (mvaxisobject::ANIMATE_...), then the circle,
    // its dependants and their device objects follow.
    void Animate(IDirect3DDevice9* device, int mode, double value) override;

    // New operations
    // The centre (cx, cy) of the circle through three points of a plane:
    // false for coincident points, three on one upright or three in a line.
    static bool ComputeCircumcentre(double x1, double y1, double x2, double y2, double x3, double y3,
                                    double* cx, double* cy);
    bool IsValid() const { return !invalid_; }
    const mv3dpoint& GetCentre() const { return centre_; }
    const mv3dpoint& GetNormal() const { return normal_; }
    mvadjustableparameter& Radius() { return radius_; }
    mvconstantlist& GetRadiusConstants() { return constants_; }

    DECLARE_STREAMER(mv3dcircleobject, 1);

private:
    // The unit normal from the parents: false when they give none.
    bool FindNormal(D3DXVECTOR3* normal) const;
    // The centre in the turned frame: false when the parents give none.
    bool FindTurnedCentre(const D3DXMATRIX& turn, D3DXVECTOR3* centre) const;
    // The point of the circle at t, with a component of it; -99 while
    // invalid or without a grid.
    int Evaluate(int axis, double t, double* out) const;
    mvstring ParametricForm() const;

    mv3dcursor* points_[3] = {nullptr, nullptr, nullptr};
    mv3dvectorobject* vector_ = nullptr;
    mvconstantlist constants_;
    mv3dpoint centre_;
    mvadjustableparameter radius_;
    mv3dpoint normal_;
    D3DXMATRIX placement_;
    bool invalid_ = false;
};
