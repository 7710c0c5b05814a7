// Direct3D 9 over OpenGL on Mesa: the objects and calls of the 3D page.
//
// Direct3DCreate9 gives the one adapter, a software rasteriser (Mesa's
// llvmpipe through OSMesa; no display or GPU is needed). Its devices draw
// with OpenGL's fixed function pipeline into frame buffer objects of their
// own context and keep Direct3D's conventions: row vectors, a left-handed
// space, depth from 0 to 1, y down in viewports and surfaces, Direct3D's
// pixel centres and winding (GL's clip control, upper-left origin), world-
// space lights and clip planes, texture coordinates with v down. Present
// copies the back buffer into the window's surface (headless and live alike).
//
// Done: capabilities (lowered by mvd3d9limits for tests), present
// parameters and Reset, viewports, Clear, scenes, Present, vertex and index
// buffers (FVF: position, normal, diffuse colour, up to two texture
// coordinate sets; 16- and 32-bit indices; Lock works on a CPU copy, which
// also serves picking), drawing from buffers and from user memory, render
// states, transforms, lights, materials, user clip planes, textures and
// render targets, texture-stage and sampler states, depth surfaces,
// surfaces with LockRect, GetDC, read-back and StretchRect.
// Not done: shaders, fog, stencil operations, multisampling (offered as not
// available unless mvd3d9limits offers quality levels, and never drawn), full-screen modes, point sprites,
// cube and volume textures; a light's Range is not applied.
//
// Objects are reference counted as on the platform; a resource made by a
// device lives on after its device has gone, without its GL objects.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/d3d9/d3d9types.h"

class IDirect3DDevice9;
class IDirect3DSurface9;
struct mvglcontext;

// Reference counting of every Direct3D object.
class mvd3dunknown {
public:
    virtual ULONG AddRef();
    virtual ULONG Release();

protected:
    mvd3dunknown() = default;
    virtual ~mvd3dunknown() = default;
    mvd3dunknown(const mvd3dunknown&) = delete;
    mvd3dunknown& operator=(const mvd3dunknown&) = delete;

private:
    ULONG references_ = 1;
};

// An object that a device made. It keeps a plain pointer to its device; the
// device tells it when it goes (Orphan), after which the object keeps its
// CPU data but no GL object.
// The CPU copy of a vertex or index buffer. Its bytes are not cleared when
// it is made: a new Direct3D buffer's contents are undefined, and its
// owner fills it before drawing.
template <class T> struct mvuninitialisedallocator : std::allocator<T> {
    template <class U> struct rebind { using other = mvuninitialisedallocator<U>; };
    mvuninitialisedallocator() = default;
    template <class U> mvuninitialisedallocator(const mvuninitialisedallocator<U>&) noexcept {}
    template <class U> void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
    template <class U, class... Args> void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};
using mvbufferdata = std::vector<uint8_t, mvuninitialisedallocator<uint8_t>>;

// A GL buffer of a vertex or index buffer and the bytes its storage holds
// (at least the data uploaded last; a buffer reused is never shrunk).
struct mvglbuffer {
    uint32_t name = 0;
    size_t capacity = 0;
};
enum class mvglbufferkind { Vertices, Indices };

class IDirect3DResource9 : public mvd3dunknown {
public:
    HRESULT GetDevice(IDirect3DDevice9** device);
    IDirect3DDevice9* Device() const { return device_; }
    virtual void Orphan();

protected:
    explicit IDirect3DResource9(IDirect3DDevice9* device);
    ~IDirect3DResource9() override;

    IDirect3DDevice9* device_;
};

class IDirect3DVertexBuffer9 : public IDirect3DResource9 {
public:
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) const;

    // The CPU copy that Lock hands out (picking and the tests read it).
    const mvbufferdata& Data() const { return data_; }
    // The GL buffer, uploaded when the data changed since (0 when orphaned).
    uint32_t Upload();
    void Orphan() override;

private:
    friend class IDirect3DDevice9;
    IDirect3DVertexBuffer9(IDirect3DDevice9* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);
    ~IDirect3DVertexBuffer9() override;

    mvbufferdata data_;
    D3DVERTEXBUFFER_DESC desc_;
    mvglbuffer buffer_;
    bool changed_ = true;
    int locks_ = 0;
};

class IDirect3DIndexBuffer9 : public IDirect3DResource9 {
public:
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) const;

    const mvbufferdata& Data() const { return data_; }
    uint32_t Upload();
    void Orphan() override;
    UINT IndexSize() const { return desc_.Format == D3DFMT_INDEX32 ? 4 : 2; }

private:
    friend class IDirect3DDevice9;
    IDirect3DIndexBuffer9(IDirect3DDevice9* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    ~IDirect3DIndexBuffer9() override;

    mvbufferdata data_;
    D3DINDEXBUFFER_DESC desc_;
    mvglbuffer buffer_;
    bool changed_ = true;
    int locks_ = 0;
};

class IDirect3DBaseTexture9 : public IDirect3DResource9 {
protected:
    using IDirect3DResource9::IDirect3DResource9;
};

// A 2D texture with its mip levels. Levels of a texture that is not a
// render target keep a CPU copy that LockRect hands out; UnlockRect sends
// it to the GL texture.
class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    DWORD GetLevelCount() const { return static_cast<DWORD>(levels_.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc);
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface);
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect(UINT level);

    uint32_t Name() const { return texture_; }
    void Orphan() override;

private:
    friend class IDirect3DDevice9;
    IDirect3DTexture9(IDirect3DDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
                      D3DFORMAT format, D3DPOOL pool);
    ~IDirect3DTexture9() override;

    uint32_t texture_ = 0;
    std::vector<IDirect3DSurface9*> levels_; // owned; their counts forward to this texture
};

// A surface: a level of a texture (render target or not), a back buffer,
// a depth surface, or a plain surface in system memory.
class IDirect3DSurface9 : public IDirect3DResource9 {
public:
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetDesc(D3DSURFACE_DESC* desc) const;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect();
    // A device context that draws into the surface (A8R8G8B8 and X8R8G8B8
    // only); what was drawn reaches the surface at ReleaseDC.
    HRESULT GetDC(HDC* dc);
    HRESULT ReleaseDC(HDC dc);

    const D3DSURFACE_DESC& Desc() const { return desc_; }
    bool IsDepth() const { return (desc_.Usage & D3DUSAGE_DEPTHSTENCIL) != 0; }
    // The GL texture (colour) or render buffer (depth), and the level.
    uint32_t Name() const { return name_; }
    uint32_t Level() const { return level_; }
    // The pixels, top row first, 4 bytes a pixel (B, G, R, A); a GPU
    // surface is read back first.
    std::vector<uint8_t>& Pixels();
    // Sends the CPU pixels to the GL texture level.
    void UploadPixels();
    void Orphan() override;

private:
    friend class IDirect3DDevice9;
    friend class IDirect3DTexture9;
    IDirect3DSurface9(IDirect3DDevice9* device, const D3DSURFACE_DESC& desc, IDirect3DTexture9* container,
                      uint32_t name, uint32_t level, bool ownsName);
    ~IDirect3DSurface9() override;
    // Deletes the GL object the surface owns (not a texture's level).
    void DeleteOwnName();

    D3DSURFACE_DESC desc_;
    IDirect3DTexture9* container_;
    uint32_t name_;
    uint32_t level_;
    bool ownsName_;
    bool gpu_;
    std::vector<uint8_t> pixels_;
    HDC dc_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    int locks_ = 0;
};

// The fixed-function state of a device: what the Set calls stored, and
// which parts GL has not seen yet.
struct mvd3d9state {
    enum : uint32_t {
        DIRTY_MATRICES = 0x1,
        DIRTY_LIGHTS = 0x2,
        DIRTY_MATERIAL = 0x4,
        DIRTY_CLIP_PLANES = 0x8,
        DIRTY_RENDER_STATES = 0x10,
        DIRTY_STAGES = 0x20,
        DIRTY_VIEWPORT = 0x40,
        DIRTY_TARGETS = 0x80,
        DIRTY_ALL = 0xFF,
    };
    static constexpr int MaxLights = 8;
    static constexpr int MaxClipPlanes = 8;
    static constexpr int MaxStages = 8;

    DWORD renderStates[D3DRS_COUNT] = {};
    D3DMATRIX world, view, projection, texture[MaxStages];
    std::vector<D3DLIGHT9> lights;  // by index
    std::vector<bool> lightSet;     // SetLight was called for the index
    std::vector<bool> lightEnabled; // LightEnable
    D3DMATERIAL9 material;
    float clipPlanes[MaxClipPlanes][4] = {};
    D3DVIEWPORT9 viewport;
    IDirect3DBaseTexture9* textures[MaxStages] = {};
    DWORD stageStates[MaxStages][D3DTSS_COUNT] = {};
    DWORD samplerStates[MaxStages][D3DSAMP_COUNT] = {};
    DWORD fvf = 0;
    IDirect3DVertexBuffer9* stream = nullptr;
    UINT streamOffset = 0;
    UINT streamStride = 0;
    IDirect3DIndexBuffer9* indices = nullptr;
    BOOL softwareVertexProcessing = FALSE;
    uint32_t dirty = DIRTY_ALL;
};

class IDirect3DDevice9 : public mvd3dunknown {
public:
    HRESULT TestCooperativeLevel();
    HRESULT GetDeviceCaps(D3DCAPS9* caps) const;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters);
    HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirtyRegion);
    HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface);

    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, void* sharedHandle);
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, void* sharedHandle);
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, void* sharedHandle);
    HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                               DWORD quality, BOOL lockable, IDirect3DSurface9** surface, void* sharedHandle);
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                      D3DMULTISAMPLE_TYPE multiSample, DWORD quality, BOOL discard,
                                      IDirect3DSurface9** surface, void* sharedHandle);
    HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void* sharedHandle);
    // Copies a render target into a surface in system memory of its size.
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination);
    HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                        const RECT* destinationRect, D3DTEXTUREFILTERTYPE filter);

    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface);
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface);
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface);
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface);

    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil);

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix);
    HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
    HRESULT SetViewport(const D3DVIEWPORT9* viewport);
    HRESULT GetViewport(D3DVIEWPORT9* viewport);
    HRESULT SetMaterial(const D3DMATERIAL9* material);
    HRESULT GetMaterial(D3DMATERIAL9* material);
    HRESULT SetLight(DWORD index, const D3DLIGHT9* light);
    HRESULT GetLight(DWORD index, D3DLIGHT9* light);
    HRESULT LightEnable(DWORD index, BOOL enable);
    HRESULT GetLightEnable(DWORD index, BOOL* enable);
    // A plane (a, b, c, d) keeping the points with ax + by + cz + d >= 0, in
    // world space.
    HRESULT SetClipPlane(DWORD index, const float* plane);
    HRESULT GetClipPlane(DWORD index, float* plane);
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture);
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture);
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value);
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value);
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value);
    HRESULT SetSoftwareVertexProcessing(BOOL software);
    BOOL GetSoftwareVertexProcessing();

    HRESULT SetFVF(DWORD fvf);
    HRESULT GetFVF(DWORD* fvf);
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride);
    HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride);
    HRESULT SetIndices(IDirect3DIndexBuffer9* indices);
    HRESULT GetIndices(IDirect3DIndexBuffer9** indices);
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                                 UINT startIndex, UINT primitiveCount);
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride);
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount,
                                   UINT primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                   const void* vertices, UINT stride);

    // Makes this device's GL context the current one (every call that
    // touches GL does it first).
    void MakeCurrent();
    // Reads a rectangle of a colour surface of this device: top row first,
    // 4 bytes a pixel (B, G, R, A).
    HRESULT ReadPixels(IDirect3DSurface9* surface, const RECT& area, uint8_t* out);
    // Resources register themselves so that the device can orphan them.
    void AddResource(IDirect3DResource9* resource) { resources_.insert(resource); }
    void RemoveResource(IDirect3DResource9* resource) { resources_.erase(resource); }
    // The CPU copies and the GL buffers of buffers that went are kept (the
    // largest few) for the next buffers made: a mesh rebuilt, or a scene
    // that makes its buffers each frame, then refills memory that is mapped
    // already instead of making it and handing it back to the system.
    mvbufferdata TakeBufferStorage(UINT length);
    void KeepBufferStorage(mvbufferdata& data);
    // A spare GL buffer of the kind, the smallest that holds length bytes
    // or else the largest; none (name 0) when there is no spare.
    mvglbuffer TakeGlBuffer(mvglbufferkind kind, size_t length);
    // Keeps the buffer as a spare or deletes it; the buffer is emptied.
    void KeepGlBuffer(mvglbufferkind kind, mvglbuffer& buffer);

private:
    friend class IDirect3D9;
    IDirect3DDevice9(const D3DCAPS9& caps, DWORD behaviour, const D3DPRESENT_PARAMETERS& parameters);
    ~IDirect3DDevice9() override;
    HRESULT CreateSwapSurfaces();
    void ReleaseSwapSurfaces();
    void ResetState();
    void ReleaseBindings();
    // Brings GL up to date with the state before a draw; false when nothing
    // can be drawn (no render target).
    bool ApplyState();
    void ApplyTargets();
    void ApplyViewport();
    void ApplyMatrices();
    void ApplyLights();
    void ApplyMaterial();
    void ApplyClipPlanes();
    void ApplyRenderStates();
    void ApplyStages();
    void SetVertexPointers(const uint8_t* base, DWORD fvf, UINT stride);
    UINT MaxClipPlanes() const;

    D3DCAPS9 caps_;
    DWORD behaviour_;
    D3DPRESENT_PARAMETERS parameters_;
    std::unique_ptr<mvglcontext> context_;
    mvd3d9state state_;
    IDirect3DSurface9* backBuffer_ = nullptr;
    IDirect3DSurface9* autoDepth_ = nullptr;
    IDirect3DSurface9* renderTarget_ = nullptr;
    IDirect3DSurface9* depthStencil_ = nullptr;
    uint32_t framebuffer_ = 0;
    // Read-back and copies attach surfaces here, made once: a new
    // framebuffer for each read costs more than the read.
    uint32_t copyFramebuffers_[2] = {};
    bool inScene_ = false;
    std::set<IDirect3DResource9*> resources_;
    // A vertex and an index buffer for each of a few objects of a scene.
    static constexpr size_t SpareBuffers = 8;
    std::vector<mvbufferdata> spareBufferStorage_;
    std::vector<mvglbuffer> spareGlBuffers_[2];
};

// Lowers what new devices report and allow, as a weaker device would
// (negative: the rasteriser's own figure). Tests use it.
struct mvd3d9limits {
    int maxUserClipPlanes = -1;
    int maxSimultaneousTextures = -1;
    int maxActiveLights = -1;
    // A draw of more primitives than MaxPrimitiveCount fails, as on a
    // device that validates it; MaxVertexIndex is reported only.
    int64_t maxPrimitiveCount = -1;
    int64_t maxVertexIndex = -1;
    // A vertex or index buffer of more bytes fails with
    // D3DERR_OUTOFVIDEOMEMORY, as on a device short of memory.
    int64_t maxBufferBytes = -1;
    bool hardwareTransformAndLighting = true;
    // No device type is offered (CheckDeviceType answers
    // D3DERR_NOTAVAILABLE), as on a machine without a usable device.
    bool deviceTypesOffered = true;
    // Quality levels of non-maskable multisampling that the adapter reports
    // and devices accept, as a multisampling adapter would (0: none). The
    // rasteriser still draws without multisampling.
    DWORD multisampleQualityLevels = 0;
};
void mvd3d9SetLimits(const mvd3d9limits& limits);
mvd3d9limits mvd3d9GetLimits();
// No multisampling, or a non-maskable quality level that the limits offer.
bool mvd3d9IsOfferedMultisampling(const D3DPRESENT_PARAMETERS& parameters);

class IDirect3D9 : public mvd3dunknown {
public:
    UINT GetAdapterCount() const { return 1; }
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) const;
    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                            D3DFORMAT backBufferFormat, BOOL windowed) const;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT format) const;
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthFormat) const;
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multiSample, DWORD* qualityLevels) const;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) const;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device);

private:
    friend IDirect3D9* Direct3DCreate9(UINT sdkVersion);
    IDirect3D9() = default;
};

// The Direct3D object, or null when OpenGL cannot be had.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);
