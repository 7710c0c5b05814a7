// mvclosestpointonlinecursor: the foot of the perpendicular from a point to
// a straight line as a point (type id 402), which other constructions use
// like any point. It draws the perpendicular from the point to the foot
// and reports the distance between them. Its parents are the line (any
// object that answers GetStraightLine) and the point; while the line is no
// straight line the point stays hidden. It cannot be dragged, typed or
// moved by keys.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcursor.h"

class mvclosestpointonlinecursor : public mvcursor {
public:
    static constexpr int32_t TypeId = TYPE_CLOSEST_POINT;
    static constexpr int NameStringId = 15111;     // "Closest Point"
    static constexpr int DistanceStringId = 16301; // "Distance"

    mvclosestpointonlinecursor();
    explicit mvclosestpointonlinecursor(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The foot; hidden while a parent is missing or the line is none.
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // The perpendicular (while the foot is within the page's ranges), then
    // the marker.
    void Draw(TDC* dc, int mode, int drawMode) override;
    // The marker, then the perpendicular.
    int HitTest(TPoint* point) override;
    // Index 0 the line, 1 the point (null for an object that is no point).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // mvcursor: the foot is never moved.
    void MoveTo(TDC* dc, double x, double y, int flags) override;
    void MoveToPolar(TDC* dc, double r, double theta, int flags) override;

    // The foot of the perpendicular from the point to the line, and the
    // line's curve kind: false while a parent is missing or the line
    // answers no straight line.
    static bool Foot(mvaxisobject* line, const mvcursor* point, double& x, double& y, int& kind);
    // The perpendicular from the point to the foot in the object's colour
    // (its selected colour while selected), with a five-pixel square at the
    // foot when asked; nothing while the foot is outside the page's ranges.
    static void DrawPerpendicular(TDC& dc, const mvaxisobject& object, const mvgrid& grid,
                                  const mvpoint& from, const mvpoint& foot, bool square);
    // 1 when the logical point lies on the perpendicular: within five
    // device pixels of its line and of its box. A perpendicular of no
    // length is never hit.
    static int HitTestPerpendicular(const mvgrid& grid, const mvpoint& from, const mvpoint& foot,
                                    const TPoint& point);
    // The distance from the point to the foot at the page's precision.
    static mvstring DistanceText(const mvgrid& grid, const mvpoint& from, const mvpoint& foot);

    DECLARE_STREAMER(mvclosestpointonlinecursor, 1);

private:
    mvaxisobject* line_ = nullptr; // not owned
    mvcursor* point_ = nullptr;
};
