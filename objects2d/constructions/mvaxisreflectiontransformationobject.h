// mvaxisreflectiontransformationobject (type id 243): the image of a shape
// reflected in the x-axis (variant word 0: (x, y) -> (x, -y)) or in the
// y-axis (variant 1: (x, y) -> (-x, y)); any other variant copies the
// source unchanged. It has no dialog and no parent besides its source and
// its vertices.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvtransformationobject.h"

class mvaxisreflectiontransformationobject : public mvtransformationobject {
public:
    static constexpr int32_t TypeId = TYPE_REFLECTION_IN_AXIS;
    // Variant words.
    enum : int32_t {
        IN_X_AXIS = 0,
        IN_Y_AXIS = 1,
    };
    static constexpr int XAxisNameStringId = 15070; // "Reflection in x-axis Transformation"
    static constexpr int YAxisNameStringId = 15071; // "Reflection in y-axis Transformation"

    explicit mvaxisreflectiontransformationobject(mvgroupobject* source = nullptr);
    explicit mvaxisreflectiontransformationobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The source's pairs reflected into the image's pairs and vertices; the
    // end index follows the source.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }

    DECLARE_STREAMER(mvaxisreflectiontransformationobject, 1);
};
