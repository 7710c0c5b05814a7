/*
 * Holds one point with a flag that says whether it was found, and shows it as a cube. SetFound is
 * the way in for derived classes, and the flag it sets decides whether BuildMarker, Render,
 * PickDistance and FoundDetails use the point. The position is kept in axis co-ordinates and
 * converted to scene ones only while the cube is built. SetFound does not touch the buffer, so the
 * cube follows a new point only after a release and restore or a call of BuildMarker.
 */
#include "objects3d/lines/mv3dmarkedpointobject.h"

#include "core/mvstringlocale.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int NoSurfaceValue = -99;

} // namespace

// Construction

mv3dmarkedpointobject::mv3dmarkedpointobject() {
    curveKind_ = mv3dcursor::KIND_CONSTRUCTION;
}

mv3dmarkedpointobject::mv3dmarkedpointobject(StreamableInit) : mv3daxisobject(streamableInit) {
    curveKind_ = mv3dcursor::KIND_CONSTRUCTION;
}

mv3dmarkedpointobject::~mv3dmarkedpointobject() {
    Refresh();
}

// Overridden operations

HRESULT mv3dmarkedpointobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    // While the point is not valid BuildMarker leaves the buffer null, so each later restore tries
    // again.
    if (device != nullptr && markerBuffer_ == nullptr) {
        BuildMarker(device);
    }
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dmarkedpointobject::Render(IDirect3DDevice9* device, int flags) {
    // The grid test has to come before IsInsideRanges, which uses grid3d_ unchecked. valid_ is
    // tested as well because a cube built for an earlier point may still be there.
    if (grid3d_ != nullptr && valid_ && markerBuffer_ != nullptr && IsInsideRanges()) {
        device->SetFVF(Vertex3dFormat);
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        device->SetStreamSource(0, markerBuffer_, 0, sizeof(mv3dvertex));
        device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, MarkerCubeVertices / 3);
    }
    return mv3daxisobject::Render(device, flags);
}

HRESULT mv3dmarkedpointobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    ReleaseAndClear(markerBuffer_);
    return mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

int mv3dmarkedpointobject::EvaluateAt(double* out, double, double) {
    *out = position_[2];
    return NoSurfaceValue;
}

double mv3dmarkedpointobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    return valid_ ? PickBufferTriangles(markerBuffer_, MarkerCubeVertices, origin, direction) : -1.0;
}

int mv3dmarkedpointobject::ConstrainPoint(mv3dgridsnap*, double* x, double* y, double* z, double*, double*,
                                          int) {
    // valid_ is not consulted, so while no point is found an attached point stays at the last one
    // found, or at the origin if there was none.
    GetPosition3d(x, y, z);
    return 0;
}

// New operations

HRESULT mv3dmarkedpointobject::BuildMarker(IDirect3DDevice9* device) {
    // Dropping the old cube first means that an invalid point ends up with no buffer at all.
    ReleaseAndClear(markerBuffer_);
    if (grid3d_ == nullptr || !valid_) {
        return 0;
    }
    const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    // Only the centre is converted. The half size is already in scene units, so the cube looks the
    // same whatever the axis ranges are.
    const D3DXVECTOR3 centre(static_cast<float>(grid3d_->ToSceneX(position_[0])),
                             static_cast<float>(grid3d_->ToSceneY(position_[1])),
                             static_cast<float>(grid3d_->ToSceneZ(position_[2])));
    mv3dvertex cube[MarkerCubeVertices];
    FillMarkerCube(cube, centre, MarkerHalfSize,
                   D3DCOLOR_ARGB(0xFF, colour.Red(), colour.Green(), colour.Blue()));
    return CreateVertexBuffer3d(device, cube, MarkerCubeVertices, &markerBuffer_);
}

void mv3dmarkedpointobject::GetPosition3d(double* x, double* y, double* z) const {
    *x = position_[0];
    *y = position_[1];
    *z = position_[2];
}

// Helpers

mvstring mv3dmarkedpointobject::PositionDetails(int flags) const {
    mvstring details;
    if (grid3d_ == nullptr) {
        return details;
    }
    if ((flags & DETAILS_NO_NAME) == 0) {
        details = GetName() + mvstring(u": ");
    }
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0) {
            details += separator;
        }
        details += mvstring(position_[axis], grid3d_->precision);
    }
    return details;
}

mvstring mv3dmarkedpointobject::FoundDetails(int flags, int noneStringId, const mvstring& extra) {
    mvstring details;
    // Tested before the grid, because the text for a missing point needs no precision and can be
    // shown without one.
    if (!valid_) {
        details = mvstring::LoadLanguageText(noneStringId);
    } else if (grid3d_ != nullptr) {
        details = PositionDetails(flags) + extra + mvstring(u"\t");
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

void mv3dmarkedpointobject::SetFound(bool found, const double point[3]) {
    valid_ = found;
    // The point is read only when found, so a caller that found nothing may pass an array it never
    // filled.
    if (found) {
        for (int axis = 0; axis < 3; ++axis) {
            position_[axis] = point[axis];
        }
    }
}

bool mv3dmarkedpointobject::IsInsideRanges() const {
    const D3DXVECTOR3 point(static_cast<float>(position_[0]), static_cast<float>(position_[1]),
                            static_cast<float>(position_[2]));
    return grid3d_->IsInsideRanges(&point) != 0;
}
