// TButton: a push button (the default button of its dialog when made so).
// It takes no part in transfers; a click reaches the parent as the command
// of its id.
#pragma once

#include "platform/owl/TControl.h"

class TButton : public TControl {
public:
    TButton(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height,
            bool isDefault = false, TModule* module = nullptr);
    TButton(TWindow* parent, int resourceId, TModule* module = nullptr);

    // Presses the button as a click does.
    void Click() { SendMessage(BM_CLICK); }

protected:
    LPCWSTR GetClassName() override { return WC_BUTTON; }
};
