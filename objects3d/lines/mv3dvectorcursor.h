// mv3dvectorcursor: the point at a vector's head, always tail + components
// of its parent vector. The user can neither move nor edit it.
#pragma once

#include "objects3d/lines/mv3dcursor.h"

class mv3dvectorcursor : public mv3dcursor {
public:
    enum : uint32_t { FLAG_VECTOR_POINT = 0x200 };

    mv3dvectorcursor();
    explicit mv3dvectorcursor(StreamableInit);

    // The head of the parent vector, set without snapping or range test.
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;
    int GetTypeId() const override { return TYPE_3D_VECTOR_POINT; }
    int GetParentCount() const override { return 1; }
    void MoveStep(IDirect3DDevice9* device, UINT key) override;
    void SetPosition(IDirect3DDevice9* device, double x, double y, double z, double p1, double p2, int flags,
                     int mode) override;

    DECLARE_STREAMER(mv3dvectorcursor, 1);
};
