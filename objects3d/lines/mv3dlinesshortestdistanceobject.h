// mv3dlinesshortestdistanceobject: the common perpendicular of two straight
// lines (parents 0 and 1): "Shortest Distance". As a straight object it
// runs from the foot F1 on the first line (its point) to the foot F2 on the
// second (its direction F2 - F1). It is drawn as the segment cut to the
// axes box with a small cube at each foot inside the box, shows both feet,
// the angle between the lines and the distance, and holds a point at the
// foot whose cube was clicked last (the nearer one when neither was).
#pragma once

#include "objects3d/lines/mv3dlinesmeeting.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"

class mv3dlinesshortestdistanceobject : public mv3dstraightlinebaseobject {
public:
    enum : int32_t { TYPE_SHORTEST_DISTANCE = 526 };
    // Which foot an attached point goes to.
    enum : int32_t { NEARER_FOOT = 0, FIRST_FOOT = 1, SECOND_FOOT = 2 };
    // The two cubes, then the segment.
    static constexpr UINT BufferVertices = 74;
    static constexpr float MarkerHalfSize = 0.02f;

    // A construction result; a point goes to the first foot.
    mv3dlinesshortestdistanceobject();
    explicit mv3dlinesshortestdistanceobject(StreamableInit);
    ~mv3dlinesshortestdistanceobject() override;

    // mvobject
    // "Shortest Distance".
    mvstring GetName() const override;
    // The feet and angle, then the distance |F2 - F1| (from the last feet
    // when a line is missing).
    void Recalculate() override;
    // Nothing to edit: 1 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_SHORTEST_DISTANCE; }
    void SetParent(mvaxisobject* parent, int index) override { lines_.Set(parent, index); }
    void RemoveParent(mvaxisobject* parent, int) override { lines_.Remove(parent); }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return lines_.Get(index); }
    // "Shortest Distance: P = (F1), Q = (F2), Angle: a, Distance: d" and a
    // tab (no name for flags 2; the Arabic labels for flags 8), then the
    // dependant's details; only the latter without a grid.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // Each foot's cube while the foot lies in the axes ranges, and the
    // segment.
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // No surface value: F1's z, and -99.
    int EvaluateAt(double* out, double a, double b) override;
    // The nearest cube triangle along the ray, or -1; the cube hit (none:
    // the nearer foot) decides where attached points go.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // A point on the object sits at the chosen foot: 0.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;

    // mv3dstraightlinebaseobject
    // F1 and F2 - F1 from the lines: 1, or 0 when one is missing.
    int ComputeLine() override;

    // New operations
    // The cubes and the segment: 0 without a grid or when the segment's line
    // misses the box (the feet coincide: nothing is drawn), else the
    // buffer's result.
    HRESULT BuildSegmentMesh(IDirect3DDevice9* device);
    void GetFeet(double first[3], double second[3]) const;
    double GetDistance() const { return distance_; }
    double GetAngle() const { return angle_; }
    int32_t GetEndSelector() const { return endSelector_; }

    DECLARE_STREAMER(mv3dlinesshortestdistanceobject, 1);

private:
    bool IsInsideRanges(const double point[3]) const;

    IDirect3DVertexBuffer9* buffer_ = nullptr;
    mv3dlinesmeeting lines_;
    double distance_ = 0;
    double angle_ = 0;
    int32_t endSelector_ = FIRST_FOOT;
};
