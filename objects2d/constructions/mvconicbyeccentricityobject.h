// mvconicbyeccentricityobject: the conic of the points whose distance from a
// focus point is e times their distance from a straight line, the
// directrix (type id 233): an ellipse for e < 1, a parabola for e = 1, a
// hyperbola beyond. An equation whose constants a to g take the
// coefficients of D((x-p)²+(y-q)²) = e²(Ax+By+C)², reduced by their common
// divisor when they are whole numbers; a conic without a y² term is plotted
// as y=(-ax^2-dx-g)/(cx+f). The eccentricity is a typed formula over the
// page's constants, stepped and animated in the "Adjust Eccentricity"
// window. The equation's constant list holds both the coefficients and the
// eccentricity's constants: each text keeps the other's.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "objects2d/constructions/mvadjustableparameter.h"
#include "objects2d/constructions/mvconicequation.h"

class mvcursor;

class mvconicbyeccentricityobject : public mvequation {
public:
    static constexpr int TypeId = TYPE_CONIC_BY_ECCENTRICITY;
    static constexpr int NameStringId = 15062;
    static constexpr int EnterEccentricityStringId = 16056;
    static constexpr int EccentricityStringId = 16206;
    static constexpr int AdjustEccentricityStringId = 16089;

    mvconicbyeccentricityobject();
    explicit mvconicbyeccentricityobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    mvstring GetDescription() const override;
    // The coefficients from the focus, the directrix and e; nothing without
    // a focus or while the directrix is no straight line.
    void Recalculate() override;
    // "Enter Eccentricity": 1 on OK (the text taken), else the dialog's result.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    // The eccentricity's constants (not the coefficients).
    void GetConstants(mvconstantlist& list) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    // Steps e (a value within a hundred-millionth of the step of a whole
    // number becomes that number), then recalculates and redraws.
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int) override { return eccentricity_.parameter.GetValue(); }
    double GetAltValue(int) override { return eccentricity_.step; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // Takes a typed eccentricity as the dialog's OK does: its constants
    // join the list (the coefficients stay), then the text is evaluated.
    int SetEccentricityText(const mvstring& text);
    double GetEccentricity() const { return eccentricity_.parameter.GetValue(); }
    // a, b, c, d, f, g.
    const double* GetCoefficients() const { return coefficients_; }
    mvparameteranimationdialog* GetAnimationWindow() const { return eccentricity_.window.Get(); }

    DECLARE_STREAMER(mvconicbyeccentricityobject, 4);

private:
    // The directrix as Ax + By + C = 0: false when it is no line of x or y.
    bool DirectrixLine(double& a, double& b, double& c) const;
    // Takes text as the equation's text, keeping the eccentricity's constants.
    void ChooseText(const char16_t* text);
    // Whether the constant belongs to the eccentricity's text.
    bool IsEccentricityConstant(const mvstring& name) const;

    mvcursor* focus_ = nullptr;          // not owned
    mvaxisobject* directrix_ = nullptr;  // not owned
    mvadjustableparameter eccentricity_; // over the equation's constants
    double coefficients_[mvconicequation::CoefficientCount] = {1, 1, 1, 1, 1, 1};
    uint8_t rebuildText_ = 0;
};
