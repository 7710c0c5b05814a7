// Shared by the tests that draw 3D objects on the headless device: the
// page's camera, a white ambient light that shows the vertices' own
// colours, and one object drawn on a black background.
#pragma once

#include <gtest/gtest.h>

#include "platform/win/locale.h"
#include "scene3d/mv3daxisobject.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/platform/d3d9/mvd3dtesting.h"

// A point given in axes values, in scene co-ordinates.
inline D3DXVECTOR3 ScenePoint(const mvdirectx3dgrid& grid, double x, double y, double z) {
    return D3DXVECTOR3(static_cast<float>(grid.ToSceneX(x)), static_cast<float>(grid.ToSceneY(y)),
                       static_cast<float>(grid.ToSceneZ(z)));
}

template <class Page = mv3dtestconstructions> class mv3dobjectdevicetest : public mvd3dtest {
protected:
    void SetUp() override {
        mvd3dtest::SetUp();
        SetPageCamera();
        device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_XRGB(255, 255, 255));
        // Lit triangles show their vertices' colour without lights.
        device->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);
    }
    void Draw(mv3daxisobject& object) {
        ASSERT_EQ(object.RestoreDeviceObjects(device, 0), 0);
        ClearTo(D3DCOLOR_XRGB(0, 0, 0));
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        object.Render(device, 0);
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }

    const mvscopedlocale english_{0x0409};
    Page page;
};
