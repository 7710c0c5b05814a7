// mvtangentobject: a straight line that touches a curve at a point on it
// (kind 0, "Tangent"), the line at right angles to it there (kind 1,
// "Normal"), or the tangent far out at 1000 (kind 2, "Asymptote"), type id
// 205. It follows the point along the curve and the curve as it changes;
// the gradient is the curve's own (dy/dx, dx/dy, or by the parameter of a
// parametric or polar curve).
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvinfinitelineobject.h"

class mvcursor;

class mvtangentobject : public mvinfinitelineobject {
public:
    static constexpr int32_t TypeId = TYPE_TANGENT;
    enum : int32_t { KIND_TANGENT = 0, KIND_NORMAL = 1, KIND_ASYMPTOTE = 2 };
    static constexpr int FirstNameStringId = 15020; // one per kind
    // Where an asymptote touches its curve.
    static constexpr double FarOut = 1000.0;

    mvtangentobject();
    explicit mvtangentobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // Nothing while frozen or without the page, the curve or the point.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // Index 0 the curve (any object), 1 the point.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    DECLARE_STREAMER(mvtangentobject, 1);

private:
    mvaxisobject* curve_ = nullptr; // not owned
    mvcursor* point_ = nullptr;
};
