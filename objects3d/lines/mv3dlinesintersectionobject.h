// mv3dlinesintersectionobject: where two straight lines (parents 0 and 1)
// meet, shown as a small cube of its own rather than as a point:
// "Intersection". Pages hold it when they were saved with one; the page's
// command makes the point (mv3dlinesintersectioncursor). While the lines
// do not meet it shows "No Intersection" and has no cube.
#pragma once

#include "objects3d/lines/mv3dlinesmeeting.h"
#include "objects3d/lines/mv3dmarkedpointobject.h"

class mv3dlinesintersectionobject : public mv3dmarkedpointobject {
public:
    enum : int32_t { TYPE_LINES_INTERSECTION_OBJECT = 524 };

    // Not valid until the lines meet.
    mv3dlinesintersectionobject();
    explicit mv3dlinesintersectionobject(StreamableInit);

    // mvobject
    // "Intersection".
    mvstring GetName() const override;
    // The meeting point; where there is none the position stays.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_LINES_INTERSECTION_OBJECT; }
    void SetParent(mvaxisobject* parent, int index) override { lines_.Set(parent, index); }
    void RemoveParent(mvaxisobject* parent, int) override { lines_.Remove(parent); }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return lines_.Get(index); }
    // "Intersection: x, y, z" and a tab, or "No Intersection"; then the
    // dependant's details.
    mvstring GetDetailsText(int flags) override;

    DECLARE_STREAMER(mv3dlinesintersectionobject, 1);

private:
    mv3dlinesmeeting lines_;
};
