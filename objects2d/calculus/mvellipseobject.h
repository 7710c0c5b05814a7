// mvellipseobject: the ellipse with two given foci through a third given
// point (type id 231), held as the implicit equation
// "ax^2+by^2+cxy+dx+fy+g=0": an mvequation whose letters a, b, c, d, f, g
// are its own constants. Each recalculation computes their values from
// the three points (normalised by their greatest common divisor, or by g),
// and the equation's branches plot the curve; the branches are built once,
// when the ellipse joins its page.
#pragma once

#include <array>

#include "core/mvtypeids.h"
#include "expressions/mvequation.h"

class mvcursor;

class mvellipseobject : public mvequation {
public:
    static constexpr int TypeId = TYPE_ELLIPSE;
    static constexpr int NameStringId = 15060;
    static constexpr const char16_t* EquationText = u"ax^2+by^2+cxy+dx+fy+g=0";

    mvellipseobject();
    explicit mvellipseobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The coefficients from the foci and the point; nothing without all three.
    void Recalculate() override;
    // The equation with the present numbers, tidied: "-3x²-4y²+12=0".
    mvstring GetDescription() const override;

    // mvaxisobject, in slot order
    // Joins the page and builds the constants and branches of the equation.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    // Draws all the branches at once.
    void Draw(TDC* dc, int mode, int drawMode) override;
    // The constants are the ellipse's own: neither offered to the page nor
    // driven by it.
    void OnConstantChanged(TDC*, const mvstring&, int) override {}
    void GetConstants(mvconstantlist&) override {}
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 3; }
    mvaxisobject* GetParent(int index) const override;
    // The name (unless flag 2), the description, a tab, the base text.
    mvstring GetDetailsText(int flags) override;

    // a, b, c, d, f, g.
    const std::array<double, 6>& GetCoefficients() const { return coefficients_; }

    DECLARE_STREAMER(mvellipseobject, 2);

private:
    // Focus 0, focus 1, the point on the ellipse; not owned.
    std::array<mvcursor*, 3> points_{};
    std::array<double, 6> coefficients_{};
};
