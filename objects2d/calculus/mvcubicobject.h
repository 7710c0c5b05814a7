// mvcubicobject: the curve y = ax³ + bx² + cx + d laid exactly through
// points of the 2D page (type id 219): through three points with a typed
// gradient at the first (kind 0, animatable), or through four points (kind
// 1). Points that coincide are conditions on the derivative: a doubled
// point is a stationary point, a tripled one a stationary point of
// inflection, two doubled points two stationary points. Three points on a
// line of the given gradient give that line; where no cubic meets the
// conditions the details read "No cubic possible" and nothing is drawn.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcurvethroughpoints.h"

class mvcubicobject : public mvcurvethroughpoints {
public:
    static constexpr int TypeId = TYPE_CUBIC;
    static constexpr int NameStringId = 15045;
    static constexpr int NoCubicStringId = 16311;
    enum : int32_t { KIND_GRADIENT = FORM_GRADIENT, KIND_FOUR_POINTS = 1 };
    static constexpr int32_t STATE_CUBIC = STATE_SOLVED;
    // Working states of the coincidences, which solving turns into another.
    static constexpr int32_t STATE_DOUBLED = 2;
    static constexpr int32_t STATE_TRIPLED = 3;
    static constexpr int32_t STATE_TWO_DOUBLED = 4;
    static constexpr int32_t STATE_LINE = 5;

    mvcubicobject();
    explicit mvcubicobject(StreamableInit);
    ~mvcubicobject() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // The equation (the line's in state 5); with no cubic "No cubic possible".
    mvstring GetDetailsText(int flags) override;

    DECLARE_STREAMER(mvcubicobject, 4);

private:
    // The working points after the coincidences, first to last.
    struct mvworking {
        mvcursor* points[MaxPoints] = {};
    };
    mvworking Coincidences();
    void Solve(const mvworking& working);
};
