// TGroupBox: the frame and title around a group of controls. It takes no
// part in transfers.
#pragma once

#include "platform/owl/TControl.h"

class TGroupBox : public TControl {
public:
    TGroupBox(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height,
              TModule* module = nullptr);
    TGroupBox(TWindow* parent, int resourceId, TModule* module = nullptr);

protected:
    LPCWSTR GetClassName() override { return WC_BUTTON; }
};
