// mvclosestpointonlineobject: the foot of the perpendicular from a point to
// a straight line as a small marked square (type id 277) that is only
// shown and reported, with the perpendicular drawn from the point and the
// distance in its details. It is computed as mvclosestpointonlinecursor is
// and takes the line's curve kind.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvplacedpointobject.h"

class mvcursor;

class mvclosestpointonlineobject : public mvplacedpointobject {
public:
    static constexpr int32_t TypeId = TYPE_CLOSEST_POINT_OBJECT;

    mvclosestpointonlineobject();
    explicit mvclosestpointonlineobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The foot; unchanged while a parent is missing or the line is none.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // The perpendicular and the square at the foot, while the foot is
    // within the page's ranges.
    void Draw(TDC* dc, int mode, int drawMode) override;
    // The square, then the perpendicular.
    int HitTest(TPoint* point) override;
    // Index 0 the line, 1 the point (null for an object that is no point).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    DECLARE_STREAMER(mvclosestpointonlineobject, 1);

private:
    mvaxisobject* line_ = nullptr; // not owned
    mvcursor* point_ = nullptr;
};
