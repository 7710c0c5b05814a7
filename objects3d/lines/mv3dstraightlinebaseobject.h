// mv3dstraightlinebaseobject: the base of every straight object of the 3D
// page (lines, vectors, distance segments, closest points). The line is a
// point and a direction, six evaluated parameters that a subclass fills from
// its parents in ComputeLine; this class keeps the axis that drives a point
// held on the line, clips the infinite line to the axes box, owns the
// vertex buffer and the pickable mesh a subclass builds, and stores the six
// parameters. It is never made bare: it lives as a subclass's base part.
#pragma once

#include <cstdint>

#include "expressions/mvevaluatedparameter.h"
#include "platform/d3d9/d3dx9.h"
#include "scene3d/mv3daxisobject.h"

class mv3dstraightlinebaseobject : public mv3daxisobject {
public:
    enum : int32_t { TYPE_STRAIGHT_LINE = 506 };
    // Driving axes (and the bits of GetDirectionMask: 1 x, 2 y, 4 z).
    enum : int32_t { AXIS_X = 1, AXIS_Y = 2, AXIS_Z = 4 };

    // Point (0, 0, 0), direction (1, 1, 1), driving axis x, the
    // straight-line flag.
    mv3dstraightlinebaseobject();
    explicit mv3dstraightlinebaseobject(StreamableInit);
    ~mv3dstraightlinebaseobject() override;

    // mvobject
    mvstring GetName() const override;
    // ComputeLine; after a success, the driving axis leaves a co-ordinate
    // along which the line does not change.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_STRAIGHT_LINE; }

    // mv3daxisobject
    // Builds the drawing (BuildMesh) when there is no vertex buffer; a
    // failed build leaves the object invisible until the next restore.
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The nearest hit on the mesh, or -1.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // The point and the direction, and true.
    bool GetStraightLine3d(double* x, double* y, double* z, double* dx, double* dy, double* dz) override;

    // New operations
    // Builds the vertex buffer and the mesh; the base has nothing to build.
    virtual HRESULT BuildMesh(IDirect3DDevice9* device);
    // The six parameters from the parents: > 0 computed, <= 0 not.
    virtual int ComputeLine();
    // Bit 0 when dx is not 0, bit 1 dy, bit 2 dz.
    virtual int32_t GetDirectionMask();

    // Where the infinite line crosses the faces of the axes box (axes
    // values, bounds included): 0, 1 or 2 points, a point met on two faces
    // counted once. 0 without a grid, a line or a direction.
    int32_t ClipToAxesBox(D3DXVECTOR3* first, D3DXVECTOR3* second);
    // A held point: snapped along the driving axis alone (flags bit 0,
    // with a snap), then its other two coordinates put on the line at its
    // driving one. False, the point only snapped, when the line does not
    // change along the driving axis.
    bool PlaceOnLine(mv3dgridsnap* snap, double* x, double* y, double* z, int flags);
    void GetEndPoints(D3DXVECTOR3* start, D3DXVECTOR3* end) const;
    void GetPointAndComponents(double* x0, double* y0, double* z0, double* dx, double* dy, double* dz) const;
    void SetPointAndComponents(double x0, double y0, double z0, double dx, double dy, double dz);
    int32_t GetDrivingAxis() const { return drivingAxis_; }
    void SetDrivingAxis(int32_t axis) { drivingAxis_ = axis; }

    DECLARE_STREAMER(mv3dstraightlinebaseobject, 1);

protected:
    // The six parameters in their stored order: x0, y0, z0, dx, dy, dz.
    mvevaluatedparameter* Parameters(int index) { return parameters_[index]; }
    void ReleaseLineObjects();
    // The end itself when it lies in the axes ranges (bounds included),
    // else the nearer of the two clip points (the first on a tie).
    D3DXVECTOR3 EndInsideBox(const D3DXVECTOR3& end, const D3DXVECTOR3* clips) const;
    // The drawn ends of the segment from (x0, y0, z0) to (x0 + dx, y0 + dy,
    // z0 + dz), each pulled onto the box (EndInsideBox) where it lies
    // outside. False, the ends untouched, when the line does not cross the
    // box (or has no direction).
    bool ClipSegmentEnds();

    D3DXVECTOR3 firstEnd_{0, 0, 0};
    D3DXVECTOR3 secondEnd_{0, 0, 0};
    IDirect3DVertexBuffer9* vertexBuffer_ = nullptr;
    ID3DXMesh* mesh_ = nullptr;
    mvevaluatedparameter x0_;
    mvevaluatedparameter y0_;
    mvevaluatedparameter z0_;
    mvevaluatedparameter dx_;
    mvevaluatedparameter dy_;
    mvevaluatedparameter dz_;
    int32_t drivingAxis_ = AXIS_X;

private:
    mvevaluatedparameter* const parameters_[6] = {&x0_, &y0_, &z0_, &dx_, &dy_, &dz_};
};
