#include "objects3d/lines/mv3dcentroidobject.h"

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int DETAILS_WITHOUT_NAME = 0x2;
constexpr int NoSurfaceValue = -99;

} // namespace

// Construction

mv3dcentroidobject::mv3dcentroidobject() {
    curveKind_ = mv3dcursor::KIND_CONSTRUCTION;
}

mv3dcentroidobject::mv3dcentroidobject(StreamableInit) : mv3daxisobject(streamableInit) {
    curveKind_ = mv3dcursor::KIND_CONSTRUCTION;
}

mv3dcentroidobject::~mv3dcentroidobject() {
    Refresh();
}

// Overridden operations

mvstring mv3dcentroidobject::GetName() const {
    return points_.Name();
}

void mv3dcentroidobject::Recalculate() {
    points_.Mean(mean_);
}

void mv3dcentroidobject::SetParent(mvaxisobject* parent, int) {
    points_.Append(parent);
}

void mv3dcentroidobject::RemoveParent(mvaxisobject* parent, int) {
    points_.Remove(parent);
}

mvstring mv3dcentroidobject::GetDetailsText(int flags) {
    mvstring details;
    if (grid3d_ != nullptr) {
        if ((flags & DETAILS_WITHOUT_NAME) == 0) {
            details = GetName() + mvstring(u": ");
        }
        const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
        for (int axis = 0; axis < 3; ++axis) {
            if (axis > 0) {
                details += separator;
            }
            details += mvstring(mean_[axis], grid3d_->precision);
        }
        details += mvstring(u"\t");
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

// The device objects

HRESULT mv3dcentroidobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    if (device != nullptr && markerBuffer_ == nullptr) {
        BuildMarker(device);
    }
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dcentroidobject::Render(IDirect3DDevice9* device, int flags) {
    if (grid3d_ != nullptr && IsInsideRanges()) {
        device->SetFVF(Vertex3dFormat);
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        if (markerBuffer_ != nullptr) {
            device->SetStreamSource(0, markerBuffer_, 0, sizeof(mv3dvertex));
            device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, MarkerCubeVertices / 3);
        }
    }
    return mv3daxisobject::Render(device, flags);
}

HRESULT mv3dcentroidobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    ReleaseAndClear(markerBuffer_);
    return mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

int mv3dcentroidobject::EvaluateAt(double*, double, double) {
    return NoSurfaceValue;
}

double mv3dcentroidobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    return PickBufferTriangles(markerBuffer_, MarkerCubeVertices, origin, direction);
}

int mv3dcentroidobject::ConstrainPoint(mv3dgridsnap*, double* x, double* y, double* z, double*, double*,
                                       int) {
    GetMean(x, y, z);
    return 0;
}

// New operations

HRESULT mv3dcentroidobject::BuildMarker(IDirect3DDevice9* device) {
    ReleaseAndClear(markerBuffer_);
    if (grid3d_ == nullptr) {
        return 0;
    }
    const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const D3DXVECTOR3 centre(static_cast<float>(grid3d_->ToSceneX(mean_[0])),
                             static_cast<float>(grid3d_->ToSceneY(mean_[1])),
                             static_cast<float>(grid3d_->ToSceneZ(mean_[2])));
    mv3dvertex cube[MarkerCubeVertices];
    FillMarkerCube(cube, centre, MarkerHalfSize,
                   D3DCOLOR_ARGB(0xFF, colour.Red(), colour.Green(), colour.Blue()));
    return CreateVertexBuffer3d(device, cube, MarkerCubeVertices, &markerBuffer_);
}

void mv3dcentroidobject::GetMean(double* x, double* y, double* z) const {
    *x = mean_[0];
    *y = mean_[1];
    *z = mean_[2];
}

// Helpers

bool mv3dcentroidobject::IsInsideRanges() const {
    double minimum[3], maximum[3];
    grid3d_->GetRanges(&minimum[0], &minimum[1], &minimum[2], &maximum[0], &maximum[1], &maximum[2]);
    for (int axis = 0; axis < 3; ++axis) {
        if (!(mean_[axis] >= minimum[axis] && mean_[axis] <= maximum[axis])) {
            return false;
        }
    }
    return true;
}

// Persistence
//
// Record, version 1: word32 1 and the mv3daxisobject part, whose parents are
// the points in their order. The mean is not stored: the next
// recalculation makes it. Other versions are not read.

void mv3dcentroidobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3daxisobject>(GetObject(), os);
}

int mv3dcentroidobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dcentroidobject& centroid = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&centroid, is) == PS_OK) {
        centroid.points_.KeepHeldPoints(is, centroid);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dcentroidobject);
REGISTER_3D_OBJECT_TYPE(mv3dcentroidobject, 522);
