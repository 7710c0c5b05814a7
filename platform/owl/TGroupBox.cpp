/*
 * Builds a group box control, either created with a given place or attached to a dialog resource.
 */
#include "platform/owl/TGroupBox.h"

TGroupBox::TGroupBox(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height,
                     TModule* module)
    : TControl(parent, id, text, x, y, width, height, module) {
    // The frame takes no input, so Tab must skip it.
    Attr.Style = (Attr.Style & ~WS_TABSTOP) | BS_GROUPBOX;
}

TGroupBox::TGroupBox(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}
