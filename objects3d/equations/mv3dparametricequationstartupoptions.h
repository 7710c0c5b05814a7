// mv3dparametricequationstartupoptions: the start-up options of a
// parametric surface (x, y and z in θ and φ) or a spherical "r=" surface
// (type code 80): start, finish and step of both parameters. New options
// run 0 to 2π in fiftieths; on a page in degrees, 0 to 360 in steps of 4.
// "Edit Parametric Equation Settings" (mv3dparametricsettingsdialog) edits
// them. The record's six doubles are laid out as the cylindrical polar
// options' (WriteRanges, ReadRanges).
#pragma once

#include "core/mvangles.h"
#include "objects3d/equations/mv3dequationstartupoptions.h"

class ipstream;
class opstream;

class mv3dparametricequationstartupoptions : public mv3dequationstartupoptions {
public:
    static constexpr double FullTurn = mvangles::FullTurn;
    static constexpr double TurnStep = 0.12566370616;
    static constexpr double DegreesTurn = 360.0;
    static constexpr double DegreesStep = 4.0;

    mv3dparametricequationstartupoptions() = default;
    // For reading: the defaults; the record gives the rest.
    explicit mv3dparametricequationstartupoptions(StreamableInit);
    ~mv3dparametricequationstartupoptions() override = default;

    // mvobject: the settings dialog (resource 5110, the caption replaced
    // by a non-empty one): 1 on OK, after starts and finishes took the
    // entries that evaluate and the steps those that evaluate above zero;
    // 2 on cancel, or at once without a grid.
    int Edit(TWindow* parent, mvstring& caption) override;
    // mv3dequationstartupoptions: with a grid in degrees, both parameters
    // run to 360 in steps of 4 (the starts stay).
    void SetContext(mvdirectx3dgrid* pageGrid, int32_t code) override;

    // Six doubles of a record, in order.
    static void WriteRanges(opstream& os, const double* const values[6]);
    // Reads six doubles into values: all, or none when the stream fails.
    static void ReadRanges(ipstream& is, double* const values[6]);

    double thetaStart = 0.0;
    double thetaFinish = FullTurn;
    double thetaStep = TurnStep;
    double phiStart = 0.0;
    double phiFinish = FullTurn;
    double phiStep = TurnStep;

    DECLARE_STREAMER(mv3dparametricequationstartupoptions, 1);
};
