// mvxfyzexpression: a branch of a 3D equation x=f(y,z): the x co-ordinate as a function of y and z.
#pragma once

#include "objects3d/equations/mv3dcartesianexpression.h"

class mvxfyzexpression : public mv3dcartesianexpression {
public:
    static constexpr int32_t TypeId = 171;
    static const mv3dcartesianaxes Axes;

    mvxfyzexpression();
    mvxfyzexpression(mv3dequation* owner, const mvstring& branchText);
    explicit mvxfyzexpression(StreamableInit);

    DECLARE_STREAMER(mvxfyzexpression, 1);
};
