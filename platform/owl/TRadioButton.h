// TRadioButton: an automatic radio button; the buttons of a group (from a
// WS_GROUP control to the next) exclude one another. Its transfer slot is
// a uint16 check state, as a check box's.
#pragma once

#include "platform/owl/TCheckBox.h"

class TRadioButton : public TCheckBox {
public:
    TRadioButton(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height,
                 TGroupBox* group = nullptr, TModule* module = nullptr);
    TRadioButton(TWindow* parent, int resourceId, TGroupBox* group = nullptr, TModule* module = nullptr);
};
