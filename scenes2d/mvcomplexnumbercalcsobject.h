// mvcomplexnumbercalcsobject: a complex number the page computes from one or
// two others (type id 291): a multiple, an integer power, the product with
// i, the conjugate, the real or imaginary part (one operand), or the sum,
// difference, product or quotient of two. The kind is the construction
// variant. It is a complex number in every other respect and moves whenever
// an operand moves; the user cannot move it. A result that is not finite
// (a quotient by 0) leaves the number undefined: not drawn and not hit.
#pragma once

#include <complex>
#include <cstdint>

#include "core/mvtypeids.h"
#include "scenes2d/mvcomplexnumberobject.h"

class mvcomplexnumbercalcsobject : public mvcomplexnumberobject {
public:
    static constexpr int32_t TypeId = TYPE_COMPLEX_CALCULATION;
    enum : int32_t {
        MULTIPLY_BY_SCALAR = 0,
        RAISE_TO_POWER = 1,
        MULTIPLY_BY_I = 2,
        CONJUGATE = 3,
        REAL_PART = 4,
        IMAGINARY_PART = 5,
        ADD = 6,
        SUBTRACT = 7,
        MULTIPLY = 8,
        DIVIDE = 9,
        KindCount = 10,
    };
    static constexpr int EnterFactorStringId = 16051;
    static constexpr int EnterPowerStringId = 16104;
    static constexpr int FactorStringId = 16200;
    static constexpr int PowerStringId = 16259;

    mvcomplexnumbercalcsobject();
    explicit mvcomplexnumbercalcsobject(StreamableInit);
    ~mvcomplexnumbercalcsobject() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // The factor or power in its dialog (1 on OK); 2 for the other kinds.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // The factor or power is evaluated again before the number follows.
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;

    // mvcursor: a computed number is never moved.
    void MoveTo(TDC* dc, double x, double y, int flags) override;
    void MoveToPolar(TDC* dc, double r, double theta, int flags) override;

    // The result of the kind for z1 and z2, k the factor or power.
    static std::complex<double> Calculate(int32_t kind, std::complex<double> z1, std::complex<double> z2,
                                          double k);
    // Whether the kind takes two operands, or the parameter.
    static bool IsBinary(int32_t kind) { return kind >= ADD && kind <= DIVIDE; }
    static bool HasParameter(int32_t kind) { return kind == MULTIPLY_BY_SCALAR || kind == RAISE_TO_POWER; }
    // Takes a typed factor or power as the dialog's OK does.
    int SetParameterText(const mvstring& text);
    const mvevaluatedparameter& GetParameter() const { return parameter_; }

    DECLARE_STREAMER(mvcomplexnumbercalcsobject, 1);

private:
    mvcomplexnumberobject* first_ = nullptr; // not owned
    mvcomplexnumberobject* second_ = nullptr;
    mvevaluatedparameter parameter_;
};
