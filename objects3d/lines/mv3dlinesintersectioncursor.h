// mv3dlinesintersectioncursor: the 3D point where two straight lines
// (parents 0 and 1) meet: "Intersection". While they do not meet it shows
// "No Intersection" and is neither drawn nor picked.
#pragma once

#include "objects3d/lines/mv3dderivedcursor.h"
#include "objects3d/lines/mv3dlinesmeeting.h"

class mv3dlinesintersectioncursor : public mv3dderivedcursor {
public:
    enum : int32_t { TYPE_LINES_INTERSECTION_POINT = 700 };

    // Not valid until the lines meet.
    mv3dlinesintersectioncursor();
    explicit mv3dlinesintersectioncursor(StreamableInit);

    // mvobject
    // "Intersection".
    mvstring GetName() const override;
    // The meeting point; where there is none the position stays.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_LINES_INTERSECTION_POINT; }
    void SetParent(mvaxisobject* parent, int index) override { lines_.Set(parent, index); }
    void RemoveParent(mvaxisobject* parent, int) override { lines_.Remove(parent); }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return lines_.Get(index); }
    // "Intersection: (x, y, z)" and a tab, or "No Intersection"; then the
    // dependant's details.
    mvstring GetDetailsText(int flags) override;

    DECLARE_STREAMER(mv3dlinesintersectioncursor, 1);

private:
    mv3dlinesmeeting lines_;
};
