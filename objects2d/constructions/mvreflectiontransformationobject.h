// mvreflectiontransformationobject (type id 241): the mirror image of a
// shape in a straight line of the page, its parent 1: any object that
// answers GetStraightLine (a line, a line through two points, a vector's
// line, an equation of a straight line), as y = mx + c or, for a curve of
// x, as x = my + c. While the line answers none the image stays where it
// was. No parameter and no dialog.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvtwoparenttransformationobject.h"

class mvreflectiontransformationobject : public mvtwoparenttransformationobject {
public:
    static constexpr int32_t TypeId = TYPE_REFLECTION;
    static constexpr int NameStringId = 15073; // "Reflection Transformation"

    explicit mvreflectiontransformationobject(mvgroupobject* source = nullptr);
    explicit mvreflectiontransformationobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }

    DECLARE_STREAMER(mvreflectiontransformationobject, 1);
};
