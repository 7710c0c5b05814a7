// mv3dparametricexpression: the branch of a parametric surface (type code
// 80): x, y and z as functions of θ (written t) and φ, or, for a text of
// the spherical form r=R(θ, φ), x = R sin φ cos θ, y = R sin φ sin θ,
// z = R cos φ. The surface is sampled over both parameter ranges of its
// start-up options, one step beyond each end so that the border's normals
// come from real neighbours, and drawn, lit and picked as every surface. A
// point held on it is clamped to the ranges or snapped to the nearest
// sample.
#pragma once

#include <cstdint>

#include "core/mvangles.h"
#include "objects3d/equations/mv3dexpression.h"

class mv3dparametricequationstartupoptions;
class mvsecondaryterm;

class mv3dparametricexpression : public mv3dexpression {
public:
    enum : int32_t { TYPE_PARAMETRIC_SURFACE = 180 };
    // The ranges without options: a turn in fiftieths for both.
    static constexpr double DefaultFinish = mvangles::FullTurn;
    static constexpr double DefaultStep = 0.12566370616;

    mv3dparametricexpression();
    mv3dparametricexpression(mv3dequation* owner, const mvstring& branchText);
    explicit mv3dparametricexpression(StreamableInit);

    // mvaxisobject
    int GetTypeId() const override { return TYPE_PARAMETRIC_SURFACE; }
    // mv3daxisobject
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    // With flag 4, t and φ clamped to the ranges and the point put there
    // (its result); with flag 1, the point moved to the nearest sample at
    // the snap's two parameter steps (0; a step that is not positive walks
    // by the snap's default). -99 without a snap or a flag.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;
    // mv3dexpression
    // The x, y and z texts from the branch text.
    void SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList, mv3dequationstartupoptions* options,
                    int32_t angleUseCode, int32_t curveKind) override;
    HRESULT BuildMesh(IDirect3DDevice9* device) override;
    // The three components in t and φ: 1, 0 without grid or constants, or
    // the first parse error.
    int PrepareEvaluator() override;
    int SetConstantValue(const mvstring& constantName, double value) override;
    void ForgetStartupOptions(const mv3dequationstartupoptions* gone) override;

    // A component at (t, φ): 0, -99 before a parse, or the evaluator's code.
    // Solids built on the surface give their own formulas here.
    using mv3dexpression::EvaluateY;
    virtual int EvaluateX(double* out, double t, double phi);
    virtual int EvaluateY(double* out, double t, double phi);
    virtual int EvaluateZ(double* out, double t, double phi);
    // The sample nearest (x, y, z) over start, start + step, ... below
    // finish + step of both parameters replaces (x, y, z, t, φ); nothing
    // changes when no sample is defined or the ranges give too many. 0.
    int FindNearestSample(double* x, double* y, double* z, double* t, double* phi, double tStart,
                          double tFinish, double tStep, double phiStart, double phiFinish, double phiStep);

    mv3dparametricequationstartupoptions* options = nullptr; // the equation's
    mvevaluator yEvaluator;
    mvevaluator zEvaluator;
    mvstring xText; // each with its "x=", "y=" or "z="
    mvstring yText;
    mvstring zText;

    DECLARE_STREAMER(mv3dparametricexpression, 1);

private:
    // x, y and z at (t, φ): 0 or the first failure.
    int EvaluatePoint(double t, double phi, double xyz[3]);
    void GetRanges(parameterrange* theta, parameterrange* phi) const;

    // The φ term of each component's evaluator, after a successful parse.
    mvsecondaryterm* phiTerms_[3] = {nullptr, nullptr, nullptr};
};
