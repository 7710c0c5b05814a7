#include "objects3d/lines/mv3dclosestpointonlinecursor.h"

#include <cmath>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int NameStringId = 15251;
constexpr int DistanceStringId = 16301;
constexpr int DETAILS_WITHOUT_NAME = 0x2;

} // namespace

// Construction

mv3dclosestpointonlinecursor::mv3dclosestpointonlinecursor() {
    state = STATE_DERIVED;
    snap = 0;
    perpendicular_.SetConstructionVariant(mv3dstraightlineobject::OWNED_SEGMENT);
}

mv3dclosestpointonlinecursor::mv3dclosestpointonlinecursor(StreamableInit) : mv3dcursor(streamableInit) {
    state = STATE_DERIVED;
    snap = 0;
    perpendicular_.SetConstructionVariant(mv3dstraightlineobject::OWNED_SEGMENT);
}

mv3dclosestpointonlinecursor::~mv3dclosestpointonlinecursor() {
    Refresh();
}

// Overridden operations

mvstring mv3dclosestpointonlinecursor::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mv3dclosestpointonlinecursor::Recalculate() {
    double p[3], d[3];
    if (!parents_.FindFoot(p, d)) {
        return;
    }
    distance_ = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int axis = 0; axis < 3; ++axis) {
        Coordinate(axis).SetValue(p[axis] + d[axis]);
    }
    perpendicular_.SetPointAndComponents(p[0], p[1], p[2], d[0], d[1], d[2]);
}

int mv3dclosestpointonlinecursor::Edit(TWindow*, mvstring&) {
    return 1;
}

const mvaxisobjectdrawoptions&
mv3dclosestpointonlinecursor::SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) {
    perpendicular_.SetDrawOptions(options, mask);
    return mv3dcursor::SetDrawOptions(options, mask);
}

mvstring mv3dclosestpointonlinecursor::GetDetailsText(int flags) {
    mvstring details;
    if (grid3d_ != nullptr) {
        if ((flags & DETAILS_WITHOUT_NAME) == 0) {
            details = GetName() + mvstring(u": ");
        }
        const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
        details += BracketedPosition() + separator + mvstring::LoadLanguageText(DistanceStringId) +
                   mvstring(u": ") + mvstring(distance_, grid3d_->precision) + mvstring(u"\t");
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

// The device objects

void mv3dclosestpointonlinecursor::Set3dGrid(mvdirectx3dgrid* grid) {
    mv3dcursor::Set3dGrid(grid);
    perpendicular_.Set3dGrid(grid);
}

HRESULT mv3dclosestpointonlinecursor::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    if (parents_.point == nullptr) {
        return 0;
    }
    D3DXVECTOR3 start, foot;
    parents_.point->GetPosition(&start);
    GetPosition(&foot);
    perpendicular_.SetSegmentEnds(start, foot);
    const HRESULT result = perpendicular_.RestoreDeviceObjects(device, 0);
    if (result < 0) {
        return result;
    }
    return mv3dcursor::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dclosestpointonlinecursor::Render(IDirect3DDevice9* device, int flags) {
    const HRESULT result = perpendicular_.Render(device, 0);
    if (result < 0) {
        return result;
    }
    return mv3dcursor::Render(device, flags);
}

HRESULT mv3dclosestpointonlinecursor::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    const HRESULT result = perpendicular_.InvalidateDeviceObjects(device, 0);
    if (result < 0) {
        return result;
    }
    return mv3dcursor::InvalidateDeviceObjects(device, flags);
}

double mv3dclosestpointonlinecursor::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    const double cube = mv3dcursor::PickDistance(origin, direction);
    return cube >= 0 ? cube : perpendicular_.PickDistance(origin, direction);
}

void mv3dclosestpointonlinecursor::SetPosition(IDirect3DDevice9*, double, double, double, double, double, int,
                                               int) {}

// Persistence
//
// Record, version 1: word32 5 and the point record, whose parents are the
// point and the line. Neither the distance nor the perpendicular is
// stored: the next recalculation and restore make them. Other versions are
// not read.

void mv3dclosestpointonlinecursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dcursor>(GetObject(), os);
}

int mv3dclosestpointonlinecursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dclosestpointonlinecursor& closest = *GetObject();
    if (ReadBaseObject<mv3dcursor>(&closest, is) == PS_OK) {
        closest.parents_.KeepHeldParents(is, closest);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dclosestpointonlinecursor);
REGISTER_3D_OBJECT_TYPE(mv3dclosestpointonlinecursor, 504);
