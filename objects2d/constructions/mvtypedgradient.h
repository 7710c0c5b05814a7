// mvtypedgradient: the gradient that a curve through points (the quadratic,
// the cubic) is given at its first point: typed as a formula that may name
// constants, entered in the "Enter Gradient" dialog and stepped by the
// "Adjust Gradient" tool window, which the curve owns and stores. A text
// that evaluates to infinity (∞) marks the gradient infinite; the dialogs
// then show ∞ again.
//
// The owner keeps one by value, answers its virtual operations through it,
// and writes its parts in the order its record needs them.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluatedparameter.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvparameteranimationdialog.h"

class mvaxisobject;
class TDC;
class TWindow;
class ipstream;
class opstream;

class mvtypedgradient {
public:
    static constexpr double DefaultStep = 0.1;
    static constexpr int EnterGradientStringId = 16057;
    static constexpr int AdjustGradientStringId = 16090;
    static constexpr int GradientStringId = 16207;

    // The gradient 1 (text "1"), or for an object being read 0 (text "0").
    explicit mvtypedgradient(double initial);

    double GetValue() const { return gradient_.GetValue(); }
    void SetValue(double value) { gradient_.SetValue(value); }
    bool IsInfinite() const { return infinite_ != 0; }
    const mvevaluatedparameter& GetParameter() const { return gradient_; }
    double GetStep() const { return step_; }
    mvparameteranimationdialog* GetWindow() const { return window_.Get(); }

    // What the dialogs show: ∞ while infinite, else the gradient's text.
    mvstring ShownText() const;
    // Takes a typed text as the dialog's OK does: the constants it names,
    // the text, and the infinite mark. The parameter's result.
    int SetText(const mvstring& text);
    // "Enter Gradient" over the window; on OK the typed text is taken. The
    // dialog's result.
    int Edit(TWindow* parent);

    // The owner's animation operations.
    int EditAnimation(mvaxisobject& owner, TWindow* window);
    void ApplyAnimationTexts();
    // One step of the gradient by action (mvaxisobject::ANIMATE_...) on the
    // page: the owner is erased (exclusive-or) and its dependants drawn,
    // the new value (negligible values as 0) set and the owner recalculated
    // and shown again, its dependants recalculated and redrawn. The context
    // is clipped to the plot meanwhile.
    void AdjustStep(mvaxisobject& owner, TWindow* window, int action, double value);
    // After a named constant changed: whether the text names it, in which
    // case the value is computed again.
    bool TakeConstantChange(const mvstring& name);
    void AppendConstants(mvconstantlist& constants) const;

    // The record's parts: the constants (embedded; read before them, the
    // gradient is bound to them); the gradient (embedded, or before
    // version 2 a bare double); the step, then the window as its slot
    // stores it.
    void WriteConstants(opstream& os) const;
    void ReadConstants(ipstream& is);
    void WriteGradient(opstream& os) const;
    void ReadGradient(ipstream& is, bool bare);
    void WriteStep(opstream& os) const;
    void ReadStep(ipstream& is);
    void WriteWindow(opstream& os) const { window_.Write(os); }
    void ReadWindow(ipstream& is, mvaxisobject& owner);

private:
    void MarkInfinite();

    mvanimationwindowslot<mvparameteranimationdialog> window_;
    mvconstantlist constants_;
    mvevaluatedparameter gradient_;
    double step_ = DefaultStep;
    int32_t infinite_ = 0;
    mvequationstringpair texts_;
};
