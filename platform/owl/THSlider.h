// THSlider: a horizontal slider (see TSlider).
#pragma once

#include "platform/owl/TSlider.h"

// Fixes the orientation of a slider created in code and leaves everything else to TSlider.
class THSlider : public TSlider {
public:
    THSlider(TWindow* parent, int id, int x, int y, int width, int height, TResId thumbResId = TResId(),
             TModule* module = nullptr)
        : TSlider(parent, id, x, y, width, height, TBS_HORZ, module, thumbResId) {}
    // No orientation is passed for a slider from a resource.
    THSlider(TWindow* parent, int resourceId, TModule* module = nullptr)
        : TSlider(parent, resourceId, module) {}
};
