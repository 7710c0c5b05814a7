#include "objects3d/lines/mv3dvertexbuffer.h"

#include <cstring>

HRESULT CreateVertexBuffer3d(IDirect3DDevice9* device, const mv3dvertex* vertices, UINT count,
                             IDirect3DVertexBuffer9** buffer) {
    *buffer = nullptr;
    const UINT size = count * static_cast<UINT>(sizeof(mv3dvertex));
    IDirect3DVertexBuffer9* created = nullptr;
    HRESULT result = device->CreateVertexBuffer(size, D3DUSAGE_WRITEONLY, Vertex3dFormat, D3DPOOL_MANAGED,
                                                &created, nullptr);
    if (result < 0) {
        return result;
    }
    void* data = nullptr;
    result = created->Lock(0, 0, &data, 0);
    if (result < 0) {
        created->Release();
        return result;
    }
    std::memcpy(data, vertices, size);
    created->Unlock();
    *buffer = created;
    return D3D_OK;
}
