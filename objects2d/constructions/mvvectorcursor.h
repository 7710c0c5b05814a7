// mvvectorcursor: the point at the tip of a vector (type id 202), placed at
// tail + components whenever the vector changes. It is part of its vector
// (flag 0x200): it cannot be dragged, has no dialog, and goes only with
// its vector. Other constructions use it like any point.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcursor.h"

class mvvectorcursor : public mvcursor {
public:
    static constexpr int32_t TypeId = TYPE_VECTOR_CURSOR;
    // A point that belongs to its parent object.
    static constexpr uint32_t FLAG_PART_OF_OBJECT = 0x200;

    mvvectorcursor();
    // A tip of a page whose point list is given.
    explicit mvvectorcursor(mvdoublelist* pointList);
    explicit mvvectorcursor(StreamableInit);

    // mvobject
    // At the vector's tip; nothing unless the parent is a vector.
    void Recalculate() override;
    int Edit(TWindow*, mvstring&) override { return 2; }

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    int GetParentCount() const override { return 1; }

    // mvcursor: the tip is never moved by hand.
    void MoveTo(TDC* dc, double x, double y, int flags) override;
    void MoveToPolar(TDC* dc, double r, double theta, int flags) override;

    DECLARE_STREAMER(mvvectorcursor, 1);
};
