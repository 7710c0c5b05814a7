/*
 * Computes and draws a cone given by an apex point and a base circle. Recalculate derives the
 * radius, height, axis and base frame from the two parents and clears invalid_ only when all of
 * them are known. SurfacePoint turns an angle and a depth below the apex into a point from those
 * stored values, and both ConstrainPoint and the coordinate evaluators rely on it. BuildMesh takes
 * another path: FillMesh samples the circle itself and works in scene units. After a change of
 * parent or a read from a stream, Recalculate must run before the derived values are used.
 */
#include "objects3d/solids/mv3dconeobject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/mvangles.h"
#include "core/mvstreams.h"
#include "objects3d/equations/SurfaceMeshGrid.h"
#include "objects3d/equations/mv3dsampling.h"
#include "objects3d/lines/mv3dcircleobject.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/solids/mv3dconedialog.h"
#include "objects3d/solids/mv3dsolid.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int ConeNameStringId = 15266;
constexpr int ConeNotDefined = -99;
constexpr int32_t SurfaceKind = 9;
// The base is sampled in 200 steps of a turn.
constexpr double BaseStep = 0.03141592654;
constexpr int32_t SurfaceSnapMode = 24;
// These are bits and may be combined: ConstrainPoint then places the point from its parameters
// first and snaps from there.
constexpr int FlagSnap = 1;
constexpr int FlagParameters = 4;

D3DXVECTOR3 VertexPosition(const SurfaceMeshGrid::Vertex& v) {
    return D3DXVECTOR3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

} // namespace

// Construction

mv3dconeobject::mv3dconeobject() : radius_(0.0) {
    flags_ |= FLAG_FILLED | FLAG_NO_POINT_STYLE;
    curveKind_ = SurfaceKind;
    drawOptions_.capabilities = mv3dsolid::Capabilities;
    D3DXMatrixIdentity(&frame_);
}

mv3dconeobject::mv3dconeobject(StreamableInit)
    : mv3dsolidobject(streamableInit), apexPosition_(streamableInit), radius_(0.0), axis_(streamableInit) {
    // The frame is not part of the record, so it gets a defined value here until Recalculate makes
    // the real one.
    D3DXMatrixIdentity(&frame_);
}

mv3dconeobject::~mv3dconeobject() {
    Refresh();
}

// Overridden operations

mvstring mv3dconeobject::GetName() const {
    return mvstring::LoadLanguageText(ConeNameStringId);
}

// The frame is the circle's own placement (its normal turned onto z, then
// the move to its centre), so the base runs through the circle's points.
void mv3dconeobject::Recalculate() {
    // Set before the checks, so that each early return leaves the cone undefined instead of
    // showing values from an earlier state.
    invalid_ = true;
    if (grid3d_ == nullptr || constructionVariant_ != FROM_APEX_AND_CIRCLE || apex_ == nullptr ||
        circle_ == nullptr || !circle_->IsValid()) {
        return;
    }
    const D3DXVECTOR3 apex = mv3dsolid::PositionOf(apex_);
    // The radius follows the circle even when the height test below then leaves the cone invalid.
    radius_.Set(circle_->GetValue(0));
    const D3DXVECTOR3 centre = mv3dsolid::Float3(circle_->GetCentre());
    const D3DXVECTOR3 normal = mv3dsolid::Float3(circle_->GetNormal());
    // The height is the distance from apex to centre, not to the circle's plane, so an apex off
    // the circle's normal gives an oblique cone. With the centre at the origin and the apex at (3,
    // 0, 4), the height is 5 and the axis (0.6, 0, 0.8).
    const D3DXVECTOR3 along = apex - centre;
    const float height = D3DXVec3Length(&along);
    // An apex on the centre has no axis to normalize; the negated comparison also stops NaN, and
    // isfinite stops infinity.
    if (!(height > 0.0f) || !std::isfinite(height)) {
        return;
    }
    D3DXVECTOR3 axis;
    D3DXVec3Normalize(&axis, &along);
    D3DXMATRIX turn, move;
    // TurnZOnto reads the normal's z as a cosine, so the circle has to supply a unit normal.
    TurnZOnto(&turn, normal);
    D3DXMatrixTranslation(&move, centre.x, centre.y, centre.z);
    D3DXMatrixMultiply(&frame_, &turn, &move);
    apexPosition_ = mv3dpoint(apex.x, apex.y, apex.z);
    axis_ = mv3dpoint(axis.x, axis.y, axis.z);
    height_ = height;
    invalid_ = false;
}

int mv3dconeobject::Edit(TWindow* parent, mvstring&) {
    // The dialog works on this copy, so Cancel leaves the options alone.
    mv3dconetransfer transfer;
    transfer.closeBase = (options_ & OPTION_CLOSE_BASE) != 0 ? 1 : 0;
    transfer.paired = (options_ & OPTION_PAIRED) != 0 ? 1 : 0;
    mv3dconedialog dialog(parent, transfer, mv3dconedialog::MODE_BASE);
    const int result = dialog.Execute();
    if (result == IDOK) {
        // The options are rebuilt from the two boxes alone; a further option bit would be lost
        // here unless it is carried over. The mesh is not rebuilt here: FillMesh reads the options
        // at the next build.
        options_ =
            (transfer.closeBase == 1 ? OPTION_CLOSE_BASE : 0) | (transfer.paired == 1 ? OPTION_PAIRED : 0);
    }
    return result;
}

void mv3dconeobject::GetConstants(mvconstantlist& constants) {
    radius_.AppendConstants(constants);
}

void mv3dconeobject::ApplyAnimationTexts() {
    radius_.value.ApplyTexts();
}

double mv3dconeobject::GetValue(int) {
    return radius_.Get();
}

double mv3dconeobject::GetAltValue(int) {
    return radius_.value.step;
}

void mv3dconeobject::SetParent(mvaxisobject* parent, int index) {
    // A parent of another type casts to null and empties its slot, after which Recalculate leaves
    // the cone invalid. The index order, apex then circle, is also the order of the stored
    // parents.
    if (index == 0) {
        apex_ = dynamic_cast<mv3dcursor*>(parent);
    } else if (index == 1) {
        circle_ = dynamic_cast<mv3dcircleobject*>(parent);
    }
}

void mv3dconeobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent == nullptr) {
        return;
    }
    // Matching goes by identity and ignores the index, so repeated calls for the same parent do no
    // harm. invalid_ is not touched, which is why BuildMesh tests both pointers itself.
    if (parent == apex_) {
        apex_ = nullptr;
    }
    if (parent == circle_) {
        circle_ = nullptr;
    }
}

mvaxisobject* mv3dconeobject::GetParent(int index) const {
    if (index == 0) {
        return apex_;
    }
    return index == 1 ? circle_ : nullptr;
}

mvstring mv3dconeobject::GetDetailsText(int flags) {
    return mv3dsolid::DetailsText(
        *this, radius_.DetailsText(invalid_, grid3d_ != nullptr ? grid3d_->precision : 0), flags);
}

// The samples are counted in whole steps, so a step of nothing cannot
// hold the search.
int mv3dconeobject::ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* angle,
                                   double* depth, int flags) {
    // Both parameters are needed even for a plain snap, since the search writes them; x, y and z
    // are not tested and must be given.
    if (snap == nullptr || angle == nullptr || depth == nullptr) {
        return ConeNotDefined;
    }
    const double angleStep = mv3dgridsnap::UsableParameterStep(snap->parameterStep);
    const double depthStep = mv3dgridsnap::UsableParameterStep(snap->secondParameterStep);
    // With height 5 and a depth step of 2 the limit is 4, so depths run from 0 to 4, or from -4 to
    // 4 when paired. Negative depths lie on the mirror image beyond the apex.
    const double limit = DepthLimit(depthStep);
    const double lowest = (options_ & OPTION_PAIRED) != 0 ? -limit : 0.0;
    int result = ConeNotDefined;
    // Parameters outside the range are pulled to its ends and written back to the caller. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    if ((flags & FlagParameters) != 0) {
        *angle = std::clamp(*angle, 0.0, mvangles::FullTurn);
        *depth = std::clamp(*depth, lowest, std::max(lowest, limit));
        D3DXVECTOR3 point;
        result = SurfacePoint(*angle, *depth, &point) ? 0 : ConeNotDefined;
        if (result == 0) {
            *x = point.x;
            *y = point.y;
            *z = point.z;
        }
    }
    if ((flags & FlagSnap) != 0) {
        snap->SetSnapMode(SurfaceSnapMode);
        const int32_t angles = mv3dsampling::ScanCount(0.0, mvangles::FullTurn, angleStep);
        int32_t depths = mv3dsampling::ScanCount(lowest, limit, depthStep);
        // The product is taken in 64 bits because two 32-bit counts can overflow. Above the cap no
        // depth is scanned, so the point stays where it was.
        if (int64_t{angles} * depths > mv3dsampling::MaximumSurfaceSamples) {
            depths = 0;
        }
        // Taken once before the search, because x, y and z are overwritten with each better sample
        // and must not shift the target.
        const D3DXVECTOR3 target(static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*z));
        double best = std::numeric_limits<double>::max();
        for (int32_t i = 0; i < angles; ++i) {
            // Multiplying the index, rather than adding the step repeatedly, keeps rounding errors
            // from building up over the scan.
            const double a = i * angleStep;
            for (int32_t j = 0; j < depths; ++j) {
                const double d = lowest + j * depthStep;
                D3DXVECTOR3 point;
                if (!SurfacePoint(a, d, &point)) {
                    continue;
                }
                const D3DXVECTOR3 away = point - target;
                const double distance = D3DXVec3Length(&away);
                // The strict comparison keeps the first of equally near samples. At depth 0 all
                // angles meet in the apex, so the smallest angle wins there.
                if (distance < best) {
                    best = distance;
                    *x = point.x;
                    *y = point.y;
                    *z = point.z;
                    *angle = a;
                    *depth = d;
                }
            }
        }
        // A snap answers 0 whether or not the search moved the point.
        result = 0;
    }
    return result;
}

void mv3dconeobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    radius_.OnConstantChanged(*this, device, name);
}

int mv3dconeobject::EditAnimation3d(IDirect3DDevice9*, TWindow* parent, mvstring&) {
    return radius_.OpenWindow(*this, parent);
}

// The circle gives the radius back at the recalculation that follows.
void mv3dconeobject::Animate(IDirect3DDevice9* device, int mode, double value) {
    radius_.Animate(*this, device, mode, value);
}

// New operations

HRESULT mv3dconeobject::BuildMesh(IDirect3DDevice9* device) {
    // The old mesh goes before the checks, so a cone that has become undefined keeps no stale
    // surface; the 0 returned then counts as success.
    mesh_.Release();
    if (grid3d_ == nullptr || apex_ == nullptr || circle_ == nullptr || invalid_) {
        return 0;
    }
    // FillMesh is given no bound, so MeshCapacity must cover its largest output: 12 vertices for
    // each of the BaseSamples - 1 side cells, the base disc, and twice that sum when paired.
    return mesh_.Build(device, MeshCapacity, [this](mv3dvertex* vertices) { return FillMesh(vertices); });
}

// Like its y and z counterparts it works out the whole point and keeps one coordinate; *out is
// left untouched when the cone is undefined.
int mv3dconeobject::EvaluateSurfaceX(double* out, double angle, double depth) const {
    D3DXVECTOR3 point;
    if (!SurfacePoint(angle, depth, &point)) {
        return ConeNotDefined;
    }
    *out = point.x;
    return 0;
}

int mv3dconeobject::EvaluateSurfaceY(double* out, double angle, double depth) const {
    D3DXVECTOR3 point;
    if (!SurfacePoint(angle, depth, &point)) {
        return ConeNotDefined;
    }
    *out = point.y;
    return 0;
}

int mv3dconeobject::EvaluateSurfaceZ(double* out, double angle, double depth) const {
    D3DXVECTOR3 point;
    if (!SurfacePoint(angle, depth, &point)) {
        return ConeNotDefined;
    }
    *out = point.z;
    return 0;
}

// Helpers

// The base frame carries (r cos angle, r sin angle, 0) onto the circle's
// plane; the point then moves back up the axis to its depth.
bool mv3dconeobject::SurfacePoint(double angle, double depth, D3DXVECTOR3* point) const {
    // The height is tested as well as invalid_ because it is the divisor below and may come
    // straight from a stream.
    if (grid3d_ == nullptr || invalid_ || !(height_ > 0.0)) {
        return false;
    }
    // With height 5 and radius 2, depth 2.5 gives r = 1 and depth 0 the apex. Depth -5 gives r =
    // -2 and, below, up = 10: the base point of that angle mirrored through the apex.
    const double r = depth / height_ * radius_.Get();
    const D3DXVECTOR3 local(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)),
                            0);
    D3DXVECTOR3 placed;
    D3DXVec3TransformCoord(&placed, &local, &frame_);
    const auto up = static_cast<float>(height_ - depth);
    *point = placed + up * mv3dsolid::Float3(axis_);
    return true;
}

double mv3dconeobject::DepthLimit(double depthStep) const {
    // Rounds the height down to whole steps, so a height smaller than one step leaves only the
    // apex. The step must not be zero; ConstrainPoint passes it through UsableParameterStep first.
    return std::trunc(height_ / depthStep) * depthStep;
}

// The surface: each cell between two base samples and the apex as two
// triangles on each side (the second, with two corners at the apex, has no
// area). Then the base disc, then the mirror image through the apex of all
// written so far, normals kept.
UINT mv3dconeobject::FillMesh(mv3dvertex* vertices) const {
    // Row 0 of the grid holds the base samples and row 1 repeats the apex, so each cell spans one
    // base step.
    SurfaceMeshGrid grid(BaseSamples, 2);
    if (!grid.IsAllocated()) {
        return 0;
    }
    const mvdirectx3dgrid& axes = *grid3d_;
    // Scene units are used from here on, unlike in SurfacePoint, which stays in the units of the
    // axes.
    const D3DXVECTOR3 apex(static_cast<float>(axes.ToSceneX(apex_->Coordinate(0).GetValue())),
                           static_cast<float>(axes.ToSceneY(apex_->Coordinate(1).GetValue())),
                           static_cast<float>(axes.ToSceneZ(apex_->Coordinate(2).GetValue())));
    for (int32_t j = 0; j < BaseSamples; ++j) {
        const double t = j * BaseStep;
        double x = 0, y = 0, z = 0;
        // The circle is evaluated by its own parameter, and a sample counts only if all three
        // coordinates are defined; the last call supplies z.
        const bool defined = circle_->EvaluateXAt(&x, t) >= 0 && circle_->EvaluateYAt(&y, t) >= 0 &&
                             circle_->EvaluateAtParameter(&z, t) >= 0;
        if (defined) {
            grid.SetVertex(j, 0, axes.ToSceneX(x), axes.ToSceneY(y), axes.ToSceneZ(z), 1);
            grid.SetVertex(j, 1, apex.x, apex.y, apex.z, 1);
        } else {
            // The final 0 marks both vertices of an undefined sample, in contrast to the 1 above;
            // the drawing loop takes only cells whose valid is 1.
            grid.SetVertex(j, 0, 0, 0, 0, 0);
            grid.SetVertex(j, 1, 0, 0, 0, 0);
        }
    }
    // The cells must be built before their data is computed, and both steps must precede the reads
    // of CellAt and of the vertex normals below.
    grid.BuildCells();
    grid.ComputeCellData(true);
    const D3DCOLOR colour =
        mv3dsolidbuffer::Opaque(selected_ != 0 ? drawOptions_.fifthColour : drawOptions_.fillColour1);
    mv3dvertex* out = vertices;
    // Pairs are the offset along the base and the grid row. Back lists the corners of each Front
    // triangle in reverse, so the surface has a face towards either side.
    static constexpr int32_t Front[6][2] = {{0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr int32_t Back[6][2] = {{1, 0}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // No cell joins the last sample to the first, so the surface closes only if the samples
    // themselves run through a whole turn.
    for (int32_t j = 0; j + 1 < BaseSamples; ++j) {
        if (grid.CellAt(j, 0).valid != 1) {
            continue;
        }
        for (int side = 0; side < 2; ++side) {
            // The reversed triangles need the opposite normal to be lit from their own side.
            const float sign = side == 0 ? 1.0f : -1.0f;
            for (const auto& corner : side == 0 ? Front : Back) {
                const SurfaceMeshGrid::Vertex& v = grid.VertexAt(j + corner[0], corner[1]);
                *out++ = mv3dvertex{static_cast<float>(v.x),
                                    static_cast<float>(v.y),
                                    static_cast<float>(v.z),
                                    sign * v.nx,
                                    sign * v.ny,
                                    sign * v.nz,
                                    colour};
            }
        }
    }
    if ((options_ & OPTION_CLOSE_BASE) != 0) {
        D3DXVECTOR3 centre;
        const D3DXVECTOR3 base = mv3dsolid::Float3(circle_->GetCentre());
        axes.ToScene(&centre, &base);
        for (int32_t f = 0; f + 1 < BaseSamples; ++f) {
            const D3DXVECTOR3 p = VertexPosition(grid.VertexAt(f, 0));
            const D3DXVECTOR3 q = VertexPosition(grid.VertexAt(f + 1, 0));
            const D3DXVECTOR3 toP = centre - p;
            const D3DXVECTOR3 toQ = centre - q;
            D3DXVECTOR3 normal;
            // Both edges run from the rim to the centre, so their cross product is perpendicular
            // to the disc; each fan triangle gets its own normal.
            D3DXVec3Cross(&normal, &toP, &toQ);
            D3DXVec3Normalize(&normal, &normal);
            mv3dsolidbuffer::AppendBothSides(out, centre, p, q, normal, colour);
        }
    }
    // The disc above still reads the rim from the grid, so the grid can be freed only now.
    grid.Free();
    // Fixed before the mirroring, so that the loop does not go on to mirror its own copies.
    const auto written = static_cast<UINT>(out - vertices);
    if ((options_ & OPTION_PAIRED) != 0) {
        for (UINT k = 0; k < written; ++k) {
            mv3dvertex mirrored = vertices[k];
            // With the apex at x = 1 a vertex at x = 4 goes to -2. Reflection through a point
            // reverses both edges of a triangle, so their cross product, and with it the match of
            // winding and kept normal, is unchanged.
            mirrored.x = 2 * apex.x - mirrored.x;
            mirrored.y = 2 * apex.y - mirrored.y;
            mirrored.z = 2 * apex.z - mirrored.z;
            *out++ = mirrored;
        }
    }
    return static_cast<UINT>(out - vertices);
}

// Persistence
//
// Record, version 1:
//   word32 1 and the mv3daxisobject part (the construction word and the
//     apex and circle as parents 0 and 1)
//   the apex's position (embedded mv3dpoint), the radius (embedded
//     mvevaluatedparameter) and the axis (embedded mv3dpoint)
//   the height (double)
//   word32 options, word32 reserved (0), word32 1 while invalid, else 0
// The frame, the mesh, the step and the tool window are not stored: the
// next recalculation makes the frame and the step is 0.1 again.

void mv3dconeobject::Streamer::Write(opstream& os) const {
    const mv3dconeobject& cone = *GetObject();
    // The base part is written as mv3daxisobject, and Read must name the same class; the field
    // order below is likewise fixed by the record.
    WriteBaseObject<mv3daxisobject>(&cone, os);
    WriteEmbeddedObject(os, cone.apexPosition_);
    WriteEmbeddedObject(os, cone.radius_.value.parameter);
    WriteEmbeddedObject(os, cone.axis_);
    os.writeDouble(cone.height_);
    os.writeWord32(static_cast<uint32_t>(cone.options_));
    os.writeWord32(static_cast<uint32_t>(cone.reserved_));
    os.writeWord32(cone.invalid_ ? 1 : 0);
}

int mv3dconeobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dconeobject& cone = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&cone, is) != PS_OK) {
        return is.result();
    }
    // The parents are named in the base part, so they can be checked only once it has been read.
    mv3dsolid::KeepHeldReadParents(is, cone);
    // The short-circuit stops reading at the first part that fails.
    if (ReadEmbeddedObject(is, cone.apexPosition_) != PS_OK ||
        ReadEmbeddedObject(is, cone.radius_.value.parameter) != PS_OK ||
        ReadEmbeddedObject(is, cone.axis_) != PS_OK) {
        return is.result();
    }
    // The numbers go into locals first and reach the cone only if the stream is still good, so a
    // record that breaks off leaves these four fields as they were.
    const double height = is.readDouble();
    const auto options = static_cast<int32_t>(is.readWord32());
    const auto reserved = static_cast<int32_t>(is.readWord32());
    const uint32_t invalid = is.readWord32();
    if (is.good()) {
        cone.height_ = height;
        cone.options_ = options;
        cone.reserved_ = reserved;
        cone.invalid_ = invalid != 0;
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dconeobject);
REGISTER_3D_OBJECT_TYPE(mv3dconeobject, mv3dconeobject::TYPE_CONE);
