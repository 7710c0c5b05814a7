// mvzfxyexpression: a branch of a 3D equation z=f(x,y): the z co-ordinate as a function of x and y.
#pragma once

#include "objects3d/equations/mv3dcartesianexpression.h"

class mvzfxyexpression : public mv3dcartesianexpression {
public:
    static constexpr int32_t TypeId = 170;
    static const mv3dcartesianaxes Axes;

    mvzfxyexpression();
    mvzfxyexpression(mv3dequation* owner, const mvstring& branchText);
    explicit mvzfxyexpression(StreamableInit);

    DECLARE_STREAMER(mvzfxyexpression, 1);
};
