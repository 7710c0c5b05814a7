/*
 * Fits a curve given by one formula, y=f(x) or x=f(y), to the parametric space curve it derives
 * from. The form chooses which coordinate is the parameter itself; the other comes from evaluator,
 * and z is 0. SetContext supplies the text's surroundings and the options, and PrepareEvaluator
 * must parse the formula before a point is evaluated. The options are held twice, as planeOptions
 * for this class and as options for the base, and the two pointers are changed together.
 */
#include "objects3d/equations/mv3dplanecurveexpression.h"

#include <algorithm>

#include "core/mvstreams.h"
#include "curves2d/mv3das2dcartesianequationstartupoptions.h"
#include "expressions/mvexpressionresults.h"
#include "scene3d/mv3dgridsnap.h"

namespace {

// Indexed by the form's independent axis, so the order must stay 0 for x and 1 for y.
const mvstring VariableNames[2] = {mvstring(u"x"), mvstring(u"y")};
// A branch's text starts with its subject and "=".
constexpr int SubjectPrefixLength = 2;
constexpr int FlagSnap = 1;

} // namespace

// Construction

mv3dplanecurveexpression::mv3dplanecurveexpression(const mv3dplanecurveform& form) : form_(form) {
    curveKind_ = form.curveKind;
    flags_ |= FLAG_IN_PLANE;
}

mv3dplanecurveexpression::mv3dplanecurveexpression(const mv3dplanecurveform& form, mv3dequation* owner,
                                                   const mvstring& branchText)
    : mv3dparametriccurveexpression(owner, branchText), form_(form) {
    // form_ is a reference, so the form a derived class passes must outlive the curve; a temporary
    // would leave it dangling.
    curveKind_ = form.curveKind;
    flags_ |= FLAG_IN_PLANE;
}

mv3dplanecurveexpression::mv3dplanecurveexpression(const mv3dplanecurveform& form, StreamableInit)
    : mv3dparametriccurveexpression(streamableInit), form_(form) {}

// Overridden operations

int mv3dplanecurveexpression::EvaluateXAt(double* out, double t) {
    // For y=f(x), t = 3 gives x = 3 here and y = f(3) from EvaluateYAt; for x=f(y) the two
    // functions change roles.
    if (form_.independent == 0) {
        *out = t;
        return mvexpressionresults::EvaluateOk;
    }
    return evaluator.Evaluate(out, t);
}

int mv3dplanecurveexpression::EvaluateYAt(double* out, double t) {
    if (form_.independent == 1) {
        *out = t;
        return mvexpressionresults::EvaluateOk;
    }
    return evaluator.Evaluate(out, t);
}

int mv3dplanecurveexpression::EvaluateAt(double* out, double a, double) {
    return evaluator.Evaluate(out, a);
}

int mv3dplanecurveexpression::EvaluateAtParameter(double* out, double) {
    *out = 0.0;
    return mvexpressionresults::EvaluateOk;
}

int mv3dplanecurveexpression::ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double*,
                                             double*, int flags) {
    if (snap == nullptr) {
        return mvexpressionresults::EvaluateUndefined;
    }
    // Snapping comes before the range and the formula, so that the other coordinate is computed
    // from the final independent one. With y=x*x and a fixed range of 0 to 2, a point snapped to x
    // = 3 is held at x = 2 and gets y = 4.
    if ((flags & FlagSnap) != 0) {
        snap->SetSnapMode(form_.snapMode);
        snap->Snap(x, y, z);
        *z = 0.0;
    }
    double* independent = form_.independent == 0 ? x : y;
    double* dependent = form_.independent == 0 ? y : x;
    // Automatic options follow the box, so only a fixed range limits the point.
    if (planeOptions != nullptr && !planeOptions->IsAutomatic()) {
        *independent = std::max(std::min(*independent, planeOptions->finish), planeOptions->start);
    }
    double value = 0.0;
    const int result = evaluator.Evaluate(&value, *independent);
    // Where f is undefined the dependent coordinate keeps its value, while the independent one may
    // already have been snapped or clamped.
    if (result == mvexpressionresults::EvaluateOk) {
        *dependent = value;
    }
    return result;
}

// Options of another class leave the curve without options; none given
// keep the curve's.
void mv3dplanecurveexpression::SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList,
                                          mv3dequationstartupoptions* newOptions, int32_t angleUseCode,
                                          int32_t curveKind) {
    mv3dexpression::SetContext(grid, constantList, planeOptions, angleUseCode, curveKind);
    if (newOptions != nullptr) {
        // After a failed cast both pointers are null, so the base does not go on using a range
        // this class no longer knows.
        planeOptions = dynamic_cast<mv3das2dcartesianequationstartupoptions*>(newOptions);
        options = planeOptions;
    }
}

HRESULT mv3dplanecurveexpression::BuildMesh(IDirect3DDevice9* device) {
    // The refit has to come before the base builds the mesh, or the curve would be drawn over the
    // previous range. Fixed options are left as they are.
    if (grid3d_ != nullptr && planeOptions != nullptr && planeOptions->IsAutomatic()) {
        planeOptions->ResetDefaults();
    }
    return mv3dparametriccurveexpression::BuildMesh(device);
}

int mv3dplanecurveexpression::PrepareEvaluator() {
    // Calls the expression base directly, past the parametric curve, because there is a single
    // formula here and only evaluator is parsed.
    const int prepared = mv3dexpression::PrepareEvaluator();
    if (prepared < 1) {
        return prepared;
    }
    // The variable must be named before Parse: for "y=x*x" the evaluator is given x and then the
    // text "x*x".
    evaluator.SetMainVariableName(VariableNames[form_.independent]);
    return evaluator.Parse(text.Mid(SubjectPrefixLength, text.GetLength() - 1));
}

void mv3dplanecurveexpression::ForgetStartupOptions(const mv3dequationstartupoptions* gone) {
    // Both pointers refer to the same object, so both are cleared; a point is then no longer held
    // to a range.
    if (gone != nullptr && planeOptions == gone) {
        planeOptions = nullptr;
        options = nullptr;
    }
}

// Persistence
//
// Record of both classes, version 1: the parametric curve's part (its
// version word, then its record); the options are the equation's.

void mv3dplanecurveexpression::WritePlaneCurveRecord(opstream& os, const mv3dplanecurveexpression& curve) {
    WriteBaseObject<mv3dparametriccurveexpression>(&curve, os);
}

int mv3dplanecurveexpression::ReadPlaneCurveRecord(ipstream& is, uint32_t classVersion,
                                                   mv3dplanecurveexpression& curve) {
    // Checked before anything is read, so a record of another version leaves the curve unchanged.
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mv3dparametriccurveexpression>(&curve, is);
    return is.result();
}
