// mvnewtonraphsoniterationobject: Newton's method x(n+1) = x(n) - f(x(n)) /
// f'(x(n)) on a curve y = f(x) of a 2D page, stepped one iteration at a
// time from a typed start value or from the x of a point on the page. Each
// step is kept as an element; steps taken back stay stored and are shown
// again by the next Step without computing.
// Each shown step is drawn as the vertical from the x axis up to the curve
// and the tangent from there down to the axis. The modeless iteration
// window that Edit opens belongs to the object.
#pragma once

#include "core/mvtypeids.h"
#include "expressions/mvnewtonraphsoniterationelement.h"
#include "expressions/mvsteppediteration.h"

class mvnewtonraphsoniterationobject : public mvsteppediteration<mvnewtonraphsoniterationelement> {
public:
    static constexpr int TypeId = TYPE_NEWTON_RAPHSON;
    static constexpr int NameStringId = 15054;
    static constexpr int CaptionStringId = 16071;

    mvnewtonraphsoniterationobject() = default;
    explicit mvnewtonraphsoniterationobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    double GetCurrentX() const { return currentValue_; }

    DECLARE_STREAMER(mvnewtonraphsoniterationobject, 1);

private:
    bool CanStep() const override { return grid_ != nullptr && curve_ != nullptr; }
    bool ComputeStep() override;
    // One step on the context: its vertical and its tangent, clipped.
    void DrawElement(TDC* dc, const mvnewtonraphsoniterationelement& element) const override;
    bool HitsElement(const mvnewtonraphsoniterationelement& element, const TPoint& point) const override;
    int GetCaptionStringId() const override { return CaptionStringId; }

    mvaxisobject* curve_ = nullptr;
};
