// mv3dxfyexpression: x=f(y) drawn as a curve in the plane z = 0 of the 3D axes
// (type id 196, type code 96), its parameter running along y.
#pragma once

#include "objects3d/equations/mv3dplanecurveexpression.h"

class mv3dxfyexpression : public mv3dplanecurveexpression {
public:
    static constexpr int32_t TypeId = 196;
    static const mv3dplanecurveform Form;

    mv3dxfyexpression();
    mv3dxfyexpression(mv3dequation* owner, const mvstring& branchText);
    explicit mv3dxfyexpression(StreamableInit);

    DECLARE_STREAMER(mv3dxfyexpression, 1);
};
