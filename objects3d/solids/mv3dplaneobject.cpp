#include "objects3d/solids/mv3dplaneobject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "expressions/mvevaluator.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "ui/mventertripleparametersdialog.h"

namespace {

constexpr int PlaneNameStringId = 15240;
constexpr int InvalidStringId = 16300;
constexpr int EditCaptionStringId = 16063;
constexpr int NormalStringId = 16208;
constexpr int AxisNameStringIds[3] = {19081, 19082, 19083};
constexpr int PlaneNotDefined = -99;
// Corners closer than this (scene units) are one corner.
constexpr float SameCorner = 0.0001f;
// Two fan triangles face the same way while their unit normals add up to
// at least this.
constexpr float SameFacing = 0.99f;
// Snap modes of the two free axes by solve code: x and y, y and z, x and z.
constexpr int32_t SnapXY = 3;
constexpr int32_t SnapYZ = 6;
constexpr int32_t SnapXZ = 5;

D3DXVECTOR3 UnitNormal(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c) {
    const D3DXVECTOR3 first = b - a;
    const D3DXVECTOR3 second = c - a;
    D3DXVECTOR3 normal;
    D3DXVec3Cross(&normal, &first, &second);
    D3DXVec3Normalize(&normal, &normal);
    return normal;
}

// Appends the corner unless one already held is as good as it, or six are.
void AddUniqueVertex(D3DXVECTOR3* corners, int* count, const D3DXVECTOR3& corner) {
    for (int index = 0; index < *count; ++index) {
        const D3DXVECTOR3 apart = corners[index] - corner;
        if (D3DXVec3Length(&apart) <= SameCorner) {
            return;
        }
    }
    if (*count < mv3dplaneobject::MaxPolygonVertices) {
        corners[(*count)++] = corner;
    }
}

// Puts the corners of a flat convex polygon in order round it: the fan
// from the first corner must face one way throughout, so neighbours whose
// triangle faces the other way change places until none do (at most one
// pass a corner, as in a bubble sort).
void OrderPolygon(D3DXVECTOR3* corners, int count) {
    if (count < 3) {
        return;
    }
    const D3DXVECTOR3 reference = UnitNormal(corners[0], corners[1], corners[2]);
    for (int pass = 0; pass <= count; ++pass) {
        bool swapped = false;
        for (int k = 0; k + 2 < count; ++k) {
            const D3DXVECTOR3 sum = UnitNormal(corners[0], corners[k + 1], corners[k + 2]) + reference;
            if (D3DXVec3Length(&sum) < SameFacing) {
                std::swap(corners[k + 1], corners[k + 2]);
                swapped = true;
            }
        }
        if (!swapped) {
            return;
        }
    }
}

// The tidied equation with x, y and z written as the right-to-left
// letters (tidied first: the tidying knows the Latin names).
mvstring WithRightToLeftLetters(const mvstring& equation) {
    std::u16string text(equation.GetText(), equation.GetLength());
    for (char16_t& letter : text) {
        letter = letter == u'x'   ? u'\u0633'
                 : letter == u'y' ? u'\u0635'
                 : letter == u'z' ? u'\u0639'
                                  : letter;
    }
    return mvstring(std::u16string_view(text));
}

double CoordinateOf(mv3dcursor* point, int axis) {
    return point->Coordinate(axis).GetValue();
}

} // namespace

// Construction

mv3dplaneobject::mv3dplaneobject() {
    flags_ |= FLAG_FILLED | FLAG_NO_POINT_STYLE | FLAG_PLANE;
    curveKind_ = SOLVE_X;
}

mv3dplaneobject::mv3dplaneobject(StreamableInit) : mv3daxisobject(streamableInit) {
    flags_ |= FLAG_FILLED | FLAG_NO_POINT_STYLE | FLAG_PLANE;
    curveKind_ = SOLVE_X;
}

mv3dplaneobject::~mv3dplaneobject() {
    Refresh();
    ReleaseMesh();
}

// Overridden operations

mvstring mv3dplaneobject::GetName() const {
    return mvstring::LoadLanguageText(PlaneNameStringId);
}

void mv3dplaneobject::Recalculate() {
    ComputePlane();
}

int mv3dplaneobject::Edit(TWindow* parent, mvstring&) {
    if (constructionVariant_ != KIND_TYPED_NORMAL) {
        return IDCANCEL;
    }
    mvequationstringtriple texts{mvequationstring(mvstring(a_)), mvequationstring(mvstring(b_)),
                                 mvequationstring(mvstring(c_))};
    mventertripleparametersdialog dialog(parent, &texts);
    dialog.captionText = mvstring::LoadLanguageText(EditCaptionStringId);
    dialog.SetLabels(
        mvstring::LoadLanguageText(NormalStringId), mvstring::LoadLanguageText(AxisNameStringIds[0]),
        mvstring::LoadLanguageText(AxisNameStringIds[1]), mvstring::LoadLanguageText(AxisNameStringIds[2]));
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    double* coefficients[3] = {&a_, &b_, &c_};
    const mvequationstring* typed[3] = {&texts.first, &texts.second, &texts.third};
    for (int index = 0; index < 3; ++index) {
        mvequationstring text(*typed[index]);
        if (text.GetInternalForm().IsEmpty()) {
            text.ToInternalForm();
        }
        mvevaluator evaluator;
        double value = 0;
        if (evaluator.Parse(text.GetInternalForm()) >= 1 && evaluator.Evaluate(&value, 0.0) >= 0) {
            *coefficients[index] = value;
        }
    }
    return result;
}

void mv3dplaneobject::SetParent(mvaxisobject* parent, int index) {
    if (index >= 0 && index < 3) {
        points_[index] = dynamic_cast<mv3dcursor*>(parent);
    }
}

void mv3dplaneobject::RemoveParent(mvaxisobject* parent, int) {
    for (mv3dcursor*& point : points_) {
        if (parent != nullptr && point == parent) {
            point = nullptr;
        }
    }
}

mvaxisobject* mv3dplaneobject::GetParent(int index) const {
    return index >= 0 && index < 3 ? points_[index] : nullptr;
}

// The text shows the plane divided by d (the stored coefficients stay),
// tidied: 1x+-1y+0z=0 reads x-y=0.
mvstring mv3dplaneobject::GetDetailsText(int flags) {
    mvstring details;
    if (grid3d_ != nullptr) {
        if ((flags & DETAILS_NO_NAME) == 0) {
            details = GetName() + mvstring(u": ");
        }
        ComputePlane();
        if (noPlane_) {
            details += mvstring::LoadLanguageText(InvalidStringId);
        } else {
            double a = a_, b = b_, c = c_, d = d_;
            if (d != 0) {
                a /= d;
                b /= d;
                c /= d;
                d = 1;
            }
            const int precision = grid3d_->precision;
            mvequationstring equation(mvstring(a, precision) + mvstring(u"x+") + mvstring(b, precision) +
                                      mvstring(u"y+") + mvstring(c, precision) + mvstring(u"z=") +
                                      mvstring(d, precision));
            equation.TidyMathText(mvequationstring::TidyAll);
            if ((flags & DETAILS_RIGHT_TO_LEFT) != 0) {
                equation = mvequationstring(WithRightToLeftLetters(equation));
            }
            details += equation;
        }
        details += mvstring(u"\t");
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

// The device objects

HRESULT mv3dplaneobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    if (device != nullptr && mesh_ == nullptr) {
        BuildMesh(device);
    }
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

// Both faces are in the mesh, lit; the ambient colour is the fill colour.
HRESULT mv3dplaneobject::Render(IDirect3DDevice9* device, int flags) {
    if (!noPlane_) {
        device->SetFVF(Vertex3dFormat);
        SetAmbientColour(device, IsSelected() != 0 ? drawOptions_.fifthColour : drawOptions_.fillColour1);
        BeginTranslucentDrawing(device);
        if (mesh_ != nullptr) {
            device->SetStreamSource(0, mesh_, 0, sizeof(mv3dvertex));
            device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, meshVertices_ / 3);
        }
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    }
    return mv3daxisobject::Render(device, flags);
}

HRESULT mv3dplaneobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    ReleaseMesh();
    return mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

int mv3dplaneobject::EvaluateAt(double* out, double u, double v) {
    if (noPlane_) {
        return PlaneNotDefined;
    }
    switch (curveKind_) {
    case SOLVE_Z:
        *out = (d_ - a_ * u - b_ * v) / c_;
        break;
    case SOLVE_X:
        *out = (d_ - b_ * u - c_ * v) / a_;
        break;
    case SOLVE_Y:
        *out = (d_ - a_ * u - c_ * v) / b_;
        break;
    default:
        break;
    }
    return 0;
}

double mv3dplaneobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    return PickBufferTriangles(mesh_, meshVertices_, origin, direction);
}

int mv3dplaneobject::ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double*, double*,
                                    int flags) {
    if (snap == nullptr || noPlane_) {
        return PlaneNotDefined;
    }
    if ((flags & 1) != 0) {
        switch (curveKind_) {
        case SOLVE_Z:
            snap->SetSnapMode(SnapXY);
            break;
        case SOLVE_X:
            snap->SetSnapMode(SnapYZ);
            break;
        case SOLVE_Y:
            snap->SetSnapMode(SnapXZ);
            break;
        default:
            break;
        }
        snap->Snap(x, y, z);
    }
    switch (curveKind_) {
    case SOLVE_Z:
        return EvaluateAt(z, *x, *y);
    case SOLVE_X:
        return EvaluateAt(x, *y, *z);
    case SOLVE_Y:
        return EvaluateAt(y, *x, *z);
    default:
        return PlaneNotDefined;
    }
}

// A zero normal is no plane, whatever the flag says: the readers divide by
// the normal.
bool mv3dplaneobject::GetPlane(double* a, double* b, double* c, double* d) {
    GetCoefficients(a, b, c, d);
    return !noPlane_ && (a_ != 0 || b_ != 0 || c_ != 0);
}

// New operations

HRESULT mv3dplaneobject::BuildMesh(IDirect3DDevice9* device) {
    return BuildPolygon(device);
}

int mv3dplaneobject::ComputePlane() {
    mv3dcursor* p0 = points_[0];
    if (p0 == nullptr) {
        return 0;
    }
    const double x0 = CoordinateOf(p0, 0), y0 = CoordinateOf(p0, 1), z0 = CoordinateOf(p0, 2);
    switch (constructionVariant_) {
    case KIND_TYPED_NORMAL:
        return SetNormalThroughPoint(a_, b_, c_);
    case KIND_PERPENDICULAR_TO_X:
        SetCoefficients(1, 0, 0, x0);
        return 1;
    case KIND_PERPENDICULAR_TO_Y:
        SetCoefficients(0, 1, 0, y0);
        return 1;
    case KIND_PERPENDICULAR_TO_Z:
        SetCoefficients(0, 0, 1, z0);
        return 1;
    default:
        break;
    }
    if (points_[1] == nullptr || points_[2] == nullptr) {
        return 0;
    }
    // In single precision, as the points give their positions.
    const D3DXVECTOR3 first = PointPosition(1) - PointPosition(0);
    const D3DXVECTOR3 second = PointPosition(2) - PointPosition(1);
    D3DXVECTOR3 normal;
    D3DXVec3Cross(&normal, &first, &second);
    const double a = normal.x, b = normal.y, c = normal.z;
    SetCoefficients(a, b, c, a * x0 + b * y0 + c * z0);
    return 1;
}

// z wherever c allows it; a plane upright (c = 0) is solved for x, or for
// y when it stands across the y axis: none divides by zero.
int32_t mv3dplaneobject::SolveCodeOf(double a, double b, double c) {
    if (c != 0) {
        return SOLVE_Z;
    }
    return a == 0 && b != 0 ? SOLVE_Y : SOLVE_X;
}

// The twelve edges of the box, each met twice: with x fixed at each end, z
// along the edges at the y ends, then y along those at the z ends; then y
// fixed and z, x; then z fixed and y, x.
int mv3dplaneobject::CutAxesBox(D3DXVECTOR3 (&corners)[MaxPolygonVertices]) const {
    if (grid3d_ == nullptr) {
        return 0;
    }
    double minimum[3], maximum[3];
    grid3d_->GetRanges(&minimum[0], &minimum[1], &minimum[2], &maximum[0], &maximum[1], &maximum[2]);
    const double normal[3] = {a_, b_, c_};
    // For each fixed axis, the (solved, other) axis pairs in turn.
    static constexpr int Passes[3][2][2] = {{{2, 1}, {1, 2}}, {{2, 0}, {0, 2}}, {{1, 0}, {0, 1}}};
    int count = 0;
    for (int fixed = 0; fixed < 3; ++fixed) {
        for (double fixedValue : {minimum[fixed], maximum[fixed]}) {
            for (const auto& pair : Passes[fixed]) {
                const int solved = pair[0], other = pair[1];
                if (normal[solved] == 0) {
                    continue;
                }
                for (double otherValue : {minimum[other], maximum[other]}) {
                    const double value =
                        (d_ - normal[fixed] * fixedValue - normal[other] * otherValue) / normal[solved];
                    if (!(value >= minimum[solved] && value <= maximum[solved])) {
                        continue;
                    }
                    double point[3];
                    point[fixed] = fixedValue;
                    point[other] = otherValue;
                    point[solved] = value;
                    AddUniqueVertex(corners, &count,
                                    D3DXVECTOR3(static_cast<float>(grid3d_->ToSceneX(point[0])),
                                                static_cast<float>(grid3d_->ToSceneY(point[1])),
                                                static_cast<float>(grid3d_->ToSceneZ(point[2]))));
                }
            }
        }
    }
    OrderPolygon(corners, count);
    return count < 3 ? 0 : count;
}

void mv3dplaneobject::GetCoefficients(double* a, double* b, double* c, double* d) const {
    *a = a_;
    *b = b_;
    *c = c_;
    *d = d_;
}

void mv3dplaneobject::SetNormal(double a, double b, double c) {
    a_ = a;
    b_ = b;
    c_ = c;
}

// Helpers

void mv3dplaneobject::SetCoefficients(double a, double b, double c, double d, bool markNoPlane) {
    a_ = a;
    b_ = b;
    c_ = c;
    d_ = d;
    curveKind_ = SolveCodeOf(a, b, c);
    if (markNoPlane) {
        noPlane_ = a == 0 && b == 0 && c == 0;
    }
}

int mv3dplaneobject::SetNormalThroughPoint(double a, double b, double c, bool markNoPlane) {
    mv3dcursor* p0 = points_[0];
    if (p0 == nullptr) {
        return 0;
    }
    SetCoefficients(a, b, c, a * CoordinateOf(p0, 0) + b * CoordinateOf(p0, 1) + c * CoordinateOf(p0, 2),
                    markNoPlane);
    return 1;
}

// The fan from the first corner, each triangle followed by its reverse
// with the normal turned round, so that both faces are lit.
HRESULT mv3dplaneobject::BuildPolygon(IDirect3DDevice9* device) {
    ReleaseMesh();
    if (grid3d_ == nullptr || ComputePlane() == 0 || (a_ == 0 && b_ == 0 && c_ == 0)) {
        return 0;
    }
    D3DXVECTOR3 corners[MaxPolygonVertices];
    const int count = CutAxesBox(corners);
    if (count < 3) {
        return 0;
    }
    const D3DXVECTOR3 first = corners[0] - corners[1];
    const D3DXVECTOR3 second = corners[1] - corners[2];
    D3DXVECTOR3 normal;
    D3DXVec3Cross(&normal, &first, &second);
    D3DXVec3Normalize(&normal, &normal);
    const D3DCOLOR colour = FaceColour();
    mv3dvertex vertices[2 * 3 * (MaxPolygonVertices - 2)];
    UINT written = 0;
    const auto put = [&](const D3DXVECTOR3& at, float sign) {
        vertices[written++] = {at.x, at.y, at.z, sign * normal.x, sign * normal.y, sign * normal.z, colour};
    };
    for (int k = 1; k + 1 < count; ++k) {
        put(corners[0], 1);
        put(corners[k], 1);
        put(corners[k + 1], 1);
        put(corners[0], -1);
        put(corners[k + 1], -1);
        put(corners[k], -1);
    }
    return FillMesh(device, vertices, written);
}

HRESULT mv3dplaneobject::FillMesh(IDirect3DDevice9* device, const mv3dvertex* vertices, UINT count) {
    ReleaseMesh();
    const HRESULT result = CreateVertexBuffer3d(device, vertices, count, &mesh_);
    meshVertices_ = mesh_ != nullptr ? count : 0;
    return result;
}

D3DCOLOR mv3dplaneobject::FaceColour() const {
    const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.fillColour1;
    return WithTransparency(colour);
}

D3DXVECTOR3 mv3dplaneobject::PointPosition(int index) const {
    D3DXVECTOR3 position(0, 0, 0);
    if (points_[index] != nullptr) {
        points_[index]->GetPosition(&position);
    }
    return position;
}

void mv3dplaneobject::ReleaseMesh() {
    ReleaseAndClear(mesh_);
    meshVertices_ = 0;
}

// Persistence
//
// Record, version 1: word32 1 and the mv3daxisobject part (the kind, the
// solve code, the flags, the draw options and the parent points), then a,
// b, c and d as float64 and word32 1 while there is no plane, else 0. The
// mesh is not stored: the device life cycle builds it again. Other versions
// are not read.

void mv3dplaneobject::Streamer::Write(opstream& os) const {
    const mv3dplaneobject& plane = *GetObject();
    WriteBaseObject<mv3daxisobject>(&plane, os);
    for (double value : {plane.a_, plane.b_, plane.c_, plane.d_}) {
        os.writeDouble(value);
    }
    os.writeWord32(plane.noPlane_ ? 1 : 0);
}

int mv3dplaneobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dplaneobject& plane = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&plane, is) != PS_OK) {
        return is.result();
    }
    for (int index = 0; index < plane.GetParentCount(); ++index) {
        auto* parent = dynamic_cast<mv3daxisobject*>(plane.GetParent(index));
        if (!KeepsReadParent(is, plane, parent)) {
            plane.RemoveParent(parent, index);
        }
    }
    double values[4];
    for (double& value : values) {
        value = is.readDouble();
    }
    const uint32_t noPlane = is.readWord32();
    if (is.good()) {
        plane.a_ = values[0];
        plane.b_ = values[1];
        plane.c_ = values[2];
        plane.d_ = values[3];
        plane.noPlane_ = noPlane != 0;
    }
    return is.result();
}

int mv3dplaneobject::ReadPlanePart(mv3dplaneobject* plane, ipstream& is, uint32_t classVersion) {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mv3dplaneobject>(plane, is);
    return is.result();
}

REGISTER_STREAMABLE(mv3dplaneobject);
REGISTER_3D_OBJECT_TYPE(mv3dplaneobject, mv3dplaneobject::TYPE_PLANE);
