// mvlight: one light of the 3D page: a Direct3D light with a name. The
// light part is handed to the device as it is; Edit runs the Edit Light
// dialog, which sets the kind, the brightness of white and the direction
// or position, and nothing else.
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
    // The Edit Light dialog: 1 for OK, else its result (2 when it cannot
    // be made).
    int Edit(TWindow* parent, mvstring& caption) override;

    mvstring name;

    DECLARE_STREAMER(mvlight, 1);
};
