// mv3dline: a line of a 3D shape over 2 of the shape's vertices
// (mv3dshapeelement).
#pragma once

#include "objects3d/solids/mv3dshapeelement.h"

class mv3dline : public mv3dshapeelement {
public:
    mv3dline() : mv3dshapeelement(2) {}
    explicit mv3dline(StreamableInit) : mv3dshapeelement(2, streamableInit) {}
    mv3dline(mvvalidatedtriplevalues* a, mvvalidatedtriplevalues* b) : mv3dshapeelement(2) {
        SetCorner(0, a);
        SetCorner(1, b);
    }

    DECLARE_STREAMER(mv3dline, 1);
};
