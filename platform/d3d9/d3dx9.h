// The D3DX utility objects the 3D page uses, over our Direct3D device:
// meshes (a cylinder, normals, ray tests), fonts (pango text through the
// platform's GDI, drawn as textured quads) and sprites (screen-space
// textured quads). Maths is in d3dx9math.h.
// Not done: mesh optimisation, attribute tables beyond one subset, sprite
// sorting and billboards, font glyph caches (each DrawTextW rasterises its
// text anew; the 3D page renders its labels once into textures).
#pragma once

#include <vector>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9math.h"

constexpr DWORD D3DXMESH_32BIT = 0x001;
constexpr DWORD D3DXMESH_MANAGED = 0x220;

// A block of bytes that D3DX hands out (adjacency, hit lists).
class ID3DXBuffer : public mvd3dunknown {
public:
    explicit ID3DXBuffer(size_t size) : bytes_(size) {}
    void* GetBufferPointer() { return bytes_.data(); }
    DWORD GetBufferSize() const { return static_cast<DWORD>(bytes_.size()); }

private:
    std::vector<uint8_t> bytes_;
};

// A triangle list in a vertex and an index buffer of one device, drawn as
// one subset (attribute 0).
class ID3DXMesh : public mvd3dunknown {
public:
    DWORD GetNumFaces() const { return faces_; }
    DWORD GetNumVertices() const { return vertices_; }
    DWORD GetFVF() const { return fvf_; }
    DWORD GetNumBytesPerVertex() const;
    DWORD GetOptions() const { return options_; }
    HRESULT GetDevice(IDirect3DDevice9** device);
    HRESULT LockVertexBuffer(DWORD flags, void** data);
    HRESULT UnlockVertexBuffer();
    HRESULT LockIndexBuffer(DWORD flags, void** data);
    HRESULT UnlockIndexBuffer();
    HRESULT GetVertexBuffer(IDirect3DVertexBuffer9** buffer);
    HRESULT GetIndexBuffer(IDirect3DIndexBuffer9** buffer);
    HRESULT DrawSubset(DWORD attribute);

    // A mesh of `faces` triangles over `vertices` vertices of format fvf.
    static HRESULT Create(DWORD faces, DWORD vertices, DWORD options, DWORD fvf, IDirect3DDevice9* device,
                          ID3DXMesh** mesh);

private:
    ID3DXMesh() = default;
    ~ID3DXMesh() override;

    IDirect3DDevice9* device_ = nullptr;
    IDirect3DVertexBuffer9* vertexBuffer_ = nullptr;
    IDirect3DIndexBuffer9* indexBuffer_ = nullptr;
    DWORD faces_ = 0;
    DWORD vertices_ = 0;
    DWORD options_ = 0;
    DWORD fvf_ = 0;
};

struct D3DXINTERSECTINFO {
    DWORD FaceIndex = 0;
    float U = 0, V = 0, Dist = 0;
};

UINT D3DXGetFVFVertexSize(DWORD fvf);
// A cylinder along z, centred on the origin: radius1 at z = -length / 2,
// radius2 at +length / 2, closed by two caps; format XYZ | NORMAL.
HRESULT D3DXCreateCylinder(IDirect3DDevice9* device, float radius1, float radius2, float length, UINT slices,
                           UINT stacks, ID3DXMesh** mesh, ID3DXBuffer** adjacency);
// Vertex normals as the normalised sum of the faces' normals (weighted by
// area) of the faces that use each vertex.
HRESULT D3DXComputeNormals(ID3DXMesh* mesh, const DWORD* adjacency);
// The nearest face that the ray meets, with its barycentric u and v and the
// distance along the ray (in lengths of the direction).
HRESULT D3DXIntersect(ID3DXMesh* mesh, const D3DXVECTOR3* rayPosition, const D3DXVECTOR3* rayDirection,
                      BOOL* hit, DWORD* faceIndex, float* u, float* v, float* distance, ID3DXBuffer** allHits,
                      DWORD* hitCount);

constexpr DWORD D3DXSPRITE_DONOTSAVESTATE = 0x1;
constexpr DWORD D3DXSPRITE_DONOTMODIFY_RENDERSTATE = 0x2;
constexpr DWORD D3DXSPRITE_OBJECTSPACE = 0x4;
constexpr DWORD D3DXSPRITE_ALPHABLEND = 0x10;
constexpr DWORD D3DXSPRITE_SORT_TEXTURE = 0x20;

// Draws textures as screen-aligned quads: a texel per pixel at positions in
// render-target pixels, through the sprite's transform. Begin keeps the
// device states it changes and End gives them back.
class ID3DXSprite : public mvd3dunknown {
public:
    HRESULT GetDevice(IDirect3DDevice9** device);
    HRESULT Begin(DWORD flags);
    HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const D3DXVECTOR3* centre,
                 const D3DXVECTOR3* position, D3DCOLOR colour);
    HRESULT Flush() { return active_ ? D3D_OK : D3DERR_INVALIDCALL; }
    HRESULT End();
    HRESULT SetTransform(const D3DXMATRIX* transform);
    HRESULT GetTransform(D3DXMATRIX* transform);
    HRESULT OnLostDevice() { return D3D_OK; }
    HRESULT OnResetDevice() { return D3D_OK; }
    bool IsActive() const { return active_; }

private:
    friend HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite);
    explicit ID3DXSprite(IDirect3DDevice9* device);
    ~ID3DXSprite() override;
    void SaveState();
    void RestoreState();

    IDirect3DDevice9* device_;
    D3DXMATRIX transform_;
    DWORD flags_ = 0;
    bool active_ = false;
    struct mvsavedstate;
    mvsavedstate* saved_ = nullptr;
};

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite);

struct D3DXFONT_DESCW {
    INT Height = 0;
    UINT Width = 0;
    UINT Weight = 0;
    UINT MipLevels = 0;
    BOOL Italic = FALSE;
    BYTE CharSet = 0;
    BYTE OutputPrecision = 0;
    BYTE Quality = 0;
    BYTE PitchAndFamily = 0;
    WCHAR FaceName[32] = {};
};

// Text in a GDI font: DrawTextW measures (DT_CALCRECT) or draws a text in
// a rectangle as the platform's DrawText lays it out, in one colour.
class ID3DXFont : public mvd3dunknown {
public:
    HRESULT GetDevice(IDirect3DDevice9** device);
    HRESULT GetDescW(D3DXFONT_DESCW* desc);
    // The text's height in pixels, 0 on failure; count -1 for a
    // zero-terminated text.
    INT DrawTextW(ID3DXSprite* sprite, LPCWSTR text, INT count, RECT* rect, DWORD format, D3DCOLOR colour);
    HRESULT OnLostDevice() { return D3D_OK; }
    HRESULT OnResetDevice() { return D3D_OK; }

private:
    friend HRESULT D3DXCreateFontW(IDirect3DDevice9*, INT, UINT, UINT, UINT, BOOL, DWORD, DWORD, DWORD, DWORD,
                                   LPCWSTR, ID3DXFont**);
    ID3DXFont(IDirect3DDevice9* device, const D3DXFONT_DESCW& desc);
    ~ID3DXFont() override;

    IDirect3DDevice9* device_;
    D3DXFONT_DESCW desc_;
    HFONT font_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
};

HRESULT D3DXCreateFontW(IDirect3DDevice9* device, INT height, UINT width, UINT weight, UINT mipLevels,
                        BOOL italic, DWORD charSet, DWORD outputPrecision, DWORD quality,
                        DWORD pitchAndFamily, LPCWSTR faceName, ID3DXFont** font);
inline HRESULT D3DXCreateFont(IDirect3DDevice9* device, INT height, UINT width, UINT weight, UINT mipLevels,
                              BOOL italic, DWORD charSet, DWORD outputPrecision, DWORD quality,
                              DWORD pitchAndFamily, LPCWSTR faceName, ID3DXFont** font) {
    return D3DXCreateFontW(device, height, width, weight, mipLevels, italic, charSet, outputPrecision,
                           quality, pitchAndFamily, faceName, font);
}

// Picture files D3DXSaveSurfaceToFileW writes.
enum D3DXIMAGE_FILEFORMAT : uint32_t { D3DXIFF_BMP = 0 };

// Writes a surface (A8R8G8B8 or X8R8G8B8) as a 24-bit BMP picture: the
// whole surface, or the rectangle given. The file is written beside the
// target under a hidden name and takes its place when complete, so a
// failure leaves no half picture. The palette is not used.
HRESULT D3DXSaveSurfaceToFileW(LPCWSTR path, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                               const void* palette, const RECT* rect);
