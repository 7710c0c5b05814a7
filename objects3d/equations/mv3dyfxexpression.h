// mv3dyfxexpression: y=f(x) drawn as a curve in the plane z = 0 of the 3D axes
// (type id 195, type code 95), its parameter running along x.
#pragma once

#include "objects3d/equations/mv3dplanecurveexpression.h"

class mv3dyfxexpression : public mv3dplanecurveexpression {
public:
    static constexpr int32_t TypeId = 195;
    static const mv3dplanecurveform Form;

    mv3dyfxexpression();
    mv3dyfxexpression(mv3dequation* owner, const mvstring& branchText);
    explicit mv3dyfxexpression(StreamableInit);

    DECLARE_STREAMER(mv3dyfxexpression, 1);
};
