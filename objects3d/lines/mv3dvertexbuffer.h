// The vertices of the buffers that 3D points and lines build: position,
// normal and colour (28 bytes), in managed, write-only vertex buffers; the
// release of the device objects they own; and which read parents may stay.
#pragma once

#include "platform/d3d9/d3d9.h"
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

// Whether an object read with this parent may keep it: the parent lists the
// object among its dependants (so it will tell the object when it goes), or
// its own record is still being read and its list of dependants follows.
// A parent met only as a reference (a copy's, or a damaged record's) goes
// with the stream that made it.
inline bool KeepsReadParent(ipstream& is, const mv3daxisobject& object, const mv3daxisobject* parent) {
    return parent == nullptr || is.isBeingRead(parent) ||
           parent->GetChildren().GetInstance()->IndexOf(&object, 0) >= 0;
}
