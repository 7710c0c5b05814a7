/*
 * Computes a plane from a point and the object it lies on, and draws it whole or as a small disc.
 * BuildMesh chooses the shape by smallPlane; for the disc, ComputePlane first samples the object
 * and stores the coefficients through SetNormalThroughPoint, and BuildDisc then turns them into
 * triangles in scene space. The clip texture is made before the base restores its device objects
 * and released before the base drops its own, and Render uses box clipping for the disc alone.
 */
#include "objects3d/solids/mv3dtangentplaneobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dsurfacedifferences.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "objects3d/solids/mv3dtangentplanedialog.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int TangentStringId = 15241;
constexpr int NormalStringId = 15242;
constexpr int NormalCaptionStringId = 16064;
// The angle between neighbouring rim points: 2 pi / 40.
constexpr float RimAngle = 0.1570796327f;

D3DXVECTOR3 Float3(double x, double y, double z) {
    return D3DXVECTOR3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

} // namespace

// Construction

mv3dtangentplaneobject::mv3dtangentplaneobject() {
    constructionVariant_ = KIND_TYPED_NORMAL;
}

mv3dtangentplaneobject::mv3dtangentplaneobject(StreamableInit) : mv3dplaneobject(streamableInit) {
    constructionVariant_ = KIND_TYPED_NORMAL;
}

mv3dtangentplaneobject::~mv3dtangentplaneobject() {
    Refresh();
}

// Overridden operations

mvstring mv3dtangentplaneobject::GetName() const {
    return mvstring::LoadLanguageText(IsNormalPlane() ? NormalStringId : TangentStringId);
}

int mv3dtangentplaneobject::Edit(TWindow* parent, mvstring&) {
    mv3dtangentplanedialog::mvtransfer transfer;
    // The two fields are kept opposite: smallPlane 1 gives fullPlane 0 and smallPlane 1, so one
    // button starts checked.
    transfer.fullPlane = smallPlane == 0 ? 1 : 0;
    transfer.smallPlane = smallPlane == 0 ? 0 : 1;
    mv3dtangentplanedialog dialog(parent, &transfer);
    if (constructionVariant_ == VARIANT_NORMAL_PLANE) {
        dialog.captionText = mvstring::LoadLanguageText(NormalCaptionStringId);
    }
    const int result = dialog.Execute();
    if (result == IDOK) {
        // One field is enough to read back, as the buttons exclude each other. Only the switch
        // changes here; this method builds no mesh.
        smallPlane = transfer.fullPlane != 0 ? 0 : 1;
        return result;
    }
    return IDCANCEL;
}

void mv3dtangentplaneobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 1) {
        // A parent of another type casts to null, and ComputePlane then answers 0.
        surface_ = dynamic_cast<mv3daxisobject*>(parent);
    } else if (index == 0) {
        mv3dplaneobject::SetParent(parent, 0);
    }
}

void mv3dtangentplaneobject::RemoveParent(mvaxisobject* parent, int index) {
    // The object is matched by pointer, whatever the index, and the base still gets the call so
    // that it can deal with the point.
    if (parent != nullptr && parent == surface_) {
        surface_ = nullptr;
    }
    mv3dplaneobject::RemoveParent(parent, index);
}

mvaxisobject* mv3dtangentplaneobject::GetParent(int index) const {
    if (index == 1) {
        return surface_;
    }
    return index == 0 ? mv3dplaneobject::GetParent(0) : nullptr;
}

// The device objects

HRESULT mv3dtangentplaneobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    const HRESULT created = CreateClipTexture(device);
    if (created < 0) {
        return created;
    }
    return mv3dplaneobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dtangentplaneobject::Render(IDirect3DDevice9* device, int flags) {
    if (smallPlane == 0) {
        return mv3dplaneobject::Render(device, flags);
    }
    const int clipping = BeginBoxClipping(device);
    if (clipping < 0) {
        return clipping;
    }
    // The result is held until EndBoxClipping has run, so a failed draw does not leave the
    // clipping on for later objects.
    const HRESULT result = mv3dplaneobject::Render(device, flags);
    EndBoxClipping(device);
    return result;
}

HRESULT mv3dtangentplaneobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    const int released = ReleaseClipTexture();
    if (released < 0) {
        return released;
    }
    return mv3dplaneobject::InvalidateDeviceObjects(device, flags);
}

// New operations

HRESULT mv3dtangentplaneobject::BuildMesh(IDirect3DDevice9* device) {
    return smallPlane == 0 ? BuildPolygon(device) : BuildDisc(device);
}

int mv3dtangentplaneobject::ComputePlane() {
    if (grid3d_ == nullptr || points_[0] == nullptr || surface_ == nullptr) {
        return 0;
    }
    double steps[3];
    mv3dsurfacedifferences::GetSteps(*grid3d_, steps);
    if (IsNormalPlane()) {
        // A curve has one parameter and needs one step, so the three axis steps are averaged: 0.1,
        // 0.1 and 0.4 give 0.2.
        return ComputeNormalPlane((steps[0] + steps[1] + steps[2]) / 3);
    }
    return ComputeTangentPlane(steps);
}

bool mv3dtangentplaneobject::IsNormalPlane() const {
    // Without an object the answer is false, so the name falls back to the tangent plane's.
    return surface_ != nullptr && surface_->GetCurveKind() == mv3dcursor::KIND_CURVE;
}

// Helpers

// The chord of the curve over h about the point's parameter is the normal.
int mv3dtangentplaneobject::ComputeNormalPlane(double h) {
    D3DXVECTOR3 chord;
    const int result =
        mv3dsurfacedifferences::CurveChordAt(*surface_, points_[0]->Coordinate(3).GetValue(), h, &chord);
    // A negative code goes to the caller before the coefficients are touched, so the last plane
    // stays.
    if (result < 0) {
        return result;
    }
    SetNormalThroughPoint(chord.x, chord.y, chord.z, false);
    return 1;
}

// Three samples of the surface about the point span the plane; the solve
// code is the surface's own. An undefined sample keeps the plane.
int mv3dtangentplaneobject::ComputeTangentPlane(const double (&steps)[3]) {
    mv3dcursor& point = *points_[0];
    const double p[3] = {point.Coordinate(0).GetValue(), point.Coordinate(1).GetValue(),
                         point.Coordinate(2).GetValue()};
    D3DXVECTOR3 normal;
    // Any nonzero code becomes 0 here, unlike the curve's negative codes, which are passed on.
    if (mv3dsurfacedifferences::SurfaceNormalAt(*surface_, p, steps, &normal) != 0) {
        return 0;
    }
    SetNormalThroughPoint(normal.x, normal.y, normal.z, false);
    // Taken over only after a good sample, so a failed one also keeps the earlier kind.
    curveKind_ = surface_->GetCurveKind();
    return 1;
}

// A disc of 40 rim points about the point, turned from the x-y plane of the
// scene onto the normal; each triangle is followed by its reverse. A
// normal of no length has no disc.
HRESULT mv3dtangentplaneobject::BuildDisc(IDirect3DDevice9* device) {
    // The old mesh goes first, so the early returns below leave no disc at a former position.
    ReleaseMesh();
    // Both 0 and negative codes end here as a plain 0: no disc is not a device failure. Passing
    // this test also means that points_[0] is set, which the code below relies on.
    if (grid3d_ == nullptr || ComputePlane() < 1) {
        return 0;
    }
    const D3DXVECTOR3 coefficients = Float3(a_, b_, c_);
    D3DXVECTOR3 normal;
    grid3d_->NormalToScene(&normal, &coefficients);
    // Written as a negated comparison so that a NaN length leaves too; normalizing needs a length
    // above zero.
    if (!(D3DXVec3Length(&normal) > 0)) {
        return 0;
    }
    D3DXVec3Normalize(&normal, &normal);
    D3DXMATRIX turn;
    TurnZOnto(&turn, normal);
    D3DXVECTOR3 position, centre;
    points_[0]->GetPosition(&position);
    grid3d_->ToScene(&centre, &position);
    D3DXVECTOR3 rim[DiscRimPoints];
    for (int i = 0; i < DiscRimPoints; ++i) {
        const float angle = static_cast<float>(i) * RimAngle;
        // The radius is in scene units, so the disc keeps its size when the axis ranges change.
        // For i = 10 the angle is a quarter turn and the point is about (0, 0.15, 0).
        const D3DXVECTOR3 flat(DiscRadius * std::cos(angle), DiscRadius * std::sin(angle), 0);
        D3DXVec3TransformCoord(&rim[i], &flat, &turn);
        // The centre is added after the turn, so the disc rotates about its own middle and not
        // about a far origin.
        rim[i] += centre;
    }
    const D3DCOLOR colour = FaceColour();
    // Two triangles for each rim point, one per side: 6 * 40 = 240 vertices, which the loop below
    // fills exactly.
    mv3dvertex vertices[6 * DiscRimPoints];
    UINT written = 0;
    const auto put = [&](const D3DXVECTOR3& at, float sign) {
        vertices[written++] = {at.x, at.y, at.z, sign * normal.x, sign * normal.y, sign * normal.z, colour};
    };
    for (int i = 0; i < DiscRimPoints; ++i) {
        // The last rim point joins the first: i = 39 gives j = 0 and closes the disc.
        const int j = (i + 1) % DiscRimPoints;
        put(rim[i], 1);
        put(rim[j], 1);
        put(centre, 1);
        // Swapping the last two corners reverses the winding, and the negated normal lights this
        // side as a face of its own.
        put(rim[i], -1);
        put(centre, -1);
        put(rim[j], -1);
    }
    return FillMesh(device, vertices, written);
}

// Persistence
//
// Record, version 1: word32 1 and the plane's record (its mv3daxisobject
// part carries the point and the object), then the small-plane switch as
// word32. Other versions are not read.

void mv3dtangentplaneobject::Streamer::Write(opstream& os) const {
    const mv3dtangentplaneobject& plane = *GetObject();
    WriteBaseObject<mv3dplaneobject>(&plane, os);
    os.writeWord32(static_cast<uint32_t>(plane.smallPlane));
}

int mv3dtangentplaneobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    mv3dtangentplaneobject& plane = *GetObject();
    // The plane's part must be read first, as Write puts it before the switch; on failure the
    // switch is not read.
    const int read = ReadPlanePart(&plane, is, classVersion);
    if (read != PS_OK) {
        return read;
    }
    const uint32_t small = is.readWord32();
    // A failed read keeps the switch as it was. The number is stored as read, and the drawing code
    // only tests it against 0, so any nonzero value means the disc.
    if (is.good()) {
        plane.smallPlane = static_cast<int32_t>(small);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dtangentplaneobject);
REGISTER_3D_OBJECT_TYPE(mv3dtangentplaneobject, mv3dtangentplaneobject::TYPE_TANGENT_PLANE);
