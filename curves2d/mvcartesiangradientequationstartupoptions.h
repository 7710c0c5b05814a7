// mvcartesiangradientequationstartupoptions: the start-up options of a
// gradient function whose source is a y=f(x) or x=f(y) curve: the
// cartesian range (along x or along y by the curve kind) and the choices of
// slow plotting: the tangent at the moving point, and pauses at the
// source's and at the gradient's turning points (offered only for a y=f(x)
// source). Edited in "Edit Gradient Equation Options".
#pragma once

#include <cstdint>

#include "curves2d/mvcartesianequationstartupoptions.h"

class mvcartesiangradientequationstartupoptions : public mvcartesianequationstartupoptions {
public:
    mvcartesiangradientequationstartupoptions() = default;
    explicit mvcartesiangradientequationstartupoptions(StreamableInit);
    mvcartesiangradientequationstartupoptions(const mvcartesiangradientequationstartupoptions&) = default;
    mvcartesiangradientequationstartupoptions&
    operator=(const mvcartesiangradientequationstartupoptions&) = default;
    ~mvcartesiangradientequationstartupoptions() override = default;

    // mvobject: the settings dialog: 1 OK, 2 Cancel (at once without a page).
    int Edit(TWindow* parent, mvstring& caption) override;

    bool PausesAtFunctionTurningPoints() const { return pauseAtFunctionTurningPoints != 0; }
    bool PausesAtGradientTurningPoints() const { return pauseAtGradientTurningPoints != 0; }

    int32_t drawTangent = 1;
    int32_t pauseAtFunctionTurningPoints = 1;
    int32_t pauseAtGradientTurningPoints = 1;
    int32_t pauseAvailable = 0; // the source is a y=f(x) curve

    DECLARE_STREAMER(mvcartesiangradientequationstartupoptions, 2);
};
