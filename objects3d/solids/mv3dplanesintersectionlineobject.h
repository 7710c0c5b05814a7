// mv3dplanesintersectionlineobject: the straight line where two planes
// meet (parents 0 and 1), shown with the acute angle between them. While
// the planes are parallel it shows "No Intersection" and is neither drawn
// nor picked.
#pragma once

#include "objects3d/lines/mv3dstraightlineobject.h"
#include "objects3d/solids/mv3dplanesmeeting.h"

class mv3dplanesintersectionlineobject : public mv3dstraightlineobject {
public:
    enum : int32_t { TYPE_PLANES_INTERSECTION_LINE = 529 };

    mv3dplanesintersectionlineobject() = default;
    explicit mv3dplanesintersectionlineobject(StreamableInit);
    ~mv3dplanesintersectionlineobject() override;

    // mvobject
    // "Intersection".
    mvstring GetName() const override;
    // Nothing to edit: 1 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_PLANES_INTERSECTION_LINE; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return planes_.Count(); }
    mvaxisobject* GetParent(int index) const override;
    // "Intersection: (x, y, z) = (x0, y0, z0) + λ(dx, dy, dz), Angle: a"
    // and a tab, or "No Intersection"; then the dependant's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;

    // mv3dstraightlinebaseobject
    // The direction N x M of the normals (single precision) made a unit
    // vector, through the point with its largest component's co-ordinate 0:
    // 1, or 0 for a plane missing or parallel planes.
    int ComputeLine() override;

    // New operations
    // Radians, between the normals as the planes give them.
    double GetAngle() const { return angle_; }
    bool IsValid() const { return valid_; }

    DECLARE_STREAMER(mv3dplanesintersectionlineobject, 1);

private:
    mv3dplanesmeeting planes_{2};
    double angle_ = 0;
    bool valid_ = false;
};
