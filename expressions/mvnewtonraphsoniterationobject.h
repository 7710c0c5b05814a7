// mvnewtonraphsoniterationobject: Newton's method x(n+1) = x(n) - f(x(n)) /
// f'(x(n)) on a curve y = f(x) of a 2D page, stepped one iteration at a
// time from a typed start value or from the x of a point on the page. Each
// step is kept as an element; steps taken back stay stored and are shown
// again by the next Step without computing.
//
// Not implemented here: the drawing of the steps (vertical line and
// tangent), their hit test, and the setup dialog that Edit opens.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvequationstring.h"
#include "expressions/mviterationbaseobject.h"
#include "expressions/mvnewtonraphsoniterationelement.h"

class mvnewtonraphsoniterationobject : public mviterationbaseobject {
public:
    static constexpr int TypeId = 225;
    static constexpr int NameStringId = 15054;
    static constexpr int OverflowStringId = 16365;
    static constexpr int DivergentStringId = 16366;

    mvnewtonraphsoniterationobject() = default;
    explicit mvnewtonraphsoniterationobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    int EvaluateY(double* out, double) override;
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;
    // mviterationbaseobject
    int Step(TDC* dc) override;
    void StepBack(TDC* dc) override;
    void Reset(TDC* dc) override;
    void ApplyStartValue() override;
    mvstring GetLastStepText() const override;

    double GetStartValue() const { return startValue_; }
    void SetStartValue(double value) { startValue_ = currentX_ = value; }
    double GetCurrentX() const { return currentX_; }
    bool IsDivergent() const { return divergent_ != 0; }
    bool IsOverflow() const { return overflow_ != 0; }
    const std::vector<mvnewtonraphsoniterationelement>& GetElements() const { return elements_; }
    // The text that the last recalculation collected for the results box.
    const mvstring& GetReplayText() const { return replayText_; }

    mvequationstring entries[3]; // the setup entries; the first is the start value text

    DECLARE_STREAMER(mvnewtonraphsoniterationobject, 1);

private:
    bool IsStopped() const { return divergent_ != 0 || overflow_ != 0; }
    // Computes a new step from the current x; false when a flag was set.
    bool ComputeStep();

    mvaxisobject* curve_ = nullptr;
    mvaxisobject* startPoint_ = nullptr;
    double startValue_ = 0.0;
    double currentX_ = 0.0;
    int32_t divergent_ = 0;
    int32_t overflow_ = 0;
    std::vector<mvnewtonraphsoniterationelement> elements_;
    mvstring replayText_;
};
