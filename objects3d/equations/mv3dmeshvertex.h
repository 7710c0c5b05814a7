// The vertex of every 3D branch's buffers (format XYZ | NORMAL | DIFFUSE,
// 0x52): scene position, unit normal and ARGB colour, 28 bytes.
#pragma once

#include "platform/d3d9/d3d9.h"

struct mv3dmeshvertex {
    float x, y, z;
    float nx, ny, nz;
    D3DCOLOR colour;
};
static_assert(sizeof(mv3dmeshvertex) == 28);
