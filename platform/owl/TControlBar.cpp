/*
 * Passes its arguments to TGadgetWindow unchanged and adds no behaviour.
 */
#include "platform/owl/TControlBar.h"

TControlBar::TControlBar(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TGadgetWindow(parent, direction, font, module) {}
