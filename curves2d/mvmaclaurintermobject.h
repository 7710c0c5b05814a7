// mvmaclaurintermobject: one partial sum S_k(x) = c0 + c1 x + ... + ck x^k
// of a Maclaurin series (mvmaclaurinseriesobject), term k of its ten. Its
// coefficient ck comes from the table of recognised functions (its row),
// or, for any other function, from the k-th derivative of the source at 0
// by central differences. Term k > 0 adds its own c x^k to the value of
// term k - 1. It samples and draws itself like a y=f(x) curve over the
// window; the series owns it and it is shown in no list of the page.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvstring.h"
#include "platform/win/windef.h"

class mvmaclaurintermobject : public mvaxisobject {
public:
    // The row of a function without a table row.
    static constexpr int RowByDifferences = -1;
    // Terms of a series: powers 0 to 9.
    static constexpr int PowerCount = 10;
    static constexpr int RowCount = 19;

    struct sample {
        double x = 0.0;
        double y = 0.0;
        int32_t code = 0; // 0 valid, 1 off the window and not drawn, negative without a value
        POINT screen{0, 0};

        bool IsDrawable() const { return code >= 0 && code != 1; }
    };

    mvmaclaurintermobject() = default;
    mvmaclaurintermobject(int power, mvmaclaurintermobject* previous);
    explicit mvmaclaurintermobject(StreamableInit);

    // mvobject: a term of row -1 takes the source's derivative at 0 again.
    void Recalculate() override;
    int Edit(TWindow*, mvstring&) override { return 1; }

    // mvaxisobject, in slot order
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    // No point can be moved onto a term.
    int ConstrainPoint(mvgridsnap*, double*, double*, int) override;
    // S_k(x): the code of term k - 1's value (0 for term 0).
    int EvaluateY(double* out, double x) override;
    int EditAnimation(TWindow*, mvstring&) override { return 1; }
    // Index 0: the source (term 0).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    // "f(x)=c0+c1x+..." to the term's power, coefficients at the page's
    // precision; with flag 8 in the letters of right-to-left labels.
    mvstring GetDetailsText(int flags) override;

    // The coefficient ck: the table's, or the derivative over k!.
    double GetCoefficient() const;
    // The table row whose text equals the source's internal text, else -1.
    static int RowOfText(const mvstring& text);
    static double TableCoefficient(int row, int power);
    // The step of the differences that give the k-th derivative.
    static double DifferenceStep(int power);

    int GetPower() const { return power_; }
    void SetRow(int row) { row_ = row; }
    int GetRow() const { return row_; }
    double GetDerivative() const { return derivative_; }
    const std::vector<sample>& GetSamples() const { return samples_; }

    DECLARE_STREAMER(mvmaclaurintermobject, 1);

private:
    mvaxisobject* Source() const;
    void Sample();
    mvstring RawDetails(int flags) const;

    mvaxisobject* source_ = nullptr;            // term 0 only; not owned
    mvmaclaurintermobject* previous_ = nullptr; // term k - 1; not owned
    int32_t power_ = 0;
    int32_t row_ = RowByDifferences;
    double derivative_ = 0.0;
    double factorial_ = 1.0;
    std::vector<sample> samples_;
};
