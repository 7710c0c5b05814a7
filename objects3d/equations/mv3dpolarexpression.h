// mv3dpolarexpression: the branch of a cylindrical polar surface (type code
// 81): the radius r as a function of θ (written t) and the height z, so
// that x = r cos θ, y = r sin θ. It is sampled over the θ and z ranges of
// its start-up options, one step beyond each end, and drawn, lit and
// picked as every surface; a negative radius mirrors the point through the
// z axis. A point held on it is clamped to the ranges or snapped to the
// nearest sample.
#pragma once

#include <cstdint>

#include "core/mvangles.h"
#include "objects3d/equations/mv3dexpression.h"

class mv3dpolarequationstartupoptions;
class mvsecondaryterm;

class mv3dpolarexpression : public mv3dexpression {
public:
    enum : int32_t { TYPE_CYLINDRICAL = 181 };
    // The ranges without options.
    static constexpr double DefaultThetaFinish = mvangles::FullTurn;
    static constexpr double DefaultThetaStep = 0.12566370616;
    static constexpr double DefaultZStart = -2.0;
    static constexpr double DefaultZFinish = 2.0;
    static constexpr double DefaultZStep = 0.1;
    static constexpr double RadiansPerDegree = mvangles::DegreesToRadians;

    mv3dpolarexpression();
    mv3dpolarexpression(mv3dequation* owner, const mvstring& branchText);
    explicit mv3dpolarexpression(StreamableInit);

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CYLINDRICAL; }
    using mv3dexpression::EvaluateXAt;
    using mv3dexpression::EvaluateYAt;
    // mv3daxisobject
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    // With flag 2 or 4, θ (parameter1) and z clamped to the ranges and x
    // and y put there (the result); with flag 1, the point moved to the
    // nearest sample at the snap's parameter step and z spacing (0). -99
    // without a snap or a flag.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;
    // mv3dexpression
    void SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList, mv3dequationstartupoptions* options,
                    int32_t angleUseCode, int32_t curveKind) override;
    HRESULT BuildMesh(IDirect3DDevice9* device) override;
    // r in t and z (the text after "r="): 1, the base's result below 1, or
    // the parse error.
    int PrepareEvaluator() override;
    void ForgetStartupOptions(const mv3dequationstartupoptions* gone) override;

    // r at (θ, z): 0, -99 before a parse, or the evaluator's code.
    int EvaluateRadius(double* out, double theta, double z);
    // x = r cos θ and y = r sin θ at (θ, z), θ taken in the page's unit:
    // 0, or r's failure.
    int EvaluateXAt(double* out, double theta, double z);
    int EvaluateYAt(double* out, double theta, double z);
    // The sample nearest (x, y, z) over both ranges (start, start + step,
    // ... below finish + step) replaces (x, y, z, θ), z cleaned by the
    // grid; nothing changes when no sample is defined or the ranges give
    // too many. 0.
    int FindNearestSample(double* x, double* y, double* z, double* theta, double thetaStart,
                          double thetaFinish, double thetaStep, double zStart, double zFinish, double zStep);

    mv3dpolarequationstartupoptions* options = nullptr; // the equation's

    DECLARE_STREAMER(mv3dpolarexpression, 1);

private:
    // θ in radians: converted from degrees on a page in degrees.
    double InRadians(double theta) const;
    // x and y at (θ, z): 0 or r's failure.
    int EvaluatePlanePoint(double theta, double z, double* x, double* y);
    void GetRanges(parameterrange* theta, parameterrange* height) const;

    mvsecondaryterm* zTerm_ = nullptr; // of the evaluator, after a successful parse
};
