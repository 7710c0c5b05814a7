/*
 * Builds push buttons on TControl, adding the default or plain button style only when created from
 * coordinates, not from a resource.
 */
#include "platform/owl/TButton.h"

TButton::TButton(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height, bool isDefault,
                 TModule* module)
    : TControl(parent, id, text, x, y, width, height, module) {
    Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

TButton::TButton(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}
