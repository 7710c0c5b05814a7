// mvanglebisectorobject: the straight line bisecting the angle at a vertex
// between two arm points (type id 235), y = m·x + c. The half-sum of the
// arms' directions bisects the angle and its reflex angle alike, so the
// order of the arm points does not matter. An arm of no length leaves the
// last line in place, undrawn.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvstraightline.h"

class mvcursor;

class mvanglebisectorobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_ANGLE_BISECTOR;
    static constexpr int NameStringId = 15064;

    mvanglebisectorobject();
    explicit mvanglebisectorobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    int Edit(TWindow*, mvstring&) override { return 1; }

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    int GetStraightLine(double* gradient, double* intercept) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int EvaluateY(double* out, double v) override { return line_.EvaluateY(out, v); }
    int EvaluateXAt(double* out, double v) override { return line_.EvaluateX(out, v); }
    int EditAnimation(TWindow*, mvstring&) override { return 1; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 3; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    const mvstraightline& GetLine() const { return line_; }
    bool IsUndefined() const { return undefined_ != 0; }
    // The direction of (dx, dy) in [0, 6.283185308), with the program's π.
    static double Direction(double dx, double dy);

    DECLARE_STREAMER(mvanglebisectorobject, 1);

private:
    mvcursor* points_[3] = {nullptr, nullptr, nullptr}; // vertex, first arm, second arm; not owned
    mvstraightline line_;
    int32_t undefined_ = 0;
};
