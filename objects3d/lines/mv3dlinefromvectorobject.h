// mv3dlinefromvectorobject: the straight line through a 3D point (parent 0)
// along a vector of the page (parent 1): "Line from Vector".
#pragma once

#include "objects3d/lines/mv3dderivedlineobject.h"

class mv3dlinefromvectorobject : public mv3dderivedlineobject {
public:
    enum : int32_t { TYPE_LINE_FROM_VECTOR = 508 };

    mv3dlinefromvectorobject() = default;
    explicit mv3dlinefromvectorobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_LINE_FROM_VECTOR; }

    DECLARE_STREAMER(mv3dlinefromvectorobject, 1);

protected:
    // Vectors only.
    mv3daxisobject* AcceptSource(mvaxisobject* parent) const override;
    // The vector's components (single precision): 1, or 0 without one.
    int ComputeDirection(mv3dcursor& point, double direction[3]) override;
};
