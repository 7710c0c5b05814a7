// TSlider: a slider over the platform's track bar, which moves its own
// thumb. A ruler sets the tick gap; with snapping, a thumb the user leaves
// between ticks is put on the nearest tick (counted from the minimum)
// before the parent hears of the move. Range, position and transfer are
// the scroll bar's, through the track bar's messages. THSlider is the
// horizontal one. A thumb bitmap resource, when given, is drawn as the
// track bar's thumb.
#pragma once

#include "platform/owl/TResId.h"
#include "platform/owl/TScrollBar.h"

class TSlider : public TScrollBar {
public:
    TSlider(TWindow* parent, int id, int x, int y, int width, int height, DWORD orientation,
            TModule* module = nullptr, TResId thumbResId = TResId());
    TSlider(TWindow* parent, int resourceId, TModule* module = nullptr);
    ~TSlider() override;

    void GetRange(int& minimum, int& maximum) const override;
    void SetRange(int minimum, int maximum, bool redraw = true) override;
    int GetPosition() const override;
    void SetPosition(int position, bool redraw = true) override;
    void SetRuler(int tickGap, bool snap = false);
    int GetTickGap() const { return tickGap_; }
    bool GetSnap() const { return snap_; }

protected:
    LPCWSTR GetClassName() override { return TRACKBAR_CLASS; }
    void SetupWindow() override;
    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    int SnapPosition(int position) const;

    int tickGap_ = 1;
    bool snap_ = false;
    TResId thumbResId_;
    HBITMAP thumb_ = nullptr; // ours; the track bar only draws it
};
