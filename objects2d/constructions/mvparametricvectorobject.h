// mvparametricvectorobject: the velocity (kind 0) or acceleration (kind 1)
// of a parametric curve x(t), y(t) at a point on it (type id 278), drawn
// from the point. The derivatives are central differences of the curve's
// own values, with steps from the curve's plotting step; components too
// small to see on the page are shown as 0.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvvectorobject.h"

class mvparametricexpression;

class mvparametricvectorobject : public mvvectorobject {
public:
    static constexpr int32_t TypeId = TYPE_PARAMETRIC_VECTOR;
    enum : int32_t { KIND_VELOCITY = 0, KIND_ACCELERATION = 1 };
    static constexpr int FirstNameStringId = 15112; // then acceleration

    mvparametricvectorobject() = default;
    explicit mvparametricvectorobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The derivative at the point's parameter (kept when the curve fails
    // there), then the vector's line.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // Index 0 the point on the curve, 1 the parametric curve.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    // The curve's velocity at t with parameter step h: the result code of
    // the first failing evaluation, else 0.
    static int Velocity(mvaxisobject& curve, double t, double h, double& vx, double& vy);
    static int Acceleration(mvaxisobject& curve, double t, double h, double& ax, double& ay);

    DECLARE_STREAMER(mvparametricvectorobject, 1);

private:
    mvparametricexpression* curve_ = nullptr; // not owned
};
