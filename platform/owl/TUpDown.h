// TUpDown: an up-down control (spin arrows), usually attached to a buddy
// edit that shows its position. It takes no part in transfers.
#pragma once

#include "platform/owl/TControl.h"

class TUpDown : public TControl {
public:
    TUpDown(TWindow* parent, int id, int x, int y, int width, int height, TWindow* buddy = nullptr,
            TModule* module = nullptr);
    TUpDown(TWindow* parent, int resourceId, TModule* module = nullptr);

    void SetupWindow() override;

    void SetRange(int low, int high);
    void GetRange(int& low, int& high) const;
    int SetPos(int position);
    int GetPos() const;
    HWND SetBuddy(HWND buddy);
    HWND GetBuddy() const;
    // 10 for decimal, 16 for hexadecimal buddy text.
    int SetBase(int base);

protected:
    LPCWSTR GetClassName() override { return UPDOWN_CLASS; }

private:
    TWindow* buddy_ = nullptr;
};
