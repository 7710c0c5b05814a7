// mvcentroidcursor: the mean of a set of points as a point (type id 400),
// which other constructions use like any point. Its parents are the points,
// or a shape whose vertices it averages (it then shares the shape's vertex
// list, so corners added later count at the next recalculation). It is
// fixed: it cannot be dragged, typed or moved by keys; it follows its
// parents.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvmeanparents.h"

class mvcentroidcursor : public mvcursor {
public:
    static constexpr int32_t TypeId = TYPE_MEAN;
    static constexpr int NameStringId = 15034; // "Mean (x, y)"

    mvcentroidcursor();
    explicit mvcentroidcursor(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The mean of the listed points; without points the point stays hidden.
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // A shape: its vertices become the points; any other object is added.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // mvcursor: the mean is never moved.
    void MoveTo(TDC* dc, double x, double y, int flags) override;
    void MoveToPolar(TDC* dc, double r, double theta, int flags) override;

    mvgroupobject* GetShape() const { return parents_.GetShape(); }

    DECLARE_STREAMER(mvcentroidcursor, 1);

private:
    mvmeanparents parents_;
};
