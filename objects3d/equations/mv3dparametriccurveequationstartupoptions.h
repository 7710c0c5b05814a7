// mv3dparametriccurveequationstartupoptions: the parameter range of a
// parametric space curve (x = f(t), y = g(t), z = h(t)): start, finish and
// step of t. The defaults follow the equation's angle-use code: a full turn
// for trigonometric texts, -5 to 5 otherwise. The 3D-as-2D
// cartesian options of the 2D curve families derive from it.
#pragma once

#include "core/mvangles.h"
#include "objects3d/equations/mv3dequationstartupoptions.h"

class mv3dparametriccurveequationstartupoptions : public mv3dequationstartupoptions {
public:
    // A full turn and its step: 50 steps in radians, 60 in degrees.
    static constexpr double FullTurnRadians = mvangles::FullTurn;
    static constexpr double RadiansStep = 0.12566370616;
    static constexpr double FullTurnDegrees = 360.0;
    static constexpr double DegreesStep = 6.0;
    // The range of texts without trigonometric functions.
    static constexpr double PlainStart = -5.0;
    static constexpr double PlainFinish = 5.0;
    static constexpr double PlainStep = 0.1;

    mv3dparametriccurveequationstartupoptions() = default;
    // For reading: the defaults; the record gives the rest.
    explicit mv3dparametriccurveequationstartupoptions(StreamableInit);
    mv3dparametriccurveequationstartupoptions(const mv3dparametriccurveequationstartupoptions&) = default;
    mv3dparametriccurveequationstartupoptions&
    operator=(const mv3dparametriccurveequationstartupoptions&) = default;
    ~mv3dparametriccurveequationstartupoptions() override = default;

    // mvobject: "Edit Parametric Equation Settings" (resource 5112): 1 on
    // OK, after start and finish took the entries that evaluate and the
    // step one that evaluates above zero; 2 on cancel, or at once without
    // a grid.
    int Edit(TWindow* parent, mvstring& caption) override;
    // mv3dequationstartupoptions: stores grid and code, then ResetDefaults.
    void SetContext(mvdirectx3dgrid* pageGrid, int32_t code) override;

    // With a grid: the defaults of the angle-use code in the grid's angle
    // mode (DefaultsFor). Nothing happens without a grid.
    virtual void ResetDefaults();

    // The defaults of the angle-use code: codes 1 and 2 run a full turn
    // from 0 (radians when angleMode is 1, else degrees); other codes run
    // from -5 to 5 by 0.1.
    void DefaultsFor(int32_t angleMode);

    double start = 0.0;
    double finish = FullTurnRadians;
    double step = RadiansStep;

    DECLARE_STREAMER(mv3dparametriccurveequationstartupoptions, 1);
};
