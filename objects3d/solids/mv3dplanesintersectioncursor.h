// mv3dplanesintersectioncursor: the 3D point where three planes meet
// (parents 0 to 2). While the planes do not meet in one point it shows
// "No Intersection" and is neither drawn nor picked.
#pragma once

#include "objects3d/lines/mv3dderivedcursor.h"
#include "objects3d/solids/mv3dplanesmeeting.h"

class mv3dplanesintersectioncursor : public mv3dderivedcursor {
public:
    enum : int32_t { TYPE_PLANES_INTERSECTION_POINT = 703 };

    // Not valid until the planes meet.
    mv3dplanesintersectioncursor();
    explicit mv3dplanesintersectioncursor(StreamableInit);

    // mvobject
    // "Intersection".
    mvstring GetName() const override;
    // The meeting point; where there is none the position stays.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_PLANES_INTERSECTION_POINT; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return planes_.Count(); }
    mvaxisobject* GetParent(int index) const override;
    // "Intersection: (x, y, z)" and a tab, or "No Intersection"; then the
    // dependant's details.
    mvstring GetDetailsText(int flags) override;

    DECLARE_STREAMER(mv3dplanesintersectioncursor, 1);

private:
    mv3dplanesmeeting planes_{3};
};
