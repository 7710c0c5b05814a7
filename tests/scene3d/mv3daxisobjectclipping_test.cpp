// Clipping to the axes box on devices without six user clip planes.
#include "scene3d/mv3daxisobject.h"

#include <gtest/gtest.h>

#include "tests/platform/d3d9/mvd3dtesting.h"

namespace {

// A quad across the box's face x = 1, drawn the way 3D objects draw.
class mvfaceobject : public mv3daxisobject {
public:
    // The clip texture comes first, and its failure is returned at once, without the base being
    // restored.
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override {
        const HRESULT result = CreateClipTexture(device);
        return result != 0 ? result : mv3daxisobject::RestoreDeviceObjects(device, flags);
    }
    // Undoes RestoreDeviceObjects: the texture is released before the base lets go of its own
    // device objects.
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override {
        ReleaseClipTexture();
        return mv3daxisobject::InvalidateDeviceObjects(device, flags);
    }
    // The quad is drawn, and EndBoxClipping called, only if BeginBoxClipping returned 0, so the
    // two stay paired. The base's Render runs either way.
    HRESULT Render(IDirect3DDevice9* device, int flags) override {
        if (BeginBoxClipping(device) == 0) {
            const D3DCOLOR red = D3DCOLOR_XRGB(255, 0, 0);
            // Two triangles from x = 0.9 to 1.1, so half of the quad lies inside the box and half
            // outside. In y and z it stays within the box, which leaves x = 1 as the only face
            // that can cut it.
            const mvtestvertex quad[6] = {
                {0.9f, -0.5f, 0.5f, 0, 0, -1, red}, {1.1f, 0.5f, 0.5f, 0, 0, -1, red},
                {1.1f, -0.5f, 0.5f, 0, 0, -1, red}, {0.9f, -0.5f, 0.5f, 0, 0, -1, red},
                {0.9f, 0.5f, 0.5f, 0, 0, -1, red},  {1.1f, 0.5f, 0.5f, 0, 0, -1, red}};
            device->SetFVF(TestVertexFvf);
            // Without lighting the vertex colour reaches the pixel unchanged, so the tests can
            // look for plain red.
            device->SetRenderState(D3DRS_LIGHTING, FALSE);
            device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
            device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, quad, sizeof(mvtestvertex));
            EndBoxClipping(device);
        }
        return mv3daxisobject::Render(device, flags);
    }
    ~mvfaceobject() override { Refresh(); }
};

} // namespace

class BoxClipping : public mvd3dtest {
protected:
    // Left empty because DrawFace creates the device itself, after the test has put its limits in
    // place.
    void SetUp() override {}

    // A close look at x = 1: a pixel is 0.0003 wide.
    void DrawFace(DWORD behaviour) {
        CreateDevice(behaviour);
        D3DXMatrixIdentity(&world);
        D3DXMatrixIdentity(&view);
        // The view is 0.03 wide and lies wholly within the quad, so a black pixel can only come
        // from clipping. The probe at 1.003 is about ten pixels beyond the face, the one at 0.99
        // about 33 pixels inside it.
        D3DXMatrixOrthoOffCenterLH(&projection, 0.98f, 1.01f, -0.015f, 0.015f, 0.0f, 1.0f);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        mvfaceobject face;
        // Needs the device, and has to come before Render, which uses the clip texture made here.
        ASSERT_EQ(face.RestoreDeviceObjects(device, 0), 0);
        ClearTo(D3DCOLOR_XRGB(0, 0, 0));
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        face.Render(device, 0);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        face.InvalidateDeviceObjects(device, 0);
    }

    bool Drawn(float x) {
        return ColoursNear(BackBufferPixel(PixelOf(x, 0, 0.5f)), D3DCOLOR_XRGB(255, 0, 0));
    }
};

TEST_F(BoxClipping, TextureMaskDropsWhatLiesOutsideTheBox) {
    mvd3d9limits limits;
    // No user clip planes, but two textures at once: the case in which the object masks with its
    // clip texture.
    limits.maxUserClipPlanes = 0;
    limits.maxSimultaneousTextures = 2;
    mvscopedd3dlimits scoped(limits);
    DrawFace(D3DCREATE_HARDWARE_VERTEXPROCESSING);
    EXPECT_TRUE(Drawn(0.99f));
    EXPECT_FALSE(Drawn(1.003f));
}

TEST_F(BoxClipping, SoftwarePlanesDropWhatLiesOutsideTheBox) {
    mvd3d9limits limits;
    limits.maxUserClipPlanes = 0;
    // One texture leaves no room for the mask, so clip planes are used with software vertex
    // processing. That can be switched on only on a device created for mixed processing. The last
    // check makes sure it is off again after drawing, or later objects would be drawn in software
    // too.
    limits.maxSimultaneousTextures = 1;
    mvscopedd3dlimits scoped(limits);
    DrawFace(D3DCREATE_MIXED_VERTEXPROCESSING);
    EXPECT_TRUE(Drawn(0.99f));
    EXPECT_FALSE(Drawn(1.003f));
    EXPECT_FALSE(device->GetSoftwareVertexProcessing());
}

// With six planes the page clips; the object draws as it is.
TEST_F(BoxClipping, DevicesWithSixPlanesLeaveItToThePage) {
    // No limits are set here. The pixel at 1.003 stays red because nothing in this test sets the
    // page's planes.
    DrawFace(D3DCREATE_HARDWARE_VERTEXPROCESSING);
    EXPECT_TRUE(Drawn(0.99f));
    EXPECT_TRUE(Drawn(1.003f));
}
