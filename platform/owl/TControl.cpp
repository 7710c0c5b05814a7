/*
 * Sets up controls made in code or bound to a template control, and routes owner-draw messages to
 * the control itself. HandleReflected turns lParam into the message's structure and calls DrawItem
 * or MeasureItem; the handlers they reach do nothing until a derived class overrides them.
 */
#include "platform/owl/TControl.h"

TControl::TControl(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height,
                   TModule* module)
    : TWindow(parent, title, module) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = width;
    Attr.H = height;
    Attr.Id = id;
}

TControl::TControl(TWindow* parent, int resourceId, TModule* module) : TWindow(parent, nullptr, module) {
    SetFlag(wfFromResource);
    // The dialog manager makes this window from the template, so it must not be created again with
    // the parent.
    DisableAutoCreate();
    Attr.Id = resourceId;
}

void TControl::DrawItem(DRAWITEMSTRUCT& drawInfo) {
    static constexpr struct {
        UINT action;
        void (TControl::*handler)(DRAWITEMSTRUCT&);
    } Actions[] = {
        {ODA_DRAWENTIRE, &TControl::ODADrawEntire},
        {ODA_SELECT, &TControl::ODASelect},
        {ODA_FOCUS, &TControl::ODAFocus},
    };
    // The first matching bit wins: ODA_SELECT | ODA_FOCUS (2 | 4 = 6) calls ODASelect and not
    // ODAFocus.
    for (const auto& action : Actions) {
        if ((drawInfo.itemAction & action.action) != 0) {
            (this->*action.handler)(drawInfo);
            return;
        }
    }
}

void TControl::MeasureItem(MEASUREITEMSTRUCT&) {}

void TControl::ODADrawEntire(DRAWITEMSTRUCT&) {}

void TControl::ODAFocus(DRAWITEMSTRUCT&) {}

void TControl::ODASelect(DRAWITEMSTRUCT&) {}

bool TControl::HandleReflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message == WM_DRAWITEM) {
        DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    if (message == WM_MEASUREITEM) {
        MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    return false;
}
