// mv3dfootsegmentobject: the base of the closest points that are drawn as
// objects: the segment from a 3D point P (parent 0) to the foot C of the
// perpendicular from P to another object (parent 1), with a small cube at
// C, and the distance |C - P|. As a straight object it runs from P to C
// (its point is P, its direction C - P). A subclass finds the foot in
// ComputeLine and says whether there is one (valid): without a foot the
// object is neither drawn nor picked, and its details say so.
#pragma once

#include "objects3d/lines/mv3dstraightlinebaseobject.h"

class mv3dfootsegmentobject : public mv3dstraightlinebaseobject {
public:
    // The cube around C, then the segment.
    static constexpr UINT BufferVertices = 38;

    // The strings of the name and of the details while there is no foot.
    mv3dfootsegmentobject(int nameStringId, int noFootStringId);
    mv3dfootsegmentobject(StreamableInit, int nameStringId, int noFootStringId);
    ~mv3dfootsegmentobject() override;

    // mvobject
    // "Closest Point" (the name string).
    mvstring GetName() const override;
    // The foot, then the distance from the parameters.
    void Recalculate() override;

    // mvaxisobject
    // "Closest Point: Cx, Cy, Cz, Distance: d" and a tab (or the no-foot
    // text and a tab), then the dependant's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The cube while C lies in the axes ranges, and the segment.
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The foot's z and -99: no surface value.
    int EvaluateAt(double* out, double a, double b) override;
    // The nearest cube triangle along the ray, or -1 (the segment does not
    // pick).
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // A point on the object sits at the foot: 0.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;

    // mv3dstraightlinebaseobject
    // The cube and the segment, cut to the box: nothing without a foot or
    // when the segment's line misses the box.
    HRESULT BuildMesh(IDirect3DDevice9* device) override;

    // New operations
    double GetDistance() const { return distance_; }
    bool IsValid() const { return valid_; }
    // C in axes values.
    void GetFoot(double* x, double* y, double* z) const;

protected:
    // The foot found (P and C - P into the parameters), or none.
    void SetFoot(bool found, const double p[3], const double d[3]);

    bool valid_ = true;

private:
    // The drawn segment: P and C, each pulled onto the box when outside it.
    // False when nothing of it lies in the box.
    bool ComputeSegmentEnds();
    bool IsFootInsideRanges() const;

    IDirect3DVertexBuffer9* buffer_ = nullptr;
    double distance_ = 0;
    int nameStringId_;
    int noFootStringId_;
};
