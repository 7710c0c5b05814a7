// The parametric space curve: its components, evaluation, context, picking
// and the points held on it. The strip, the tube and the frames are in
// mv3dparametriccurvemesh.cpp.
#include "objects3d/equations/mv3dparametriccurveexpression.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvexpressionresults.h"
#include "objects3d/equations/mv3dparametriccurveequationstartupoptions.h"
#include "objects3d/equations/mv3dsampling.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

// The main variable of all three evaluators, so t means the same running parameter in each
// component.
const mvstring ParameterName(u"t");
// A component starts with its variable and "=".
constexpr int ComponentPrefixLength = 2;
// The snap mode of a point dragged along a curve.
constexpr int32_t CurveSnapMode = 8;
// Bits of ConstrainPoint's flags. With both set the parameter is applied first, and the snap then
// searches from the point it gave.
constexpr int FlagSnap = 1;
constexpr int FlagParameter = 2;

} // namespace

// Construction

mv3dparametriccurveexpression::mv3dparametriccurveexpression() {
    curveKind_ = CURVE_SPACE_CURVE;
}

mv3dparametriccurveexpression::mv3dparametriccurveexpression(mv3dequation* owner, const mvstring& branchText)
    : mv3dexpression(owner, branchText) {
    curveKind_ = CURVE_SPACE_CURVE;
}

mv3dparametriccurveexpression::mv3dparametriccurveexpression(StreamableInit)
    : mv3dexpression(streamableInit) {}

mv3dparametriccurveexpression::~mv3dparametriccurveexpression() {
    ReleaseStrip();
}

// Overridden operations

int mv3dparametriccurveexpression::EvaluateXAt(double* out, double t) {
    // The inherited evaluator serves the x component; y and z have evaluators of their own.
    return evaluator.Evaluate(out, t);
}

int mv3dparametriccurveexpression::EvaluateYAt(double* out, double t) {
    return yEvaluator.Evaluate(out, t);
}

// Gives the z component alone; EvaluatePoint is the call that gives all three.
int mv3dparametriccurveexpression::EvaluateAtParameter(double* out, double t) {
    return zEvaluator.Evaluate(out, t);
}

HRESULT mv3dparametriccurveexpression::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    ReleaseStrip();
    return mv3dexpression::InvalidateDeviceObjects(device, flags);
}

double mv3dparametriccurveexpression::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    return PickTriangles(origin, direction, false);
}

// The point moves only where the curve is defined.
int mv3dparametriccurveexpression::ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z,
                                                  double* parameter1, double*, int flags) {
    if (snap == nullptr) {
        return mvexpressionresults::EvaluateUndefined;
    }
    double start = 0.0;
    double finish = 0.0;
    double step = 0.0;
    GetRange(&start, &finish, &step);
    // Without a parameter from the caller the start of the range stands in for it.
    double held = parameter1 != nullptr ? *parameter1 : start;
    int result = mvexpressionresults::EvaluateUndefined;
    if ((flags & FlagParameter) != 0) {
        // Holds the parameter to the range: with 0 to 360, 400 becomes 360 and -10 becomes 0.
        // Taking the minimum first means that start wins if it lies above finish.
        held = std::max(std::min(held, finish), start);
        // Evaluated into locals because EvaluatePoint may have written x before y or z fails; the
        // caller's point must change as a whole or not at all.
        double point[3] = {0, 0, 0};
        result = EvaluatePoint(held, &point[0], &point[1], &point[2]);
        if (result == mvexpressionresults::EvaluateOk) {
            *x = point[0];
            *y = point[1];
            *z = point[2];
        }
    }
    if ((flags & FlagSnap) != 0) {
        snap->SetSnapMode(CurveSnapMode);
        // The candidates are spaced by the snap's own parameter step, not by the step the curve is
        // drawn with.
        FindNearestSample(x, y, z, &held, start, finish, snap->parameterStep);
        // A snap reports success whatever the parameter stage gave. If no sample is defined, the
        // search leaves the point and the parameter as they were.
        result = 0;
    }
    // The caller gets the held or snapped parameter back. With neither flag set it is the value
    // passed in, and the result stays undefined.
    if (parameter1 != nullptr) {
        *parameter1 = held;
    }
    return result;
}

void mv3dparametriccurveexpression::SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList,
                                               mv3dequationstartupoptions* newOptions, int32_t angleUseCode,
                                               int32_t curveKind) {
    // Read before the base call, which is given the new code; afterwards the two could no longer
    // be compared.
    const int32_t formerAngleUse = angleUse;
    mv3dexpression::SetContext(grid, constantList, options, angleUseCode, curveKind);
    // The components are cut from the text again at each call, which is also how they come back
    // after reading, since the record does not hold them.
    SplitComponents(text, xText, yText, zText);
    if (newOptions == nullptr) {
        return;
    }
    // Options of another class give null here, and GetRange then falls back on the default
    // constants.
    options = dynamic_cast<mv3dparametriccurveequationstartupoptions*>(newOptions);
    // The range is reset only when a known code changes. At the first call the former code is
    // still unset, so a range that came with the options, such as one the user had typed, is kept.
    if (options != nullptr && angleUseCode != formerAngleUse && formerAngleUse != ANGLE_USE_UNSET) {
        options->ResetDefaults();
    }
}

int mv3dparametriccurveexpression::PrepareEvaluator() {
    const int prepared = mv3dexpression::PrepareEvaluator();
    if (prepared < 1) {
        return prepared;
    }
    const mvstring* components[3] = {&xText, &yText, &zText};
    mvevaluator* evaluators[3] = {&evaluator, &yEvaluator, &zEvaluator};
    int parsed = mvexpressionresults::ParseOk;
    // The first component that fails ends the loop and its code becomes the result; the evaluators
    // after it are neither bound nor parsed.
    for (int k = 0; k < 3 && parsed >= mvexpressionresults::ParseOk; ++k) {
        // Binding and naming the variable come before Parse, which has to recognise t in the
        // formula.
        BindEvaluator(*evaluators[k]);
        evaluators[k]->SetMainVariableName(ParameterName);
        const mvstring formula = FormulaOf(*components[k]);
        // A missing component leaves nothing to parse: the curve is not
        // defined anywhere.
        parsed =
            formula.IsEmpty() ? mvexpressionresults::ParseUnknownCharacter : evaluators[k]->Parse(formula);
    }
    return parsed;
}

int mv3dparametriccurveexpression::SetConstantValue(const mvstring& constantName, double value) {
    // A constant may occur in any component, so all three evaluators are told; the result is that
    // of the x evaluator alone.
    yEvaluator.SetConstantValue(constantName, value);
    zEvaluator.SetConstantValue(constantName, value);
    return evaluator.SetConstantValue(constantName, value);
}

void mv3dparametriccurveexpression::ForgetStartupOptions(const mv3dequationstartupoptions* gone) {
    // The options are not owned here. Once the pointer is dropped, GetRange uses the default
    // constants instead of reading an object that is going away.
    if (gone != nullptr && options == gone) {
        options = nullptr;
    }
}

// New operations

// The text is split at the locale's list separator into at most three
// parts; each goes to the component its first letter names (a later one
// replacing an earlier), any other is dropped. Without a separator the
// whole text is the last part.
void mv3dparametriccurveexpression::SplitComponents(const mvstring& text, mvstring& x, mvstring& y,
                                                    mvstring& z) {
    // Mid takes the first and last index, both included. With "," as separator, "x=t,y=2,z=3" has
    // separators at 3 and 7, so the parts are 0 to 2 "x=t", 4 to 6 "y=2" and 8 to 10 "z=3".
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    const int first = text.Find(separator, 0);
    // The search resumes after the whole separator, since a locale's list separator may be longer
    // than one character.
    const int second = first < 0 ? -1 : text.Find(separator, first + separator.GetLength());
    const int last = text.GetLength() - 1;
    const mvstring parts[3] = {
        text.Mid(0, first - 1),
        first < 0 ? mvstring() : text.Mid(first + separator.GetLength(), second - 1),
        text.Mid(second < 0 ? 0 : second + separator.GetLength(), last),
    };
    // Cleared first, so that a component missing from the new text does not keep its former
    // formula.
    x = mvstring();
    y = mvstring();
    z = mvstring();
    for (const mvstring& part : parts) {
        // An empty part has no first letter to test below.
        if (part.IsEmpty()) {
            continue;
        }
        switch (part[0]) {
        case u'x':
            x = part;
            break;
        case u'y':
            y = part;
            break;
        case u'z':
            z = part;
            break;
        default:
            break;
        }
    }
}

int mv3dparametriccurveexpression::GetTangent(D3DXVECTOR3* out, double t) {
    double start = 0.0;
    double finish = 0.0;
    double step = 0.0;
    GetRange(&start, &finish, &step);
    // A central difference across half a step: with step 0.1 and t = 1 the curve is sampled at
    // 0.975 and 1.025. The difference is neither divided by the interval nor normalised, so its
    // length grows with the step. The samples are not held to the range: at the start of the curve
    // the first lies a quarter step before it.
    const double before = t - step / 4.0;
    const double after = before + step / 2.0;
    double p[3] = {};
    double q[3] = {};
    int result = EvaluatePoint(before, &p[0], &p[1], &p[2]);
    if (result == mvexpressionresults::EvaluateOk) {
        result = EvaluatePoint(after, &q[0], &q[1], &q[2]);
    }
    if (result != mvexpressionresults::EvaluateOk) {
        // When either sample is undefined there is no tangent, and out is left untouched.
        return result;
    }
    *out = D3DXVECTOR3(static_cast<float>(q[0] - p[0]), static_cast<float>(q[1] - p[1]),
                       static_cast<float>(q[2] - p[2]));
    return 0;
}

int mv3dparametriccurveexpression::GetSecondDifference(D3DXVECTOR3* out, double t) {
    double start = 0.0;
    double finish = 0.0;
    double step = 0.0;
    GetRange(&start, &finish, &step);
    // The difference of the tangents half a step to either side, which shows where the curve
    // bends. With step 0.1 and t = 1 they are taken at 0.95 and 1.05, so the curve is sampled at
    // 0.925, 0.975, 1.025 and 1.075, and all four must be defined. On a straight line run at
    // constant speed the result is about zero and gives no usable direction.
    const double before = t - step / 2.0;
    D3DXVECTOR3 first(0, 0, 0);
    D3DXVECTOR3 second(0, 0, 0);
    int result = GetTangent(&first, before);
    if (result == 0) {
        result = GetTangent(&second, before + step);
    }
    if (result != 0) {
        return result;
    }
    *out = second - first;
    return 0;
}

int mv3dparametriccurveexpression::FindNearestSample(double* x, double* y, double* z, double* t, double start,
                                                     double finish, double step) {
    const int32_t samples = mv3dsampling::ScanCount(start, finish, step);
    double best = std::numeric_limits<double>::max();
    // Begins with the caller's own values, so a curve with no defined sample changes nothing.
    double found[4] = {*x, *y, *z, *t};
    for (int32_t k = 0; k < samples; ++k) {
        // Computed from k rather than by repeated adding, so rounding errors do not pile up along
        // the curve.
        const double p = start + k * step;
        double point[3] = {};
        if (EvaluatePoint(p, &point[0], &point[1], &point[2]) != mvexpressionresults::EvaluateOk) {
            // An undefined sample is only a gap; the search goes on beyond it.
            continue;
        }
        // Measured in axes values, not scene units, and from the caller's point, which therefore
        // must not be written before the loop ends.
        const double distance = std::hypot(point[0] - *x, point[1] - *y, point[2] - *z);
        // On a tie the earlier sample stays: where a closed curve ends exactly on its starting
        // point, the start is the one found.
        if (distance < best) {
            best = distance;
            found[0] = point[0];
            found[1] = point[1];
            found[2] = point[2];
            found[3] = p;
        }
    }
    *x = found[0];
    *y = found[1];
    *z = found[2];
    *t = found[3];
    return 0;
}

// Nothing is cached, so a range edited in the options is seen at the next call.
void mv3dparametriccurveexpression::GetRange(double* start, double* finish, double* step) const {
    *start = options != nullptr ? options->start : DefaultStart;
    *finish = options != nullptr ? options->finish : DefaultFinish;
    *step = options != nullptr ? options->step : DefaultStep;
}

// Stops at the first component that fails and returns its code. The coordinates before it may
// already be written, so a caller that must keep its point passes locals.
int mv3dparametriccurveexpression::EvaluatePoint(double t, double* x, double* y, double* z) {
    int result = EvaluateXAt(x, t);
    if (result == mvexpressionresults::EvaluateOk) {
        result = EvaluateYAt(y, t);
    }
    if (result == mvexpressionresults::EvaluateOk) {
        result = EvaluateAtParameter(z, t);
    }
    return result;
}

bool mv3dparametriccurveexpression::IsThick() const {
    // A width of exactly ThinWidth still counts as thin.
    return drawOptions_.lineThickness / WidthUnit > ThinWidth;
}

// Helpers

mvstring mv3dparametriccurveexpression::FormulaOf(const mvstring& component) {
    // Drops the variable and its "=": "x=cos(t)" has 8 characters, and indices 2 to 7 give
    // "cos(t)".
    return component.Mid(ComponentPrefixLength, component.GetLength() - 1);
}

D3DXVECTOR3 mv3dparametriccurveexpression::PointToScene(double x, double y, double z) const {
    // The grid must be set before this is called. The mapping is done in double and narrowed to
    // float only for the result.
    return D3DXVECTOR3(static_cast<float>(grid3d_->ToSceneX(x)), static_cast<float>(grid3d_->ToSceneY(y)),
                       static_cast<float>(grid3d_->ToSceneZ(z)));
}

// Directions scale with the axes (points do, less the offset).
D3DXVECTOR3 mv3dparametriccurveexpression::DirectionToScene(const D3DXVECTOR3& direction) const {
    // The result is not of unit length: with an x scale of 2, (1, 0, 0) becomes (2, 0, 0). Unequal
    // scales also turn a slanting direction, so normalise after this step, not before.
    return D3DXVECTOR3(static_cast<float>(direction.x * grid3d_->xScale),
                       static_cast<float>(direction.y * grid3d_->yScale),
                       static_cast<float>(direction.z * grid3d_->zScale));
}

// Persistence
//
// Record, version 1: the mv3dexpression part alone (word32 1, then its
// record); the components and evaluators come back from the text.

void mv3dparametriccurveexpression::Streamer::Write(opstream& os) const {
    WriteBranchRecord(os, *GetObject());
}

int mv3dparametriccurveexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // After reading, SetContext has to split the text and PrepareEvaluator has to parse the
    // components before the curve can be evaluated.
    return ReadBranchRecord(is, classVersion, *GetObject());
}

REGISTER_STREAMABLE(mv3dparametriccurveexpression);
REGISTER_3D_OBJECT_TYPE(mv3dparametriccurveexpression, mv3dparametriccurveexpression::TYPE_SPACE_CURVE);
