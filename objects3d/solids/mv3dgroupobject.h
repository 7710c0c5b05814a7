// mv3dgroupobject: a shape of the 3D page, vertices joined by triangles
// (drawn filled or as a wire frame) or by lines. Grouped from 3D points
// (its parents, whose vertices follow them), typed in its dialog or built
// as a preset solid. Vertices are shared: elements that meet at a corner
// refer to one vertex, which the shape owns. The shape is also the base of
// the transformations of shapes, which build their vertices as the image
// of another shape's instead of from points.
//
// A vertex with an empty or invalid component (a negative status) is not
// drawn, picked or measured, nor is any element that uses it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvdoublelist.h"
#include "core/mvvalidatedtriplevalues.h"
#include "scene3d/mv3daxisobject.h"

class mv3dcursor;
class mv3dline;
class mv3dtriangle;
struct mv3dvertex;

class mv3dgroupobject : public mv3daxisobject {
public:
    enum : int32_t { TYPE_SHAPE = 530 };
    // Render modes.
    enum : int32_t { MODE_FILLED = 1, MODE_WIRE_FRAME = 2, MODE_LINES = 3 };
    // The shape may be dragged as a whole.
    enum : uint32_t { FLAG_DRAGGABLE = 0x100 };

    mv3dgroupobject();
    explicit mv3dgroupobject(StreamableInit);
    ~mv3dgroupobject() override;

    // mvobject
    // "Shape".
    mvstring GetName() const override;
    // Vertices follow their points.
    void Recalculate() override;
    // Selects or deselects the points with the shape.
    void SetSelected(int selected) override;
    // The shape dialog; on OK the filled flags follow the render mode.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_SHAPE; }
    // Appends the point (once); the index is not used.
    void SetParent(mvaxisobject* parent, int index) override;
    // A point that goes leaves the point list; its vertex stays.
    void RemoveParent(mvaxisobject* parent, int index) override;
    void DetachFromParents(int first, int last) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    // "Shape", a tab, then the object's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // Dragging the whole shape in selection mode.
    int HandleMouse3d(IDirect3DDevice9* device, UINT message, UINT keys, const D3DXVECTOR3* origin,
                      const D3DXVECTOR3* direction) override;
    // Moves every point by whole snap steps of the first: 1 and the step
    // taken, or 0.
    int MoveBy(IDirect3DDevice9* device, double* dx, double* dy, double* dz) override;
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // The bounds of the valid vertices; unchanged without one.
    void GetExtent3d(double* xMinimum, double* xMaximum, double* yMinimum, double* yMaximum, double* zMinimum,
                     double* zMaximum) override;

    // New operations
    // Makes the vertices and elements afresh: from the points here, as an
    // image of the source in the transformations.
    virtual void BuildFromPoints();
    // The buffer of the drawn elements: 0, or the device's failure.
    virtual HRESULT BuildVertexBuffer(IDirect3DDevice9* device);
    // The parents before the points: 0 here.
    virtual int GetFixedParentCount() const { return 0; }

    // The point's present place as a vertex (statuses 0).
    static mvvalidatedtriplevalues VertexAt(mv3dcursor& point);
    // The first vertex exactly equal to the values with all statuses 0, or
    // null.
    mvvalidatedtriplevalues* FindVertex(const mvvalidatedtriplevalues& values) const;
    // FindVertex, else a new vertex holding a copy of the values; null only
    // when memory runs out.
    mvvalidatedtriplevalues* FindOrAddVertex(const mvvalidatedtriplevalues& values);
    // A triangle (labelled "Triangle n") or an unlabelled line over the
    // vertices equal to the values, made where missing.
    void AddTriangle(const mvvalidatedtriplevalues& a, const mvvalidatedtriplevalues& b,
                     const mvvalidatedtriplevalues& c);
    void AddLine(const mvvalidatedtriplevalues& a, const mvvalidatedtriplevalues& b);
    // The point goes: the elements over its vertex and the vertex go too;
    // the point leaves the point list.
    void RemovePoint(mv3dcursor* point);
    // The point goes and its place stays: its vertex keeps the point's
    // position and moves behind the vertices that points still move.
    void AddVertexFromPoint(mv3dcursor* point);
    // The vertex the point moves (points pair in order with the valid
    // vertices), or null.
    mvvalidatedtriplevalues* VertexOf(const mv3dcursor* point) const;
    // The nearest distance along the ray to a drawn element, with the hit
    // point (scene coordinates); -1 for a miss.
    double PickRay(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction, D3DXVECTOR3* hit);
    // The thin square tubes (12 triangles a line) that stand for the lines
    // when picking, in scene coordinates.
    std::vector<D3DXVECTOR3> BuildEdgePickMesh() const;

    // The five preset solids, centred on the origin; each replaces the
    // vertices and elements and returns 1.
    int BuildTetrahedron();
    int BuildOctahedron();
    int BuildCube();
    int BuildIcosahedron();
    int BuildDodecahedron();

    int32_t GetRenderMode() const { return renderMode_; }
    void SetRenderMode(int32_t mode) { renderMode_ = mode; }
    mvdoublelist& GetPoints() { return points_; }
    mvdoublelist& GetVertices() { return vertices_; }
    mvdoublelist& GetTriangles() { return triangles_; }
    mvdoublelist& GetLines() { return lines_; }
    const mvdoublelist& GetVertices() const { return vertices_; }
    // The list of the elements the render mode draws.
    mvdoublelist& GetElements() { return renderMode_ == MODE_LINES ? lines_ : triangles_; }
    // The next free element name of the list: "Triangle 3".
    mvstring NextTriangleName() const;
    mvstring NextLineName() const;
    // The vertices, triangles and lines emptied.
    void ClearElements();
    bool IsDragging() const { return dragging_ != 0; }
    // The vertices of the drawn buffer, read back (empty without one).
    std::vector<mv3dvertex> ReadBufferVertices() const;

    DECLARE_STREAMER(mv3dgroupobject, 1);

protected:
    // Takes the element (a new one) into its list, or frees it.
    void AppendTriangle(mv3dtriangle* triangle);
    void AppendLine(mv3dline* line);
    mvvalidatedtriplevalues* AppendVertex(double x, double y, double z);
    // Builds a preset from its corner table and element tables.
    int BuildPreset(const double (*corners)[3], int cornerCount, const int (*triangles)[3], int triangleCount,
                    const int (*lines)[2], int lineCount);
    // Visits each point with the vertex it moves, in order.
    template <class Visit> void ForEachPairedVertex(Visit visit) const;

    mvdoublelist points_;
    mvdoublelist vertices_;
    mvdoublelist triangles_;
    mvdoublelist lines_;

private:
    IDirect3DVertexBuffer9* buffer_ = nullptr;
    UINT bufferVertices_ = 0;
    int32_t renderMode_ = MODE_FILLED;
    uint8_t dragging_ = 0;
    D3DXVECTOR3 dragAnchor_{0.0f, 0.0f, 0.0f};
    double dragFraction_ = -1.0;
};
