// mvxfyexpression: the branch of an x=f(y) equation (type code 10) and of
// the reflection of an equation in y=x (type code 63). It is the y=f(x)
// branch with the roles of x and y exchanged: y is the independent
// variable, the start-up range runs along the y axis, values beyond the
// window's x range count as off the window, and direct plotting walks
// pixel rows. Unlike the y=f(x) branch, a point attached to it may be
// dragged beyond start..finish.
#pragma once

#include "core/mvtypeids.h"
#include "curves2d/mvyfxexpression.h"

class mvxfyexpression : public mvyfxexpression {
public:
    static constexpr int TypeId = TYPE_X_OF_Y_BRANCH;

    mvxfyexpression();
    mvxfyexpression(mvequation* owner, const mvstring& branchText);
    explicit mvxfyexpression(StreamableInit);

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // Puts a point attached to the curve onto it: x = f(y), snapping along
    // y first when asked; -99 without a snap object.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;

    DECLARE_STREAMER(mvxfyexpression, 1);
};
