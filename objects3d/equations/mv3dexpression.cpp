// The 3D branch base: its context, evaluation plumbing, the line, plane and
// range walks over the axes box, the details text and the record. The
// device side (buffers, mesh builder, drawing, picking) is in
// mv3dexpressionmesh.cpp.
#include "objects3d/equations/mv3dexpression.h"

#include <cmath>

#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvexpressionresults.h"
#include "objects3d/equations/mv3dequation.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int32_t TypeYOfXIn3d = 195;
constexpr int32_t TypeXOfYIn3d = 196;
// The line test: five samples across the independent axis, a central
// difference step of a thousandth of the x range.
constexpr int LineSamples = 5;
constexpr double LineDifferenceDivisor = 1000.0;
constexpr double LineTolerance = 1e-10;
constexpr double SteepGradient = 1e100;
// The plane test: five by five samples, difference steps of a ten
// thousandth of each range.
constexpr int PlaneSamples = 5;
constexpr double PlaneDifferenceDivisor = 10000.0;
constexpr double PlaneTolerance = 1e-8;
// The range walk: a hundredth of each range, 101 samples an axis.
constexpr double RangeStepDivisor = 100.0;
constexpr int RangeSamples = 101;

const mvstring DetailsSeparator(u": ");
const mvstring LineEnd(u"\r\n");

// The axes of a surface: the dependent one and the two it is a function of
// (a, the main variable, then b), as 0 x, 1 y, 2 z.
struct surfaceaxes {
    int dependent;
    int a;
    int b;
};
bool SurfaceAxesOf(int32_t curveKind, surfaceaxes& axes) {
    switch (curveKind) {
    case mv3dexpression::CURVE_Z_OF_XY:
        axes = {2, 0, 1};
        return true;
    case mv3dexpression::CURVE_X_OF_YZ:
        axes = {0, 1, 2};
        return true;
    case mv3dexpression::CURVE_Y_OF_XZ:
        axes = {1, 0, 2};
        return true;
    default:
        return false;
    }
}

float& Component(D3DXVECTOR3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

} // namespace

// Construction

mv3dexpression::mv3dexpression() = default;

mv3dexpression::mv3dexpression(mv3dequation* equation, const mvstring& branchText)
    : owner(equation), text(branchText) {}

mv3dexpression::mv3dexpression(StreamableInit) : mv3daxisobject(streamableInit) {}

mv3dexpression::~mv3dexpression() {
    Refresh();
}

// Overridden operations

void mv3dexpression::SetSelected(int selected) {
    selected_ = selected;
    if (owner != nullptr) {
        owner->SetSelected(selected);
    }
}

int mv3dexpression::Edit(TWindow*, mvstring&) {
    return 1;
}

mvstring mv3dexpression::GetDetailsText(int flags) {
    mvstring details;
    if (owner == nullptr) {
        return details;
    }
    if ((flags & DETAILS_WITHOUT_NAME) == 0) {
        details = name + DetailsSeparator;
    }
    details += owner->GetDescription();
    if ((flags & DETAILS_CONSTANTS) == 0) {
        return details + mvstring(u"\t") + label + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
    }
    const mvdoublelistinstance* list = constants != nullptr ? constants->GetInstance() : nullptr;
    if (grid3d_ == nullptr || list == nullptr || list->GetCount() == 0) {
        return details;
    }
    details += mvstring(u":") + LineEnd;
    for (const mvdoublelistnode* node = list->GetHead(); node != nullptr; node = node->next) {
        if (const auto* constant = dynamic_cast<const mvconstant*>(node->object)) {
            details += constant->GetName() + mvstring(u"=") + mvstring(constant->value, grid3d_->precision) +
                       LineEnd;
        }
    }
    details.Delete(details.GetLength() - LineEnd.GetLength(), LineEnd.GetLength());
    return details;
}

// Only the y=f(x) and x=f(y) branches drawn in the plane of the axes take
// part; five samples must agree on gradient and intercept.
bool mv3dexpression::GetStraightLine3d(double* x, double* y, double* z, double* dx, double* dy, double* dz) {
    const int32_t typeId = GetTypeId();
    const bool yOfX = curveKind_ == CURVE_Y_OF_X;
    if ((typeId != TypeYOfXIn3d && typeId != TypeXOfYIn3d) || (!yOfX && curveKind_ != CURVE_X_OF_Y) ||
        grid3d_ == nullptr) {
        return false;
    }
    const double h = (grid3d_->xMax - grid3d_->xMin) / LineDifferenceDivisor;
    const axisrange range = RangeOf(*grid3d_, yOfX ? 0 : 1);
    const double step = (range.maximum - range.minimum) / 4.0;
    double gradient = 0.0;
    double intercept = 0.0;
    for (int k = 0; k < LineSamples; ++k) {
        const double u = range.minimum + k * step;
        double value = 0.0;
        double below = 0.0;
        double above = 0.0;
        if (EvaluateAt(&value, u, 0.0) != 0 || EvaluateAt(&below, u - h, 0.0) != 0 ||
            EvaluateAt(&above, u + h, 0.0) != 0) {
            return false;
        }
        const double m = (above - below) / (2.0 * h);
        const double c = m <= SteepGradient ? value - m * u : SteepGradient;
        if (k > 0 && (std::fabs(m - gradient) > LineTolerance || std::fabs(c - intercept) > LineTolerance)) {
            return false;
        }
        gradient = m;
        intercept = c;
    }
    *x = yOfX ? 0.0 : intercept;
    *y = yOfX ? intercept : 0.0;
    *z = 0.0;
    *dx = yOfX ? 1.0 : gradient;
    *dy = yOfX ? gradient : 1.0;
    *dz = 0.0;
    return true;
}

// The normals of the tangent planes at five by five places must agree. An
// evaluation that fails answers 0: a surface undefined somewhere is no
// plane.
bool mv3dexpression::GetPlane(double* a, double* b, double* c, double* d) {
    surfaceaxes axes{};
    if (grid3d_ == nullptr) {
        return false;
    }
    if (!SurfaceAxesOf(curveKind_, axes)) {
        flags_ &= ~FLAG_PLANE;
        return false;
    }
    const axisrange p = RangeOf(*grid3d_, axes.a);
    const axisrange q = RangeOf(*grid3d_, axes.b);
    const double hP = (p.maximum - p.minimum) / PlaneDifferenceDivisor;
    const double hQ = (q.maximum - q.minimum) / PlaneDifferenceDivisor;
    const double sP = (p.maximum - p.minimum) / 4.0;
    const double sQ = (q.maximum - q.minimum) / 4.0;
    D3DXVECTOR3 normal(0, 0, 0);
    for (int j = 0; j < PlaneSamples; ++j) {
        const auto qj = static_cast<float>(q.minimum + j * sQ);
        for (int i = 0; i < PlaneSamples; ++i) {
            const auto pi = static_cast<float>(p.minimum + i * sP);
            double f = 0.0;
            double fP = 0.0;
            double fQ = 0.0;
            if (EvaluateAt(&f, pi - hP, qj - hQ) != 0 || EvaluateAt(&fP, pi + hP, qj - hQ) != 0 ||
                EvaluateAt(&fQ, pi - hP, qj + hQ) != 0) {
                flags_ &= ~FLAG_PLANE;
                return false;
            }
            D3DXVECTOR3 u(0, 0, 0);
            D3DXVECTOR3 w(0, 0, 0);
            Component(u, axes.a) = static_cast<float>(2.0 * hP);
            Component(u, axes.dependent) = static_cast<float>(fP - f);
            Component(w, axes.b) = static_cast<float>(2.0 * hQ);
            Component(w, axes.dependent) = static_cast<float>(fQ - f);
            D3DXVECTOR3 n;
            D3DXVec3Cross(&n, &u, &w);
            const bool first = i == 0 && j == 0;
            if (!first &&
                (std::fabs(n.x - normal.x) > PlaneTolerance || std::fabs(n.y - normal.y) > PlaneTolerance ||
                 std::fabs(n.z - normal.z) > PlaneTolerance)) {
                flags_ &= ~FLAG_PLANE;
                return false;
            }
            normal = n;
        }
    }
    double value = 0.0;
    if (EvaluateAt(&value, p.maximum, q.maximum) != 0) {
        flags_ &= ~FLAG_PLANE;
        return false;
    }
    D3DXVECTOR3 point(0, 0, 0);
    Component(point, axes.a) = static_cast<float>(p.maximum);
    Component(point, axes.b) = static_cast<float>(q.maximum);
    Component(point, axes.dependent) = static_cast<float>(value);
    D3DXVec3Normalize(&normal, &normal);
    *a = normal.x;
    *b = normal.y;
    *c = normal.z;
    *d = D3DXVec3Dot(&normal, &point);
    flags_ |= FLAG_PLANE;
    return true;
}

// Samples are taken at minimum + range k / 100 rather than by adding a
// hundredth 100 times, whose rounding would miss the box's far faces.
void mv3dexpression::GetExtent3d(double* xMinimum, double* xMaximum, double* yMinimum, double* yMaximum,
                                 double* zMinimum, double* zMaximum) {
    surfaceaxes axes{};
    if (grid3d_ == nullptr || !SurfaceAxesOf(curveKind_, axes)) {
        return;
    }
    double* minima[3] = {xMinimum, yMinimum, zMinimum};
    double* maxima[3] = {xMaximum, yMaximum, zMaximum};
    double& low = *minima[axes.dependent];
    double& high = *maxima[axes.dependent];
    const axisrange outer = RangeOf(*grid3d_, axes.a);
    const axisrange inner = RangeOf(*grid3d_, axes.b);
    bool first = true;
    for (int i = 0; i < RangeSamples; ++i) {
        const double a = outer.minimum + (outer.maximum - outer.minimum) * i / RangeStepDivisor;
        for (int j = 0; j < RangeSamples; ++j) {
            const double b = inner.minimum + (inner.maximum - inner.minimum) * j / RangeStepDivisor;
            double value = 0.0;
            const bool defined = EvaluateAt(&value, a, b) == 0;
            if (defined && first) {
                low = value;
                high = value;
            } else if (defined) {
                low = value < low ? value : low;
                high = value > high ? value : high;
            }
            first = false;
        }
    }
}

// New operations

void mv3dexpression::SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList,
                                mv3dequationstartupoptions*, int32_t angleUseCode, int32_t curveKind) {
    grid3d_ = grid;
    constants = constantList;
    angleUse = angleUseCode;
    curveKind_ = curveKind;
}

HRESULT mv3dexpression::BuildMesh(IDirect3DDevice9*) {
    return 0;
}

int mv3dexpression::PrepareEvaluator() {
    if (grid3d_ == nullptr || constants == nullptr) {
        return 0;
    }
    BindEvaluator(evaluator);
    return 1;
}

void mv3dexpression::BindEvaluator(mvevaluator& further) const {
    further.SetConstantList(constants);
    if (grid3d_ != nullptr) {
        further.SetAngleMode(grid3d_->angleMode, false);
    }
}

int mv3dexpression::SetConstantValue(const mvstring& constantName, double value) {
    return evaluator.SetConstantValue(constantName, value);
}

// Helpers

mv3dexpression::axisrange mv3dexpression::RangeOf(const mvdirectx3dgrid& grid, int axis) {
    switch (axis) {
    case 0:
        return {grid.xMin, grid.xMax};
    case 1:
        return {grid.yMin, grid.yMax};
    default:
        return {grid.zMin, grid.zMax};
    }
}

double mv3dexpression::ToScene(const mvdirectx3dgrid& grid, int axis, double value) {
    return SceneMapOf(grid, axis)(value);
}

mv3dexpression::axismap mv3dexpression::SceneMapOf(const mvdirectx3dgrid& grid, int axis) {
    switch (axis) {
    case 0:
        return {grid.xScale, grid.xOffset};
    case 1:
        return {grid.yScale, grid.yOffset};
    default:
        return {grid.zScale, grid.zOffset};
    }
}

// Persistence
//
// Record, version 1 (the branch classes write their class version 1 and
// this record, with nothing of their own):
//   the mv3daxisobject part (word32 1, then its record)
//   text, name, description, label: embedded mvstring objects
//   word32 angle-use code, word32 branch index
// The owner, constant list, grid, options and buffers are not stored: the
// equation gives them back when it reads its branches.

void mv3dexpression::Streamer::Write(opstream& os) const {
    const mv3dexpression& expression = *GetObject();
    WriteBaseObject<mv3daxisobject>(&expression, os);
    for (const mvstring* part :
         {&expression.text, &expression.name, &expression.description, &expression.label}) {
        WriteEmbeddedObject(os, *part);
    }
    os.writeWord32(static_cast<uint32_t>(expression.angleUse));
    os.writeWord32(static_cast<uint32_t>(expression.branchIndex));
}

int mv3dexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dexpression& expression = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&expression, is) != PS_OK) {
        return is.result();
    }
    for (mvstring* part : {&expression.text, &expression.name, &expression.description, &expression.label}) {
        ReadEmbeddedObject(is, *part);
    }
    const auto angleUse = static_cast<int32_t>(is.readWord32());
    const auto branchIndex = static_cast<int32_t>(is.readWord32());
    if (is.good()) {
        expression.angleUse = angleUse;
        expression.branchIndex = branchIndex;
    }
    return is.result();
}

void mv3dexpression::WriteBranchRecord(opstream& os, const mv3dexpression& branch) {
    WriteBaseObject<mv3dexpression>(&branch, os);
}

int mv3dexpression::ReadBranchRecord(ipstream& is, uint32_t classVersion, mv3dexpression& branch) {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mv3dexpression>(&branch, is);
    return is.result();
}

REGISTER_STREAMABLE(mv3dexpression);
