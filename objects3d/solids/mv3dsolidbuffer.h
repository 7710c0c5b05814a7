// mv3dsolidbuffer: the one vertex buffer of a solid of the 3D page (the
// cone's surface, the cylinder's end discs, the parallelepiped): a managed,
// write-only triangle list of position, normal and colour, each triangle
// held twice, once as wound and once reversed with its normal negated, so
// both sides are lit. The buffer keeps room for the solid's largest case;
// only the vertices of the last build are drawn and picked. The vertex
// colours are baked at the build; the material's ambient colour follows
// the object at each render.
#pragma once

#include <functional>
#include <vector>

#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TColor.h"

class mv3dsolidbuffer {
public:
    // Writes the vertices of a build into room for the capacity given to
    // Build; returns how many it wrote.
    using Filler = std::function<UINT(mv3dvertex* vertices)>;

    mv3dsolidbuffer() = default;
    ~mv3dsolidbuffer() { Release(); }
    mv3dsolidbuffer(const mv3dsolidbuffer&) = delete;
    mv3dsolidbuffer& operator=(const mv3dsolidbuffer&) = delete;

    // A new buffer of capacity vertices, filled: D3D_OK, or the device's
    // failure with no buffer.
    HRESULT Build(IDirect3DDevice9* device, UINT capacity, const Filler& fill);
    void Release();
    bool IsBuilt() const { return buffer_ != nullptr; }
    UINT GetCapacity() const { return capacity_; }
    UINT GetVertexCount() const { return count_; }
    // The vertices of the last build, read back (empty without a buffer).
    std::vector<mv3dvertex> ReadVertices() const;

    // Draws the triangles lit, inside the object's box clipping, with the
    // ambient colour: 0, or a failure of the clipping or the draw.
    HRESULT Render(mv3daxisobject& object, IDirect3DDevice9* device, TColor ambient) const;
    // Draws what the last build wrote as a triangle or line list, on the
    // device's current states: 0, or the draw's failure.
    HRESULT Draw(IDirect3DDevice9* device, D3DPRIMITIVETYPE type) const;
    // The nearest hit along the ray, or -1.
    double Pick(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) const;

    // Appends the triangle (a, b, c) with one normal for its corners, then
    // (a, c, b) with the normal negated.
    static void AppendBothSides(mv3dvertex*& out, const D3DXVECTOR3& a, const D3DXVECTOR3& b,
                                const D3DXVECTOR3& c, const D3DXVECTOR3& normal, D3DCOLOR colour);
    // The colour opaque, as vertices carry it.
    static D3DCOLOR Opaque(TColor colour) {
        return D3DCOLOR_ARGB(255, colour.Red(), colour.Green(), colour.Blue());
    }

private:
    IDirect3DVertexBuffer9* buffer_ = nullptr;
    UINT capacity_ = 0;
    UINT count_ = 0;
};
