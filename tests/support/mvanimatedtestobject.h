// An object with animated parameters, for the tests of the animation
// windows, built on the objects' side of the animation as a real object
// would be: each parameter's value, step and PARAMETER_ flags, the value and
// step texts its window writes (with the parameter names of a
// several-parameter window), and every AdjustStep it was asked for. With one
// parameter it opens the one-parameter window, with more the
// several-parameter window; it is stored with its window. Its type id is
// registered with the factory only while a test holds a TypeRegistration.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvequationstring.h"
#include "core/mvtypeidregistration.h"
#include "expressions/mvparametercombotransfer.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvmultiparameteranimationdialog.h"
#include "ui/mvparameteranimationdialog.h"

// One animated parameter of the test object.
struct mvanimatedtestparameter {
    double value = 0.0;
    double step = 1.0;
    int flags = 0; // PARAMETER_ bits
};

class mvanimatedtestobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = 220;
    static constexpr const char16_t* Caption = u"Adjust Test";

    using parameter = mvanimatedtestparameter;
    struct adjustment {
        int action;
        double value;
        int index;
    };

    // One parameter: 0, by steps of 1.
    mvanimatedtestobject();
    explicit mvanimatedtestobject(std::vector<parameter> parameters);
    explicit mvanimatedtestobject(StreamableInit);

    int GetTypeId() const override { return TypeId; }
    int EditAnimation(TWindow* page, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* page, int action, double value, int index) override;
    double GetValue(int index) override;
    double GetAltValue(int index) override;
    int GetParameterFlags(int index) override;

    mvparameteranimationdialog* GetWindow() const { return window_.Get(); }
    mvmultiparameteranimationdialog* GetMultiWindow() const { return multiWindow_.Get(); }
    // The values a parameter took through AdjustStep, in order.
    std::vector<double> ValuesOf(int index) const;

    // The factory makes this class for TypeId while one lives.
    class TypeRegistration : public mvtypeidregistration {
    public:
        TypeRegistration() : mvtypeidregistration(TypeId, &Build) {}

    private:
        static mvaxisobject* Build();
    };

    std::vector<parameter> parameters;
    mvequationstringpair texts;          // the one-parameter window's record
    mvparametercombotransfer comboTexts; // the several-parameter window's record
    std::vector<adjustment> adjustments;

    DECLARE_STREAMER(mvanimatedtestobject, 1);

private:
    bool HasParameter(int index) const { return index >= 0 && index < static_cast<int>(parameters.size()); }
    // The texts show parameter index's value and step.
    void ShowTexts(int index);
    void NameParameters();
    int PageAngleUnit() const;
    mvparameteranimationdialog* MakeWindow();
    mvmultiparameteranimationdialog* MakeMultiWindow();

    mvanimationwindowslot<mvparameteranimationdialog> window_;
    mvanimationwindowslot<mvmultiparameteranimationdialog> multiWindow_;
};
