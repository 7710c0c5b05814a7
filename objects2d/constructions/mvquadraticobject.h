// mvquadraticobject: the curve y = ax² + bx + c laid through points of the
// 2D page (type id 218). Mode 0 (the mode word): through P and Q with the
// typed gradient g at P, which can be animated ("Adjust Gradient"); mode 1:
// through P, Q and R. Where no quadratic fits, the object degrades to the
// straight line of gradient g through P, the vertical line through P, or
// nothing ("No quadratic possible"). Coincident points in mode 1 read as a
// vertex: two equal points give the curve with its vertex there through
// the other point.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "objects2d/calculus/mvsampledfunction.h"
#include "objects2d/constructions/mvtypedgradient.h"

class mvcursor;

class mvquadraticobject : public mvaxisobject {
public:
    static constexpr int TypeId = 218;
    static constexpr int NameStringId = 15044;
    static constexpr int NoQuadraticStringId = 16323;
    enum : int32_t { MODE_GRADIENT = 0, MODE_THREE_POINTS = 1 };
    enum : int32_t {
        STATE_NONE = 0,
        STATE_QUADRATIC = 1,
        STATE_VERTEX = 2, // working state: two points and a vertex (mode 1)
        STATE_LINE = 3,
        STATE_VERTICAL = 4,
    };

    mvquadraticobject();
    explicit mvquadraticobject(StreamableInit);
    ~mvquadraticobject() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // Mode 0: "Enter Gradient" (its result); mode 1: 1 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // Mode 0 makes the object animatable.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void GetConstants(mvconstantlist& constants) override;
    // The curve's value: y at x, or for the vertical line x at y; -99
    // where there is no curve.
    int EvaluateY(double* out, double x) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override { gradient_.ApplyAnimationTexts(); }
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int) override { return gradient_.GetValue(); }
    double GetAltValue(int) override { return gradient_.GetStep(); }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 3; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    int32_t GetState() const { return state_; }
    double GetA() const { return a_; }
    double GetB() const { return b_; }
    double GetC() const { return c_; }
    mvtypedgradient& GetGradient() { return gradient_; }
    const mvsampledfunction& GetCurve() const { return curve_; }

    DECLARE_STREAMER(mvquadraticobject, 4);

private:
    // Through the first two points with gradient g at the first.
    void SolveWithGradient(const mvpoint& first, const mvpoint& second);
    // Through three points of different x.
    void SolveThroughThree(const mvpoint& p, const mvpoint& q, const mvpoint& r);

    mvcursor* points_[3] = {nullptr, nullptr, nullptr}; // P, Q, R; not owned
    mvtypedgradient gradient_;
    double a_ = 0.0;
    double b_ = 0.0;
    double c_ = 0.0;
    int32_t state_ = STATE_QUADRATIC;
    mvsampledfunction curve_;
};
