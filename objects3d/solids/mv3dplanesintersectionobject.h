// mv3dplanesintersectionobject: where three planes meet (parents 0 to 2),
// shown as a small cube of its own rather than as a point; a point
// attached to it sits at the meeting point. While the planes do not meet
// in one point it shows "No Intersection" and has no cube.
#pragma once

#include "objects3d/lines/mv3dmarkedpointobject.h"
#include "objects3d/solids/mv3dplanesmeeting.h"

class mv3dplanesintersectionobject : public mv3dmarkedpointobject {
public:
    enum : int32_t { TYPE_PLANES_INTERSECTION_OBJECT = 523 };

    // Not valid until the planes meet.
    mv3dplanesintersectionobject();
    explicit mv3dplanesintersectionobject(StreamableInit);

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

    DECLARE_STREAMER(mv3dplanesintersectionobject, 1);

private:
    mv3dplanesmeeting planes_{3};
};
