// mvcurvethroughpoints: what the polynomial curves laid exactly through
// points of the 2D page share (the quadratic and the cubic): their points
// as parents 0 to N - 1 (each an mvcursor, not owned), the construction
// form (0: through the points with a typed gradient at the first, which
// the "Enter Gradient" dialog sets and the "Adjust Gradient" window steps;
// any other: through the points alone), the coefficients from the highest
// power down, the state of the last solution, and the drawing of the curve
// from its own values (mvsampledfunction).
//
// Where no polynomial fits, the curve degrades to the straight line of the
// gradient through the first point (a state the class names), the vertical
// line through it, or nothing.
#pragma once

#include <array>
#include <cstdint>

#include "core/mvaxisobject.h"
#include "objects2d/calculus/mvsampledfunction.h"
#include "objects2d/constructions/mvtypedgradient.h"

class mvcursor;

class mvcurvethroughpoints : public mvaxisobject {
public:
    static constexpr int MaxPoints = 4;
    // The form with a typed gradient.
    static constexpr int32_t FORM_GRADIENT = 0;
    // States every such curve has.
    static constexpr int32_t STATE_NONE = 0;
    static constexpr int32_t STATE_SOLVED = 1;
    // No state of its own.
    static constexpr int32_t NoState = -1;

    ~mvcurvethroughpoints() override;

    // The form: with a typed gradient, or through the points alone.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // The gradient form is animatable.
    void SetAxis(mvgrid* grid) override;
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void GetConstants(mvconstantlist& constants) override;
    // The polynomial, the line through the first point or (for a curve of
    // y) the vertical line's x; -99 with out 0 where there is no curve.
    int EvaluateY(double* out, double x) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override { gradient_.ApplyAnimationTexts(); }
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int) override { return gradient_.GetValue(); }
    double GetAltValue(int) override { return gradient_.GetStep(); }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return pointCount_; }
    mvaxisobject* GetParent(int index) const override;

    int32_t GetState() const { return state_; }
    // Coefficient k from the highest power (a, b, c ...).
    double GetCoefficient(int k) const { return coefficients_[static_cast<size_t>(k)]; }
    mvtypedgradient& GetGradient() { return gradient_; }
    const mvsampledfunction& GetCurve() const { return curve_; }

protected:
    // The states in which the curve is the line through the first point
    // with the gradient, or the vertical line through it (NoState: none).
    struct mvdegradedstates {
        int32_t line = NoState;
        int32_t vertical = NoState;
    };

    mvcurvethroughpoints(int pointCount, mvdegradedstates degraded);
    mvcurvethroughpoints(StreamableInit, int pointCount, mvdegradedstates degraded, double gradient);

    mvcursor* Point(int k) const { return points_[static_cast<size_t>(k)]; }
    // The polynomial's coefficients from a solution, highest power first.
    template <size_t N> void TakeCoefficients(const std::array<double, N>& solved) {
        for (size_t k = 0; k < N && k < coefficients_.size(); ++k) {
            coefficients_[k] = solved[k];
        }
    }
    // The equation with the present numbers: "y=..." of the polynomial
    // (negligible coefficients as 0), of the line, or "x=..." of the
    // vertical line; empty in other states.
    mvstring Equation(int flags) const;

    // The record after the mvaxisobject part: the constants, the
    // coefficients, the gradient, the step and the window, as far as the
    // version carries them.
    void WriteCurve(opstream& os) const;
    int ReadCurve(ipstream& is, uint32_t version);

    mvtypedgradient gradient_;
    int32_t state_ = STATE_SOLVED;

private:
    int pointCount_;
    mvdegradedstates degraded_;
    std::array<mvcursor*, MaxPoints> points_{};
    std::array<double, MaxPoints> coefficients_{};
    mvsampledfunction curve_;
};
