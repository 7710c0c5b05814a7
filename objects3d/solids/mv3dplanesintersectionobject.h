// mv3dplanesintersectionobject: where three planes meet (parents 0 to 2),
// shown as a small cube of its own rather than as a point; a point
// attached to it sits at the meeting point. While the planes do not meet
// in one point it shows "No Intersection" and has no cube.
#pragma once

#include "objects3d/solids/mv3dplanesmeeting.h"
#include "scene3d/mv3daxisobject.h"

class mv3dplanesintersectionobject : public mv3daxisobject {
public:
    enum : int32_t { TYPE_PLANES_INTERSECTION_OBJECT = 523 };
    // Half the cube's edge, scene units.
    static constexpr float MarkerHalfSize = 0.02f;

    mv3dplanesintersectionobject();
    explicit mv3dplanesintersectionobject(StreamableInit);
    ~mv3dplanesintersectionobject() override;

    // mvobject
    // "Intersection".
    mvstring GetName() const override;
    // The meeting point; where there is none the position stays.
    void Recalculate() override;
    // Nothing to edit: 1 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_PLANES_INTERSECTION_OBJECT; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return planes_.Count(); }
    mvaxisobject* GetParent(int index) const override;
    // "Intersection: x, y, z" and a tab, or "No Intersection"; then the
    // dependant's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The cube, while the point lies in the axes ranges (bounds included).
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // No surface value: z, and -99.
    int EvaluateAt(double* out, double a, double b) override;
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // A point on the object sits at the meeting point: 0.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;

    // New operations
    // The cube, while the planes meet.
    HRESULT BuildMarker(IDirect3DDevice9* device);
    void GetPosition3d(double* x, double* y, double* z) const;
    bool IsValid() const { return valid_; }

    DECLARE_STREAMER(mv3dplanesintersectionobject, 1);

private:
    bool IsInsideRanges() const;

    IDirect3DVertexBuffer9* markerBuffer_ = nullptr;
    mv3dplanesmeeting planes_{3};
    double position_[3] = {0, 0, 0};
    bool valid_ = false;
};
