// mvinfinitelineobject: what a straight-line object of the 2D page that
// runs across the whole page shares (the perpendicular bisector, the
// tangent and the normal): its line (mvstraightline), drawn across the
// visible ranges, hit within 5 pixels anywhere along it, holding points on
// it, and answered as a straight line. Each subclass computes the line and
// stores its own record.
#pragma once

#include "core/mvaxisobject.h"
#include "objects2d/constructions/mvstraightline.h"

class mvinfinitelineobject : public mvaxisobject {
public:
    // A straight line (FLAG_STRAIGHT_LINE).
    mvinfinitelineobject();
    explicit mvinfinitelineobject(StreamableInit);

    // mvaxisobject
    int GetStraightLine(double* gradient, double* intercept) override;
    // Across the visible ranges, when IsDrawn.
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    double DistanceFrom(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int EvaluateY(double* out, double v) override { return line_.EvaluateY(out, v); }
    int EvaluateXAt(double* out, double v) override { return line_.EvaluateX(out, v); }

    const mvstraightline& GetLine() const { return line_; }

protected:
    // Whether the line is defined, so that it is drawn.
    virtual bool IsDrawn() const { return true; }

    mvstraightline line_;
};
