// mvnewtonraphsoniterationobject: Newton's method x(n+1) = x(n) - f(x(n)) /
// f'(x(n)) on a curve y = f(x) of a 2D page, stepped one iteration at a
// time from a typed start value or from the x of a point on the page. Each
// step is kept as an element; steps taken back stay stored and are shown
// again by the next Step without computing.
// Each shown step is drawn as the vertical from the x axis up to the curve
// and the tangent from there down to the axis. The modeless iteration
// window that Edit opens belongs to the object.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvequationstring.h"
#include "expressions/mviterationbaseobject.h"
#include "expressions/mvnewtonraphsoniterationelement.h"

class mviterationdialog;

class mvnewtonraphsoniterationobject : public mviterationbaseobject {
public:
    static constexpr int TypeId = 225;
    static constexpr int NameStringId = 15054;
    static constexpr int OverflowStringId = 16365;
    static constexpr int DivergentStringId = 16366;
    static constexpr int CaptionStringId = 16071;

    mvnewtonraphsoniterationobject() = default;
    explicit mvnewtonraphsoniterationobject(StreamableInit);
    // Closes and deletes an open iteration window.
    ~mvnewtonraphsoniterationobject() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // Opens the modeless iteration window over the parent (again, when it
    // was closed): 1, or 0 when it cannot be made.
    int Edit(TWindow* parent, mvstring& caption) override;
    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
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
    mviterationdialog* GetDialog() const { return dialog_; }

    mvequationstring entries[3]; // the setup entries; the first is the start value text

    DECLARE_STREAMER(mvnewtonraphsoniterationobject, 1);

private:
    bool IsStopped() const { return divergent_ != 0 || overflow_ != 0; }
    // Computes a new step from the current x; false when a flag was set.
    bool ComputeStep();
    // One step on the context: its vertical and its tangent, clipped.
    void DrawElement(TDC* dc, const mvnewtonraphsoniterationelement& element) const;
    bool HitsElement(const mvnewtonraphsoniterationelement& element, const TPoint& point) const;

    mvaxisobject* curve_ = nullptr;
    mvaxisobject* startPoint_ = nullptr;
    mviterationdialog* dialog_ = nullptr; // owned
    double startValue_ = 0.0;
    double currentX_ = 0.0;
    int32_t divergent_ = 0;
    int32_t overflow_ = 0;
    std::vector<mvnewtonraphsoniterationelement> elements_;
    mvstring replayText_;
};
