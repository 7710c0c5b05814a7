// mvxgxiterationobject: the fixed-point iteration x(n+1) = g(x(n)) on a 2D
// page (type 224), drawn as a staircase or cobweb between the curve
// y = g(x) and the line y = x: each step goes from the line up or down to
// the curve and across back to the line. The start comes from a typed
// value or from the x of a point on the page; steps are made from the
// iteration window (mvsteppediteration). A step whose evaluation fails
// stops with "Overflow", one whose change reaches 10^precision with
// "Divergent".
#pragma once

#include "core/mvtypeids.h"
#include "curves2d/mvxgxiterationelement.h"
#include "expressions/mvsteppediteration.h"

class mvxgxiterationobject : public mvsteppediteration<mvxgxiterationelement> {
public:
    static constexpr int TypeId = TYPE_XGX_ITERATION;
    static constexpr int NameStringId = 15053;
    static constexpr int CaptionStringId = 16072;

    mvxgxiterationobject() = default;
    explicit mvxgxiterationobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // 0 the line y = x, 1 the curve y = g(x), 2 the start point (a point
    // only).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 3; }
    mvaxisobject* GetParent(int index) const override;

    double GetCurrentValue() const { return currentValue_; }

    DECLARE_STREAMER(mvxgxiterationobject, 1);

private:
    bool CanStep() const override { return grid_ != nullptr && line_ != nullptr && curve_ != nullptr; }
    bool ComputeStep() override;
    void DrawElement(TDC* dc, const mvxgxiterationelement& element) const override;
    bool HitsElement(const mvxgxiterationelement& element, const TPoint& point) const override;
    int GetCaptionStringId() const override { return CaptionStringId; }

    mvaxisobject* line_ = nullptr;
    mvaxisobject* curve_ = nullptr;
};
