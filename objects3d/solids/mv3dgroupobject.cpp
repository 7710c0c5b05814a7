/*
 * Keeps a 3D shape as lists of vertices, triangles and lines, and draws, picks, drags, edits and
 * streams it. The triangles and lines point at entries of the vertex list, so they must be removed
 * before the vertices they use. Cursor points are the shape's parents: they are not owned, and
 * their coordinates flow into the vertices by list order. The vertices are then mapped to scene
 * coordinates in a vertex buffer, which Render draws and triangle picking reads, while line
 * picking builds its own mesh. A changed vertex or colour shows only after InvalidateDeviceObjects
 * has dropped the buffer and RestoreDeviceObjects has built it again.
 */
#include "objects3d/solids/mv3dgroupobject.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_set>

#include "app/TMVantaApp.h"
#include "core/mvstreams.h"
#include "core/mvvalidatedtriplevalues.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "objects3d/solids/mv3dgroupdialog.h"
#include "objects3d/solids/mv3dline.h"
#include "objects3d/solids/mv3dtriangle.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int GroupNameStringId = 15256;
constexpr int LinePrefixStringId = 16000;
constexpr int TrianglePrefixStringId = 16001;
constexpr int32_t ShapeKind = 6;
// Draw options: no gradient, transparency allowed.
constexpr int32_t ShapeCapabilities = 2;
// The half-width of the pick tubes of lines, in scene units.
constexpr float EdgePickHalfWidth = 0.01f;
// SetPosition flags of the drag: the probe (one snapped step) and the move.
constexpr int ProbeFlags = 0x4C;
constexpr int MoveFlags = 0x0D;
constexpr int SelectTool = 0;
// Edit sets or clears both flags together, so that they follow the filled render mode.
constexpr uint32_t FilledFlags = mvaxisobject::FLAG_FILLED | mvaxisobject::FLAG_NO_POINT_STYLE;

// Visits the list's objects that are a T and passes over null entries and other types. The next
// node is read after the visit, so a visitor must not remove the object it is given.
template <class T, class Visit> void ForEachIn(const mvdoublelist& list, Visit visit) {
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        if (auto* object = dynamic_cast<T*>(node->object)) {
            visit(*object);
        }
    }
}

// The comparison is exact, with no tolerance, and needs all six codes to be 0. A vertex with a
// non-zero code therefore differs even from itself, and FindVertex can never return it.
bool SameVertex(const mvvalidatedtriplevalues& a, const mvvalidatedtriplevalues& b) {
    return a.first == b.first && a.second == b.second && a.third == b.third && a.firstCode == 0 &&
           a.secondCode == 0 && a.thirdCode == 0 && b.firstCode == 0 && b.secondCode == 0 && b.thirdCode == 0;
}

// Narrows to float and ignores the codes, so the callers test IsDrawable on the element before
// they convert its corners.
D3DXVECTOR3 Float3(const mvvalidatedtriplevalues& vertex) {
    return D3DXVECTOR3(static_cast<float>(vertex.first), static_cast<float>(vertex.second),
                       static_cast<float>(vertex.third));
}

// Removes, from the last entry to the first, every element over the vertex.
void RemoveElementsUsing(mvdoublelist& list, const mvvalidatedtriplevalues* vertex) {
    mvdoublelistinstance* instance = list.GetInstance();
    // Counting down keeps the indexes still to come valid: removing entry 4 shifts only the
    // entries after it, which were already looked at.
    for (int32_t index = instance->GetCount() - 1; index >= 0; --index) {
        auto* element = dynamic_cast<mv3dshapeelement*>(instance->GetAt(index));
        if (element != nullptr && element->Uses(vertex)) {
            instance->RemoveObject(element, mvdoublelistinstance::RemoveByFlag);
        }
    }
}

// The side corners of one end of a line's pick tube: four points about P
// at the half-width, across the line's direction d.
void TubeEnd(const D3DXVECTOR3& p, const D3DXVECTOR3& d, float e, D3DXVECTOR3 corners[4]) {
    // Finds a point q, different from p, in the plane through p across d, by solving d·(q - p) = 0
    // for a coordinate whose part of d is not zero. With p = (0, 0, 5) and d = (0, 0, 2), t is 1,
    // q is (1, 1, 5) and the side vector is (-1, -1, 0).
    D3DXVECTOR3 q;
    if (d.z != 0.0f) {
        // t is 1 only where p itself has zeros in both free coordinates. With 0 there, q would
        // fall on p and the side vector would have no direction.
        const float t = p.x == 0.0f && p.y == 0.0f ? 1.0f : 0.0f;
        q = D3DXVECTOR3(t, t, p.z - (d.x * (t - p.x) + d.y * (t - p.y)) / d.z);
    } else if (d.y != 0.0f) {
        const float t = p.x == 0.0f && p.z == 0.0f ? 1.0f : 0.0f;
        q = D3DXVECTOR3(t, p.y - (d.x * (t - p.x) + d.z * (t - p.z)) / d.y, t);
    } else {
        const float t = p.y == 0.0f && p.z == 0.0f ? 1.0f : 0.0f;
        q = D3DXVECTOR3(p.x, t, t);
    }
    const D3DXVECTOR3 side = p - q;
    const float length = D3DXVec3Length(&side);
    // The length test avoids a division by zero.
    const D3DXVECTOR3 s1 = length > 0.0f ? side * (e / length) : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    D3DXVECTOR3 across;
    // The second side vector is at right angles to both the first one and the line, and has the
    // same length e. The corners then run round p in order, with corners 0 and 2 opposite each
    // other, as the end squares of BuildEdgePickMesh require. Each corner is e away from p, so the
    // square's edge is about 1.41 e.
    D3DXVec3Cross(&across, &s1, &d);
    D3DXVec3Normalize(&across, &across);
    const D3DXVECTOR3 s2 = across * e;
    corners[0] = p + s1;
    corners[1] = p + s2;
    corners[2] = p - s1;
    corners[3] = p - s2;
}

// The nearest hit of the ray on the triangles (either side), or -1.
double NearestHit(const std::vector<D3DXVECTOR3>& triangles, const D3DXVECTOR3* origin,
                  const D3DXVECTOR3* direction) {
    double best = -1.0;
    // Written as k + 2 < size because the size is unsigned: size - 2 would wrap round for an empty
    // mesh. An incomplete last triple is passed over.
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        double t = 0.0;
        // The second test swaps the last two corners, which reverses the winding, so a triangle is
        // also hit from its other side.
        if (mv3daxisobject::IntersectRayTriangle(origin, direction, &triangles[k], &triangles[k + 1],
                                                 &triangles[k + 2], &t) ||
            mv3daxisobject::IntersectRayTriangle(origin, direction, &triangles[k], &triangles[k + 2],
                                                 &triangles[k + 1], &t)) {
            if (best < 0.0 || t <= best) {
                best = t;
            }
        }
    }
    return best;
}

} // namespace

// A vertex with an invalid component keeps its values and is passed over:
// its point then goes with the next vertex.
template <class Visit> void mv3dgroupobject::ForEachPairedVertex(Visit visit) const {
    // The pairing goes by position alone and ends with the shorter list. With vertices V0, V1
    // (invalid) and V2 and points P0 and P1, the pairs are P0 with V0 and P1 with V2.
    const mvdoublelistnode* point = points_.GetInstance()->GetHead();
    for (const mvdoublelistnode* node = vertices_.GetInstance()->GetHead();
         node != nullptr && point != nullptr; node = node->next) {
        auto* vertex = dynamic_cast<mvvalidatedtriplevalues*>(node->object);
        auto* cursor = dynamic_cast<mv3dcursor*>(point->object);
        if (cursor != nullptr && vertex != nullptr && vertex->IsValid()) {
            visit(*cursor, *vertex);
            point = point->next;
        }
    }
}

// Construction

mv3dgroupobject::mv3dgroupobject() {
    // The points have their own lifetime, and the shape only refers to them. The vertices and
    // elements, in contrast, are deleted by the shape's own RemoveAll calls.
    points_.GetInstance()->SetOwnsObjects(false);
    flags_ |= FLAG_DRAGGABLE;
    curveKind_ = ShapeKind;
    drawOptions_.capabilities = ShapeCapabilities;
}

mv3dgroupobject::mv3dgroupobject(StreamableInit) : mv3daxisobject(streamableInit) {
    points_.GetInstance()->SetOwnsObjects(false);
}

// The elements go before the vertices they refer to.
mv3dgroupobject::~mv3dgroupobject() {
    Refresh();
    triangles_.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    lines_.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    vertices_.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
}

// Overridden operations

mvstring mv3dgroupobject::GetName() const {
    return mvstring::LoadLanguageText(GroupNameStringId);
}

// Assigns into the existing vertex objects instead of replacing them, so the elements' corner
// pointers stay valid. Vertices without a paired point keep their values. The vertex buffer is not
// touched here.
void mv3dgroupobject::Recalculate() {
    ForEachPairedVertex([](mv3dcursor& point, mvvalidatedtriplevalues& vertex) { vertex = VertexAt(point); });
}

void mv3dgroupobject::SetSelected(int selected) {
    mv3daxisobject::SetSelected(selected);
    // The points take the state 2 while the shape is selected, whatever non-zero value was passed
    // in, and 0 otherwise.
    ForEachIn<mvaxisobject>(points_,
                            [selected](mvaxisobject& point) { point.SetSelected(selected != 0 ? 2 : 0); });
}

int mv3dgroupobject::Edit(TWindow* parent, mvstring&) {
    const int result = mv3dgroupdialog(*this, parent).Execute();
    // The fill flags follow the render mode only after IDOK; any other result leaves flags_ as it
    // was.
    if (result == IDOK) {
        flags_ = renderMode_ == MODE_FILLED ? flags_ | FilledFlags : flags_ & ~FilledFlags;
    }
    return result;
}

// Appends the point at the end and ignores the index, null and a point already held. The order of
// these calls matters: it decides which vertex a point is paired with and how BuildFromPoints
// groups the points. Only the shape's side of the link is made here.
void mv3dgroupobject::SetParent(mvaxisobject* parent, int) {
    if (parent != nullptr && points_.GetInstance()->IndexOf(parent, 0) < 0) {
        points_.GetInstance()->Append(parent);
    }
}

// Finds the point by its address, ignoring the index, and unlinks it without deleting it. Its
// vertex stays; RemovePoint is the call that also takes away the vertex and the elements over it.
void mv3dgroupobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && points_.GetInstance()->IndexOf(parent, 0) >= 0) {
        points_.GetInstance()->RemoveObject(parent, mvdoublelistinstance::KeepObject);
    }
}

// Unlinks the parents from first to last on both sides, where a last of -1 means up to the end.
// The range is cut to the list: with 3 parents, 0 to 9 visits 2, 1 and 0. It runs backwards
// because each removal shifts the entries behind it.
void mv3dgroupobject::DetachFromParents(int first, int last) {
    const int count = GetParentCount();
    if (last == -1) {
        last = count - 1;
    }
    for (int index = std::min(last, count - 1); index >= std::max(first, 0); --index) {
        mvaxisobject* parent = GetParent(index);
        if (parent == nullptr) {
            continue;
        }
        parent->RemoveChild(this);
        if (dynamic_cast<mv3dcursor*>(parent) != nullptr) {
            points_.GetInstance()->RemoveObject(parent, mvdoublelistinstance::KeepObject);
        }
    }
}

int mv3dgroupobject::GetParentCount() const {
    return points_.GetInstance()->GetCount();
}

// Gives null for an index outside the list, which lets MoveBy ask for parent 0 of a shape without
// points.
mvaxisobject* mv3dgroupobject::GetParent(int index) const {
    return index >= 0 && index < GetParentCount()
               ? dynamic_cast<mvaxisobject*>(points_.GetInstance()->GetAt(index))
               : nullptr;
}

mvstring mv3dgroupobject::GetDetailsText(int flags) {
    return GetName() + mvstring(u"\t") + mv3daxisobject::GetDetailsText(flags);
}

HRESULT mv3dgroupobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    // An existing buffer is kept as it is, so a caller that wants changed vertices or colours
    // drawn must first release it through InvalidateDeviceObjects.
    if (buffer_ == nullptr) {
        BuildVertexBuffer(device); // failures leave nothing drawn until a later rebuild
    }
    const HRESULT clip = CreateClipTexture(device);
    return clip != 0 ? clip : mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dgroupobject::Render(IDirect3DDevice9* device, int flags) {
    const int clipping = BeginBoxClipping(device);
    // A non-zero result ends the drawing before any render state has been changed, and is passed
    // on to the caller.
    if (clipping != 0) {
        return clipping;
    }
    device->SetFVF(Vertex3dFormat);
    const bool lines = renderMode_ == MODE_LINES;
    // The buffer is null when there was nothing drawable or its creation failed. The drawing is
    // then skipped, but the clipping is still ended and the base class still renders.
    if (buffer_ != nullptr && (renderMode_ == MODE_FILLED || renderMode_ == MODE_WIRE_FRAME || lines)) {
        if (renderMode_ == MODE_FILLED) {
            SetAmbientColour(device, selected_ != 0 ? drawOptions_.fifthColour : drawOptions_.fillColour1);
            BeginTranslucentDrawing(device);
        } else {
            // Without lighting Direct3D takes the colour stored in each vertex directly, which is
            // why line vertices can do with a zero normal.
            device->SetRenderState(D3DRS_LIGHTING, FALSE);
            if (renderMode_ == MODE_WIRE_FRAME) {
                device->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
            }
        }
        device->SetStreamSource(0, buffer_, 0, sizeof(mv3dvertex));
        // A line takes two buffer vertices and a triangle three. One triangle of the shape is
        // stored as two faces, 6 vertices, and so counts as 2 primitives.
        device->DrawPrimitive(lines ? D3DPT_LINELIST : D3DPT_TRIANGLELIST, 0,
                              lines ? bufferVertices_ / 2 : bufferVertices_ / 3);
        // Blending and fill mode are put back so that what is drawn next does not inherit them;
        // the line mode changed neither.
        if (!lines) {
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
            device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
        }
    }
    const int ended = EndBoxClipping(device);
    return ended != 0 ? ended : mv3daxisobject::Render(device, flags);
}

HRESULT mv3dgroupobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    // The pointer and the count are cleared together. The null pointer is also the sign by which
    // RestoreDeviceObjects knows that it has to build the buffer again.
    ReleaseAndClear(buffer_);
    bufferVertices_ = 0;
    const int released = ReleaseClipTexture();
    return released != 0 ? released : mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

// A drag starts when the button goes down on the shape, follows the mouse moves and ends when the
// button is released. Only the release that ends a drag returns 1; presses and moves return 0 even
// when they start a drag or move the shape.
int mv3dgroupobject::HandleMouse3d(IDirect3DDevice9* device, UINT message, UINT, const D3DXVECTOR3* origin,
                                   const D3DXVECTOR3* direction) {
    // The release is handled before the tool is checked, so a drag still ends if the tool changed
    // while the button was down.
    if (message == WM_LBUTTONUP) {
        if (dragging_ == 0) {
            return 0;
        }
        dragging_ = 0;
        return 1;
    }
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr || application->MouseMode != SelectTool) {
        return 0;
    }
    if (message == WM_LBUTTONDOWN) {
        D3DXVECTOR3 hit;
        if (PickRay(origin, direction, &hit) >= 0.0) {
            dragAnchor_ = hit;
            // The place along the ray is kept as a fraction of its way through the axes box, and
            // each mouse move reads its point at the same fraction. A negative fraction means that
            // no drag starts.
            dragFraction_ = RayFractionInAxesBox(device, origin, direction, &dragAnchor_);
            dragging_ = dragFraction_ >= 0.0 ? 1 : 0;
        }
        return 0;
    }
    if (message != WM_MOUSEMOVE || dragging_ == 0 || grid3d_ == nullptr) {
        return 0;
    }
    D3DXVECTOR3 p;
    if (PointAtRayFractionInAxesBox(device, origin, direction, dragFraction_, &p) <= 0) {
        return 0;
    }
    const mvdirectx3dgrid& g = *grid3d_;
    // The movement is a difference of axis values, each end being converted first, because MoveBy
    // adds it to the points' coordinates, which are in axis units.
    double dx = g.FromSceneX(p.x) - g.FromSceneX(dragAnchor_.x);
    double dy = g.FromSceneY(p.y) - g.FromSceneY(dragAnchor_.y);
    double dz = g.FromSceneZ(p.z) - g.FromSceneZ(dragAnchor_.z);
    if (MoveBy(device, &dx, &dy, &dz) != 0) {
        // The anchor advances by the step the points really took, not by the mouse's way. If a
        // move of 0.4 is too short for a snapped step, MoveBy returns 0 and the anchor stays, so
        // the next move is measured from the same place and small movements add up.
        dragAnchor_ = D3DXVECTOR3(static_cast<float>(g.ToSceneX(g.FromSceneX(dragAnchor_.x) + dx)),
                                  static_cast<float>(g.ToSceneY(g.FromSceneY(dragAnchor_.y) + dy)),
                                  static_cast<float>(g.ToSceneZ(g.FromSceneZ(dragAnchor_.z) + dz)));
        // The buffer still holds the former positions, and the restore builds only when there is
        // none, so the release has to come first.
        InvalidateDeviceObjects(device, DEVICE_FORWARD | DEVICE_REBUILD);
        RestoreDeviceObjects(device, DEVICE_FORWARD | DEVICE_REBUILD);
    }
    return 0;
}

// The first point probes the step: moved by it with snapping and put back
// without; the step it took moves every point.
int mv3dgroupobject::MoveBy(IDirect3DDevice9* device, double* dx, double* dy, double* dz) {
    auto* probe = dynamic_cast<mv3dcursor*>(GetParent(0));
    if ((flags_ & FLAG_DRAGGABLE) == 0 || probe == nullptr) {
        return 0;
    }
    const int32_t formerSnap = probe->snap;
    const double from[3] = {probe->Coordinate(0).GetValue(), probe->Coordinate(1).GetValue(),
                            probe->Coordinate(2).GetValue()};
    probe->snap = 1;
    probe->SetPosition(device, from[0] + *dx, from[1] + *dy, from[2] + *dz, 0.0, 0.0, ProbeFlags, 0);
    const double step[3] = {probe->Coordinate(0).GetValue() - from[0],
                            probe->Coordinate(1).GetValue() - from[1],
                            probe->Coordinate(2).GetValue() - from[2]};
    // Snapping is off for the way back, since the starting place need not be a snap position and
    // the probe would otherwise not return to it exactly.
    probe->snap = 0;
    probe->SetPosition(device, from[0], from[1], from[2], 0.0, 0.0, ProbeFlags, 0);
    probe->snap = formerSnap;
    if (step[0] == 0.0 && step[1] == 0.0 && step[2] == 0.0) {
        return 0;
    }
    // Taken first: moving a point may change the list's cursor.
    std::vector<mv3dcursor*> moving;
    ForEachIn<mv3dcursor>(points_, [&moving](mv3dcursor& point) { moving.push_back(&point); });
    for (mv3dcursor* point : moving) {
        const int32_t saved = point->snap;
        // Each point takes the same unsnapped step; if the points snapped one by one, their
        // distances would change and the shape would be distorted. The point's own snap setting is
        // put back afterwards.
        point->snap = 0;
        point->SetPosition(device, point->Coordinate(0).GetValue() + step[0],
                           point->Coordinate(1).GetValue() + step[1],
                           point->Coordinate(2).GetValue() + step[2], 0.0, 0.0, MoveFlags, 0);
        point->snap = saved;
    }
    *dx = step[0];
    *dy = step[1];
    *dz = step[2];
    return 1;
}

double mv3dgroupobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    D3DXVECTOR3 hit;
    return PickRay(origin, direction, &hit);
}

// Only valid vertices count. If there are none, the six results are not written, so the caller has
// to give them values beforehand.
void mv3dgroupobject::GetExtent3d(double* xMinimum, double* xMaximum, double* yMinimum, double* yMaximum,
                                  double* zMinimum, double* zMaximum) {
    bool first = true;
    ForEachIn<mvvalidatedtriplevalues>(vertices_, [&](const mvvalidatedtriplevalues& v) {
        if (!v.IsValid()) {
            return;
        }
        // The first valid vertex sets both ends of each range, so whatever the results held before
        // cannot widen the extent.
        if (first) {
            *xMinimum = *xMaximum = v.first;
            *yMinimum = *yMaximum = v.second;
            *zMinimum = *zMaximum = v.third;
            first = false;
            return;
        }
        *xMinimum = std::min(*xMinimum, v.first);
        *xMaximum = std::max(*xMaximum, v.first);
        *yMinimum = std::min(*yMinimum, v.second);
        *yMaximum = std::max(*yMaximum, v.second);
        *zMinimum = std::min(*zMinimum, v.third);
        *zMaximum = std::max(*zMaximum, v.third);
    });
}

// New operations

// Points form separate triangles three at a time (modes 1 and 2), or an
// open polyline (mode 3); a vertex is made for every point.
void mv3dgroupobject::BuildFromPoints() {
    // The clearing comes before the mode is checked, so a mode other than the three leaves the
    // shape without vertices and elements.
    ClearElements();
    if (renderMode_ != MODE_FILLED && renderMode_ != MODE_WIRE_FRAME && renderMode_ != MODE_LINES) {
        return;
    }
    mvvalidatedtriplevalues* corners[2] = {nullptr, nullptr};
    mvvalidatedtriplevalues* previous = nullptr;
    int k = 0;
    for (const mvdoublelistnode* node = points_.GetInstance()->GetHead(); node != nullptr;
         node = node->next, ++k) {
        auto* point = dynamic_cast<mv3dcursor*>(node->object);
        if (point == nullptr) {
            continue;
        }
        // Every point gets a vertex of its own, without a search for an equal one. Sharing a
        // vertex between two equal points would leave fewer vertices than points and shift the
        // pairing by position.
        auto* vertex = new (std::nothrow) mvvalidatedtriplevalues(VertexAt(*point));
        if (vertex == nullptr) {
            return;
        }
        if (renderMode_ == MODE_LINES) {
            // The first point only starts the polyline, so 4 points give 3 lines. Neighbouring
            // lines share the vertex between them.
            if (k > 0 && previous != nullptr) {
                auto* line = new (std::nothrow) mv3dline(previous, vertex);
                if (line != nullptr) {
                    line->label = NextLineName();
                }
                AppendLine(line);
            }
            previous = vertex;
        } else if (k % 3 < 2) {
            // The first two points of a group of three are kept and the third makes the triangle.
            // Seven points give 7 vertices and 2 triangles; the last point stays without an
            // element.
            corners[k % 3] = vertex;
        } else if (corners[0] != nullptr && corners[1] != nullptr) {
            AppendTriangle(new (std::nothrow) mv3dtriangle(corners[0], corners[1], vertex));
        }
        if (vertices_.GetInstance()->Append(vertex) < 0) {
            delete vertex;
            return;
        }
    }
}

// Both faces of each triangle, or the two ends of each line; elements
// over an invalid vertex are left out.
HRESULT mv3dgroupobject::BuildVertexBuffer(IDirect3DDevice9* device) {
    ReleaseAndClear(buffer_);
    bufferVertices_ = 0;
    // Without a device (a change followed off the screen) there is nothing
    // to build yet: the next restore builds it.
    if (grid3d_ == nullptr || device == nullptr) {
        return 0;
    }
    std::vector<mv3dvertex> vertices;
    auto scene = [this](const mvvalidatedtriplevalues* vertex) {
        const D3DXVECTOR3 values = Float3(*vertex);
        D3DXVECTOR3 out;
        grid3d_->ToScene(&out, &values);
        return out;
    };
    if (renderMode_ == MODE_LINES) {
        // The colour is written into every vertex, so a change of selection or colour needs the
        // buffer to be built again.
        const TColor line = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
        const D3DCOLOR colour = D3DCOLOR_ARGB(255, line.Red(), line.Green(), line.Blue());
        ForEachIn<mv3dline>(lines_, [&](const mv3dline& line) {
            if (!line.IsDrawable()) {
                return;
            }
            for (int end = 0; end < 2; ++end) {
                const D3DXVECTOR3 p = scene(line.GetCorner(end));
                vertices.push_back(mv3dvertex{p.x, p.y, p.z, 0.0f, 0.0f, 0.0f, colour});
            }
        });
    } else if (renderMode_ == MODE_FILLED || renderMode_ == MODE_WIRE_FRAME) {
        const TColor colour = selected_ != 0               ? drawOptions_.selectedColour
                              : renderMode_ == MODE_FILLED ? drawOptions_.fillColour1
                                                           : drawOptions_.lineColour;
        const D3DCOLOR argb = WithTransparency(colour);
        ForEachIn<mv3dtriangle>(triangles_, [&](const mv3dtriangle& triangle) {
            if (!triangle.IsDrawable()) {
                return;
            }
            const D3DXVECTOR3 p = scene(triangle.GetCorner(0));
            const D3DXVECTOR3 q = scene(triangle.GetCorner(1));
            const D3DXVECTOR3 r = scene(triangle.GetCorner(2));
            // The normal is the cross product of two edges. For p = (0, 0, 0), q = (1, 0, 0) and r
            // = (0, 1, 0) the edges are (-1, 0, 0) and (1, -1, 0), and the normal is (0, 0, 1).
            // All three corners carry it, so each triangle is shaded flat.
            const D3DXVECTOR3 pq = p - q;
            const D3DXVECTOR3 qr = q - r;
            D3DXVECTOR3 n;
            D3DXVec3Cross(&n, &pq, &qr);
            D3DXVec3Normalize(&n, &n);
            for (const D3DXVECTOR3* corner : {&p, &q, &r}) {
                vertices.push_back(mv3dvertex{corner->x, corner->y, corner->z, n.x, n.y, n.z, argb});
            }
            // The second face has the corners in reverse order and the opposite normal, so the
            // triangle has a properly lit face towards either side.
            for (const D3DXVECTOR3* corner : {&r, &q, &p}) {
                vertices.push_back(mv3dvertex{corner->x, corner->y, corner->z, -n.x, -n.y, -n.z, argb});
            }
        });
    }
    // Having nothing to draw is not an error: the buffer stays null and Render passes over it.
    if (vertices.empty()) {
        return 0;
    }
    const HRESULT result =
        CreateVertexBuffer3d(device, vertices.data(), static_cast<UINT>(vertices.size()), &buffer_);
    // The count is set only on success, so a failed creation leaves it at 0.
    if (result >= 0) {
        bufferVertices_ = static_cast<UINT>(vertices.size());
    }
    return result;
}

mvvalidatedtriplevalues mv3dgroupobject::VertexAt(mv3dcursor& point) {
    return mvvalidatedtriplevalues(point.Coordinate(0).GetValue(), point.Coordinate(1).GetValue(),
                                   point.Coordinate(2).GetValue());
}

// Returns the first vertex with exactly these values, still belonging to the list, or null. Values
// with a non-zero code are never found.
mvvalidatedtriplevalues* mv3dgroupobject::FindVertex(const mvvalidatedtriplevalues& values) const {
    for (const mvdoublelistnode* node = vertices_.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        auto* vertex = dynamic_cast<mvvalidatedtriplevalues*>(node->object);
        if (vertex != nullptr && SameVertex(*vertex, values)) {
            return vertex;
        }
    }
    return nullptr;
}

// Elements added with equal corners share one vertex object, so a change to that vertex reaches
// all of them. Invalid values match nothing, and each call with them adds another vertex. The
// result is null if memory runs out.
mvvalidatedtriplevalues* mv3dgroupobject::FindOrAddVertex(const mvvalidatedtriplevalues& values) {
    if (mvvalidatedtriplevalues* found = FindVertex(values)) {
        return found;
    }
    auto* vertex = new (std::nothrow) mvvalidatedtriplevalues(values.first, values.second, values.third);
    if (vertex == nullptr) {
        return nullptr;
    }
    // The codes are copied separately because the constructor takes only the three values, and a
    // vertex that was invalid has to stay so.
    vertex->firstCode = values.firstCode;
    vertex->secondCode = values.secondCode;
    vertex->thirdCode = values.thirdCode;
    if (vertices_.GetInstance()->Append(vertex) < 0) {
        delete vertex;
        return nullptr;
    }
    return vertex;
}

// Corners are shared by value: two triangles with a common edge make 4 vertices, not 6. If one
// corner cannot be made no triangle is added, but the corners already added remain.
void mv3dgroupobject::AddTriangle(const mvvalidatedtriplevalues& a, const mvvalidatedtriplevalues& b,
                                  const mvvalidatedtriplevalues& c) {
    mvvalidatedtriplevalues* corners[3] = {FindOrAddVertex(a), FindOrAddVertex(b), FindOrAddVertex(c)};
    if (corners[0] != nullptr && corners[1] != nullptr && corners[2] != nullptr) {
        AppendTriangle(new (std::nothrow) mv3dtriangle(corners[0], corners[1], corners[2]));
    }
}

void mv3dgroupobject::AddLine(const mvvalidatedtriplevalues& a, const mvvalidatedtriplevalues& b) {
    mvvalidatedtriplevalues* ends[2] = {FindOrAddVertex(a), FindOrAddVertex(b)};
    if (ends[0] != nullptr && ends[1] != nullptr) {
        AppendLine(new (std::nothrow) mv3dline(ends[0], ends[1]));
    }
}

void mv3dgroupobject::RemovePoint(mv3dcursor* point) {
    if (point == nullptr) {
        return;
    }
    // The vertex is found by the point's present coordinates, not by the pairing. The elements
    // over it are removed first, as they hold pointers to it. If no vertex has these values, only
    // the point is unlinked.
    if (mvvalidatedtriplevalues* vertex = FindVertex(VertexAt(*point))) {
        RemoveElementsUsing(triangles_, vertex);
        RemoveElementsUsing(lines_, vertex);
        vertices_.GetInstance()->RemoveObject(vertex, mvdoublelistinstance::RemoveByFlag);
    }
    points_.GetInstance()->RemoveObject(point, mvdoublelistinstance::KeepObject);
}

// Frees a vertex from its point: the vertex takes the point's last coordinates and stays in the
// shape. It is moved to the end of its list because pairing goes by position: with P0 to P2 over
// V0 to V2, releasing P0 leaves P1 and P2 over V1, V2, V0, still matched. The vertex object stays
// the same, so elements keep it.
void mv3dgroupobject::AddVertexFromPoint(mv3dcursor* point) {
    if (point == nullptr) {
        return;
    }
    if (mvvalidatedtriplevalues* vertex = VertexOf(point)) {
        *vertex = VertexAt(*point);
        // Appended first, so that the list keeps its reference to it.
        if (vertices_.GetInstance()->Append(vertex) > 0) {
            vertices_.GetInstance()->RemoveObject(vertex, mvdoublelistinstance::KeepObject);
        }
    }
    points_.GetInstance()->RemoveObject(point, mvdoublelistinstance::KeepObject);
}

// Looks the point up by its address through the pairing, so it also works when the vertex no
// longer has the point's coordinates. Null means that the point has no paired vertex.
mvvalidatedtriplevalues* mv3dgroupobject::VertexOf(const mv3dcursor* point) const {
    mvvalidatedtriplevalues* found = nullptr;
    ForEachPairedVertex([&](const mv3dcursor& paired, mvvalidatedtriplevalues& vertex) {
        if (&paired == point) {
            found = &vertex;
        }
    });
    return found;
}

// Returns the distance as a multiple of the direction's length, or a negative value for no hit, in
// which case hit is not written. Triangles are read from the vertex buffer, so they can be picked
// only once it has been built; lines are taken from the list on each call.
double mv3dgroupobject::PickRay(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction, D3DXVECTOR3* hit) {
    double distance = -1.0;
    if (renderMode_ == MODE_FILLED || renderMode_ == MODE_WIRE_FRAME) {
        distance = PickBufferTriangles(buffer_, bufferVertices_, origin, direction);
    } else if (renderMode_ == MODE_LINES) {
        distance = NearestHit(BuildEdgePickMesh(), origin, direction);
    }
    if (distance >= 0.0) {
        *hit = *origin + static_cast<float>(distance) * *direction;
    }
    return distance;
}

// Each line becomes a square tube about it: two end squares and four
// sides, each of two triangles.
std::vector<D3DXVECTOR3> mv3dgroupobject::BuildEdgePickMesh() const {
    std::vector<D3DXVECTOR3> mesh;
    if (grid3d_ == nullptr) {
        return mesh;
    }
    const D3DXVECTOR3 probe(EdgePickHalfWidth, EdgePickHalfWidth, EdgePickHalfWidth);
    D3DXVECTOR3 width;
    grid3d_->FromScene(&width, &probe);
    const float e = D3DXVec3Length(&width);
    ForEachIn<mv3dline>(lines_, [&](const mv3dline& line) {
        if (!line.IsDrawable()) {
            return;
        }
        // The tube is laid out in axis values, like the vertices, and its corners are converted to
        // scene coordinates afterwards, since the ray is given in those.
        const D3DXVECTOR3 a = Float3(*line.GetCorner(0));
        const D3DXVECTOR3 b = Float3(*line.GetCorner(1));
        const D3DXVECTOR3 d = b - a;
        D3DXVECTOR3 ends[2][4]; // A's corners, then B's
        TubeEnd(a, d, e, ends[0]);
        TubeEnd(b, d, e, ends[1]);
        for (auto& end : ends) {
            for (D3DXVECTOR3& corner : end) {
                // Copied because ToScene writes its result into the same corner that it reads
                // from.
                const D3DXVECTOR3 values = corner;
                grid3d_->ToScene(&corner, &values);
            }
        }
        const D3DXVECTOR3* A = ends[0];
        const D3DXVECTOR3* B = ends[1];
        // The two end squares take 4 triangles and the four sides 8, so each drawable line adds 36
        // corners to the mesh.
        for (const D3DXVECTOR3& p :
             {B[0], B[1], B[2], B[0], B[2], B[3], A[0], A[2], A[1], A[0], A[3], A[2]}) {
            mesh.push_back(p);
        }
        for (int k = 0; k < 4; ++k) {
            for (const D3DXVECTOR3& p :
                 {B[k], A[(k + 2) % 4], A[(k + 3) % 4], B[k], A[(k + 3) % 4], B[(k + 1) % 4]}) {
                mesh.push_back(p);
            }
        }
    });
    return mesh;
}

std::vector<mv3dvertex> mv3dgroupobject::ReadBufferVertices() const {
    return ReadVertexBuffer3d(buffer_, bufferVertices_);
}

mvstring mv3dgroupobject::NextTriangleName() const {
    return triangles_.MakeUniqueName(mvstring::LoadLanguageText(TrianglePrefixStringId));
}

mvstring mv3dgroupobject::NextLineName() const {
    return lines_.MakeUniqueName(mvstring::LoadLanguageText(LinePrefixStringId));
}

// The elements go first because they point at the vertices. The points stay linked, which lets
// BuildFromPoints start with this call and then read them.
void mv3dgroupobject::ClearElements() {
    triangles_.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    lines_.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    vertices_.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
}

// Helpers

void mv3dgroupobject::AppendTriangle(mv3dtriangle* triangle) {
    if (triangle == nullptr) {
        return;
    }
    // The name is chosen before the triangle is in the list, so it is compared only with those of
    // the other triangles.
    triangle->label = NextTriangleName();
    if (triangles_.GetInstance()->Append(triangle) < 0) {
        delete triangle;
    }
}

// Takes over the line in the same way, but gives it no label: BuildFromPoints sets that
// beforehand.
void mv3dgroupobject::AppendLine(mv3dline* line) {
    if (line != nullptr && lines_.GetInstance()->Append(line) < 0) {
        delete line;
    }
}

// Adds a vertex even if an equal one exists, unlike FindOrAddVertex, so that the position of a
// vertex in the list can be relied on. Null means that it could not be added.
mvvalidatedtriplevalues* mv3dgroupobject::AppendVertex(double x, double y, double z) {
    auto* vertex = new (std::nothrow) mvvalidatedtriplevalues(x, y, z);
    if (vertex != nullptr && vertices_.GetInstance()->Append(vertex) < 0) {
        delete vertex;
        return nullptr;
    }
    return vertex;
}

// Persistence
//
// Record, version 1:
//   word32 1 and the mv3daxisobject part (the points are its parents)
//   render mode: word32 (1 filled, 2 wire frame, 3 lines)
//   vertex count n, the list's current index: word32 each
//   n vertex references: the vertex's id (word32), followed the first time
//     the stream meets it by its mvvalidatedtriplevalues record, embedded
//   triangle count m and current index (word32 each), m triangle
//     references (id, and the mv3dtriangle record the first time)
//   line count l and current index, l line references (mv3dline records)
// The vertices come first, so the elements' corners are back-references to
// them. On a stream that is not the program's only the counts are written.
// Reading replaces the vertices and elements; a corner that names no
// vertex of the shape is left empty, making its element invalid.

namespace {

template <class T> void WriteReferences(opstream& os, const mvdoublelist& list) {
    const mvdoublelistinstance& instance = *list.GetInstance();
    os.writeWord32(static_cast<uint32_t>(instance.GetCount()));
    os.writeWord32(static_cast<uint32_t>(instance.GetStoredIndex()));
    auto* program = dynamic_cast<mvoutstream*>(&os);
    if (program == nullptr) {
        return;
    }
    for (const mvdoublelistnode* node = instance.GetHead(); node != nullptr; node = node->next) {
        const auto* object = dynamic_cast<const T*>(node->object);
        // The record follows the id only at the first meeting, and a null entry writes an id
        // without a record.
        if (program->WriteObjectId(object) == mvoutstream::FirstMeeting && object != nullptr) {
            WriteEmbeddedObject(os, *object);
        }
    }
}

// Each entry is at least its 4-byte id.
template <class T> void ReadReferences(ipstream& is, mvdoublelist& list) {
    const uint32_t count = is.readWord32();
    // The stored current index is read only to keep the place in the stream; it is not used.
    is.readWord32();
    auto* program = dynamic_cast<mvinstream*>(&is);
    // The count is checked against the stream before the loop, so a damaged count does not lead to
    // a long run of reads.
    if (program == nullptr || !is.checkCount(count, 4)) {
        return;
    }
    for (uint32_t k = 0; k < count && is.good(); ++k) {
        T* object = nullptr;
        const int result = ReadObjectEntry(
            is, *program, object, [] { return new (std::nothrow) T(streamableInit); },
            [&is](T& made) { return ReadEmbeddedObject(is, made); });
        if (result < 0) {
            return;
        }
        // An entry that gives no object is passed over without an error, so the list can end up
        // shorter than the stored count.
        if (object != nullptr && list.GetInstance()->Append(object) < 0) {
            is.setError(MV_OUT_OF_MEMORY);
        }
    }
}

void ForgetForeignCorners(const mvdoublelist& elements, const std::unordered_set<const mvobject*>& vertices) {
    ForEachIn<mv3dshapeelement>(elements, [&vertices](mv3dshapeelement& element) {
        for (int corner = 0; corner < element.GetCornerCount(); ++corner) {
            // Vertices are compared by address. A corner read from the stream can refer to an
            // object that is not in this shape's list, and the shape could not guarantee that such
            // an object lives as long as the element.
            if (vertices.count(element.GetCorner(corner)) == 0) {
                element.SetCorner(corner, nullptr);
            }
        }
    });
}

} // namespace

void mv3dgroupobject::Streamer::Write(opstream& os) const {
    const mv3dgroupobject& shape = *GetObject();
    WriteBaseObject<mv3daxisobject>(&shape, os);
    os.writeWord32(static_cast<uint32_t>(shape.renderMode_));
    WriteReferences<mvvalidatedtriplevalues>(os, shape.vertices_);
    WriteReferences<mv3dtriangle>(os, shape.triangles_);
    WriteReferences<mv3dline>(os, shape.lines_);
}

int mv3dgroupobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dgroupobject& shape = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&shape, is) != PS_OK) {
        return is.result();
    }
    // A point met only as a reference (it does not hold the shape) goes
    // with the stream, unless the shape holds it: an image's vertex points
    // are its dependants.
    for (int index = shape.GetParentCount() - 1; index >= 0; --index) {
        auto* point = static_cast<mv3daxisobject*>(shape.GetParent(index));
        if (!KeepsReadParent(is, shape, point) && shape.GetChildren().GetInstance()->IndexOf(point, 0) < 0) {
            shape.RemoveParent(point, index);
        }
    }
    // The mode is taken as it stands. With a value other than the three known modes nothing is
    // built, drawn or picked.
    shape.renderMode_ = static_cast<int32_t>(is.readWord32());
    // The present elements and vertices are removed before the lists are read, because
    // ReadReferences only appends.
    shape.ClearElements();
    ReadReferences<mvvalidatedtriplevalues>(is, shape.vertices_);
    ReadReferences<mv3dtriangle>(is, shape.triangles_);
    ReadReferences<mv3dline>(is, shape.lines_);
    // The set is built once all three lists are read, and holds exactly the vertices that the
    // shape now has; the corners of triangles and lines are then checked against it.
    std::unordered_set<const mvobject*> vertices;
    ForEachIn<mvvalidatedtriplevalues>(shape.vertices_,
                                       [&vertices](mvvalidatedtriplevalues& v) { vertices.insert(&v); });
    ForgetForeignCorners(shape.triangles_, vertices);
    ForgetForeignCorners(shape.lines_, vertices);
    return is.result();
}

REGISTER_STREAMABLE(mv3dgroupobject);
REGISTER_3D_OBJECT_TYPE(mv3dgroupobject, mv3dgroupobject::TYPE_SHAPE);
