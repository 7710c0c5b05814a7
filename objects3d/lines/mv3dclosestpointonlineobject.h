// mv3dclosestpointonlineobject: the foot C of the perpendicular from a 3D
// point P (parent 0) to the infinite line of a straight object L (parent 1:
// a line, segment or vector), and the distance |C - P|. As a straight
// object it runs from P to C (its point is P, its direction C - P) and is
// drawn as that segment with a small cube at C. Pages hold it when they
// were saved with one; the page's command makes the closest point
// (mv3dclosestpointonlinecursor), which shares the foot.
#pragma once

#include "objects3d/lines/mv3dpointandline.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"

class mv3dclosestpointonlineobject : public mv3dstraightlinebaseobject {
public:
    enum : int32_t { TYPE_CLOSEST_POINT_OBJECT = 525 };
    // The cube around C, then the segment.
    static constexpr UINT BufferVertices = 38;

    mv3dclosestpointonlineobject();
    explicit mv3dclosestpointonlineobject(StreamableInit);
    ~mv3dclosestpointonlineobject() override;

    // mvobject
    // "Closest Point".
    mvstring GetName() const override;
    // The foot, then the distance from the parameters.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CLOSEST_POINT_OBJECT; }
    void SetParent(mvaxisobject* parent, int index) override { parents_.Set(parent, index); }
    void RemoveParent(mvaxisobject* parent, int) override { parents_.Remove(parent); }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return parents_.Get(index); }
    // "Closest Point: Cx, Cy, Cz, Distance: d" and a tab, then the
    // dependant's details.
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
    // The cube and the segment, cut to the box: nothing when the segment's
    // line misses the box.
    HRESULT BuildMesh(IDirect3DDevice9* device) override;
    // P and C - P from the parents: 1, or 0 when one is missing.
    int ComputeLine() override;

    // New operations
    double GetDistance() const { return distance_; }
    // C in axes values.
    void GetFoot(double* x, double* y, double* z) const;

    DECLARE_STREAMER(mv3dclosestpointonlineobject, 1);

private:
    // The drawn segment: P and C, each pulled onto the box when outside it.
    // False when nothing of it lies in the box.
    bool ComputeSegmentEnds();
    bool IsFootInsideRanges() const;

    IDirect3DVertexBuffer9* buffer_ = nullptr;
    mv3dpointandline parents_;
    double distance_ = 0;
};
