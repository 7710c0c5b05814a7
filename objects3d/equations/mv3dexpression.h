// mv3dexpression: one drawn branch of a 3D equation (mv3dequation): a
// surface or curve with its own text (the equation's text solved for the
// branch, its "±" resolved), an evaluator bound to the equation's constants
// and the page's angle unit, and its own Direct3D vertex and index buffers.
// It is the base of every 3D surface and curve class. The base holds what
// they share: the context the owning equation gives (grid, constants,
// start-up options, angle-use code, curve kind), the tests whether the
// branch is a straight line or a plane, its range of values over the axes
// box, the details text and the record; and the device side: the mesh
// builder that turns a sampled SurfaceMeshGrid into double-sided triangles
// whose corners share the grid's vertices, drawing (in chunks the device
// can take) and picking.
//
// Each subclass samples its own grid or curve in BuildMesh, which runs at
// the next RestoreDeviceObjects after the buffers were released.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/mvstring.h"
#include "expressions/mvevaluator.h"
#include "objects3d/equations/SurfaceMeshGrid.h"
#include "scene3d/mv3daxisobject.h"

class mv3dequation;
class mv3dequationstartupoptions;
class mvconstantlist;

class mv3dexpression : public mv3daxisobject {
public:
    enum : int32_t {
        TYPE_EXPRESSION = 199,
        ANGLE_USE_UNSET = 99,
    };
    // Flag bits besides those of mvaxisobject.
    enum : uint32_t {
        FLAG_NEVER_PICKED = 0x40, // the branch's curve kind differs from its equation's
    };
    // Curve kinds of the branches.
    enum : int32_t {
        CURVE_X_OF_YZ = 0,
        CURVE_Y_OF_XZ = 1,
        CURVE_CYLINDRICAL = 3,
        CURVE_IMPLICIT_SURFACE = 4,
        CURVE_Z_OF_XY = 7,
        CURVE_SPACE_CURVE = 8,
        CURVE_PARAMETRIC_SURFACE = 9,
    };
    // Details flags.
    enum : int {
        DETAILS_CONSTANTS = 0x1, // the equation's text and its constants' values
        DETAILS_WITHOUT_NAME = 0x2,
    };
    // Vertices of the buffers: position, normal and colour (0x52).
    static constexpr DWORD VertexFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE;
    static constexpr UINT VertexSize = 28;
    // A sampled value beyond this many scene units from the box is drawn
    // there: it lies far outside the box either way, and single-precision
    // vertices cannot hold every double.
    static constexpr double SceneReach = 1e6;
    // Each valid cell of a grid gives two triangles on each side.
    static constexpr UINT TrianglesPerCell = 4;
    static constexpr UINT CornersPerCell = 3 * TrianglesPerCell;
    // A draw of a grid's mesh: triangles of the index buffer from startIndex
    // on, whose indices count from baseVertex (a block of vertices that its
    // cells share).
    struct meshchunk {
        UINT baseVertex;
        UINT vertices;
        UINT startIndex;
        UINT triangles;
    };

    mv3dexpression();
    mv3dexpression(mv3dequation* owner, const mvstring& branchText);
    explicit mv3dexpression(StreamableInit);
    // Releases the device objects first.
    ~mv3dexpression() override;
    mv3dexpression(const mv3dexpression&) = delete;
    mv3dexpression& operator=(const mv3dexpression&) = delete;

    // mvobject
    mvstring GetName() const override { return name; }
    mvstring GetDescription() const override { return description; }
    // Selecting a branch selects its equation.
    void SetSelected(int selected) override;
    // A branch has no dialog of its own.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_EXPRESSION; }
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    // Builds the mesh when neither buffer exists, then the clip texture and
    // the dependants.
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    // A rebuild (flags given: an object passing on its recalculation) sets
    // an index buffer of every cell aside for the mesh that follows; the
    // scene's own call (no flags), as the device may go, releases it.
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The nearest triangle inside the box along the ray; -1 for none, and
    // without a vertex buffer.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // y=f(x) and x=f(y) branches drawn in the plane of the axes that are
    // straight lines.
    bool GetStraightLine3d(double* x, double* y, double* z, double* dx, double* dy, double* dz) override;
    // z=f(x,y), x=f(y,z) and y=f(x,z) branches that are planes
    // (a x + b y + c z = d with (a, b, c) a unit normal).
    bool GetPlane(double* a, double* b, double* c, double* d) override;
    // Widens the pair of the dependent axis to the values over the box.
    void GetExtent3d(double* xMinimum, double* xMaximum, double* yMinimum, double* yMaximum, double* zMinimum,
                     double* zMaximum) override;

    // New operations, in slot order.
    // The equation's context; a subclass that keeps the options stores
    // them after calling this.
    virtual void SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList,
                            mv3dequationstartupoptions* options, int32_t angleUseCode, int32_t curveKind);
    // Fills the buffers: 0 or a negative device result. The base builds
    // nothing.
    virtual HRESULT BuildMesh(IDirect3DDevice9* device);
    // 0 without a grid or a constant list; else binds the evaluator to the
    // constants and the grid's angle unit and returns 1. Subclasses then
    // name their variables and parse.
    virtual int PrepareEvaluator();
    virtual int SetConstantValue(const mvstring& constantName, double value);
    virtual mvconstantlist* GetConstantList() const { return constants; }
    // The equation's options are going: a branch that keeps them lets go.
    virtual void ForgetStartupOptions(const mv3dequationstartupoptions*) {}

    // Binds a further evaluator of the branch as PrepareEvaluator binds the
    // branch's own: the equation's constants and the grid's angle unit.
    void BindEvaluator(mvevaluator& further) const;

    // Creates and fills both buffers from the grid's valid cells (with
    // border, the outermost ring of cells is left out): 0 without the axes
    // grid or on success, else the device's failure. The cells of a chunk
    // share its vertices, a front and a back copy of each grid vertex (the
    // back's normal negated), so that a grid vertex is written twice rather
    // than once for each triangle corner on it; a device that cannot index
    // one cell's vertices gets each triangle's corners of its own.
    HRESULT BuildMeshFromGrid(IDirect3DDevice9* device, const SurfaceMeshGrid& grid, bool border);
    // BuildMeshFromGrid for a grid of the sizes wanted whose vertices
    // sample(first, count, slots) gives, band rows at a time: the cells and
    // normals are made as SurfaceMeshGrid::BuildCellsAndNormals makes them,
    // and where a chunk spans every column each row goes to the buffers
    // straight from the pass, the grid's own storage left untouched.
    HRESULT BuildMeshFromSamples(IDirect3DDevice9* device, SurfaceMeshGrid& grid, bool border, int32_t band,
                                 const SurfaceMeshGrid::rowsampler& sample);
    void ReleaseBuffers();
    // The triangles the buffers hold.
    UINT GetTriangleCount() const;
    // The draws of a grid's shared vertices; none when every triangle has
    // corners of its own (vertexCount / 3 triangles in turn).
    const std::vector<meshchunk>& GetChunks() const { return chunks_; }
    // The record of a branch class that stores nothing of its own: its
    // class version 1, then the mv3dexpression part.
    static void WriteBranchRecord(opstream& os, const mv3dexpression& branch);
    static int ReadBranchRecord(ipstream& is, uint32_t classVersion, mv3dexpression& branch);
    // The index modulus M of a device: its largest primitive count, lowered
    // to its largest vertex index when that is given and smaller (at least
    // 1). Vertex k of a buffer has index k mod M; a chunk draws at most M
    // vertices from its base vertex, so its indices stand for themselves.
    static DWORD IndexModulus(const D3DCAPS9& caps);
    // Fills count indices of 2 or 4 bytes with k mod m, m the modulus
    // rounded down to whole triangles: a chunk of m vertices then starts
    // at a triangle's first corner.
    static void FillModuloIndices(void* indices, UINT indexSize, uint32_t count, DWORD modulus);
    // Write-only, and processed in software on devices that clip the box
    // neither with six user planes nor with two texture stages.
    static DWORD BufferUsage(const D3DCAPS9& caps);
    // One parameter's range as start-up options hold it.
    struct parameterrange {
        double start;
        double finish;
        double step;
    };
    // Samples a surface of two parameters into a grid, each range extended
    // by one step at both ends ((length + 2 step) / step + 1.5 samples), and
    // builds the mesh with that outer ring left out (it only gives the
    // border its normals). point(u, v, xyz) gives a point in axes values:
    // 0, or a failure that leaves a hole. 0 without a grid or when the
    // ranges give no usable counts (the buffers are then empty), else
    // BuildMeshFromGrid's result.
    HRESULT BuildParameterSurface(IDirect3DDevice9* device, const parameterrange& rows,
                                  const parameterrange& columns,
                                  const std::function<int(double u, double v, double xyz[3])>& point);
    // The vertex colour: the fill colours for a surface (flag 0x400), the
    // line colours otherwise, the selected ones while the branch or its
    // equation is selected; alpha by the transparency.
    D3DCOLOR GetVertexColour() const;
    bool IsSelectedWithEquation() const;

    mv3dequation* owner = nullptr; // not owned
    mvevaluator evaluator;
    mvstring text;                       // the branch's text in internal form
    mvstring name;                       // the equation's name
    mvstring description;                // the equation's typed text
    mvstring label;                      // "Positive Branch", "Negative Branch" or empty
    mvconstantlist* constants = nullptr; // the equation's
    int32_t angleUse = ANGLE_USE_UNSET;
    int32_t branchIndex = 0;
    IDirect3DVertexBuffer9* vertexBuffer = nullptr;
    IDirect3DIndexBuffer9* indexBuffer = nullptr;
    // The vertices of the vertex buffer: each triangle's corners in turn,
    // or with chunks, the blocks their indices share.
    int32_t vertexCount = 0;

    DECLARE_STREAMER(mv3dexpression, 1);

protected:
    // The grid a surface is sampled into for one build: one kept for every
    // build of the thread, grown and never shrunk, so that a rebuild takes
    // no memory from the system; a build that starts while another holds it
    // takes one of its own.
    class scratchgrid {
    public:
        // Sized as SurfaceMeshGrid::Reset sizes it.
        scratchgrid(int32_t rows, int32_t columns);
        ~scratchgrid();
        scratchgrid(const scratchgrid&) = delete;
        scratchgrid& operator=(const scratchgrid&) = delete;
        SurfaceMeshGrid& Get() { return *grid_; }

    private:
        std::unique_ptr<SurfaceMeshGrid> own_;
        SurfaceMeshGrid* grid_ = nullptr;
    };

    // Makes both buffers, managed, and locks each whole: 0, or the
    // failure with both released (a buffer that could not be made or
    // filled is not drawn).
    HRESULT CreateLockedBuffers(IDirect3DDevice9* device, UINT vertexBytes, DWORD usage, UINT indexBytes,
                                D3DFORMAT indexFormat, void** vertexData, void** indexData);
    // The vertex buffer alone, the same way.
    HRESULT CreateLockedVertexBuffer(IDirect3DDevice9* device, UINT vertexBytes, DWORD usage,
                                     void** vertexData);
    // Draws the triangles of the buffers: 0 or the first failed draw.
    HRESULT DrawBuffers(IDirect3DDevice9* device);
    // Render for surfaces that may reach beyond the box along one axis
    // (0 x, 1 y, 2 z): on devices with 2 to 5 user clip planes (too few for
    // the box, which the page then clips otherwise) two planes cut the
    // surface at the box's faces across that axis, switched off afterwards.
    HRESULT RenderCutAlong(IDirect3DDevice9* device, int axis);
    // The nearest triangle of the vertex buffer along the ray (with
    // insideBoxOnly, only triangles wholly inside the box count): -1 for
    // none, and without a vertex buffer.
    double PickTriangles(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction, bool insideBoxOnly);

    // The grid's range of an axis (0 x, 1 y, 2 z), and a value of the axis
    // in scene coordinates.
    struct axisrange {
        double minimum;
        double maximum;
    };
    static axisrange RangeOf(const mvdirectx3dgrid& grid, int axis);
    static double ToScene(const mvdirectx3dgrid& grid, int axis, double value);
    // An axis's mapping into the scene, as mvdirectx3dgrid::ToSceneX and its
    // kin give it, for loops that map many values of one axis.
    struct axismap {
        double scale;
        double offset;
        double operator()(double value) const { return scale * value + offset; }
    };
    static axismap SceneMapOf(const mvdirectx3dgrid& grid, int axis);

private:
    struct gridsampling {
        SurfaceMeshGrid& grid; // the grid built from, to be sampled
        int32_t band;
        const SurfaceMeshGrid::rowsampler& sample;
    };
    // Both builders from a grid; without sampling the grid is complete.
    HRESULT BuildGridMesh(IDirect3DDevice9* device, const SurfaceMeshGrid& grid, bool border,
                          const gridsampling* sampling);
    // Every triangle's corners of its own, for devices that cannot index a
    // cell's shared vertices: 0 or the device's failure.
    HRESULT BuildUnsharedFromGrid(IDirect3DDevice9* device, const SurfaceMeshGrid& grid, int32_t shift,
                                  UINT cells, const D3DCAPS9& caps);

    // The blocks whose every cell the index buffer indexes, as the last
    // grid mesh wrote them (device null: none). A mesh of the same blocks
    // keeps the buffer and writes only from the first row that differs.
    struct indexplan {
        IDirect3DDevice9* device = nullptr;
        int32_t cellRows = 0;
        int32_t cellColumns = 0;
        int32_t chunkRows = 0;
        int32_t chunkColumns = 0;
        bool operator==(const indexplan&) const = default;
    };

    std::vector<meshchunk> chunks_; // of the buffers; kept with their room
    indexplan fullIndices_;
    // The index buffer set aside by a rebuild's InvalidateDeviceObjects for
    // the mesh that follows (fullIndices_ then describes it).
    IDirect3DIndexBuffer9* spareIndices_ = nullptr;
};
