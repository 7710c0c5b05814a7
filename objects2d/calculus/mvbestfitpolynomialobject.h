// mvbestfitpolynomialobject: the least-squares polynomial of a chosen order
// through points of the 2D page (type id 220). Its points are its parents
// in the order added; each recalculation fits them again (mvpolynomialfit),
// at a lower degree where fewer distinct x values or singular equations
// allow no more. The curve drawn and evaluated is the fitted polynomial
// with each coefficient at six significant digits, as its formula holds
// it; the details show the equation at the page's precision and, when the
// six-digit polynomial factorises over the rationals, its factorised form
// after "⇒". The order is chosen in the "Best Fit Polynomial" dialog; the
// name follows it ("Straight Line", "Quadratic", "Cubic", "Polynomial").
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "expressions/mvevaluator.h"
#include "objects2d/calculus/mvsampledfunction.h"

class mvcursor;

class mvbestfitpolynomialobject : public mvaxisobject {
public:
    static constexpr int TypeId = TYPE_BEST_FIT;
    // Names by order 1, 2, 3, and any other.
    static constexpr int StraightLineStringId = 15027;
    static constexpr int QuadraticStringId = 15044;
    static constexpr int CubicStringId = 15045;
    static constexpr int PolynomialStringId = 15046;
    // The dialog's highest order.
    static constexpr int MaxDialogOrder = 10;

    mvbestfitpolynomialobject();
    explicit mvbestfitpolynomialobject(StreamableInit);
    ~mvbestfitpolynomialobject() override;

    // mvobject
    mvstring GetName() const override;
    // The fit, its formula and its texts.
    void Recalculate() override;
    // "Best Fit Polynomial": the order from 1 to the smaller of the number
    // of points less one and 10. The dialog's result.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    // The six-digit polynomial at x; -99 without a fit.
    int EvaluateY(double* out, double x) override;
    int EditAnimation(TWindow*, mvstring&) override { return 1; }
    // Points are appended whatever the index; other objects are not taken.
    void SetParent(mvaxisobject* parent, int index) override;
    // The point leaves the fit.
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return static_cast<int>(points_.size()); }
    mvaxisobject* GetParent(int index) const override;
    // "y=..." at the page's precision, " ⇒ " and the factorised form when
    // there is one, a tab, then the base text.
    mvstring GetDetailsText(int flags) override;

    int32_t GetOrder() const { return order_; }
    void SetOrder(int32_t order) { order_ = order; }
    // The degree of the last fit (-1 before the first or without one).
    int GetFittedDegree() const { return fittedDegree_; }
    // The formula the curve evaluates: "c_n*x^n+...+c_0", "%lG" numbers.
    const mvstring& GetFormula() const { return formula_; }
    const mvstring& GetFactorisedText() const { return factorised_; }
    const mvsampledfunction& GetCurve() const { return curve_; }

    DECLARE_STREAMER(mvbestfitpolynomialobject, 1);

private:
    std::vector<mvcursor*> points_; // not owned
    mvevaluator function_;
    mvstring formula_;
    mvstring display_;
    mvstring factorised_;
    int32_t order_ = 0;
    int fittedDegree_ = -1;
    mvsampledfunction curve_;
};
