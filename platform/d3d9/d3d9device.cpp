// The device: its context and swap surfaces, resource creation, render
// targets, clearing, scenes, read-back and Present. The fixed-function
// state and drawing are in d3d9devicestate.cpp.
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/mvglcontext.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

// Picks the GL renderbuffer storage for a depth format. D3DFMT_D24X8 and D3DFMT_D32, the other two
// formats that CreateDepthStencilSurface accepts, fall to the default and get 24 bits of depth
// without stencil.
GLenum DepthStorage(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_D16:
        return GL_DEPTH_COMPONENT16;
    case D3DFMT_D24S8:
        return GL_DEPTH24_STENCIL8;
    default:
        return GL_DEPTH_COMPONENT24;
    }
}

// Two places depend on this: ApplyTargets attaches a surface as depth and stencil together or as
// depth alone, and Clear drops the stencil part where the format has none.
bool HasStencil(D3DFORMAT format) {
    return format == D3DFMT_D24S8;
}

// A buffer of this many bytes is within the device's (lowered) memory.
bool FitsBufferLimit(UINT length) {
    // A negative limit means that no limit is set. The length is widened to 64 bits, so that a
    // large UINT is not taken for a negative number in the comparison.
    const int64_t limit = mvd3d9GetLimits().maxBufferBytes;
    return limit < 0 || int64_t{length} <= limit;
}

// A zero side is refused as well as one above 16384. CreateTexture checks the device's own texture
// limits on top of this.
bool ValidSize(UINT width, UINT height) {
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// Whole surface when rect is null; false when the rectangle leaves it.
bool SurfaceArea(const IDirect3DSurface9& surface, const RECT* rect, RECT& area) {
    // The whole surface is stored before the checks, so after a false return area holds that and
    // not the refused rectangle.
    area = RECT{0, 0, static_cast<LONG>(surface.Desc().Width), static_cast<LONG>(surface.Desc().Height)};
    if (rect == nullptr) {
        return true;
    }
    // The right and bottom edges are exclusive: on a surface of 640 by 480, {0, 0, 640, 480}
    // passes. Empty and reversed rectangles fail, which keeps the width and height that Present
    // works out above zero.
    if (rect->left < 0 || rect->top < 0 || rect->right > area.right || rect->bottom > area.bottom ||
        rect->left >= rect->right || rect->top >= rect->bottom) {
        return false;
    }
    area = *rect;
    return true;
}

// Attaches a surface (null: none) to the framebuffer bound at target.
void Attach(GLenum target, GLenum attachment, bool depth, const IDirect3DSurface9* surface) {
    // Depth surfaces are GL renderbuffers and colour surfaces are textures. Their names come from
    // separate name spaces, so depth has to match the kind of the surface.
    if (depth) {
        mvgl::glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER,
                                        surface != nullptr ? surface->Name() : 0);
    } else {
        mvgl::glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D,
                                     surface != nullptr ? surface->Name() : 0,
                                     surface != nullptr ? static_cast<GLint>(surface->Level()) : 0);
    }
}

} // namespace

// Construction

IDirect3DDevice9::IDirect3DDevice9(const D3DCAPS9& caps, DWORD behaviour,
                                   const D3DPRESENT_PARAMETERS& parameters)
    : caps_(caps), behaviour_(behaviour), parameters_(parameters), context_(mvglcontext::Create()) {
    state_.softwareVertexProcessing = (behaviour & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
    // The context can be null, and a constructor has no result to report it with.
    // CreateSwapSurfaces then returns D3DERR_NOTAVAILABLE, and the calls that need GL test
    // context_ themselves.
    if (context_ != nullptr) {
        context_->MakeCurrent();
        mvgl::glGenFramebuffers(1, &framebuffer_);
        // Two further framebuffers serve ReadPixels and StretchRect, so that copying leaves the
        // attachments of framebuffer_, the one used for drawing, as they are.
        mvgl::glGenFramebuffers(2, copyFramebuffers_);
        mvgl::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        // Direct3D's frame: the first row is the top, depth runs 0 to 1.
        mvglcontext::ClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
        // Pixels are moved as four-byte BGRA, so a row is a multiple of four bytes at any width.
        // This alignment then adds no padding, which the tightly packed buffers of ReadPixels rely
        // on.
        mvgl::glPixelStorei(GL_PACK_ALIGNMENT, 4);
        mvgl::glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Specular light is added after texturing, as in Direct3D. GL's default would add it to
        // the primary colour first, and the texture would then darken the highlights.
        mvgl::glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
        // With flat shading Direct3D takes the colour of a primitive from its first vertex, while
        // GL takes the last one by default.
        mvgl::glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    }
}

IDirect3DDevice9::~IDirect3DDevice9() {
    // The bound targets hold references of their own beside those in backBuffer_ and autoDepth_,
    // so both calls are needed to let go of the swap surfaces.
    ReleaseBindings();
    ReleaseSwapSurfaces();
    if (context_ != nullptr) {
        context_->MakeCurrent();
        // Resources that outlive the device keep their CPU data only; their
        // GL objects are deleted, as the context serves another device next.
        for (IDirect3DResource9* resource : std::set<IDirect3DResource9*>(resources_)) {
            // The loop walks a copy of the set, so a resource that takes itself out of resources_
            // at this point does not upset the iteration.
            resource->Orphan();
        }
        mvgl::glDeleteFramebuffers(2, copyFramebuffers_);
        mvgl::glDeleteFramebuffers(1, &framebuffer_);
        // Spare buffers belong to no resource any more, so the loop over the resources does not
        // reach them and their names are deleted here.
        for (const std::vector<mvglbuffer>& spares : spareGlBuffers_) {
            for (const mvglbuffer& spare : spares) {
                mvgl::glDeleteBuffers(1, &spare.name);
            }
        }
    }
    // The set holds plain pointers: clearing it forgets the resources without freeing them.
    resources_.clear();
}

// Fills the gaps in parameters_, then creates the back buffer and, if asked for, the depth
// surface. The filled values stay in parameters_, from where Reset returns them to its caller.
// Earlier surfaces are not released here, so ReleaseSwapSurfaces has to come before a second call.
HRESULT IDirect3DDevice9::CreateSwapSurfaces() {
    if (context_ == nullptr) {
        return D3DERR_NOTAVAILABLE;
    }
    D3DPRESENT_PARAMETERS& p = parameters_;
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0) {
        RECT client{};
        // Without a window, or when its client area cannot be read, the fallback is a single
        // pixel, because a size of zero would be refused by ValidSize.
        if (p.hDeviceWindow == nullptr || !GetClientRect(p.hDeviceWindow, &client)) {
            client = RECT{0, 0, 1, 1};
        }
        // Each side is filled in by itself: a width of 0 and a height of 480 with a client area of
        // 800 by 600 give 800 by 480. A client area of zero size, as a minimised window has,
        // counts as one pixel.
        p.BackBufferWidth = p.BackBufferWidth != 0 ? p.BackBufferWidth : std::max<UINT>(client.right, 1);
        p.BackBufferHeight = p.BackBufferHeight != 0 ? p.BackBufferHeight : std::max<UINT>(client.bottom, 1);
    }
    if (p.BackBufferFormat == D3DFMT_UNKNOWN) {
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
    }
    // The count is raised to at least one for the caller to read back. One surface is created
    // whatever the count, and GetBackBuffer accepts index 0 alone.
    p.BackBufferCount = std::max<UINT>(p.BackBufferCount, 1);
    HRESULT result = CreateRenderTarget(p.BackBufferWidth, p.BackBufferHeight, p.BackBufferFormat,
                                        D3DMULTISAMPLE_NONE, 0, TRUE, &backBuffer_, nullptr);
    // The depth surface takes the size settled above and not the one first asked for, so it
    // matches the back buffer. An unsupported depth format makes the whole call fail.
    if (SUCCEEDED(result) && p.EnableAutoDepthStencil) {
        result = CreateDepthStencilSurface(p.BackBufferWidth, p.BackBufferHeight, p.AutoDepthStencilFormat,
                                           D3DMULTISAMPLE_NONE, 0, FALSE, &autoDepth_, nullptr);
    }
    return result;
}

// Drops the device's own references and nulls the pointers, so a second call does nothing. A
// surface that the application still holds lives on.
void IDirect3DDevice9::ReleaseSwapSurfaces() {
    for (IDirect3DSurface9** surface : {&backBuffer_, &autoDepth_}) {
        if (*surface != nullptr) {
            (*surface)->Release();
            *surface = nullptr;
        }
    }
}

// Releases what the Set calls took a reference to: both targets, the textures of the stages, the
// vertex stream and the indices. Pointers are nulled as they go, so the destructor, Reset and
// ResetState can call this in any state.
void IDirect3DDevice9::ReleaseBindings() {
    for (IDirect3DSurface9** surface : {&renderTarget_, &depthStencil_}) {
        if (*surface != nullptr) {
            (*surface)->Release();
            *surface = nullptr;
        }
    }
    for (IDirect3DBaseTexture9*& texture : state_.textures) {
        if (texture != nullptr) {
            texture->Release();
            texture = nullptr;
        }
    }
    if (state_.stream != nullptr) {
        state_.stream->Release();
        state_.stream = nullptr;
    }
    if (state_.indices != nullptr) {
        state_.indices->Release();
        state_.indices = nullptr;
    }
}

void IDirect3DDevice9::MakeCurrent() {
    if (context_ != nullptr) {
        context_->MakeCurrent();
    }
}

// Device state

HRESULT IDirect3DDevice9::TestCooperativeLevel() {
    // The device counts as lost when it has no GL context, and as usable otherwise.
    return context_ != nullptr ? D3D_OK : D3DERR_DEVICELOST;
}

HRESULT IDirect3DDevice9::GetDeviceCaps(D3DCAPS9* caps) const {
    if (caps == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *caps = caps_;
    return D3D_OK;
}

// New swap surfaces of the asked size, and every state back at its default.
HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* parameters) {
    // The checks come before anything is released, so a refused call leaves the device as it was.
    // An unknown format is allowed, as CreateSwapSurfaces replaces it.
    if (parameters == nullptr || !mvd3d9IsOfferedMultisampling(*parameters) ||
        (parameters->BackBufferFormat != D3DFMT_UNKNOWN && parameters->BackBufferFormat != D3DFMT_A8R8G8B8 &&
         parameters->BackBufferFormat != D3DFMT_X8R8G8B8)) {
        return D3DERR_INVALIDCALL;
    }
    // Bindings go first and the swap surfaces after them, so that the old surfaces can be freed
    // before the new ones are allocated.
    ReleaseBindings();
    ReleaseSwapSurfaces();
    const HWND window = parameters_.hDeviceWindow;
    parameters_ = *parameters;
    // A null window in the new parameters means the window used so far, which was saved before
    // parameters_ was overwritten.
    if (parameters_.hDeviceWindow == nullptr) {
        parameters_.hDeviceWindow = window;
    }
    const HRESULT result = CreateSwapSurfaces();
    // After a failure nothing is bound, so drawing and Clear return an error until a render target
    // is set again. The caller's parameters are left unchanged.
    if (FAILED(result)) {
        return result;
    }
    ResetState();
    *parameters = parameters_;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE,
                                        IDirect3DSurface9** surface) {
    // There is one swap chain with one back buffer, so both numbers must be 0. The caller gets a
    // reference of its own and has to release it.
    if (surface == nullptr || swapChain != 0 || index != 0 || backBuffer_ == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    backBuffer_->AddRef();
    *surface = backBuffer_;
    return D3D_OK;
}

// Resources

HRESULT IDirect3DDevice9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DTexture9** texture, void*) {
    // Textures come in the two 32-bit formats, and one that is a render target must be in the
    // default pool. The device's limits may be lower than the bound in ValidSize.
    if (texture == nullptr || !ValidSize(width, height) || width > caps_.MaxTextureWidth ||
        height > caps_.MaxTextureHeight || (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) ||
        ((usage & D3DUSAGE_RENDERTARGET) != 0 && pool != D3DPOOL_DEFAULT) || context_ == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    UINT chain = 1;
    // Counts the levels down to a single pixel along the longer side. For 256 by 64 the shift by 8
    // still gives 1 and the shift by 9 gives 0, so the chain has 9 levels.
    while ((std::max(width, height) >> chain) > 0) {
        ++chain;
    }
    // Zero levels asks for the full chain, and a larger number than the chain has is cut down to
    // it without an error.
    levels = levels == 0 ? chain : std::min(levels, chain);
    if ((usage & D3DUSAGE_RENDERTARGET) != 0) {
        levels = 1;
    }
    *texture = new IDirect3DTexture9(this, width, height, levels, usage, format, pool);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                             IDirect3DVertexBuffer9** buffer, void*) {
    if (buffer == nullptr || length == 0) {
        return D3DERR_INVALIDCALL;
    }
    *buffer = nullptr;
    // A request above the limit is refused before any memory is taken, with the same result as an
    // allocation that fails.
    if (!FitsBufferLimit(length)) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    // The exception must not leave a method that reports by HRESULT. The caller's pointer was
    // nulled before, so it stays null on this path.
    try {
        *buffer = new IDirect3DVertexBuffer9(this, length, usage, fvf, pool);
    } catch (const std::bad_alloc&) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    return D3D_OK;
}

// Hands out CPU storage of the given length, reusing the smallest spare block that is large
// enough. With spares of 100, 400 and 250 bytes and a length of 200, the search first finds 400
// and then settles on 250. A reused block may still hold bytes of its earlier owner.
mvbufferdata IDirect3DDevice9::TakeBufferStorage(UINT length) {
    const auto fits = [length](const mvbufferdata& spare) { return spare.capacity() >= length; };
    auto best = std::find_if(spareBufferStorage_.begin(), spareBufferStorage_.end(), fits);
    for (auto spare = best; spare != spareBufferStorage_.end(); ++spare) {
        if (fits(*spare) && spare->capacity() < best->capacity()) {
            best = spare;
        }
    }
    if (best == spareBufferStorage_.end()) {
        return mvbufferdata(length);
    }
    mvbufferdata taken = std::move(*best);
    spareBufferStorage_.erase(best);
    // The capacity was checked to be enough, so this sets the size without a new allocation.
    taken.resize(length);
    return taken;
}

// Takes over storage that a buffer no longer needs. While there is room it is moved into the list.
// In a full list it replaces the smallest block if it is larger, and the caller is left holding
// that smaller block.
void IDirect3DDevice9::KeepBufferStorage(mvbufferdata& data) {
    if (spareBufferStorage_.size() < SpareBuffers) {
        spareBufferStorage_.push_back(std::move(data));
        return;
    }
    auto smallest = std::min_element(
        spareBufferStorage_.begin(), spareBufferStorage_.end(),
        [](const mvbufferdata& a, const mvbufferdata& b) { return a.capacity() < b.capacity(); });
    if (data.capacity() > smallest->capacity()) {
        smallest->swap(data);
    }
}

// Takes a spare GL buffer of the given kind out of the list. With capacities of 64, 1024 and 256,
// a length of 200 gets 256, and a length of 4096 gets 1024.
mvglbuffer IDirect3DDevice9::TakeGlBuffer(mvglbufferkind kind, size_t length) {
    std::vector<mvglbuffer>& spares = spareGlBuffers_[static_cast<size_t>(kind)];
    if (spares.empty()) {
        // A name of 0 tells the caller that there was no spare.
        return {};
    }
    // The smallest that holds the data, else the largest (to be grown).
    auto best = spares.begin();
    for (auto spare = spares.begin(); spare != spares.end(); ++spare) {
        const bool holds = spare->capacity >= length;
        const bool bestHolds = best->capacity >= length;
        if ((holds && (!bestHolds || spare->capacity < best->capacity)) ||
            (!holds && !bestHolds && spare->capacity > best->capacity)) {
            best = spare;
        }
    }
    const mvglbuffer taken = *best;
    spares.erase(best);
    return taken;
}

// Takes over a GL buffer: it is kept for reuse while its list has room and deleted otherwise. A
// name of 0 stands for no buffer and is passed over.
void IDirect3DDevice9::KeepGlBuffer(mvglbufferkind kind, mvglbuffer& buffer) {
    std::vector<mvglbuffer>& spares = spareGlBuffers_[static_cast<size_t>(kind)];
    if (buffer.name != 0 && spares.size() < SpareBuffers) {
        spares.push_back(buffer);
    } else if (buffer.name != 0) {
        // A buffer can be given back at a time when another context is current, and the name means
        // something in its own context alone.
        MakeCurrent();
        mvgl::glDeleteBuffers(1, &buffer.name);
    }
    // Ownership has passed on, so the caller's copy is cleared to keep it from using or deleting
    // the name again.
    buffer = {};
}

HRESULT IDirect3DDevice9::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DIndexBuffer9** buffer, void*) {
    // Index buffers hold 16-bit or 32-bit indices, and the draw calls choose the GL index type
    // from that size. The rest works as in CreateVertexBuffer.
    if (buffer == nullptr || length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)) {
        return D3DERR_INVALIDCALL;
    }
    *buffer = nullptr;
    if (!FitsBufferLimit(length)) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    try {
        *buffer = new IDirect3DIndexBuffer9(this, length, usage, format, pool);
    } catch (const std::bad_alloc&) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format,
                                             D3DMULTISAMPLE_TYPE multiSample, DWORD, BOOL,
                                             IDirect3DSurface9** surface, void*) {
    // A colour target is a texture with one level, which is why Attach goes through
    // glFramebufferTexture2D. Multisampling is refused.
    if (surface == nullptr || !ValidSize(width, height) || multiSample != D3DMULTISAMPLE_NONE ||
        (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) || context_ == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    MakeCurrent();
    GLuint name = 0;
    mvgl::glGenTextures(1, &name);
    mvgl::glBindTexture(GL_TEXTURE_2D, name);
    // X8R8G8B8 is stored without alpha, so whatever drawing writes there is dropped and reads come
    // back opaque.
    mvgl::glTexImage2D(GL_TEXTURE_2D, 0, format == D3DFMT_X8R8G8B8 ? GL_RGB8 : GL_RGBA8,
                       static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGRA,
                       GL_UNSIGNED_BYTE, nullptr);
    // The texture has level 0 alone. With GL's default maximum level and mipmapped filter it would
    // count as incomplete when sampled.
    mvgl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    mvgl::glBindTexture(GL_TEXTURE_2D, 0);
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    desc.Width = width;
    desc.Height = height;
    *surface = new IDirect3DSurface9(this, desc, nullptr, name, 0, true);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                                    D3DMULTISAMPLE_TYPE multiSample, DWORD, BOOL,
                                                    IDirect3DSurface9** surface, void*) {
    if (surface == nullptr || !ValidSize(width, height) || multiSample != D3DMULTISAMPLE_NONE ||
        (format != D3DFMT_D16 && format != D3DFMT_D24X8 && format != D3DFMT_D24S8 && format != D3DFMT_D32) ||
        context_ == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // Depth goes into a renderbuffer and not a texture, so it can be attached and copied but not
    // sampled.
    MakeCurrent();
    GLuint name = 0;
    mvgl::glGenRenderbuffers(1, &name);
    mvgl::glBindRenderbuffer(GL_RENDERBUFFER, name);
    mvgl::glRenderbufferStorage(GL_RENDERBUFFER, DepthStorage(format), static_cast<GLsizei>(width),
                                static_cast<GLsizei>(height));
    mvgl::glBindRenderbuffer(GL_RENDERBUFFER, 0);
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Usage = D3DUSAGE_DEPTHSTENCIL;
    desc.Width = width;
    desc.Height = height;
    *surface = new IDirect3DSurface9(this, desc, nullptr, name, 0, true);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                                      IDirect3DSurface9** surface, void*) {
    // An offscreen surface has no GL object: its name is 0, and its pixels are in CPU memory. That
    // makes it the destination GetRenderTargetData asks for, while StretchRect and ReadPixels
    // refuse it.
    if (surface == nullptr || !ValidSize(width, height) ||
        (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8)) {
        return D3DERR_INVALIDCALL;
    }
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Pool = pool;
    desc.Width = width;
    desc.Height = height;
    *surface = new IDirect3DSurface9(this, desc, nullptr, 0, 0, false);
    return D3D_OK;
}

// Read-back and copies

// Reads a rectangle of a colour surface, top row first, B, G, R, A.
HRESULT IDirect3DDevice9::ReadPixels(IDirect3DSurface9* surface, const RECT& area, uint8_t* out) {
    // The callers make sure that area lies inside the surface and that out has room for four bytes
    // per pixel, as neither is checked here.
    if (context_ == nullptr || surface->Name() == 0 || surface->IsDepth()) {
        return D3DERR_INVALIDCALL;
    }
    MakeCurrent();
    // The read binding alone is changed, so the draw binding stays at framebuffer_ and no target
    // needs to be applied again afterwards.
    mvgl::glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffers_[0]);
    Attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, false, surface);
    mvgl::glReadBuffer(GL_COLOR_ATTACHMENT0);
    mvgl::glReadPixels(area.left, area.top, area.right - area.left, area.bottom - area.top, GL_BGRA,
                       GL_UNSIGNED_BYTE, out);
    // Detached, so that a released surface's storage is not kept.
    Attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, false, nullptr);
    mvgl::glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // The fourth byte of this format has no meaning, so it is set to 0xFF and the pixels read as
    // opaque.
    if (surface->Desc().Format == D3DFMT_X8R8G8B8) {
        const size_t count = static_cast<size_t>(area.right - area.left) * (area.bottom - area.top);
        for (size_t i = 0; i < count; ++i) {
            out[i * 4 + 3] = 0xFF;
        }
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTargetData(IDirect3DSurface9* renderTarget,
                                              IDirect3DSurface9* destination) {
    // The sizes must match because the copy does not scale, and the destination must be a surface
    // without a GL object, whose pixels are in CPU memory.
    if (renderTarget == nullptr || destination == nullptr ||
        (renderTarget->Desc().Usage & D3DUSAGE_RENDERTARGET) == 0 ||
        renderTarget->Desc().Width != destination->Desc().Width ||
        renderTarget->Desc().Height != destination->Desc().Height || destination->Name() != 0) {
        return D3DERR_INVALIDCALL;
    }
    const RECT whole{0, 0, static_cast<LONG>(renderTarget->Desc().Width),
                     static_cast<LONG>(renderTarget->Desc().Height)};
    return ReadPixels(renderTarget, whole, destination->Pixels().data());
}

HRESULT IDirect3DDevice9::StretchRect(IDirect3DSurface9* source, const RECT* sourceRect,
                                      IDirect3DSurface9* destination, const RECT* destinationRect,
                                      D3DTEXTUREFILTERTYPE filter) {
    RECT from;
    RECT to;
    // Both surfaces need a GL object, and colour cannot be copied to depth or the other way round.
    // The SurfaceArea calls also fill from and to, which are used from here on.
    if (source == nullptr || destination == nullptr || context_ == nullptr || source->Name() == 0 ||
        destination->Name() == 0 || source->IsDepth() != destination->IsDepth() ||
        !SurfaceArea(*source, sourceRect, from) || !SurfaceArea(*destination, destinationRect, to)) {
        return D3DERR_INVALIDCALL;
    }
    MakeCurrent();
    const GLenum attachment = source->IsDepth() ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    const GLbitfield mask = source->IsDepth() ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT;
    const GLenum targets[2] = {GL_READ_FRAMEBUFFER, GL_DRAW_FRAMEBUFFER};
    IDirect3DSurface9* surfaces[2] = {source, destination};
    for (int i = 0; i < 2; ++i) {
        mvgl::glBindFramebuffer(targets[i], copyFramebuffers_[i]);
        Attach(targets[i], attachment, surfaces[i]->IsDepth(), surfaces[i]);
    }
    // The scissor would cut off a blit as it does drawing, so it has to be off for the copy.
    mvgl::glDisable(GL_SCISSOR_TEST);
    // The two rectangles may differ in size, and the blit then scales. GL accepts depth blits with
    // the nearest filter alone, so a linear filter is ignored for them.
    mvgl::glBlitFramebuffer(from.left, from.top, from.right, from.bottom, to.left, to.top, to.right,
                            to.bottom, mask,
                            filter == D3DTEXF_LINEAR && !source->IsDepth() ? GL_LINEAR : GL_NEAREST);
    // As in ReadPixels, the copy framebuffers are left empty, so that they do not hold on to the
    // storage of a surface released later.
    for (GLenum target : targets) {
        Attach(target, attachment, source->IsDepth(), nullptr);
    }
    mvgl::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return D3D_OK;
}

// Render targets

HRESULT IDirect3DDevice9::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
    // There is a single target, and it cannot be removed by passing null. A surface of another
    // device is refused, since its name belongs to another context.
    if (index != 0 || surface == nullptr || (surface->Desc().Usage & D3DUSAGE_RENDERTARGET) == 0 ||
        surface->Device() != this) {
        return D3DERR_INVALIDCALL;
    }
    // The new reference is taken before the old one is dropped: setting the surface that is
    // already bound could otherwise free it.
    surface->AddRef();
    if (renderTarget_ != nullptr) {
        renderTarget_->Release();
    }
    renderTarget_ = surface;
    // As in Direct3D, a new target resets the viewport to its full size, so an application's own
    // viewport has to be set after the target.
    state_.viewport = D3DVIEWPORT9{0, 0, surface->Desc().Width, surface->Desc().Height, 0.0f, 1.0f};
    // The matrices are marked too, because the half-pixel shift in ApplyMatrices depends on the
    // size of the viewport.
    state_.dirty |= mvd3d9state::DIRTY_TARGETS | mvd3d9state::DIRTY_VIEWPORT | mvd3d9state::DIRTY_MATRICES;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
    // A wrong index gives D3DERR_NOTFOUND, while a null argument or a missing target gives
    // D3DERR_INVALIDCALL.
    if (index != 0 || surface == nullptr || renderTarget_ == nullptr) {
        return index != 0 ? D3DERR_NOTFOUND : D3DERR_INVALIDCALL;
    }
    renderTarget_->AddRef();
    *surface = renderTarget_;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetDepthStencilSurface(IDirect3DSurface9* surface) {
    // Null is allowed here and removes the depth surface.
    if (surface != nullptr && (!surface->IsDepth() || surface->Device() != this)) {
        return D3DERR_INVALIDCALL;
    }
    if (surface != nullptr) {
        surface->AddRef();
    }
    if (depthStencil_ != nullptr) {
        depthStencil_->Release();
    }
    depthStencil_ = surface;
    // Render states are marked as well, since ApplyRenderStates turns the depth test off when
    // there is no depth surface.
    state_.dirty |= mvd3d9state::DIRTY_TARGETS | mvd3d9state::DIRTY_RENDER_STATES;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetDepthStencilSurface(IDirect3DSurface9** surface) {
    if (surface == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *surface = depthStencil_;
    // The caller's pointer has been set to null by now, so it can be read after D3DERR_NOTFOUND
    // too.
    if (depthStencil_ == nullptr) {
        return D3DERR_NOTFOUND;
    }
    depthStencil_->AddRef();
    return D3D_OK;
}

// Puts the current targets into framebuffer_. Clear and ApplyState call it when DIRTY_TARGETS is
// set, so setting a target several times between draws costs GL work once.
void IDirect3DDevice9::ApplyTargets() {
    mvgl::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    mvgl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                 renderTarget_ != nullptr ? renderTarget_->Name() : 0,
                                 renderTarget_ != nullptr ? static_cast<GLint>(renderTarget_->Level()) : 0);
    // Depth and stencil are both detached first. Going from D24S8 to a format with depth alone
    // would otherwise leave the old stencil attached beside the new depth.
    mvgl::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    if (depthStencil_ != nullptr) {
        mvgl::glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                        HasStencil(depthStencil_->Desc().Format) ? GL_DEPTH_STENCIL_ATTACHMENT
                                                                                 : GL_DEPTH_ATTACHMENT,
                                        GL_RENDERBUFFER, depthStencil_->Name());
    }
    mvgl::glDrawBuffer(GL_COLOR_ATTACHMENT0);
    mvgl::glReadBuffer(GL_COLOR_ATTACHMENT0);
}

// Scenes and clearing

HRESULT IDirect3DDevice9::BeginScene() {
    // Scenes do not nest. Present refuses to run while this flag is set.
    if (inScene_) {
        return D3DERR_INVALIDCALL;
    }
    inScene_ = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene() {
    if (!inScene_) {
        return D3DERR_INVALIDCALL;
    }
    inScene_ = false;
    MakeCurrent();
    mvgl::glFlush();
    return D3D_OK;
}

// Clears the viewport, or the parts of the rectangles inside it.
HRESULT IDirect3DDevice9::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                                DWORD stencil) {
    // Clearing depth or stencil without a depth surface is an error. A surface that has depth but
    // no stencil is accepted, and the stencil part is left out further down.
    if ((count > 0 && rects == nullptr) || context_ == nullptr || renderTarget_ == nullptr ||
        ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 && depthStencil_ == nullptr)) {
        return D3DERR_INVALIDCALL;
    }
    MakeCurrent();
    // A clear may come before the first draw to a new target, so the change is applied here and
    // not left to ApplyState.
    if ((state_.dirty & mvd3d9state::DIRTY_TARGETS) != 0) {
        ApplyTargets();
        state_.dirty &= ~mvd3d9state::DIRTY_TARGETS;
    }
    GLbitfield mask = 0;
    if ((flags & D3DCLEAR_TARGET) != 0) {
        mask |= GL_COLOR_BUFFER_BIT;
        // GL clears obey the write masks, so a mask left by the render states would keep channels
        // from being cleared. The same goes for the depth and stencil masks below.
        mvgl::glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mvgl::glClearColor(static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                           static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                           static_cast<float>(colour & 0xFF) / 255.0f,
                           static_cast<float>(colour >> 24) / 255.0f);
    }
    if ((flags & D3DCLEAR_ZBUFFER) != 0) {
        mask |= GL_DEPTH_BUFFER_BIT;
        mvgl::glDepthMask(GL_TRUE);
        mvgl::glClearDepth(std::clamp(z, 0.0f, 1.0f));
    }
    if ((flags & D3DCLEAR_STENCIL) != 0 && HasStencil(depthStencil_->Desc().Format)) {
        mask |= GL_STENCIL_BUFFER_BIT;
        mvgl::glStencilMask(0xFF);
        mvgl::glClearStencil(static_cast<GLint>(stencil));
    }
    const D3DVIEWPORT9& v = state_.viewport;
    const D3DRECT whole{static_cast<LONG>(v.X), static_cast<LONG>(v.Y), static_cast<LONG>(v.X + v.Width),
                        static_cast<LONG>(v.Y + v.Height)};
    const D3DSURFACE_DESC& target = renderTarget_->Desc();
    // Without rectangles the loop runs once with the viewport itself. Given ones are cut to it:
    // with a viewport 100 wide at 0, a rectangle from 50 to 150 clears 50 to 100.
    for (DWORD i = 0; i < std::max<DWORD>(count, 1); ++i) {
        const D3DRECT& r = count == 0 ? whole : rects[i];
        const LONG left = std::max(r.x1, whole.x1);
        const LONG top = std::max(r.y1, whole.y1);
        const LONG right = std::min(r.x2, whole.x2);
        const LONG bottom = std::min(r.y2, whole.y2);
        if (left >= right || top >= bottom) {
            continue;
        }
        // A clear of the whole target goes without the scissor: GL clears
        // a scissored area by drawing it, many times slower.
        const bool all = left == 0 && top == 0 && right == static_cast<LONG>(target.Width) &&
                         bottom == static_cast<LONG>(target.Height);
        if (!all) {
            mvgl::glEnable(GL_SCISSOR_TEST);
            mvgl::glScissor(left, top, right - left, bottom - top);
        }
        mvgl::glClear(mask);
        // The scissor is switched off again so that it does not limit the next rectangle, or the
        // drawing that follows.
        mvgl::glDisable(GL_SCISSOR_TEST);
    }
    // The colour and depth masks may have been opened above, so the next draw has to restore those
    // of the render states.
    state_.dirty |= mvd3d9state::DIRTY_RENDER_STATES;
    return D3D_OK;
}

// Present

// Copies the back buffer (or a part of it) into the window's client area,
// in pixels whatever the window's context is set to. Without a window there
// is nothing to show.
HRESULT IDirect3DDevice9::Present(const RECT* source, const RECT* destination, HWND window, const void*) {
    // The frame has to be finished: between BeginScene and EndScene the call is refused.
    if (backBuffer_ == nullptr || inScene_) {
        return D3DERR_INVALIDCALL;
    }
    RECT from;
    if (!SurfaceArea(*backBuffer_, source, from)) {
        return D3DERR_INVALIDCALL;
    }
    // A window passed in replaces the device's own for this call alone.
    window = window != nullptr ? window : parameters_.hDeviceWindow;
    if (window == nullptr) {
        return D3D_OK;
    }
    RECT to = destination != nullptr ? *destination : RECT{0, 0, 0, 0};
    if (destination == nullptr && !GetClientRect(window, &to)) {
        return D3DERR_INVALIDCALL;
    }
    const int width = from.right - from.left;
    const int height = from.bottom - from.top;
    // Tightly packed rows of four bytes per pixel, the layout that ReadPixels writes.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (const HRESULT read = ReadPixels(backBuffer_, from, pixels.data()); FAILED(read)) {
        return read;
    }
    // A window of its own context may have left a mapping or a clip on it;
    // the frame goes to the client area in pixels all the same.
    HDC windowDc = GetDC(window);
    if (windowDc == nullptr) {
        return D3DERR_DEVICELOST;
    }
    // A window class with its own device context keeps the settings between GetDC calls, so they
    // are saved here and restored after the copy.
    const int saved = SaveDC(windowDc);
    SelectClipRgn(windowDc, nullptr);
    const bool shown = mvStretchPixels(windowDc, to, pixels.data(), width, height);
    RestoreDC(windowDc, saved);
    ReleaseDC(window, windowDc);
    return shown ? D3D_OK : D3DERR_DEVICELOST;
}
