// mvcirclefromthreepointsobject: the circle through three points (type id
// 228), kept as x² + y² - 2ax - 2by + c = 0 and solved by Cramer's rule
// whenever a point moves. Points on one line give that line instead: the
// line through the first two (state 2), or a vertical line (state 3);
// points that fix no circle or line give state 0. A labelled object and a
// parameter curve points can lie on (t an angle on the circle, x or y on
// the lines).
#pragma once

#include <cstdint>

#include "core/mvpoint.h"

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvlabelledaxisobject.h"
#include "objects2d/constructions/mvstraightline.h"

class mvcursor;

class mvcirclefromthreepointsobject : public mvlabelledaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_CIRCLE_FROM_THREE_POINTS;
    enum : int32_t { STATE_NONE = 0, STATE_CIRCLE = 1, STATE_LINE = 2, STATE_VERTICAL = 3 };
    static constexpr int NoCircleStringId = 16389;
    // Evaluations without a circle or line.
    static constexpr int NoCurve = -99;
    // Collinear when the two slopes from the first point differ by less.
    static constexpr double CollinearSlopes = 1e-10;

    mvcirclefromthreepointsobject();
    explicit mvcirclefromthreepointsobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The equation, "No circle possible" without one; empty without a page.
    mvstring GetDescription() const override;
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // Solves the circle from its points before the label is attached.
    void SetAxis(mvgrid* grid) override;
    // The centre and radius, only while there is a circle (state 1).
    int GetCircle(mvpoint* centre, double* radius) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int GetPointParameter(mvgridsnap* snap, double* x, double* y, double* parameter, int flags) override;
    int EvaluateXAt(double* out, double t) override;
    int EvaluateYAt(double* out, double t) override;
    int EvaluateGradient(double* out, double t) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 3; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    int32_t GetState() const { return state_; }
    double GetRadius() const;

    // The state of the three places (comparisons are exact); for a circle
    // (state 1) also x² + y² - 2ax - 2by + c = 0 through them by Cramer's
    // rule, a, b and c untouched otherwise.
    static int32_t Solve(const mvpoint& p1, const mvpoint& p2, const mvpoint& p3, double& a, double& b,
                         double& c);

    DECLARE_STREAMER(mvcirclefromthreepointsobject, 2);

private:
    // The state and circle from the three points, when all are there.
    void SolveFromPoints();
    // The line of states 2 and 3 (for state 3, x = x1 as a line of y).
    mvstraightline Line() const;
    double Slope() const;
    double AngleFactor() const;
    double FullTurn() const;

    mvcursor* points_[3] = {nullptr, nullptr, nullptr}; // not owned
    double a_ = 0.0;
    double b_ = 0.0;
    double c_ = 0.0;
    int32_t state_ = STATE_CIRCLE;
};
