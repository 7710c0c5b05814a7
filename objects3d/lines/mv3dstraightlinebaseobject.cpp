/*
 * Holds a line as a point and a direction, and answers its crossings with the axes box, a position
 * moved onto it and the two ends of a segment. ComputeLine is the gate: a result below 1 stops
 * Recalculate and ClipToAxesBox before they use the values. Recalculate settles the driving axis
 * that PlaceOnLine solves for, so it has to run after a change of direction. ClipSegmentEnds fills
 * the end points that GetEndPoints hands out. Device objects go their own way: invalidating
 * releases them, and restoring builds when there is no vertex buffer.
 */
#include "objects3d/lines/mv3dstraightlinebaseobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int StraightLineBaseNameStringId = 15220;

} // namespace

// Construction

mv3dstraightlinebaseobject::mv3dstraightlinebaseobject() : dx_(1.0), dy_(1.0), dz_(1.0) {
    flags_ |= FLAG_STRAIGHT_LINE;
}

mv3dstraightlinebaseobject::mv3dstraightlinebaseobject(StreamableInit)
    : mv3daxisobject(streamableInit), x0_(streamableInit), y0_(streamableInit), z0_(streamableInit),
      dx_(streamableInit), dy_(streamableInit), dz_(streamableInit) {}

mv3dstraightlinebaseobject::~mv3dstraightlinebaseobject() {
    Refresh();
}

// Overridden operations

mvstring mv3dstraightlinebaseobject::GetName() const {
    return mvstring::LoadLanguageText(StraightLineBaseNameStringId);
}

// Each rule runs once, in this order, so a line along an axis settles on it.
void mv3dstraightlinebaseobject::Recalculate() {
    if (ComputeLine() < 1) {
        return;
    }
    // The driving axis must have a non-zero component, since PlaceOnLine divides by it. For the
    // direction (0, 0, 1) the axis X moves straight to Z here, and the two rules below leave it
    // there.
    if (dx_.GetValue() == 0 && drivingAxis_ == AXIS_X) {
        drivingAxis_ = dy_.GetValue() == 0 ? AXIS_Z : AXIS_Y;
    }
    if (dy_.GetValue() == 0 && drivingAxis_ == AXIS_Y) {
        drivingAxis_ = dz_.GetValue() == 0 ? AXIS_X : AXIS_Z;
    }
    if (dz_.GetValue() == 0 && drivingAxis_ == AXIS_Z) {
        drivingAxis_ = dx_.GetValue() == 0 ? AXIS_Y : AXIS_X;
    }
}

HRESULT mv3dstraightlinebaseobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    // An existing buffer is kept, so restoring twice without invalidating builds once.
    if (vertexBuffer_ == nullptr && device != nullptr) {
        BuildMesh(device);
    }
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dstraightlinebaseobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    ReleaseLineObjects();
    return mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

double mv3dstraightlinebaseobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    // A missing mesh, a failed test and a miss all answer -1, which no hit can give, because hits
    // lie at 0 or beyond along the ray.
    if (mesh_ == nullptr) {
        return -1.0;
    }
    BOOL hit = FALSE;
    float distance = 0;
    if (D3DXIntersect(mesh_, origin, direction, &hit, nullptr, nullptr, nullptr, &distance, nullptr,
                      nullptr) != D3D_OK ||
        !hit) {
        return -1.0;
    }
    return static_cast<double>(distance);
}

bool mv3dstraightlinebaseobject::GetStraightLine3d(double* x, double* y, double* z, double* dx, double* dy,
                                                   double* dz) {
    GetPointAndComponents(x, y, z, dx, dy, dz);
    return true;
}

// New operations

HRESULT mv3dstraightlinebaseobject::BuildMesh(IDirect3DDevice9*) {
    return 0;
}

int mv3dstraightlinebaseobject::ComputeLine() {
    return 1;
}

int32_t mv3dstraightlinebaseobject::GetDirectionMask() {
    // One bit for each axis the line moves along: the direction (2, 0, -1) gives AXIS_X | AXIS_Z.
    return (dx_.GetValue() != 0 ? AXIS_X : 0) | (dy_.GetValue() != 0 ? AXIS_Y : 0) |
           (dz_.GetValue() != 0 ? AXIS_Z : 0);
}

// Face by face (x, then y, then z; minimum before maximum), in double; only
// the points kept are turned into floats.
int32_t mv3dstraightlinebaseobject::ClipToAxesBox(D3DXVECTOR3* first, D3DXVECTOR3* second) {
    if (grid3d_ == nullptr || ComputeLine() <= 0) {
        return 0;
    }
    const double point[3] = {x0_.GetValue(), y0_.GetValue(), z0_.GetValue()};
    const double direction[3] = {dx_.GetValue(), dy_.GetValue(), dz_.GetValue()};
    if (direction[0] == 0 && direction[1] == 0 && direction[2] == 0) {
        return 0;
    }
    double minimum[3], maximum[3];
    grid3d_->GetRanges(&minimum[0], &minimum[1], &minimum[2], &maximum[0], &maximum[1], &maximum[2]);
    D3DXVECTOR3 found[2];
    int32_t count = 0;
    for (int axis = 0; axis < 3 && count < 2; ++axis) {
        // A line parallel to these two faces has no single crossing with them, and the division
        // below would be by zero. If it lies in one of them, the other axes find its crossings.
        if (direction[axis] == 0) {
            continue;
        }
        for (double face : {minimum[axis], maximum[axis]}) {
            // t may have either sign, as the line runs on both ways. Through (0, 0, 0) along (1,
            // 1, 0) in a box from -5 to 5, the x faces give t = -5 and 5, hence (-5, -5, 0) and
            // (5, 5, 0), and the y faces are not tried.
            const double t = (face - point[axis]) / direction[axis];
            double crossing[3];
            bool inside = true;
            for (int other = 0; other < 3; ++other) {
                // The face's own coordinate is taken as it is, so rounding cannot move the
                // crossing off its face.
                crossing[other] = other == axis ? face : point[other] + t * direction[other];
                if (other != axis &&
                    !(crossing[other] >= minimum[other] && crossing[other] <= maximum[other])) {
                    inside = false;
                }
            }
            if (!inside) {
                continue;
            }
            const D3DXVECTOR3 stored(static_cast<float>(crossing[0]), static_cast<float>(crossing[1]),
                                     static_cast<float>(crossing[2]));
            // Compared as floats, the form in which points are returned. In a box from -5 to 5,
            // the line through (-5, 5, 0) along (1, 1, 0) touches one edge: the faces x = -5 and y
            // = 5 give the same point, and the count stays 1.
            if (count == 1 && stored.x == found[0].x && stored.y == found[0].y && stored.z == found[0].z) {
                continue; // an edge or corner meets two faces at one point
            }
            found[count++] = stored;
            if (count == 2) {
                break;
            }
        }
    }
    // Outputs beyond the count are left untouched, so callers must look at the count before they
    // read them. The points come in the order of the faces, not along the direction.
    if (count > 0) {
        *first = found[0];
    }
    if (count > 1) {
        *second = found[1];
    }
    return count;
}

bool mv3dstraightlinebaseobject::PlaceOnLine(mv3dgridsnap* snap, double* x, double* y, double* z, int flags) {
    if ((flags & 1) != 0 && snap != nullptr) {
        // Snapping follows the driving axis, because that coordinate is the one kept below; the
        // other two are computed again from it.
        if (drivingAxis_ == AXIS_X || drivingAxis_ == AXIS_Y || drivingAxis_ == AXIS_Z) {
            snap->SetSnapMode(drivingAxis_);
        }
        snap->Snap(x, y, z);
    }
    const double point[3] = {x0_.GetValue(), y0_.GetValue(), z0_.GetValue()};
    const double direction[3] = {dx_.GetValue(), dy_.GetValue(), dz_.GetValue()};
    double* const values[3] = {x, y, z};
    const int axis = drivingAxis_ == AXIS_X   ? 0
                     : drivingAxis_ == AXIS_Y ? 1
                     : drivingAxis_ == AXIS_Z ? 2
                                              : -1;
    // On false the position stays as snapping left it, not moved onto the line.
    if (axis < 0 || direction[axis] == 0) {
        return false;
    }
    // The driving coordinate fixes t: on the line through (1, 2, 3) along (2, 4, 0), driven by x =
    // 3, t = (3 - 1) / 2 = 1, so y = 6 and z = 3.
    const double t = (*values[axis] - point[axis]) / direction[axis];
    for (int other = 0; other < 3; ++other) {
        if (other != axis) {
            *values[other] = point[other] + t * direction[other];
        }
    }
    return true;
}

void mv3dstraightlinebaseobject::GetEndPoints(D3DXVECTOR3* start, D3DXVECTOR3* end) const {
    *start = firstEnd_;
    *end = secondEnd_;
}

void mv3dstraightlinebaseobject::GetPointAndComponents(double* x0, double* y0, double* z0, double* dx,
                                                       double* dy, double* dz) const {
    *x0 = x0_.GetValue();
    *y0 = y0_.GetValue();
    *z0 = z0_.GetValue();
    *dx = dx_.GetValue();
    *dy = dy_.GetValue();
    *dz = dz_.GetValue();
}

void mv3dstraightlinebaseobject::SetPointAndComponents(double x0, double y0, double z0, double dx, double dy,
                                                       double dz) {
    const double values[6] = {x0, y0, z0, dx, dy, dz};
    for (int index = 0; index < 6; ++index) {
        // Relies on parameters_ listing x0, y0, z0, dx, dy, dz in that order. The record is
        // written and read through the same array, so a reordering would change its layout too.
        parameters_[index]->SetValue(values[index]);
    }
}

// Helpers

void mv3dstraightlinebaseobject::ReleaseLineObjects() {
    // Both go together: RestoreDeviceObjects looks only at vertexBuffer_ to decide whether to
    // build again.
    ReleaseAndClear(vertexBuffer_);
    ReleaseAndClear(mesh_);
}

D3DXVECTOR3 mv3dstraightlinebaseobject::EndInsideBox(const D3DXVECTOR3& end, const D3DXVECTOR3* clips) const {
    // The grid is not checked here; ClipSegmentEnds calls this only after ClipToAxesBox has found
    // a crossing, which it cannot do without a grid.
    if (grid3d_->IsInsideRanges(&end) != 0) {
        return end;
    }
    const D3DXVECTOR3 toFirst = end - clips[0];
    const D3DXVECTOR3 toSecond = end - clips[1];
    // An end outside the box moves to the nearer crossing, and a tie goes to the first.
    return D3DXVec3LengthSq(&toSecond) < D3DXVec3LengthSq(&toFirst) ? clips[1] : clips[0];
}

bool mv3dstraightlinebaseobject::ClipSegmentEnds() {
    D3DXVECTOR3 clips[2];
    const int32_t count = ClipToAxesBox(&clips[0], &clips[1]);
    // When the line misses the box, the end points keep their earlier values and the caller is
    // told by false.
    if (count == 0) {
        return false;
    }
    if (count == 1) {
        // A line that touches the box at one point has that point stand for both crossings, as
        // EndInsideBox reads two.
        clips[1] = clips[0];
    }
    const D3DXVECTOR3 start(static_cast<float>(x0_.GetValue()), static_cast<float>(y0_.GetValue()),
                            static_cast<float>(z0_.GetValue()));
    const D3DXVECTOR3 end(static_cast<float>(x0_.GetValue() + dx_.GetValue()),
                          static_cast<float>(y0_.GetValue() + dy_.GetValue()),
                          static_cast<float>(z0_.GetValue() + dz_.GetValue()));
    // In a box from -5 to 5, a segment along x from -8 to 12 is cut to -5 and 5. One that lies
    // wholly beyond a face shrinks to a point: 6 and 8 both become 5.
    firstEnd_ = EndInsideBox(start, clips);
    secondEnd_ = EndInsideBox(end, clips);
    return true;
}

// Persistence
//
// Record, version 1: word32 1 and the mv3daxisobject part; then x0, y0, z0,
// dx, dy, dz, each an embedded mvevaluatedparameter. Other versions are
// not read. End points, driving axis and device objects are not stored:
// recalculating and restoring the object makes them again.

void mv3dstraightlinebaseobject::Streamer::Write(opstream& os) const {
    const mv3dstraightlinebaseobject& line = *GetObject();
    WriteBaseObject<mv3daxisobject>(&line, os);
    for (const mvevaluatedparameter* parameter : line.parameters_) {
        WriteEmbeddedObject(os, *parameter);
    }
}

int mv3dstraightlinebaseobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dstraightlinebaseobject& line = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&line, is) != PS_OK) {
        return is.result();
    }
    for (mvevaluatedparameter* parameter : line.parameters_) {
        if (ReadEmbeddedObject(is, *parameter) != PS_OK) {
            // Later parameters would be read from the wrong place after a failure, so the loop
            // stops and the stream's result reports it.
            break;
        }
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dstraightlinebaseobject);
