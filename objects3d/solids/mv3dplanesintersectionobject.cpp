#include "objects3d/solids/mv3dplanesintersectionobject.h"

#include <algorithm>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int NameStringId = 15249;
constexpr int NoIntersectionStringId = 16303;
constexpr int DETAILS_WITHOUT_NAME = 0x2;
constexpr int NoSurfaceValue = -99;

} // namespace

// Construction

mv3dplanesintersectionobject::mv3dplanesintersectionobject() {
    curveKind_ = mv3dcursor::KIND_CONSTRUCTION;
}

mv3dplanesintersectionobject::mv3dplanesintersectionobject(StreamableInit) : mv3daxisobject(streamableInit) {
    curveKind_ = mv3dcursor::KIND_CONSTRUCTION;
}

mv3dplanesintersectionobject::~mv3dplanesintersectionobject() {
    Refresh();
    ReleaseAndClear(markerBuffer_);
}

// Overridden operations

mvstring mv3dplanesintersectionobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mv3dplanesintersectionobject::Recalculate() {
    double point[3];
    valid_ = planes_.FindMeetingPoint(point);
    if (valid_) {
        std::copy(point, point + 3, position_);
    }
}

int mv3dplanesintersectionobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mv3dplanesintersectionobject::SetParent(mvaxisobject* parent, int index) {
    planes_.Set(parent, index);
}

void mv3dplanesintersectionobject::RemoveParent(mvaxisobject* parent, int) {
    planes_.Remove(parent);
}

mvaxisobject* mv3dplanesintersectionobject::GetParent(int index) const {
    return planes_.Get(index);
}

mvstring mv3dplanesintersectionobject::GetDetailsText(int flags) {
    if (!valid_) {
        return mvstring::LoadLanguageText(NoIntersectionStringId) + mv3daxisobject::GetDetailsText(flags);
    }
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
            details += mvstring(position_[axis], grid3d_->precision);
        }
        details += mvstring(u"\t");
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

// The device objects

HRESULT mv3dplanesintersectionobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    if (device != nullptr && markerBuffer_ == nullptr) {
        BuildMarker(device);
    }
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dplanesintersectionobject::Render(IDirect3DDevice9* device, int flags) {
    if (grid3d_ != nullptr && valid_ && markerBuffer_ != nullptr && IsInsideRanges()) {
        device->SetFVF(Vertex3dFormat);
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        device->SetStreamSource(0, markerBuffer_, 0, sizeof(mv3dvertex));
        device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, MarkerCubeVertices / 3);
    }
    return mv3daxisobject::Render(device, flags);
}

HRESULT mv3dplanesintersectionobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    ReleaseAndClear(markerBuffer_);
    return mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

int mv3dplanesintersectionobject::EvaluateAt(double* out, double, double) {
    *out = position_[2];
    return NoSurfaceValue;
}

double mv3dplanesintersectionobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    return PickBufferTriangles(markerBuffer_, MarkerCubeVertices, origin, direction);
}

int mv3dplanesintersectionobject::ConstrainPoint(mv3dgridsnap*, double* x, double* y, double* z, double*,
                                                 double*, int) {
    GetPosition3d(x, y, z);
    return 0;
}

// New operations

HRESULT mv3dplanesintersectionobject::BuildMarker(IDirect3DDevice9* device) {
    ReleaseAndClear(markerBuffer_);
    if (grid3d_ == nullptr || !valid_) {
        return 0;
    }
    const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const D3DXVECTOR3 centre(static_cast<float>(grid3d_->ToSceneX(position_[0])),
                             static_cast<float>(grid3d_->ToSceneY(position_[1])),
                             static_cast<float>(grid3d_->ToSceneZ(position_[2])));
    mv3dvertex cube[MarkerCubeVertices];
    FillMarkerCube(cube, centre, MarkerHalfSize,
                   D3DCOLOR_ARGB(0xFF, colour.Red(), colour.Green(), colour.Blue()));
    return CreateVertexBuffer3d(device, cube, MarkerCubeVertices, &markerBuffer_);
}

void mv3dplanesintersectionobject::GetPosition3d(double* x, double* y, double* z) const {
    *x = position_[0];
    *y = position_[1];
    *z = position_[2];
}

// Helpers

bool mv3dplanesintersectionobject::IsInsideRanges() const {
    const D3DXVECTOR3 point(static_cast<float>(position_[0]), static_cast<float>(position_[1]),
                            static_cast<float>(position_[2]));
    return grid3d_->IsInsideRanges(&point) != 0;
}

// Persistence
//
// Record, version 1: word32 1 and the mv3daxisobject part, whose parents
// are the three planes. The meeting point is not stored: the next
// recalculation finds it. Other versions are not read.

void mv3dplanesintersectionobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3daxisobject>(GetObject(), os);
}

int mv3dplanesintersectionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dplanesintersectionobject& object = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&object, is) == PS_OK) {
        object.planes_.KeepHeldPlanes(is, object);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dplanesintersectionobject);
REGISTER_3D_OBJECT_TYPE(mv3dplanesintersectionobject, 523);
