// mv3dsolidobject: the base of the solids drawn from one buffer of their
// own (the cone, the parallelepiped): the buffer is built when the device
// objects are restored and it is missing, released when they are
// invalidated, drawn lit in the fill colour's ambient light (the fifth
// colour while selected) and picked when the base picks nothing. The base
// is no class of the page files: each solid writes its mv3daxisobject part.
#pragma once

#include "objects3d/solids/mv3dsolidbuffer.h"
#include "scene3d/mv3daxisobject.h"

class mv3dsolidobject : public mv3daxisobject {
public:
    mv3dsolidobject() = default;
    explicit mv3dsolidobject(StreamableInit) : mv3daxisobject(streamableInit) {}

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;

    // New operations
    // Fills the buffer from the parents: 0, or the device's failure.
    virtual HRESULT BuildMesh(IDirect3DDevice9* device) = 0;
    const mv3dsolidbuffer& GetMesh() const { return mesh_; }

protected:
    mv3dsolidbuffer mesh_;
};
