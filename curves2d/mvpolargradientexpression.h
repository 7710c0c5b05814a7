// mvpolargradientexpression: a branch of a gradient function whose source is
// a polar curve r=f(θ): the points (r cos θ, dy/dx) over the source's θ range
// (mvparametergradientexpression).
#pragma once

#include "core/mvtypeids.h"
#include "curves2d/mvparametergradientexpression.h"
#include "curves2d/mvpolarexpression.h"
#include "curves2d/mvpolargradientequationstartupoptions.h"

class mvpolargradientexpression
    : public mvparametergradientexpression<mvpolarexpression, mvpolargradientequationstartupoptions,
                                           mvgradientcurve::FAMILY_POLAR> {
public:
    static constexpr int TypeId = TYPE_POLAR_GRADIENT_BRANCH;

    mvpolargradientexpression();
    mvpolargradientexpression(mvequation* owner, const mvstring& branchText);
    explicit mvpolargradientexpression(StreamableInit);

    int GetTypeId() const override { return TypeId; }
    // The source's r at θ, guarded on the page's y range.
    int EvaluateRadiusAt(double* out, double theta) override;

    DECLARE_STREAMER(mvpolargradientexpression, 1);
};
