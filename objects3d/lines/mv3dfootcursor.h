// mv3dfootcursor: the base of the closest points that are points: the foot
// of the perpendicular from a 3D point (parent 0) to another object
// (parent 1), drawn with the perpendicular from the point to it and showing
// the distance: "Closest Point". It carries constructions like any point
// but cannot be dragged, stepped or typed. While there is no foot it is
// neither drawn nor picked, and its details say so.
#pragma once

#include "objects3d/lines/mv3dderivedcursor.h"
#include "objects3d/lines/mv3dstraightlineobject.h"

class mv3dfootcursor : public mv3dderivedcursor {
public:
    // The strings of the name and of the details while there is no foot.
    mv3dfootcursor(int nameStringId, int noFootStringId);
    mv3dfootcursor(StreamableInit, int nameStringId, int noFootStringId);
    ~mv3dfootcursor() override;

    // mvobject
    // "Closest Point" (the name string).
    mvstring GetName() const override;

    // mvaxisobject
    // The perpendicular takes the point's colours and width.
    const mvaxisobjectdrawoptions& SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) override;
    // "Closest Point: (x, y, z), Distance: d" and a tab, or the no-foot
    // text; then the dependant's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    void Set3dGrid(mvdirectx3dgrid* grid) override;
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The point's cube, else the perpendicular's tube.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;

    double GetDistance() const { return distance_; }
    mv3dstraightlineobject& GetPerpendicular() { return perpendicular_; }

protected:
    // The point the perpendicular starts from (parent 0).
    virtual mv3dcursor* GetFromPoint() const = 0;
    // The foot found from P by the step D, or none (the point stays).
    void SetFoot(bool found, const double p[3], const double d[3]);

private:
    // From the point to the foot: a segment whose ends this point sets.
    mv3dstraightlineobject perpendicular_;
    double distance_ = 0;
    int nameStringId_;
    int noFootStringId_;
};
