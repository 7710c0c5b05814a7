// mv3duserdefinedplaneobject: the plane typed in vector form, r = p + λu +
// μw: nine numbers or formulas with named constants (the point p and the
// directions u and w), entered in "Edit Vector Plane". It has no parents.
// Directions in one line, or of no length, give no plane.
#pragma once

#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluatedparameter.h"
#include "objects3d/solids/mv3dplaneobject.h"

class mv3duserdefinedplaneobject : public mv3dplaneobject {
public:
    enum : int32_t { TYPE_USER_DEFINED_PLANE = 521 };
    static constexpr int ParameterCount = 9;

    // p = (0, 0, 0), u = (1, 1, 1), w = (0, 1, 1).
    mv3duserdefinedplaneobject();
    explicit mv3duserdefinedplaneobject(StreamableInit);
    ~mv3duserdefinedplaneobject() override;

    // mvobject
    // "Plane".
    mvstring GetName() const override;
    // "Edit Vector Plane": 1 OK, 2 Cancel. Neither recalculates nor redraws.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_USER_DEFINED_PLANE; }
    void GetConstants(mvconstantlist& constants) override;
    // No parents.
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 0; }
    mvaxisobject* GetParent(int index) const override;
    // "Plane: [x, y, z] = [p1, p2, p3] + λ[u1, u2, u3] + μ[w1, w2, w3]" (or
    // "Invalid") and a tab, then the dependant's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;

    // mv3dplaneobject
    // The normal u x (w - u) in single precision (u x w up to rounding)
    // through p: always 1.
    int ComputePlane() override;

    // p1, p2, p3, u1, u2, u3, w1, w2, w3.
    mvevaluatedparameter& Parameter(int index) { return *parameters_[index]; }
    mvconstantlist& GetConstantList() { return constants_; }

    DECLARE_STREAMER(mv3duserdefinedplaneobject, 2);

private:
    void BindEvaluators();

    mvconstantlist constants_;
    mvevaluatedparameter p1_{0.0}, p2_{0.0}, p3_{0.0};
    mvevaluatedparameter u1_{1.0}, u2_{1.0}, u3_{1.0};
    mvevaluatedparameter w1_{0.0}, w2_{1.0}, w3_{1.0};
    mvevaluatedparameter* const parameters_[ParameterCount] = {&p1_, &p2_, &p3_, &u1_, &u2_,
                                                               &u3_, &w1_, &w2_, &w3_};
};
