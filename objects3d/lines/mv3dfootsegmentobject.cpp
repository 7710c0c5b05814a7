/*
 * Draws the perpendicular from a point to another object as a line with a small cube at its foot.
 * SetFoot records the start P, the step D and whether a foot exists; Recalculate measures D;
 * BuildMesh clips the segment to the grid's box and puts cube and line into one buffer, which
 * Render draws and PickDistance tests. RestoreDeviceObjects keeps a buffer that exists, so a moved
 * foot or a new colour shows only after InvalidateDeviceObjects has released it and it is built
 * again.
 */
#include "objects3d/lines/mv3dfootsegmentobject.h"

#include <cmath>

#include "core/mvstringlocale.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int DistanceStringId = 16301;
constexpr int NoSurfaceValue = -99;
constexpr float MarkerHalfSize = 0.02f;

} // namespace

// Construction

mv3dfootsegmentobject::mv3dfootsegmentobject(int nameStringId, int noFootStringId)
    : nameStringId_(nameStringId), noFootStringId_(noFootStringId) {
    curveKind_ = mv3dcursor::KIND_CONSTRUCTION;
}

mv3dfootsegmentobject::mv3dfootsegmentobject(StreamableInit, int nameStringId, int noFootStringId)
    : mv3dstraightlinebaseobject(streamableInit), nameStringId_(nameStringId),
      noFootStringId_(noFootStringId) {
    curveKind_ = mv3dcursor::KIND_CONSTRUCTION;
}

mv3dfootsegmentobject::~mv3dfootsegmentobject() {
    Refresh();
}

// Overridden operations

mvstring mv3dfootsegmentobject::GetName() const {
    return mvstring::LoadLanguageText(nameStringId_);
}

void mv3dfootsegmentobject::Recalculate() {
    ComputeLine();
    // Without a foot SetFoot leaves D alone, so this measures the last one; valid_ keeps it out of
    // the details. D (2, 3, 6) gives 7.
    distance_ = std::sqrt(dx_.GetValue() * dx_.GetValue() + dy_.GetValue() * dy_.GetValue() +
                          dz_.GetValue() * dz_.GetValue());
}

mvstring mv3dfootsegmentobject::GetDetailsText(int flags) {
    mvstring details;
    if (!valid_) {
        details = mvstring::LoadLanguageText(noFootStringId_) + mvstring(u"\t");
    } else if (grid3d_ != nullptr) {
        if ((flags & DETAILS_NO_NAME) == 0) {
            details = GetName() + mvstring(u": ");
        }
        const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
        double foot[3];
        GetFoot(&foot[0], &foot[1], &foot[2]);
        for (double value : foot) {
            details += mvstring(value, grid3d_->precision) + separator;
        }
        details += mvstring::LoadLanguageText(DistanceStringId) + mvstring(u": ") +
                   mvstring(distance_, grid3d_->precision) + mvstring(u"\t");
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

// The device objects

HRESULT mv3dfootsegmentobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    if (device != nullptr && buffer_ == nullptr) {
        BuildMesh(device);
    }
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

// A buffer built while there was a foot is stale once there is none.
HRESULT mv3dfootsegmentobject::Render(IDirect3DDevice9* device, int flags) {
    if (grid3d_ != nullptr && buffer_ != nullptr && valid_) {
        device->SetFVF(Vertex3dFormat);
        device->SetStreamSource(0, buffer_, 0, sizeof(mv3dvertex));
        // The line may still be seen where the foot is outside the box: with x from -5 to 5, P at
        // 4 and D 3, the line is cut at 5 and the foot at 7 has no cube.
        if (IsFootInsideRanges()) {
            device->SetRenderState(D3DRS_LIGHTING, TRUE);
            device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, MarkerCubeVertices / 3);
        }
        // The two line vertices carry zero normals, so they are drawn unlit in their own colour.
        // They sit right after the cube's vertices.
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->DrawPrimitive(D3DPT_LINELIST, MarkerCubeVertices, 1);
    }
    return mv3daxisobject::Render(device, flags);
}

HRESULT mv3dfootsegmentobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    ReleaseAndClear(buffer_);
    return mv3dstraightlinebaseobject::InvalidateDeviceObjects(device, flags);
}

// Ignores the position asked for: out gets the foot's z, and the answer is NoSurfaceValue each
// time.
int mv3dfootsegmentobject::EvaluateAt(double* out, double, double) {
    *out = z0_.GetValue() + dz_.GetValue();
    return NoSurfaceValue;
}

double mv3dfootsegmentobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    if (!valid_) {
        return -1.0;
    }
    // The count stops the triangle test at the end of the cube; the two vertices after it are a
    // line, which is left to the base class's test.
    const double cube = PickBufferTriangles(buffer_, MarkerCubeVertices, origin, direction);
    return cube >= 0 ? cube : mv3dstraightlinebaseobject::PickDistance(origin, direction);
}

int mv3dfootsegmentobject::ConstrainPoint(mv3dgridsnap*, double* x, double* y, double* z, double*, double*,
                                          int) {
    // Whatever position comes in is replaced by the foot, the one place a point on this object can
    // take.
    GetFoot(x, y, z);
    return 0;
}

HRESULT mv3dfootsegmentobject::BuildMesh(IDirect3DDevice9* device) {
    // The grid test has to precede ComputeSegmentEnds, which uses grid3d_ unchecked. Having
    // nothing to build counts as success, with no buffer made.
    if (grid3d_ == nullptr || device == nullptr || !valid_ || GetParent(0) == nullptr ||
        !ComputeSegmentEnds()) {
        return 0;
    }
    const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const D3DCOLOR argb = D3DCOLOR_ARGB(0xFF, colour.Red(), colour.Green(), colour.Blue());
    double foot[3];
    GetFoot(&foot[0], &foot[1], &foot[2]);
    const D3DXVECTOR3 centre(static_cast<float>(grid3d_->ToSceneX(foot[0])),
                             static_cast<float>(grid3d_->ToSceneY(foot[1])),
                             static_cast<float>(grid3d_->ToSceneZ(foot[2])));
    mv3dvertex vertices[BufferVertices];
    // The centre is already in scene units, as is the half size, so the cube does not grow or
    // shrink with the grid's ranges.
    FillMarkerCube(vertices, centre, MarkerHalfSize, argb);
    D3DXVECTOR3 ends[2];
    grid3d_->ToScene(&ends[0], &firstEnd_);
    grid3d_->ToScene(&ends[1], &secondEnd_);
    for (int end = 0; end < 2; ++end) {
        vertices[MarkerCubeVertices + end] = {ends[end].x, ends[end].y, ends[end].z, 0, 0, 0, argb};
    }
    return CreateVertexBuffer3d(device, vertices, BufferVertices, &buffer_);
}

// New operations

void mv3dfootsegmentobject::GetFoot(double* x, double* y, double* z) const {
    *x = x0_.GetValue() + dx_.GetValue();
    *y = y0_.GetValue() + dy_.GetValue();
    *z = z0_.GetValue() + dz_.GetValue();
}

void mv3dfootsegmentobject::SetFoot(bool found, const double p[3], const double d[3]) {
    valid_ = found;
    if (found) {
        SetPointAndComponents(p[0], p[1], p[2], d[0], d[1], d[2]);
    }
}

// Helpers

// A foot at P itself (P on the other object) has no segment to clip: both
// ends are P, shown while P lies in the box.
bool mv3dfootsegmentobject::ComputeSegmentEnds() {
    if (ClipSegmentEnds()) {
        return true;
    }
    const D3DXVECTOR3 start(static_cast<float>(x0_.GetValue()), static_cast<float>(y0_.GetValue()),
                            static_cast<float>(z0_.GetValue()));
    firstEnd_ = secondEnd_ = start;
    // A zero mask marks a D of zero: P (1, 2, 3) with no step passes if it lies in the box. A real
    // segment wholly outside also fails the clip, but its mask is not zero, so the answer is
    // false.
    return GetDirectionMask() == 0 && grid3d_->IsInsideRanges(&start) != 0;
}

bool mv3dfootsegmentobject::IsFootInsideRanges() const {
    double foot[3];
    GetFoot(&foot[0], &foot[1], &foot[2]);
    const D3DXVECTOR3 at(static_cast<float>(foot[0]), static_cast<float>(foot[1]),
                         static_cast<float>(foot[2]));
    return grid3d_->IsInsideRanges(&at) != 0;
}
