// mvquadrantstestobject: the quadrants test of association for points of
// the 2D page (type id 223). The vertical line through the mean of x and
// the horizontal line through the mean of y divide the plane; T1 counts
// the points in the first and third quadrants, T2 those in the second and
// fourth, and r = (T1 − T2)/(T1 + T2). A point on the horizontal line
// counts in T1, one on the vertical line in T2, the centre in T1. Its
// points are the vertices of one shape (shared) or single points; it
// draws the two mean lines dotted and has nothing to edit.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvmeanparents.h"

class mvquadrantstestobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_QUADRANTS_TEST;
    static constexpr int NameStringId = 15052; // "Quadrants Test"

    // No points are placed on it; not a curve.
    mvquadrantstestobject();
    explicit mvquadrantstestobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The means and counts. Without points the last ones stay.
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // The two mean lines across the page, dotted.
    void Draw(TDC* dc, int mode, int drawMode) override;
    // Within 5 pixels of either mean line.
    int HitTest(TPoint* point) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    // "<name>: T1=3, T2=1, r=0.5" (the user's list separator) and a tab,
    // then the base's text; empty without a page.
    mvstring GetDetailsText(int flags) override;

    double GetMeanX() const { return meanX_; }
    double GetMeanY() const { return meanY_; }
    int32_t GetT1() const { return t1_; }
    int32_t GetT2() const { return t2_; }
    double GetR() const { return r_; }

    DECLARE_STREAMER(mvquadrantstestobject, 1);

private:
    mvmeanparents parents_;
    double meanX_ = 0.0;
    double meanY_ = 0.0;
    int32_t t1_ = 0;
    int32_t t2_ = 0;
    double r_ = 0.0;
};
