// mvpolargradientequationstartupoptions: the start-up options of a gradient function whose
// source is a polar curve r=f(θ): the source's parameter range (copied,
// never chosen automatically) and whether slow plotting draws the tangent
// at the moving point. Edited in "Edit Gradient Equation Options".
#pragma once

#include <cstdint>

#include "curves2d/mvpolarequationstartupoptions.h"

class mvpolargradientequationstartupoptions : public mvpolarequationstartupoptions {
public:
    mvpolargradientequationstartupoptions() = default;
    explicit mvpolargradientequationstartupoptions(StreamableInit);
    mvpolargradientequationstartupoptions(const mvpolargradientequationstartupoptions&) = default;
    mvpolargradientequationstartupoptions& operator=(const mvpolargradientequationstartupoptions&) = default;
    ~mvpolargradientequationstartupoptions() override = default;

    // mvobject: the settings dialog: 1 OK, 2 Cancel (at once without a page).
    int Edit(TWindow* parent, mvstring& caption) override;
    // The range is the source's or the typed one: nothing is chosen here.
    void SetAutomaticRange() override {}

    int32_t drawTangent = 1;

    DECLARE_STREAMER(mvpolargradientequationstartupoptions, 2);
};
