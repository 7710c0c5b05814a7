// mvpolarequationstartupoptions: the theta range of a polar equation r=f(θ).
// The same members and record as the parametric options; the automatic
// range is always a full turn in one-degree steps in the page's angle unit,
// and the dialog is "Edit Polar Equation Settings" (5026).
#pragma once

#include "curves2d/mvparametricequationstartupoptions.h"

class mvpolarequationstartupoptions : public mvparametricequationstartupoptions {
public:
    mvpolarequationstartupoptions() = default;
    // For reading: the record gives the range.
    explicit mvpolarequationstartupoptions(StreamableInit);
    mvpolarequationstartupoptions(const mvpolarequationstartupoptions&) = default;
    mvpolarequationstartupoptions& operator=(const mvpolarequationstartupoptions&) = default;
    ~mvpolarequationstartupoptions() override = default;

    // mvobject: the polar settings dialog: 1 after OK, 2 when cancelled or
    // without a page.
    int Edit(TWindow* parent, mvstring& caption) override;
    // mvparametricequationstartupoptions: nothing without a page; else 0 to
    // a full turn in one-degree steps (radians or degrees as the page).
    void SetAutomaticRange() override;

    DECLARE_STREAMER(mvpolarequationstartupoptions, 2);
};
