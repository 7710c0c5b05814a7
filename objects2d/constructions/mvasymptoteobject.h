// mvasymptoteobject: the straight line a curve approaches far out (type id
// 206), taken as the curve's tangent at 1000 (x for a curve of x, y for a
// curve of y). Parent 0 is the curve.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvstraightline.h"

class mvasymptoteobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_ASYMPTOTE;
    static constexpr int NameStringId = 15022;
    // Where the tangent is taken.
    static constexpr double FarOut = 1000.0;
    // A steeper tangent puts the line out of reach.
    static constexpr double SteepGradient = 1e100;

    mvasymptoteobject();
    explicit mvasymptoteobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    int GetStraightLine(double* gradient, double* intercept) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int EvaluateY(double* out, double v) override { return line_.EvaluateY(out, v); }
    int EvaluateXAt(double* out, double v) override { return line_.EvaluateX(out, v); }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override { return index == 0 ? curve_ : nullptr; }
    mvstring GetDetailsText(int flags) override;

    const mvstraightline& GetLine() const { return line_; }

    DECLARE_STREAMER(mvasymptoteobject, 1);

private:
    mvaxisobject* curve_ = nullptr; // not owned
    mvstraightline line_;
};
