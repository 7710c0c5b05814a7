// mv3dclosestpointonlinecursor: the 3D point at the foot of the
// perpendicular from a 3D point (parent 0) to a straight object's infinite
// line (parent 1), drawn with the perpendicular from the point to it and
// showing the distance. It carries constructions like any point but cannot
// be dragged, stepped or typed.
#pragma once

#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dpointandline.h"
#include "objects3d/lines/mv3dstraightlineobject.h"

class mv3dclosestpointonlinecursor : public mv3dcursor {
public:
    enum : int32_t { TYPE_CLOSEST_POINT = 504 };

    // Fixed (neither dragged nor stepped), not snapped.
    mv3dclosestpointonlinecursor();
    explicit mv3dclosestpointonlinecursor(StreamableInit);
    ~mv3dclosestpointonlinecursor() override;

    // mvobject
    // "Closest Point".
    mvstring GetName() const override;
    // The foot and the distance; without a parent nothing changes.
    void Recalculate() override;
    // No co-ordinates dialog: 1 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CLOSEST_POINT; }
    // The perpendicular takes the point's colours and width.
    const mvaxisobjectdrawoptions& SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) override;
    void SetParent(mvaxisobject* parent, int index) override { parents_.Set(parent, index); }
    void RemoveParent(mvaxisobject* parent, int) override { parents_.Remove(parent); }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return parents_.Get(index); }
    // "Closest Point: (x, y, z), Distance: d" and a tab, then the
    // dependant's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    void Set3dGrid(mvdirectx3dgrid* grid) override;
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The point's cube, else the perpendicular's tube.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;

    // mv3dcursor
    // The point is never placed by hand.
    void SetPosition(IDirect3DDevice9* device, double x, double y, double z, double p1, double p2, int flags,
                     int mode) override;

    double GetDistance() const { return distance_; }
    mv3dstraightlineobject& GetPerpendicular() { return perpendicular_; }

    DECLARE_STREAMER(mv3dclosestpointonlinecursor, 1);

private:
    // From the point to the foot: a segment whose ends this point sets.
    mv3dstraightlineobject perpendicular_;
    mv3dpointandline parents_;
    double distance_ = 0;
};
