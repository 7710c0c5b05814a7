// mv3dplanesintersectioncursor: the 3D point where three planes meet
// (parents 0 to 2). It follows its planes, carries constructions like any
// point and cannot be dragged, stepped or typed. While the planes do not
// meet in one point it shows "No Intersection" and is neither drawn nor
// picked.
#pragma once

#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/solids/mv3dplanesmeeting.h"

class mv3dplanesintersectioncursor : public mv3dcursor {
public:
    enum : int32_t { TYPE_PLANES_INTERSECTION_POINT = 703 };

    // Fixed (neither dragged nor stepped), not snapped.
    mv3dplanesintersectioncursor();
    explicit mv3dplanesintersectioncursor(StreamableInit);
    ~mv3dplanesintersectioncursor() override;

    // mvobject
    // "Intersection".
    mvstring GetName() const override;
    // The meeting point; where there is none the position stays.
    void Recalculate() override;
    // No co-ordinates dialog: 1 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_PLANES_INTERSECTION_POINT; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return planes_.Count(); }
    mvaxisobject* GetParent(int index) const override;
    // "Intersection: (x, y, z)" and a tab, or "No Intersection"; then the
    // dependant's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;

    // mv3dcursor
    // The point goes only where its planes put it.
    void SetPosition(IDirect3DDevice9* device, double x, double y, double z, double p1, double p2, int flags,
                     int mode) override;

    bool IsValid() const { return valid_; }

    DECLARE_STREAMER(mv3dplanesintersectioncursor, 1);

private:
    mv3dplanesmeeting planes_{3};
    bool valid_ = false;
};
