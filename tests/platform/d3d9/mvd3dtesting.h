// Shared by the Direct3D tests: a device with a depth buffer and no window,
// the 3D page's camera, a coloured vertex, and reading back pixels.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9.h"

struct mvtestvertex {
    float x, y, z;
    float nx, ny, nz;
    D3DCOLOR colour;
};
constexpr DWORD TestVertexFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE;

// Keeps the device limits of one test and puts the previous ones back.
class mvscopedd3dlimits {
public:
    explicit mvscopedd3dlimits(const mvd3d9limits& limits) : previous_(mvd3d9GetLimits()) {
        mvd3d9SetLimits(limits);
    }
    ~mvscopedd3dlimits() { mvd3d9SetLimits(previous_); }

private:
    mvd3d9limits previous_;
};

class mvd3dtest : public ::testing::Test {
protected:
    static constexpr UINT Width = 96;
    static constexpr UINT Height = 96;

    void SetUp() override { CreateDevice(D3DCREATE_HARDWARE_VERTEXPROCESSING); }
    void TearDown() override { ReleaseDevice(); }

    void CreateDevice(DWORD behaviour, HWND window = nullptr) {
        ReleaseDevice();
        direct3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(direct3d, nullptr);
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = Width;
        parameters.BackBufferHeight = Height;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        parameters.hDeviceWindow = window;
        ASSERT_EQ(direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, behaviour, &parameters,
                                         &device),
                  D3D_OK);
    }

    void ReleaseDevice() {
        if (device != nullptr) {
            device->Release();
            device = nullptr;
        }
        if (direct3d != nullptr) {
            direct3d->Release();
            direct3d = nullptr;
        }
    }

    // The 3D page's camera: the world mirrors z, the eye is at (0, 0, -4)
    // looking at the origin with +y up, a quarter-pi field of view.
    void SetPageCamera() {
        D3DXPLANE mirror(0, 0, 1, 0);
        D3DXMatrixReflect(&world, &mirror);
        const D3DXVECTOR3 eye(0, 0, -4);
        const D3DXVECTOR3 at(0, 0, 0);
        const D3DXVECTOR3 up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&projection, 0.7853982f, static_cast<float>(Width) / Height, 0.01f,
                                   10000.0f);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    }

    // The pixel where an object-space point lands.
    POINT PixelOf(float x, float y, float z) {
        D3DVIEWPORT9 viewport;
        device->GetViewport(&viewport);
        D3DXVECTOR3 in(x, y, z);
        D3DXVECTOR3 out;
        D3DXVec3Project(&out, &in, &viewport, &projection, &view, &world);
        return POINT{static_cast<LONG>(out.x + 0.5f), static_cast<LONG>(out.y + 0.5f)};
    }

    // The back buffer's pixel as 0x00RRGGBB.
    D3DCOLOR BackBufferPixel(POINT p) {
        IDirect3DSurface9* back = nullptr;
        EXPECT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        std::vector<uint8_t> pixel(4);
        const RECT one{p.x, p.y, p.x + 1, p.y + 1};
        EXPECT_EQ(device->ReadPixels(back, one, pixel.data()), D3D_OK);
        back->Release();
        return D3DCOLOR_XRGB(pixel[2], pixel[1], pixel[0]) & 0xFFFFFF;
    }

    // Draws triangles from user memory between BeginScene and EndScene.
    void DrawTriangles(const std::vector<mvtestvertex>& vertices) {
        device->SetFVF(TestVertexFvf);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(vertices.size() / 3),
                                          vertices.data(), sizeof(mvtestvertex)),
                  D3D_OK);
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }

    void ClearTo(D3DCOLOR colour) {
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, colour, 1.0f, 0), D3D_OK);
    }

    IDirect3D9* direct3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    D3DXMATRIX world, view, projection;
};

// Colours within a tolerance per channel.
inline ::testing::AssertionResult ColoursNear(D3DCOLOR actual, D3DCOLOR expected, int tolerance = 2) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > tolerance || e - a > tolerance) {
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}
