// mvintersectioncursor: the point where two objects of a 2D page cross, or
// where one object crosses a coordinate axis (type id 203). The page makes
// it where the user asks for a crossing; from then on it follows its two
// parents, always choosing the crossing nearest to where it was. Lines and
// circles cross in closed form; other curves are scanned numerically by
// the page's equation solver. While its parents do not cross it is hidden
// and its details read "Invalid"; it comes back when they cross again. It
// cannot be dragged, typed or moved by keys, and while the object is
// frozen it keeps its place.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "expressions/mvequationsolver.h"
#include "objects2d/constructions/mvcursor.h"

class mvintersectioncursor : public mvcursor {
public:
    static constexpr int32_t TypeId = TYPE_INTERSECTION_POINT;
    static constexpr int NameStringId = 15057; // "Intersection"
    static constexpr int InvalidStringId = 16300;
    // Which pair of objects is intersected.
    enum : int32_t {
        KIND_CURVE_AND_AXIS = 0,     // numeric roots (x-axis), or the value at x = 0 (y-axis)
        KIND_CURVES = 1,             // numeric, on the difference of the curves
        KIND_VERTICAL_AND_CURVE = 2, // a curve of y (a vertical line) and a curve of x
        KIND_LINE_AND_CIRCLE = 3,
        KIND_CIRCLES = 4,
        KIND_LINE_AND_AXIS = 5,
        KIND_LINES = 6,
        KIND_PARAMETRIC = 7, // numeric, in the parametric curve's parameter
    };
    enum : int32_t { AXIS_X = 0, AXIS_Y = 1 };

    mvintersectioncursor();
    explicit mvintersectioncursor(mvdoublelist* pointList);
    explicit mvintersectioncursor(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The crossing nearest to the present place; nothing without a page or
    // while frozen.
    void Recalculate() override;
    // "Select Attachment": with the second object chosen the point and its
    // dependants move to it. The dialog's result; 2 without both objects.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    // A parametric curve goes first; the solver takes the page and both
    // objects.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    // Index 0 the first object (the point's parent), 1 the second.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    // The name, then the coordinates while found, else "Invalid".
    mvstring GetDetailsText(int flags) override;

    // mvcursor: the crossing is never moved.
    void MoveTo(TDC* dc, double x, double y, int flags) override;
    void MoveToPolar(TDC* dc, double r, double theta, int flags) override;

    // Sets the kind and the solver's mode for it; returns the kind.
    int SetIntersectionKind(int kind);
    int32_t GetIntersectionKind() const { return kind_; }
    int32_t GetAxisChoice() const { return axis_; }
    bool IsFound() const { return found_; }
    const mvequationsolver& GetSolver() const { return solver_; }
    // Looks for a crossing inside the square of half-size h about (x, y):
    // 1 with the point placed there, else 0.
    int SolveNear(double x, double y, double h);

    DECLARE_STREAMER(mvintersectioncursor, 2);

private:
    // A crossing found: its place, and for kind 7 the parameter.
    struct mvcrossing {
        double x = 0.0;
        double y = 0.0;
        double t = 0.0;
    };
    // The closed-form crossings of kinds 3, 4, 5 (with the axis) and 6: the
    // number found (at most two).
    int ClosedForm(int32_t axis, mvcrossing out[2]);
    // Kind 2: the vertical line's x and the curve's value there.
    bool VerticalCrossing(mvcrossing& out);
    // Kind 0 with the y-axis: (0, the curve's value at 0).
    bool YAxisCrossing(mvcrossing& out);
    // Scans with the step from the start for numeric crossings, offering
    // each to accept until it answers true: whether one was accepted.
    template <class Accept> bool Scan(double step, double start, Accept accept);
    // Stores a crossing found (x, y and the polar or parameter parts).
    void Place(const mvcrossing& crossing);
    // The solver's mode for a kind.
    static int32_t SolverModeFor(int32_t kind);
    // Whether the crossing is found by the numeric scan (the kinds of
    // curves, a curve and the x-axis, and any kind not known).
    bool IsNumeric() const;
    // Whether the scan runs in a parametric first object's parameter.
    bool ScansParameter() const;
    // Where a scan starts: the parametric first object's parameter start,
    // else x.
    double ScanStart(double x) const;

    mvaxisobject* second_ = nullptr; // not owned
    mvequationsolver solver_;
    int32_t kind_ = KIND_CURVE_AND_AXIS;
    int32_t axis_ = AXIS_X;
    bool found_ = false;
};
