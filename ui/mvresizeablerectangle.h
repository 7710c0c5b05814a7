// mvresizeablerectangle: the rubber band with which the user drags out a
// box on a page (zoom box, selection box). A press inside the bounds
// starts it; once the mouse has moved more than 3 pixels the band follows
// it, clamped to the bounds and drawn as drag feedback; when the button
// goes up the band is erased and kept for the scene to read (empty when
// it has no width or height, or when the press was outside the bounds).
// The band's top is its larger y, as the page's logical units run upwards.
//
// Stream record, class version 1: the mvobject part, bounds and band
// (TRect), anchor (TPoint). The tracking state is not stored.
#pragma once

#include "core/mvobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRect.h"

class TWindow;

class mvresizeablerectangle : public mvobject {
public:
    mvresizeablerectangle() = default;
    explicit mvresizeablerectangle(const TRect& bounds) : bounds_(bounds) {}
    explicit mvresizeablerectangle(StreamableInit) {}

    // Copies bounds, band, anchor and the tracking state.
    void Assign(const mvresizeablerectangle& other);
    // Follows one mouse message (WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP,
    // WM_RBUTTONDOWN; others are ignored) of the window, drawing on its
    // context; the mouse is captured for the window while the button is down.
    void Track(TWindow* window, TDC& dc, UINT message, UINT keys, const TPoint& point);

    const TRect& GetBounds() const { return bounds_; }
    void SetBounds(const TRect& bounds) { bounds_ = bounds; }
    const TRect& GetBand() const { return band_; }
    const TPoint& GetAnchor() const { return anchor_; }
    // The band is being dragged (drawn on the page).
    bool IsTracking() const { return bandActive_ != 0; }

    DECLARE_STREAMER(mvresizeablerectangle, 1);

private:
    void ButtonDown(TWindow* window, const TPoint& point);
    void MouseMove(TDC& dc, UINT keys, const TPoint& point);
    void ButtonUp(TDC& dc);

    TRect bounds_{0, 0, 0, 0};
    TRect band_{0, 0, 0, 0};
    TPoint anchor_{0, 0};
    int startedInside_ = 0;
    int bandActive_ = 0;
};
