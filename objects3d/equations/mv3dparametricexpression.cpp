/*
 * Turns the text of a parametric or spherical surface into three formulas in t and φ, and
 * evaluates them for drawing and for holding a point on the surface. SetContext splits or expands
 * the branch text into xText, yText and zText, and PrepareEvaluator then parses them into
 * evaluator, yEvaluator and zEvaluator, so the two run in that order. Mesh building, clamping and
 * snapping all get their points from EvaluatePoint, which goes through the virtual EvaluateX,
 * EvaluateY and EvaluateZ. Both parameter ranges come from GetRanges, which reads the start-up
 * options and falls back to the defaults when there are none.
 */
#include "objects3d/equations/mv3dparametricexpression.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/mvstreams.h"
#include "expressions/mvexpressionresults.h"
#include "expressions/mvsecondaryterm.h"
#include "objects3d/equations/mv3dparametriccurveexpression.h"
#include "objects3d/equations/mv3dparametricequationstartupoptions.h"
#include "objects3d/equations/mv3dsampling.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mv3dgridsnap.h"

namespace {

// The parser knows the two parameters by these names, so the formulas SetContext composes for the
// spherical form must spell them the same way.
const mvstring ParameterName(u"t");
const mvstring SecondName(u"\u03C6");
// A branch's text starts with its subject and "=".
constexpr int SubjectPrefixLength = 2;
// The snap mode of a point dragged over a parametric surface.
constexpr int32_t SurfaceSnapMode = 24;
// The two flags are bits and may be combined: 5 clamps the parameters first and then snaps.
constexpr int FlagSnap = 1;
constexpr int FlagParameters = 4;

// t goes in as the evaluator's main variable and φ through its secondary term, so φ has to be
// stored before Evaluate runs. A null term marks a component without a successful parse; it gives
// EvaluateUndefined and leaves out untouched.
int EvaluateComponent(mvevaluator& evaluator, mvsecondaryterm* phiTerm, double* out, double t, double phi) {
    if (phiTerm == nullptr) {
        return mvexpressionresults::EvaluateUndefined;
    }
    phiTerm->SetValue(phi);
    return evaluator.Evaluate(out, t);
}

} // namespace

// Construction

mv3dparametricexpression::mv3dparametricexpression() {
    curveKind_ = CURVE_PARAMETRIC_SURFACE;
}

mv3dparametricexpression::mv3dparametricexpression(mv3dequation* owner, const mvstring& branchText)
    : mv3dexpression(owner, branchText) {
    curveKind_ = CURVE_PARAMETRIC_SURFACE;
}

mv3dparametricexpression::mv3dparametricexpression(StreamableInit) : mv3dexpression(streamableInit) {}

// Overridden operations

HRESULT mv3dparametricexpression::Render(IDirect3DDevice9* device, int) {
    return mv3dexpression::Render(device, 0);
}

int mv3dparametricexpression::ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z,
                                             double* parameter1, double* parameter2, int flags) {
    if (snap == nullptr || parameter1 == nullptr || parameter2 == nullptr) {
        return mvexpressionresults::EvaluateUndefined;
    }
    // The ranges are fetched at each call, so a change to the options holds from the next drag on.
    parameterrange theta{};
    parameterrange phi{};
    GetRanges(&theta, &phi);
    int result = mvexpressionresults::EvaluateUndefined;
    // A parameter is cut to finish first and raised to start second: with a range of 0 to 2, 3
    // becomes 2 and -1 becomes 0. The clamped parameters are kept even if the surface is undefined
    // there; x, y and z then stay as they came.
    if ((flags & FlagParameters) != 0) {
        *parameter1 = std::max(std::min(*parameter1, theta.finish), theta.start);
        *parameter2 = std::max(std::min(*parameter2, phi.finish), phi.start);
        double xyz[3] = {};
        result = EvaluatePoint(*parameter1, *parameter2, xyz);
        if (result == mvexpressionresults::EvaluateOk) {
            *x = xyz[0];
            *y = xyz[1];
            *z = xyz[2];
        }
    }
    // With both flags set, the search measures from the point the clamping has just put in x, y
    // and z, and its 0 replaces the clamping's result.
    if ((flags & FlagSnap) != 0) {
        snap->SetSnapMode(SurfaceSnapMode);
        FindNearestSample(x, y, z, parameter1, parameter2, theta.start, theta.finish,
                          mv3dgridsnap::UsableParameterStep(snap->parameterStep), phi.start, phi.finish,
                          mv3dgridsnap::UsableParameterStep(snap->secondParameterStep));
        result = 0;
    }
    return result;
}

// A text with an "r" anywhere is read in the spherical form r=R: R is
// everything after the "r=".
void mv3dparametricexpression::SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList,
                                          mv3dequationstartupoptions* newOptions, int32_t angleUseCode,
                                          int32_t curveKind) {
    mv3dexpression::SetContext(grid, constantList, options, angleUseCode, curveKind);
    if (text.Find(mvstring(u"r"), 0) < 0) {
        mv3dparametriccurveexpression::SplitComponents(text, xText, yText, zText);
    } else {
        // The parentheses keep a radius that is a sum whole under the product: r=2+t gives
        // x=(2+t)*SIN(φ)*COS(t), where without them only the t would be multiplied.
        const mvstring radius =
            mvstring(u"(") + text.Mid(SubjectPrefixLength, text.GetLength() - 1) + mvstring(u")*");
        xText = mvstring(u"x=") + radius + mvstring(u"SIN(\u03C6)*COS(t)");
        yText = mvstring(u"y=") + radius + mvstring(u"SIN(\u03C6)*SIN(t)");
        zText = mvstring(u"z=") + radius + mvstring(u"COS(\u03C6)");
    }
    // Null keeps the present options. Options of another class make the cast give null, and
    // GetRanges then uses the default turn.
    if (newOptions != nullptr) {
        options = dynamic_cast<mv3dparametricequationstartupoptions*>(newOptions);
    }
}

// The lambda goes through EvaluatePoint, so a derived solid that overrides the component functions
// gets its own shape from the same mesh code. The formulas must have been parsed before, as an
// unparsed component makes each point undefined.
HRESULT mv3dparametricexpression::BuildMesh(IDirect3DDevice9* device) {
    parameterrange theta{};
    parameterrange phi{};
    GetRanges(&theta, &phi);
    return BuildParameterSurface(
        device, theta, phi, [this](double t, double p, double xyz[3]) { return EvaluatePoint(t, p, xyz); });
}

int mv3dparametricexpression::PrepareEvaluator() {
    // Cleared before anything can fail, so that after an early return no component is evaluated
    // with a term left from an earlier parse.
    phiTerms_[0] = phiTerms_[1] = phiTerms_[2] = nullptr;
    const int prepared = mv3dexpression::PrepareEvaluator();
    if (prepared < 1) {
        return prepared;
    }
    const mvstring* components[3] = {&xText, &yText, &zText};
    mvevaluator* evaluators[3] = {&evaluator, &yEvaluator, &zEvaluator};
    int parsed = mvexpressionresults::ParseOk;
    // The loop ends at the first component that fails, and its code is the result. The terms of
    // that component and of those after it stay null, so EvaluatePoint cannot succeed with only
    // part of the formulas parsed.
    for (int k = 0; k < 3 && parsed >= mvexpressionresults::ParseOk; ++k) {
        BindEvaluator(*evaluators[k]);
        evaluators[k]->SetMainVariableName(ParameterName);
        // φ must be known to the evaluator before Parse meets it in the formula. Looking for it
        // first keeps a repeated preparation from adding it twice.
        if (evaluators[k]->FindSecondaryTerm(SecondName) == nullptr &&
            evaluators[k]->AddSecondaryTerm(SecondName, 0.0) != 1) {
            return mvexpressionresults::OutOfMemory;
        }
        const mvstring formula = mv3dparametriccurveexpression::FormulaOf(*components[k]);
        // A component with no formula counts as a parse error, without a call to Parse.
        parsed =
            formula.IsEmpty() ? mvexpressionresults::ParseUnknownCharacter : evaluators[k]->Parse(formula);
        if (parsed == mvexpressionresults::ParseOk) {
            phiTerms_[k] = evaluators[k]->FindSecondaryTerm(SecondName);
        }
    }
    return parsed;
}

// Each component has its own evaluator, so a new value must reach all three or the coordinates
// would be computed from different constants. Only the result of the x evaluator is reported.
int mv3dparametricexpression::SetConstantValue(const mvstring& constantName, double value) {
    yEvaluator.SetConstantValue(constantName, value);
    zEvaluator.SetConstantValue(constantName, value);
    return evaluator.SetConstantValue(constantName, value);
}

// The options belong to the equation, so the pointer has to be dropped when they go. Other options
// than the ones in use are ignored.
void mv3dparametricexpression::ForgetStartupOptions(const mv3dequationstartupoptions* gone) {
    if (gone != nullptr && options == gone) {
        options = nullptr;
    }
}

// New operations

int mv3dparametricexpression::EvaluateX(double* out, double t, double phi) {
    return EvaluateComponent(evaluator, phiTerms_[0], out, t, phi);
}

int mv3dparametricexpression::EvaluateY(double* out, double t, double phi) {
    return EvaluateComponent(yEvaluator, phiTerms_[1], out, t, phi);
}

int mv3dparametricexpression::EvaluateZ(double* out, double t, double phi) {
    return EvaluateComponent(zEvaluator, phiTerms_[2], out, t, phi);
}

int mv3dparametricexpression::FindNearestSample(double* x, double* y, double* z, double* t, double* phi,
                                                double tStart, double tFinish, double tStep, double phiStart,
                                                double phiFinish, double phiStep) {
    const int32_t rows = mv3dsampling::ScanCount(tStart, tFinish, tStep);
    const int32_t columns = mv3dsampling::ScanCount(phiStart, phiFinish, phiStep);
    // The product is formed in 64 bits, since two 32-bit counts can overflow when multiplied. A
    // grid of samples over the limit is not walked at all, and the point stays where it is.
    if (int64_t{rows} * columns > mv3dsampling::MaximumSurfaceSamples) {
        return 0;
    }
    double best = std::numeric_limits<double>::max();
    // The best sample is collected here and copied out after the loops, because x, y and z are the
    // point that distances are measured from; writing to them earlier would move the target during
    // the search. Starting from the caller's values leaves them unchanged when nothing is found.
    double found[5] = {*x, *y, *z, *t, *phi};
    for (int32_t i = 0; i < rows; ++i) {
        // Each parameter is computed from its index, so rounding errors do not add up along the
        // row. The last sample can lie past finish: 0 to 1 in steps of 0.4 gives 0, 0.4, 0.8 and
        // 1.2, all below 1.4.
        const double u = tStart + i * tStep;
        for (int32_t j = 0; j < columns; ++j) {
            const double v = phiStart + j * phiStep;
            double xyz[3] = {};
            if (EvaluatePoint(u, v, xyz) != mvexpressionresults::EvaluateOk) {
                continue;
            }
            const double distance = std::hypot(xyz[0] - *x, xyz[1] - *y, xyz[2] - *z);
            // The strict comparison keeps the first of equally near samples, and a distance that
            // is not a number never wins.
            if (distance < best) {
                best = distance;
                found[0] = xyz[0];
                found[1] = xyz[1];
                found[2] = xyz[2];
                found[3] = u;
                found[4] = v;
            }
        }
    }
    *x = found[0];
    *y = found[1];
    *z = found[2];
    *t = found[3];
    *phi = found[4];
    return 0;
}

// Helpers

int mv3dparametricexpression::EvaluatePoint(double t, double phi, double xyz[3]) {
    // A later component is evaluated only if the earlier ones succeeded, so after a failure xyz
    // may be partly filled and must not be used.
    int result = EvaluateX(&xyz[0], t, phi);
    if (result == mvexpressionresults::EvaluateOk) {
        result = EvaluateY(&xyz[1], t, phi);
    }
    if (result == mvexpressionresults::EvaluateOk) {
        result = EvaluateZ(&xyz[2], t, phi);
    }
    return result;
}

void mv3dparametricexpression::GetRanges(parameterrange* theta, parameterrange* phi) const {
    if (options == nullptr) {
        *theta = {0.0, DefaultFinish, DefaultStep};
        *phi = {0.0, DefaultFinish, DefaultStep};
        return;
    }
    *theta = {options->thetaStart, options->thetaFinish, options->thetaStep};
    *phi = {options->phiStart, options->phiFinish, options->phiStep};
}

// Persistence
//
// Record, version 1: the mv3dexpression part alone (word32 1, then its
// record); the components come back from the text.

void mv3dparametricexpression::Streamer::Write(opstream& os) const {
    WriteBranchRecord(os, *GetObject());
}

// Only the text returns from the record. SetContext has to rebuild the component texts, and
// PrepareEvaluator has to parse them, before the surface can be evaluated.
int mv3dparametricexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadBranchRecord(is, classVersion, *GetObject());
}

REGISTER_STREAMABLE(mv3dparametricexpression);
REGISTER_3D_OBJECT_TYPE(mv3dparametricexpression, mv3dparametricexpression::TYPE_PARAMETRIC_SURFACE);
