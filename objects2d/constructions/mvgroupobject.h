// mvgroupobject: a shape on a 2D page (type id 238): a polygon whose corners
// are points (mvcursor). It measures its perimeter and area, can be filled
// and dragged as a whole, is hit by its vertices, edges and interior, and
// keeps points that lie on it on its edges. It is the base of every 2D
// transformation image, the data-set group and the group of equally spaced
// points: a list of vertex points with a parallel list of coordinate pairs,
// drawn and measured here.
//
// The polygon: with n pairs P0 .. P(n-1) and end index e the path is P0,
// P1, ..., P(n-1), Pe. An end index of 0 closes the polygon; k > 0 leaves
// the first k corners as an open tail ("Flag"). Drawing, the interior and
// the edges follow the path; perimeter and area close it on P0 instead.
//
// Pairs whose validity code is negative (an empty cell of the "Enter Shape"
// grid, stored as the largest double) have no vertex; drawing, measuring,
// the extent, the hit tests and the nearest edge pass over them until the
// pairs are rebuilt from the vertices.
//
// The vertex list refers to its points without holding them: the page's
// point list holds them. A point and its shape unlink each other when
// either goes (~mvcursor, ~mvgroupobject), so neither is left pointing at
// the other.
#pragma once

#include <cfloat>
#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"

class mvcursor;
class mvvalidatedpairedvalues;

class mvgroupobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_SHAPE;
    static constexpr int NameStringId = 15067; // "Shape"
    // Shape flags.
    enum : int32_t {
        SHAPE_OUTLINE = 0x1, // drawn as an outline; the edges can be hit
        SHAPE_FILLED = 0x2,  // filled; the interior can be hit
        DefaultShapeFlags = SHAPE_OUTLINE | SHAPE_FILLED,
    };
    // mvaxisobject flags of shapes.
    static constexpr uint32_t FLAG_VERTICES_DRAGGABLE_WITH_CTRL = 0x80;
    static constexpr uint32_t FLAG_DRAGGABLE = 0x100; // dragged as a whole; its vertices follow the mouse
    // The value and validity code of a coordinate typed as an empty cell.
    static constexpr double EmptyValue = DBL_MAX;
    static constexpr int32_t EmptyCellCode = -4;

    mvgroupobject();
    // For reading: empty lists, no drag; the record gives the rest.
    explicit mvgroupobject(StreamableInit);
    // Its vertices forget it.
    ~mvgroupobject() override;
    mvgroupobject(const mvgroupobject&) = delete;
    mvgroupobject& operator=(const mvgroupobject&) = delete;

    // mvobject
    mvstring GetName() const override;
    // The vertices' positions into the valid pairs, then perimeter and area.
    void Recalculate() override;
    // The "Enter Shape" dialog: the corners typed into a grid, or a preset,
    // the end index and the fill; 1 after OK. The page then makes the
    // vertex points from the valid pairs.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    // A press inside (not on a vertex) starts a whole-shape drag, moves
    // drag it by whole snap steps of vertex 0, the release ends it.
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    // Moves every vertex by the displacement that snapping gives vertex 0
    // (written back), recalculating what depends on them once: 1 when moved.
    int MoveBy(TDC* dc, double* dx, double* dy) override;
    // HitTestVertices, else HitTestInterior.
    int HitTest(TPoint* point) override;
    int IsInRect(TRect* rect) override;
    // The nearest point of the nearest edge; returns 0.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int GetMeasurementCount() override;
    // The perimeter (0) or the area.
    double GetMeasurement(int index) override;
    mvstring GetMeasurementNames(int index) override;
    // Appends a vertex; the index is ignored.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    void DetachFromParents(int first, int last) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // New operations, in slot order: the shape family's own.
    // The pairs from the vertices (each point whose owning shape is set).
    virtual void RebuildVertexValues();
    // Over the valid pairs in list order, closed on P0: returns 1.
    virtual int ComputePerimeterAndArea();
    // 1 when the logical point lies within 150 units of an edge of the path.
    virtual int HitTestEdge(const TPoint& point);
    // The parent index of vertex 0 (transformation images put their source
    // and centre first).
    virtual int GetVertexParentOffset() const { return 0; }
    // Makes the point a vertex between vertex edge and vertex edge + 1 (with
    // atEdge false, on the edge nearest the point); the end corner stays.
    virtual void InsertVertex(mvcursor* point, int edge, bool atEdge);

    // The edge (index of its first end in the path) joining a and b in
    // either order, or -1; the closing edge is n - 1.
    int FindEdgeIndex(const mvpoint& a, const mvpoint& b) const;
    // Moves (x, y) to its nearest point on the path's edges and returns that
    // edge, or -1 without an edge. A zero-length edge counts as its vertex.
    int FindNearestEdge(double* x, double* y) const;
    // Adds every vertex the list lacks, or with remove takes them all out.
    void CollectVertices(mvdoublelist* list, bool remove);
    // The object stops being a vertex of this shape and of every shape that
    // depends on it.
    void RemoveVertexFromAll(mvaxisobject* object);
    int CountValidVertices() const;
    int HitTestVertices(const TPoint& point);
    // Inside the filled path (alternate rule), else on an edge.
    int HitTestInterior(const TPoint& point);

    mvdoublelist& GetVertices() { return vertices_; }
    mvdoublelist& GetValues() { return values_; }
    const mvdoublelist& GetValues() const { return values_; }
    int32_t GetStyle() const { return style_; }
    void SetStyle(int32_t style) { style_ = style; }
    int32_t GetShapeFlags() const { return shapeFlags_; }
    void SetShapeFlags(int32_t flags) { shapeFlags_ = flags; }
    int32_t GetEndIndex() const { return endIndex_; }
    void SetEndIndex(int32_t index) { endIndex_ = index; }
    double GetPerimeter() const { return perimeter_; }
    double GetArea() const { return area_; }
    // A vertex point leaves the list without any other change (its own
    // destructor calls it).
    void ForgetVertex(const mvcursor* point);

    // The smooth look of a shape along a closed path of logical points:
    // the outline in the line colour when the shape flags ask for it, then
    // with SHAPE_FILLED the interior in fill (none for a no-colour fill),
    // with the options' gradient and transparency.
    static void DrawSmoothPath(TDC& dc, const std::vector<TPoint>& path,
                               const mvaxisobjectdrawoptions& options, int32_t shapeFlags, TColor fill);
    // Even-odd containment of a logical point in a polygon.
    static bool InsidePolygon(const std::vector<TPoint>& polygon, const TPoint& point);

    DECLARE_STREAMER(mvgroupobject, 2);

protected:
    // The path's logical points: the valid pairs in order, then the end
    // vertex when its pair is valid.
    std::vector<TPoint> PathPixels() const;
    // The pairs as a vector, for the algorithms that index them.
    std::vector<const mvvalidatedpairedvalues*> Pairs() const;

    mvdoublelist vertices_;
    mvdoublelist values_; // of mvvalidatedpairedvalues, owned
    int32_t style_ = 0;
    int32_t shapeFlags_ = DefaultShapeFlags;
    int32_t endIndex_ = 0;
    int32_t dragging_ = 0;
    int32_t dragAnchorX_ = 0;
    int32_t dragAnchorY_ = 0;
    double perimeter_ = 0.0;
    double area_ = 0.0;

private:
    void DrawSmooth(TDC& dc, const std::vector<TPoint>& path);
    void DrawPlain(TDC& dc, const std::vector<TPoint>& path);
    // The vertex points, in order.
    std::vector<mvcursor*> VertexPoints() const;
};
