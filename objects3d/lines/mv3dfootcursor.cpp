/*
 * Shows the nearest point on another object together with the perpendicular that reaches it.
 * SetFoot takes the start P and the step D, and from them sets the distance, the owned segment
 * and, through SetFound, this point's position and valid_. The device methods drive perpendicular_
 * by hand alongside the point, so grid, draw options, restore and invalidate must go to both.
 */
#include "objects3d/lines/mv3dfootcursor.h"

#include <cmath>

#include "core/mvstringlocale.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int DistanceStringId = 16301;

} // namespace

// Construction

mv3dfootcursor::mv3dfootcursor(int nameStringId, int noFootStringId)
    : nameStringId_(nameStringId), noFootStringId_(noFootStringId) {
    perpendicular_.SetConstructionVariant(mv3dstraightlineobject::OWNED_SEGMENT);
}

mv3dfootcursor::mv3dfootcursor(StreamableInit, int nameStringId, int noFootStringId)
    : mv3dderivedcursor(streamableInit), nameStringId_(nameStringId), noFootStringId_(noFootStringId) {
    perpendicular_.SetConstructionVariant(mv3dstraightlineobject::OWNED_SEGMENT);
}

mv3dfootcursor::~mv3dfootcursor() {
    // Runs here while perpendicular_ still exists and virtual calls still reach this class.
    Refresh();
}

// Overridden operations

mvstring mv3dfootcursor::GetName() const {
    return mvstring::LoadLanguageText(nameStringId_);
}

const mvaxisobjectdrawoptions& mv3dfootcursor::SetDrawOptions(const mvaxisobjectdrawoptions& options,
                                                              int mask) {
    perpendicular_.SetDrawOptions(options, mask);
    return mv3dcursor::SetDrawOptions(options, mask);
}

mvstring mv3dfootcursor::GetDetailsText(int flags) {
    mvstring distance;
    if (grid3d_ != nullptr) {
        distance = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ") +
                   mvstring::LoadLanguageText(DistanceStringId) + mvstring(u": ") +
                   mvstring(distance_, grid3d_->precision);
    }
    return FoundDetails(flags, noFootStringId_, distance);
}

// The device objects

void mv3dfootcursor::Set3dGrid(mvdirectx3dgrid* grid) {
    mv3dcursor::Set3dGrid(grid);
    perpendicular_.Set3dGrid(grid);
}

HRESULT mv3dfootcursor::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    mv3dcursor* from = GetFromPoint();
    if (from == nullptr) {
        return 0;
    }
    D3DXVECTOR3 start, foot;
    from->GetPosition(&start);
    GetPosition(&foot);
    // The ends have to be set before the restore, so that the segment is restored with the current
    // ones; the far end is this point's own position.
    perpendicular_.SetSegmentEnds(start, foot);
    const HRESULT result = perpendicular_.RestoreDeviceObjects(device, 0);
    if (result < 0) {
        return result;
    }
    return mv3dcursor::RestoreDeviceObjects(device, flags);
}

// Without a foot the marker (mv3dderivedcursor) and the perpendicular are
// stale: only the dependants draw.
HRESULT mv3dfootcursor::Render(IDirect3DDevice9* device, int flags) {
    if (valid_) {
        const HRESULT result = perpendicular_.Render(device, 0);
        if (result < 0) {
            return result;
        }
    }
    return mv3dderivedcursor::Render(device, flags);
}

HRESULT mv3dfootcursor::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    // Not tied to valid_: what was made while there was a foot has to go even after the foot is
    // lost.
    const HRESULT result = perpendicular_.InvalidateDeviceObjects(device, 0);
    if (result < 0) {
        return result;
    }
    return mv3dcursor::InvalidateDeviceObjects(device, flags);
}

double mv3dfootcursor::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    if (!valid_) {
        return -1.0;
    }
    const double cube = mv3dcursor::PickDistance(origin, direction);
    // The cube wins even where the tube is nearer: cube 7 and tube 4 give 7.
    return cube >= 0 ? cube : perpendicular_.PickDistance(origin, direction);
}

// Helpers

void mv3dfootcursor::SetFoot(bool found, const double p[3], const double d[3]) {
    double foot[3] = {0, 0, 0};
    // With P (1, 0, 0) and D (3, 4, 0) the distance is 5 and the foot (4, 4, 0); a D of zero puts
    // the foot at P with distance 0. Without a foot the zeros in foot go unused, because SetFound
    // reads the array only when found is true.
    if (found) {
        distance_ = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int axis = 0; axis < 3; ++axis) {
            foot[axis] = p[axis] + d[axis];
        }
        perpendicular_.SetPointAndComponents(p[0], p[1], p[2], d[0], d[1], d[2]);
    }
    SetFound(found, foot);
}
