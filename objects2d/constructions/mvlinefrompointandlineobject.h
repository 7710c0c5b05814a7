// mvlinefrompointandlineobject: the straight line through a point parallel
// (kind 0) or perpendicular (kind 1) to another straight-line object (type
// id 210); the kind is the construction variant. Parent 0 is the given
// line (any object that answers as a straight line), parent 1 the point.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvstraightline.h"

class mvcursor;

class mvlinefrompointandlineobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_LINE_FROM_POINT_AND_LINE;
    enum : int32_t { KIND_PARALLEL = 0, KIND_PERPENDICULAR = 1 };
    static constexpr int ParallelStringId = 15030; // then perpendicular
    // Beyond this gradient the line counts as undefined: its intercept is
    // put out of reach.
    static constexpr double UndefinedGradient = 1e100;

    mvlinefrompointandlineobject();
    explicit mvlinefrompointandlineobject(StreamableInit);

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
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    const mvstraightline& GetLine() const { return line_; }

    DECLARE_STREAMER(mvlinefrompointandlineobject, 1);

private:
    mvaxisobject* given_ = nullptr; // not owned
    mvcursor* point_ = nullptr;
    mvstraightline line_;
};
