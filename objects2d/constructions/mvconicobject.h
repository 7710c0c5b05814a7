// mvconicobject: the conic through five points of a 2D page (type id 232).
// An equation with the fixed text "ax^2+by^2+cxy+dx+fy+g=0" whose constants
// a to g take the coefficients found from the five parent points by
// Cramer's rule, up to scale: the first of four normalisations (g = 1,
// f = 1, d = 1, c = 1) whose determinant is not 0. The equation's branches
// draw it; coincident points, or points that fix no conic, leave it not
// valid: not drawn, its constants holding the last good coefficients.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "objects2d/constructions/mvconicequation.h"

class mvcursor;

class mvconicobject : public mvequation {
public:
    static constexpr int TypeId = TYPE_CONIC;
    static constexpr int PointCount = 5;
    static constexpr int NameStringId = 15061;
    static constexpr int NoConicStringId = 16390;

    mvconicobject();
    explicit mvconicobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The equation with the coefficients at the page's precision, or "No
    // conic possible" and two spaces; empty without a page.
    mvstring GetDescription() const override;
    // The coefficients from the points; nothing without all five.
    void Recalculate() override;
    // No dialog: 1.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    // Joins the page and builds the fixed text's constants and branches.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void GetConstants(mvconstantlist& list) override;
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return PointCount; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    bool IsValid() const { return valid_ != 0; }
    // a, b, c, d, f, g.
    const double* GetCoefficients() const { return coefficients_; }

    DECLARE_STREAMER(mvconicobject, 2);

private:
    // Solves for the coefficients of the conic through the points: false
    // when every normalisation is singular.
    bool Solve(const double (&x)[PointCount], const double (&y)[PointCount]);

    mvcursor* points_[PointCount] = {};
    double coefficients_[mvconicequation::CoefficientCount] = {};
    int32_t valid_ = 1;
};
