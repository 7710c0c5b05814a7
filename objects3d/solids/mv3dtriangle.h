// mv3dtriangle: a triangle of a 3D shape over 3 of the shape's vertices
// (mv3dshapeelement).
#pragma once

#include "objects3d/solids/mv3dshapeelement.h"

class mv3dtriangle : public mv3dshapeelement {
public:
    mv3dtriangle() : mv3dshapeelement(3) {}
    explicit mv3dtriangle(StreamableInit) : mv3dshapeelement(3, streamableInit) {}
    mv3dtriangle(mvvalidatedtriplevalues* a, mvvalidatedtriplevalues* b, mvvalidatedtriplevalues* c)
        : mv3dshapeelement(3) {
        SetCorner(0, a);
        SetCorner(1, b);
        SetCorner(2, c);
    }

    DECLARE_STREAMER(mv3dtriangle, 1);
};
