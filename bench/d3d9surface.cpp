// One frame of a lit 100 by 100 (and 200 by 200) vertex surface at 640 by
// 480: built into a vertex and an index buffer made for the frame and drawn
// through the Direct3D layer, beside the same mesh drawn with plain OpenGL
// (glDrawElements) on OSMesa, its peer, in the same loop. Each frame
// uploads the mesh, clears, draws, and reads a pixel back so that the
// drawing has finished. Counters: each side's milliseconds a frame, the
// ratio of the layer to its peer, and the layer's minor page faults a frame.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/d3d9/d3dx9.h"
#include "platform/d3d9/mvglreference.h"

namespace {

// Both sides render at this one size. It sets the layer's back buffer, the peer's surface, the
// projection's aspect ratio and the pixel read at the end of a frame, so a change here keeps the
// two drawings comparable.
constexpr UINT Width = 640;
constexpr UINT Height = 480;

// The member order is a contract with the FVF flags in Draw (XYZ, NORMAL, DIFFUSE): three floats,
// three floats, then a 32-bit colour, 28 bytes in all. The array is copied into the vertex buffer
// byte for byte and sizeof is its stride, so a member added or moved here needs the flags changed
// too.
struct mvsurfacevertex {
    float x, y, z;
    float nx, ny, nz;
    D3DCOLOR colour;
};

// Indices are 16 bits wide to match D3DFMT_INDEX16, which limits a mesh to 65536 vertices. Side
// 200 gives 40000 and fits; a side above 256 would wrap.
struct mvsurface {
    std::vector<mvsurfacevertex> vertices;
    std::vector<uint16_t> indices;
};

// z = sin(2x) cos(2y) / 2 over [-1, 1]^2, side by side vertices, with
// analytic normals.
const mvsurface& Surface(int side) {
    // Each side's mesh is built once and kept, so repeated runs of the benchmark share it. Callers
    // may hold the returned reference, because inserting into a std::map leaves its other elements
    // where they are.
    static std::map<int, mvsurface> made;
    if (made.count(side) != 0) {
        return made[side];
    }
    made[side] = [side] {
        mvsurface s;
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                // Dividing by side - 1 puts the first column at -1 and the last exactly at 1; with
                // side 100 the step is 2/99. The side must therefore be at least 2.
                const float x = -1.0f + 2.0f * static_cast<float>(column) / (side - 1);
                const float y = -1.0f + 2.0f * static_cast<float>(row) / (side - 1);
                const float z = 0.5f * std::sin(2 * x) * std::cos(2 * y);
                // The normal of z(x, y) is (-dz/dx, -dz/dy, 1). Here dz/dx = cos 2x cos 2y and
                // dz/dy = -sin 2x sin 2y, hence the plus sign in the second component. At the
                // origin it is (-1, 0, 1) before normalizing.
                D3DXVECTOR3 normal(-std::cos(2 * x) * std::cos(2 * y), std::sin(2 * x) * std::sin(2 * y),
                                   1.0f);
                D3DXVec3Normalize(&normal, &normal);
                s.vertices.push_back({x, y, z, normal.x, normal.y, normal.z, D3DCOLOR_XRGB(255, 0, 0)});
            }
        }
        // One cell for each pair of neighbouring rows and columns: side 100 gives 99 * 99 = 9801
        // cells, 19602 triangles and 58806 indices.
        for (int row = 0; row + 1 < side; ++row) {
            for (int column = 0; column + 1 < side; ++column) {
                const auto a = static_cast<uint16_t>(row * side + column);
                const auto b = static_cast<uint16_t>(a + 1);
                const auto c = static_cast<uint16_t>(a + side);
                const auto d = static_cast<uint16_t>(c + 1);
                // Two triangles share the diagonal b-c and wind the same way. The first cell at
                // side 100 gives 0, 1, 100 and 1, 101, 100.
                for (uint16_t index : {a, b, c, b, d, c}) {
                    s.indices.push_back(index);
                }
            }
        }
        return s;
    }();
    return made[side];
}

// The transforms and light direction that both sides draw with. The world matrix mirrors z, so the
// eye at z = -4 looks at the face whose normals pointed to +z.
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
        // The vertical field of view is a quarter of pi. The cast keeps the aspect ratio at
        // 640/480 = 1.33, where integer division would give 1.
        D3DXMatrixPerspectiveFovLH(&projection, 0.7853982f, static_cast<float>(Width) / Height, 0.01f,
                                   10000.0f);
    }
};

// The device and its state for the frames through the layer.
class mvlayerframe {
public:
    // Only a reference to the surface is kept, so the mesh must outlive this object. If the device
    // can't be made, the constructor returns early and back_ stays null, which IsValid reports.
    mvlayerframe(const mvsurface& surface, const mvcamera& camera) : surface_(surface) {
        direct3d_ = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = Width;
        parameters.BackBufferHeight = Height;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        if (direct3d_ == nullptr ||
            FAILED(direct3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                           D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device_))) {
            return;
        }
        device_->SetTransform(D3DTS_WORLD, &camera.world);
        device_->SetTransform(D3DTS_VIEW, &camera.view);
        device_->SetTransform(D3DTS_PROJECTION, &camera.projection);
        // The mirroring world matrix reverses the triangles' winding, so culling is switched off
        // rather than tied to one orientation.
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        D3DLIGHT9 light;
        light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
        light.Direction = camera.light;
        device_->SetLight(0, &light);
        device_->LightEnable(0, TRUE);
        D3DMATERIAL9 material;
        device_->SetMaterial(&material);
        // Ambient reflectance comes from each vertex's diffuse colour instead of the material.
        device_->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1);
        device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back_);
    }
    ~mvlayerframe() {
        // Any of the three may be null after a failed constructor. They are released in the
        // reverse order of their creation.
        if (back_ != nullptr) {
            back_->Release();
        }
        if (device_ != nullptr) {
            device_->Release();
        }
        if (direct3d_ != nullptr) {
            direct3d_->Release();
        }
    }
    // A copy would release the same interfaces a second time.
    mvlayerframe(const mvlayerframe&) = delete;
    mvlayerframe& operator=(const mvlayerframe&) = delete;

    // The back buffer is fetched last, so having it implies that the device exists. Draw uses the
    // device without a check and needs this to be true.
    bool IsValid() const { return back_ != nullptr; }

    // A frame as a scene draws one: buffers made, filled, drawn and released.
    uint32_t Draw() {
        const UINT vertexBytes = static_cast<UINT>(surface_.vertices.size() * sizeof(mvsurfacevertex));
        const UINT indexBytes = static_cast<UINT>(surface_.indices.size() * sizeof(uint16_t));
        IDirect3DVertexBuffer9* vertices = nullptr;
        IDirect3DIndexBuffer9* indices = nullptr;
        device_->CreateVertexBuffer(vertexBytes, D3DUSAGE_WRITEONLY,
                                    D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE, D3DPOOL_MANAGED, &vertices,
                                    nullptr);
        device_->CreateIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices,
                                   nullptr);
        void* data = nullptr;
        // Offset 0 and size 0 lock the whole buffer.
        vertices->Lock(0, 0, &data, 0);
        std::memcpy(data, surface_.vertices.data(), vertexBytes);
        vertices->Unlock();
        indices->Lock(0, 0, &data, 0);
        std::memcpy(data, surface_.indices.data(), indexBytes);
        indices->Unlock();
        device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0);
        device_->BeginScene();
        device_->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE);
        device_->SetStreamSource(0, vertices, 0, sizeof(mvsurfacevertex));
        device_->SetIndices(indices);
        // The last argument counts triangles, not indices: 58806 / 3 = 19602 at side 100.
        device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, static_cast<UINT>(surface_.vertices.size()),
                                      0, static_cast<UINT>(surface_.indices.size() / 3));
        device_->EndScene();
        uint32_t pixel = 0;
        // Right and bottom are exclusive, so this is the single pixel at (320, 240), and the read
        // writes into one uint32_t.
        const RECT centre{Width / 2, Height / 2, Width / 2 + 1, Height / 2 + 1};
        device_->ReadPixels(back_, centre, reinterpret_cast<uint8_t*>(&pixel));
        // The device holds a reference to bound buffers. Unbinding them first lets the releases
        // below give up the last ones, so no buffer lives on into the next frame.
        device_->SetStreamSource(0, nullptr, 0, 0);
        device_->SetIndices(nullptr);
        vertices->Release();
        indices->Release();
        return pixel;
    }

private:
    const mvsurface& surface_;
    IDirect3D9* direct3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
    IDirect3DSurface9* back_ = nullptr;
};

// A running total for the whole process, so only the difference between two calls is meaningful.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A frame through the layer and the same frame in plain OpenGL, in turn.
void BM_FrameBesidePlainOpenGL(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    const mvsurface& surface = Surface(static_cast<int>(state.range(0)));
    const mvcamera camera;
    mvlayerframe layer(surface, camera);
    mvglreference peer(Width, Height);
    if (!layer.IsValid() || !peer.IsValid()) {
        state.SkipWithError("no Direct3D device or no OpenGL context");
        return;
    }
    // Direct3D's clip range is 0 to w, GL's -w to w: the peer's projection
    // maps the same depths into GL's range.
    D3DXMATRIX depth(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, -1, 1);
    // Vectors are rows here, so the depth step is multiplied on the right. It gives z' = 2z - w
    // and leaves w alone: z = 0 becomes -w and z = w stays w.
    const D3DXMATRIX projection = camera.projection * depth;
    const D3DXMATRIX worldView = camera.world * camera.view;
    const auto peerFrame = [&] {
        // The light is passed as a pointer to its x, with y and z following it in memory.
        return peer.DrawFrame(surface.vertices.data(), surface.vertices.size(), surface.indices.data(),
                              surface.indices.size(), &worldView.m[0][0], &projection.m[0][0],
                              &camera.light.x);
    };
    // The first frames make what later frames keep.
    layer.Draw();
    peerFrame();
    clock::duration layerTime{};
    clock::duration peerTime{};
    long layerFaults = 0;
    for (auto _ : state) {
        // Read before the clock starts, so that the call is not counted in the layer's time.
        const long faultsBefore = MinorFaults();
        const clock::time_point start = clock::now();
        benchmark::DoNotOptimize(layer.Draw());
        // One reading ends the layer's time and begins the peer's.
        const clock::time_point between = clock::now();
        layerFaults += MinorFaults() - faultsBefore;
        benchmark::DoNotOptimize(peerFrame());
        peerTime += clock::now() - between;
        layerTime += between - start;
    }
    // Sums over the loop are divided by the iterations to give values per frame. The benchmark's
    // own time covers both sides together, which is why each is reported as a counter.
    const double frames = static_cast<double>(state.iterations());
    const double layerMilliseconds = std::chrono::duration<double, std::milli>(layerTime).count() / frames;
    const double peerMilliseconds = std::chrono::duration<double, std::milli>(peerTime).count() / frames;
    state.counters["layer_ms"] = layerMilliseconds;
    state.counters["opengl_ms"] = peerMilliseconds;
    // Above 1 the layer is slower than plain OpenGL: 3 ms against 2 ms gives 1.5.
    state.counters["ratio_to_opengl"] = layerMilliseconds / peerMilliseconds;
    state.counters["layer_faults_per_frame"] = static_cast<double>(layerFaults) / frames;
}

} // namespace

BENCHMARK(BM_FrameBesidePlainOpenGL)
    ->ArgName("side")
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

BENCHMARK_MAIN();
