// mvxfygradientexpression: a branch of a gradient function whose source is
// an x=f(y) curve: the points (dx/dy, y) over the start-up range of y,
// sampled and drawn as the y=f(x) gradient is with the axes exchanged, and
// without pauses.
#pragma once

#include "core/mvtypeids.h"
#include "curves2d/mvyfxgradientexpression.h"

class mvxfygradientexpression : public mvyfxgradientexpression {
public:
    static constexpr int TypeId = TYPE_X_OF_Y_GRADIENT_BRANCH;

    mvxfygradientexpression();
    mvxfygradientexpression(mvequation* owner, const mvstring& branchText);
    explicit mvxfygradientexpression(StreamableInit);

    int GetTypeId() const override { return TypeId; }

    DECLARE_STREAMER(mvxfygradientexpression, 1);
};
