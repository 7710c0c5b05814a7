// Reference counting, vertex and index buffers, textures and surfaces.
#include <algorithm>
#include <cstring>

#include <cairo.h>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/mvglcontext.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/wingdi.h"

// Reference counting

ULONG mvd3dunknown::AddRef() {
    return ++references_;
}

ULONG mvd3dunknown::Release() {
    // The count is kept in a local because the object may be gone by the return, when references_
    // could no longer be read.
    const ULONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

// The device must not be null. It is held as a plain pointer with no reference taken here, so the
// device has to call Orphan on its resources before it goes.
IDirect3DResource9::IDirect3DResource9(IDirect3DDevice9* device) : device_(device) {
    device_->AddResource(this);
}

IDirect3DResource9::~IDirect3DResource9() {
    // Null after Orphan, so a resource that outlives its device does not call into it.
    if (device_ != nullptr) {
        device_->RemoveResource(this);
    }
}

HRESULT IDirect3DResource9::GetDevice(IDirect3DDevice9** device) {
    if (device == nullptr || device_ == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The caller gets a reference of its own and must release it. An orphaned resource has no
    // device to give and fails above.
    device_->AddRef();
    *device = device_;
    return D3D_OK;
}

// The overrides free their GL objects first and call this last, because freeing them needs
// device_.
void IDirect3DResource9::Orphan() {
    device_ = nullptr;
}

namespace {

// Checks a lock range against a buffer of `length` bytes; size 0 means to
// the end.
bool LockRange(UINT length, UINT offset, UINT& size) {
    // This test must come first, as the subtractions below are unsigned and would wrap. For 100
    // bytes and offset 40, size 0 becomes 60, 60 passes and 61 is refused. Comparing with the
    // remainder avoids offset + size, which could overflow.
    if (offset > length) {
        return false;
    }
    if (size == 0) {
        size = length - offset;
    }
    return size <= length - offset;
}

// Sends CPU data to a GL buffer: a spare one of the device's, or one made
// now. A buffer that holds the data already is refilled in place, so its
// storage is neither made nor freed again.
uint32_t UploadBuffer(IDirect3DDevice9* device, mvglbufferkind kind, mvglbuffer& buffer, bool& changed,
                      const mvbufferdata& data) {
    // An orphaned buffer has no context to upload to; 0 names no GL buffer.
    if (device == nullptr) {
        return 0;
    }
    device->MakeCurrent();
    if (buffer.name == 0) {
        buffer = device->TakeGlBuffer(kind, data.size());
        if (buffer.name == 0) {
            mvgl::glGenBuffers(1, &buffer.name);
        }
        // A spare buffer holds some other resource's bytes and a new one holds none, so the data
        // must be sent even if no lock has changed it.
        changed = true;
    }
    const GLenum target = kind == mvglbufferkind::Vertices ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
    // Bound even when there is nothing to send, so on return the buffer is bound to its target in
    // either case.
    mvgl::glBindBuffer(target, buffer.name);
    // A buffer with capacity 4096 takes 1024 bytes in place, while 8192 bytes need new storage and
    // raise the capacity to 8192. The capacity stays 4096 after the smaller fill, so a later one
    // can use all of it.
    if (changed && data.size() <= buffer.capacity) {
        mvgl::glBufferSubData(target, 0, static_cast<GLsizeiptr>(data.size()), data.data());
    } else if (changed) {
        mvgl::glBufferData(target, static_cast<GLsizeiptr>(data.size()), data.data(), GL_STATIC_DRAW);
        buffer.capacity = data.size();
    }
    changed = false;
    return buffer.name;
}

// A released buffer's GL object goes back to its device for the next buffer made.
void DeleteBuffer(IDirect3DDevice9* device, mvglbufferkind kind, mvglbuffer& buffer) {
    if (device != nullptr) {
        device->KeepGlBuffer(kind, buffer);
    }
    // The device may give the name to another resource, so this one must forget it.
    buffer = {};
}

// The GL objects of a resource whose device goes are deleted, as the
// device's context serves another device next.
void DeleteGlBuffer(IDirect3DDevice9* device, mvglbuffer& buffer) {
    if (device != nullptr && buffer.name != 0) {
        // glDeleteBuffers acts on the current context, so the device's own must be current first.
        device->MakeCurrent();
        mvgl::glDeleteBuffers(1, &buffer.name);
    }
    buffer = {};
}

void DeleteTexture(IDirect3DDevice9* device, uint32_t& texture) {
    if (device != nullptr && texture != 0) {
        device->MakeCurrent();
        mvgl::glDeleteTextures(1, &texture);
    }
    // With the name zeroed, a second call does nothing.
    texture = 0;
}

} // namespace

// Vertex buffers

IDirect3DVertexBuffer9::IDirect3DVertexBuffer9(IDirect3DDevice9* device, UINT length, DWORD usage, DWORD fvf,
                                               D3DPOOL pool)
    : IDirect3DResource9(device), data_(device->TakeBufferStorage(length)) {
    desc_.Usage = usage;
    desc_.FVF = fvf;
    desc_.Pool = pool;
    desc_.Size = length;
}

IDirect3DVertexBuffer9::~IDirect3DVertexBuffer9() {
    // The base destructor runs after this one, so device_ is still set unless the buffer was
    // orphaned. In that case its GL object is already deleted, and the CPU bytes are freed with
    // the object instead of going back to the device.
    DeleteBuffer(device_, mvglbufferkind::Vertices, buffer_);
    if (device_ != nullptr) {
        device_->KeepBufferStorage(data_);
    }
}

HRESULT IDirect3DVertexBuffer9::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    if (data == nullptr || !LockRange(desc_.Size, offset, size)) {
        return D3DERR_INVALIDCALL;
    }
    *data = data_.data() + offset;
    ++locks_;
    // The mark is sticky: a read-only lock does not clear what an earlier writing lock set, and it
    // stays until Upload sends the data. Discard and no-overwrite flags count as plain writing
    // locks.
    changed_ = changed_ || (flags & D3DLOCK_READONLY) == 0;
    return D3D_OK;
}

HRESULT IDirect3DVertexBuffer9::Unlock() {
    // Locks are counted and may nest, so each needs its own Unlock; one too many is refused.
    // Unlock sends nothing to GL, as that waits for Upload.
    if (locks_ == 0) {
        return D3DERR_INVALIDCALL;
    }
    --locks_;
    return D3D_OK;
}

HRESULT IDirect3DVertexBuffer9::GetDesc(D3DVERTEXBUFFER_DESC* desc) const {
    if (desc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *desc = desc_;
    return D3D_OK;
}

uint32_t IDirect3DVertexBuffer9::Upload() {
    return UploadBuffer(device_, mvglbufferkind::Vertices, buffer_, changed_, data_);
}

// The GL buffer must go before the base call clears device_. The CPU bytes stay, so Lock still
// works afterwards.
void IDirect3DVertexBuffer9::Orphan() {
    DeleteGlBuffer(device_, buffer_);
    IDirect3DResource9::Orphan();
}

// Index buffers

IDirect3DIndexBuffer9::IDirect3DIndexBuffer9(IDirect3DDevice9* device, UINT length, DWORD usage,
                                             D3DFORMAT format, D3DPOOL pool)
    : IDirect3DResource9(device), data_(device->TakeBufferStorage(length)) {
    // The format is only recorded: the length is in bytes and is not checked against the index
    // width.
    desc_.Format = format;
    desc_.Usage = usage;
    desc_.Pool = pool;
    desc_.Size = length;
}

IDirect3DIndexBuffer9::~IDirect3DIndexBuffer9() {
    // Kept under its own kind, so the device can tell index buffers from vertex buffers when it
    // hands out spares.
    DeleteBuffer(device_, mvglbufferkind::Indices, buffer_);
    if (device_ != nullptr) {
        device_->KeepBufferStorage(data_);
    }
}

HRESULT IDirect3DIndexBuffer9::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    // Offset and size are in bytes and not in indices: 16-bit index 10 starts at offset 20.
    if (data == nullptr || !LockRange(desc_.Size, offset, size)) {
        return D3DERR_INVALIDCALL;
    }
    *data = data_.data() + offset;
    ++locks_;
    changed_ = changed_ || (flags & D3DLOCK_READONLY) == 0;
    return D3D_OK;
}

HRESULT IDirect3DIndexBuffer9::Unlock() {
    if (locks_ == 0) {
        return D3DERR_INVALIDCALL;
    }
    --locks_;
    return D3D_OK;
}

HRESULT IDirect3DIndexBuffer9::GetDesc(D3DINDEXBUFFER_DESC* desc) const {
    if (desc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *desc = desc_;
    return D3D_OK;
}

// The kind selects GL_ELEMENT_ARRAY_BUFFER as the target. As with vertices, the result is 0 once
// the device has gone.
uint32_t IDirect3DIndexBuffer9::Upload() {
    return UploadBuffer(device_, mvglbufferkind::Indices, buffer_, changed_, data_);
}

void IDirect3DIndexBuffer9::Orphan() {
    DeleteGlBuffer(device_, buffer_);
    IDirect3DResource9::Orphan();
}

// Textures

IDirect3DTexture9::IDirect3DTexture9(IDirect3DDevice9* device, UINT width, UINT height, UINT levels,
                                     DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : IDirect3DBaseTexture9(device) {
    device_->MakeCurrent();
    mvgl::glGenTextures(1, &texture_);
    mvgl::glBindTexture(GL_TEXTURE_2D, texture_);
    // X8 has no meaningful alpha, so the texture is stored without one and GL samples it as fully
    // opaque.
    const GLint internal = format == D3DFMT_X8R8G8B8 ? GL_RGB8 : GL_RGBA8;
    for (UINT level = 0; level < levels; ++level) {
        // Each level halves the one before but stops at 1: for 64 by 16, level 5 is 2 by 1, since
        // 16 >> 5 is 0. GL refuses to treat a chain with other sizes as complete.
        const UINT w = std::max(width >> level, 1u);
        const UINT h = std::max(height >> level, 1u);
        mvgl::glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), internal, static_cast<GLsizei>(w),
                           static_cast<GLsizei>(h), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        D3DSURFACE_DESC desc;
        desc.Format = format;
        desc.Usage = usage;
        desc.Pool = pool;
        desc.Width = w;
        desc.Height = h;
        // The level shares the texture's GL name without owning it, so deleting a level leaves the
        // name to the texture.
        levels_.push_back(new IDirect3DSurface9(device, desc, this, texture_, level, false));
    }
    // GL by default expects a chain down to 1 by 1 and treats a shorter one as incomplete when
    // filtering between levels. Three levels give a highest level of 2.
    mvgl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels) - 1);
    mvgl::glBindTexture(GL_TEXTURE_2D, 0);
}

IDirect3DTexture9::~IDirect3DTexture9() {
    for (IDirect3DSurface9* level : levels_) {
        // Deleted directly, because Release on a level would be passed on to this texture's count,
        // which has already reached its end.
        delete level;
    }
    DeleteTexture(device_, texture_);
}

void IDirect3DTexture9::Orphan() {
    DeleteTexture(device_, texture_);
    // The levels must drop the shared name and the device too. Orphaning a level twice does no
    // more than once, as its name and device are then already cleared.
    for (IDirect3DSurface9* level : levels_) {
        level->Orphan();
    }
    IDirect3DResource9::Orphan();
}

HRESULT IDirect3DTexture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (level >= levels_.size()) {
        return D3DERR_INVALIDCALL;
    }
    return levels_[level]->GetDesc(desc);
}

HRESULT IDirect3DTexture9::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
    if (surface == nullptr || level >= levels_.size()) {
        return D3DERR_INVALIDCALL;
    }
    *surface = levels_[level];
    (*surface)->AddRef();
    return D3D_OK;
}

HRESULT IDirect3DTexture9::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    // The levels keep the pixels and the lock counts, so different levels can be locked at the
    // same time.
    if (level >= levels_.size()) {
        return D3DERR_INVALIDCALL;
    }
    return levels_[level]->LockRect(locked, rect, flags);
}

HRESULT IDirect3DTexture9::UnlockRect(UINT level) {
    if (level >= levels_.size()) {
        return D3DERR_INVALIDCALL;
    }
    return levels_[level]->UnlockRect();
}

// Surfaces

IDirect3DSurface9::IDirect3DSurface9(IDirect3DDevice9* device, const D3DSURFACE_DESC& desc,
                                     IDirect3DTexture9* container, uint32_t name, uint32_t level,
                                     bool ownsName)
    : IDirect3DResource9(device), desc_(desc), container_(container), name_(name), level_(level),
      ownsName_(ownsName),
      gpu_(name != 0 && (desc.Usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0) {
    // Pixels of render targets and depth buffers live in GL, so they get no CPU copy here. Other
    // surfaces start zeroed at 4 bytes a pixel whatever the format: 256 by 128 takes 131072 bytes.
    if (!gpu_) {
        pixels_.assign(static_cast<size_t>(desc.Width) * desc.Height * 4, 0);
    }
}

IDirect3DSurface9::~IDirect3DSurface9() {
    if (dc_ != nullptr) {
        DeleteDC(dc_);
    }
    DeleteOwnName();
}

// Depth surfaces are renderbuffers and the others textures. GL numbers the two kinds separately,
// so the wrong call could delete an unrelated object with the same number. The name is not cleared
// here, which Orphan does itself.
void IDirect3DSurface9::DeleteOwnName() {
    if (device_ != nullptr && ownsName_ && name_ != 0) {
        device_->MakeCurrent();
        if (IsDepth()) {
            mvgl::glDeleteRenderbuffers(1, &name_);
        } else {
            mvgl::glDeleteTextures(1, &name_);
        }
    }
}

// A level of a texture lives as long as its texture.
ULONG IDirect3DSurface9::AddRef() {
    // Counting on the texture means that a level held by a caller keeps the whole texture alive,
    // and with it the other levels.
    return container_ != nullptr ? container_->AddRef() : mvd3dunknown::AddRef();
}

ULONG IDirect3DSurface9::Release() {
    return container_ != nullptr ? container_->Release() : mvd3dunknown::Release();
}

void IDirect3DSurface9::Orphan() {
    // The GL contents are dropped, not read back. Zeroed pixels take their place, so that later
    // locks have storage to point into.
    if (gpu_) {
        pixels_.assign(static_cast<size_t>(desc_.Width) * desc_.Height * 4, 0);
    }
    gpu_ = false;
    // Needs both name_ and device_, so it comes before they are cleared.
    DeleteOwnName();
    name_ = 0;
    IDirect3DResource9::Orphan();
}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* desc) const {
    if (desc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *desc = desc_;
    return D3D_OK;
}

std::vector<uint8_t>& IDirect3DSurface9::Pixels() {
    // A surface held in GL is read back at each call, which overwrites edits not yet uploaded.
    // Surfaces kept on the CPU are returned as they stand.
    if (gpu_ && !IsDepth() && device_ != nullptr) {
        pixels_.resize(static_cast<size_t>(desc_.Width) * desc_.Height * 4);
        const RECT whole{0, 0, static_cast<LONG>(desc_.Width), static_cast<LONG>(desc_.Height)};
        device_->ReadPixels(this, whole, pixels_.data());
    }
    return pixels_;
}

void IDirect3DSurface9::UploadPixels() {
    if (device_ == nullptr || name_ == 0 || IsDepth()) {
        return;
    }
    device_->MakeCurrent();
    mvgl::glBindTexture(GL_TEXTURE_2D, name_);
    mvgl::glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The whole level is sent, whatever part was locked. Rows are Width * 4 bytes, already a
    // multiple of the alignment of 4, so GL expects no padding between them.
    mvgl::glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level_), 0, 0, static_cast<GLsizei>(desc_.Width),
                          static_cast<GLsizei>(desc_.Height), GL_BGRA, GL_UNSIGNED_BYTE, pixels_.data());
    mvgl::glBindTexture(GL_TEXTURE_2D, 0);
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD) {
    // Unlike the buffers, a surface takes one lock at a time, and depth surfaces take none.
    if (locked == nullptr || IsDepth() || locks_ > 0) {
        return D3DERR_INVALIDCALL;
    }
    RECT area{0, 0, static_cast<LONG>(desc_.Width), static_cast<LONG>(desc_.Height)};
    if (rect != nullptr) {
        // The rectangle must lie inside the surface and hold at least one pixel; right and bottom
        // are exclusive and may equal the width and height.
        if (rect->left < 0 || rect->top < 0 || rect->right > area.right || rect->bottom > area.bottom ||
            rect->left >= rect->right || rect->top >= rect->bottom) {
            return D3DERR_INVALIDCALL;
        }
        area = *rect;
    }
    std::vector<uint8_t>& pixels = Pixels();
    locked->Pitch = static_cast<INT>(desc_.Width * 4);
    // The pointer is to the first locked pixel, but the pitch is that of a whole row. At width 64,
    // a rectangle at left 2 and top 3 starts at byte (3 * 64 + 2) * 4 = 776.
    locked->pBits = pixels.data() + (static_cast<size_t>(area.top) * desc_.Width + area.left) * 4;
    ++locks_;
    return D3D_OK;
}

HRESULT IDirect3DSurface9::UnlockRect() {
    if (locks_ == 0) {
        return D3DERR_INVALIDCALL;
    }
    --locks_;
    // LockRect ignores its flags, so the pixels are sent back after a read-only lock as well.
    UploadPixels();
    return D3D_OK;
}

HRESULT IDirect3DSurface9::GetDC(HDC* dc) {
    if (dc == nullptr || IsDepth() || dc_ != nullptr ||
        (desc_.Format != D3DFMT_A8R8G8B8 && desc_.Format != D3DFMT_X8R8G8B8)) {
        return D3DERR_INVALIDCALL;
    }
    // The DC draws on a bitmap filled from these pixels, so drawing reaches the surface only when
    // ReleaseDC copies it back.
    const std::vector<uint8_t>& pixels = Pixels();
    HBITMAP bitmap =
        CreateBitmap(static_cast<int>(desc_.Width), static_cast<int>(desc_.Height), 1, 32, pixels.data());
    dc_ = CreateCompatibleDC(nullptr);
    // Whichever of the two was made is freed, and dc_ goes back to null so that GetDC can be tried
    // again.
    if (bitmap == nullptr || dc_ == nullptr) {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
        if (dc_ != nullptr) {
            DeleteDC(dc_);
            dc_ = nullptr;
        }
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    previousBitmap_ = SelectObject(dc_, bitmap);
    *dc = dc_;
    return D3D_OK;
}

// The bitmap's colours become the surface's; alpha stays as it was.
HRESULT IDirect3DSurface9::ReleaseDC(HDC dc) {
    if (dc == nullptr || dc != dc_) {
        return D3DERR_INVALIDCALL;
    }
    HGDIOBJ bitmap = GetCurrentObject(dc_, OBJ_BITMAP);
    if (auto* image = mvgdiobject::FindAs<mvgdibitmap>(bitmap)) {
        // Cairo requires a flush before its pixels are read directly, or pending drawing could be
        // missed.
        cairo_surface_flush(image->surface);
        const unsigned char* data = cairo_image_surface_get_data(image->surface);
        // Rows may be longer than Width * 4 in cairo's image, so its own stride is used on that
        // side.
        const int stride = cairo_image_surface_get_stride(image->surface);
        std::vector<uint8_t>& pixels = Pixels();
        for (UINT y = 0; y < desc_.Height; ++y) {
            for (UINT x = 0; x < desc_.Width; ++x) {
                // Three of the four bytes are copied: blue, green and red come first in memory,
                // and the alpha byte after them is left as it was.
                std::memcpy(&pixels[(y * desc_.Width + x) * 4], data + y * stride + x * 4, 3);
            }
        }
        UploadPixels();
    }
    // The bitmap must be out of the DC before it is deleted, as GDI does not delete a bitmap that
    // is still selected.
    SelectObject(dc_, previousBitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
    return D3D_OK;
}
