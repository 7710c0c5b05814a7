// One frame of a lit 100 by 100 vertex surface at 640 by 480: built into a
// vertex and an index buffer and drawn through the Direct3D layer, beside
// the same mesh drawn with plain OpenGL (glDrawElements) on OSMesa, its
// peer. Each frame uploads the mesh, clears, draws, and reads a pixel back
// so that the drawing has finished.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/d3d9/d3dx9.h"
#include "platform/d3d9/mvglreference.h"

namespace {

constexpr UINT Width = 640;
constexpr UINT Height = 480;
constexpr int Side = 100;

struct mvsurfacevertex {
    float x, y, z;
    float nx, ny, nz;
    D3DCOLOR colour;
};

struct mvsurface {
    std::vector<mvsurfacevertex> vertices;
    std::vector<uint16_t> indices;
};

// z = sin(2x) cos(2y) / 2 over [-1, 1]^2, with analytic normals.
const mvsurface& Surface() {
    static const mvsurface surface = [] {
        mvsurface s;
        for (int row = 0; row < Side; ++row) {
            for (int column = 0; column < Side; ++column) {
                const float x = -1.0f + 2.0f * static_cast<float>(column) / (Side - 1);
                const float y = -1.0f + 2.0f * static_cast<float>(row) / (Side - 1);
                const float z = 0.5f * std::sin(2 * x) * std::cos(2 * y);
                D3DXVECTOR3 normal(-std::cos(2 * x) * std::cos(2 * y), std::sin(2 * x) * std::sin(2 * y),
                                   1.0f);
                D3DXVec3Normalize(&normal, &normal);
                s.vertices.push_back({x, y, z, normal.x, normal.y, normal.z, D3DCOLOR_XRGB(255, 0, 0)});
            }
        }
        for (int row = 0; row + 1 < Side; ++row) {
            for (int column = 0; column + 1 < Side; ++column) {
                const auto a = static_cast<uint16_t>(row * Side + column);
                const auto b = static_cast<uint16_t>(a + 1);
                const auto c = static_cast<uint16_t>(a + Side);
                const auto d = static_cast<uint16_t>(c + 1);
                for (uint16_t index : {a, b, c, b, d, c}) {
                    s.indices.push_back(index);
                }
            }
        }
        return s;
    }();
    return surface;
}

struct mvcamera {
    D3DXMATRIX world, view, projection;
    D3DXVECTOR3 light{0.3f, -0.5f, 0.8f};
    mvcamera() {
        const D3DXPLANE mirror(0, 0, 1, 0);
        D3DXMatrixReflect(&world, &mirror);
        const D3DXVECTOR3 eye(0, 0, -4);
        const D3DXVECTOR3 at(0, 0, 0);
        const D3DXVECTOR3 up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&projection, 0.7853982f, static_cast<float>(Width) / Height, 0.01f,
                                   10000.0f);
    }
};

void ThroughTheLayer(benchmark::State& state) {
    IDirect3D9* direct3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = Width;
    parameters.BackBufferHeight = Height;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    IDirect3DDevice9* device = nullptr;
    if (direct3d == nullptr ||
        FAILED(direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                      D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device))) {
        state.SkipWithError("no Direct3D device");
        return;
    }
    const mvsurface& surface = Surface();
    const mvcamera camera;
    device->SetTransform(D3DTS_WORLD, &camera.world);
    device->SetTransform(D3DTS_VIEW, &camera.view);
    device->SetTransform(D3DTS_PROJECTION, &camera.projection);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    D3DLIGHT9 light;
    light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    light.Direction = camera.light;
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    D3DMATERIAL9 material;
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);
    const UINT vertexBytes = static_cast<UINT>(surface.vertices.size() * sizeof(mvsurfacevertex));
    const UINT indexBytes = static_cast<UINT>(surface.indices.size() * sizeof(uint16_t));
    IDirect3DSurface9* back = nullptr;
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    uint32_t pixel = 0;
    const RECT centre{Width / 2, Height / 2, Width / 2 + 1, Height / 2 + 1};
    for (auto _ : state) {
        IDirect3DVertexBuffer9* vertices = nullptr;
        IDirect3DIndexBuffer9* indices = nullptr;
        device->CreateVertexBuffer(vertexBytes, D3DUSAGE_WRITEONLY,
                                   D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE, D3DPOOL_MANAGED, &vertices,
                                   nullptr);
        device->CreateIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices,
                                  nullptr);
        void* data = nullptr;
        vertices->Lock(0, 0, &data, 0);
        std::memcpy(data, surface.vertices.data(), vertexBytes);
        vertices->Unlock();
        indices->Lock(0, 0, &data, 0);
        std::memcpy(data, surface.indices.data(), indexBytes);
        indices->Unlock();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0);
        device->BeginScene();
        device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE);
        device->SetStreamSource(0, vertices, 0, sizeof(mvsurfacevertex));
        device->SetIndices(indices);
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, Side * Side, 0,
                                     static_cast<UINT>(surface.indices.size() / 3));
        device->EndScene();
        device->ReadPixels(back, centre, reinterpret_cast<uint8_t*>(&pixel));
        benchmark::DoNotOptimize(pixel);
        device->SetStreamSource(0, nullptr, 0, 0);
        device->SetIndices(nullptr);
        vertices->Release();
        indices->Release();
    }
    back->Release();
    device->Release();
    direct3d->Release();
}

void PlainOpenGL(benchmark::State& state) {
    mvglreference peer(Width, Height);
    if (!peer.IsValid()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const mvsurface& surface = Surface();
    const mvcamera camera;
    // Direct3D's clip range is 0 to w, GL's -w to w: the peer's projection
    // maps the same depths into GL's range.
    D3DXMATRIX depth(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, -1, 1);
    const D3DXMATRIX projection = camera.projection * depth;
    const D3DXMATRIX worldView = camera.world * camera.view;
    for (auto _ : state) {
        benchmark::DoNotOptimize(peer.DrawFrame(surface.vertices.data(), surface.vertices.size(),
                                                surface.indices.data(), surface.indices.size(),
                                                &worldView.m[0][0], &projection.m[0][0], &camera.light.x));
    }
}

} // namespace

BENCHMARK(ThroughTheLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(PlainOpenGL)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
