/*
 * Evaluates and samples a surface whose radius is an expression in t and z. PrepareEvaluator
 * parses the text after "r=" and keeps the evaluator's z term in zTerm_; until that has succeeded,
 * evaluation reports undefined. EvaluateRadius sets that term and evaluates at theta, and
 * EvaluatePlanePoint turns the radius into x and y for the mesh, for dragged points and for the
 * nearest-sample scan. GetRanges supplies the limits, from the start-up options or from the
 * defaults.
 */
#include "objects3d/equations/mv3dpolarexpression.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/mvstreams.h"
#include "expressions/mvexpressionresults.h"
#include "expressions/mvsecondaryterm.h"
#include "objects3d/equations/mv3dpolarequationstartupoptions.h"
#include "objects3d/equations/mv3dsampling.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

const mvstring ParameterName(u"t");
const mvstring HeightName(u"z");
// A branch's text starts with "r=".
constexpr int SubjectPrefixLength = 2;
// The snap mode of a point dragged over a polar surface.
constexpr int32_t PolarSnapMode = 12;
constexpr int FlagSnap = 1;
constexpr int FlagParameters = 2 | 4;
constexpr int ZAxis = 2;

} // namespace

// Construction

mv3dpolarexpression::mv3dpolarexpression() {
    curveKind_ = CURVE_CYLINDRICAL;
}

mv3dpolarexpression::mv3dpolarexpression(mv3dequation* owner, const mvstring& branchText)
    : mv3dexpression(owner, branchText) {
    curveKind_ = CURVE_CYLINDRICAL;
}

mv3dpolarexpression::mv3dpolarexpression(StreamableInit) : mv3dexpression(streamableInit) {}

// Overridden operations

HRESULT mv3dpolarexpression::Render(IDirect3DDevice9* device, int) {
    return mv3dexpression::Render(device, 0);
}

int mv3dpolarexpression::ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z,
                                        double* parameter1, double*, int flags) {
    if (snap == nullptr || parameter1 == nullptr) {
        return mvexpressionresults::EvaluateUndefined;
    }
    parameterrange theta{};
    parameterrange height{};
    GetRanges(&theta, &height);
    int result = mvexpressionresults::EvaluateUndefined;
    // Clamping runs before snapping, so with both flags the scan starts from the clamped point and
    // its 0 replaces this result. With the default heights, z = 3.5 becomes 2.
    if ((flags & FlagParameters) != 0) {
        *parameter1 = std::max(std::min(*parameter1, theta.finish), theta.start);
        *z = std::max(std::min(*z, height.finish), height.start);
        double planeX = 0.0;
        double planeY = 0.0;
        result = EvaluatePlanePoint(*parameter1, *z, &planeX, &planeY);
        // If the radius is undefined here, x and y keep the caller's values although parameter1
        // and z have already been clamped.
        if (result == mvexpressionresults::EvaluateOk) {
            *x = planeX;
            *y = planeY;
        }
    }
    if ((flags & FlagSnap) != 0) {
        snap->SetSnapMode(PolarSnapMode);
        FindNearestSample(x, y, z, parameter1, theta.start, theta.finish, snap->parameterStep, height.start,
                          height.finish, snap->zSpacing);
        result = 0;
    }
    return result;
}

// Options of another class leave the branch without options; none given
// keep the branch's.
void mv3dpolarexpression::SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList,
                                     mv3dequationstartupoptions* newOptions, int32_t angleUseCode,
                                     int32_t curveKind) {
    mv3dexpression::SetContext(grid, constantList, options, angleUseCode, curveKind);
    if (newOptions != nullptr) {
        options = dynamic_cast<mv3dpolarequationstartupoptions*>(newOptions);
    }
}

HRESULT mv3dpolarexpression::BuildMesh(IDirect3DDevice9* device) {
    parameterrange theta{};
    parameterrange height{};
    GetRanges(&theta, &height);
    return BuildParameterSurface(device, theta, height, [this](double t, double z, double xyz[3]) {
        // The height is the parameter itself, so it is set even where the radius fails; the
        // returned code tells the builder whether x and y are usable.
        xyz[2] = z;
        return EvaluatePlanePoint(t, z, &xyz[0], &xyz[1]);
    });
}

int mv3dpolarexpression::PrepareEvaluator() {
    // Cleared first so that an early return leaves EvaluateRadius undefined instead of using a
    // term from an earlier parse.
    zTerm_ = nullptr;
    const int prepared = mv3dexpression::PrepareEvaluator();
    if (prepared < 1) {
        return prepared;
    }
    // Both names are set up before parsing so that the expression can refer to them. The lookup
    // keeps a repeated call from adding z twice.
    evaluator.SetMainVariableName(ParameterName);
    if (evaluator.FindSecondaryTerm(HeightName) == nullptr &&
        evaluator.AddSecondaryTerm(HeightName, 0.0) != 1) {
        return mvexpressionresults::OutOfMemory;
    }
    const int parsed = evaluator.Parse(text.Mid(SubjectPrefixLength, text.GetLength() - 1));
    if (parsed == mvexpressionresults::ParseOk) {
        zTerm_ = evaluator.FindSecondaryTerm(HeightName);
    }
    return parsed;
}

void mv3dpolarexpression::ForgetStartupOptions(const mv3dequationstartupoptions* gone) {
    if (gone != nullptr && options == gone) {
        options = nullptr;
    }
}

// New operations

int mv3dpolarexpression::EvaluateRadius(double* out, double theta, double z) {
    if (zTerm_ == nullptr) {
        return mvexpressionresults::EvaluateUndefined;
    }
    // Evaluate takes only theta, so z travels through the shared term and has to be set before the
    // call.
    zTerm_->SetValue(z);
    return evaluator.Evaluate(out, theta);
}

int mv3dpolarexpression::EvaluateXAt(double* out, double theta, double z) {
    double y = 0.0;
    return EvaluatePlanePoint(theta, z, out, &y);
}

int mv3dpolarexpression::EvaluateYAt(double* out, double theta, double z) {
    double x = 0.0;
    return EvaluatePlanePoint(theta, z, &x, out);
}

// Tries the grid of samples by brute force and keeps the nearest. The last sample can pass the
// finish by less than a step: -2 to 2 in steps of 0.3 gives a span of 14.33, hence 15 samples, the
// last at 2.2.
int mv3dpolarexpression::FindNearestSample(double* x, double* y, double* z, double* theta, double thetaStart,
                                           double thetaFinish, double thetaStep, double zStart,
                                           double zFinish, double zStep) {
    const int32_t rows = mv3dsampling::ScanCount(thetaStart, thetaFinish, thetaStep);
    const int32_t columns = mv3dsampling::ScanCount(zStart, zFinish, zStep);
    // Either count can reach 200000, so the product is formed in 64 bits; a 32-bit one could
    // overflow before the comparison.
    if (int64_t{rows} * columns > mv3dsampling::MaximumSurfaceSamples) {
        return 0;
    }
    double best = std::numeric_limits<double>::max();
    // Seeded with the caller's point, so if no sample is defined the same values are written back,
    // with z still passing through the grid's CleanValue.
    double found[4] = {*x, *y, *z, *theta};
    for (int32_t i = 0; i < rows; ++i) {
        const double t = thetaStart + i * thetaStep;
        for (int32_t j = 0; j < columns; ++j) {
            const double height = zStart + j * zStep;
            double planeX = 0.0;
            double planeY = 0.0;
            if (EvaluatePlanePoint(t, height, &planeX, &planeY) != mvexpressionresults::EvaluateOk) {
                continue;
            }
            const double distance = std::hypot(planeX - *x, planeY - *y, height - *z);
            // The strict comparison keeps the first of equally near samples, that is the lowest
            // theta and then the lowest z.
            if (distance < best) {
                best = distance;
                found[0] = planeX;
                found[1] = planeY;
                found[2] = height;
                found[3] = t;
            }
        }
    }
    *x = found[0];
    *y = found[1];
    *z = grid3d_ != nullptr ? grid3d_->CleanValue(found[2], ZAxis) : found[2];
    *theta = found[3];
    return 0;
}

// Helpers

double mv3dpolarexpression::InRadians(double theta) const {
    return grid3d_ != nullptr && grid3d_->angleMode == mvdirectx3dgrid::DEGREES ? theta * RadiansPerDegree
                                                                                : theta;
}

int mv3dpolarexpression::EvaluatePlanePoint(double theta, double z, double* x, double* y) {
    double r = 0.0;
    // The expression sees theta in the page's unit and the conversion comes afterwards: with r=t
    // on a page in degrees, theta 90 gives r = 90, x near 0 and y = 90.
    const int result = EvaluateRadius(&r, theta, z);
    if (result != mvexpressionresults::EvaluateOk) {
        return result;
    }
    const double angle = InRadians(theta);
    *x = r * std::cos(angle);
    *y = r * std::sin(angle);
    return 0;
}

void mv3dpolarexpression::GetRanges(parameterrange* theta, parameterrange* height) const {
    if (options == nullptr) {
        *theta = {0.0, DefaultThetaFinish, DefaultThetaStep};
        *height = {DefaultZStart, DefaultZFinish, DefaultZStep};
        return;
    }
    *theta = {options->thetaStart, options->thetaFinish, options->thetaStep};
    *height = {options->zStart, options->zFinish, options->zStep};
}

// Persistence
//
// Record, version 1: the mv3dexpression part alone (word32 1, then its
// record).

void mv3dpolarexpression::Streamer::Write(opstream& os) const {
    WriteBranchRecord(os, *GetObject());
}

int mv3dpolarexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // The parsed z term is not part of the record, so a branch that was read stays undefined until
    // PrepareEvaluator has run.
    return ReadBranchRecord(is, classVersion, *GetObject());
}

REGISTER_STREAMABLE(mv3dpolarexpression);
REGISTER_3D_OBJECT_TYPE(mv3dpolarexpression, mv3dpolarexpression::TYPE_CYLINDRICAL);
