// mv3dplaneobject: the plane of the 3D page, a x + b y + c z = d in axes
// values, and the base of every plane class. The plane kind (the
// construction variant) says where it comes from:
//   0 through a point, with a typed normal;
//   1, 2, 3 through a point, perpendicular to the x, y or z axis;
//   4 (and any other value) through three points.
// The solve code (the curve kind) says which co-ordinate a point held on
// the plane is worked out for: 7 z, 0 x, 1 y. Three points in a line, or
// any other zero normal, give no plane: nothing is drawn or held and the
// details say "Invalid". The plane is drawn as the polygon where it cuts
// the axes box, both faces lit, with the draw options' transparency, and
// picked on that polygon. Other objects read it only through GetPlane.
#pragma once

#include <cstdint>

#include "scene3d/mv3daxisobject.h"

class mv3dcursor;
struct mv3dvertex;

class mv3dplaneobject : public mv3daxisobject {
public:
    enum : int32_t { TYPE_PLANE = 516 };
    enum : int32_t {
        KIND_TYPED_NORMAL = 0,
        KIND_PERPENDICULAR_TO_X = 1,
        KIND_PERPENDICULAR_TO_Y = 2,
        KIND_PERPENDICULAR_TO_Z = 3,
        KIND_THREE_POINTS = 4,
    };
    // Solve codes.
    enum : int32_t { SOLVE_X = 0, SOLVE_Y = 1, SOLVE_Z = 7 };
    // The polygon in the axes box has at most six corners.
    static constexpr int MaxPolygonVertices = 6;

    // a = 1, b = c = d = 0; filled, without point styles, a plane.
    mv3dplaneobject();
    explicit mv3dplaneobject(StreamableInit);
    ~mv3dplaneobject() override;

    // mvobject
    // "Plane".
    mvstring GetName() const override;
    void Recalculate() override;
    // Kind 0: the "Edit Plane" dialog for the normal, 1 OK or 2 Cancel;
    // other kinds answer 2 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_PLANE; }
    // Parents 0 to 2 are points (others give null).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 3; }
    mvaxisobject* GetParent(int index) const override;
    // "Plane: x-y=1" divided by d and tidied (or "Invalid"), a tab, then
    // the dependant's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The solved co-ordinate at the other two (in axis order): 0, or -99
    // without a plane.
    int EvaluateAt(double* out, double u, double v) override;
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // Puts a held point on the plane: snapped on the two free axes (flags
    // bit 0), the solved one worked out. 0, or -99 without a snap or plane.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;
    // The coefficients, and false while there is no plane (a zero normal).
    bool GetPlane(double* a, double* b, double* c, double* d) override;

    // New operations
    // The drawn triangles: 0 when nothing is built, else the device's
    // result.
    virtual HRESULT BuildMesh(IDirect3DDevice9* device);
    // The coefficients from the parents: 1, or 0 when a parent is missing
    // (nothing then changes).
    virtual int ComputePlane();

    // The solved co-ordinate for a normal: z unless c is 0, then x unless
    // a is 0, then y.
    static int32_t SolveCodeOf(double a, double b, double c);
    // Where the plane cuts the axes box, in scene co-ordinates and in order
    // round the polygon: the number of corners, 0 when the plane meets the
    // box in fewer than three.
    int CutAxesBox(D3DXVECTOR3 (&corners)[MaxPolygonVertices]) const;
    void GetCoefficients(double* a, double* b, double* c, double* d) const;
    // A typed normal (kind 0); d follows at the next computation.
    void SetNormal(double a, double b, double c);
    bool HasNoPlane() const { return noPlane_; }
    UINT GetMeshVertexCount() const { return meshVertices_; }

    DECLARE_STREAMER(mv3dplaneobject, 1);

protected:
    // Stores the coefficients with the solve code they give and, with
    // markNoPlane, the no-plane flag (tangent planes leave it alone).
    void SetCoefficients(double a, double b, double c, double d, bool markNoPlane = true);
    // The plane through the first point with this normal: 1, or 0 without
    // the point. markNoPlane as for SetCoefficients.
    int SetNormalThroughPoint(double a, double b, double c, bool markNoPlane = true);
    // Reads the plane part of a derived record of class version 1 (the
    // plane constructions share it): the stream's result.
    static int ReadPlanePart(mv3dplaneobject* plane, ipstream& is, uint32_t classVersion);
    // Fills the mesh with the triangles and their reversed copies.
    HRESULT FillMesh(IDirect3DDevice9* device, const mv3dvertex* vertices, UINT count);
    HRESULT BuildPolygon(IDirect3DDevice9* device);
    // The vertex colour: the fill colour (the selection colour while
    // selected) with the transparency's alpha.
    D3DCOLOR FaceColour() const;
    D3DXVECTOR3 PointPosition(int index) const;
    void ReleaseMesh();

    mv3dcursor* points_[3] = {nullptr, nullptr, nullptr};
    IDirect3DVertexBuffer9* mesh_ = nullptr;
    UINT meshVertices_ = 0;
    double a_ = 1.0;
    double b_ = 0.0;
    double c_ = 0.0;
    double d_ = 0.0;
    bool noPlane_ = false;
};
