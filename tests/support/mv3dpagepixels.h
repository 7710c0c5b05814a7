// Where an axes value of a 3D page lands in the page window, under the
// camera and viewport its device holds.
#pragma once


#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "platform/d3d9/d3dx9math.h"
#include "platform/win/windef.h"

inline POINT PixelOf3d(TMVantaMDIDirectX3dGraphChild& page, const D3DXVECTOR3& value) {
    mvdirectx3dgraphaxis& scene = page.GetScene();
    D3DXVECTOR3 inScene;
    scene.grid.ToScene(&inScene, &value);
    D3DVIEWPORT9 viewport;
    D3DXMATRIX projection, view;
    IDirect3DDevice9* device = page.GetDevice();
    device->GetViewport(&viewport);
    device->GetTransform(D3DTS_PROJECTION, &projection);
    device->GetTransform(D3DTS_VIEW, &view);
    const D3DXMATRIX world = scene.WorldMatrix();
    D3DXVECTOR3 out;
    D3DXVec3Project(&out, &inScene, &viewport, &projection, &view, &world);
    return POINT{static_cast<LONG>(out.x + 0.5f), static_cast<LONG>(out.y + 0.5f)};
}
