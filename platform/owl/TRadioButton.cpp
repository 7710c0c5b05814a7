/*
 * Turns a check box into an automatic radio button by replacing only the style's type bits; one
 * made from a resource keeps its template's style.
 */
#include "platform/owl/TRadioButton.h"

TRadioButton::TRadioButton(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height,
                           TGroupBox* group, TModule* module)
    : TCheckBox(parent, id, title, x, y, width, height, group, module) {
    Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
}

TRadioButton::TRadioButton(TWindow* parent, int resourceId, TGroupBox* group, TModule* module)
    : TCheckBox(parent, resourceId, group, module) {}
