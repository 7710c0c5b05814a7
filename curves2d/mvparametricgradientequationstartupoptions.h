// mvparametricgradientequationstartupoptions: the start-up options of a gradient function whose
// source is a parametric curve: the source's parameter range (copied,
// never chosen automatically) and whether slow plotting draws the tangent
// at the moving point. Edited in "Edit Gradient Equation Options".
#pragma once

#include <cstdint>

#include "curves2d/mvparametricequationstartupoptions.h"

class mvparametricgradientequationstartupoptions : public mvparametricequationstartupoptions {
public:
    mvparametricgradientequationstartupoptions() = default;
    explicit mvparametricgradientequationstartupoptions(StreamableInit);
    mvparametricgradientequationstartupoptions(const mvparametricgradientequationstartupoptions&) = default;
    mvparametricgradientequationstartupoptions&
    operator=(const mvparametricgradientequationstartupoptions&) = default;
    ~mvparametricgradientequationstartupoptions() override = default;

    // mvobject: the settings dialog: 1 OK, 2 Cancel (at once without a page).
    int Edit(TWindow* parent, mvstring& caption) override;
    // The range is the source's or the typed one: nothing is chosen here.
    void SetAutomaticRange() override {}

    int32_t drawTangent = 1;

    DECLARE_STREAMER(mvparametricgradientequationstartupoptions, 2);
};
