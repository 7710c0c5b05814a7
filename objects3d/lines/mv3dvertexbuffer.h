// The vertices of the buffers that 3D points and lines build: position,
// normal and colour (28 bytes), in managed, write-only vertex buffers; the
// marker cube every 3D point and construction shows, and picking on it;
// placing a tube along a segment; the release of the device objects they
// own; and which read parents may stay.
#pragma once

#include <vector>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9.h"
#include "platform/owl/ipstream.h"
#include "scene3d/mv3daxisobject.h"

struct mv3dvertex {
    float x, y, z;
    float nx, ny, nz;
    D3DCOLOR colour;
};

constexpr DWORD Vertex3dFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE;
static_assert(sizeof(mv3dvertex) == 28, "the vertex layout of 3D object buffers");

// Releases a device object and forgets it.
template <class T> void ReleaseAndClear(T*& object) {
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

// A new buffer holding the vertices: D3D_OK, or the device's failure with
// *buffer null.
HRESULT CreateVertexBuffer3d(IDirect3DDevice9* device, const mv3dvertex* vertices, UINT count,
                             IDirect3DVertexBuffer9** buffer);

// The buffer's first `count` vertices read back (empty without a buffer
// or when the lock fails).
std::vector<mv3dvertex> ReadVertexBuffer3d(IDirect3DVertexBuffer9* buffer, UINT count);
// The marker cube: 12 triangles about the centre (scene units), two a face
// in the order z low, z high, y high, y low, x low, x high, each wound so
// that (B - A) x (C - A) is the face's outward normal, which every vertex
// of the face carries.
constexpr UINT MarkerCubeVertices = 36;
void FillMarkerCube(mv3dvertex* vertices, const D3DXVECTOR3& centre, float half, D3DCOLOR colour);

// The nearest hit of the ray on the whole triangles of the buffer's first
// `vertices` vertices (mv3daxisobject::IntersectRayTriangle); -1 for none,
// no buffer or a failed lock. The hit triangle's index goes to
// *triangle when asked (the last of equally near ones).
double PickBufferTriangles(IDirect3DVertexBuffer9* buffer, UINT vertices, const D3DXVECTOR3* origin,
                           const D3DXVECTOR3* direction, UINT* triangle = nullptr);

// The turn of the z axis onto a unit direction (row vectors): about (d.y,
// -d.x, 0) by -acos(d.z); along z itself, where that axis vanishes, none
// for +z and half a turn about x for -z.
void TurnZOnto(D3DXMATRIX* out, const D3DXVECTOR3& direction);

// The placement of a mesh built along z about the origin onto the segment
// from start to end (scene units): the turn, then the move to the middle.
// False, with out untouched, for a segment of no length.
bool PlaceAlongSegment(D3DXMATRIX* out, const D3DXVECTOR3& start, const D3DXVECTOR3& end, float* length);

// A new cylinder of the radius from scene start to scene end (its length
// that of the segment plus extra, centred on the segment's middle): D3D_OK
// with *mesh set, or the failure with *mesh null. A segment of no length
// makes nothing (D3D_OK, *mesh null).
HRESULT CreateTube3d(IDirect3DDevice9* device, float radius, const D3DXVECTOR3& start, const D3DXVECTOR3& end,
                     float extra, UINT slices, ID3DXMesh** mesh);

// Moves every vertex of the mesh by the matrix (row vectors) and computes
// its normals again.
HRESULT PlaceMesh(ID3DXMesh* mesh, const D3DXMATRIX& placement);

// After a change of an object's own values (a constant it uses, a step of
// its animation): the object is recalculated, its dependants follow (their
// device objects too with rebuildDependants), and the device objects of
// the object and its dependants are made again.
void FollowChange(mv3daxisobject& object, IDirect3DDevice9* device, bool rebuildDependants);

// The parent rule of every 3D record: an object read names a parent only if
// that parent's list of dependants names it back, so that the parent tells
// it when it goes. A parent whose record has ended is asked now: one that
// does not name the object (the parent met by a record read alone names a
// copy of it) is let go, the answer being false. A parent whose record is
// still being read is kept and asked when that record ends, its list of
// dependants read: one that does not name the object then (only a damaged
// stream has one) fails the read with PS_BAD_REFERENCE, and the object
// lets it go. Either way no object keeps a parent the stream may free.
bool KeepsReadParent(ipstream& is, mv3daxisobject& object, const mv3daxisobject* parent);
