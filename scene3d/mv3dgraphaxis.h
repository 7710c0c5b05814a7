// mv3dgraphaxis: the scene of the older 3D page, drawn with plain GDI. It
// holds one view (mv3dgrid), fits it into the page's client area with the
// ranges -4 to 4 on each axis, draws it, and turns it and moves the eye by
// the arrow and keypad plus and minus keys. Nothing of the view is stored.
#pragma once

#include "core/mvobject.h"
#include "scene3d/mv3dgrid.h"

class TDC;
class TRect;
class TWindow;

class mv3dgraphaxis : public mvobject {
public:
    // One key turns the view by a degree or moves the eye by this much.
    static constexpr double KeyTurn = 1.0;
    static constexpr double KeyStep = 0.1;
    static constexpr double PageRange = 4.0;

    mv3dgraphaxis() = default;
    explicit mv3dgraphaxis(StreamableInit) : mvobject(streamableInit) {}
    ~mv3dgraphaxis() override = default;

    // The view fitted into rect (logical units of dc), ranges -4 to 4.
    void Layout(TDC& dc, const TRect& rect);
    void Draw(TDC& dc);
    // VK_LEFT and VK_RIGHT turn the azimuth, VK_UP and VK_DOWN the
    // elevation, VK_ADD and VK_SUBTRACT move the eye in and out; the page is
    // then painted again. Other keys change nothing. Returns 0.
    int HandleKey(TWindow* page, unsigned key);

    mv3dgrid grid;

    DECLARE_STREAMER(mv3dgraphaxis, 1);
};
