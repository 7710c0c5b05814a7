/*
 * Creates check boxes that switch state by themselves when clicked, and copies that state to or
 * from a 16-bit slot in a transfer buffer. Both constructors turn transfer on.
 */
#include "platform/owl/TCheckBox.h"

TCheckBox::TCheckBox(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height,
                     TGroupBox* group, TModule* module)
    : TControl(parent, id, title, x, y, width, height, module), group_(group) {
    Attr.Style |= BS_AUTOCHECKBOX;
    EnableTransfer();
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox* group, TModule* module)
    : TControl(parent, resourceId, module), group_(group) {
    EnableTransfer();
}

// Answers the slot's size whatever the direction, and a null buffer moves no data, so a caller can
// ask for the size alone.
UINT TCheckBox::Transfer(void* buffer, TTransferDirection direction) {
    auto* state = static_cast<uint16_t*>(buffer);
    if (state != nullptr && direction == tdGetData) {
        *state = static_cast<uint16_t>(GetCheck());
    } else if (state != nullptr && direction == tdSetData) {
        SetCheck(*state);
    }
    return sizeof(uint16_t);
}
