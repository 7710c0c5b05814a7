#include "objects3d/lines/mv3dcursor.h"

#include <cmath>

#include "core/mvangles.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winkeys.h"
#include "platform/win/winuser.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "ui/mvparameteranimationdialog.h"

namespace {

constexpr int CursorNameStringId = 15010;
constexpr double DegreeFactor = mvangles::DegreesToRadians;
constexpr double AngleStepDegrees = 4.0;
// Half the edge of the marker cube and of the selection cube, scene units.
constexpr float MarkerHalfSize = 0.025f;
constexpr float SelectionHalfSize = 0.035f;
constexpr BYTE MarkerAlpha = 0x7F;

// Bits of the five parameters, in their order x, y, z, p1, p2.
enum : uint32_t { PARAMETER_X = 1, PARAMETER_Y = 2, PARAMETER_Z = 4, PARAMETER_1 = 8, PARAMETER_2 = 16 };
constexpr uint32_t AllParameters = 31;

// What the user moves of a point held on an object of each curve kind,
// and how SetPosition hands the position over.
struct mvpointrole {
    int32_t kind;
    uint32_t controlled;
    int mode;
};
constexpr mvpointrole Roles[] = {
    {mv3dcursor::KIND_X_SOLVED, PARAMETER_Y | PARAMETER_Z, mv3dcursor::MODE_COORDINATES},
    {mv3dcursor::KIND_Y_SOLVED, PARAMETER_X | PARAMETER_Z, mv3dcursor::MODE_COORDINATES},
    {mv3dcursor::KIND_Z_SOLVED, PARAMETER_X | PARAMETER_Y, mv3dcursor::MODE_COORDINATES},
    {mv3dcursor::KIND_CURVE, PARAMETER_1, mv3dcursor::MODE_CURVE},
    {mv3dcursor::KIND_SURFACE, PARAMETER_1 | PARAMETER_2, mv3dcursor::MODE_SURFACE},
    {mv3dcursor::KIND_ANGLE_AND_Z, PARAMETER_1 | PARAMETER_Z, mv3dcursor::MODE_ANGLE_AND_Z},
};

const mvpointrole* RoleOf(int32_t kind) {
    for (const mvpointrole& role : Roles) {
        if (role.kind == kind) {
            return &role;
        }
    }
    return nullptr;
}

// The ConstrainPoint flags of a mode (bit 0 is the snap request).
int ConstraintFlags(int mode) {
    switch (mode) {
    case mv3dcursor::MODE_CURVE:
        return 2;
    case mv3dcursor::MODE_SURFACE:
        return 4;
    case mv3dcursor::MODE_ANGLE_AND_Z:
        return 6;
    default:
        return 0;
    }
}

bool MovesByParameter(int32_t kind) {
    return kind == mv3dcursor::KIND_CURVE || kind == mv3dcursor::KIND_SURFACE ||
           kind == mv3dcursor::KIND_ANGLE_AND_Z;
}

// Whether x, y and z lie in the axes ranges, bounds included.
bool InsideRanges(const mvdirectx3dgrid& grid, const double* values) {
    double minimum[3], maximum[3];
    grid.GetRanges(&minimum[0], &minimum[1], &minimum[2], &maximum[0], &maximum[1], &maximum[2]);
    for (int axis = 0; axis < 3; ++axis) {
        if (!(values[axis] >= minimum[axis] && values[axis] <= maximum[axis])) {
            return false;
        }
    }
    return true;
}

D3DCOLOR ColourOf(TColor colour, BYTE alpha) {
    return D3DCOLOR_ARGB(alpha, colour.Red(), colour.Green(), colour.Blue());
}

// The 12 edges of a cube about the origin as a line list.
void FillCubeEdges(mv3dvertex* vertices, float half, D3DCOLOR colour) {
    int written = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float a : {-half, half}) {
            for (float b : {-half, half}) {
                for (float end : {-half, half}) {
                    float position[3];
                    position[axis] = end;
                    position[u] = a;
                    position[v] = b;
                    vertices[written++] = {position[0], position[1], position[2], 0, 0, 0, colour};
                }
            }
        }
    }
}

} // namespace

// Construction

mv3dcursor::mv3dcursor() {
    drawOptions_.lineColour = TColor::White;
}

mv3dcursor::mv3dcursor(double x, double y, double z) : mv3dcursor() {
    x_.SetValue(x);
    y_.SetValue(y);
    z_.SetValue(z);
}

mv3dcursor::mv3dcursor(StreamableInit)
    : mv3daxisobject(streamableInit), constants_(streamableInit), x_(streamableInit), y_(streamableInit),
      z_(streamableInit), p1_(streamableInit), p2_(streamableInit) {}

// The Position window goes with its point, before the texts it shows.
mv3dcursor::~mv3dcursor() {
    positionWindow_.Reset();
    Refresh();
}

// Overridden operations

mvstring mv3dcursor::GetName() const {
    return mvstring::LoadLanguageText(CursorNameStringId);
}

// The page's angle unit turns the object parameters (angles on curves and
// surfaces) into the new unit; a point on an object is then pulled back
// onto it, keeping the texts of the co-ordinates the user typed.
void mv3dcursor::Recalculate() {
    const int32_t savedSnap = snap;
    snap = 0;
    if (grid3d_ != nullptr) {
        const int32_t unit = PageAngleUnit();
        if (angleModeSeen != unit) {
            for (mvevaluatedparameter* parameter : {&p1_, &p2_}) {
                parameter->SetValue(unit == mvdirectx3dgrid::RADIANS ? parameter->GetValue() * DegreeFactor
                                                                     : parameter->GetValue() / DegreeFactor);
            }
            UpdateStep();
            ConvertPositionWindow(unit);
            angleModeSeen = unit;
        }
    }
    SetEvaluateOnSet(parent_ != nullptr ? ControlledParameters() : 0, false);
    SetPosition(nullptr, x_.GetValue(), y_.GetValue(), z_.GetValue(), p1_.GetValue(), p2_.GetValue(),
                POSITION_ANYWHERE | 4, GetPositionMode());
    SetEvaluateOnSet(AllParameters, true);
    snap = savedSnap;
}

void mv3dcursor::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

void mv3dcursor::ApplyAnimationTexts() {
    p1_.SetText(positionTexts.first);
    TakeStepText(positionTexts.second);
}

double mv3dcursor::GetValue(int) {
    return p1_.GetValue();
}

double mv3dcursor::GetAltValue(int) {
    return step_;
}

void mv3dcursor::SetParent(mvaxisobject* parent, int index) {
    if (index != 0) {
        return;
    }
    parent_ = dynamic_cast<mv3daxisobject*>(parent);
    if (parent_ != nullptr && parent_->GetCurveKind() == KIND_CURVE) {
        flags_ |= FLAG_ANIMATABLE;
    } else {
        flags_ &= ~FLAG_ANIMATABLE;
    }
    UpdateStep();
}

void mv3dcursor::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == parent_) {
        parent_ = nullptr;
        flags_ &= ~FLAG_ANIMATABLE;
    }
}

int mv3dcursor::GetParentCount() const {
    return (state & STATE_FREE) != 0 ? 0 : 1;
}

mvaxisobject* mv3dcursor::GetParent(int) const {
    return parent_;
}

// The device objects

HRESULT mv3dcursor::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    if (device != nullptr) {
        if ((flags & DEVICE_REBUILD) == 0 && markerBuffer_ == nullptr) {
            BuildMarker(device);
        }
        if ((state & STATE_COORDINATE_BOX) != 0 && boxBuffer_ == nullptr) {
            BuildProjectionLines(device);
        }
    }
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dcursor::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    if ((flags & DEVICE_REBUILD) == 0) {
        ReleaseMarker();
    }
    ReleaseBox();
    return mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

// The marker sits at P through the world transform; the co-ordinate box is
// built in scene co-ordinates and drawn with the page's own world.
HRESULT mv3dcursor::Render(IDirect3DDevice9* device, int flags) {
    if (grid3d_ != nullptr && IsInsideRanges()) {
        D3DXVECTOR3 position;
        GetPosition(&position);
        D3DXVECTOR3 scene;
        grid3d_->ToScene(&scene, &position);
        D3DXMATRIX saved;
        device->GetTransform(D3DTS_WORLD, &saved);
        D3DXMATRIX translation;
        D3DXMatrixTranslation(&translation, scene.x, scene.y, scene.z);
        D3DXMATRIX world;
        D3DXMatrixMultiply(&world, &translation, &saved);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetFVF(Vertex3dFormat);

        D3DMATERIAL9 material;
        device->GetMaterial(&material);
        const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
        material.Ambient = {colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, 1.0f};
        device->SetMaterial(&material);
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        DWORD clipPlanes = 0;
        device->GetRenderState(D3DRS_CLIPPLANEENABLE, &clipPlanes);
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
        if (ParentKind() == KIND_CONSTRUCTION) {
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        }
        if (markerBuffer_ != nullptr && selectionBuffer_ != nullptr) {
            device->SetStreamSource(0, markerBuffer_, 0, sizeof(mv3dvertex));
            device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, MarkerVertices / 3);
            if (IsSelected() != 0) {
                device->SetRenderState(D3DRS_LIGHTING, FALSE);
                device->SetStreamSource(0, selectionBuffer_, 0, sizeof(mv3dvertex));
                device->DrawPrimitive(D3DPT_LINELIST, 0, SelectionVertices / 2);
            }
        }
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        device->SetTransform(D3DTS_WORLD, &saved);
        if ((state & STATE_COORDINATE_BOX) != 0 && boxBuffer_ != nullptr) {
            device->SetRenderState(D3DRS_LIGHTING, FALSE);
            device->SetStreamSource(0, boxBuffer_, 0, sizeof(mv3dvertex));
            device->DrawPrimitive(D3DPT_LINELIST, 0, BoxVertices / 2);
        }
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, clipPlanes);
    }
    return mv3daxisobject::Render(device, flags);
}

// The ray goes into the marker's frame (the point at the origin) and meets
// the cube's triangles as the buffer holds them.
double mv3dcursor::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    if (markerBuffer_ == nullptr || grid3d_ == nullptr) {
        return -1.0;
    }
    D3DXVECTOR3 position;
    GetPosition(&position);
    D3DXVECTOR3 scene;
    grid3d_->ToScene(&scene, &position);
    const D3DXVECTOR3 local(origin->x - scene.x, origin->y - scene.y, origin->z - scene.z);
    return PickBufferTriangles(markerBuffer_, MarkerVertices, &local, direction);
}

void mv3dcursor::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    if (constants_.Contains(name) == 0) {
        return;
    }
    for (mvevaluatedparameter* parameter : parameters_) {
        parameter->EvaluateIfTextual();
    }
    SetEvaluateOnSet(AllParameters, false);
    const int32_t savedSnap = snap;
    snap = 0;
    Recalculate();
    RecalculateDependents3d(device, 0);
    InvalidateDeviceObjects(device, DEVICE_FORWARD);
    RestoreDeviceObjects(device, DEVICE_FORWARD);
    SetEvaluateOnSet(AllParameters, true);
    snap = savedSnap;
}

// The zeros for x, y and z are placeholders: a curve computes them from t.
void mv3dcursor::Animate(IDirect3DDevice9* device, int kind, double value) {
    const int32_t savedSnap = snap;
    snap = 0;
    const double p1 = p1_.GetValue();
    switch (kind) {
    case ANIMATE_STEP_UP:
        SetPosition(device, 0, 0, 0, p1 + step_, 0, POSITION_ANYWHERE | 4, MODE_CURVE);
        break;
    case ANIMATE_STEP_DOWN:
        SetPosition(device, 0, 0, 0, p1 - step_, 0, POSITION_ANYWHERE | 4, MODE_CURVE);
        break;
    case ANIMATE_SET_VALUE:
        SetPosition(device, 0, 0, 0, value, 0, POSITION_ANYWHERE | 4, MODE_CURVE);
        break;
    default:
        ApplyAnimationTexts();
        break;
    }
    Recalculate();
    RecalculateDependents3d(device, DEVICE_FORWARD);
    InvalidateDeviceObjects(device, DEVICE_FORWARD);
    RestoreDeviceObjects(device, DEVICE_FORWARD);
    snap = savedSnap;
}

// New operations

// Ctrl and Shift scale the grid snap's spacings and the step for this one
// step: Ctrl+Shift a hundredth, Ctrl a tenth, Shift ten times.
void mv3dcursor::MoveStep(IDirect3DDevice9* device, UINT key) {
    if (grid3d_ == nullptr || gridSnap_ == nullptr || IsSelected() == 0 || (state & STATE_FIXED) != 0) {
        return;
    }
    mv3dgridsnap& grid = *gridSnap_;
    double* const spacings[6] = {
        &grid.xSpacing, &grid.ySpacing, &grid.zSpacing, &grid.parameterStep, &grid.secondParameterStep,
        &step_};
    double saved[6];
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    for (int index = 0; index < 6; ++index) {
        saved[index] = *spacings[index];
        if (shift && control) {
            *spacings[index] /= 100;
        } else if (control) {
            *spacings[index] /= 10;
        } else if (shift) {
            *spacings[index] *= 10;
        }
    }
    const int32_t kind = ParentKind();
    double dx = 0, dy = 0, dz = 0, d1 = 0, d2 = 0;
    const bool byParameter = MovesByParameter(kind);
    const bool onSurface = kind == KIND_SURFACE;
    switch (key) {
    case VK_PRIOR:
        dz = grid.zSpacing;
        break;
    case VK_NEXT:
        dz = -grid.zSpacing;
        break;
    case VK_LEFT:
        byParameter ? d1 = -step_ : dx = -grid.xSpacing;
        break;
    case VK_RIGHT:
        byParameter ? d1 = step_ : dx = grid.xSpacing;
        break;
    case VK_UP:
        onSurface ? d2 = step_ : dy = grid.ySpacing;
        break;
    case VK_DOWN:
        onSurface ? d2 = -step_ : dy = -grid.ySpacing;
        break;
    default:
        break; // Home, End and the other keys move nothing
    }
    if (dx != 0 || dy != 0 || dz != 0 || d1 != 0 || d2 != 0) {
        // A selected dependant (a shape built on the point) may move as a
        // whole instead; the last one asked decides.
        int moved = 0;
        const mvdoublelistinstance* children = children_.GetInstance();
        for (int32_t index = 0; index < children->GetCount(); ++index) {
            auto* child = dynamic_cast<mv3daxisobject*>(children->GetAt(index));
            if (child != nullptr && child->IsSelected() != 0) {
                moved = child->MoveBy(device, &dx, &dy, &dz);
            }
        }
        if (moved == 0) {
            SetPosition(device, x_.GetValue() + dx, y_.GetValue() + dy, z_.GetValue() + dz,
                        p1_.GetValue() + d1, p2_.GetValue() + d2, POSITION_REBUILD | 4, GetPositionMode());
        }
    }
    for (int index = 0; index < 6; ++index) {
        *spacings[index] = saved[index];
    }
}

// In order: snap a free point or ask the parent to place it; refuse a
// place that is not finite, unchanged, refused by the parent or (unless
// flags say otherwise) outside the axes ranges; set the five parameters and
// recalculate the dependants.
void mv3dcursor::SetPosition(IDirect3DDevice9* device, double x, double y, double z, double p1, double p2,
                             int flags, int mode) {
    if (grid3d_ == nullptr) {
        return;
    }
    int refused = 0;
    if (gridSnap_ != nullptr) {
        if ((state & STATE_FREE) != 0 && snap != 0) {
            gridSnap_->SetSnapMode(mv3dgridsnap::SNAP_ALL);
            gridSnap_->Snap(&x, &y, &z);
        } else if (parent_ != nullptr) {
            const double steps[2] = {gridSnap_->parameterStep, gridSnap_->secondParameterStep};
            gridSnap_->parameterStep = step_;
            gridSnap_->secondParameterStep = step_;
            refused = parent_->ConstrainPoint(gridSnap_, &x, &y, &z, &p1, &p2,
                                              (snap != 0 ? 1 : 0) + ConstraintFlags(mode));
            gridSnap_->parameterStep = steps[0];
            gridSnap_->secondParameterStep = steps[1];
        }
    }
    const double values[5] = {x, y, z, p1, p2};
    bool unchanged = true;
    for (int index = 0; index < 5; ++index) {
        // What a constraint or a formula gives may not be a number at all.
        if (!std::isfinite(values[index])) {
            return;
        }
        unchanged = unchanged && values[index] == parameters_[index]->GetValue();
    }
    if (unchanged || refused != 0) {
        return;
    }
    if ((flags & POSITION_ANYWHERE) == 0 && !InsideRanges(*grid3d_, values)) {
        return;
    }
    for (int index = 0; index < 5; ++index) {
        parameters_[index]->SetValue(values[index]);
    }
    RecalculateDependents3d(device, flags);
    if (device != nullptr && (flags & POSITION_REBUILD) != 0 && (state & STATE_COORDINATE_BOX) != 0) {
        BuildProjectionLines(device);
    }
}

void mv3dcursor::UpdateStep() {
    if (grid3d_ == nullptr || gridSnap_ == nullptr || (state & STATE_ON_OBJECT) == 0 || parent_ == nullptr) {
        return;
    }
    switch (parent_->GetCurveKind()) {
    case KIND_X_SOLVED:
        SetStep(gridSnap_->ySpacing);
        break;
    case KIND_Y_SOLVED:
        SetStep(gridSnap_->zSpacing);
        break;
    case KIND_Z_SOLVED:
        SetStep(gridSnap_->xSpacing);
        break;
    case KIND_CURVE:
    case KIND_SURFACE:
    case KIND_ANGLE_AND_Z:
        // Surfaces and curves of 3D equations step an angle parameter by a
        // 32nd of a half turn (4 degrees), another by a tenth; other objects
        // of these kinds keep the point's step.
        if (const auto* expression = dynamic_cast<const mv3dexpression*>(parent_)) {
            const bool angles = expression->angleUse == mv3dequation::ANGLE_DIRECT ||
                                expression->angleUse == mv3dequation::ANGLE_INVERSE;
            const bool radians = grid3d_->angleMode == mvdirectx3dgrid::RADIANS;
            SetStep(!angles ? DefaultStep : radians ? mvangles::Pi / 32 : AngleStepDegrees);
        }
        break;
    default:
        break;
    }
}

HRESULT mv3dcursor::BuildMarker(IDirect3DDevice9* device) {
    ReleaseMarker();
    mv3dvertex cube[MarkerVertices];
    FillMarkerCube(cube, D3DXVECTOR3(0, 0, 0), MarkerHalfSize,
                   ColourOf(drawOptions_.lineColour, MarkerAlpha));
    HRESULT result = CreateVertexBuffer3d(device, cube, MarkerVertices, &markerBuffer_);
    if (result < 0) {
        return result;
    }
    mv3dvertex edges[SelectionVertices];
    FillCubeEdges(edges, SelectionHalfSize, ColourOf(drawOptions_.lineColour, 0xFF));
    result = CreateVertexBuffer3d(device, edges, SelectionVertices, &selectionBuffer_);
    if (result < 0) {
        return result;
    }
    return BuildProjectionLines(device);
}

// The box with corners P (the point) and O (where the axes cross), without
// its three edges at O.
HRESULT mv3dcursor::BuildProjectionLines(IDirect3DDevice9* device) {
    ReleaseBox();
    if (grid3d_ == nullptr) {
        return 0;
    }
    D3DXVECTOR3 position;
    GetPosition(&position);
    D3DXVECTOR3 p;
    grid3d_->ToScene(&p, &position);
    const D3DXVECTOR3 crossing(static_cast<float>(grid3d_->xOrigin), static_cast<float>(grid3d_->yOrigin),
                               static_cast<float>(grid3d_->zOrigin));
    D3DXVECTOR3 o;
    grid3d_->ToScene(&o, &crossing);
    const D3DXVECTOR3 ends[BoxVertices] = {
        p, {o.x, p.y, p.z}, {o.x, p.y, p.z}, {o.x, p.y, o.z}, {o.x, p.y, p.z}, {o.x, o.y, p.z},
        p, {p.x, o.y, p.z}, {p.x, o.y, p.z}, {p.x, o.y, o.z}, {p.x, o.y, p.z}, {o.x, o.y, p.z},
        p, {p.x, p.y, o.z}, {p.x, p.y, o.z}, {p.x, o.y, o.z}, {p.x, p.y, o.z}, {o.x, p.y, o.z}};
    const D3DCOLOR colour = ColourOf(drawOptions_.lineColour, 0xFF);
    mv3dvertex vertices[BoxVertices];
    for (UINT index = 0; index < BoxVertices; ++index) {
        vertices[index] = {ends[index].x, ends[index].y, ends[index].z, 0, 0, 0, colour};
    }
    return CreateVertexBuffer3d(device, vertices, BoxVertices, &boxBuffer_);
}

// Each dependant (but shapes, which stay) takes its own dependants off the
// lists, leaves its parents and leaves the lists.
void mv3dcursor::RemoveDependentsFromLists(mvdoublelist* a, mvdoublelist* b, mvdoublelist* c, mvdoublelist* d,
                                           mvdoublelist* e, mvdoublelist* f, mvdoublelist* g) {
    if (a == nullptr || b == nullptr || c == nullptr) {
        return;
    }
    mvdoublelistinstance* children = children_.GetInstance();
    for (int32_t index = children->GetCount() - 1; index >= 0; --index) {
        if (index >= children->GetCount()) {
            continue;
        }
        auto* child = dynamic_cast<mv3daxisobject*>(children->GetAt(index));
        if (child == nullptr || child->GetTypeId() == mv3dgroupobject::TYPE_SHAPE) {
            continue;
        }
        // Held while it leaves the lists, the last of which may delete it.
        const bool held = child->AddReference() > 1;
        child->RemoveDependents(a, b, c, d, e, f, g);
        child->DetachFromParents(0, -1);
        for (mvdoublelist* list : {a, b, c, d, e, f, g}) {
            mvdoublelistinstance* instance = list != nullptr ? list->GetInstance() : nullptr;
            if (instance != nullptr && instance->IndexOf(child, 0) >= 0) {
                instance->RemoveObject(child, mvdoublelistinstance::RemoveByFlag);
            }
        }
        if (child->ReleaseReference() < 1 && held) {
            delete child;
        }
    }
}

void mv3dcursor::GetPosition(D3DXVECTOR3* out) const {
    *out = D3DXVECTOR3(static_cast<float>(x_.GetValue()), static_cast<float>(y_.GetValue()),
                       static_cast<float>(z_.GetValue()));
}

int mv3dcursor::GetPositionMode() const {
    const mvpointrole* role = parent_ != nullptr ? RoleOf(parent_->GetCurveKind()) : nullptr;
    return role != nullptr ? role->mode : MODE_COORDINATES;
}

// A step of 0, below 0 or not finite would stop keys, animation and the
// parents' nearest-sample searches: the old step stays.
bool mv3dcursor::SetStep(double step) {
    if (!(step > 0) || !std::isfinite(step)) {
        return false;
    }
    step_ = step;
    return true;
}

// Helpers

uint32_t mv3dcursor::ControlledParameters() const {
    if (parent_ == nullptr) {
        return PARAMETER_X | PARAMETER_Y | PARAMETER_Z;
    }
    const mvpointrole* role = RoleOf(parent_->GetCurveKind());
    return role != nullptr ? role->controlled : 0;
}

int32_t mv3dcursor::ParentKind() const {
    return parent_ != nullptr ? parent_->GetCurveKind() : -1;
}

void mv3dcursor::BindEvaluators(uint32_t parameters) {
    for (int index = 0; index < 5; ++index) {
        if ((parameters & (1u << index)) != 0) {
            parameters_[index]->evaluator.SetConstantList(&constants_);
            parameters_[index]->evaluator.SetAngleMode(PageAngleUnit(), true);
        }
    }
}

void mv3dcursor::SetEvaluateOnSet(uint32_t parameters, bool evaluate) {
    for (int index = 0; index < 5; ++index) {
        if ((parameters & (1u << index)) != 0) {
            parameters_[index]->evaluateOnSet = evaluate;
        }
    }
}

bool mv3dcursor::IsInsideRanges() const {
    const double values[3] = {x_.GetValue(), y_.GetValue(), z_.GetValue()};
    return InsideRanges(*grid3d_, values);
}

bool mv3dcursor::UpdateConstants(const mvstring& text) {
    if (constants_.UpdateFromText(text, mvstring(), true) == mvconstantlist::NO_CONSTANTS) {
        return false;
    }
    constants_.GetInstance()->SortByName();
    constants_.GetInstance()->MoveTo(0);
    return true;
}

int32_t mv3dcursor::PageAngleUnit() const {
    return grid3d_ != nullptr && grid3d_->angleMode != mvdirectx3dgrid::DEGREES ? mvdirectx3dgrid::RADIANS
                                                                                : mvdirectx3dgrid::DEGREES;
}

mvstring mv3dcursor::BracketedPosition() const {
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    mvstring text(u"(");
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0) {
            text += separator;
        }
        text += mvstring(parameters_[axis]->GetValue(), grid3d_->precision);
    }
    return text + mvstring(u")");
}

void mv3dcursor::ReleaseMarker() {
    ReleaseAndClear(markerBuffer_);
    ReleaseAndClear(selectionBuffer_);
}

void mv3dcursor::ReleaseBox() {
    ReleaseAndClear(boxBuffer_);
}

// Persistence
//
// Record, version 5: word32 1 and the mv3daxisobject part; the constant
// list; x, y, z and the two object parameters (embedded
// mvevaluatedparameter records); word32 state, reserved, snap flag, angle
// mode seen; word32 1 and the Position window's record, or word32 0.
// Older versions read:
//   1: base; x, y, z, first parameter; state, reserved, snap flag
//   2: base; constants; x, y, z, first parameter; state, reserved, snap flag
//   3: as 2, then the Position window
//   4: as 3 with the angle mode seen before the window
// From version 2 on the parameters are bound to the constant list before
// they are read. The step is not stored. A Position window in the record
// is made again, without a page until the point shows it.

void mv3dcursor::Streamer::Write(opstream& os) const {
    const mv3dcursor& point = *GetObject();
    WriteBaseObject<mv3daxisobject>(&point, os);
    WriteEmbeddedObject(os, point.constants_);
    for (const mvevaluatedparameter* parameter : point.parameters_) {
        WriteEmbeddedObject(os, *parameter);
    }
    for (int32_t word : {point.state, point.reserved, point.snap, point.angleModeSeen}) {
        os.writeWord32(static_cast<uint32_t>(word));
    }
    point.positionWindow_.Write(os);
}

int mv3dcursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dcursor& point = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&point, is) != PS_OK) {
        return is.result();
    }
    if (classVersion >= 2) {
        if (ReadEmbeddedObject(is, point.constants_) != PS_OK) {
            return is.result();
        }
        for (mvevaluatedparameter* parameter : point.parameters_) {
            parameter->evaluator.SetConstantList(&point.constants_);
        }
    }
    const int parameters = classVersion >= 5 ? 5 : 4;
    for (int index = 0; index < parameters; ++index) {
        if (ReadEmbeddedObject(is, *point.parameters_[index]) != PS_OK) {
            return is.result();
        }
    }
    point.state = static_cast<int32_t>(is.readWord32());
    // A point that counts no parent keeps none (a damaged record may link
    // one anyway), nor one that would not tell it when it goes.
    if (point.parent_ != nullptr &&
        (point.GetParentCount() == 0 || !KeepsReadParent(is, point, point.parent_))) {
        point.RemoveParent(point.parent_, 0);
    }
    point.reserved = static_cast<int32_t>(is.readWord32());
    point.snap = static_cast<int32_t>(is.readWord32());
    if (classVersion >= 4) {
        point.angleModeSeen = static_cast<int32_t>(is.readWord32());
    }
    if (classVersion >= 3) {
        point.positionWindow_.Read(is, [&point] { return point.MakePositionWindow(); });
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dcursor);
REGISTER_3D_OBJECT_TYPE(mv3dcursor, mv3dcursor::TYPE_3D_POINT);
