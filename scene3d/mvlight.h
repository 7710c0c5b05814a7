// mvlight: one light of the 3D page: a Direct3D light with a name. The
// light part is handed to the device as it is. Not here yet: the Edit
// Light dialog (its Edit).
#pragma once

#include "core/mvobject.h"
#include "core/mvstring.h"
#include "platform/d3d9/d3d9types.h"

class mvlight : public mvobject, public D3DLIGHT9 {
public:
    // A white directional light along +z.
    mvlight();
    explicit mvlight(StreamableInit) : mvlight() {}
    ~mvlight() override = default;

    // mvobject
    mvstring GetName() const override { return name; }
    // Empty, so that a list shows the name alone.
    mvstring GetDescription() const override { return mvstring(); }

    mvstring name;

    DECLARE_STREAMER(mvlight, 1);
};
