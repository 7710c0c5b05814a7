// mvquadraticobject: the curve y = ax² + bx + c laid through points of the
// 2D page (type id 218). Mode 0 (the construction form): through P and Q
// with the typed gradient g at P; mode 1: through P, Q and R. Where no
// quadratic fits, the object degrades to the straight line of gradient g
// through P, the vertical line through P, or nothing ("No quadratic
// possible"). Coincident points in mode 1 read as a vertex: two equal
// points give the curve with its vertex there through the other point.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcurvethroughpoints.h"

class mvquadraticobject : public mvcurvethroughpoints {
public:
    static constexpr int TypeId = TYPE_QUADRATIC;
    static constexpr int NameStringId = 15044;
    static constexpr int NoQuadraticStringId = 16323;
    enum : int32_t { MODE_GRADIENT = FORM_GRADIENT, MODE_THREE_POINTS = 1 };
    static constexpr int32_t STATE_QUADRATIC = STATE_SOLVED;
    static constexpr int32_t STATE_VERTEX = 2; // working state: two points and a vertex (mode 1)
    static constexpr int32_t STATE_LINE = 3;
    static constexpr int32_t STATE_VERTICAL = 4;

    mvquadraticobject();
    explicit mvquadraticobject(StreamableInit);
    ~mvquadraticobject() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // The equation; with no curve the whole text, name and all, is "No
    // quadratic possible".
    mvstring GetDetailsText(int flags) override;

    double GetA() const { return GetCoefficient(0); }
    double GetB() const { return GetCoefficient(1); }
    double GetC() const { return GetCoefficient(2); }

    DECLARE_STREAMER(mvquadraticobject, 4);

private:
    // Through the first two points with gradient g at the first.
    void SolveWithGradient(const mvpoint& first, const mvpoint& second);
    // Through three points of different x.
    void SolveThroughThree(const mvpoint& p, const mvpoint& q, const mvpoint& r);
};
