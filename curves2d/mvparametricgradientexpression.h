// mvparametricgradientexpression: a branch of a gradient function whose source is
// a parametric curve: the points (x(t), dy/dx) over the source's t range
// (mvparametergradientexpression).
#pragma once

#include "core/mvtypeids.h"
#include "curves2d/mvparametergradientexpression.h"
#include "curves2d/mvparametricexpression.h"
#include "curves2d/mvparametricgradientequationstartupoptions.h"

class mvparametricgradientexpression
    : public mvparametergradientexpression<mvparametricexpression, mvparametricgradientequationstartupoptions,
                                           mvgradientcurve::FAMILY_PARAMETRIC> {
public:
    static constexpr int TypeId = TYPE_PARAMETRIC_GRADIENT_BRANCH;

    mvparametricgradientexpression();
    mvparametricgradientexpression(mvequation* owner, const mvstring& branchText);
    explicit mvparametricgradientexpression(StreamableInit);

    int GetTypeId() const override { return TypeId; }
    // A parametric curve has no radius: 0, nothing written.
    int EvaluateRadiusAt(double*, double) override { return 0; }

    DECLARE_STREAMER(mvparametricgradientexpression, 1);
};
