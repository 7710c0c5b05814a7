// mvlinedashstyleselectorcombobox: an owner-drawn drop-down list of the
// eight line-style codes (0 solid, 1 round dots, 2 dots, 3 dashes, 4
// dash-dot, 5 to 7 long dashes with short ones), each item a sample line
// drawn through GDI+. Bound to a combo box of a dialog template.
#pragma once

#include "platform/owl/TComboBox.h"

class mvlinedashstyleselectorcombobox : public TComboBox {
public:
    static constexpr int StyleCount = 8;

    mvlinedashstyleselectorcombobox(TWindow* parent, int resourceId, TModule* module = nullptr);

    void SetupWindow() override;
    // One int32: the selected line-style code.
    UINT Transfer(void* buffer, TTransferDirection direction) override;
    size_t GetTransferAlignment() override { return alignof(int32_t); }
    void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override;
};
