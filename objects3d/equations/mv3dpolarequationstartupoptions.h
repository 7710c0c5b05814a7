// mv3dpolarequationstartupoptions: the start-up options of a cylindrical
// polar surface (type code 81, r as a function of θ and z): start, finish
// and step of θ and of z, and whether z follows the page's z axis. New
// options run θ from 0 to 2π in fiftieths (0 to 360 in steps of 1 on a
// page in degrees) and z over the page's z axis. "Edit Polar Equation
// Settings" (mv3dpolarsettingsdialog) edits them. The use-z-axis flag is
// not stored: options read from a page start with it set.
#pragma once

#include <cstdint>

#include "core/mvangles.h"
#include "objects3d/equations/mv3dequationstartupoptions.h"

class mv3dpolarequationstartupoptions : public mv3dequationstartupoptions {
public:
    static constexpr double FullTurn = mvangles::FullTurn;
    static constexpr double TurnStep = 0.12566370616;
    static constexpr double DegreesTurn = 360.0;
    static constexpr double DegreesStep = 1.0;

    mv3dpolarequationstartupoptions() = default;
    // For reading: the defaults; the record gives the rest.
    explicit mv3dpolarequationstartupoptions(StreamableInit);
    ~mv3dpolarequationstartupoptions() override = default;

    // mvobject: the settings dialog (resource 5111): 1 on OK, after starts
    // and finishes took the entries that evaluate (z from the axis while
    // the flag is ticked) and the steps those that evaluate above zero; 2
    // on cancel, or at once without a grid.
    int Edit(TWindow* parent, mvstring& caption) override;
    // mv3dequationstartupoptions: with a grid, θ in its unit and z over its
    // z axis.
    void SetContext(mvdirectx3dgrid* pageGrid, int32_t code) override;

    double thetaStart = 0.0;
    double thetaFinish = FullTurn;
    double thetaStep = TurnStep;
    double zStart = -2.0;
    double zFinish = 2.0;
    double zStep = 0.1;
    uint8_t useZAxisRanges = 1;

    DECLARE_STREAMER(mv3dpolarequationstartupoptions, 1);
};
