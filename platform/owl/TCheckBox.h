// TCheckBox: a check box. Its transfer slot is a uint16 check state
// (BST_UNCHECKED 0, BST_CHECKED 1, BST_INDETERMINATE 2); transfer is on.
#pragma once

#include <cstdint>

#include "platform/owl/TControl.h"

// Wraps a check box control whose state lives in the window itself: reading and changing it go
// through messages, and the helpers build on GetCheck and SetCheck, so nothing is cached here. The
// group pointer is only stored and handed out, never deleted by this class.
class TGroupBox;

class TCheckBox : public TControl {
public:
    TCheckBox(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height,
              TGroupBox* group = nullptr, TModule* module = nullptr);
    TCheckBox(TWindow* parent, int resourceId, TGroupBox* group = nullptr, TModule* module = nullptr);

    UINT GetCheck() const { return static_cast<UINT>(SendMessage(BM_GETCHECK)); }
    void SetCheck(UINT state) { SendMessage(BM_SETCHECK, state); }
    void Check() { SetCheck(BST_CHECKED); }
    void Uncheck() { SetCheck(BST_UNCHECKED); }
    // An indeterminate box becomes unchecked, as only the unchecked state turns to checked.
    void Toggle() { SetCheck(GetCheck() == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED); }
    bool IsChecked() const { return GetCheck() == BST_CHECKED; }
    TGroupBox* GetGroup() const { return group_; }

    UINT Transfer(void* buffer, TTransferDirection direction) override;

protected:
    LPCWSTR GetClassName() override { return WC_BUTTON; }

private:
    TGroupBox* group_;
};
