// mvyfxzexpression: a branch of a 3D equation y=f(x,z): the y co-ordinate as a function of x and z.
#pragma once

#include "objects3d/equations/mv3dcartesianexpression.h"

class mvyfxzexpression : public mv3dcartesianexpression {
public:
    static constexpr int32_t TypeId = 172;
    static const mv3dcartesianaxes Axes;

    mvyfxzexpression();
    mvyfxzexpression(mv3dequation* owner, const mvstring& branchText);
    explicit mvyfxzexpression(StreamableInit);

    DECLARE_STREAMER(mvyfxzexpression, 1);
};
