// TControlBar: a tool bar: a gadget window along the top of a decorated
// frame, holding buttons, texts and separators.
#pragma once

#include "platform/owl/TGadgetWindow.h"

class TControlBar : public TGadgetWindow {
public:
    explicit TControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                         TFont* font = nullptr, TModule* module = nullptr);
};
