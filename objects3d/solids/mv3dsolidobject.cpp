/*
 * Does the buffer and clip texture work of a solid first and passes the device call on to
 * mv3daxisobject only when that work returned 0. Picking runs the other way round: the base
 * answers first and the buffer is the fallback.
 */
#include "objects3d/solids/mv3dsolidobject.h"

// Overridden operations

HRESULT mv3dsolidobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    if (!mesh_.IsBuilt() && device != nullptr) {
        const HRESULT built = BuildMesh(device);
        if (built < 0) {
            return built;
        }
    }
    const HRESULT result = CreateClipTexture(device);
    return result != 0 ? result : mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dsolidobject::Render(IDirect3DDevice9* device, int flags) {
    const HRESULT result =
        mesh_.Render(*this, device, selected_ != 0 ? drawOptions_.fifthColour : drawOptions_.fillColour1);
    return result != 0 ? result : mv3daxisobject::Render(device, flags);
}

HRESULT mv3dsolidobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    mesh_.Release();
    const HRESULT result = ReleaseClipTexture();
    return result != 0 ? result : mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

double mv3dsolidobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    // A negative distance means no hit, so a base hit at exactly 0 still keeps the buffer from
    // being tried.
    const double distance = mv3daxisobject::PickDistance(origin, direction);
    return distance >= 0 ? distance : mesh_.Pick(origin, direction);
}
