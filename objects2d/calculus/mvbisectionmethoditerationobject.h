// mvbisectionmethoditerationobject: the bisection method on a curve y = f(x)
// of a 2D page, stepped one halving at a time from an interval [a, b]
// typed in the iteration window or taken from the x of two points on the
// curve. Each step is kept as an element and drawn as the verticals from
// the x axis up to the curve at the interval's ends (only the end that
// moved is drawn again). The half kept is the one holding the root that
// the equation solver finds scanning right from a; a step with no such
// root ends the run. Steps taken back stay stored and are shown again by
// the next Step; moving a point replays as many steps as were shown.
#pragma once

#include "core/mvtypeids.h"
#include "expressions/mvsteppediteration.h"
#include "objects2d/calculus/mvbisectionmethoditerationelement.h"

class mvcursor;

// The start value and current value of the shared iteration are a; this
// class keeps b.
class mvbisectionmethoditerationobject : public mvsteppediteration<mvbisectionmethoditerationelement> {
public:
    static constexpr int TypeId = TYPE_BISECTION;
    static constexpr int NameStringId = 15055;    // "Bisection Method Iteration"
    static constexpr int CaptionStringId = 16070; // "Setup Bisection Method Iteration"
    static constexpr int NoRootStringId = 16388;  // "No root found"
    static constexpr int StoppedResult = -2;

    mvbisectionmethoditerationobject() = default;
    explicit mvbisectionmethoditerationobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // Rebuilds the steps from the start values (the points' x when both
    // exist, put in order) and replays as many as were shown.
    void Recalculate() override;
    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 3; }
    mvaxisobject* GetParent(int index) const override;
    // mviterationbaseobject
    // Both start texts; a text that does not parse keeps its value.
    void ApplyStartValue() override;

    void SetStartValues(double a, double b) {
        SetStartValue(a);
        startB_ = currentB_ = b;
    }
    double GetStartA() const { return startValue_; }
    double GetStartB() const { return startB_; }
    double GetCurrentA() const { return currentValue_; }
    double GetCurrentB() const { return currentB_; }
    bool HasEnded() const { return ended_ != 0; }

    DECLARE_STREAMER(mvbisectionmethoditerationobject, 2);

private:
    bool CanStep() const override { return grid_ != nullptr && curve_ != nullptr; }
    // Halves the interval towards the solver's root; no root ends the run.
    bool ComputeStep() override;
    // Draws a stored element, leaving out an end the element before it shares.
    void DrawElement(TDC* dc, const mvbisectionmethoditerationelement& element) const override;
    bool HitsElement(const mvbisectionmethoditerationelement& element, const TPoint& point) const override;
    int GetCaptionStringId() const override { return CaptionStringId; }
    int GetStoppedResult() const override { return StoppedResult; }
    mvstring GetStopText() const override;
    void FillEntries() override;
    int32_t GetDialogFlags() const override;

    // Whether the equation solver finds a root in [a, b], scanning right
    // from a; x is the root found.
    bool FindRootInInterval(double& x) const;

    mvaxisobject* curve_ = nullptr;
    mvcursor* pointA_ = nullptr;
    mvcursor* pointB_ = nullptr;
    double startB_ = 1.0;
    double currentB_ = 1.0;
};
