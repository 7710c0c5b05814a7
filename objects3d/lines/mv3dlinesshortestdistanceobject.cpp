/*
 * Turns two parent lines into a segment between their feet that can be drawn, picked and snapped
 * to. Recalculate has ComputeLine store the first foot and the step to the second in the base's
 * parameters, and text, drawing and snapping read the feet back through GetFeet. One vertex buffer
 * holds the two cubes and then the segment's ends, an order that BuildSegmentMesh, Render and
 * PickDistance share. Colour and position are fixed in that buffer when it is built, so a change
 * shows only after it has been released or rebuilt. PickDistance leaves its choice of foot in
 * endSelector_, where ConstrainPoint finds it.
 */
#include "objects3d/lines/mv3dlinesshortestdistanceobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int LinesShortestDistanceNameStringId = 15252;
constexpr int DistanceStringId = 16301;
// The feet's labels, left to right and right to left.
constexpr const char16_t* FootLabels[2][2] = {{u"P", u"Q"}, {u"\u0645", u"\u0646"}};
constexpr int NoSurfaceValue = -99;
constexpr UINT CubeTriangles = MarkerCubeVertices / 3;
// The segment's two vertices follow both cubes, so BufferVertices must be this value plus 2. Its
// 74 fits cubes of 36 vertices: 2 x 36 + 2.
constexpr UINT SegmentStart = 2 * MarkerCubeVertices;

// No root is taken because the result only serves to compare two distances, and squaring keeps
// their order.
double DistanceSquared(const double a[3], const double b[3]) {
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
}

} // namespace

// Construction

mv3dlinesshortestdistanceobject::mv3dlinesshortestdistanceobject() {
    curveKind_ = mv3dcursor::KIND_CONSTRUCTION;
}

mv3dlinesshortestdistanceobject::mv3dlinesshortestdistanceobject(StreamableInit)
    : mv3dstraightlinebaseobject(streamableInit) {
    curveKind_ = mv3dcursor::KIND_CONSTRUCTION;
}

mv3dlinesshortestdistanceobject::~mv3dlinesshortestdistanceobject() {
    Refresh();
}

// Overridden operations

mvstring mv3dlinesshortestdistanceobject::GetName() const {
    return mvstring::LoadLanguageText(LinesShortestDistanceNameStringId);
}

void mv3dlinesshortestdistanceobject::Recalculate() {
    // The result can be ignored: on failure the parameters stay as they were, so the length below
    // is again that of the last feet. A step of (2, 3, 6) gives the root of 4 + 9 + 36, which is
    // 7.
    ComputeLine();
    distance_ = std::sqrt(dx_.GetValue() * dx_.GetValue() + dy_.GetValue() * dy_.GetValue() +
                          dz_.GetValue() * dz_.GetValue());
}

int mv3dlinesshortestdistanceobject::Edit(TWindow*, mvstring&) {
    return 1;
}

mvstring mv3dlinesshortestdistanceobject::GetDetailsText(int flags) {
    mvstring details;
    if (grid3d_ != nullptr) {
        if ((flags & DETAILS_NO_NAME) == 0) {
            details = GetName() + mvstring(u": ");
        }
        const int precision = grid3d_->precision;
        const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
        const auto bracketed = [&](const double point[3]) {
            return mvstring(u"(") + mvstring(point[0], precision) + separator +
                   mvstring(point[1], precision) + separator + mvstring(point[2], precision) + mvstring(u")");
        };
        const auto* labels = FootLabels[(flags & DETAILS_RIGHT_TO_LEFT) != 0 ? 1 : 0];
        double feet[2][3];
        // The feet are joined by a fixed comma, while their co-ordinates use the locale's
        // separator. AngleDetails brings its own leading separator, so none is added before it.
        GetFeet(feet[0], feet[1]);
        details += mvstring(labels[0]) + mvstring(u" = ") + bracketed(feet[0]) + mvstring(u", ") +
                   mvstring(labels[1]) + mvstring(u" = ") + bracketed(feet[1]) +
                   AngleDetails(*grid3d_, angle_) + separator + mvstring::LoadLanguageText(DistanceStringId) +
                   mvstring(u": ") + mvstring(distance_, precision) + mvstring(u"\t");
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

// The device objects

HRESULT mv3dlinesshortestdistanceobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    // An existing buffer is kept as it is. InvalidateDeviceObjects has to drop it before a restore
    // picks up new feet or colours.
    if (device != nullptr && buffer_ == nullptr) {
        BuildSegmentMesh(device);
    }
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dlinesshortestdistanceobject::Render(IDirect3DDevice9* device, int flags) {
    if (grid3d_ != nullptr && buffer_ != nullptr) {
        double feet[2][3];
        GetFeet(feet[0], feet[1]);
        device->SetFVF(Vertex3dFormat);
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        device->SetStreamSource(0, buffer_, 0, sizeof(mv3dvertex));
        // Both cubes are in the buffer wherever the feet lie, so the range test is made here for
        // each foot. The segment needs no such test, as its ends were clipped when the buffer was
        // built.
        for (UINT foot = 0; foot < 2; ++foot) {
            if (IsInsideRanges(feet[foot])) {
                device->DrawPrimitive(D3DPT_TRIANGLELIST, foot * MarkerCubeVertices, CubeTriangles);
            }
        }
        // The segment's vertices carry zeros where the cubes have normals, so it is drawn unlit in
        // its own vertex colour.
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->DrawPrimitive(D3DPT_LINELIST, SegmentStart, 1);
    }
    return mv3daxisobject::Render(device, flags);
}

HRESULT mv3dlinesshortestdistanceobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    ReleaseAndClear(buffer_);
    return mv3dstraightlinebaseobject::InvalidateDeviceObjects(device, flags);
}

int mv3dlinesshortestdistanceobject::EvaluateAt(double* out, double, double) {
    *out = z0_.GetValue();
    return NoSurfaceValue;
}

double mv3dlinesshortestdistanceobject::PickDistance(const D3DXVECTOR3* origin,
                                                     const D3DXVECTOR3* direction) {
    UINT triangle = 0;
    // Only the vertices before SegmentStart are tested, since the two that follow form a line and
    // not a triangle.
    const double distance = PickBufferTriangles(buffer_, SegmentStart, origin, direction, &triangle);
    if (distance < 0) {
        // A miss also resets the choice, so an earlier click on a cube does not outlast the next
        // pick.
        endSelector_ = NEARER_FOOT;
        return mv3dstraightlinebaseobject::PickDistance(origin, direction);
    }
    // Triangles are numbered through the buffer, first cube first. With 12 triangles to a cube, 0
    // to 11 mean the first foot and 12 to 23 the second.
    endSelector_ = triangle < CubeTriangles ? FIRST_FOOT : SECOND_FOOT;
    return distance;
}

int mv3dlinesshortestdistanceobject::ConstrainPoint(mv3dgridsnap*, double* x, double* y, double* z, double*,
                                                    double*, int) {
    double feet[2][3];
    GetFeet(feet[0], feet[1]);
    const double point[3] = {*x, *y, *z};
    bool second = endSelector_ == SECOND_FOOT;
    if (endSelector_ == NEARER_FOOT) {
        // A tie goes to the second foot. With feet at x = 0 and x = 4 on the x axis, a point at x
        // = 1 goes to the first (9 against 1), and one at x = 2 to the second (4 against 4).
        second = DistanceSquared(feet[1], point) <= DistanceSquared(feet[0], point);
    }
    const double* foot = feet[second ? 1 : 0];
    *x = foot[0];
    *y = foot[1];
    *z = foot[2];
    return 0;
}

int mv3dlinesshortestdistanceobject::ComputeLine() {
    double feet[2][3];
    // Leaving before SetPointAndComponents keeps the last feet when a line is missing. Parallel
    // lines do not end here: they still give a pair of feet, with angle 0.
    if (!lines_.FindCommonPerpendicular(feet[0], feet[1], &angle_)) {
        return 0;
    }
    // The components are the whole step between the feet, not a unit direction. F1 = (1, 0, 0) and
    // F2 = (1, 0, 5) store (1, 0, 0) and (0, 0, 5), from which GetFeet and the distance are worked
    // out.
    SetPointAndComponents(feet[0][0], feet[0][1], feet[0][2], feet[1][0] - feet[0][0],
                          feet[1][1] - feet[0][1], feet[1][2] - feet[0][2]);
    return 1;
}

// New operations

HRESULT mv3dlinesshortestdistanceobject::BuildSegmentMesh(IDirect3DDevice9* device) {
    // Released first, so that an early return leaves no buffer showing old feet. That return is 0,
    // a success code, and Render then skips the drawing because buffer_ is null.
    ReleaseAndClear(buffer_);
    if (grid3d_ == nullptr || !ClipSegmentEnds()) {
        return 0;
    }
    // The colour is written into the vertices, so a change of selection needs a new buffer.
    const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const D3DCOLOR argb = D3DCOLOR_ARGB(0xFF, colour.Red(), colour.Green(), colour.Blue());
    double feet[2][3];
    GetFeet(feet[0], feet[1]);
    mv3dvertex vertices[BufferVertices];
    // A cube is filled in even for a foot outside the box. This keeps the second cube and the
    // segment at fixed offsets.
    for (int foot = 0; foot < 2; ++foot) {
        const D3DXVECTOR3 centre(static_cast<float>(grid3d_->ToSceneX(feet[foot][0])),
                                 static_cast<float>(grid3d_->ToSceneY(feet[foot][1])),
                                 static_cast<float>(grid3d_->ToSceneZ(feet[foot][2])));
        FillMarkerCube(vertices + foot * MarkerCubeVertices, centre, MarkerHalfSize, argb);
    }
    D3DXVECTOR3 ends[2];
    // The clipped ends are used here rather than the feet, so the segment stops at the box.
    // ClipSegmentEnds above must have succeeded before they are read.
    grid3d_->ToScene(&ends[0], &firstEnd_);
    grid3d_->ToScene(&ends[1], &secondEnd_);
    for (int end = 0; end < 2; ++end) {
        vertices[SegmentStart + end] = {ends[end].x, ends[end].y, ends[end].z, 0, 0, 0, argb};
    }
    return CreateVertexBuffer3d(device, vertices, BufferVertices, &buffer_);
}

void mv3dlinesshortestdistanceobject::GetFeet(double first[3], double second[3]) const {
    first[0] = x0_.GetValue();
    first[1] = y0_.GetValue();
    first[2] = z0_.GetValue();
    second[0] = first[0] + dx_.GetValue();
    second[1] = first[1] + dy_.GetValue();
    second[2] = first[2] + dz_.GetValue();
}

// Helpers

bool mv3dlinesshortestdistanceobject::IsInsideRanges(const double point[3]) const {
    // The test takes axis co-ordinates, not scene ones. It uses grid3d_ unchecked, so callers must
    // test that first, as Render does.
    const D3DXVECTOR3 at(static_cast<float>(point[0]), static_cast<float>(point[1]),
                         static_cast<float>(point[2]));
    return grid3d_->IsInsideRanges(&at) != 0;
}

// Persistence
//
// Record, version 1: word32 1 and the line-base record, whose parents are
// the two lines and whose six parameters are F1 and F2 - F1. Distance,
// angle and the chosen foot are not stored: the next recalculation and
// pick make them. Other versions are not read.

void mv3dlinesshortestdistanceobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dstraightlinebaseobject>(GetObject(), os);
}

int mv3dlinesshortestdistanceobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dlinesshortestdistanceobject& object = *GetObject();
    // The parents belong to the base record, so lines_ can take them only after that has been read
    // without error. A failure is reported through the stream's own state below.
    if (ReadBaseObject<mv3dstraightlinebaseobject>(&object, is) == PS_OK) {
        object.lines_.KeepHeldLines(is, object);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dlinesshortestdistanceobject);
REGISTER_3D_OBJECT_TYPE(mv3dlinesshortestdistanceobject,
                        mv3dlinesshortestdistanceobject::TYPE_SHORTEST_DISTANCE);
