// TControl: the base of the class library's control windows: a control
// made in code (a predefined control class at a place, with WS_CHILD,
// WS_VISIBLE, WS_GROUP and WS_TABSTOP) or bound to a control of its
// parent's dialog template by id. The control answers owner drawing for
// itself: the parent's WM_DRAWITEM reaches DrawItem, which calls
// ODADrawEntire, ODASelect or ODAFocus by the item action, and
// WM_MEASUREITEM reaches MeasureItem.
#pragma once

#include "platform/owl/TWindow.h"
#include "platform/win/commctrl.h"

class TControl : public TWindow {
public:
    TControl(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height,
             TModule* module = nullptr);
    TControl(TWindow* parent, int resourceId, TModule* module = nullptr);

    virtual void DrawItem(DRAWITEMSTRUCT& drawInfo);
    virtual void MeasureItem(MEASUREITEMSTRUCT& measureInfo);
    virtual void ODADrawEntire(DRAWITEMSTRUCT& drawInfo);
    virtual void ODAFocus(DRAWITEMSTRUCT& drawInfo);
    virtual void ODASelect(DRAWITEMSTRUCT& drawInfo);

protected:
    // The predefined classes are the platform's.
    bool Register() override { return true; }
    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};
